"""Viewer as a screen reader's user meets it.

    viewer_check.py image VIEWER IMAGE
        opens the image named on its command line, steps a recording through its frame buttons,
        and ends through File > Exit.
    viewer_check.py lists VIEWER IMAGE
        hears every list of the main window, Preferences and the browser by its purpose with its
        choice as its value, chooses entries of the palette and language lists through their
        Press action as a click does, meets only the browser's filled thumbnail cells, hears
        the colour bars by their palette and the legend by its range in the unit shown as
        these change, and ends through File > Exit.
    viewer_check.py menus VIEWER IMAGE
        runs menu commands that open a window waiting for its user (About, Save > Save BMP with
        its question and Qt's file dialog, whose lists are heard by their labels, the download
        window without a camera, whose message's icon is heard as a warning): each Press answers
        at once, while its window is still open; ends through File > Exit.
    viewer_check.py browser-after-info VIEWER IMAGE
        shows Image Info and closes it, then opens the browser by the tool button: the browser
        lists the image's folder at once, and closes through its Close button; ends through
        File > Exit.
"""

import contextlib
import os
import re
import sys
import tempfile

from accessible_program import AccessibleProgram, Role, TEXT_ROLES, describe, run_check

FRAME_COUNTER = re.compile(r"^(\d+) of (\d+)$")
# The legend, as a reader hears it: the shown range in the display unit.
LEGEND = re.compile(r"^Temperature scale, -?\d+\.\d °([CF]) to -?\d+\.\d °\1$")
NEW_USERS_PALETTE = "HOT IRON"
# The caption a thumbnail cell carries while it shows no image.
EMPTY_CELL = "SSPanel33333333"


def check_image(viewer, image):
    with open_viewer(viewer, image) as program:
        if image.lower().endswith(".rti"):
            step_frames(program)
        program.choose_menu_item("File", "Exit")
        program.expect_clean_end()


def check_lists(viewer, image):
    with open_viewer(viewer, image) as program:
        palette = choose_palette(program)
        switch_units(program)
        folders = {"Source Drive": os.path.dirname(os.path.abspath(image)), "Target Drive": program.home}
        check_preferences(program, folders)
        check_browser(program, folders, image, palette)
        # Neither window that came and went took the palette chosen in the main window back.
        program.expect_list("Palette", palette)
        program.choose_menu_item("File", "Exit")
        program.expect_clean_end()


def check_browser_after_image_info(viewer, image):
    folder = os.path.dirname(os.path.abspath(image)).rstrip("/") + "/"
    with open_viewer(viewer, image) as program:
        program.press(Role.PUSH_BUTTON, "Image Info", "view window's \"Image Info\" button")
        program.wait_for_window("Image Information", "Image Information window")
        program.press(Role.PUSH_BUTTON, "OK", "Image Information's \"OK\" button")
        program.wait_for("Image Information to close",
                         lambda: True if program.window("Image Information") is None else None)
        program.press(Role.PUSH_BUTTON, "View Thumbnails / Download Images", "thumbnail tool button")
        browser = program.wait_for_window("Load Image", "browser window")
        # The folder panel beside "Current Path" names the listed folder; the image is one of its
        # thumbnail cells, which take clicks.
        program.wait_for_control(TEXT_ROLES, lambda text: text.strip() == folder,
                                 f"current path \"{folder}\"", root=browser)
        program.wait_for_control(Role.PUSH_BUTTON, os.path.basename(image),
                                 f"thumbnail cell \"{os.path.basename(image)}\"", root=browser)
        close_browser(program)
        program.choose_menu_item("File", "Exit")
        program.expect_clean_end()


@contextlib.contextmanager
def open_viewer(viewer, image, environment=None):
    """The viewer started on image, once its main window shows the image's temperatures."""
    image = os.path.abspath(image)
    with AccessibleProgram(viewer, [image], environment) as program:
        # The main window's title ends with the open image's path once the splash has gone.
        program.wait_for_window(lambda title: title.endswith(" - " + image), f"main window showing {image}")
        # Every camera image says its emissivity once its temperatures are read.
        program.wait_for_control(TEXT_ROLES, lambda text: text.startswith("Emissivity: "), "emissivity in the status bar")
        program.wait_for_control(Role.IMAGE, "Thermal Image", "the picture, heard as an image")
        expect_legend(program, "C")
        program.expect_picture(f"Palette bar, {NEW_USERS_PALETTE}", "the palette bar, heard by its palette")
        program.expect_named_pictures()
        yield program


def expect_legend(program, unit):
    """The legend heard by the range it shows, in the unit shown."""
    def in_unit(name):
        heard = LEGEND.match(name)
        return heard is not None and heard.group(1) == unit

    program.expect_picture(in_unit, f"the legend, heard by its range in °{unit}")


def check_menus(viewer, image):
    with tempfile.TemporaryDirectory(prefix="pyrelle-no-camera-") as folder:
        missing_device = os.path.join(folder, "no-such-device")
        with open_viewer(viewer, image, {"PORTLINK_DEVICE": missing_device}) as program:
            program.choose_menu_item("File", "About")
            about = program.wait_for_window("About", "About window after its menu item answered")
            program.expect_picture("Pyrelle Viewer", "About's logo, heard by the product's name", about)
            program.expect_named_pictures(about)
            program.press(Role.PUSH_BUTTON, "OK", "About's OK button", about)
            program.wait_for("About to close", lambda: True if program.window("About") is None else None)
            check_save_dialog(program, os.path.dirname(os.path.abspath(image)))
            check_download_without_camera(program, missing_device)
            program.choose_menu_item("File", "Exit")
            program.expect_clean_end()


def check_save_dialog(program, folder):
    """Save > Save BMP asks whether to keep the temperatures, then shows Qt's file dialog,
    whose lists are heard by the dialog's labels with their choice; Cancel closes it."""
    program.choose_menu_item("File", "Save", "Save BMP")
    program.answer_message("No", "asking whether to save the temperatures")
    program.expect_list("Look in:", lambda place: bool(place) and folder.startswith(place.rstrip("/")))
    program.expect_list("Files of type:", lambda kind: "BMP" in kind.upper())
    program.press(Role.PUSH_BUTTON, "Cancel", "file dialog's Cancel button")
    program.wait_for("the file dialog to close",
                     lambda: True if program.find(Role.COMBO_BOX, "Look in:") is None else None)


def check_download_without_camera(program, missing_device):
    """The download window, opened from the File menu without a camera, says so in a warning
    that names the device, and closes through its Close button."""
    program.choose_menu_item("File", "Pyrelle Camfetch")
    program.answer_message("OK", "naming the camera's device and why it did not open", icon="Warning",
                           saying=missing_device)
    program.press(Role.PUSH_BUTTON, "Close", "download window's Close button")
    program.wait_for("the download window to close",
                     lambda: True if program.find(Role.PUSH_BUTTON, "Close") is None else None)


def step_frames(program):
    """Each frame button shows the frame it names; the counter changes only once the frame file
    has been read and drawn."""
    counter = program.wait_for_control(TEXT_ROLES, lambda text: FRAME_COUNTER.match(text) is not None, "frame counter")
    first, count = (int(part) for part in FRAME_COUNTER.match(counter.get_name()).groups())
    if first != 1 or count < 3:
        program.fail(f"a recording of three frames opened showing \"{counter.get_name()}\"")
    for button, shown in (("Next Frame", 2), ("Last Frame", count), ("Previous Frame", count - 1), ("First Frame", 1)):
        program.press(Role.PUSH_BUTTON, button, f"frame button \"{button}\"")
        program.wait_for_control(TEXT_ROLES, f"{shown} of {count}", f"frame counter \"{shown} of {count}\" after \"{button}\"")


def choose_palette(program):
    """Chooses another palette in the main window's list than the new user's, and returns it;
    the colour bar is heard by the palette it now shows."""
    palettes = program.wait_for_control(Role.COMBO_BOX, "Palette", "palette list")
    names = program.entries(palettes)
    program.expect_list("Palette", NEW_USERS_PALETTE)
    other = names[0] if names[0] != NEW_USERS_PALETTE else names[-1]
    program.choose(palettes, other)
    program.expect_list("Palette", other)
    program.expect_picture(f"Palette bar, {other}", f"the palette bar, heard by the palette \"{other}\" chosen")
    return other


def switch_units(program):
    """The unit options, toggled by the reader as by a click, turn the legend's range into the
    unit chosen, and back."""
    for option, unit in (("Fahrenheit", "F"), ("Celsius", "C")):
        program.act(program.wait_for_control(Role.RADIO_BUTTON, option, f"option \"{option}\""), "Toggle", "Press")
        expect_legend(program, unit)


def check_preferences(program, folders):
    """Preferences' lists, heard by their purpose, the drive lists each with the place of its
    folder in `folders`; a language chosen by the screen reader is taken at once, as after a
    click, and the window's texts follow it."""
    program.choose_menu_item("File", "Preferences")
    setup = program.wait_for_window("Pyrelle Viewer Setup", "Preferences window")
    program.expect_role(setup, Role.DIALOG)
    for name, choice in (("Language", "English"), ("Default Image Type", "SIT Images"),
                         ("Default Color Palette", NEW_USERS_PALETTE)):
        program.expect_list(name, choice, root=setup)
    expect_drive_lists(program, setup, folders)
    program.expect_named_pictures(setup)
    program.choose(program.expect_list("Language", "English", root=setup), "German")
    setup = program.wait_for_window("Pyrelle Viewer Einstellungen", "Preferences window in German")
    program.expect_list("Sprache", "German", root=setup)
    program.expect_list("Standard-Bildtyp", "SIT Bilder", root=setup)
    program.choose(program.expect_list("Sprache", "German", root=setup), "English")
    program.expect_list("Language", "English", root=setup)
    setup = program.wait_for_window("Pyrelle Viewer Setup", "Preferences window in English again")
    program.expect_list("Default Image Type", "SIT Images", root=setup)
    program.press(Role.PUSH_BUTTON, "Return", "Preferences' Return button")
    program.wait_for("Preferences to close", lambda: True if program.window("Pyrelle Viewer Setup") is None else None)


def check_browser(program, folders, image, palette):
    """The browser's lists, each heard by its purpose with its choice: the drive lists with the
    place of their folders, the image type of the image shown, the palette chosen in the main
    window, the first page. Of its thumbnail cells, a reader meets the one that shows the
    image, with its picture heard by the file's name, and none of the empty ones; the palette
    bar is heard by its palette."""
    program.choose_menu_item("File", "Load", "Thumbnails")
    browser = program.wait_for_window("Load Image", "browser window")
    expect_drive_lists(program, browser, folders)
    for name, choice in (("Image Type", "SIT Images"), ("Color Palette", palette), ("Page", "1 of 1")):
        program.expect_list(name, choice, root=browser)
    program.wait_for_control(Role.PUSH_BUTTON, os.path.basename(image), "the image's thumbnail cell", root=browser)
    program.expect_picture(os.path.basename(image), "the thumbnail's picture, heard by its file's name", browser)
    program.expect_picture(f"Palette bar, {palette}", "the browser's palette bar, heard by its palette", browser)
    program.expect_named_pictures(browser)
    empty = [describe(node) for node, _ in program.showing(browser, hidden_too=True) if node.get_name() == EMPTY_CELL]
    if empty:
        program.fail(f"a screen reader meets the browser's empty cells: {empty}")
    close_browser(program)


def close_browser(program):
    program.press(Role.PUSH_BUTTON, "Close", "browser's Close button")
    program.wait_for("the browser to close", lambda: True if program.window("Load Image") is None else None)


def expect_drive_lists(program, window, folders):
    """Each drive list named in `folders` shows the place that holds its folder."""
    for name, folder in folders.items():
        program.expect_drive_list(name, folder, root=window)


if __name__ == "__main__":
    checks = {"image": check_image, "lists": check_lists, "menus": check_menus,
              "browser-after-info": check_browser_after_image_info}
    check = checks.get(sys.argv[1] if len(sys.argv) == 4 else "")
    if check is None:
        sys.exit(__doc__)
    run_check(check, *sys.argv[2:])

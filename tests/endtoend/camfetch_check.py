"""Camfetch as a screen reader's user meets it: it reaches the camera (the simulator serving a card
of three images in three folders), lists the card, and closes through its Close button; without a
camera it says so (which device, and why) in a message whose icon is heard as a warning, and
closes just as well. Every list is heard by its purpose with its choice
as its value; the palette list takes a choice from the screen reader as from a click, and the
palette bar beside it is heard by the palette it shows.

A camera that takes its time over a file leaves the window answering meanwhile: Abort Download
is taken at once, and the run stops after that file, which arrives whole.

    camfetch_check.py card CAMFETCH CAMSIM SITWRITER
    camfetch_check.py slow-camera CAMFETCH CAMSIM SITWRITER
    camfetch_check.py no-camera CAMFETCH
"""

import os
import subprocess
import sys
import tempfile

from accessible_program import PATIENCE_SECONDS, AccessibleProgram, Role, TEXT_ROLES, describe, run_check
from camera_simulator import CameraSimulator

CARD_IMAGES = ("IMG0001.SIT", "DIR1/IMG0002.SIT", "DIR2/IMG0003.SIT")
# A new user's target folder is the home folder, and the palette the first of the list.
NEW_USERS_PALETTE = "GRAY SCALE"
TARGET_DRIVE = "Target Options Drive"
# The transport waits for a held answer longer than the check may wait for the steps it takes
# meanwhile: the camera's answer is never given up on before the check gives up itself.
HELD_ANSWER_MS = int(3 * PATIENCE_SECONDS * 1000)


def check_camfetch(camfetch, camsim, sitwriter):
    with tempfile.TemporaryDirectory(prefix="pyrelle-card-") as card:
        for image in CARD_IMAGES:
            subprocess.run([sitwriter, os.path.join(card, image)], check=True)
        with CameraSimulator(camsim, card) as device:
            with AccessibleProgram(camfetch, environment={"PORTLINK_DEVICE": device}) as program:
                # The card's folders are listed, the root's image chosen; a new user has ticked
                # no image type yet.
                program.expect_list("Select Camera Folder", "ROOT  - 1 Images")
                program.expect_role(program.wait_for_window(lambda title: bool(title), "download window"), Role.FRAME)
                program.wait_for_control(TEXT_ROLES, str(len(CARD_IMAGES)), "the card's image count")
                program.wait_for_control(TEXT_ROLES, "Select Image Format", "status \"Select Image Format\"")
                program.expect_drive_list(TARGET_DRIVE, program.home)
                sit = program.wait_for_control(Role.CHECK_BOX, "SIT", "check box \"SIT\"")
                program.act(sit, "Toggle", "Press", "click")
                program.wait_for_control(TEXT_ROLES, "Ready", "status \"Ready\" once SIT is ticked")
                check_image_options(program)
                program.press(Role.PUSH_BUTTON, "Close")
                program.expect_clean_end()


def check_image_options(program):
    """BMP ticked shows the image options: the palette list with its choice, and the palette bar
    heard by it; another palette chosen by the reader is taken as after a click."""
    bmp = program.wait_for_control(Role.CHECK_BOX, "BMP", "check box \"BMP\"")
    program.act(bmp, "Toggle", "Press", "click")
    palettes = program.expect_list("Color Palette", NEW_USERS_PALETTE)
    program.expect_picture(f"Palette bar, {NEW_USERS_PALETTE}", "the palette bar, heard by its palette")
    program.expect_named_pictures()
    program.choose(palettes, "RAINBOW")
    program.expect_list("Color Palette", "RAINBOW")
    program.expect_picture("Palette bar, RAINBOW", "the palette bar, heard by the palette chosen")


def check_camfetch_with_a_slow_camera(camfetch, camsim, sitwriter):
    with tempfile.TemporaryDirectory(prefix="pyrelle-card-") as card:
        for image in CARD_IMAGES:
            subprocess.run([sitwriter, os.path.join(card, image)], check=True)
        # The camera holds its first data reply until the check lets it go: as slow as needed,
        # by rule rather than by a clock.
        camera = CameraSimulator(camsim, card, faults=["hold@FRDD/1"])
        with camera as device:
            environment = {"PORTLINK_DEVICE": device, "PORTLINK_TIMEOUT_MS": str(HELD_ANSWER_MS)}
            with AccessibleProgram(camfetch, environment=environment) as program:
                # A new user's downloads land in the home folder.
                program.name_to_file_rule(os.path.join(program.home, CARD_IMAGES[0]))
                program.expect_list("Select Camera Folder", "ROOT  - 1 Images")
                sit = program.wait_for_control(Role.CHECK_BOX, "SIT", "check box \"SIT\"")
                program.act(sit, "Toggle", "Press", "click")
                program.wait_for_control(TEXT_ROLES, "Ready", "status \"Ready\" once SIT is ticked")
                program.press(Role.PUSH_BUTTON, "Download All")
                program.wait_for("the camera to hold its answer", lambda: camera.received("FRDD") or None)
                program.press(Role.PUSH_BUTTON, "Abort Download")
                program.wait_for_control(TEXT_ROLES, "Abort Pending....", "status \"Abort Pending....\" while the camera holds its answer")
                camera.release()
                program.wait_for_control(TEXT_ROLES, "Download Aborted", "status \"Download Aborted\" after the file under way")
                with open(os.path.join(card, CARD_IMAGES[0]), "rb") as sent, \
                        open(os.path.join(program.home, CARD_IMAGES[0]), "rb") as received:
                    if sent.read() != received.read():
                        program.fail(f"{CARD_IMAGES[0]} did not arrive whole")
                program.press(Role.PUSH_BUTTON, "Close")
                program.expect_clean_end()


def check_camfetch_without_camera(camfetch):
    with tempfile.TemporaryDirectory(prefix="pyrelle-no-camera-") as folder:
        missing_device = os.path.join(folder, "no-such-device")
        with AccessibleProgram(camfetch, environment={"PORTLINK_DEVICE": missing_device}) as program:
            program.answer_message("OK", "naming the camera's device and why it did not open", icon="Warning",
                                   saying=missing_device)
            program.wait_for_control(TEXT_ROLES, "Error Initializing Camera", "status \"Error Initializing Camera\"")
            # The card's folder list is heard by its purpose, empty, with nothing chosen.
            folders = program.wait_for_control(Role.COMBO_BOX, "Select Camera Folder", "list \"Select Camera Folder\"")
            if program.choice(folders) is not None or program.heard_value(folders):
                program.fail(f"without a camera, {describe(folders)} says \"{program.heard_value(folders)}\"")
            program.expect_drive_list(TARGET_DRIVE, program.home)
            program.press(Role.PUSH_BUTTON, "Close")
            program.expect_clean_end()


if __name__ == "__main__":
    checks = {("card", 5): check_camfetch, ("slow-camera", 5): check_camfetch_with_a_slow_camera,
              ("no-camera", 3): check_camfetch_without_camera}
    check = checks.get((sys.argv[1] if len(sys.argv) > 1 else "", len(sys.argv)))
    if check is None:
        sys.exit(__doc__)
    run_check(check, *sys.argv[2:])

"""The image browser as a screen reader's user opens it after Image Info.

    viewer_browser_check.py after-info VIEWER IMAGE
        opens the image named on its command line, shows Image Info and closes it, then opens the
        browser by the tool button: the browser lists the image's folder at once, and closes
        through its Close button; the program ends through File > Exit.
"""

import os
import sys

from accessible_program import Role, TEXT_ROLES, run_check
from viewer_check import open_viewer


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
        program.press(Role.PUSH_BUTTON, "Close", "browser's Close button")
        program.wait_for("the browser to close", lambda: True if program.window("Load Image") is None else None)
        program.choose_menu_item("File", "Exit")
        program.expect_clean_end()


if __name__ == "__main__":
    checks = {"after-info": check_browser_after_image_info}
    check = checks.get(sys.argv[1] if len(sys.argv) == 4 else "")
    if check is None:
        sys.exit(__doc__)
    run_check(check, *sys.argv[2:])

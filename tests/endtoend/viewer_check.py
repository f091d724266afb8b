"""Viewer as a screen reader's user meets it: it opens the image named on its command line, steps
a recording through its frame buttons, and ends through File > Exit.

    viewer_check.py VIEWER IMAGE
"""

import os
import re
import sys

from accessible_program import AccessibleProgram, Role, TEXT_ROLES, run_check

FRAME_COUNTER = re.compile(r"^(\d+) of (\d+)$")


def check_viewer(viewer, image):
    image = os.path.abspath(image)
    with AccessibleProgram(viewer, [image]) as program:
        # The main window's title ends with the open image's path once the splash has gone.
        program.wait_for_window(lambda title: title.endswith(" - " + image), f"main window showing {image}")
        # Every camera image says its emissivity once its temperatures are read.
        program.wait_for_control(TEXT_ROLES, lambda text: text.startswith("Emissivity: "), "emissivity in the status bar")
        if image.lower().endswith(".rti"):
            step_frames(program)
        program.choose_menu_item("File", "Exit")
        program.expect_clean_end()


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


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    run_check(check_viewer, sys.argv[1], sys.argv[2])

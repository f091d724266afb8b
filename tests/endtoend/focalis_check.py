"""Focalis as a screen reader's user meets it: the splash gives way to the lens calculator, which
closes through its Exit button.

    focalis_check.py FOCALIS
"""

import sys

from accessible_program import AccessibleProgram, Role, run_check


def check_focalis(focalis):
    with AccessibleProgram(focalis) as program:
        calculator = program.wait_for_window("Lens Calculator", "lens calculator window")
        program.wait_for_control(Role.PUSH_BUTTON, "F5 - Calculate", "calculator's Calculate button", root=calculator)
        program.press(Role.PUSH_BUTTON, "Exit")
        program.expect_clean_end()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    run_check(check_focalis, sys.argv[1])

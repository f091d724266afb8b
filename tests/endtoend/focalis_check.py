"""Focalis as a screen reader's user meets it: the splash gives way to the lens calculator, a
frame whose lists are heard by their purpose with their choice as their value, and whose unit
lists take a choice from the screen reader as from a click; it closes through its Exit button.

    focalis_check.py FOCALIS
"""

import sys

from accessible_program import AccessibleProgram, Role, run_check


def check_focalis(focalis):
    with AccessibleProgram(focalis) as program:
        calculator = program.wait_for_window("Lens Calculator", "lens calculator window")
        program.wait_for_control(Role.PUSH_BUTTON, "F5 - Calculate", "calculator's Calculate button", root=calculator)
        program.expect_role(calculator, Role.FRAME)
        program.wait_for_control(Role.COMBO_BOX, "Lens", "lens list", root=calculator)
        distance_units = program.expect_list("Select Distance to Target Units", "Feet", root=calculator)
        target_units = program.expect_list("Target Size Units", "Feet", root=calculator)
        program.choose(distance_units, "Meters")
        program.expect_list("Select Distance to Target Units", "Meters", root=calculator)
        if program.choice(target_units) != "Feet":
            program.fail("choosing the distance's unit changed the target size's unit")
        program.press(Role.PUSH_BUTTON, "Exit")
        program.expect_clean_end()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    run_check(check_focalis, sys.argv[1])

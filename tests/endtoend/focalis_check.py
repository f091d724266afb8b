"""Focalis as a screen reader's user meets it: the splash gives way to the lens calculator, a
frame whose lists are heard by their purpose with their choice as their value, and whose unit
lists take a choice from the screen reader as from a click, and whose logo is heard by the
product's name; of the lens report's cells, only those that say something offer an action; it
closes through its Exit button.

    focalis_check.py FOCALIS
"""

import sys

from accessible_program import AccessibleProgram, Role, describe, run_check

# The first lens of the lens table shipped beside the program, a new user's lens.
DEFAULT_LENS = "Standard Lens 24 x 18"


def check_focalis(focalis):
    with AccessibleProgram(focalis) as program:
        calculator = program.wait_for_window("Lens Calculator", "lens calculator window")
        program.wait_for_control(Role.PUSH_BUTTON, "F5 - Calculate", "calculator's Calculate button", root=calculator)
        program.expect_role(calculator, Role.FRAME)
        program.expect_list("Lens", DEFAULT_LENS, root=calculator)
        program.expect_picture("Pyrelle Focalis", "the logo, heard by the product's name", calculator)
        program.expect_named_pictures(calculator)
        distance_units = program.expect_list("Select Distance to Target Units", "Feet", root=calculator)
        target_units = program.expect_list("Target Size Units", "Feet", root=calculator)
        program.choose(distance_units, "Meters")
        program.expect_list("Select Distance to Target Units", "Meters", root=calculator)
        if program.choice(target_units) != "Feet":
            program.fail("choosing the distance's unit changed the target size's unit")
        check_report_cells(program, calculator)
        program.press(Role.PUSH_BUTTON, "Exit")
        program.expect_clean_end()


def check_report_cells(program, calculator):
    """A filled cell offers Toggle, which chooses it; a blank one offers nothing."""
    report = program.wait_for_control(Role.TABLE, "Lens Report", "lens report", root=calculator)
    filled, blank_with_actions = 0, []
    for index in range(report.get_child_count()):
        cell = report.get_child_at_index(index)
        if cell.get_role() != Role.TABLE_CELL:
            continue
        offered = program.actions(cell)
        if cell.get_name().strip():
            filled += 1
            if offered != ["Toggle"]:
                program.fail(f"{describe(cell)} offers {offered}, not Toggle")
        elif offered:
            blank_with_actions.append(f"{index}: {offered}")
    if filled == 0:
        program.fail("the lens report has no filled cell")
    if blank_with_actions:
        program.fail(f"blank cells of the lens report offer actions: {blank_with_actions}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    run_check(check_focalis, sys.argv[1])

#include "focalis/Main.h"
#include "platform/testing/WindowTextFit.h"
#include "tests/focalis/FocalisScene.h"

using WindowTextFit::windowOf;

namespace {

// Every window of Focalis, opened as a user sees it; a new window joins with one line.
const bool registered = WindowTextFit::RegisterTests(
    "FocalisTextFit",
    {
        windowOf<FocalisScene>("Main", [](FocalisScene &s) -> QWidget & { return s.splash(); }),
        windowOf<FocalisScene>("frmFocalis", [](FocalisScene &s) -> QWidget & { return s.calculatorWithWorkedExample(); }),
    });

} // namespace

#include "platform/testing/WindowTextFit.h"
#include "tests/viewer/windows/ViewerScene.h"
#include "viewer/mainwindow/frmImageInfo.h"
#include "viewer/view/About.h"
#include "viewer/view/Main.h"

using WindowTextFit::windowOf;

namespace {

// Every window of Viewer, opened as a user sees it; a new window joins with one line.
const bool registered = WindowTextFit::RegisterTests(
    "ViewerTextFit",
    {
        windowOf<ViewerScene>("Main", [](ViewerScene &s) -> QWidget & { return s.splash(); }),
        windowOf<ViewerScene>("MainMDI without image", [](ViewerScene &s) -> QWidget & { return s.frameWithoutImage(); }),
        windowOf<ViewerScene>("MainMDI", [](ViewerScene &s) -> QWidget & { return s.frameWithImage(); }),
        windowOf<ViewerScene>("About", [](ViewerScene &s) -> QWidget & {
            s.frameWithImage();
            return s.keep(new About(s.state, *s.frame));
        }),
        windowOf<ViewerScene>("frmImageInfo", [](ViewerScene &s) -> QWidget & {
            s.frameWithImage();
            auto *info = new frmImageInfo(s.state, *s.frame, nullptr);
            info->FillFromCurrentImage();
            return s.keep(info);
        }),
    });

} // namespace

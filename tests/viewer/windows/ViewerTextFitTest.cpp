#include "platform/testing/FakePrinters.h"
#include "platform/testing/WindowTextFit.h"
#include "tests/viewer/windows/ViewerScene.h"
#include "viewer/mainwindow/CaptureSetup.h"
#include "viewer/mainwindow/frmImageInfo.h"
#include "viewer/mainwindow/frmPrinter.h"
#include "viewer/mainwindow/frmVisible.h"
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
        windowOf<ViewerScene>("frmPrinter", [](ViewerScene &s) -> QWidget & {
            static FakePrinters printers({"Office Laser", "Lab Inkjet (colour, A3)"}, "Lab Inkjet (colour, A3)");
            s.frameWithoutImage();
            return s.keep(new frmPrinter(s.state, printers, s.frame.get()));
        }),
        windowOf<ViewerScene>("CaptureSetup", [](ViewerScene &s) -> QWidget & {
            s.frameWithImage();
            return s.keep(new CaptureSetup(s.state, *s.frame));
        }),
        windowOf<ViewerScene>("frmVisible", [](ViewerScene &s) -> QWidget & {
            s.frameWithImage();
            s.frame->mnuVisible_Click();
            QWidget *window = s.frame->visibleWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            return *window;
        }),
    });

} // namespace

/*
 * Registers one text-fit test per Viewer window with WindowTextFit. The registration runs while
 * static objects are initialised, before main. Each entry pairs a name with a factory that takes a
 * ViewerScene and returns the widget to check. Factories open the frame empty, with the sample
 * image or with a recording, and set any state the window reads. Most then hand the new window to
 * keep, so that it is shown, waited for and deleted before the frame.
 */
#include "platform/testing/FakePrinters.h"
#include "platform/testing/WindowTextFit.h"
#include "tests/viewer/windows/ViewerScene.h"
#include "tools/imagewriters/RtiWriter.h"
#include "viewer/browser/LoadIMG.h"
#include "viewer/mainwindow/CaptureSetup.h"
#include "viewer/mainwindow/frmImageInfo.h"
#include "viewer/mainwindow/frmPrinter.h"
#include "viewer/mainwindow/frmSaveSeq.h"
#include "viewer/mainwindow/frmVisible.h"
#include "viewer/view/About.h"
#include "viewer/view/Main.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using WindowTextFit::windowOf;

namespace {

// The frame with a three-frame recording open, so that the frame buttons show.
MainMDI &frameWithRecording(ViewerScene &s)
{
    // A 32 by 24 recording of three frames, filled with 2700, 2750 and 2800.
    RtiTrailerRecordingSpec layout;
    layout.width = 32;
    layout.height = 24;
    for (int n = 0; n < 3; ++n)
        layout.frames.push_back(FrameValues::filled(32, 24, quint16(2700 + 50 * n)));
    const QString path = s.folder.filePath(QStringLiteral("RUN.RTI"));
    RtiWriter::writeFile(path, RtiWriter::buildTrailerKind(layout));
    s.state.gStartFile = path;
    s.frameWithoutImage();
    // Runs the frame's timer step at once instead of waiting for it, so that the start file opens
    // before the window is measured.
    if (s.frame->Timer1->isActive())
        s.frame->Timer1_Timer();
    return *s.frame;
}

// The save-frames dialog with its list of frame files built.
QWidget &saveFramesDialog(ViewerScene &s)
{
    frameWithRecording(s);
    auto *dialog = new frmSaveSeq(s.state, *s.frame->viewPict(), s.frame->imageView());
    dialog->Text1->setText(QStringLiteral("SEQUENCE"));
    // Key code 13 is Enter, handed to the name field's key handler after the text is set.
    int enter = 13;
    dialog->Text1_KeyPress(enter);
    dialog->SSCommand2_Click();
    dialog->Option2->setChecked(true);
    dialog->Option2_Click();
    return s.keep(dialog);
}

// The save-frames dialog at the end of a conversion that left every frame unwritten.
QWidget &saveFramesDialogWithFramesNotWritten(ViewerScene &s)
{
    auto &dialog = static_cast<frmSaveSeq &>(saveFramesDialog(s));
    // 32767, the largest signed 16-bit value, goes into the label's text in place of a real
    // conversion result.
    dialog.Label1->setText(frmSaveSeq::FramesNotWrittenText(32767));
    return dialog;
}

// Every window of Viewer, opened as a user sees it; a new window joins with one line.
const bool registered = WindowTextFit::RegisterTests(
    "ViewerTextFit",
    {
        windowOf<ViewerScene>("Main", [](ViewerScene &s) -> QWidget & { return s.splash(); }),
        windowOf<ViewerScene>("MainMDI without image", [](ViewerScene &s) -> QWidget & { return s.frameWithoutImage(); }),
        windowOf<ViewerScene>("MainMDI", [](ViewerScene &s) -> QWidget & { return s.frameWithImage(); }),
        windowOf<ViewerScene>("MainMDI with a recording", frameWithRecording),
        windowOf<ViewerScene>("frmSaveSeq", saveFramesDialog),
        windowOf<ViewerScene>("frmSaveSeq with frames not written", saveFramesDialogWithFramesNotWritten),
        windowOf<ViewerScene>("About", [](ViewerScene &s) -> QWidget & {
            s.frameWithImage();
            return s.keep(new About(s.state, *s.frame));
        }),
        windowOf<ViewerScene>("LoadIMG", [](ViewerScene &s) -> QWidget & {
            s.frameWithImage();
            // The source path ends with a slash and the target is the same folder, so the browser
            // looks at the scene's folder that holds SAMPLE.SIT.
            s.state.gSourcePath = s.folder.path() + QLatin1Char('/');
            s.state.gTargetPath = s.state.gSourcePath;
            s.state.gImageTypeFilter = 0;
            return s.keep(new LoadIMG(s.state, *s.frame));
        }),
        windowOf<ViewerScene>("frmImageInfo", [](ViewerScene &s) -> QWidget & {
            s.frameWithImage();
            auto *info = new frmImageInfo(s.state, *s.frame, nullptr);
            info->FillFromCurrentImage();
            return s.keep(info);
        }),
        windowOf<ViewerScene>("frmImageInfo of a deleted file", [](ViewerScene &s) -> QWidget & {
            s.frameWithImage();
            // The image is removed after it was opened, so the info window finds no file on disk
            // and its not-saved label must show.
            QFile::remove(s.state.image.gImagePath);
            auto *info = new frmImageInfo(s.state, *s.frame, nullptr);
            info->FillFromCurrentImage();
            EXPECT_FALSE(info->lblNotSaved->isHidden());
            return s.keep(info);
        }),
        windowOf<ViewerScene>("frmPrinter", [](ViewerScene &s) -> QWidget & {
            // Static, so the fake printers outlive every scene and every dialog built on them; the
            // second printer is the default one.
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
            // The frame opens this window through its menu handler; it is not passed to keep, so
            // the scene never deletes it.
            s.frame->mnuVisible_Click();
            QWidget *window = s.frame->visibleWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            return *window;
        }),
    });

} // namespace

#include "ViewerFixture.h"

#include "platform/widgets/BackdropLabel.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDFrame.h"
#include "platform/widgets/ThreeDOption.h"
#include "tools/imagewriters/BitmapWriter.h"
#include "tools/imagewriters/RtiWriter.h"
#include "imaging/imagefiles/TxiRange.h"
#include "viewer/mainwindow/frmSaveSeq.h"
#include "platform/testing/HeldClock.h"
#include "platform/testing/KeyboardRules.h"
#include "platform/testing/ScopedFileSizeLimit.h"
#include "platform/testing/UnconfirmedFolderSync.h"
#include "tests/main/CaseName.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <set>

namespace {

constexpr int FrameWidth = 8;
constexpr int FrameHeight = 6;

// Frame n (from 1) is uniform at 20 + 5 n °C, with one pixel 10 °C hotter.
FrameValues frameValues(int n, quint16 typeWord)
{
    FrameValues frame = FrameValues::filled(FrameWidth, FrameHeight, quint16(2932 + 50 * n));
    frame.at(1, 1) = quint16(2932 + 50 * n + 100);
    frame.typeWord = typeWord;
    return frame;
}

class FrameStepTest : public ViewerFixture
{
protected:
    // A 3-frame recording as the camera's recording software writes it, with its APD frames.
    QString writeRecording(quint16 typeWord = FrameRecordWriter::Integers16Type)
    {
        RtiTrailerRecordingSpec layout;
        layout.width = FrameWidth;
        layout.height = FrameHeight;
        layout.viewLow = 20;
        layout.viewHigh = 40;
        for (int n = 1; n <= 3; ++n)
            layout.frames.push_back(frameValues(n, typeWord));
        const QString path = folder.filePath(QStringLiteral("run.rti"));
        EXPECT_TRUE(RtiWriter::writeFile(path, RtiWriter::buildTrailerKind(layout)));
        writeFrameFiles(typeWord);
        return path;
    }

    QString writeVersion3Recording()
    {
        RtiVersion3RecordingSpec layout;
        layout.depth = 16;
        layout.width = FrameWidth;
        layout.height = FrameHeight;
        for (int n = 1; n <= 3; ++n) {
            RtiVersion3Frame frame;
            frame.values = frameValues(n, 0);
            layout.frames.push_back(frame);
        }
        const QString path = folder.filePath(QStringLiteral("run.rti"));
        EXPECT_TRUE(RtiWriter::writeFile(path, RtiWriter::buildVersion3(layout)));
        writeFrameFiles(0);
        return path;
    }

    void writeFrameFiles(quint16 typeWord)
    {
        for (int n = 1; n <= 3; ++n) {
            const QString name = QStringLiteral("run-%1.apd").arg(n - 1, 3, 10, QLatin1Char('0'));
            EXPECT_TRUE(FrameRecordWriter::writeApdFile(folder.filePath(name), frameValues(n, typeWord)));
        }
    }

    float shownTemperature() const { return state.image.temp(0, 0); }
};

TEST_F(FrameStepTest, RecordingSoftwareRecordingStepsThroughItsFrames)
{
    openAsStartFile(writeRecording());
    ASSERT_EQ(state.image.gImageType, CurrentImage::Rti);
    EXPECT_FALSE(view->Frame1->isHidden());
    EXPECT_EQ(view->Label7->text(), "1 of 3");

    view->SSCommand7->click();
    EXPECT_EQ(view->Label7->text(), "2 of 3");
    EXPECT_EQ(state.image.gFrameIndex, 2);
    EXPECT_FLOAT_EQ(shownTemperature(), 30.0f);

    view->SSCommand8->click();
    EXPECT_EQ(view->Label7->text(), "3 of 3");
    view->SSCommand7->click(); // past the last: nothing
    EXPECT_EQ(state.image.gFrameIndex, 3);
    view->SSCommand6->click();
    EXPECT_EQ(view->Label7->text(), "2 of 3");
    view->SSCommand5->click();
    EXPECT_EQ(view->Label7->text(), "1 of 3");
    EXPECT_FLOAT_EQ(shownTemperature(), 25.0f);
    view->SSCommand6->click(); // before the first: nothing
    EXPECT_EQ(state.image.gFrameIndex, 1);
    // The shown range is that of the range boxes: 20 … 40 °C.
    EXPECT_EQ(view->Text1->text(), "20.0");
    EXPECT_EQ(view->Picbuf1->Picture().Pixel(0, 0), 64u);
}

// A step maps over the range boxes and leaves them showing what they showed: a box keeps
// its cursor, its selection and its undo as the user left them.
TEST_F(FrameStepTest, AStepLeavesTheRangeBoxesAsTheUserLeftThem)
{
    openAsStartFile(writeRecording());
    ASSERT_EQ(view->Text1->text(), "20.0");
    view->Text1->setCursorPosition(1);
    view->Text2->setSelection(1, 2);
    view->Text2->insert(QStringLiteral("0.")); // "40.0" typed over as "40.0", with an undo
    ASSERT_EQ(view->Text2->text(), "40.0");
    ASSERT_TRUE(view->Text2->isUndoAvailable());

    view->SSCommand7->click();
    EXPECT_EQ(view->Label7->text(), "2 of 3");
    EXPECT_EQ(view->Text1->text(), "20.0");
    EXPECT_EQ(view->Text1->cursorPosition(), 1);
    EXPECT_EQ(view->Text2->text(), "40.0");
    EXPECT_EQ(view->Text2->cursorPosition(), 3);
    EXPECT_TRUE(view->Text2->isUndoAvailable());
}

TEST_F(FrameStepTest, Version3RecordingStepsThroughItsFrameFiles)
{
    openAsStartFile(writeVersion3Recording());
    ASSERT_EQ(state.image.gFrameCount, 3);
    EXPECT_EQ(view->Label7->text(), "1 of 3");
    view->SSCommand8->click();
    EXPECT_EQ(view->Label7->text(), "3 of 3");
    EXPECT_FLOAT_EQ(shownTemperature(), 35.0f);
}

TEST_F(FrameStepTest, MissingFrameFileKeepsTheFrameAndSaysSo)
{
    openAsStartFile(writeRecording());
    QFile::remove(folder.filePath(QStringLiteral("run-001.apd")));
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QStringLiteral("run-001"));
    view->SSCommand7->click();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(view->Label7->text(), "1 of 3");
    EXPECT_EQ(state.image.gFrameIndex, 1);
}

TEST_F(FrameStepTest, GroupIsHiddenForOtherImagesAndNamesItsButtons)
{
    openAsStartFile(writeSit(QStringLiteral("wall.sit")));
    EXPECT_TRUE(view->Frame1->isHidden());
    EXPECT_TRUE(view->SSCommand1->isHidden());
    EXPECT_TRUE(view->SSCommand3->isHidden());
    view->SSCommand7_Click(); // no frames: nothing happens
    EXPECT_TRUE(dialogs.shown().isEmpty());

    const char *const names[] = {"First Frame", "Previous Frame", "Next Frame", "Last Frame"};
    const ThreeDButton *buttons[] = {view->SSCommand5, view->SSCommand6, view->SSCommand7, view->SSCommand8};
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(const_cast<ThreeDButton *>(buttons[i]));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(QAccessible::Name), names[i]);
        EXPECT_EQ(buttons[i]->parentWidget(), view->Frame1);
    }
    EXPECT_EQ(view->Frame1->title(), "Frame Controls");
}

// Which controls of the view window paint, by name, while it is watched.
class PaintLog : public QObject
{
public:
    explicit PaintLog(QWidget &window)
    {
        for (QWidget *control : window.findChildren<QWidget *>())
            control->installEventFilter(this);
    }

    std::set<QString> painted;
    QStringList captions; // of the loading caption, whenever it painted

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted.insert(watched->objectName());
            if (auto *panel = qobject_cast<ThreeDPanel *>(watched); panel && panel->objectName() == "Panel3D15")
                captions << panel->caption();
        }
        return false;
    }
};

// A step quicker than a screen frame shows its new frame only: a loading caption shown and
// taken away again within the step would never be seen, yet would repaint what lies beneath
// it. A step that takes longer shows the caption while it works. The clock stands still but
// where the test moves it on, so that each step lasts as long as the test says.
TEST_F(FrameStepTest, OnlyAStepLongerThanAScreenFrameShowsTheLoadingCaption)
{
    openAsStartFile(writeRecording());
    ASSERT_EQ(state.image.gFrameCount, 3);
    QCoreApplication::processEvents();
    HeldClock clock;
    {
        PaintLog log(*view);
        view->SSCommand7->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(view->Label7->text(), "2 of 3");
        EXPECT_TRUE(view->Panel3D15->isHidden());
        for (const char *beneath : {"Panel3D15", "SSPanel1", "PicBuf2", "Text1", "SSCommand5"})
            EXPECT_EQ(log.painted.count(beneath), 0u) << beneath;
    }
    PaintLog log(*view);
    int slowRows = 0; // each of the first rows read takes far longer than a screen frame
    QObject::connect(view->SSPanel12, &ThreeDPanel::floodPercentChanged, view->SSPanel12, [&](int) {
        if (slowRows++ < 2)
            clock.advance(std::chrono::seconds(1));
    });
    view->SSCommand7->click();
    EXPECT_EQ(view->Label7->text(), "3 of 3");
    EXPECT_TRUE(log.captions.contains(QStringLiteral("Loading ") + state.image.gImagePath + " - Frame 3"))
        << log.captions.join('|').toStdString();
    EXPECT_TRUE(view->Panel3D15->isHidden());
}

class SaveFramesTest : public FrameStepTest
{
protected:
    void SetUp() override
    {
        openAsStartFile(writeRecording());
        view->SSCommand7->click(); // frame 2 shown
    }

    // Runs the dialog as Convert opens it, with the prefix typed and Enter pressed, and
    // answers the status it showed at its end. replaceAnswer answers the question about
    // files that exist already, notWritten the message about frames not written (a part of
    // it); with diskRoom, no file may grow beyond that many bytes.
    QString convert(const QString &prefix, bool txi, const std::set<int> &frames,
                    std::optional<MsgBoxAnswer> replaceAnswer = std::nullopt, const QString &notWritten = {},
                    std::optional<long> diskRoom = std::nullopt)
    {
        QString status;
        dialogs.handleWindow(QStringLiteral("frmSaveSeq"), [&](QObject &window) {
            auto &dialog = static_cast<frmSaveSeq &>(window);
            if (txi)
                dialog.Option2->click();
            dialog.Text1->setText(prefix);
            QTest::keyClick(dialog.Text1, Qt::Key_Return);
            for (int k : frames)
                dialog.List1->item(k - 1)->setSelected(true);
            ASSERT_FALSE(dialog.SSCommand9->isHidden());
            if (replaceAnswer)
                dialogs.answer(*replaceAnswer).withPrompt(QStringLiteral("RUN001.BMP"));
            if (!notWritten.isEmpty())
                dialogs.answer(MsgBoxAnswer::Ok).withPrompt(notWritten).withIcon(MsgBoxIcon::Exclamation);
            std::optional<ScopedFileSizeLimit> fullDisk;
            if (diskRoom) {
                fullDisk.emplace(*diskRoom);
                ASSERT_TRUE(fullDisk->inForce());
            }
            dialog.SSCommand9->click();
            status = dialog.Label1->text();
        });
        view->SSCommand9->click();
        return status;
    }

    QStringList framesInFolder() const
    {
        return QDir(folder.path()).entryList({QStringLiteral("*.BMP"), QStringLiteral("*.TXI")}, QDir::Files | QDir::Hidden);
    }
};

TEST_F(SaveFramesTest, ChosenFramesAreWrittenAndTheShownFrameComesBack)
{
    EXPECT_EQ(convert(QStringLiteral("RUN"), false, {1, 3}), "Conversion Complete");
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("RUN001.BMP"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("RUN002.BMP"))));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("RUN003.BMP"))));
    EXPECT_EQ(state.image.gFrameIndex, 2);
    EXPECT_EQ(view->Label7->text(), "2 of 3");
    // The open button offers the kind written; the recording stays a recording.
    EXPECT_EQ(state.image.gImageType, CurrentImage::Rti);
    EXPECT_EQ(frame->btnOpenImage->toolTip(), "Load BMP Images");
    EXPECT_EQ(state.gImageTypeFilter, CurrentImage::Bmp + 1);
    QImage written(folder.filePath(QStringLiteral("RUN003.BMP")));
    ASSERT_EQ(written.size(), QSize(FrameWidth, FrameHeight));
}

TEST_F(SaveFramesTest, TxiFramesCarryTheRangeOfTheRangeBoxes)
{
    frame->SSOption2->click(); // °F: the words stay tenths of a degree Celsius
    convert(QStringLiteral("HOT"), true, {2});
    QFile file(folder.filePath(QStringLiteral("HOT002.TXI")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(14);
    EXPECT_EQ(header.left(2), "BM");
    const auto word = [&](int offset) { return qint16(quint8(header[offset]) | (quint8(header[offset + 1]) << 8)); };
    EXPECT_EQ(word(6), 200);
    EXPECT_EQ(word(8), 400);
    EXPECT_EQ(state.image.gImageType, CurrentImage::Rti);
    EXPECT_EQ(frame->btnOpenImage->toolTip(), "Load TXI Images");
    EXPECT_EQ(state.gImageTypeFilter, CurrentImage::Txi + 1);
}

TEST_F(SaveFramesTest, ExistingFramesAreReplacedOnlyAfterOneQuestion)
{
    const QString existing = folder.filePath(QStringLiteral("RUN001.BMP"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    convert(QStringLiteral("RUN"), false, {1, 2}, MsgBoxAnswer::No);
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep me");
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("RUN002.BMP"))));

    convert(QStringLiteral("RUN"), false, {1, 2}, MsgBoxAnswer::Yes);
    EXPECT_EQ(QImage(existing).size(), QSize(FrameWidth, FrameHeight));
    EXPECT_EQ(dialogs.pendingCount(), 0);
}

// Frames that were not written are counted, and the status says how many instead of a
// complete conversion; the message names each with the system's reason.
struct FramesNotWritten
{
    const char *what;
    bool txi;
    std::set<int> frames;
    bool fullDisk;        // else frame 2's frame file is gone
    QStringList written;
    const char *status;
    const char *reason;   // in the message, after the first frame not written
};

class SaveFramesNotWrittenTest : public SaveFramesTest, public testing::WithParamInterface<FramesNotWritten>
{
};

TEST_P(SaveFramesNotWrittenTest, TheStatusSaysHowManyFramesWereNotWritten)
{
    const FramesNotWritten &c = GetParam();
    SCOPED_TRACE(c.what); // the cases are named by their number only
    if (!c.fullDisk) {
        ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("run-001.apd"))));
    }
    std::optional<long> diskRoom;
    if (c.fullDisk)
        diskRoom = 200; // less than the smallest frame file
    const QString notWritten = QStringLiteral("These frame files were not written:\n\n") + QString::fromUtf8(c.reason);
    EXPECT_EQ(convert(QStringLiteral("RUN"), c.txi, c.frames, std::nullopt, notWritten, diskRoom),
              QLatin1String(c.status));
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_EQ(framesInFolder(), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFramesNotWrittenTest,
    testing::Values(
        FramesNotWritten{"one BMP frame on a full disk", false, {3}, true, {}, "1 Frame Not Written",
                         "RUN003.BMP: "},
        FramesNotWritten{"two TXI frames on a full disk", true, {1, 3}, true, {}, "2 Frames Not Written",
                         "RUN001.TXI: "},
        FramesNotWritten{"a frame file gone", false, {1, 2, 3}, false, {"RUN001.BMP", "RUN003.BMP"},
                         "1 Frame Not Written", "RUN002.BMP: "}),
    [](const testing::TestParamInfo<FramesNotWritten> &info) { return CaseName::of(info.param.what); });

// Frame files in place whose folder entry the disk did not confirm are written: the
// conversion is complete, and one message names each with the system's reason.
TEST_F(SaveFramesTest, FramesTheDiskDidNotConfirmAreToldAsWritten)
{
    const QString inputOutputError = QString::fromLocal8Bit(std::strerror(EIO));
    for (const auto &[txi, extension] : {std::pair{false, "BMP"}, std::pair{true, "TXI"}}) {
        SCOPED_TRACE(extension);
        const QString told = QStringLiteral("These files were written; the system could not confirm that they are safe "
                                            "on disk:\n\nRUN001.%1: %2\nRUN003.%1: %2")
                                 .arg(QLatin1String(extension), inputOutputError);
        const UnconfirmedFolderSync disk;
        EXPECT_EQ(convert(QStringLiteral("RUN"), txi, {1, 3}, std::nullopt, told), "Conversion Complete");
        EXPECT_EQ(dialogs.pendingCount(), 0);
    }
    EXPECT_EQ(framesInFolder(), (QStringList{"RUN001.BMP", "RUN001.TXI", "RUN003.BMP", "RUN003.TXI"}));
}

// Every frame chosen is written, but the frame shown before (frame 2, whose frame file is
// gone by then) cannot be shown again: that is told as it is, not as a frame file not written.
TEST_F(SaveFramesTest, AFrameShownBeforeThatDoesNotComeBackIsNoFrameNotWritten)
{
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("run-001.apd"))));
    EXPECT_EQ(convert(QStringLiteral("RUN"), false, {1, 3}, std::nullopt,
                      QStringLiteral("Frame 2, shown before, could not be shown again:\n\n")),
              "Conversion Complete");
    EXPECT_EQ(dialogs.pendingCount(), 0);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_FALSE(dialogs.shown().last().prompt.contains(QStringLiteral("were not written")))
        << dialogs.shown().last().prompt.toStdString();
    EXPECT_EQ(framesInFolder(), (QStringList{"RUN001.BMP", "RUN003.BMP"}));
}

TEST_F(SaveFramesTest, PrefixIsOnePlainNameAndAnEmptyOneHidesTheList)
{
    frmSaveSeq dialog(state, *view, frame->imageView());
    dialog.Option2->click(); // before the first Enter: no list
    EXPECT_EQ(dialog.List1->count(), 0);
    dialog.Text1->setText(QStringLiteral("../RUN"));
    dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QStringLiteral("plain file name"));
    QTest::keyClick(dialog.Text1, Qt::Key_Return);
    EXPECT_EQ(dialog.List1->count(), 0);

    dialog.Text1->setText(QStringLiteral("RUN"));
    QTest::keyClick(dialog.Text1, Qt::Key_Return);
    ASSERT_EQ(dialog.List1->count(), 3);
    EXPECT_EQ(dialog.List1->item(0)->text(), "RUN001.TXI");
    dialog.Option1->click();
    EXPECT_EQ(dialog.List1->item(2)->text(), "RUN003.BMP");
    EXPECT_TRUE(dialog.SSCommand9->isHidden());
    dialog.SSCommand2->click();
    EXPECT_FALSE(dialog.SSCommand9->isHidden());
    dialog.SSCommand3->click();
    EXPECT_TRUE(dialog.SSCommand9->isHidden());

    dialog.Text1->clear();
    QTest::keyClick(dialog.Text1, Qt::Key_Return);
    EXPECT_TRUE(dialog.List1->isHidden());
    EXPECT_EQ(dialog.List1->count(), 0);
    EXPECT_TRUE(dialog.SSCommand2->isHidden());
    EXPECT_EQ(dialogs.pendingCount(), 0);
}

TEST_F(SaveFramesTest, KeysRunThroughTheDialogAndEscapeCloses)
{
    frmSaveSeq dialog(state, *view, frame->imageView());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.Text1->setText(QStringLiteral("RUN"));
    QTest::keyClick(dialog.Text1, Qt::Key_Return);
    dialog.SSCommand2->click();
    dialog.Text1->setFocus();
    // The two options are one stop (the arrow keys choose between them).
    EXPECT_EQ(KeyboardRules::TabCycle(*dialog.Text1),
              (QStringList{"Option1", "List1", "SSCommand9", "SSCommand2", "SSCommand3", "SSCommand1"}));
    EXPECT_TRUE(KeyboardRules::EscapePresses(*dialog.List1, *dialog.SSCommand1));
}

} // namespace

#include "ViewerFixture.h"

#include "imaging/display/DisplayView.h"
#include "platform/FolderPlaces.h"
#include "platform/testing/ScopedHomeFolder.h"
#include "platform/testing/TextFit.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDPanel.h"
#include "tools/imagewriters/BitmapWriter.h"
#include "tests/main/CaseName.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using OpenRoadTest = ViewerFixture;

namespace {

void expectShownInPalette(const PictureBuffer &picture, const std::array<quint32, 256> &palette)
{
    for (int i : {0, 100, 255})
        EXPECT_EQ(picture.GetPaletteEntry(i), palette[std::size_t(i)]) << "entry " << i;
}

} // namespace

// The no-image state at start is the one Close leaves: the welcome panel alone, covering
// nothing that shows beside it.
TEST_F(OpenRoadTest, StartUpShowsTheWelcomePanelOverNothing)
{
    showFrame();
    EXPECT_TRUE(view->SSPanel9->isVisible());
    EXPECT_TRUE(view->rect().contains(view->SSPanel9->geometry()));
    EXPECT_TRUE(view->SSPanel8->isHidden());
    EXPECT_TRUE(view->SSPanel1->isHidden());
    EXPECT_TRUE(view->Picbuf1->isHidden());
    EXPECT_FALSE(view->SSCommand10->isEnabled()); // no Image Info without an image
    for (const QWidget *child : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != view->SSPanel9 && child->isVisible()) {
            EXPECT_FALSE(child->geometry().intersects(view->SSPanel9->geometry())) << child->objectName().toStdString();
        }
    }
}

// At the starting window size a long path is shown shortened in its middle, whole as the
// panel's tool-tip and for screen readers; a wider window shows more of it.
TEST_F(OpenRoadTest, ALongPathFitsItsStatusPanelShortenedInItsMiddle)
{
    const QString subfolder = QStringLiteral("Thermography/Substation North/2026/Switchboard 4");
    ASSERT_TRUE(QDir(folder.path()).mkpath(subfolder));
    const QString path = writeSit(subfolder + QStringLiteral("/left breaker.sit"));
    openAsStartFile(path);
    const QLabel &panel = *frame->statusPanel(6);
    const auto cutInPanel = [&] {
        std::string cut;
        for (const TextFit::CutText &each : TextFit::cutTexts(*frame)) {
            if (each.control == QLatin1String("Panel6"))
                cut += each.text.toStdString();
        }
        return cut;
    };

    EXPECT_EQ(frame->statusPanelText(6), path);
    EXPECT_EQ(cutInPanel(), "");
    EXPECT_TRUE(panel.text().contains(QChar(0x2026))) << panel.text().toStdString();
    EXPECT_TRUE(panel.text().endsWith(QStringLiteral("breaker.sit"))) << panel.text().toStdString();
    EXPECT_EQ(panel.toolTip(), path);
    EXPECT_EQ(panel.accessibleName(), path);
    EXPECT_EQ(panel.accessibleDescription(), path);

    frame->resize(frame->width() + panel.fontMetrics().horizontalAdvance(path), frame->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.text(), path);
    EXPECT_EQ(cutInPanel(), "");
}

TEST_F(OpenRoadTest, StartFileOpensInTheChosenPaletteWithLegendAndRangePanel)
{
    const QString path = writeSit(QStringLiteral("wall.sit"));
    openAsStartFile(path);

    EXPECT_TRUE(state.gStartFile.isEmpty());
    EXPECT_EQ(state.image.gImagePath, path);
    EXPECT_EQ(state.image.gImageName, "wall.sit");
    EXPECT_EQ(frame->windowTitle(), "Pyrelle Viewer - " + path);
    EXPECT_EQ(frame->statusPanelText(6), path);
    EXPECT_EQ(frame->statusPanelText(4), "Emissivity: 0.95");
    EXPECT_FALSE(state.gOpenBusy || state.gLoading || state.gBusy);

    EXPECT_FALSE(view->Picbuf1->isHidden());
    EXPECT_TRUE(view->SSCommand10->isEnabled());
    EXPECT_TRUE(view->SSPanel9->isHidden());
    EXPECT_FALSE(view->SSPanel8->isHidden());
    EXPECT_FALSE(view->SSPanel1->isHidden());
    EXPECT_TRUE(view->Panel3D15->isHidden());

    // HOT IRON colours the picture and both bars.
    EXPECT_EQ(frame->Combo1->currentIndex(), 10);
    const auto &hotIron = state.gPalettes[10];
    expectShownInPalette(view->Picbuf1->Picture(), hotIron);
    expectShownInPalette(view->PicBuf2->Picture(), hotIron);
    expectShownInPalette(view->Picbuf7->Picture(), hotIron);

    // The stored shown range 10 … 50 °C is mapped, the range mode red.
    EXPECT_EQ(view->SSCommand4->foreColor(), DisplayView::RangeModeRed);
    EXPECT_EQ(view->Text1->text(), "10.0");
    EXPECT_EQ(view->Text2->text(), "50.0");
    EXPECT_EQ(view->Label1[0]->text(), "10.0");
    EXPECT_EQ(view->Label1[1]->text(), "30.0");
    EXPECT_EQ(view->Label1[2]->text(), "50.0");
    EXPECT_FALSE(view->Line2->isHidden()); // the bracket marks the data range
    EXPECT_EQ(view->Picbuf1->Picture().Pixel(0, 0), 64u); // 20 °C of 10 … 50

    EXPECT_FALSE(view->RangeV->isHidden());
    EXPECT_EQ(view->RangeV->LowValue(), 10);
    EXPECT_EQ(view->RangeV->HighValue(), 50);
    EXPECT_EQ(view->SSPanel26->caption(), "Zoom: 2");
    EXPECT_EQ(view->Picbuf1->ZoomIn(), 2);
}

// A picture without temperatures draws its legend while its scale texts are blank: equal
// ends, so no tick label may keep a temperature of the image shown before it.
TEST_F(OpenRoadTest, PlainBitmapAfterASitImageLeavesNoTemperatureLabels)
{
    openAsStartFile(writeSit(QStringLiteral("wall.sit")));
    ASSERT_EQ(view->Label1[2]->text(), "50.0");

    const QString bitmap = folder.filePath(QStringLiteral("plain.bmp"));
    ASSERT_TRUE(BitmapWriter::writeFile(bitmap, BitmapFileSpec()));
    openAsStartFile(bitmap);
    ASSERT_EQ(state.image.gImagePath, bitmap);
    ASSERT_FALSE(state.image.gRadiometric);
    for (int i = 0; i < int(view->Label1.size()); ++i) {
        EXPECT_TRUE(view->Label1[std::size_t(i)]->text().isEmpty()) << "label " << i;
        EXPECT_TRUE(view->Line1[std::size_t(i)]->isHidden()) << "tick " << i;
    }
    EXPECT_EQ(view->Text1->text(), "0.0");
    EXPECT_EQ(view->Text2->text(), "0.0");
}

TEST_F(OpenRoadTest, MenuAndOpenButtonAskForASitFileInTheSourceFolder)
{
    showFrame();
    const QString first = writeSit(QStringLiteral("first.sit"));
    const QString second = writeSit(QStringLiteral("second.SIT"));
    state.gSourcePath = folder.path() + QLatin1Char('/');

    dialogs.chooseFile(first);
    frame->mnuLoadIMG->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].file.filterIndex, 4);
    EXPECT_EQ(dialogs.shown()[0].file.initialFolder, state.gSourcePath);
    EXPECT_EQ(state.image.gImagePath, first);

    dialogs.chooseFile(second);
    frame->btnOpenImage->click(); // the open image is a SIT image: the SIT item
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].file.filterIndex, 4);
    EXPECT_EQ(state.image.gImagePath, second);
    EXPECT_EQ(frame->statusPanelText(6), second);
    EXPECT_FALSE(view->Picbuf1->isHidden());
}

// A stored source folder the open dialog cannot start from as it stands (gone, or not a full
// path, which would name a folder below the one the program started in) gives the home folder.
TEST_F(OpenRoadTest, TheOpenDialogStartsInTheHomeFolderInPlaceOfAnUnusableSourceFolder)
{
    const QString home = FolderPlaces::folderText(folder.filePath(QStringLiteral("user")));
    ASSERT_TRUE(QDir().mkpath(home));
    const ScopedHomeFolder testHome(home);
    showFrame();
    for (const QString &stored : {folder.filePath(QStringLiteral("gone/")), QStringLiteral("images/")}) {
        SCOPED_TRACE(stored.toStdString());
        state.gSourcePath = stored;
        dialogs.cancelFile();
        frame->mnuLoadIMG->trigger();
        EXPECT_EQ(dialogs.shown().constLast().file.initialFolder, home);
    }
}

// An image named on the command line relative to the folder the program started in: its
// folder is remembered as a full path, which the browser and the preferences can use.
TEST_F(OpenRoadTest, AnImageNamedRelativeToTheStartFolderGivesAFullSourceFolder)
{
    writeSit(QStringLiteral("wall.sit"));
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    openAsStartFile(QStringLiteral("wall.sit"));
    QDir::setCurrent(started);
    EXPECT_EQ(state.image.gImagePath, QStringLiteral("wall.sit"));
    EXPECT_EQ(state.gSourcePath, FolderPlaces::folderText(folder.path()));
}

TEST_F(OpenRoadTest, CancelledDialogKeepsTheOpenImage)
{
    const QString path = writeSit(QStringLiteral("wall.sit"));
    openAsStartFile(path);
    dialogs.cancelFile();
    frame->mnuLoadIMG->trigger();
    EXPECT_EQ(state.image.gImagePath, path);
    EXPECT_EQ(frame->windowTitle(), "Pyrelle Viewer - " + path);
    EXPECT_FALSE(state.gOpenBusy || state.gLoading || state.gBusy);
}

struct FailedOpen
{
    const char *name; // written as a short SIT file, a text file or not at all
    bool fromCommandLine;
    const char *messagePart;
};

class FailedOpenTest : public ViewerFixture, public testing::WithParamInterface<FailedOpen>
{
};

TEST_P(FailedOpenTest, SaysWhyAndLeavesNoImage)
{
    const FailedOpen c = GetParam();
    openAsStartFile(writeSit(QStringLiteral("good.sit")));
    ASSERT_FALSE(view->Picbuf1->isHidden());

    const QString name = QLatin1String(c.name);
    QString bad = folder.filePath(name);
    if (name.startsWith(QLatin1String("missing"))) {
        // nothing written
    } else if (name.endsWith(QLatin1String(".sit"))) {
        SitFileContents shortFile = gradientScene();
        shortFile.length = 5000;
        bad = writeSit(name, shortFile);
    } else {
        QFile other(bad);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("not an image");
    }

    if (c.fromCommandLine) {
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QLatin1String(c.messagePart));
        openAsStartFile(bad);
    } else {
        dialogs.chooseFile(bad);
        dialogs.answer(MsgBoxAnswer::Ok).withPrompt(QLatin1String(c.messagePart));
        frame->mnuLoadIMG->trigger();
    }

    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_TRUE(state.image.gImagePath.isEmpty());
    EXPECT_EQ(frame->windowTitle(), "Pyrelle Viewer");
    EXPECT_TRUE(frame->statusPanelText(6).isEmpty());
    EXPECT_TRUE(view->Picbuf1->isHidden());
    EXPECT_FALSE(view->SSPanel9->isHidden());
    EXPECT_TRUE(view->SSPanel8->isHidden()); // as at start-up and after Close
    EXPECT_TRUE(view->SSPanel1->isHidden());
    EXPECT_FALSE(state.gOpenBusy || state.gLoading || state.gBusy);
    EXPECT_FALSE(view->SSCommand10->isEnabled());
    const qsizetype shownBefore = dialogs.shown().size();
    view->SSCommand10_Click(); // no dialog of an empty image
    EXPECT_EQ(dialogs.shown().size(), shownBefore);

    // Without an image the read-out and the range panel stay quiet.
    pointAt(10, 10);
    EXPECT_TRUE(frame->statusPanelText(3).isEmpty() || frame->statusPanelText(3).startsWith("Pal"));
    view->Command1_Click();
    view->SSCommand4_Click();
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedOpenTest,
    testing::Values(FailedOpen{"short.sit", false, "is not a complete SIT image"},
                    FailedOpen{"notes.xyz", false, "is not an image kind"},
                    FailedOpen{"missing.sit", true, "cannot be read"},
                    FailedOpen{"short.sit", true, "is not a complete SIT image"}),
                         [](const testing::TestParamInfo<FailedOpen> &info) {
                             const char *road = info.param.fromCommandLine ? "from_the_command_line" : "from_the_open_dialog";
                             return CaseName::join(info.param.name, road);
                         });

TEST_F(OpenRoadTest, NoOpenWhileOneRunsOrTheBrowserIsOpen)
{
    showFrame();
    state.gBrowserState = 99;
    frame->mnuLoadIMG->trigger();
    state.gBrowserState = 0;
    state.gOpenBusy = true;
    frame->btnOpenImage->click();
    frame->mnuLoadIMG->trigger();
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(OpenRoadTest, PaletteChoiceColoursThePictureAndBothBars)
{
    openAsStartFile(writeSit(QStringLiteral("wall.sit")));
    const quint32 before = view->Picbuf1->Picture().Pixel(5, 5).value_or(999);
    frame->Combo1->setCurrentIndex(13);
    const auto &rainbow = state.gPalettes[13];
    EXPECT_EQ(state.gPalette, rainbow);
    expectShownInPalette(view->Picbuf1->Picture(), rainbow);
    expectShownInPalette(view->PicBuf2->Picture(), rainbow);
    expectShownInPalette(view->Picbuf7->Picture(), rainbow);
    EXPECT_EQ(view->Picbuf1->Picture().Pixel(5, 5).value_or(999), before); // indices stay
}

#include "BrowserFixture.h"

#include "imaging/display/Palettes.h"
#include "platform/FolderPlaces.h"
#include "platform/testing/ScopedHomeFolder.h"
#include "viewer/mainwindow/frmImageInfo.h"

#include <QTimer>

#include <chrono>

namespace {

using LoadIMGPagesTest = BrowserFixture;

// How the browser paints while it is watched: paints made before its list was ready, whether
// the source frame painted disabled, and the captions the status panel painted with.
class PaintLog : public QObject
{
public:
    explicit PaintLog(LoadIMG &browser) : m_browser(browser)
    {
        browser.installEventFilter(this);
        for (QWidget *control : browser.findChildren<QWidget *>())
            control->installEventFilter(this);
    }

    int paintedWhileListing = 0;
    bool sourceFramePaintedDisabled = false;
    QStringList statusCaptions;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        paintedWhileListing += m_browser.isListReady() ? 0 : 1;
        if (watched == m_browser.SSPanel7 && !m_browser.SSPanel7->isEnabled())
            sourceFramePaintedDisabled = true;
        if (watched == m_browser.SSPanel5)
            statusCaptions << m_browser.SSPanel5->caption();
        return false;
    }

private:
    LoadIMG &m_browser;
};

TEST_F(LoadIMGPagesTest, PagesOfTenWithThePageListAndButtons)
{
    struct Case
    {
        int files;
        int pageCount;
        int lastPageCount;
        QStringList items;
        int lastPageCells;
    };
    const Case cases[] = {
        {0, 0, 0, {}, 0},
        {1, 1, 1, {"1 of 1"}, 1},
        {10, 1, 10, {"1 of 1"}, 10},
        {11, 2, 1, {"1 of 2", "2 of 2"}, 1},
        {25, 3, 5, {"1 of 3", "2 of 3", "3 of 3"}, 5},
    };
    showFrame();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.files);
        for (const QString &name : QDir(images).entryList(QDir::Files))
            QFile::remove(images + name);
        writeSits(c.files);
        browse([&](LoadIMG &browser) {
            EXPECT_EQ(browser.pageCount(), c.pageCount);
            QStringList items;
            for (int i = 0; i < browser.Combo3->count(); ++i)
                items << browser.Combo3->itemText(i);
            EXPECT_EQ(items, c.items);
            EXPECT_EQ(browser.SSPanel11->isVisibleTo(&browser), c.files > 0);
            EXPECT_EQ(browser.SSPanel15->isVisibleTo(&browser), c.files > 0);
            EXPECT_EQ(captions(browser).size(), std::min(c.files, 10));
            // A reader meets the filled cells by their captions, and never an empty one.
            EXPECT_EQ(cellsHeard(browser), captions(browser));
            EXPECT_FALSE(browser.Command3->isEnabled());
            EXPECT_FALSE(browser.Command4->isEnabled());
            EXPECT_EQ(browser.Command5->isEnabled(), c.pageCount > 1);
            EXPECT_EQ(browser.Command6->isEnabled(), c.pageCount > 1);
            if (c.pageCount > 1) {
                browser.Command6->click();
                EXPECT_EQ(browser.currentPage(), c.pageCount);
                EXPECT_EQ(captions(browser).size(), c.lastPageCells);
                EXPECT_EQ(cellsHeard(browser), captions(browser));
                EXPECT_TRUE(browser.Command3->isEnabled());
                EXPECT_FALSE(browser.Command5->isEnabled());
                EXPECT_EQ(browser.Combo3->currentText(), c.items.last());
                browser.Command4->click();
                EXPECT_EQ(browser.currentPage(), c.pageCount - 1);
                EXPECT_EQ(browser.SSPanel3[0]->toolTip(),
                          images + QStringLiteral("IMG%1.SIT").arg((c.pageCount - 2) * 10, 3, 10, QLatin1Char('0')));
            }
            browser.Command2->click();
        });
        EXPECT_EQ(state.gBrowserState, 0);
        EXPECT_FALSE(state.gOpenBusy);
    }
}

// A reader hears each thumbnail's picture by its file's whole name, however short its cell's
// caption, and the palette bar by the palette that the browser's list has chosen, reversed
// where Black Hot / White Hot has reversed it.
TEST_F(LoadIMGPagesTest, PicturesAreHeardByWhatTheyShow)
{
    writeSits(11);
    writeSit(QStringLiteral("A LONG NAME OF A WALL.SIT"));
    showFrame();
    ReversePalette(state, 13);
    const auto heard = [](QWidget *picture) {
        const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(picture);
        EXPECT_EQ(accessible->role(), QAccessible::Graphic);
        return accessible->text(QAccessible::Name);
    };
    browse([&](LoadIMG &browser) {
        const auto picturesHeard = [&] {
            QStringList names;
            for (PictureView *picture : browser.Picbuf3) {
                if (picture->isVisibleTo(&browser))
                    names << heard(picture);
            }
            return names;
        };
        const QStringList firstPage{"A LONG NAME OF A WALL.SIT", "IMG000.SIT", "IMG001.SIT", "IMG002.SIT",
                                    "IMG003.SIT", "IMG004.SIT", "IMG005.SIT", "IMG006.SIT", "IMG007.SIT",
                                    "IMG008.SIT"};
        EXPECT_EQ(picturesHeard(), firstPage);
        EXPECT_NE(browser.SSPanel3[0]->caption(), firstPage[0]); // the cell's caption is cut to fit
        browser.Command5->click();
        EXPECT_EQ(picturesHeard(), (QStringList{"IMG009.SIT", "IMG010.SIT"}));

        EXPECT_EQ(heard(browser.PicBuf1), "Palette bar, HOT IRON");
        browser.Combo1->setCurrentIndex(13);
        EXPECT_EQ(heard(browser.PicBuf1), "Palette bar, RAINBOW, reversed");
        browser.Command2->click();
    });
}

TEST_F(LoadIMGPagesTest, TheTypeFilterListsOnlyItsKindAndForgetsTheRememberedPage)
{
    writeSits(3);
    QFile(images + "a.tmp").open(QIODevice::WriteOnly);
    QFile(images + "b.BMP").open(QIODevice::WriteOnly);
    QFile(images + "notes.txt").open(QIODevice::WriteOnly);
    state.gBrowserFolder = images;
    state.gBrowserPage = 2;
    showFrame();
    browse([&](LoadIMG &browser) {
        EXPECT_EQ(browser.Combo2->currentText(), "All Images");
        EXPECT_EQ(browser.File1->count(), 5);
        struct Case
        {
            int type;
            int files;
        };
        for (const Case &c : {Case{4, 3}, Case{6, 1}, Case{1, 1}, Case{7, 0}, Case{0, 5}}) {
            browser.Combo2->setCurrentIndex(c.type);
            EXPECT_EQ(browser.File1->count(), c.files) << c.type;
            EXPECT_EQ(state.gImageTypeFilter, c.type);
        }
        EXPECT_TRUE(state.gBrowserFolder.isEmpty());
        EXPECT_EQ(state.gBrowserPage, 0);
        browser.Command2_Click();
    });
}

TEST_F(LoadIMGPagesTest, TheFolderTextAndCellPathsFollowTheSourceFolder)
{
    writeSit("hot.sit");
    showFrame();
    browse([&](LoadIMG &browser) {
        EXPECT_EQ(browser.SSPanel2->caption(), "  " + images);
        EXPECT_EQ(browser.SSPanel15->caption(), "  " + images);
        EXPECT_EQ(browser.sourceFolder(), images);
        EXPECT_EQ(browser.SSPanel3[0]->toolTip(), images + "hot.sit");
        EXPECT_EQ(browser.SSPanel3[0]->caption(), "hot.sit");
        browser.Command2_Click();
    });
}

TEST_F(LoadIMGPagesTest, ALongSourceFolderIsShortenedToFitAndStillUsedWhole)
{
    QString deep = images;
    for (int level = 0; level < 6; ++level)
        deep += QStringLiteral("a-rather-long-folder-name-from-a-survey-%1/").arg(level);
    ASSERT_TRUE(QDir().mkpath(deep));
    images = deep;
    state.gSourcePath = deep;
    writeSit("hot.sit");
    showFrame();
    browse([&](LoadIMG &browser) {
        EXPECT_EQ(browser.sourceFolder(), deep);
        EXPECT_EQ(browser.SSPanel3[0]->toolTip(), deep + "hot.sit");
        for (ThreeDPanel *panel : {browser.SSPanel2, browser.SSPanel15}) {
            SCOPED_TRACE(panel->objectName().toStdString());
            const QString shown = panel->caption();
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
            EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->captionArea().width());
            EXPECT_EQ(panel->toolTip(), deep);
            EXPECT_EQ(panel->accessibleDescription(), deep);
        }
        browser.Command2_Click();
    });
}

// A remembered source or target folder that is gone: its tree shows the home folder, never
// "/" (into which a Copy would write), the user is told once for each such folder, and the
// remembered folders stay what the preferences keep. No folder remembered shows home untold.
TEST_F(LoadIMGPagesTest, FoldersThatAreGoneFallBackToHomeAndAreTold)
{
    const QString home = FolderPlaces::folderText(folder.filePath(QStringLiteral("home")));
    ASSERT_TRUE(QDir().mkpath(home));
    const ScopedHomeFolder testHome(home);
    const QString gone = folder.filePath(QStringLiteral("gone/"));
    struct Case
    {
        bool sourceGone;
        bool targetGone;
        bool nothingRemembered;
    };
    showFrame();
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, false},
                         Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "source gone " << c.sourceGone << ", target gone " << c.targetGone);
        const QString remembered = c.nothingRemembered ? QString() : gone;
        state.gSourcePath = c.sourceGone || c.nothingRemembered ? remembered : images;
        state.gTargetPath = c.targetGone || c.nothingRemembered ? remembered : target;
        if (c.sourceGone || c.targetGone)
            dialogs.answer(MsgBoxAnswer::Ok)
                .withPrompt(QStringLiteral("The folder %1 no longer exists; the browser shows your home folder in its place.")
                                .arg(gone));
        browse([&](LoadIMG &browser) {
            EXPECT_EQ(dialogs.pendingCount(), 0);
            EXPECT_EQ(browser.Dir1->Path(), c.sourceGone || c.nothingRemembered ? home : images);
            EXPECT_EQ(browser.sourceFolder(), browser.Dir1->Path());
            EXPECT_EQ(browser.Dir2->Path(), c.targetGone || c.nothingRemembered ? home : target);
            EXPECT_EQ(browser.Dir2->pathLine().toolTip(), browser.Dir2->Path());
            browser.Command2_Click();
        });
        EXPECT_EQ(state.gSourcePath, c.sourceGone || c.nothingRemembered ? remembered : images);
        EXPECT_EQ(state.gTargetPath, c.targetGone || c.nothingRemembered ? remembered : target);
    }
}

// The user's own path: an image opened, Image Info shown and closed, then the thumbnail
// button. Where the frame never lost the activation to Image Info (a desktop that does not
// hand it to the dialog, or the scripted dialogs here), the skip it asked for is still
// pending when the browser first shows; the browser lists its source folder all the same,
// and the skip is not left for the frame's return from the browser.
TEST_F(LoadIMGPagesTest, TheFirstShowingListsTheSourceFolderAfterImageInfo)
{
    const QString image = writeSit(QStringLiteral("IR000001.SIT"));
    state.gSourcePath.clear();
    state.gStartFile = image;
    showFrame();
    ASSERT_TRUE(frame->Timer1->isActive());
    frame->Timer1_Timer();
    ASSERT_EQ(state.image.gImagePath, image);
    dialogs.handleWindow(QStringLiteral("frmImageInfo"),
                         [](QObject &window) { dynamic_cast<frmImageInfo &>(window).Command1->click(); });
    frame->viewPict()->SSCommand10->click();
    ASSERT_TRUE(state.gSkipActivate);
    dialogs.handleWindow(QStringLiteral("LoadIMG"), [&](QObject &window) {
        auto &browser = dynamic_cast<LoadIMG &>(window);
        browser.show();
        EXPECT_TRUE(browser.isListReady());
        EXPECT_EQ(browser.sourceFolder(), images);
        EXPECT_EQ(browser.SSPanel2->caption(), QStringLiteral("  ") + images);
        EXPECT_EQ(browser.Dir1->Path(), images);
        ASSERT_EQ(captions(browser).size(), 1);
        EXPECT_EQ(browser.SSPanel3[0]->toolTip(), image);
        browser.Command2->click();
    });
    frame->btnthumb->click();
    EXPECT_EQ(dialogs.pendingCount(), 0);
    EXPECT_FALSE(state.gSkipActivate);
}

// A listing and a page quicker than a screen frame show only their result, painted once the
// work is done. Longer ones show the work under way: the source frame disabled while the
// folder is read, the status panel naming each file as its thumbnail is read. Either way the
// browser ends alike.
TEST_F(LoadIMGPagesTest, OnlyWorkLongerThanAScreenFrameShowsItselfUnderWay)
{
    writeSits(12);
    const QString other = folder.filePath(QStringLiteral("other/"));
    ASSERT_TRUE(QDir().mkpath(other));
    for (const char *name : {"IMG000.SIT", "IMG001.SIT", "IMG002.SIT"})
        ASSERT_TRUE(QFile::copy(images + name, other + name));
    struct Case
    {
        const char *work;
        std::chrono::milliseconds quickWork;
        bool showsWork;
    };
    showFrame();
    dialogs.handleWindow(QStringLiteral("LoadIMG"), [&](QObject &window) {
        auto &browser = dynamic_cast<LoadIMG &>(window);
        browser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
        for (const Case &c : {Case{"quick", std::chrono::hours(1), false}, Case{"shown", {}, true}}) {
            browser.quickWork = c.quickWork;
            for (const QString &source : {other, images}) {
                SCOPED_TRACE(testing::Message() << c.work << " work in " << source.toStdString());
                QCoreApplication::processEvents(); // the user chooses in a window that is still
                PaintLog log(browser);
                ASSERT_TRUE(browser.Dir1->setPath(source));
                EXPECT_EQ(log.paintedWhileListing > 0, c.showsWork);
                EXPECT_EQ(log.sourceFramePaintedDisabled, c.showsWork);
                EXPECT_EQ(log.statusCaptions.contains(QStringLiteral("Loading Thumbnail IMG000.SIT")), c.showsWork)
                    << log.statusCaptions.join('|').toStdString();
                EXPECT_EQ(captions(browser).size(), source == other ? 3 : 10);
                EXPECT_EQ(browser.SSPanel3[0]->toolTip(), source + QStringLiteral("IMG000.SIT"));
                EXPECT_EQ(browser.pageCount(), source == other ? 1 : 2);
                EXPECT_TRUE(browser.SSPanel5->isHidden());
                EXPECT_EQ(browser.SSPanel6->floodPercent(), 0);
                for (QWidget *control : {static_cast<QWidget *>(browser.SSPanel7), static_cast<QWidget *>(browser.Command1),
                                         static_cast<QWidget *>(browser.Command2), static_cast<QWidget *>(browser.SSPanel3[0])})
                    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
                EXPECT_EQ(browser.Command5->isEnabled(), source == images);
            }
        }
        browser.Command2->click();
    });
    frame->mnuLoadThumb_Click();
    EXPECT_EQ(dialogs.pendingCount(), 0);
}

// The page list of a card dump has hundreds of pages: its items are worded in the program's
// language, a key moves through them as through any list, and a screen reader hears the
// page chosen.
TEST_F(LoadIMGPagesTest, ThePageListIsWordedInTheLanguageAndFollowsTheKeys)
{
    writeSits(25);
    ProgramLanguage::SetOffset(1000);
    frame->SetWindowLanguage();
    showFrame();
    browse([&](LoadIMG &browser) {
        ASSERT_EQ(browser.Combo3->count(), 3);
        EXPECT_EQ(browser.Combo3->itemText(0), "1 von 3");
        EXPECT_EQ(browser.Combo3->itemText(2), "3 von 3");
        QTest::keyClick(browser.Combo3, Qt::Key_Down);
        EXPECT_EQ(browser.currentPage(), 2);
        EXPECT_EQ(browser.SSPanel3[0]->caption(), "IMG010.SIT");
        QTest::keyClick(browser.Combo3, Qt::Key_End);
        EXPECT_EQ(browser.currentPage(), 3);
        EXPECT_EQ(captions(browser).size(), 5);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(browser.Combo3)->text(QAccessible::Value), "3 von 3");
        EXPECT_FALSE(browser.Command5->isEnabled());
        browser.Command2_Click();
    });
}

TEST_F(LoadIMGPagesTest, ChoiceListsAreNamedAfterTheirCaptionsForScreenReaders)
{
    showFrame();
    browse([&](LoadIMG &browser) {
        EXPECT_EQ(browser.Combo2->accessibleName(), browser.SSPanel9->caption());
        EXPECT_EQ(browser.Combo1->accessibleName(), browser.SSPanel4->caption());
        EXPECT_EQ(browser.Combo3->accessibleName(), browser.SSPanel11->caption().trimmed());
        for (const QComboBox *list : {browser.Combo1, browser.Combo2, browser.Combo3})
            EXPECT_FALSE(list->accessibleName().isEmpty()) << list->objectName().toStdString();
        browser.Command2_Click();
    });
}

} // namespace

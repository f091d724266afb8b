// The browser's folders, type filter and pages.
#include "viewer/browser/LoadIMG.h"

#include "viewer/browser/FileNameList.h"
#include "common/LangStrings.h"
#include "platform/FolderPlaces.h"
#include "platform/widgets/DriveList.h"
#include "platform/widgets/FolderList.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDPanel.h"
#include "imaging/imagefiles/ThumbnailSound.h"
#include "imaging/state/ViewerState.h"
#include "viewer/thumbnails/BrowserListing.h"
#include "viewer/thumbnails/PageListModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <future>

namespace {

// Whether the drive list's choice is the place that holds folder.
bool driveHolds(const DriveList &drive, const QString &folder)
{
    QStringList places;
    for (int i = 0; i < drive.count(); ++i)
        places << drive.itemData(i).toString();
    return !folder.isEmpty() && FolderPlaces::placeHolding(folder, places) == drive.Drive();
}

// A drive change shows the remembered folder when it lies on the new drive, else the drive.
void followDrive(const DriveList &drive, FolderList &folders, const QString &remembered)
{
    folders.setPlaceAndPath(drive.Drive(), driveHolds(drive, remembered) ? remembered : drive.Drive());
}

} // namespace

// The remembered folder as the browser shows it: itself while usable, else the home folder.
void LoadIMG::Drive1_Change()
{
    followDrive(*Drive1, *Dir1, FolderPlaces::usableOrHome(m_state.gSourcePath));
}

void LoadIMG::Drive2_Change()
{
    followDrive(*Drive2, *Dir2, FolderPlaces::usableOrHome(m_state.gTargetPath));
}

// The target folder is read from Dir2 where it is used.
void LoadIMG::Dir2_Change()
{
}

// Without a source folder chosen the list shows no folder and no images.
void LoadIMG::Dir1_Change()
{
    ListReady = false;
    DeleteTempSound();
    // A key that moved through the tree leaves the focus there, to go on with the next key.
    const bool fromTree = Dir1->hasFocus();
    const QString folder = Dir1->Path();
    m_sourceFolder = folder;
    // A card dump of thousands takes a moment to read: the folder is read while the window
    // is made ready for its pages.
    std::future<ListedNames> listing = std::async(std::launch::async, [folder, kind = Combo2->currentIndex()] {
        return folder.isEmpty() ? ListedNames() : BrowserListing::list(folder, kind);
    });
    showFolderOn(*SSPanel2);
    if (folder != m_state.gBrowserFolder) {
        m_state.gBrowserFolder.clear();
        m_state.gBrowserPage = 0;
    }
    for (int i = 0; i < CellCount; ++i)
        resetCellForListing(i);
    File1->setNames({}); // the last listing is let go meanwhile
    m_listingShown = quickWork <= quickWork.zero() || listing.wait_for(quickWork) != std::future_status::ready;
    if (m_listingShown)
        showListingBegun();
    {
        const QSignalBlocker quiet(File1);
        File1->setNames(listing.get());
    }
    if (m_listingShown)
        QApplication::processEvents();

    LoadThumbNail();
    if (Combo3->count() > 0 && Combo3->count() >= m_state.gBrowserPage) {
        if (m_state.gBrowserPage > Combo3->count() - 1)
            m_state.gBrowserPage = 0;
        Combo3->setCurrentIndex(m_state.gBrowserPage);
    }
    ListReady = true;
    setCellsEnabled(true);
    SSPanel7->setEnabled(true);
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    m_listingShown = false;
    CheckTransfer();
    CheckButtons(CurrentPage);
    if (fromTree)
        Dir1->setFocus();
    else
        Command2->setFocus();
    unsetCursor();
}

// A listing longer than a screen frame shows that it has begun, with the controls that would
// start another one disabled, and lets pending window messages through once the folder is
// read. A quicker one lets no input reach the window before the list is filled and shows
// only its pages, painted once.
void LoadIMG::showListingBegun()
{
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    SSPanel7->setEnabled(false);
    setCellsEnabled(false);
    repaint();
}

void LoadIMG::resetCellForListing(int i)
{
    SSPanel3[i]->hide();
    SSPanel3[i]->setBackColor(ThreeDPanel::defaultColor);
    SSPanel3[i]->setBevelOuter(ThreeDPanel::Bevel::Raised);
    SSPanel3[i]->setAlignment(ThreeDPanel::Alignment::CenterBottom);
    Image1[i]->hide();
}

void LoadIMG::setCellsEnabled(bool enabled)
{
    for (ThreeDPanel *cell : SSPanel3)
        cell->setEnabled(enabled);
}

void LoadIMG::LoadThumbNail()
{
    for (ThreeDPanel *cell : SSPanel3)
        cell->hide();
    if (m_listingShown) {
        for (ThreeDButton *pageButton : {Command3, Command4, Command5, Command6})
            pageButton->setEnabled(false);
        // Among the pending messages are the window's own paints: what changed is painted.
        QApplication::processEvents();
    }

    const int files = File1->count();
    m_counts = BrowserPages::countPages(files);
    PageCount = m_counts.pageCount;
    LastPageCount = m_counts.lastPageCount;
    const QSignalBlocker quiet(Combo3);
    m_pageList->setPages(PageCount, GetLangString(199, QStringLiteral("of")));
    if (files == 0) {
        SSPanel15->hide();
        SSPanel15->setCaption(QString());
        SSPanel11->hide();
        return;
    }
    SSPanel11->show();
    showFolderOn(*SSPanel15);
    SSPanel15->show();
    Combo3->setCurrentIndex(0);
    if (PageCount > 1) {
        Command5->setEnabled(true);
        Command6->setEnabled(true);
    }
    CurrentPage = m_state.gBrowserPage + 1 <= PageCount ? m_state.gBrowserPage + 1 : 1;
    BuildImage(CurrentPage);
}

void LoadIMG::CheckButtons(int page)
{
    const std::optional<BrowserPages::Buttons> buttons = BrowserPages::buttonsFor(page, PageCount);
    if (!buttons)
        return;
    Command3->setEnabled(buttons->firstAndPrevious);
    Command4->setEnabled(buttons->firstAndPrevious);
    Command5->setEnabled(buttons->nextAndLast);
    Command6->setEnabled(buttons->nextAndLast);
}

void LoadIMG::Combo2_Click()
{
    if (Initialising)
        return;
    m_state.gBrowserFolder.clear();
    m_state.gBrowserPage = 0;
    ListReady = false;
    m_state.gImageTypeFilter = Combo2->currentIndex();
    Dir1_Change();
}

void LoadIMG::Combo3_Click()
{
    if (!ListReady || Combo3->currentIndex() < 0)
        return;
    CurrentPage = Combo3->currentIndex() + 1;
    ResetSelection();
    BuildImage(CurrentPage);
    CheckButtons(CurrentPage);
}

void LoadIMG::choosePage(int page)
{
    CurrentPage = page;
    ResetSelection();
    Combo3->setCurrentIndex(CurrentPage - 1);
}

void LoadIMG::Command3_Click()
{
    if (CurrentPage != 1)
        choosePage(1);
}

void LoadIMG::Command4_Click()
{
    if (CurrentPage != 1)
        choosePage(CurrentPage - 1);
}

void LoadIMG::Command5_Click()
{
    if (CurrentPage != PageCount)
        choosePage(CurrentPage + 1);
}

void LoadIMG::Command6_Click()
{
    if (CurrentPage != PageCount)
        choosePage(PageCount);
}

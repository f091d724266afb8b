// Selecting thumbnails, the colour palette, handing an image to the frame, and the
// frame's pop-up menus over a cell or the target folder list.
#include "viewer/browser/LoadIMG.h"

#include "viewer/browser/FileNameList.h"
#include "common/LangStrings.h"
#include "viewer/thumbnails/FileTransfer.h"

#include "imaging/display/PaletteBarName.h"
#include "imaging/display/Palettes.h"
#include "imaging/imagefiles/ThumbnailSound.h"
#include "imaging/state/ViewerState.h"
#include "platform/Dialogs.h"
#include "platform/FileFacts.h"
#include "platform/FolderPlaces.h"
#include "platform/WaveDevice.h"
#include "platform/widgets/FolderList.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDPanel.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/thumbnails/BrowserListing.h"
#include "viewer/thumbnails/FolderCommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Button codes as the cell and picture mouse-down signals pass them: the left one toggles a
// selection, the right one opens the cell's pop-up menu.
constexpr int leftButton = 1;
constexpr int rightButton = 2;
// Back colour of a selected cell; a cell that is not selected goes back to ThreeDPanel's default
// colour.
constexpr quint32 selectedColour = 0xFFFF; // yellow

// Shows an information box with a single OK button.
void tell(const QString &message)
{
    Dialogs::current().messageBox(message, MsgBoxButtons::Ok, MsgBoxIcon::Information);
}

} // namespace

// Each cell's panel and picture send their presses and double clicks, with the cell's index
// captured, to the same handlers. The cell's icon is watched through eventFilter instead, so a
// press on it opens the cell menu.
void LoadIMG::connectCell(int i)
{
    connect(SSPanel3[i], &ThreeDPanel::mouseDown, this, [this, i](int button) { SSPanel3_MouseDown(i, button); });
    connect(SSPanel3[i], &ThreeDPanel::doubleClicked, this, [this, i] { SSPanel3_DblClick(i); });
    connect(Picbuf3[i], &PictureView::MouseDown, this, [this, i](int button) { Picbuf3_MouseDown(i, button); });
    connect(Picbuf3[i], &PictureView::DblClick, this, [this, i] { Picbuf3_DblClick(i); });
    Image1[i]->installEventFilter(this);
}

// The frame's pop-up menus are connected while the browser lives.
void LoadIMG::connectFrameMenus()
{
    connect(m_frame.mnuPULoad, &QAction::triggered, this, &LoadIMG::mnuPULoad_Click);
    connect(m_frame.mnuCreateFolder, &QAction::triggered, this, &LoadIMG::mnuCreateFolder_Click);
    connect(m_frame.mnuRename, &QAction::triggered, this, &LoadIMG::mnuRename_Click);
}

// Only a press on one of the Image1 icons is taken here; returning true keeps the icon itself from
// getting it. Every other event goes on to QDialog.
bool LoadIMG::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < CellCount; ++i) {
            if (watched == Image1[i]) {
                Image1_Click(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LoadIMG::SSPanel3_MouseDown(int index, int button)
{
    // Cells are disabled while a listing is read, so presses made then are dropped.
    if (!SSPanel3[index]->isEnabled())
        return;
    // A left press toggles the file row the cell shows and records it as the clicked file. It then
    // recolours only this cell and rechecks the transfer buttons. Buttons other than left and
    // right do nothing.
    if (button == leftButton) {
        const int row = fileIndexOf(index);
        File1->setSelected(row, !File1->isSelected(row));
        takeClickedCell(index);
        UpdateSelection(index);
        CheckTransfer();
    } else if (button == rightButton) {
        showCellMenu(index);
    }
}

void LoadIMG::Picbuf3_MouseDown(int index, int button)
{
    SSPanel3_MouseDown(index, button);
}

// A double click records the cell and loads it as Command1 does. Any toggle from the press before
// it stays as it is.
void LoadIMG::SSPanel3_DblClick(int index)
{
    if (!SSPanel3[index]->isEnabled())
        return;
    takeClickedCell(index);
    Command1_Click();
}

void LoadIMG::Picbuf3_DblClick(int index)
{
    SSPanel3_DblClick(index);
}

void LoadIMG::Image1_Click(int index)
{
    showCellMenu(index);
}

void LoadIMG::takeClickedCell(int cell)
{
    // The path comes from the cell's tooltip; the name comes from the file list's row for the
    // cell.
    m_state.gClickedPath = SSPanel3[cell]->toolTip();
    m_state.gClickedName = fileEntry(fileIndexOf(cell));
}

void LoadIMG::showCellMenu(int cell)
{
    // Slot and row are kept so that mnuPULoad can find the cell after the menu closes.
    m_state.gPopupSlot = cell;
    m_state.gPopupItem = fileIndexOf(cell);
    // Without a sound output a note cannot play: the item is offered as the view's own play
    // button is, only where it can work.
    const bool noOutput = m_frame.MMControl1 && !m_frame.MMControl1->hasOutput();
    m_frame.mnuPUPlaysound->setEnabled(!noOutput && !txtSound[cell]->text().isEmpty());
    m_frame.mnuPopUp->popup(QCursor::pos());
}

void LoadIMG::Dir2_MouseDown(int button)
{
    // A right press on the target folder list offers the create-folder menu.
    if (button == rightButton)
        m_frame.mnuCreateDir->popup(QCursor::pos());
}

void LoadIMG::UpdateSelection(int slot)
{
    const int row = fileIndexOf(slot);
    // A cell past the last file on a short page has no row, and its look is left unchanged.
    if (!File1->holds(row))
        return;
    const bool selected = File1->isSelected(row);
    const quint32 colour = selected ? selectedColour : ThreeDPanel::defaultColor;
    SSPanel3[slot]->setBackColor(colour);
    SSPanel3[slot]->setBevelOuter(selected ? ThreeDPanel::Bevel::Inset : ThreeDPanel::Bevel::Raised);
}

// Hidden cells keep their colours; only the visible ones are brought in line with the list.
void LoadIMG::ResetSelection()
{
    for (int i = 0; i < CellCount; ++i) {
        if (SSPanel3[i]->isVisibleTo(this))
            UpdateSelection(i);
    }
    CheckTransfer();
}

// selectAll marks every file in the list, not only those on this page. Since takeClickedCell runs
// for each visible cell in order, the clicked file ends up being the last visible one. On a page
// showing 7 cells, that is cell 6.
void LoadIMG::Command11_Click()
{
    File1->selectAll();
    for (int i = 0; i < CellCount; ++i) {
        if (SSPanel3[i]->isVisibleTo(this)) {
            UpdateSelection(i);
            takeClickedCell(i);
        }
    }
    CheckTransfer();
}

void LoadIMG::Command12_Click()
{
    File1->clearSelection();
    closeFrameSound();
    for (int i = 0; i < CellCount; ++i) {
        if (SSPanel3[i]->isVisibleTo(this)) {
            UpdateSelection(i);
            takeClickedCell(i);
        }
    }
    CheckTransfer();
}

// Command8 and Command9 need a selection and two different folders; Command10 needs only a
// selection.
void LoadIMG::CheckTransfer()
{
    const bool anySelected = File1->selectedCount() > 0;
    // The same folder reached through a link or another spelling counts as the same.
    const bool sameFolder = FileTransfer::same(Dir1->Path(), Dir2->Path());
    Command8->setEnabled(anySelected && !sameFolder);
    Command9->setEnabled(anySelected && !sameFolder);
    Command10->setEnabled(anySelected);
}

// The combo's item data is an index into gPalettes; an index out of range is ignored.
void LoadIMG::Combo1_Click()
{
    if (Initialising)
        return;
    const int p = Combo1->currentData().toInt();
    if (p < 0 || p >= int(m_state.gPalettes.size()))
        return;
    mPalette = m_state.gPalettes[std::size_t(p)];
    applyPaletteToPictures();
}

// Every cell picture takes the palette, hidden ones included, so a later page already shows it.
void LoadIMG::applyPaletteToPictures()
{
    ApplyPalette(PicBuf1->Picture(), mPalette);
    namePaletteBar();
    for (PictureView *picture : Picbuf3)
        ApplyPalette(picture->Picture(), mPalette);
}

void LoadIMG::namePaletteBar()
{
    PicBuf1->setAccessibleName(
        PaletteBarName(Combo1->currentText(), IsPaletteReversed(m_state, Combo1->currentData().toInt())));
}

void LoadIMG::Command1_Click()
{
    // Nothing happens until a cell has been clicked. A file removed since the listing was read
    // gets a message instead of loading.
    if (m_state.gClickedPath.isEmpty())
        return;
    if (!FileFacts::isFile(m_state.gClickedPath)) {
        tell(GetLangString(948, QStringLiteral("%1 no longer exists.")).arg(m_state.gClickedPath));
        return;
    }
    handOff(m_state.gClickedPath, m_state.gClickedName);
}

void LoadIMG::mnuPULoad_Click()
{
    // The recorded cell is checked again, because the page may have changed between the pop-up and
    // the choice.
    const int slot = m_state.gPopupSlot;
    if (slot < 0 || slot >= CellCount || !SSPanel3[slot]->isVisibleTo(this) || !File1->holds(m_state.gPopupItem))
        return;
    handOff(SSPanel3[slot]->toolTip(), fileEntry(m_state.gPopupItem));
}

// The chosen image goes to the frame with the browser's folder, page and palette; the frame
// opens it once the browser has closed.
void LoadIMG::handOff(const QString &path, const QString &name)
{
    m_state.image.gImagePath = path;
    m_state.image.gImageName = name;
    closeFrameSound();
    m_state.gBrowserFolder = Dir1->Path();
    // With the AllImages filter the page restarts at 0. Otherwise the page is kept, and the max
    // turns an empty page list's -1 into 0.
    m_state.gBrowserPage = Combo2->currentIndex() == BrowserListing::AllImages ? 0 : std::max(Combo3->currentIndex(), 0);
    // The frame's palette is set to the browser's, with gLoading raised only for that change.
    m_state.gLoading = true;
    m_frame.Combo1->setCurrentIndex(Combo1->currentIndex());
    m_state.gLoading = false;
    QApplication::processEvents();
    DeleteTempSound();
    unload(0);
}

void LoadIMG::mnuCreateFolder_Click()
{
    // An empty name cancels. An empty result from createFolder leaves the target list where it
    // was.
    if (!targetChosenOrAsk())
        return;
    const QString name = Dialogs::current().inputBox(QStringLiteral("Enter New Folder Name"), QStringLiteral("New Folder"));
    if (name.isEmpty())
        return;
    const QString created = FolderCommands::createFolder(Dir2->Path(), name);
    if (!created.isEmpty())
        Dir2->setPath(created);
}

void LoadIMG::mnuRename_Click()
{
    if (!targetChosenOrAsk())
        return;
    const QString folder = Dir2->Path();
    // Compared before the rename, while both lists still show the old path.
    const bool same = Dir1->Path() == folder;
    // Root places are refused before any name is asked for.
    if (FolderCommands::isPlace(folder)) {
        tell(QStringLiteral("Cannot Rename Root Folder"));
        return;
    }
    const QString name =
        Dialogs::current().inputBox(QStringLiteral("Enter New Folder Name"), QStringLiteral("Rename ") + folder);
    if (name.isEmpty())
        return;
    const FolderCommands::Rename renamed = FolderCommands::renameFolder(folder, name);
    if (renamed.outcome != FolderCommands::RenameOutcome::Renamed) {
        tell(QStringLiteral("Cannot Rename Folder"));
        return;
    }
    // The list is refreshed first so that the new name is in it when it is selected.
    Dir2->Refresh();
    Dir2->setPath(renamed.newPath);
    const QString source = Dir1->Path();
    if (same) {
        Dir1->setPath(renamed.newPath);
    } else if (source.startsWith(folder)) {
        // The source folder lay inside the renamed one: it follows under the new name.
        Dir1->setPath(FolderPlaces::folderText(renamed.newPath) + source.mid(folder.size()));
        Dir1->Refresh();
    } else {
        Dir1->Refresh();
    }
}

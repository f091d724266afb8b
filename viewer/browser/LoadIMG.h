#pragma once

#include "platform/FolderPlaces.h"
#include "platform/PictureBuffer.h"
#include "viewer/mainwindow/ThumbnailCells.h"
#include "viewer/thumbnails/BrowserPages.h"
#include "viewer/thumbnails/ChosenFile.h"
#include "viewer/thumbnails/Thumbnail.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <chrono>

class DriveList;
class FolderList;
class MainMDI;
class PageListModel;
class PictureView;
class Printers;
class QCheckBox;
class QComboBox;
class QLabel;
class FileNameList;
class QPagedPaintDevice;
class ThreeDButton;
class ThreeDPanel;
struct ViewerState;

// The image browser: the image files of one source folder, filtered by type, as pages of ten
// thumbnail cells. It ends with a chosen image, which the frame then opens, or without one.
// Its thumbnails are read into its own pictures and records: browsing never changes the
// current image. Modal; every way of closing it runs Close. While it is open the frame's
// commands reach its page as ThumbnailCells.
class LoadIMG : public QDialog, public ThumbnailCells
{
    Q_OBJECT

public:
    static constexpr int CellCount = BrowserPages::CellsPerPage;
    static constexpr int designWidthTwips = 9645;
    static constexpr int designHeightTwips = 8625;

    LoadIMG(ViewerState &state, MainMDI &frame);
    ~LoadIMG() override;

    void SetWindowLanguage();
    void Form_Load();
    void Form_Activate();

    // Folders, type and pages.
    void Drive1_Change();
    void Drive2_Change();
    void Dir1_Change();
    void Dir2_Change();
    void Combo2_Click();
    void Combo3_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command2_Click();
    void LoadThumbNail();
    void CheckButtons(int page);

    // Page building.
    void BuildImage(int page);
    void PlaceThumbnail(int index, const Thumbnail &thumbnail);

    // Selection and hand-off.
    void SSPanel3_MouseDown(int index, int button);
    void Picbuf3_MouseDown(int index, int button);
    void SSPanel3_DblClick(int index);
    void Picbuf3_DblClick(int index);
    void Image1_Click(int index);
    void Dir2_MouseDown(int button);
    void Command11_Click();
    void Command12_Click();
    void Command1_Click();
    void Combo1_Click();
    void UpdateSelection(int slot);
    void ResetSelection();
    void CheckTransfer();

    // Copy, Transfer and Delete over the selected files.
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();

    // Sound notes of older SIT images kept in separate files of the source folder.
    QString GetSoundName(const QString &imagePath) const;
    bool CreateWave(const QString &notePath, quint32 rate = 0);
    bool EmbedSound(const QString &targetPath, const QString &notePath);

    // Stops the thumbnail's sound note that plays, or plays the loaded one again.
    void Command13_Click();

    // Prints the page shown: to the printer chosen in the printer choice dialog, or to a PDF
    // file where no printer is installed.
    void Command7_Click();

    // The frame's pop-up menus act on the browser while it is open.
    void mnuPULoad_Click();
    void mnuCreateFolder_Click();
    void mnuRename_Click();

    // ThumbnailCells
    int popupCell() const override;
    ThumbnailCell cell(int index) const override;
    void setCellTexts(int index, const QString &comment, const QString &memo, const OpenedFile &opened) override;
    PictureBuffer &visibleThumbnail() override { return Picbuf5; }
    PictureBuffer &visibleThumbnailLoading() override { return Picbuf5Loading; }
    QPixmap playButtonPicture() const override;
    void showPlayButton(bool shown, const QString &toolTip) override;

    // The source folder, ending in "/", as the folder list last chose it.
    QString sourceFolder() const { return m_sourceFolder; }
    bool isListReady() const { return ListReady; }
    int currentPage() const { return CurrentPage; }
    int pageCount() const { return PageCount; }

    // Controls, named as the program names them.
    ThreeDPanel *SSPanel1 = nullptr;
    ThreeDPanel *SSPanel2 = nullptr;
    ThreeDPanel *SSPanel7 = nullptr;
    ThreeDPanel *SSPanel10 = nullptr;
    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
    ThreeDPanel *SSPanel9 = nullptr;
    QComboBox *Combo2 = nullptr;
    ThreeDPanel *SSPanel4 = nullptr;
    QComboBox *Combo1 = nullptr;
    PictureView *PicBuf1 = nullptr;
    ThreeDPanel *SSPanel12 = nullptr;
    ThreeDPanel *SSPanel13 = nullptr;
    DriveList *Drive2 = nullptr;
    FolderList *Dir2 = nullptr;
    FileNameList *File1 = nullptr;
    ThreeDPanel *SSPanel15 = nullptr;
    std::array<ThreeDPanel *, CellCount> SSPanel3{};
    std::array<PictureView *, CellCount> Picbuf3{};
    std::array<QLabel *, CellCount> Image1{};
    std::array<QLabel *, CellCount> txtDate{};
    std::array<QLabel *, CellCount> txtTime{};
    std::array<QLabel *, CellCount> txtEmiss{};
    std::array<QLabel *, CellCount> txtSound{};
    std::array<QLabel *, CellCount> txtVisOffset{};
    std::array<CellSoundKind, CellCount> CellSoundKinds{};
    ThreeDPanel *SSPanel5 = nullptr;
    ThreeDPanel *SSPanel6 = nullptr;
    QLabel *SSPanel14 = nullptr;
    ThreeDPanel *SSPanel11 = nullptr;
    QComboBox *Combo3 = nullptr;
    ThreeDButton *Command3 = nullptr;
    ThreeDButton *Command4 = nullptr;
    ThreeDButton *Command5 = nullptr;
    ThreeDButton *Command6 = nullptr;
    ThreeDButton *Command1 = nullptr;
    ThreeDButton *Command2 = nullptr;
    ThreeDButton *Command11 = nullptr;
    ThreeDButton *Command12 = nullptr;
    ThreeDButton *Command8 = nullptr;
    ThreeDButton *Command9 = nullptr;
    ThreeDButton *Command10 = nullptr;
    ThreeDButton *Command7 = nullptr;
    ThreeDButton *Command13 = nullptr;
    QCheckBox *chkEmbed = nullptr;

    // The installed printers; the system's unless a test sets others.
    Printers *printers;

    // How long a listing or the building of a page may take before the window shows it under
    // way: work quicker than a screen frame shows only its result, which is painted once. A
    // test may set no time at all, so that all work shows.
    static constexpr std::chrono::milliseconds ScreenFrame{16};
    std::chrono::milliseconds quickWork = ScreenFrame;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void buildFolderFrames();
    void buildChoiceRows();
    void buildFileCommands();
    void buildCells();
    void buildPageBar();
    void connectHandlers();
    void connectCell(int i);
    void connectFrameMenus();
    void fillTypeList();
    void setCellsEnabled(bool enabled);
    void showListingBegun();
    void resetCellForListing(int i);
    void resetCellForPage(int i);
    void setBusy(bool busy);
    void choosePage(int page);
    void setCellPicture(int index, const Thumbnail &thumbnail);
    void setCellTags(int index, const Thumbnail &thumbnail);
    void fillCellRecord(int index, const Thumbnail &thumbnail);
    void applyPaletteToPictures();
    // The palette bar is heard by the palette it shows.
    void namePaletteBar();
    int textWidthTwips(const QString &text) const;
    int fileIndexOf(int cell) const;
    QString fileEntry(int k) const;
    void takeClickedCell(int cell);
    void showCellMenu(int cell);
    void handOff(const QString &path, const QString &name);
    void unload(int browserState);
    void closeFrameSound();
    int selectedCount() const;
    void startFileCommand(const QString &status);
    void showFileInHand(const QString &doing, const QString &path, const QString &targetPath = {});
    void clearFileInHand();
    void showFolderOn(ThreeDPanel &panel) const;
    void tellUnusableFolders() const;
    static QString unusableFolderText(FolderPlaces::Remembered use, bool homeFound);
    bool targetChosenOrAsk() const;
    void showProgress(int done, int selected);
    void endFileCommand();
    void refreshAfterRemoval(int notedPage);
    void forgetClicked(const QString &path);
    QList<ChosenFile> chosenFiles() const;
    int copyFiles(bool transfer, QStringList *notesLeft, QStringList *notConfirmed);
    int deleteFiles(const QList<ChosenFile> &chosen, QStringList *notesLeft, QStringList *notesKept);
    bool choosePrinter();
    void startPrinting();
    bool printSheet(QPagedPaintDevice &device, bool deviceKnown);
    void endPrinting();

    ViewerState &m_state;
    MainMDI &m_frame;

    // The browser's own palette: the current image keeps its own until an image is loaded.
    std::array<quint32, PictureBuffer::PaletteSize> mPalette{};
    // The work picture each thumbnail is built in before it is fitted into its cell.
    PictureBuffer PicBuf2;
    // The visible-light picture of a thumbnail, for the image information dialog.
    PictureBuffer Picbuf5;
    PictureBuffer Picbuf5Loading;
    BrowserPages::Counts m_counts;
    int PageCount = 0;
    int LastPageCount = 0;
    int CurrentPage = 1;
    bool Initialising = false;
    bool ListReady = false;
    int CaptionLimit = 0;
    // Kept apart from SSPanel2's caption, which a long path shortens to fit.
    QString m_sourceFolder;
    std::array<OpenedFile, CellCount> m_cellFiles{}; // each cell's file as its thumbnail read it
    bool m_activated = false;
    bool m_unloaded = false;
    PageListModel *m_pageList = nullptr;
    // The window shows the listing under way: its source frame and Load and Close disabled.
    bool m_listingShown = false;
};

/*
 * Builds and runs the image browser dialog. The constructor places every control in twips,
 * connects the handlers and ends with Form_Load. Form_Load registers the dialog as the frame's
 * thumbnail cells, fills the lists from the frame and ViewerState, and points the folder lists at
 * the remembered folders. The first showing runs Form_Activate, which lists the source folder.
 * Every way of closing passes through Command2_Click and unload, which write gBrowserState and
 * gLoading once and clear the frame's pointer.
 */
#include "viewer/browser/LoadIMG.h"

#include "viewer/browser/FileNameList.h"
#include "common/LangStrings.h"
#include "platform/Dialogs.h"
#include "platform/FolderPlaces.h"
#include "platform/widgets/DriveList.h"
#include "platform/widgets/FolderList.h"
#include "platform/widgets/NamedControl.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/SystemPrinters.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDPanel.h"
#include "viewer/mainwindow/MainMDI.h"
#include "imaging/imagefiles/ThumbnailSound.h"
#include "viewer/mainwindow/ToolButtonPictures.h"
#include "imaging/state/ViewerState.h"
#include "viewer/thumbnails/BrowserListing.h"
#include "viewer/thumbnails/PageListModel.h"
#include "viewer/view/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// Cell i sits at cellLefts[i % 5] and cellTops[i / 5]; cell 7, for example, lands at left 3915 and
// top 6255. With only two rows, CellCount must stay at most ten or cellTops is read beyond its
// end.
constexpr int cellTops[2] = {4500, 6255};
constexpr int cellLefts[5] = {495, 2205, 3915, 5625, 7335};
constexpr int cellWidth = 1680;
constexpr int cellHeight = 1725;
// One pixel column for each of the 256 palette indexes.
constexpr int colourBarWidth = 256;
constexpr int colourBarHeight = 25;

// Positions are given in twips and become pixels through Twips::rect.
void place(QWidget *widget, double left, double top, double width, double height)
{
    widget->setGeometry(Twips::rect(left, top, width, height));
}

// A borderless panel with its text at the left middle, used for captions.
ThreeDPanel *label(QWidget *parent, const char *name)
{
    auto *panel = namedControl<ThreeDPanel>(parent, name);
    panel->setBevelOuter(ThreeDPanel::Bevel::None);
    panel->setAlignment(ThreeDPanel::Alignment::LeftMiddle);
    return panel;
}

// A panel that keeps its default bevel, with its caption at the top centre, used to group
// controls.
ThreeDPanel *frame(QWidget *parent, const char *name)
{
    auto *panel = namedControl<ThreeDPanel>(parent, name);
    panel->setAlignment(ThreeDPanel::Alignment::CenterTop);
    return panel;
}

// A cell's record field: a text kept with the cell and never shown. A label holds it without
// the text layout an edit box makes of every text it is given.
QLabel *hiddenText(QWidget *parent, const char *name, int index)
{
    auto *text = namedControl<QLabel>(parent, name);
    text->setTextFormat(Qt::PlainText);
    // The index property ties the field to its cell, as on the cell's other controls.
    text->setProperty("index", index);
    text->hide();
    return text;
}

} // namespace

// The steps below run in order: every control must exist before connectHandlers, and Form_Load
// must come last because setting the palette index there fires the handler connected just before.
LoadIMG::LoadIMG(ViewerState &state, MainMDI &frame)
    : QDialog(&frame), printers(&SystemPrinters::instance()), m_state(state), m_frame(frame)
{
    setObjectName(QStringLiteral("LoadIMG"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // The dialog keeps its design size, converted from twips.
    setFixedSize(Twips::toPixels(designWidthTwips), Twips::toPixels(designHeightTwips));

    SSPanel1 = label(this, "SSPanel1");
    place(SSPanel1, 60, 60, 1560, 330);
    SSPanel2 = namedControl<ThreeDPanel>(this, "SSPanel2");
    SSPanel2->setBevelOuter(ThreeDPanel::Bevel::Inset);
    SSPanel2->setAlignment(ThreeDPanel::Alignment::LeftMiddle);
    place(SSPanel2, 1680, 60, 7905, 330);
    buildFolderFrames();
    buildChoiceRows();
    buildFileCommands();
    // File1 is never shown; it holds the listing and its selection behind the visible cells.
    File1 = namedControl<FileNameList>(this, "File1");
    File1->hide();
    SSPanel15 = namedControl<ThreeDPanel>(this, "SSPanel15");
    SSPanel15->setBevelOuter(ThreeDPanel::Bevel::None);
    SSPanel15->setAlignment(ThreeDPanel::Alignment::LeftMiddle);
    place(SSPanel15, 60, 4140, 9525, 300);
    SSPanel15->hide();
    buildCells();
    buildPageBar();
    connectHandlers();
    Form_Load();
}

// The frame's pointer is cleared only while it still names this dialog, so another browser's
// registration is left alone. This also covers destruction without unload.
LoadIMG::~LoadIMG()
{
    if (m_frame.thumbnailCells() == this)
        m_frame.setThumbnailCells(nullptr);
}

void LoadIMG::buildFolderFrames()
{
    SSPanel7 = frame(this, "SSPanel7");
    place(SSPanel7, 60, 450, 4740, 2280);
    SSPanel10 = label(SSPanel7, "SSPanel10");
    place(SSPanel10, 90, 300, 1050, 330);
    Drive1 = namedControl<DriveList>(SSPanel7, "Drive1");
    place(Drive1, 1170, 300, 3480, 330);
    Dir1 = namedControl<FolderList>(SSPanel7, "Dir1");
    place(Dir1, 90, 690, 4560, 1500);

    SSPanel12 = frame(this, "SSPanel12");
    place(SSPanel12, 4860, 450, 4725, 2280);
    SSPanel13 = label(SSPanel12, "SSPanel13");
    place(SSPanel13, 90, 300, 1050, 330);
    Drive2 = namedControl<DriveList>(SSPanel12, "Drive2");
    place(Drive2, 1170, 300, 3465, 330);
    Dir2 = namedControl<FolderList>(SSPanel12, "Dir2");
    place(Dir2, 90, 690, 4545, 1500);
    // A right click is routed to Dir2_MouseDown in connectHandlers.
    Dir2->setContextMenuPolicy(Qt::CustomContextMenu);
}

void LoadIMG::buildChoiceRows()
{
    SSPanel9 = label(this, "SSPanel9");
    place(SSPanel9, 60, 2820, 1560, 360);
    Combo2 = namedControl<QComboBox>(this, "Combo2");
    place(Combo2, 1680, 2820, 3120, 360);
    SSPanel4 = label(this, "SSPanel4");
    place(SSPanel4, 4860, 2820, 1900, 360);
    Combo1 = namedControl<QComboBox>(this, "Combo1");
    place(Combo1, 6820, 2820, 2765, 360);
    PicBuf1 = namedControl<PictureView>(this, "PicBuf1");
    // The size is the bar's pixel size in twips, so the 256 × 25 bar is shown one pixel per index.
    place(PicBuf1, 5745, 3240, colourBarWidth * Twips::perPixel, colourBarHeight * Twips::perPixel);
}

void LoadIMG::buildFileCommands()
{
    const auto button = [this](const char *name, double left, double top, double width) {
        auto *command = namedControl<ThreeDButton>(this, name);
        place(command, left, top, width, 390);
        return command;
    };
    Command11 = button("Command11", 60, 3240, 1560);
    Command12 = button("Command12", 1680, 3240, 1560);
    Command13 = button("Command13", 3300, 3240, 450);
    // Command13 is built with the play picture and starts hidden.
    Command13->setPicture(ToolButtonPictures::picture(ToolButtonPictures::Kind::PlaySound));
    Command13->hide();
    Command7 = button("Command7", 3810, 3240, 990);
    Command8 = button("Command8", 60, 3690, 3120);
    Command9 = button("Command9", 3240, 3690, 3120);
    Command10 = button("Command10", 6420, 3690, 3165);
    chkEmbed = namedControl<QCheckBox>(this, "chkEmbed");
    chkEmbed->setText(QStringLiteral("Embed Sound Files"));
    // chkEmbed is checked and hidden, so embedding stays on unless code changes the box.
    chkEmbed->setChecked(true);
    chkEmbed->hide();
}

void LoadIMG::buildCells()
{
    // The icon is scaled to 300 twips once and shared by every cell.
    const QPixmap soundIcon = ToolButtonPictures::picture(ToolButtonPictures::Kind::PlaySound)
                                  .scaled(Twips::toPixels(300), Twips::toPixels(300), Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation);
    for (int i = 0; i < CellCount; ++i) {
        // Every cell shares one object name; the index property tells them apart.
        SSPanel3[i] = namedControl<ThreeDPanel>(this, "SSPanel3");
        SSPanel3[i]->setProperty("index", i);
        place(SSPanel3[i], cellLefts[i % 5], cellTops[i / 5], cellWidth, cellHeight);
        SSPanel3[i]->setAlignment(ThreeDPanel::Alignment::CenterBottom);
        // This placeholder caption is the same text Form_Load measures for CaptionLimit.
        SSPanel3[i]->setCaption(QStringLiteral("SSPanel33333333"));
        SSPanel3[i]->setTakesClicks(true);
        Picbuf3[i] = namedControl<PictureView>(SSPanel3[i], "Picbuf3");
        Picbuf3[i]->setProperty("index", i);
        Image1[i] = namedControl<QLabel>(SSPanel3[i], "Image1");
        Image1[i]->setProperty("index", i);
        Image1[i]->setPixmap(soundIcon);
        // The icon's right and bottom edges sit 60 twips inside the cell: cellWidth − 360 + 300 =
        // cellWidth − 60.
        place(Image1[i], cellWidth - 360, cellHeight - 360, 300, 300);
        Image1[i]->setAccessibleName(GetLangString(208, QStringLiteral("Play Sound")));
        Image1[i]->hide();
        txtDate[i] = hiddenText(SSPanel3[i], "txtDate", i);
        txtTime[i] = hiddenText(SSPanel3[i], "txtTime", i);
        txtEmiss[i] = hiddenText(SSPanel3[i], "txtEmiss", i);
        txtSound[i] = hiddenText(SSPanel3[i], "txtSound", i);
        txtVisOffset[i] = hiddenText(SSPanel3[i], "txtVisOffset", i);
        // Cells stay hidden until a listing fills them.
        SSPanel3[i]->hide();
    }
    SSPanel5 = namedControl<ThreeDPanel>(this, "SSPanel5");
    SSPanel5->setAlignment(ThreeDPanel::Alignment::CenterTop);
    place(SSPanel5, 1500, 5800, 6645, 700);
    SSPanel6 = namedControl<ThreeDPanel>(SSPanel5, "SSPanel6");
    SSPanel6->setBevelOuter(ThreeDPanel::Bevel::Inset);
    // SSPanel6 floods left to right inside the hidden SSPanel5.
    SSPanel6->setFloodType(ThreeDPanel::FloodType::LeftToRight);
    place(SSPanel6, 120, 360, 6405, 240);
    SSPanel5->hide();
    // The file in hand during Copy, Transfer and Delete, over the grid above the status.
    SSPanel14 = namedControl<QLabel>(this, "SSPanel14");
    SSPanel14->setAlignment(Qt::AlignCenter);
    SSPanel14->setAutoFillBackground(true);
    SSPanel14->setFrameShape(QFrame::Panel);
    place(SSPanel14, 1500, 4100, 6645, 1700);
    SSPanel14->hide();
}

void LoadIMG::buildPageBar()
{
    const auto button = [this](const char *name, double left, double width) {
        auto *command = namedControl<ThreeDButton>(this, name);
        place(command, left, 8100, width, 420);
        return command;
    };
    Command3 = button("Command3", 60, 1050);
    Command4 = button("Command4", 1140, 1350);
    SSPanel11 = namedControl<ThreeDPanel>(this, "SSPanel11");
    SSPanel11->setAlignment(ThreeDPanel::Alignment::LeftMiddle);
    place(SSPanel11, 2520, 8100, 2340, 420);
    Combo3 = namedControl<QComboBox>(SSPanel11, "Combo3");
    // Combo3 is the parent of m_pageList and deletes it.
    m_pageList = new PageListModel(Combo3);
    Combo3->setModel(m_pageList);
    place(Combo3, 900, 30, 1410, 360);
    SSPanel11->hide();
    Command5 = button("Command5", 4890, 1290);
    Command6 = button("Command6", 6210, 1080);
    Command1 = button("Command1", 7380, 1080);
    Command2 = button("Command2", 8505, 1080);
    // The page buttons start disabled.
    for (ThreeDButton *pageButton : {Command3, Command4, Command5, Command6})
        pageButton->setEnabled(false);
}

void LoadIMG::connectHandlers()
{
    connect(Drive1, &DriveList::Change, this, &LoadIMG::Drive1_Change);
    connect(Drive2, &DriveList::Change, this, &LoadIMG::Drive2_Change);
    connect(Dir1, &FolderList::Change, this, &LoadIMG::Dir1_Change);
    connect(Dir2, &FolderList::Change, this, &LoadIMG::Dir2_Change);
    // A right click is passed on as mouse button 2.
    connect(Dir2, &QWidget::customContextMenuRequested, this, [this] { Dir2_MouseDown(2); });
    connect(Combo1, &QComboBox::currentIndexChanged, this, &LoadIMG::Combo1_Click);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &LoadIMG::Combo2_Click);
    connect(Combo3, &QComboBox::currentIndexChanged, this, &LoadIMG::Combo3_Click);
    connect(Command1, &QAbstractButton::clicked, this, &LoadIMG::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &LoadIMG::Command2_Click);
    connect(Command3, &QAbstractButton::clicked, this, &LoadIMG::Command3_Click);
    connect(Command4, &QAbstractButton::clicked, this, &LoadIMG::Command4_Click);
    connect(Command5, &QAbstractButton::clicked, this, &LoadIMG::Command5_Click);
    connect(Command6, &QAbstractButton::clicked, this, &LoadIMG::Command6_Click);
    connect(Command11, &QAbstractButton::clicked, this, &LoadIMG::Command11_Click);
    connect(Command12, &QAbstractButton::clicked, this, &LoadIMG::Command12_Click);
    connect(Command8, &QAbstractButton::clicked, this, &LoadIMG::Command8_Click);
    connect(Command9, &QAbstractButton::clicked, this, &LoadIMG::Command9_Click);
    connect(Command10, &QAbstractButton::clicked, this, &LoadIMG::Command10_Click);
    connect(Command13, &QAbstractButton::clicked, this, &LoadIMG::Command13_Click);
    connect(Command7, &QAbstractButton::clicked, this, &LoadIMG::Command7_Click);
    for (int i = 0; i < CellCount; ++i)
        connectCell(i);
    connectFrameMenus();
}

// Every text comes from GetLangString with an English fallback, so a later call relabels the
// window in the chosen language.
void LoadIMG::SetWindowLanguage()
{
    setWindowTitle(GetLangString(179, QStringLiteral("Load Image")));
    SSPanel1->setCaption(GetLangString(136, QStringLiteral("Current Path")));
    SSPanel7->setCaption(GetLangString(247, QStringLiteral("Source Options")));
    SSPanel10->setCaption(GetLangString(155, QStringLiteral("Drive")));
    SSPanel9->setCaption(GetLangString(176, QStringLiteral("Image Type")));
    SSPanel4->setCaption(GetLangString(115, QStringLiteral("Color Palette")));
    SSPanel12->setCaption(GetLangString(254, QStringLiteral("Target Options")));
    SSPanel13->setCaption(GetLangString(155, QStringLiteral("Drive")));
    SSPanel15->setCaption(GetLangString(246, QStringLiteral("Source Images")));
    // The folder lists carry no caption of their own; screen readers take their frame's.
    Drive1->setAccessibleName(GetLangString(881, QStringLiteral("Source Drive")));
    // Dir1 and Dir2 borrow their frames' captions, so those captions must already be set above.
    Dir1->setAccessibleName(SSPanel7->caption());
    Drive2->setAccessibleName(GetLangString(882, QStringLiteral("Target Drive")));
    Dir2->setAccessibleName(SSPanel12->caption());
    Combo2->setAccessibleName(SSPanel9->caption());
    Combo1->setAccessibleName(SSPanel4->caption());
    namePaletteBar();
    SSPanel5->setCaption(GetLangString(182, QStringLiteral("Loading Thumbnail")));
    // The page text is trimmed and then given one leading space; " Page" stays " Page".
    SSPanel11->setCaption(QLatin1Char(' ') + GetLangString(202, QStringLiteral(" Page")).trimmed());
    Combo3->setAccessibleName(SSPanel11->caption().trimmed());
    Command3->setCaption(QStringLiteral("<< ") + GetLangString(292, QStringLiteral("First")));
    Command4->setCaption(QStringLiteral("< ") + GetLangString(293, QStringLiteral("Previous")));
    Command5->setCaption(GetLangString(294, QStringLiteral("Next")) + QStringLiteral(" >"));
    Command6->setCaption(GetLangString(295, QStringLiteral("Last")) + QStringLiteral(" >>"));
    Command1->setCaption(GetLangString(178, QStringLiteral("Load")));
    Command2->setCaption(GetLangString(114, QStringLiteral("Close")));
    Command11->setCaption(GetLangString(233, QStringLiteral("Select All")));
    Command12->setCaption(GetLangString(217, QStringLiteral("Reset All")));
    Command8->setCaption(GetLangString(131, QStringLiteral("Copy: Source -> Target")));
    Command9->setCaption(GetLangString(268, QStringLiteral("Transfer: Source -> Target")));
    Command10->setCaption(GetLangString(143, QStringLiteral("Delete From Source")));
    Command8->setToolTip(GetLangString(124, QStringLiteral("Copy Files to Target")));
    Command9->setToolTip(GetLangString(194, QStringLiteral("Move Files to Target")));
    Command10->setToolTip(GetLangString(142, QStringLiteral("Delete Files from Source")));
    Command7->setCaption(GetLangString(211, QStringLiteral("Print")));
    Command13->setToolTip(GetLangString(209, QStringLiteral("Playback Sound File")));
    fillTypeList();
}

// The eight items are replaced in place, so that the choice stays.
void LoadIMG::fillTypeList()
{
    const QString images = GetLangString(177, QStringLiteral("Images"));
    // The order follows the type indexes of BrowserListing, and gImageTypeFilter is an index into
    // it.
    const QString texts[BrowserListing::TypeCount] = {
        GetLangString(291, QStringLiteral("All Images")), QStringLiteral("BMP ") + images,
        QStringLiteral("TIFF ") + images,                QStringLiteral("JPEG ") + images,
        QStringLiteral("SIT ") + images,                 QStringLiteral("TXI ") + images,
        QStringLiteral("TMP ") + images,                 GetLangString(221, QStringLiteral("RTI Snapshots"))};
    // Signals are blocked so that relabelling never runs Combo2_Click.
    const QSignalBlocker quiet(Combo2);
    for (int i = 0; i < BrowserListing::TypeCount; ++i) {
        // The first call adds the items; later calls only rename them.
        if (i < Combo2->count())
            Combo2->setItemText(i, texts[i]);
        else
            Combo2->addItem(texts[i]);
    }
}

void LoadIMG::Form_Load()
{
    // Registered first, so the frame can reach the cells while the rest of loading runs.
    m_frame.setThumbnailCells(this);
    SetWindowLanguage();
    closeFrameSound();
    // Initialising is true only while the type and palette lists are being refilled.
    Initialising = true;
    // gBrowserState holds 99 while the browser is open; unload replaces it with the closing state.
    m_state.gBrowserState = 99;
    if (m_frame.isVisible()) {
        const QRect area = m_frame.geometry();
        // The dialog is centred on the frame only when the frame is visible.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    CaptionLimit = textWidthTwips(QStringLiteral("SSPanel33333333"));

    PictureBuffer &bar = PicBuf1->Picture();
    // Each row holds indexes 0..255, so every column shows the palette entry of its index.
    bar.CreateImage(8, colourBarWidth, colourBarHeight, 0);
    std::array<qint32, colourBarWidth> indices{};
    for (int x = 0; x < colourBarWidth; ++x)
        indices[std::size_t(x)] = x;
    for (int y = 0; y < colourBarHeight; ++y)
        bar.WriteRow(y, indices);

    // A filter outside 0..7 becomes 0; 8, for example, shows All Images.
    if (m_state.gImageTypeFilter > 7 || m_state.gImageTypeFilter < 0)
        m_state.gImageTypeFilter = 0;
    Combo2->setCurrentIndex(m_state.gImageTypeFilter);
    ListReady = false;
    Combo1->clear();
    // The palette list copies the frame's items with their data.
    for (int i = 0; i < m_frame.Combo1->count(); ++i)
        Combo1->addItem(m_frame.Combo1->itemText(i), m_frame.Combo1->itemData(i));
    for (ThreeDPanel *cell : SSPanel3)
        cell->hide();
    Initialising = false;
    // Setting −1 with signals blocked, then the chosen index, makes the change signal fire once
    // even when the chosen index equals the one Combo1 took on being filled. A frame with no
    // choice (−1) gives 0.
    const int chosen = m_frame.Combo1->currentIndex();
    {
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentIndex(-1);
    }
    Combo1->setCurrentIndex(chosen >= 0 ? chosen : 0);

    // A remembered folder that cannot be used is shown as the home folder; without a home
    // folder either, the list has no folder chosen until the user chooses one.
    const QString target = FolderPlaces::usableOrHome(m_state.gTargetPath);
    if (!target.isEmpty()) {
        Drive2->setDrive(target);
        // The target list is set up fully here. The source list below gets only its place, and its
        // listing waits for Form_Activate.
        Dir2->setPlaceAndPath(Drive2->Drive(), target);
    }
    const QString source = FolderPlaces::usableOrHome(m_state.gSourcePath);
    if (!source.isEmpty()) {
        // The source tree starts at the place of the source folder; listing waits for the
        // activation.
        const QSignalBlocker quiet(Dir1);
        Drive1->setDrive(source);
        Dir1->setPlace(Drive1->Drive());
    }
    // gLoading stays true until unload.
    m_state.gLoading = true;
    // The messages come after setup, so the browser already shows the folders they describe.
    tellUnusableFolders();
}

// The remembered folders stay what the preferences keep; the user learns why the browser
// shows the home folder in place of one, or, without a home folder, no folder at all.
void LoadIMG::tellUnusableFolders() const
{
    using Remembered = FolderPlaces::Remembered;
    const bool homeFound = !FolderPlaces::home().isEmpty();
    QStringList told;
    // Each unusable remembered folder is told once; when both settings name the same path, one
    // message covers both.
    for (const QString &remembered : {m_state.gSourcePath, m_state.gTargetPath}) {
        const Remembered use = FolderPlaces::check(remembered);
        if (use == Remembered::Usable || use == Remembered::None || told.contains(remembered))
            continue;
        told << remembered;
        Dialogs::current().messageBox(unusableFolderText(use, homeFound).arg(remembered), MsgBoxButtons::Ok,
                                      MsgBoxIcon::Information);
    }
    // Without a home folder, a setting that names no folder gets its own message.
    const bool noneRemembered = FolderPlaces::check(m_state.gSourcePath) == Remembered::None
                                || FolderPlaces::check(m_state.gTargetPath) == Remembered::None;
    if (!homeFound && noneRemembered)
        Dialogs::current().messageBox(
            GetLangString(862, QStringLiteral("Your home folder cannot be found: choose the source and target folders in the browser.")),
            MsgBoxButtons::Ok, MsgBoxIcon::Information);
}

// Picks among six texts by whether the home folder exists and by the kind of problem; any other
// kind gets the "no longer exists" text.
QString LoadIMG::unusableFolderText(FolderPlaces::Remembered use, bool homeFound)
{
    using Remembered = FolderPlaces::Remembered;
    if (homeFound) {
        if (use == Remembered::NotAFolder)
            return GetLangString(856, QStringLiteral("%1 is not a folder; the browser shows your home folder in its place."));
        if (use == Remembered::Relative)
            return GetLangString(857, QStringLiteral("%1 is not a full folder path (one that starts with \"/\"); the browser "
                                                     "shows your home folder in its place."));
        return GetLangString(842, QStringLiteral("The folder %1 no longer exists; the browser shows your home folder in its place."));
    }
    if (use == Remembered::NotAFolder)
        return GetLangString(859, QStringLiteral("%1 is not a folder, and your home folder cannot be found: choose a folder in "
                                                 "the browser."));
    if (use == Remembered::Relative)
        return GetLangString(861, QStringLiteral("%1 is not a full folder path (one that starts with \"/\"), and your home "
                                                 "folder cannot be found: choose a folder in the browser."));
    return GetLangString(858, QStringLiteral("The folder %1 no longer exists, and your home folder cannot be found: choose a "
                                             "folder in the browser."));
}

void LoadIMG::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first showing activates here; later showings do not.
    if (m_activated)
        return;
    // A skip still pending belongs to a window that closed before the browser opened (a
    // desktop that never took the activation from the frame leaves it unused): the first
    // showing always lists the source folder.
    m_state.gSkipActivate = false;
    Form_Activate();
}

// Only the first showing and the return from one of the program's own windows (which
// asks for the next activation to be skipped) count as activations: switching desktops or
// programs never takes the browser back to the source folder of the settings.
void LoadIMG::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // An activation with a skip pending calls Form_Activate, which only consumes the skip; without
    // a pending skip the activation does nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_state.gSkipActivate)
        Form_Activate();
}

void LoadIMG::Form_Activate()
{
    // One activation uses up one skip.
    if (m_state.gSkipActivate) {
        m_state.gSkipActivate = false;
        return;
    }
    // Marks the dialog activated so that later showings pass by Form_Activate.
    m_activated = true;
    Command2->setFocus();
    const QString source = FolderPlaces::usableOrHome(m_state.gSourcePath);
    if (!source.isEmpty()) {
        Drive1->setDrive(source);
        Dir1->setPath(source);
    }
    // When no listing has been made yet (ListReady is false), the source folder is listed here.
    if (!ListReady)
        Dir1_Change();
    update();
}

void LoadIMG::Command2_Click()
{
    // Sound is stopped and the temporary sound removed before the dialog ends.
    closeFrameSound();
    DeleteTempSound();
    unload(-1);
}

void LoadIMG::unload(int browserState)
{
    // Close, Escape and the close event all lead here; the flag makes every call after the first
    // do nothing, so gBrowserState is written once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_frame.setThumbnailCells(nullptr);
    m_state.gBrowserState = browserState;
    m_state.gLoading = false;
    // 0 ends the dialog as accepted, and any other state as rejected; Close passes −1.
    done(browserState == 0 ? Accepted : Rejected);
}

void LoadIMG::reject()
{
    // Escape takes the same path as the Close button.
    Command2_Click();
}

void LoadIMG::closeEvent(QCloseEvent *event)
{
    // The close path runs before the base handler accepts the close event.
    Command2_Click();
    QDialog::closeEvent(event);
}

int LoadIMG::textWidthTwips(const QString &text) const
{
    // Width of the text in the dialog's font, converted from pixels to twips.
    return Twips::fromPixels(fontMetrics().horizontalAdvance(text));
}

// The folder text behind two spaces, shortened in its middle where the panel is too narrow
// for it; the whole folder stays readable as the panel's tool-tip and accessible description.
void LoadIMG::showFolderOn(ThreeDPanel &panel) const
{
    const QString text = QStringLiteral("  ") + m_sourceFolder;
    // A long path keeps its head and tail and loses its middle to fit the caption area.
    panel.setCaption(panel.fontMetrics().elidedText(text, Qt::ElideMiddle, panel.captionArea().width()));
    panel.setToolTip(m_sourceFolder);
    panel.setAccessibleDescription(m_sourceFolder);
}

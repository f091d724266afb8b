/*
 * Main frame of the viewer: it builds the menu bar, a tool strip of picture buttons carrying a
 * palette list and a Celsius/Fahrenheit pair, a hidden panel of extra controls, a client area that
 * hosts a single view window, and a status bar whose seventh and eighth panels show the time and
 * date. Menu items and buttons lead to handlers that set the shared ViewerState flags (gOpenBusy,
 * gLoading, gBusy, gSkipActivate) and call the ViewerServices hooks for opening, palettes,
 * downloading and browsing. The first Show runs MDIForm_Load once. Each later return to the window
 * runs MDIForm_Activate, which refills the palette list when no image is open and reapplies the
 * palette.
 */
#include "viewer/mainwindow/MainMDI.h"

#include "common/LangStrings.h"
#include "common/NumberFormat.h"
#include "common/ParseNumber.h"
#include "common/Rounding.h"
#include "common/TemperatureUnits.h"
#include "platform/Dialogs.h"
#include "platform/FolderPlaces.h"
#include "platform/widgets/ElidedPathLabel.h"
#include "platform/widgets/PopupFocusReturn.h"
#include "platform/widgets/RangeSlider.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDOption.h"
#include "platform/widgets/ThreeDPanel.h"
#include "imaging/display/Palettes.h"
#include "imaging/display/ScaleLegend.h"
#include "imaging/display/ScaleTexts.h"
#include "imaging/imagefiles/ImageView.h"
#include "viewer/mainwindow/ToolButtonPictures.h"
#include "viewer/mainwindow/ViewerServices.h"
#include "viewer/mainwindow/ViewerWindows.h"
#include "viewer/mainwindow/ThumbnailCells.h"
#include "viewer/mainwindow/CaptureSetup.h"
#include "viewer/mainwindow/frmImageInfo.h"
#include "viewer/mainwindow/frmVisible.h"
#include "viewer/mainwindow/MainMDIAttachments.h"
#include "platform/widgets/PictureView.h"
#include "imaging/state/ViewerState.h"
#include "viewer/view/About.h"
#include "viewer/view/Twips.h"
#include "viewer/view/ViewPict.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int toolPanelHeightTwips = 645;
constexpr int unitGroupTopTwips = 45;
constexpr int unitGroupWidthTwips = 2850;
constexpr int unitGroupHeightTwips = 510;
constexpr int pathPanelIndex = 5; // the sixth panel
// One least width per status panel, in panel order. The path panel also stretches past its least
// width, so its entry is only a floor.
constexpr int statusPanelWidthsTwips[MainMDI::statusPanelCount] = {750, 750, 1440, 1335, 1845, 2820, 1000, 1200};

// Each word ends with a blank because the open button's tip puts the localised word for images
// right after it. A type outside 0 to 7 gives an empty word, so the tip reads "Load Images".
QString typeWord(int imageType)
{
    static const char *const words[] = {"BMP ", "TIFF ", "JPEG ", "SIT ", "TXI ", "TMP ", "RTI ", "RTV "};
    if (imageType < 0 || imageType >= int(std::size(words)))
        return {};
    return QString::fromLatin1(words[imageType]);
}

// The open dialog's filter; only "Images" and "RTI Snapshots" are localised.
QString openFilter()
{
    const QString images = GetLangString(177, QStringLiteral("Images"));
    // Pairs of description and pattern are joined by bars. The seven image kinds come first and
    // "All Files" is the eighth, which the dialog's one-based filter index counts from.
    return QStringLiteral("Bitmap ") + images + QStringLiteral(" (*.BMP)|*.BMP|TIFF ") + images
           + QStringLiteral(" (*.TIF)|*.TIF|JPEG ") + images + QStringLiteral(" (*.JPG)|*.JPG|SIT ") + images
           + QStringLiteral(" (*.SIT)|*.SIT|TXI ") + images + QStringLiteral(" (*.TXI)|*.TXI|TMP ") + images
           + QStringLiteral(" (*.TMP)|*.TMP|") + GetLangString(221, QStringLiteral("RTI Snapshots"))
           + QStringLiteral(" (*.RTI)|*.RTI|All Files *.*|*.*");
}

QAction *addItem(QMenu *menu, const char *name)
{
    // Items start without text; their captions come from SetWindowLanguage, so a menu is blank
    // until it has run.
    QAction *action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu *addSubMenu(QMenu *menu, const char *name)
{
    QMenu *sub = menu->addMenu(QString());
    sub->setObjectName(QLatin1String(name));
    // The menu and its action carry the same object name, so either one can be found by it.
    sub->menuAction()->setObjectName(QLatin1String(name));
    return sub;
}

QMenu *addBarMenu(QMenuBar *bar, const char *name)
{
    QMenu *menu = bar->addMenu(QString());
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

void setMenuCaption(QMenu *menu, const QString &caption)
{
    menu->setTitle(caption);
}

} // namespace

MainMDI::MainMDI(ViewerState &state, ViewerServices &services, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_services(services)
{
    setObjectName(QStringLiteral("MainMDI"));
    // Created before anything else because changeEvent asks it about every activation, and the
    // first activation may come as soon as the window shows.
    m_popupFocusReturn = new PopupFocusReturn(*this);
    buildMenus();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(ToolPanel);
    // The hidden panel sits in the layout but takes no room while hidden.
    buildHiddenControls();
    layout->addWidget(SSPanel2);
    m_clientArea = new QWidget(central);
    m_clientArea->setObjectName(QStringLiteral("ClientArea"));
    m_clientArea->setAutoFillBackground(true);
    QPalette workspace = m_clientArea->palette();
    // The client area behind the view takes the palette's dark colour.
    workspace.setColor(QPalette::Window, workspace.color(QPalette::Dark));
    m_clientArea->setPalette(workspace);
    m_clientLayout = new QVBoxLayout(m_clientArea);
    m_clientLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_clientArea, 1);
    setCentralWidget(central);

    buildStatusBar();

    // Neither timer starts here. Each resize restarts Timer2, and Timer1's handler stops itself
    // before loading gStartFile.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(250);

    // Built once all controls exist, since it is handed the whole frame; imageView hands this
    // object out as the ImageView.
    m_windows = std::make_unique<ViewerWindows>(*this);
    connectHandlers();
    // The frame opens at exactly its least size; Timer2_Timer later keeps it from going below
    // that.
    resize(Twips::toPixels(minimumWidthTwips), Twips::toPixels(minimumHeightTwips));
}

MainMDI::~MainMDI()
{
    delete m_visible; // a window of its own, not a child of the frame
}

void MainMDI::buildMenus()
{
    QMenuBar *bar = menuBar();
    mnuFile = addBarMenu(bar, "mnuFile");
    mnuClose = addItem(mnuFile, "mnuClose");
    mnuClose->setShortcut(QKeySequence::Close);
    mnuFile->addSeparator();
    mnuLoad = addSubMenu(mnuFile, "mnuLoad");
    mnuLoadBmp = addItem(mnuLoad, "mnuLoadBmp");
    mnuLoadTIFF = addItem(mnuLoad, "mnuLoadTIFF");
    mnuLoadJPEG = addItem(mnuLoad, "mnuLoadJPEG");
    mnuLoadIMG = addItem(mnuLoad, "mnuLoadIMG");
    mnuLoadIMG->setShortcut(QKeySequence::Open);
    mnuLoadTxi = addItem(mnuLoad, "mnuLoadTxi");
    mnuLoadTMP = addItem(mnuLoad, "mnuLoadTMP");
    mnuLoadSEQ = addItem(mnuLoad, "mnuLoadSEQ");
    // The sequence and SVX items are created and connected but stay off the menu.
    mnuLoadSEQ->setVisible(false);
    mnuLoadRTI = addItem(mnuLoad, "mnuLoadRTI");
    mnuLoadThumb = addItem(mnuLoad, "mnuLoadThumb");
    mnuLoadSVX = addItem(mnuLoad, "mnuLoadSVX");
    mnuLoadSVX->setVisible(false);
    mnuFile->addSeparator();
    mnuSaveMain = addSubMenu(mnuFile, "mnuSaveMain");
    mnuSave = addItem(mnuSaveMain, "mnuSave");
    mnuSave->setShortcut(QKeySequence::Save);
    mnuSaveJPG = addItem(mnuSaveMain, "mnuSaveJPG");
    mnuSaveTXI = addItem(mnuSaveMain, "mnuSaveTXI");
    mnuSaveTXI->setVisible(false);
    mnuFile->addSeparator();
    mnuSaveComposite = addSubMenu(mnuFile, "mnuSaveComposite");
    mnuSaveCompBMP = addItem(mnuSaveComposite, "mnuSaveCompBMP");
    mnuSaveCompJPG = addItem(mnuSaveComposite, "mnuSaveCompJPG");
    mnuFile->addSeparator();
    mnusetup = addItem(mnuFile, "mnusetup");
    mnuFile->addSeparator();
    mnu5918 = addItem(mnuFile, "mnu5918");
    mnuFile->addSeparator();
    mnubout = addItem(mnuFile, "mnubout");
    mnuExit = addItem(mnuFile, "mnuExit");
    mnuExit->setShortcut(QKeySequence::Quit);

    mnuedit = addBarMenu(bar, "mnuedit");
    mnucopyclip = addItem(mnuedit, "mnucopyclip");
    mnucopyclip->setShortcut(QKeySequence::Copy);
    mnucopyclip2 = addItem(mnuedit, "mnucopyclip2");
    mnucopyclip3 = addItem(mnuedit, "mnucopyclip3");
    mnuCopyVis = addItem(mnuedit, "mnuCopyVis");
    mnuCopyVis->setVisible(false);
    mnuMerge = addItem(mnuedit, "mnuMerge");
    mnuMerge->setVisible(false);

    mnuView = addBarMenu(bar, "mnuView");
    // The View menu is kept off the bar. Its item's handler is also reached through btnViewVis.
    mnuView->menuAction()->setVisible(false);
    mnuVisible = addItem(mnuView, "mnuVisible");

    // The two pop-up menus never stand on the menu bar; the image browser pops them up.
    mnuPopUp = new QMenu(this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    mnuPULoad = addItem(mnuPopUp, "mnuPULoad");
    mnuPopUp->addSeparator();
    mnuPUInfo = addItem(mnuPopUp, "mnuPUInfo");
    mnuPopUp->addSeparator();
    mnuPUPlaysound = addItem(mnuPopUp, "mnuPUPlaysound");
    // The pop-up's play item starts disabled.
    mnuPUPlaysound->setEnabled(false);
    mnuCreateDir = new QMenu(this);
    mnuCreateDir->setObjectName(QStringLiteral("mnuCreateDir"));
    mnuCreateFolder = addItem(mnuCreateDir, "mnuCreateFolder");
    mnuCreateDir->addSeparator();
    mnuRename = addItem(mnuCreateDir, "mnuRename");
}

ThreeDButton *MainMDI::addToolButton(const char *name, int leftTwips, int widthTwips, const QPixmap &picture)
{
    auto *button = new ThreeDButton(ToolPanel);
    button->setObjectName(QLatin1String(name));
    // Every button sits 15 twips from the panel's top and is 600 twips tall, inside the 645-twip
    // strip.
    button->setGeometry(Twips::rect(leftTwips, 15, widthTwips, 600));
    button->setPicture(picture);
    // Tab focus only, so clicking a button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void MainMDI::buildToolBar()
{
    using Kind = ToolButtonPictures::Kind;
    ToolPanel = new ThreeDPanel(this);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    ToolPanel->setFixedHeight(Twips::toPixels(toolPanelHeightTwips));
    SSCommand1 = addToolButton("SSCommand1", 15, 600, ToolButtonPictures::picture(Kind::Preferences));
    btnDWNLoad = addToolButton("btnDWNLoad", 600, 645, ToolButtonPictures::picture(Kind::Download));
    btnOpenImage = addToolButton("btnOpenImage", 1230, 600, ToolButtonPictures::picture(Kind::Open));
    btnSaveBMP = addToolButton("btnSaveBMP", 1815, 600, ToolButtonPictures::picture(Kind::SaveBmp));
    btnthumb = addToolButton("btnthumb", 2400, 600, ToolButtonPictures::picture(Kind::Thumbnails));
    btnTrend = addToolButton("btnTrend", 2985, 600, ToolButtonPictures::picture(Kind::BlackHot));
    btnPlaysound = addToolButton("btnPlaysound", 3570, 600, ToolButtonPictures::picture(Kind::PlaySound));
    btnEmbedSound = addToolButton("btnEmbedSound", 4155, 600, ToolButtonPictures::picture(Kind::EmbedSound));
    btnViewVis = addToolButton("btnViewVis", 4740, 600, ToolButtonPictures::picture(Kind::VisibleLight));
    // The sound and visible-light buttons start hidden, although their handlers are connected.
    btnPlaysound->hide();
    btnEmbedSound->hide();
    btnViewVis->hide();
    buildUnitGroup();
}

void MainMDI::buildUnitGroup()
{
    SSPanel5 = new ThreeDPanel(ToolPanel);
    SSPanel5->setObjectName(QStringLiteral("SSPanel5"));
    SSPanel5->setBevelOuter(ThreeDPanel::Bevel::Inset);
    // The group starts at the left edge; PlaceUnitGroup later moves it to the right end of the
    // tool strip.
    SSPanel5->setGeometry(Twips::rect(0, unitGroupTopTwips, unitGroupWidthTwips, unitGroupHeightTwips));

    SSPanel1 = new ThreeDPanel(SSPanel5);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setBevelOuter(ThreeDPanel::Bevel::None);
    SSPanel1->setAlignment(ThreeDPanel::Alignment::LeftMiddle);
    SSPanel1->setGeometry(Twips::rect(30, 45, 525, 420));
    // The list is as wide as its longest palette name needs ("BRIGHTNESS").
    Combo1 = new QComboBox(SSPanel5);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(Twips::rect(555, 60, 1290, 390));
    SSOption1 = new ThreeDOption(SSPanel5);
    SSOption1->setObjectName(QStringLiteral("SSOption1"));
    SSOption1->setGeometry(Twips::rect(1860, 15, 975, 240));
    SSOption2 = new ThreeDOption(SSPanel5);
    SSOption2->setObjectName(QStringLiteral("SSOption2"));
    SSOption2->setGeometry(Twips::rect(1860, 255, 975, 240));
}

void MainMDI::buildStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < statusPanelCount; ++i) {
        // A long path is shown shortened in its middle, whole as its tool-tip.
        QLabel *panel = i == pathPanelIndex ? new ElidedPathLabel(StatusBar1) : new QLabel(StatusBar1);
        // Names count from 1, matching the panel numbers taken by statusPanel and the text
        // methods.
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumWidth(Twips::toPixels(statusPanelWidthsTwips[i]));
        // The path panel takes what room is left.
        StatusBar1->addPermanentWidget(panel, i == pathPanelIndex ? 1 : 0);
        m_panels[i] = panel;
    }
    setStatusBar(StatusBar1);
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &MainMDI::updateClock);
    m_clock->start();
    // Filled at once, so the time and date show before the first tick a second later.
    updateClock();
}

void MainMDI::buildHiddenControls()
{
    SSPanel2 = new QWidget(this);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    // Checking this box is how the language texts get refreshed; chkLang_Click reruns them and
    // unchecks it.
    chkLang = new QCheckBox(QStringLiteral("Language"), SSPanel2);
    chkLang->setObjectName(QStringLiteral("chkLang"));
    ssComment = new ThreeDPanel(SSPanel2);
    ssComment->setObjectName(QStringLiteral("ssComment"));
    ssMemo = new ThreeDPanel(SSPanel2);
    ssMemo->setObjectName(QStringLiteral("ssMemo"));
    SSPanel2->hide();
}

void MainMDI::connectHandlers()
{
    connect(Timer1, &QTimer::timeout, this, &MainMDI::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &MainMDI::Timer2_Timer);
    connect(chkLang, &QCheckBox::toggled, this, &MainMDI::chkLang_Click);
    // This signal also fires for selections the program makes, which FillPaletteCombo and
    // mnubout_Click rely on to reapply the palette.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &MainMDI::Combo1_Click);
    connect(SSOption1, &ThreeDOption::optionClicked, this, &MainMDI::SSOption1_Click);
    connect(SSOption2, &ThreeDOption::optionClicked, this, &MainMDI::SSOption2_Click);

    // The download button and the menu item share one handler, as do SSCommand1 with Preferences
    // and btnthumb with Thumbnails below.
    connect(btnDWNLoad, &QAbstractButton::clicked, this, &MainMDI::mnu5918_Click);
    connect(btnPlaysound, &QAbstractButton::clicked, this, &MainMDI::btnPlaysound_Click);
    connect(btnEmbedSound, &QAbstractButton::clicked, this, &MainMDI::btnEmbedSound_Click);
    connect(mnuPUPlaysound, &QAction::triggered, this, &MainMDI::mnuPUPlaysound_Click);
    connect(mnuPUInfo, &QAction::triggered, this, &MainMDI::mnuPUInfo_Click);
    connect(mnuVisible, &QAction::triggered, this, &MainMDI::mnuVisible_Click);
    connect(mnusetup, &QAction::triggered, this, &MainMDI::mnusetup_Click);
    connect(SSCommand1, &QAbstractButton::clicked, this, &MainMDI::mnusetup_Click);
    connect(btnViewVis, &QAbstractButton::clicked, this, &MainMDI::mnuVisible_Click);
    connect(mnu5918, &QAction::triggered, this, &MainMDI::mnu5918_Click);
    connect(mnubout, &QAction::triggered, this, &MainMDI::mnubout_Click);
    connect(btnOpenImage, &QAbstractButton::clicked, this, &MainMDI::btnOpenImage_Click);
    connect(btnTrend, &QAbstractButton::clicked, this, &MainMDI::btnTrend_Click);
    connect(btnthumb, &QAbstractButton::clicked, this, &MainMDI::mnuLoadThumb_Click);
    connect(mnuLoadThumb, &QAction::triggered, this, &MainMDI::mnuLoadThumb_Click);
    // Numbers are the open dialog's one-based filters: BMP is 1 and RTI is 7. The sequence and SVX
    // items both use 8, "All Files".
    const std::pair<QAction *, int> loads[] = {{mnuLoadBmp, 1}, {mnuLoadTIFF, 2}, {mnuLoadJPEG, 3}, {mnuLoadIMG, 4},
                                               {mnuLoadTxi, 5}, {mnuLoadTMP, 6}, {mnuLoadRTI, 7}, {mnuLoadSEQ, 8},
                                               {mnuLoadSVX, 8}};
    for (const auto &[action, filterIndex] : loads)
        connect(action, &QAction::triggered, this, [this, filterIndex = filterIndex] { runLoadCommand(filterIndex); });
    connectCloseCommands();
    connectExportCommands();
    connectCopyCommands();
}

void MainMDI::Show()
{
    // MDIForm_Load runs only on the first Show; later calls just bring the frame forward.
    if (!m_loaded) {
        m_loaded = true;
        MDIForm_Load();
    }
    show();
    raise();
    activateWindow();
}

void MainMDI::SetWindowLanguage()
{
    const QString title = GetLangString(189, QStringLiteral("Pyrelle Viewer"));
    // With an image open, its path follows the title after a dash.
    setWindowTitle(m_state.image.gImagePath.isEmpty() ? title : title + QStringLiteral(" - ") + m_state.image.gImagePath);
    SSPanel1->setCaption(GetLangString(204, QStringLiteral("Palette")));
    Combo1->setToolTip(GetLangString(237, QStringLiteral("Set Color Palette")));
    // Takes the caption set on the line above, so screen readers name the list "Palette" in the
    // current language.
    Combo1->setAccessibleName(SSPanel1->caption());
    SSOption1->setCaption(GetLangString(113, QStringLiteral("Celsius")));
    SSOption2->setCaption(GetLangString(167, QStringLiteral("Fahrenheit")));
    SSCommand1->setToolTip(GetLangString(210, QStringLiteral("Preferences")));
    btnDWNLoad->setToolTip(GetLangString(297, QStringLiteral("Pyrelle Camfetch")));
    btnOpenImage->setToolTip(GetLangString(179, QStringLiteral("Load Image")));
    SetOpenButtonTip();
    btnSaveBMP->setToolTip(GetLangString(224, QStringLiteral("Save BMP")));
    btnthumb->setToolTip(GetLangString(275, QStringLiteral("View Thumbnails / Download Images")));
    // The tip names the direction btnTrend_Click would switch to, following m_whiteHotTip.
    btnTrend->setToolTip(m_whiteHotTip ? GetLangString(901, QStringLiteral("White Hot"))
                                       : GetLangString(108, QStringLiteral("Black Hot")));
    btnPlaysound->setToolTip(GetLangString(209, QStringLiteral("Playback Sound File")));
    btnEmbedSound->setToolTip(GetLangString(230, QStringLiteral("Save Sound Into Image")));
    btnViewVis->setToolTip(GetLangString(277, QStringLiteral("Visible Light Image")));

    const QString images = GetLangString(177, QStringLiteral("Images"));
    setMenuCaption(mnuFile, GetLangString(168, QStringLiteral("File")));
    mnuClose->setText(GetLangString(114, QStringLiteral("Close")));
    setMenuCaption(mnuLoad, GetLangString(178, QStringLiteral("Load")));
    mnuLoadBmp->setText(QStringLiteral("BMP ") + images);
    mnuLoadTIFF->setText(QStringLiteral("TIFF ") + images);
    mnuLoadJPEG->setText(QStringLiteral("JPEG ") + images);
    mnuLoadIMG->setText(QStringLiteral("SIT ") + images);
    mnuLoadTxi->setText(QStringLiteral("TXI ") + images);
    mnuLoadTMP->setText(QStringLiteral("TMP ") + images);
    mnuLoadSEQ->setText(GetLangString(222, QStringLiteral("RTV Sequence")));
    mnuLoadRTI->setText(GetLangString(221, QStringLiteral("RTI Snapshots")));
    mnuLoadThumb->setText(GetLangString(261, QStringLiteral("Thumbnails")));
    mnuLoadSVX->setText(QStringLiteral("SVX"));
    setMenuCaption(mnuSaveMain, GetLangString(223, QStringLiteral("Save")));
    mnuSave->setText(GetLangString(224, QStringLiteral("Save BMP")));
    mnuSaveJPG->setText(GetLangString(228, QStringLiteral("Save JPEG")));
    mnuSaveTXI->setText(GetLangString(231, QStringLiteral("Save TXI")));
    setMenuCaption(mnuSaveComposite, GetLangString(226, QStringLiteral("Save Composite")));
    mnuSaveCompBMP->setText(QStringLiteral("BMP"));
    mnuSaveCompJPG->setText(QStringLiteral("JPEG"));
    mnusetup->setText(GetLangString(210, QStringLiteral("Preferences")));
    mnu5918->setText(GetLangString(297, QStringLiteral("Pyrelle Camfetch")));
    mnubout->setText(GetLangString(103, QStringLiteral("About")));
    mnuExit->setText(GetLangString(166, QStringLiteral("Exit")));
    setMenuCaption(mnuedit, GetLangString(156, QStringLiteral("Edit")));
    mnucopyclip->setText(GetLangString(125, QStringLiteral("Copy Image")));
    mnucopyclip2->setText(GetLangString(128, QStringLiteral("Copy Palette Bar")));
    mnucopyclip3->setText(GetLangString(126, QStringLiteral("Copy Image With Palette Bar")));
    mnuCopyVis->setText(GetLangString(130, QStringLiteral("Copy Visual Image")));
    // The doubled ampersand shows one literal "&" instead of marking a shortcut letter.
    mnuMerge->setText(GetLangString(127, QStringLiteral("Copy IR && Visual Image")));
    setMenuCaption(mnuView, GetLangString(285, QStringLiteral("View")));
    mnuVisible->setText(GetLangString(277, QStringLiteral("Visible Light Image")));
    mnuPULoad->setText(GetLangString(179, QStringLiteral("Load Image")));
    mnuPUInfo->setText(GetLangString(174, QStringLiteral("Image Info")));
    mnuPUPlaysound->setText(GetLangString(208, QStringLiteral("Play Sound")));
    mnuCreateFolder->setText(GetLangString(135, QStringLiteral("Create Folder")));
    mnuRename->setText(GetLangString(215, QStringLiteral("Rename Folder")));
}

void MainMDI::SetOpenButtonTip()
{
    // Type 3, for example, gives "Load SIT Images", since each type word brings its own trailing
    // blank.
    btnOpenImage->setToolTip(GetLangString(178, QStringLiteral("Load")) + QLatin1Char(' ') + typeWord(openButtonType())
                             + GetLangString(177, QStringLiteral("Images")));
}

void MainMDI::SetOpenButtonType(int imageType)
{
    m_state.gOpenButtonType = imageType;
    SetOpenButtonTip();
}

int MainMDI::openButtonType() const
{
    // A negative gOpenButtonType means the button follows the current image's type.
    return m_state.gOpenButtonType >= 0 ? m_state.gOpenButtonType : m_state.image.gImageType;
}

void MainMDI::mnusetup_Click()
{
    CaptureSetup dialog(m_state, *this);
    Dialogs::current().showModal(dialog);
}

void MainMDI::MDIForm_Load()
{
    SetWindowLanguage();
    m_state.gPaletteInverted = false;
    m_state.gBusy = false;
    m_state.gClosing = false;
    m_state.gPrevUnit = m_state.gTempUnit;
    SetOpenButtonTip();
    // Only the first letter of the default unit is kept, so a setting of "F" gives "F".
    m_state.image.gStampText.Unit = m_state.gDefaultUnit.left(1);
}

void MainMDI::MDIForm_Activate()
{
    // A skip flag swallows exactly one activation and is cleared here, so the next return to the
    // frame runs in full.
    if (m_state.gSkipActivate) {
        m_state.gSkipActivate = false;
        return;
    }
    // Passing 0 lets the group go as far right as the strip allows. Only a strip narrower than
    // 2860 twips pins it to the left edge.
    PlaceUnitGroup(0);
    QCoreApplication::processEvents();
    // While gBusy is set, switchUnit ignores any unit change raised by setting the options below.
    m_state.gBusy = true;
    if (!m_view || m_view->isHidden())
        showViewWindow();
    if (m_state.image.gImagePath.isEmpty()) {
        // The list is refilled only while no image is open. A missing loadPalettes hook gives an
        // empty list, which leaves the list empty and selects nothing.
        FillPaletteCombo(m_services.loadPalettes ? m_services.loadPalettes() : QStringList());
        // A default palette outside the list's range is ignored, and FillPaletteCombo's own choice
        // stands.
        if (m_state.gDefaultPalette >= 0 && m_state.gDefaultPalette < Combo1->count())
            Combo1->setCurrentIndex(m_state.gDefaultPalette);
    }
    m_state.gBusy = true;
    // Only the first activation selects the settings' unit; later ones keep the unit the user
    // chose, so the shown texts and gTempUnit always agree.
    if (!m_unitSelected) {
        m_unitSelected = true;
        if (m_state.gDefaultUnit == QLatin1String("F")) {
            m_state.gTempUnit = QStringLiteral("F");
            SSOption2->setValue(true);
        } else {
            m_state.gTempUnit = QStringLiteral("C");
            SSOption1->setValue(true);
        }
    }
    m_state.gBusy = false;
    // Runs the palette handler on every activation; it returns early unless an image is open and
    // no load is running.
    Combo1_Click();
}

void MainMDI::PlaceUnitGroup(int leftmostTwips)
{
    // The rightmost spot keeps 10 twips to the strip's end. For example, a strip 6000 twips wide
    // gives 6000 − 2850 − 10 = 3140.
    const int right = Twips::fromPixels(ToolPanel->width()) - unitGroupWidthTwips - 10;
    // The group never goes left of leftmostTwips, so it cannot cover the buttons once the strip
    // gets narrow.
    SSPanel5->move(Twips::toPixels(std::max(right, leftmostTwips)), Twips::toPixels(unitGroupTopTwips));
    SSPanel5->update();
}

void MainMDI::MDIForm_Resize()
{
    // A minimized frame keeps its layout, so restoring it shows the group where it was.
    if (isMinimized())
        return;
    // The group must stay 45 twips clear of btnTrend's right edge.
    PlaceUnitGroup(Twips::fromPixels(btnTrend->x() + btnTrend->width()) + 45);
    Timer2->stop();
    // Restarting on each resize delays Timer2_Timer until 250 ms after the last one, so a drag
    // ends in a single pass.
    Timer2->start();
}

void MainMDI::Timer2_Timer()
{
    Timer2->stop();
    PlaceUnitGroup(Twips::fromPixels(btnTrend->x() + btnTrend->width()) + 45);
    const int minimumWidth = Twips::toPixels(minimumWidthTwips);
    const int minimumHeight = Twips::toPixels(minimumHeightTwips);
    // Only a side below its minimum grows; the other side keeps its size.
    if (width() < minimumWidth || height() < minimumHeight)
        resize(std::max(width(), minimumWidth), std::max(height(), minimumHeight));
}

void MainMDI::chkLang_Click()
{
    // Unchecking the box on the next line raises the same signal again, and this return ends that
    // second call.
    if (!chkLang->isChecked())
        return;
    chkLang->setChecked(false);
    SetWindowLanguage();
    SetOpenButtonTip();
}

void MainMDI::FillPaletteCombo(const QStringList &names)
{
    // The old selection is remembered so the refilled list can keep it.
    const int selected = Combo1->currentIndex();
    {
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
        for (int i = 0; i < names.size(); ++i)
            Combo1->addItem(names[i], i);
        // Signals stay blocked until the index is back at -1, so the setCurrentIndex below always
        // counts as a change and raises the handler exactly once.
        Combo1->setCurrentIndex(-1);
    }
    // An empty list keeps index -1 and raises no handler.
    if (Combo1->count() == 0)
        return;
    // The selection raises the palette handler, as every selection made by the program does.
    Combo1->setCurrentIndex((selected >= 0 && selected < Combo1->count()) ? selected : 0);
}

void MainMDI::Combo1_Click()
{
    if (m_state.image.gImagePath.isEmpty() || m_state.gLoading) {
        btnOpenImage->setFocus();
        return;
    }
    // With no item selected the data is invalid, p is -1, and applyPaletteToPictures does nothing.
    const int p = Combo1->currentData().isValid() ? Combo1->currentData().toInt() : -1;
    applyPaletteToPictures(p);
    keepToolValuesWhole();
    // Focus goes back to the open button on every path, so the list does not keep the keyboard.
    btnOpenImage->setFocus();
}

// The picture, both colour bars and the palette-bar canvas take the palette.
void MainMDI::applyPaletteToPictures(int p)
{
    if (p < 0 || !m_services.applyPalette)
        return;
    // The hook runs first; Picbuf3 then takes m_state.gPalette as the hook has left it.
    m_services.applyPalette(p);
    if (m_view)
        ApplyPalette(*m_view->Picbuf3, m_state.gPalette);
}

// The rotation angle and edge magnitude panels hold whole numbers.
void MainMDI::keepToolValuesWhole()
{
    if (!m_view)
        return;
    const auto whole = [](const QString &caption) {
        const double value = ParseNumber(caption);
        // Values beyond ±32767 become 0; the rest go through RoundHalfEvenToInt within the 16-bit
        // range.
        return std::abs(value) > 32767 ? 0 : RoundHalfEvenToInt(value, -32768, 32767, 0);
    };
    const int edge = whole(m_view->SSPanel7->caption());
    const int angle = whole(m_view->SSPanel5->caption());
    // Both panels are rewritten when either value is in its range. With edge 20 and angle 400,
    // neither is in range and both captions stay as they were.
    if ((edge >= 0 && edge <= 10) || (angle >= -360 && angle <= 360)) {
        m_view->SSPanel5->setCaption(QString::number(angle));
        m_view->SSPanel7->setCaption(QString::number(edge));
    }
}

// Reverses the chosen palette in the table itself, so it stays reversed until the table is
// read again; the tool-tip offers the other way round.
void MainMDI::btnTrend_Click()
{
    // Does nothing during an open or when no image is shown.
    if (m_state.gOpenBusy || m_state.image.gImagePath.isEmpty())
        return;
    const int p = Combo1->currentData().isValid() ? Combo1->currentData().toInt() : -1;
    // The list can hold more names than gPalettes has tables; such a selection does nothing.
    if (p < 0 || p >= int(m_state.gPalettes.size()))
        return;
    // The tip flips before the table is reversed, so it always names the next click's result.
    m_whiteHotTip = !m_whiteHotTip;
    btnTrend->setToolTip(m_whiteHotTip ? GetLangString(901, QStringLiteral("White Hot"))
                                       : GetLangString(108, QStringLiteral("Black Hot")));
    ReversePalette(m_state, p);
    applyPaletteToPictures(p);
    RestoreDefaultPointer();
}

void MainMDI::SSOption1_Click()
{
    switchUnit(QStringLiteral("C"));
}

void MainMDI::SSOption2_Click()
{
    switchUnit(QStringLiteral("F"));
}

// Temperatures stay in °C; a switch rewrites only the texts that show them: the slider's
// limit boxes, the scale texts with the legend and range boxes, and the background value.
void MainMDI::switchUnit(const QString &unit)
{
    // Ignored while gBusy is set, which covers the option changes MDIForm_Activate makes.
    if (m_state.gBusy)
        return;
    if (!m_state.image.gRadiometric) {
        // Without a radiometric image no temperature texts are shown, so only the unit is
        // recorded.
        m_state.gTempUnit = unit;
        return;
    }
    // Clicking the option already chosen converts nothing; without this check, the scale texts
    // would be converted twice.
    if (m_state.gTempUnit == unit)
        return;
    const bool fahrenheit = unit == QLatin1String("F");
    const auto convert = [fahrenheit](double value) { return fahrenheit ? CToF(value) : FToC(value); };
    if (m_view) {
        // The slider's limits are kept in °C and only shown in the chosen unit.
        m_view->txtRangeVMax->setText(DisplayTemperatureText(m_view->RangeV->MaxLimit(), unit));
        m_view->txtRangeVMin->setText(DisplayTemperatureText(m_view->RangeV->MinLimit(), unit));
    }
    m_state.image.gStampText.Unit = unit;
    m_state.gTempUnit = unit;
    // An empty bottom text means no scale is shown, so there is nothing to convert. When switching
    // to F, a bottom text of "20" becomes 68, because convert goes from the old unit to the new
    // one.
    if (!m_state.gScaleBottomText.trimmed().isEmpty()) {
        m_state.gScaleBottomText = ScaleText(convert(ParseNumber(m_state.gScaleBottomText)));
        m_state.gScaleTopText = ScaleText(convert(ParseNumber(m_state.gScaleTopText)));
        if (m_view)
            UpdateScaleLegend(m_state, imageView());
    }
    // The background text is in °C, so only switching to Fahrenheit converts it. For example, 25
    // is shown as 77.0, with one decimal either way.
    const double background = ParseNumber(m_state.image.gStampText.TempText);
    if (m_view)
        m_view->SSPanel23->setCaption(FormatNumber(fahrenheit ? CToF(background) : background, 1));
}

void MainMDI::mnu5918_Click()
{
    // Set before the download window opens, so the activation that follows its closing is skipped.
    m_state.gSkipActivate = true;
    if (m_services.showDownloadWindow) {
        m_services.showDownloadWindow(*this);
        return;
    }
    Dialogs::current().messageBox(GetLangString(957, QStringLiteral("The camera download window is not part of this version yet.")),
                                  MsgBoxButtons::Ok, MsgBoxIcon::Information);
}

void MainMDI::ShowImageInfo(int cell)
{
    m_state.gSkipActivate = true;
    // The flag is set only while the dialog is filled from the thumbnail, and cleared before the
    // dialog is shown.
    m_state.gInfoFilling = true;
    frmImageInfo dialog(m_state, *this, m_thumbnailCells);
    dialog.FillFromThumbnail(cell);
    m_state.gInfoFilling = false;
    Dialogs::current().showModal(dialog);
}

void MainMDI::mnuPUInfo_Click()
{
    if (m_thumbnailCells)
        ShowImageInfo(m_thumbnailCells->popupCell());
}

void MainMDI::mnuVisible_Click()
{
    // The window is created once and kept; the destructor deletes it.
    if (!m_visible)
        m_visible = new frmVisible(m_state, *this);
    if (m_attachments)
        m_visible->Picbuf1->Picture().CopyFrom(false, m_attachments->Picbuf3, false);
    m_visible->Form_Activate();
    m_visible->show();
    m_visible->raise();
    m_visible->activateWindow();
    m_state.gVisibleShown = true;
}

frmVisible *MainMDI::visibleWindow() const
{
    return m_visible;
}

void MainMDI::UnloadVisibleWindow()
{
    // The window object stays after closing, and gVisibleShown is cleared even when no window
    // exists.
    if (m_visible)
        m_visible->close();
    m_state.gVisibleShown = false;
}

void MainMDI::mnubout_Click()
{
    m_state.gBusy = true;
    // The palette index is remembered because the About box may change the list's selection.
    const int remembered = Combo1->currentIndex();
    {
        About box(m_state, *this);
        Dialogs::current().showModal(box);
    }
    if (m_view)
        m_view->update();
    // Setting the remembered index raises the palette handler only if the selection actually
    // changed.
    if (m_state.gColorCount <= 256 && !m_state.image.gImagePath.isEmpty())
        Combo1->setCurrentIndex(remembered);
    ToolPanel->update();
}

void MainMDI::btnOpenImage_Click()
{
    if (m_state.gOpenBusy)
        return;
    // For example, a current image of type 3 opens the dialog on filter 4 (SIT); a type outside 0
    // to 7 falls back to filter 1 (BMP).
    const int type = openButtonType();
    // The Load items' filters follow the type numbers: type t is filter t + 1.
    runLoadCommand((type >= 0 && type <= 7) ? type + 1 : 1);
}

// The browser reads its thumbnails into pictures of its own, so the current image needs no
// saving. A browser that ends without saying how counts as closed without a choice.
void MainMDI::mnuLoadThumb_Click()
{
    // gBrowserState 99 marks a browser that is already open, so a second request while it runs is
    // ignored.
    if (m_state.gOpenBusy || m_state.gBrowserState == 99 || !m_services.showImageBrowser)
        return;
    m_state.gOpenBusy = true;
    m_state.gLoading = true;
    m_state.gBusy = true;
    m_state.gBrowserState = 99;
    const Qt::WindowStates remembered = windowState();
    m_services.showImageBrowser();
    // The browser may change the frame's window state; the remembered state is put back
    // afterwards.
    setWindowState(remembered);
    // State 0 means the browser chose an image. gLoading and gBusy are not cleared here; they stay
    // set for the open hook.
    if (m_state.gBrowserState == 0) {
        if (viewPict())
            imageView().setRangeModeColour(192);
        m_state.gLoading = true;
        if (m_services.openCurrentImage)
            m_services.openCurrentImage();
        m_state.gOpenBusy = false;
        return;
    }
    // Any other ending, including the untouched 99, resets the browser state and clears all three
    // busy flags.
    m_state.gBrowserState = 0;
    m_state.gOpenBusy = false;
    m_state.gLoading = false;
    m_state.gBusy = false;
}

void MainMDI::runLoadCommand(int filterIndex)
{
    // The check also refuses a load while the image browser is open.
    if (m_state.gOpenBusy || m_state.gBrowserState == 99)
        return;
    LoadDialog(filterIndex);
}

void MainMDI::LoadDialog(int filterIndex)
{
    m_state.gOpenBusy = true;
    m_state.gLoading = true;
    m_state.gBusy = true;
    // A pending gStartFile skips the dialog and opens that path, which Timer1_Timer has already
    // copied into gImagePath.
    bool goAhead = !m_state.gStartFile.isEmpty();
    if (!goAhead) {
        FileDialogRequest request;
        request.filter = openFilter();
        request.filterIndex = filterIndex;
        // Starts in the last source folder if it can still be used, otherwise in the home folder.
        request.initialFolder = FolderPlaces::usableOrHome(m_state.gSourcePath);
        const FileDialogResult result = Dialogs::current().openFile(request);
        // A cancelled dialog or an empty path leaves the current image and clears the loading
        // flags.
        if (result.accepted && !result.filePath.isEmpty()) {
            m_state.image.gImagePath = result.filePath;
            m_state.image.gImageName = QFileInfo(result.filePath).fileName();
            goAhead = true;
        }
    }
    if (goAhead) {
        // Cleared so the next load command shows the dialog again.
        m_state.gStartFile.clear();
        if (m_services.openCurrentImage) {
            m_services.openCurrentImage();
        } else {
            // With no open hook, nothing would ever clear the flags, so they are cleared here.
            m_state.gLoading = false;
            m_state.gBusy = false;
        }
    } else {
        m_state.gLoading = false;
        m_state.gBusy = false;
    }
    // gOpenBusy is cleared on every path; when the hook was called, gLoading and gBusy are left as
    // it set them.
    m_state.gOpenBusy = false;
}

void MainMDI::Timer1_Timer()
{
    // Stopped first so the load runs once, however long it takes.
    Timer1->stop();
    m_state.gOpenBusy = true;
    m_state.gLoading = true;
    m_state.gBusy = true;
    // Paths keep the case the user gave them; the name is what follows the last folder mark.
    m_state.image.gImagePath = m_state.gStartFile;
    // With no '/' in the path, lastIndexOf gives -1 and the whole string becomes the name.
    m_state.image.gImageName = m_state.gStartFile.mid(m_state.gStartFile.lastIndexOf(QLatin1Char('/')) + 1);
    // With gStartFile set, LoadDialog skips the dialog, so filter 4 is used only when gStartFile
    // is empty.
    LoadDialog(4);
}

void MainMDI::endProgram(int code)
{
    // Without the hook, std::exit ends the process without closing any windows.
    if (m_services.endProgram)
        m_services.endProgram(code);
    else
        std::exit(code);
}

QString MainMDI::statusPanelText(int panel) const
{
    QLabel *label = statusPanel(panel);
    // The path panel returns the whole path, not the shortened text it shows.
    if (const auto *path = qobject_cast<const ElidedPathLabel *>(label))
        return path->path();
    return label ? label->text() : QString();
}

void MainMDI::setStatusPanelText(int panel, const QString &text)
{
    QLabel *label = statusPanel(panel);
    if (auto *path = qobject_cast<ElidedPathLabel *>(label))
        path->setPath(text);
    else if (label)
        label->setText(text);
}

QLabel *MainMDI::statusPanel(int panel) const
{
    // Panels count from 1. A number outside 1 to statusPanelCount gives null, so reading returns
    // an empty string and writing does nothing.
    if (panel < 1 || panel > statusPanelCount)
        return nullptr;
    return m_panels[panel - 1];
}

void MainMDI::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    // Short formats of the user's locale, refreshed each second by m_clock.
    m_panels[6]->setText(locale.toString(now.time(), QLocale::ShortFormat));
    m_panels[7]->setText(locale.toString(now.date(), QLocale::ShortFormat));
}

ViewPict *MainMDI::viewPict() const
{
    return m_view;
}

ImageView &MainMDI::imageView()
{
    // The ViewerWindows object serves as the ImageView; it exists from construction on.
    return *m_windows;
}

void MainMDI::showViewWindow()
{
    // The view is created and loaded once; later calls only show it again.
    if (!m_view) {
        m_view = new ViewPict(m_state, *this, m_clientArea);
        m_clientLayout->addWidget(m_view);
        m_view->Form_Load();
    }
    m_view->show();
}

void MainMDI::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only the frame becoming active counts; losing activation is ignored.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // Closing the frame's own drop-down or menu is no return to the frame: the palette just
    // chosen in the list stays.
    if (m_popupFocusReturn->focusCameFromOwnPopup())
        return;
    // One return to the frame is one activation: a skipped one leaves the view alone too.
    const bool skipped = m_state.gSkipActivate;
    // Whether the activation was skipped is read before this call, because MDIForm_Activate clears
    // the flag.
    MDIForm_Activate();
    if (!skipped && m_view && !m_view->isHidden())
        m_view->Form_Activate();
}

void MainMDI::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void MainMDI::closeEvent(QCloseEvent *event)
{
    // MDIForm_QueryUnload may refuse the close; the windows below are closed only if the event is
    // still accepted.
    MDIForm_QueryUnload();
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        UnloadVisibleWindow();
    if (event->isAccepted() && m_view)
        m_view->close();
}

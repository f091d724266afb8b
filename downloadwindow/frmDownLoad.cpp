/*
 * Builds the camera download window and runs it up to the start of a run. The constructor creates
 * every control at a fixed twip position, connects the handlers, then loads texts and settings;
 * the first activation opens the camera and lists its folders into cboCamFolders, each item
 * carrying its image count. The format and option boxes decide which buttons are enabled and
 * whether the wide image-options column shows. mTargetPath and m_targetUse together track the
 * target folder: the one Download.ini remembers and whether it can be written to. Closing waits
 * while a run or a camera call is under way, and unloading saves the settings and releases the
 * camera once.
 */
#include "downloadwindow/frmDownLoad.h"

#include "common/NumberFormat.h"
#include "common/ParseNumber.h"
#include "common/TemperatureUnits.h"
#include "downloadwindow/DownloadIni.h"
#include "downloadwindow/TransportSettings.h"
#include "downloadwindow/WindowGeometry.h"
#include "imaging/display/PaletteBarName.h"
#include "imaging/display/PaletteFile.h"
#include "imaging/display/Palettes.h"
#include "platform/Dialogs.h"
#include "platform/FolderPlaces.h"
#include "platform/PartialFiles.h"
#include "platform/SettingsFile.h"
#include "platform/PictureBuffer.h"
#include "platform/widgets/DriveList.h"
#include "platform/widgets/FolderList.h"
#include "platform/widgets/NamedControl.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/SelectAllText.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDOption.h"
#include "platform/widgets/ThreeDPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// In twips like every rectangle below: 6765 / 15 gives a fixed height of 451 pixels.
constexpr int WindowHeight = 6765;

// Each twip value is divided by 15 and truncated, so QRect(60, 120, 6735, 315) lands at (4, 8)
// with a size of 449 by 21 pixels.
template<typename Control>
Control *placed(QWidget *parent, const char *name, const QRect &twips)
{
    auto *control = namedControl<Control>(parent, name);
    control->setGeometry(TwipsToPixels(twips));
    return control;
}

// A caption panel shows a text at its left middle unless told otherwise; the image-options frames
// align theirs at the top.
ThreeDPanel *captionPanel(QWidget *parent, const char *name, const QRect &twips,
                          ThreeDPanel::Alignment alignment = ThreeDPanel::Alignment::LeftMiddle)
{
    auto *panel = placed<ThreeDPanel>(parent, name, twips);
    panel->setAlignment(alignment);
    return panel;
}

// The panels that show values (counts, status, progress) get an inset outer bevel, unlike the flat
// caption panels beside them.
ThreeDPanel *valuePanel(QWidget *parent, const char *name, const QRect &twips)
{
    auto *panel = placed<ThreeDPanel>(parent, name, twips);
    panel->setBevelOuter(ThreeDPanel::Bevel::Inset);
    return panel;
}

} // namespace

// Order matters: connectHandlers needs the controls to exist, and Form_Load runs with the handlers
// already connected, so what it sets on the controls goes through their handlers.
frmDownLoad::frmDownLoad(DownloadWindowSetup setup, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("frmDownLoad"));
    createControls();
    connectHandlers();
    Form_Load();
}

frmDownLoad::~frmDownLoad()
{
    // closeEvent may already have unloaded the window; m_unloaded keeps the settings from being
    // saved and the camera from being released a second time.
    if (!m_unloaded)
        Form_Unload();
}

// mid keeps at most the first PaletteCount names, or all of them when there are fewer.
QStringList frmDownLoad::PaletteNames()
{
    // The palettes of palette.dta; the viewer's ISOTHERM copy is never offered.
    return ::PaletteNames().mid(0, PaletteFile::PaletteCount);
}

void frmDownLoad::createControls()
{
    // Starts narrow; dwnCheckOptions widens the window and moves Command1 whenever BMP or JPEG is
    // ticked.
    setFixedSize(TwipsToPixels(QSize(NarrowWidth, WindowHeight)));
    createFolderColumn();
    createImageOptions();
    Command1 = placed<ThreeDButton>(this, "Command1", QRect(NarrowCloseLeft, 120, 1185, 405));
    // The hidden chkAbort holds a pending stop request: cmdAbort_Click ticks it.
    chkAbort = namedControl<QCheckBox>(this, "chkAbort");
    chkAbort->setText(QStringLiteral("Abort"));
    chkAbort->hide();
    txtOvr = namedControl<QLineEdit>(this, "txtOvr");
    txtOvr->setText(QStringLiteral("-1"));
    txtOvr->hide();
}

void frmDownLoad::createFolderColumn()
{
    // The left column, stacked top to bottom in twips, is the same in the narrow and the wide
    // window.
    SSPanel4 = captionPanel(this, "SSPanel4", QRect(60, 120, 6735, 315));
    cboCamFolders = placed<QComboBox>(this, "cboCamFolders", QRect(60, 465, 6735, 315));
    SSPanel12 = captionPanel(this, "SSPanel12", QRect(60, 900, 6735, 315));
    SSPanel13 = captionPanel(this, "SSPanel13", QRect(60, 1290, 1335, 315));
    Drive2 = placed<DriveList>(this, "Drive2", QRect(1455, 1290, 5340, 315));
    Dir2 = placed<FolderList>(this, "Dir2", QRect(60, 1665, 6735, 2250));
    Label1 = placed<QLabel>(this, "Label1", QRect(60, 4005, 2400, 255));
    chkSIT = placed<QCheckBox>(this, "chkSIT", QRect(60, 4290, 900, 285));
    chkBMP = placed<QCheckBox>(this, "chkBMP", QRect(1020, 4290, 900, 285));
    chkJPEG = placed<QCheckBox>(this, "chkJPEG", QRect(1980, 4290, 900, 285));
    chkSIT->setText(QStringLiteral("SIT"));
    chkBMP->setText(QStringLiteral("BMP"));
    chkJPEG->setText(QStringLiteral("JPEG"));
    // The JPEG quality caption and box stay hidden until chkJPEG_Click shows them.
    sspJPGQuality = captionPanel(this, "sspJPGQuality", QRect(2940, 4275, 3000, 315), ThreeDPanel::Alignment::RightMiddle);
    sspJPGQuality->setBevelOuter(ThreeDPanel::Bevel::None);
    sspJPGQuality->hide();
    txtJPGQuality = placed<QLineEdit>(this, "txtJPGQuality", QRect(6000, 4275, 795, 315));
    txtJPGQuality->setText(QStringLiteral("95"));
    txtJPGQuality->hide();
    SSPanel2 = captionPanel(this, "SSPanel2", QRect(60, 4725, 4935, 315));
    sspImgCount = valuePanel(this, "sspImgCount", QRect(5055, 4725, 1740, 315));
    SSPanel3 = captionPanel(this, "SSPanel3", QRect(60, 5085, 4935, 315));
    sspSelImgCount = valuePanel(this, "sspSelImgCount", QRect(5055, 5085, 1740, 315));
    cmdDownload = placed<ThreeDButton>(this, "cmdDownload", QRect(60, 5505, 2175, 405));
    cmdDownloadAll = placed<ThreeDButton>(this, "cmdDownloadAll", QRect(2340, 5505, 2175, 405));
    cmdAbort = placed<ThreeDButton>(this, "cmdAbort", QRect(4620, 5505, 2175, 405));
    // The download buttons stay disabled until dwnInitCam has listed the card and dwnCheckDownload
    // finds a format and images.
    cmdDownload->setEnabled(false);
    cmdDownloadAll->setEnabled(false);
    cmdAbort->hide();
    SSPanel1 = captionPanel(this, "SSPanel1", QRect(60, 6015, 1215, 315));
    sspStatus = valuePanel(this, "sspStatus", QRect(1335, 6015, 5460, 315));
    sspStatus->setAlignment(ThreeDPanel::Alignment::LeftMiddle);
    sspStatusPct = valuePanel(this, "sspStatusPct", QRect(60, 6390, 6735, 255));
    sspStatusPct->setFloodType(ThreeDPanel::FloodType::LeftToRight);
    sspStatusPct->hide();
    // A run tells each file as it comes, faster than a screen shows.
    sspStatus->setPaintsOncePerFrame(true);
    sspStatusPct->setPaintsOncePerFrame(true);
}

void frmDownLoad::createImageOptions()
{
    // Sits at x = 6870 twips, just right of the narrow column, and shows only when dwnCheckOptions
    // finds BMP or JPEG ticked.
    sspImageOptions = captionPanel(this, "sspImageOptions", QRect(6870, 1350, 5355, 4980), ThreeDPanel::Alignment::LeftTop);
    sspImageOptions->hide();
    QWidget *options = sspImageOptions;
    Label3 = placed<QLabel>(options, "Label3", QRect(120, 300, 3960, 255));
    Combo1 = placed<QComboBox>(options, "Combo1", QRect(120, 570, 3960, 315));
    Combo1->setToolTip(QStringLiteral("Color Palette Selection"));
    // 450 by 3840 twips is 30 by 256 pixels, the size of the bar picture Form_Load writes, one
    // pixel row per palette index.
    Picbuf1 = placed<PictureView>(options, "Picbuf1", QRect(4560, 300, 450, 3840));

    // Starts at ScaleHeight; optGain_Click grows it to ManualScaleHeight so that sspCustom, placed
    // at y = 1335 inside it, becomes visible.
    SSPanel20 = captionPanel(options, "SSPanel20", QRect(120, 945, 4320, ScaleHeight), ThreeDPanel::Alignment::LeftTop);
    optGain[0] = placed<ThreeDOption>(SSPanel20, "optGain(0)", QRect(90, 300, 2520, 270));
    optGain[1] = placed<ThreeDOption>(SSPanel20, "optGain(1)", QRect(90, 630, 2520, 270));
    optGain[2] = placed<ThreeDOption>(SSPanel20, "optGain(2)", QRect(90, 960, 2520, 270));
    SSPanel25 = placed<ThreeDPanel>(SSPanel20, "SSPanel25", QRect(2700, 270, 1530, 960));
    SSPanel25->setBevelOuter(ThreeDPanel::Bevel::Inset);
    Option1[0] = placed<ThreeDOption>(SSPanel25, "Option1(0)", QRect(90, 120, 1380, 270));
    Option1[1] = placed<ThreeDOption>(SSPanel25, "Option1(1)", QRect(90, 540, 1380, 270));
    sspCustom = placed<ThreeDPanel>(SSPanel20, "sspCustom", QRect(90, 1335, 4140, 720));
    sspCustom->setBevelOuter(ThreeDPanel::Bevel::Inset);
    sspCustom->hide();
    Label4 = placed<QLabel>(sspCustom, "Label4", QRect(90, 45, 1800, 255));
    Label4->setText(QStringLiteral("Min Temp"));
    txtMinTemp = placed<QLineEdit>(sspCustom, "txtMinTemp", QRect(90, 330, 1800, 315));
    Label2 = placed<QLabel>(sspCustom, "Label2", QRect(2160, 45, 1800, 255));
    Label2->setText(QStringLiteral("Max Temp"));
    txtMaxTemp = placed<QLineEdit>(sspCustom, "txtMaxTemp", QRect(2160, 330, 1800, 315));
    // The labels name the boxes for keyboard mnemonics and screen readers, since the boxes have no
    // text of their own.
    Label4->setBuddy(txtMinTemp);
    Label2->setBuddy(txtMaxTemp);
    txtMinTemp->setAccessibleName(Label4->text());
    txtMaxTemp->setAccessibleName(Label2->text());

    SSPanel8 = captionPanel(options, "SSPanel8", QRect(120, 3180, 4320, 1770), ThreeDPanel::Alignment::LeftTop);
    chkPalBar = placed<QCheckBox>(SSPanel8, "chkPalBar", QRect(90, 255, 4140, 225));
    // Six boxes 210 twips apart from y = 480: the last spans 1530 to 1740, inside SSPanel8's 1770
    // twips. The sixth has no tooltip.
    static const char *const bandNames[] = {"chkOvlOptions(0)", "chkOvlOptions(1)", "chkOvlOptions(2)",
                                            "chkOvlOptions(3)", "chkOvlOptions(4)", "chkOvlOptions(5)"};
    static const char *const bandTips[] = {"Attach Image Date", "Attach Image Time", "Attach Image Emissivity",
                                           "Attach Palette Bar Min/Max Temperatures", "Attach User Defined Comments", ""};
    for (int i = 0; i < 6; ++i) {
        chkOvlOptions[i] = placed<QCheckBox>(SSPanel8, bandNames[i], QRect(90, 480 + i * 210, 4140, 210));
        chkOvlOptions[i]->setToolTip(QString::fromLatin1(bandTips[i]));
    }
}

void frmDownLoad::connectHandlers()
{
    connect(cboCamFolders, &QComboBox::currentIndexChanged, this, &frmDownLoad::cboCamFolders_Click);
    connect(chkSIT, &QCheckBox::toggled, this, &frmDownLoad::chkSIT_Click);
    connect(chkBMP, &QCheckBox::toggled, this, &frmDownLoad::chkBMP_Click);
    connect(chkJPEG, &QCheckBox::toggled, this, &frmDownLoad::chkJPEG_Click);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmDownLoad::Combo1_Click);
    // Each lambda captures its index, so one handler serves the whole group of options.
    for (int i = 0; i < 3; ++i)
        connect(optGain[i], &ThreeDOption::optionClicked, this, [this, i] { optGain_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(Option1[i], &ThreeDOption::optionClicked, this, [this, i] { Option1_Click(i); });
    connect(Drive2, &DriveList::Change, this, &frmDownLoad::Drive2_Change);
    connect(Dir2, &FolderList::Change, this, &frmDownLoad::Dir2_Change);
    connect(cmdAbort, &QAbstractButton::clicked, this, &frmDownLoad::cmdAbort_Click);
    connect(Command1, &QAbstractButton::clicked, this, &frmDownLoad::Command1_Click);
    connect(cmdDownload, &QAbstractButton::clicked, this, &frmDownLoad::cmdDownload_Click);
    connect(cmdDownloadAll, &QAbstractButton::clicked, this, &frmDownLoad::cmdDownloadAll_Click);
    // The filter selects a temperature box's text on focus and lets Enter move between the two
    // boxes.
    txtMinTemp->installEventFilter(this);
    txtMaxTemp->installEventFilter(this);
}

QString frmDownLoad::text(DownloadText id) const
{
    return GetDownloadText(m_setup.program, id);
}

void frmDownLoad::SetWindowLanguage()
{
    setWindowTitle(DownloadWindowCaption(m_setup.program));
    SSPanel4->setCaption(text(DownloadText::SelectCameraFolder));
    SSPanel12->setCaption(text(DownloadText::TargetOptions));
    SSPanel13->setCaption(text(DownloadText::Drive));
    // The target lists carry no caption of their own; screen readers take their frame's.
    Drive2->setAccessibleName(text(DownloadText::TargetOptions) + QLatin1Char(' ') + text(DownloadText::Drive));
    Dir2->setAccessibleName(text(DownloadText::TargetOptions));
    Label1->setText(text(DownloadText::ImageType));
    sspJPGQuality->setCaption(text(DownloadText::JpegQuality));
    txtJPGQuality->setToolTip(text(DownloadText::JpegQualityTip));
    txtJPGQuality->setAccessibleName(text(DownloadText::JpegQuality));
    SSPanel1->setCaption(text(DownloadText::Status));
    SSPanel2->setCaption(text(DownloadText::TotalCount));
    SSPanel3->setCaption(text(DownloadText::SelectedCount));
    cmdDownloadAll->setCaption(text(DownloadText::DownloadAll));
    cmdDownload->setCaption(text(DownloadText::DownloadSelected));
    cmdAbort->setCaption(text(DownloadText::AbortDownload));
    sspImageOptions->setCaption(text(DownloadText::ImageOptions));
    Label3->setText(text(DownloadText::ColorPalette));
    Combo1->setAccessibleName(text(DownloadText::ColorPalette));
    namePaletteBar();
    SSPanel20->setCaption(text(DownloadText::ScaleParameters));
    optGain[0]->setCaption(text(DownloadText::CameraDefined));
    optGain[1]->setCaption(text(DownloadText::AutoScale));
    optGain[2]->setCaption(text(DownloadText::Manual));
    Option1[0]->setCaption(text(DownloadText::Celsius));
    Option1[1]->setCaption(text(DownloadText::Fahrenheit));
    SSPanel8->setCaption(text(DownloadText::ImageOptions));
    chkPalBar->setText(text(DownloadText::AttachPaletteBar));
    // Band captions are built from parts, so the fourth reads as the image text, a space, then
    // Min/Max.
    const QString image = text(DownloadText::Image) + QLatin1Char(' ');
    chkOvlOptions[0]->setText(image + text(DownloadText::Date));
    chkOvlOptions[1]->setText(image + text(DownloadText::Time));
    chkOvlOptions[2]->setText(image + text(DownloadText::Emissivity));
    chkOvlOptions[3]->setText(image + text(DownloadText::Min) + QLatin1Char('/') + text(DownloadText::Max));
    chkOvlOptions[4]->setText(text(DownloadText::ImageAnnotation));
    chkOvlOptions[5]->setText(text(DownloadText::VisibleLightImage));
    Command1->setCaption(text(DownloadText::Close));
    cboCamFolders->setAccessibleName(text(DownloadText::SelectCameraFolder));
}

void frmDownLoad::Form_Load()
{
    SetWindowLanguage();
    mFirstActivate = true;
    // The combo is empty here, so adding the names makes the first one current and runs
    // Combo1_Click with index 0 before the next line clears the choice.
    Combo1->addItems(PaletteNames());
    Combo1->setCurrentIndex(-1);
    PictureBuffer &bar = Picbuf1->Picture();
    // An 8-bit picture 30 pixels wide and 256 rows high, filled next with 255 - y on each row y:
    // the top row holds index 255 and the bottom row index 0, so the bar shows the palette from
    // top to bottom.
    bar.CreateImage(8, 30, 256, 0);
    for (int y = 0; y < 256; ++y)
        bar.WriteRow(y, std::vector<qint32>(30, 255 - y));
    // True only when a loader is given and it fails; without a loader the palettes are not counted
    // as missing.
    m_withoutPalettes = m_setup.loadPalettes && !m_setup.loadPalettes();
    dwnGetUserInfo();
    // Follows dwnGetUserInfo so that it checks the target path as the settings read it.
    showTargetFolder();
    // Partial files of a run that was killed are of no use to anyone.
    if (m_targetUse == FolderPlaces::Remembered::Usable)
        PartialFiles::removeLeftovers(mTargetPath);
    sspStatusPct->setFloodPercent(0);
    sspStatus->setCaption(text(DownloadText::Initializing) + QStringLiteral("..."));
    update();
}

// A remembered target folder that cannot be used (gone, not a folder, not a full path) or
// none at all: the folder list, into whose folder the runs write, shows the home folder in
// its place (never "/"), and the status says so once the card is listed. Without a home
// folder no target is chosen until the user chooses one. The remembered folder is still what
// Download.ini keeps, until another is chosen.
void frmDownLoad::showTargetFolder()
{
    // Kept so that an unusable remembered folder can be put back once the lists show another one.
    const QString remembered = mTargetPath;
    const FolderPlaces::Remembered use = FolderPlaces::check(remembered);
    const QString shown = FolderPlaces::usableOrHome(remembered);
    if (!shown.isEmpty()) {
        mTargetPath = shown; // the drive's change follows it
        Drive2->setDrive(shown);
        Dir2->setPlaceAndPath(Drive2->Drive(), shown);
    }
    // Runs after the lists were set, so these lines decide mTargetPath and m_targetUse whatever
    // the lists' change handlers set in between.
    if (use != FolderPlaces::Remembered::Usable)
        mTargetPath = remembered;
    m_targetUse = use;
}

QString frmDownLoad::unusableTargetStatus() const
{
    using Remembered = FolderPlaces::Remembered;
    // No folder shown at all (not even the home folder) takes precedence over why the remembered
    // one was refused.
    if (Dir2->Path().isEmpty())
        return text(DownloadText::NoTargetFolder);
    switch (m_targetUse) {
    case Remembered::Gone:
        return text(DownloadText::TargetFolderMissing);
    case Remembered::NotAFolder:
        return text(DownloadText::TargetNotAFolder);
    case Remembered::Relative:
        return text(DownloadText::TargetNotFullPath);
    // A usable folder needs no word, and with none remembered the home folder is simply shown.
    case Remembered::Usable:
    case Remembered::None:
        break;
    }
    return {};
}

// A run without a target folder chosen would have nowhere it may write.
bool frmDownLoad::targetChosenOrAsk()
{
    if (!Dir2->Path().isEmpty())
        return true;
    Dialogs::current().messageBox(text(DownloadText::ChooseTargetFirst), MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
    return false;
}

void frmDownLoad::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first activation opens the camera; the window is drawn before that blocking call.
    QTimer::singleShot(100, this, [this] {
        if (mFirstActivate)
            Form_Activate();
    });
}

void frmDownLoad::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Not during a run, whose settings must not change while it goes on.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_running)
        Form_Activate();
}

void frmDownLoad::Form_Activate()
{
    dwnCheckOptions();
    repaint();
    if (mFirstActivate) {
        // Cleared before dwnInitCam, whose message boxes take the focus away and give it back:
        // that reactivation must not open the camera again.
        mFirstActivate = false;
        dwnInitCam();
    }
}

void frmDownLoad::dwnInitCam()
{
    // Said before the camera opens, since that is when the library reads the file.
    SettingsFile::tell(TransportSettings::refusalMessage());
    // Every path below reaches restoreOverrideCursor; there is no early return.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool downloadAllEnabled = false;
    if (!m_camera.Init()) {
        setStatus(text(DownloadText::ErrorInitializing), DarkRed);
        // A control that could not even be made, or a device that did not open (none there, or
        // something that is no camera's line), is no camera that did not answer: say why.
        if (const QString why = m_camera.CreationError(); !why.isEmpty())
            Dialogs::current().messageBox(why, MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
        else if (!m_camera.UnopenedDevice().isEmpty())
            Dialogs::current().messageBox(QStringList{text(DownloadText::DeviceNotOpened), m_camera.UnopenedDevice(),
                                                      m_camera.DeviceRefusalReason(), text(DownloadText::DeviceNamedWhere)}
                                              .join(QStringLiteral("\r\n")),
                                          MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
    } else {
        sspStatus->setCaption(text(DownloadText::Retrieving) + QStringLiteral("..."));
        sspStatus->repaint();
        int total = 0;
        if (!m_camera.GetCF()) {
            setStatus(text(DownloadText::FailedToRead), DarkRed);
        } else {
            const int folders = m_camera.HowManyFolders();
            // Blocked so that clearing and filling the list runs cboCamFolders_Click for no item.
            cboCamFolders->blockSignals(true);
            cboCamFolders->clear();
            mFolderNames.clear();
            for (int i = 0; i < folders; ++i) {
                const QString name = m_camera.GetFolderName(i);
                const int count = m_camera.HowManyFiles(i);
                // The card root is record 0, whatever name the camera gives it.
                const QString shown = (i == 0) ? QStringLiteral("ROOT") : name;
                mFolderNames << shown;
                total += count;
                // Folders after the root are indented: a root with 5 files reads "ROOT  - 5 " and
                // then the images text, and folder 1 named X with 12 files reads "     X  - 12 "
                // and the same text; the count also goes into the item's data.
                const QString item = (i > 0 ? QStringLiteral("     ") : QString()) + shown + QStringLiteral("  - ")
                                     + QString::number(count) + QLatin1Char(' ') + text(DownloadText::Images);
                cboCamFolders->addItem(item, count);
            }
            cboCamFolders->setCurrentIndex(-1);
            cboCamFolders->blockSignals(false);
            downloadAllEnabled = true;
            const bool anyFormat = chkSIT->isChecked() || chkBMP->isChecked() || chkJPEG->isChecked();
            if (anyFormat)
                showReady();
            else
                setStatus(text(DownloadText::SelectImageFormat));
        }
        // Shows 0 when the card could not be read.
        sspImgCount->setCaption(QString::number(total));
    }
    cmdDownloadAll->setEnabled(downloadAllEnabled);
    // Disabled here, yet selecting item 0 on the next line runs cboCamFolders_Click, which enables
    // it again when that folder has images and a format is ticked.
    cmdDownload->setEnabled(false);
    if (cboCamFolders->count() > 0)
        cboCamFolders->setCurrentIndex(0);
    // The target warning replaces the ready status only when the card was listed.
    if (const QString unusable = unusableTargetStatus(); downloadAllEnabled && !unusable.isEmpty())
        setStatus(unusable);
    QApplication::restoreOverrideCursor();
    if (m_closeWhenAnswered)
        QTimer::singleShot(0, this, &QWidget::close);
}

void frmDownLoad::cboCamFolders_Click()
{
    QString count = QStringLiteral("0");
    const int chosen = cboCamFolders->currentIndex();
    // No folder chosen, or an item whose count is not positive, shows 0 selected.
    if (chosen >= 0 && cboCamFolders->itemData(chosen).toInt() > 0)
        count = QString::number(cboCamFolders->itemData(chosen).toInt());
    sspSelImgCount->setCaption(count);
    dwnCheckDownload();
}

void frmDownLoad::dwnCheckDownload()
{
    // Nothing changes during a run or while the card shows no image; the counts are read back from
    // the captions.
    if (m_running || ParseNumber(sspImgCount->caption()) <= 0)
        return;
    if (chkSIT->isChecked() || chkBMP->isChecked() || chkJPEG->isChecked()) {
        cmdDownloadAll->setEnabled(true);
        cmdDownload->setEnabled(ParseNumber(sspSelImgCount->caption()) > 0);
        showReady();
    } else {
        cmdDownloadAll->setEnabled(false);
        cmdDownload->setEnabled(false);
        setStatus(text(DownloadText::SelectImageFormat));
    }
}

void frmDownLoad::dwnCheckOptions()
{
    // Only BMP and JPEG pictures use the palette, scale and overlay options; SIT files are kept as
    // they are.
    const bool wide = chkBMP->isChecked() || chkJPEG->isChecked();
    setFixedWidth(PixelsFromTwips(wide ? WideWidth : NarrowWidth));
    Command1->move(PixelsFromTwips(wide ? WideCloseLeft : NarrowCloseLeft), Command1->y());
    sspImageOptions->setVisible(wide);
}

void frmDownLoad::chkSIT_Click()
{
    dwnCheckDownload();
}

void frmDownLoad::chkBMP_Click()
{
    dwnCheckOptions();
    dwnCheckDownload();
}

void frmDownLoad::chkJPEG_Click()
{
    txtJPGQuality->setVisible(chkJPEG->isChecked());
    sspJPGQuality->setVisible(chkJPEG->isChecked());
    dwnCheckOptions();
    dwnCheckDownload();
}

void frmDownLoad::Combo1_Click()
{
    // Index -1 (no palette chosen) keeps the previous mPalette, but the bar is still rebuilt and
    // renamed.
    const int chosen = Combo1->currentIndex();
    if (chosen >= 0 && chosen < Combo1->count() && m_setup.palette)
        mPalette = m_setup.palette(chosen);
    Picbuf1->Picture().CreatePalette(mPalette);
    Picbuf1->Refresh();
    namePaletteBar();
}

void frmDownLoad::namePaletteBar()
{
    const int shown = Combo1->currentIndex();
    // Reversed only when a check is given and a palette is chosen.
    const bool reversed = m_setup.paletteReversed && shown >= 0 && m_setup.paletteReversed(shown);
    Picbuf1->setAccessibleName(PaletteBarName(Combo1->currentText(), reversed));
}

void frmDownLoad::optGain_Click(int index)
{
    // Index 2 is the Manual option, the only one with its own temperature limits.
    const bool manual = index == 2;
    sspCustom->setVisible(manual);
    SSPanel20->resize(SSPanel20->width(), PixelsFromTwips(manual ? ManualScaleHeight : ScaleHeight));
    if (manual)
        txtMinTemp->setFocus();
}

void frmDownLoad::Option1_Click(int index)
{
    // A click on the unit already shown converts nothing.
    const bool changed = index != m_shownUnit;
    // Updated even while settings load, so that the values loaded with a unit are not converted.
    m_shownUnit = index;
    if (mLoadingSettings || !changed)
        return;
    for (QLineEdit *box : {txtMinTemp, txtMaxTemp}) {
        if (box->text().isEmpty())
            continue;
        // Index 1 is Fahrenheit: a box showing 20 in Celsius becomes 68, formatted to one decimal;
        // empty boxes stay empty.
        const double value = ParseNumber(box->text());
        box->setText(FormatNumber(index == 1 ? CToF(value) : FToC(value), 1));
    }
}

bool frmDownLoad::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box, [box] { SelectAllText(box); });
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (box == txtMinTemp ? txtMaxTemp : txtMinTemp)->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A chosen folder that went leaves no folder chosen and stays the remembered one, as one
// found gone at start does.
void frmDownLoad::Dir2_Change()
{
    if (Dir2->Path().isEmpty()) {
        m_targetUse = FolderPlaces::Remembered::Gone;
        return;
    }
    mTargetPath = Dir2->Path();
    m_targetUse = FolderPlaces::Remembered::Usable;
}

// The remembered folder while it is usable and on the new drive, else the drive itself.
void frmDownLoad::Drive2_Change()
{
    const QString drive = Drive2->Drive();
    // placeHolding answers which of the given places holds the path; equal to the drive means the
    // remembered folder lies on it.
    if (m_targetUse == FolderPlaces::Remembered::Usable && FolderPlaces::placeHolding(mTargetPath, {drive}) == drive)
        Dir2->setPlaceAndPath(drive, mTargetPath);
    else
        Dir2->setPlace(drive);
}

void frmDownLoad::cmdAbort_Click()
{
    // A press that reaches the button once its run has hidden it (a screen reader's, or a click
    // let through as the run ends) has nothing to stop, and must not stop the next run at its
    // first file.
    if (!m_running || cmdAbort->isHidden())
        return;
    sspStatus->setCaption(text(DownloadText::AbortPending) + QStringLiteral("...."));
    sspStatus->repaint();
    // The request stays in the hidden chkAbort until the run reads it.
    chkAbort->setChecked(true);
}

void frmDownLoad::Command1_Click()
{
    close();
}

void frmDownLoad::closeEvent(QCloseEvent *event)
{
    // While a run goes on, closing asks it to stop; the window stays until the run has ended.
    if (m_running) {
        // The same as pressing Abort; the run's end must then close the window again.
        cmdAbort_Click();
        event->ignore();
        return;
    }
    // The camera is still answering the listing: the window closes once it has answered.
    if (m_camera.Calling()) {
        m_closeWhenAnswered = true;
        event->ignore();
        return;
    }
    if (!m_unloaded)
        Form_Unload();
    event->accept();
}

void frmDownLoad::Form_Unload()
{
    // Set first, so that the destructor does not unload again.
    m_unloaded = true;
    dwnSaveUserInfo();
    // Settings are saved before the camera is released.
    m_camera.UnInit();
}

// Ready, or, when the card read left entries out, ready with how many cannot be downloaded.
void frmDownLoad::showReady()
{
    // Counted by the card read; a positive count turns the status dark red.
    const int leftOut = m_camera.LeftOutCount();
    if (leftOut > 0)
        setStatus(GetDownloadCountText(m_setup.program, DownloadText::ReadyLeftOut, leftOut), DarkRed);
    else
        setStatus(text(DownloadText::Ready));
}

void frmDownLoad::setStatus(const QString &status)
{
    // Keeps the current colour: a status shown after a red one stays red until a coloured call
    // changes it.
    sspStatus->setCaption(status);
}

void frmDownLoad::setStatus(const QString &status, quint32 colour)
{
    sspStatus->setForeColor(colour);
    sspStatus->setCaption(status);
}

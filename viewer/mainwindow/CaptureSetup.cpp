/*
 * Builds and runs the preferences dialog over the shared ViewerState and the main frame. The
 * constructor lays out the controls in twips, wires their signals and then calls Form_Load, which
 * copies the frame's palette names, loads the current values and centres the window. Showing the
 * dialog runs Form_Activate, which refreshes the folder captions. Picking a language applies it at
 * once to the state and to every open window. Save copies the controls into the state and the
 * frame, writes Viewer2.ini and the language setting, and accepts. Every other way out restores
 * the language held in LanguageAtLoad.
 */
#include "viewer/mainwindow/CaptureSetup.h"

#include "common/LangStrings.h"
#include "imaging/state/ViewerState.h"
#include "platform/Dialogs.h"
#include "platform/FolderPlaces.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsStore.h"
#include "platform/WholeFileWriter.h"
#include "platform/widgets/DriveList.h"
#include "platform/widgets/FolderList.h"
#include "platform/widgets/NamedControl.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDOption.h"
#include "platform/widgets/ThreeDPanel.h"
#include "platform/widgets/WindowKeys.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/frmVisible.h"
#include "viewer/view/Twips.h"
#include "viewer/view/ViewPict.h"
#include "viewer/view/ViewerIniSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScreen>

namespace {

// At most 11 palettes are offered, even when the frame lists more.
constexpr int paletteChoices = 11;

// Where Restore Defaults points both folders.
QString defaultFolder()
{
    return FolderPlaces::home();
}

// A list with no folder chosen saves none (never "/", where its tree starts).
QString shownFolder(const FolderList &folders)
{
    // The caption gets two spaces of padding, which Command1_Click trims off again. For example,
    // "/data" is shown as "  /data" and saved as "/data".
    return folders.Path().isEmpty() ? QString() : QStringLiteral("  ") + folders.Path();
}

// A folder whose name cannot stand on its line of Viewer2.ini is used now but not kept; each
// is named by the caption over its list.
void tellFoldersNotKept(const QString &iniPath, const QList<int> &lines, const QString &sourceCaption,
                        const QString &targetCaption)
{
    QStringList names;
    // Any line other than the source folder's is named with the target caption. When no line is
    // given, no message is shown.
    for (const int line : lines)
        names << (line == ViewerIniSettings::SourceFolder ? sourceCaption : targetCaption);
    if (!names.isEmpty())
        Dialogs::current().messageBox(SettingsFile::notKeptMessage(iniPath, names), MsgBoxButtons::Ok,
                                      MsgBoxIcon::Exclamation);
}

ThreeDPanel *captionPanel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *panel = namedControl<ThreeDPanel>(parent, name);
    panel->setGeometry(geometry);
    // Caption panels are flat, with text at the left and centred vertically.
    panel->setBevelOuter(ThreeDPanel::Bevel::None);
    panel->setAlignment(ThreeDPanel::Alignment::LeftMiddle);
    return panel;
}

} // namespace

CaptureSetup::CaptureSetup(ViewerState &state, MainMDI &frame) : QDialog(&frame), m_state(state), m_frame(frame)
{
    setObjectName(QStringLiteral("CaptureSetup"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is fixed from the design twips, so the dialog cannot be resized.
    setFixedSize(Twips::toPixels(designWidthTwips), Twips::toPixels(designHeightTwips));

    SSPanel32 = captionPanel(this, "SSPanel32", Twips::rect(120, 120, 3000, 360));
    cboLanguage = namedControl<QComboBox>(this, "cboLanguage");
    cboLanguage->setGeometry(Twips::rect(3240, 120, 2400, 360));
    cboLanguage->addItems({QStringLiteral("English"), QStringLiteral("German"), QStringLiteral("Spanish")});
    // No language is selected until LoadValues picks gLangIndex. The item order is the index
    // order: English 0, German 1, Spanish 2.
    cboLanguage->setCurrentIndex(-1);

    // The names follow buildFolderGroup's parameter order: group, caption, drive list, folder list
    // and shown-path panel. The source group sits at 120 twips from the left and the target group
    // at 4425.
    const char *const sourceNames[5] = {"SSPanel9", "SSPanel12", "Drive1", "Dir1", "SSPanel10"};
    buildFolderGroup(120, SSPanel9, SSPanel12, Drive1, Dir1, SSPanel10, sourceNames);
    const char *const targetNames[5] = {"SSPanel1", "SSPanel3", "Drive2", "Dir2", "SSPanel2"};
    buildFolderGroup(4425, SSPanel1, SSPanel3, Drive2, Dir2, SSPanel2, targetNames);

    SSPanel4 = captionPanel(this, "SSPanel4", Twips::rect(120, 5940, 4170, 330));
    Combo2 = namedControl<QComboBox>(this, "Combo2");
    Combo2->setGeometry(Twips::rect(120, 6270, 4170, 360));
    SSPanel13 = captionPanel(this, "SSPanel13", Twips::rect(4425, 5940, 4170, 330));
    Combo1 = namedControl<QComboBox>(this, "Combo1");
    Combo1->setGeometry(Twips::rect(4425, 6270, 4170, 360));
    SSPanel5 = captionPanel(this, "SSPanel5", Twips::rect(120, 6780, 8475, 330));
    SSOption1 = namedControl<ThreeDOption>(this, "SSOption1");
    SSOption1->setGeometry(Twips::rect(120, 7110, 2400, 330));
    SSOption2 = namedControl<ThreeDOption>(this, "SSOption2");
    SSOption2->setGeometry(Twips::rect(2640, 7110, 2400, 330));

    Command1 = namedControl<ThreeDButton>(this, "Command1");
    Command1->setGeometry(Twips::rect(120, 7800, 2400, 540));
    Command2 = namedControl<ThreeDButton>(this, "Command2");
    Command2->setGeometry(Twips::rect(2640, 7800, 3435, 540));
    Command3 = namedControl<ThreeDButton>(this, "Command3");
    Command3->setGeometry(Twips::rect(6195, 7800, 2400, 540));
    // With autoDefault off, a button does not become the dialog's default when it takes focus.
    for (ThreeDButton *button : {Command1, Command2, Command3})
        button->setAutoDefault(false);
    WindowKeys::SetTabOrder({cboLanguage, Drive1, Dir1, Drive2, Dir2, Combo2, Combo1, SSOption1, SSOption2, Command1,
                             Command2, Command3});
    // Escape is Return, which also takes back a language tried out.
    WindowKeys::SetCancelButton(Command3);
    // Handlers are connected before Form_Load runs. LoadValues' change to cboLanguage therefore
    // emits a signal, and LoadingValues is what keeps cboLanguage_Click from acting on it.
    connectHandlers();
    Form_Load();
}

void CaptureSetup::buildFolderGroup(int leftTwips, ThreeDPanel *&group, ThreeDPanel *&caption, DriveList *&drive,
                                    FolderList *&folders, ThreeDPanel *&shown, const char *const names[5])
{
    group = namedControl<ThreeDPanel>(this, names[0]);
    // Child geometries are relative to this group panel, not to the dialog.
    group->setGeometry(Twips::rect(leftTwips, 600, 4170, 5220));
    group->setBevelOuter(ThreeDPanel::Bevel::Inset);
    caption = captionPanel(group, names[1], Twips::rect(75, 60, 4020, 330));
    drive = namedControl<DriveList>(group, names[2]);
    drive->setGeometry(Twips::rect(75, 420, 4020, 360));
    folders = namedControl<FolderList>(group, names[3]);
    folders->setGeometry(Twips::rect(75, 840, 4020, 3780));
    shown = namedControl<ThreeDPanel>(group, names[4]);
    shown->setGeometry(Twips::rect(75, 4680, 4020, 420));
    shown->setBevelOuter(ThreeDPanel::Bevel::Inset);
    shown->setAlignment(ThreeDPanel::Alignment::LeftMiddle);
}

void CaptureSetup::connectHandlers()
{
    connect(cboLanguage, &QComboBox::currentIndexChanged, this, &CaptureSetup::cboLanguage_Click);
    connect(Drive1, &DriveList::Change, this, &CaptureSetup::Drive1_Change);
    connect(Drive2, &DriveList::Change, this, &CaptureSetup::Drive2_Change);
    connect(Dir1, &FolderList::Change, this, &CaptureSetup::Dir1_Change);
    connect(Dir2, &FolderList::Change, this, &CaptureSetup::Dir2_Change);
    connect(Command1, &QAbstractButton::clicked, this, &CaptureSetup::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &CaptureSetup::Command2_Click);
    connect(Command3, &QAbstractButton::clicked, this, &CaptureSetup::Command3_Click);
}

void CaptureSetup::Form_Load()
{
    LoadingValues = false;
    SetWindowLanguage();
    Combo1->clear();
    // Indexes here match the frame's list, because Command1_Click sets the frame's Combo1 to the
    // same index.
    for (int i = 0; i < paletteChoices && i < m_frame.Combo1->count(); ++i)
        Combo1->addItem(m_frame.Combo1->itemText(i));
    LoadValues();
    // The dialog is centred on the primary screen's full area. Without a primary screen it stays
    // where it was placed.
    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void CaptureSetup::SetWindowLanguage()
{
    setWindowTitle(GetLangString(190, QStringLiteral("Pyrelle Viewer Setup")));
    SSPanel32->setCaption(GetLangString(288, QStringLiteral("Language")));
    // Accessible names are copied from the captions over the controls, so each caption must be set
    // first.
    cboLanguage->setAccessibleName(SSPanel32->caption());
    SSPanel12->setCaption(GetLangString(248, QStringLiteral("Source Path")));
    SSPanel3->setCaption(GetLangString(255, QStringLiteral("Target Path")));
    Drive1->setAccessibleName(GetLangString(881, QStringLiteral("Source Drive")));
    Dir1->setAccessibleName(SSPanel12->caption());
    Drive2->setAccessibleName(GetLangString(882, QStringLiteral("Target Drive")));
    Dir2->setAccessibleName(SSPanel3->caption());
    SSPanel4->setCaption(GetLangString(139, QStringLiteral("Default Image Type")));
    Combo2->setAccessibleName(SSPanel4->caption());
    SSPanel13->setCaption(GetLangString(138, QStringLiteral("Default Color Palette")));
    Combo1->setAccessibleName(SSPanel13->caption());
    SSPanel5->setCaption(GetLangString(140, QStringLiteral("Default Temperature Unit")));
    SSOption1->setCaption(GetLangString(113, QStringLiteral("Celsius")));
    SSOption1->setToolTip(QStringLiteral("Display in Celsius"));
    SSOption2->setCaption(GetLangString(167, QStringLiteral("Fahrenheit")));
    SSOption2->setToolTip(QStringLiteral("Display in Fahrenheit"));
    Command1->setCaption(GetLangString(225, QStringLiteral("Save Changes")));
    Command2->setCaption(GetLangString(218, QStringLiteral("Restore Defaults")));
    Command3->setCaption(GetLangString(219, QStringLiteral("Return")));

    const QString images = GetLangString(177, QStringLiteral("Images"));
    const QStringList types = {QStringLiteral("BMP ") + images, QStringLiteral("TIFF ") + images,
                               QStringLiteral("JPEG ") + images, QStringLiteral("SIT ") + images,
                               QStringLiteral("TXI ") + images, QStringLiteral("TMP ") + images,
                               GetLangString(221, QStringLiteral("RTI Snapshots"))};
    // The list is rebuilt on every language change. The selection is kept, and signals are blocked
    // so the rebuild is not taken as a choice. On the first call the index is -1, so nothing is
    // selected until LoadValues runs. Item order matters: the index becomes gDefaultImageType.
    const int selected = Combo2->currentIndex();
    const QSignalBlocker quiet(Combo2);
    Combo2->clear();
    Combo2->addItems(types);
    Combo2->setCurrentIndex(selected);
}

void CaptureSetup::chooseFolder(DriveList *drive, FolderList *folders, const QString &folder)
{
    const QString wanted = FolderPlaces::usableOrHome(folder);
    // An empty result means there is no usable folder and no home folder either, so the list is
    // left with no folder chosen.
    if (wanted.isEmpty()) {
        folders->clearPath();
        return;
    }
    drive->setDrive(wanted);
    // The folder list is placed on the drive as the drive list resolved it after setDrive.
    folders->setPlaceAndPath(drive->Drive(), wanted);
}

void CaptureSetup::LoadValues()
{
    // The language at load is kept so that Save and reject can tell whether it changed.
    LanguageAtLoad = short(m_state.gLangIndex);
    LoadingValues = true;
    // Only 0 to 2 can be selected. Any other stored index leaves the combo empty, and
    // cboLanguage_Click ignores that.
    cboLanguage->setCurrentIndex(m_state.gLangIndex >= 0 && m_state.gLangIndex < 3 ? m_state.gLangIndex : -1);
    LoadingValues = false;
    chooseFolder(Drive1, Dir1, m_state.gSourcePath);
    chooseFolder(Drive2, Dir2, m_state.gTargetPath);
    // An index past the end of the list leaves nothing selected, and Save then stores 0.
    Combo2->setCurrentIndex(m_state.gDefaultImageType < Combo2->count() ? m_state.gDefaultImageType : -1);
    Combo1->setCurrentIndex(m_state.gDefaultPalette < Combo1->count() ? m_state.gDefaultPalette : -1);
    // Any stored unit other than exactly "F" selects Celsius.
    if (m_state.gDefaultUnit == QLatin1String("F"))
        SSOption2->setValue(true);
    else
        SSOption1->setValue(true);
}

void CaptureSetup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void CaptureSetup::Form_Activate()
{
    // Both captions are set from the lists as they stand after LoadValues. The busy flag in the
    // state is then cleared.
    Dir2_Change();
    Dir1_Change();
    m_state.gBusy = false;
}

void CaptureSetup::Drive1_Change()
{
    // Moving the folder list to the new drive fires its Change, which updates the caption.
    Dir1->setPlace(Drive1->Drive());
}

void CaptureSetup::Drive2_Change()
{
    Dir2->setPlace(Drive2->Drive());
}

void CaptureSetup::Dir1_Change()
{
    SSPanel10->setCaption(shownFolder(*Dir1));
}

void CaptureSetup::Dir2_Change()
{
    SSPanel2->setCaption(shownFolder(*Dir2));
}

void CaptureSetup::setLanguage(int index)
{
    m_state.gLangIndex = index;
    // For example, German (index 1) gives offset 1000.
    m_state.gLangOffset = index * 1000;
    ProgramLanguage::SetOffset(m_state.gLangOffset);
}

// Every open window takes the language at once.
void CaptureSetup::signalLanguageChange()
{
    // Checking each window's chkLang is how it is told. The picture window and the visible window
    // are told only when they exist, and the visible window only when it is shown.
    m_frame.chkLang->setChecked(true);
    if (ViewPict *view = m_frame.viewPict())
        view->chkLang->setChecked(true);
    if (m_state.gVisibleShown && m_frame.visibleWindow())
        m_frame.visibleWindow()->chkLang->setChecked(true);
}

void CaptureSetup::cboLanguage_Click()
{
    // Changes made by LoadValues are ignored, and so is an empty selection.
    if (LoadingValues || cboLanguage->currentIndex() < 0)
        return;
    setLanguage(cboLanguage->currentIndex());
    SetWindowLanguage();
    signalLanguageChange();
}

void CaptureSetup::Command1_Click()
{
    // The paths come from the captions with the padding trimmed. A list with no folder chosen
    // saves an empty path.
    m_state.gSourcePath = SSPanel10->caption().trimmed();
    m_state.gTargetPath = SSPanel2->caption().trimmed();
    // If nothing is selected (-1), 0 is stored.
    m_state.gDefaultImageType = std::max(0, Combo2->currentIndex());
    m_state.gDefaultPalette = std::max(0, Combo1->currentIndex());
    // The frame's palette and unit controls take on the new defaults at once.
    m_frame.Combo1->setCurrentIndex(m_state.gDefaultPalette);
    if (SSOption2->value()) {
        m_state.gDefaultUnit = QStringLiteral("F");
        m_frame.SSOption2->setValue(true);
    } else {
        m_state.gDefaultUnit = QStringLiteral("C");
        m_frame.SSOption1->setValue(true);
    }
    ViewerIniSettings settings;
    settings.sourcePath = m_state.gSourcePath;
    settings.targetPath = m_state.gTargetPath;
    settings.defaultImageType = m_state.gDefaultImageType;
    settings.defaultPalette = m_state.gDefaultPalette;
    settings.defaultUnit = m_state.gDefaultUnit;
    // Without a config folder nothing is kept: the program said so as it started.
    QString error;
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    const QString iniPath = ViewerIniSettings::filePath();
    QList<int> notKept;
    // When there is no ini path, nothing is written and nothing is shown. A failed write shows one
    // message.
    if (!iniPath.isEmpty() && !settings.write(iniPath, &error, &failure, &notKept))
        Dialogs::current().messageBox(
            WholeFileWriter::failureMessage(GetLangString(860, QStringLiteral("The settings could not be saved:")), iniPath,
                                            error, failure),
            MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
    // notKept is filled by the write. With no ini path it stays empty, so this shows nothing.
    tellFoldersNotKept(iniPath, notKept, SSPanel12->caption(), SSPanel3->caption());
    // The language is stored only when one is selected; otherwise gLangIndex is kept as it is.
    if (cboLanguage->currentIndex() >= 0)
        setLanguage(cboLanguage->currentIndex());
    // The language is kept as its index in text, for example "2" for Spanish.
    const QString storePath = SettingsStore::filePath();
    if (!storePath.isEmpty()
        && !SettingsStore::SaveSetting(QStringLiteral("VELNOR"), QStringLiteral("SOFTWARE"), QStringLiteral("Language"),
                                       QString::number(m_state.gLangIndex), &error, &failure))
        Dialogs::current().messageBox(
            WholeFileWriter::failureMessage(
                GetLangString(845, QStringLiteral("The language could not be kept for the next start:")), storePath, error,
                failure),
            MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
    // The open button offers the default kind; the open image keeps its own type.
    m_state.gImageTypeFilter = m_state.gDefaultImageType + 1;
    // The filter is one more than the type index: a TIFF default (index 1) gives filter 2.
    m_frame.SetOpenButtonType(m_state.gDefaultImageType);
    // Windows are told only when the saved language differs from the one at load.
    if (m_state.gLangIndex != LanguageAtLoad)
        signalLanguageChange();
    accept();
}

void CaptureSetup::Command2_Click()
{
    // These values are not kept until Save: BMP, Fahrenheit, the home folder for both lists, and
    // English. Setting the language to 0 goes through cboLanguage_Click, so the language switches
    // at once. The Dir*_Change calls refresh the captions directly.
    Combo2->setCurrentIndex(0);
    SSOption2->setValue(true);
    chooseFolder(Drive1, Dir1, defaultFolder());
    Dir1_Change();
    chooseFolder(Drive2, Dir2, defaultFolder());
    Dir2_Change();
    cboLanguage->setCurrentIndex(0);
}

void CaptureSetup::Command3_Click()
{
    // Return goes through reject, so it behaves exactly like Escape and the close box.
    reject();
}

// Return, Escape and the close box leave alike: a language tried out is taken back.
void CaptureSetup::reject()
{
    // Save leaves through accept, so this runs only when the dialog is left unsaved. At that point
    // gLangIndex may still hold a language that was tried out.
    if (m_state.gLangIndex != LanguageAtLoad) {
        setLanguage(LanguageAtLoad);
        signalLanguageChange();
    }
    QDialog::reject();
}

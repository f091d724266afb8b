#pragma once

#include "common/Delay.h"
#include "platform/FolderPlaces.h"

#include "downloadwindow/CameraControlHost.h"
#include "downloadwindow/DownloadTexts.h"
#include "downloadwindow/PictureConversion.h"
#include "downloadwindow/PictureSaveQueue.h"
#include "imaging/export/SitExportPicture.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class DriveList;
class FolderList;
class PictureView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ThreeDButton;
class ThreeDOption;
class ThreeDPanel;

// What the window needs of the program that shows it.
struct DownloadWindowSetup
{
    DownloadProgram program = DownloadProgram::Camfetch;
    // Fills the palette table before the settings are read (Camfetch reads palette.dta);
    // false when it could not, and the pictures that need the palette are then not made.
    std::function<bool()> loadPalettes;
    // Colours of palette p (0..17) of the program's palette table.
    std::function<std::array<quint32, 256>(int p)> palette;
    // Whether palette p runs the other way round in that table (the viewer's Black Hot /
    // White Hot); none: never.
    std::function<bool(int p)> paletteReversed;
    QString datePattern = QStringLiteral("m/dd/yyyy"); // of the text band
    QString settingsPath;                            // Download.ini
    // The time of day by which a run's pauses are measured (the half second a finished run
    // shows its full bar); tests and benchmarks give their own.
    TimeOfDayClock clock = SystemSecondsSinceMidnight;
};

// The camera download window: connects to the camera on its first activation, lists the
// memory card's folders with their image counts, keeps the target folder, the output formats
// and the picture options (in Download.ini), and downloads the chosen folder or the whole card,
// converting each SIT image into BMP and JPEG pictures.
class frmDownLoad : public QWidget
{
    Q_OBJECT

public:
    static constexpr quint32 DarkRed = 0x0000C0;
    static constexpr int WideWidth = 12375;
    static constexpr int NarrowWidth = 8670;
    static constexpr int WideCloseLeft = 10845;
    static constexpr int NarrowCloseLeft = 7140;
    static constexpr int ScaleHeight = 1455;
    static constexpr int ManualScaleHeight = 2175;

    explicit frmDownLoad(DownloadWindowSetup setup, QWidget *parent = nullptr);
    ~frmDownLoad() override;

    static QStringList PaletteNames();

    void SetWindowLanguage();
    void dwnGetUserInfo();
    void dwnSaveUserInfo();
    void dwnInitCam();
    void dwnCheckDownload();
    void dwnCheckOptions();
    void dwnCleanUp();

    void Form_Activate();
    void cboCamFolders_Click();
    void chkSIT_Click();
    void chkBMP_Click();
    void chkJPEG_Click();
    void Combo1_Click();
    void optGain_Click(int index);
    void Option1_Click(int index);
    void Drive2_Change();
    void Dir2_Change();
    void cmdAbort_Click();
    void Command1_Click();
    void cmdDownload_Click();
    void cmdDownloadAll_Click();

    bool RunGoingOn() const { return m_running; }
    CameraControlHost &Cam1() { return m_camera; }
    const QStringList &FolderNames() const { return mFolderNames; }
    QString TargetPath() const { return mTargetPath; }
    const std::array<quint32, 256> &CurrentPalette() const { return mPalette; }

    // Controls, named as the window has always named them.
    ThreeDPanel *SSPanel4;
    QComboBox *cboCamFolders;
    ThreeDPanel *SSPanel12;
    ThreeDPanel *SSPanel13;
    DriveList *Drive2;
    FolderList *Dir2;
    QLabel *Label1;
    QCheckBox *chkSIT;
    QCheckBox *chkBMP;
    QCheckBox *chkJPEG;
    ThreeDPanel *sspJPGQuality;
    QLineEdit *txtJPGQuality;
    ThreeDPanel *SSPanel1;
    ThreeDPanel *sspStatus;
    ThreeDPanel *sspStatusPct;
    ThreeDPanel *SSPanel2;
    ThreeDPanel *sspImgCount;
    ThreeDPanel *SSPanel3;
    ThreeDPanel *sspSelImgCount;
    ThreeDButton *cmdDownload;
    ThreeDButton *cmdDownloadAll;
    ThreeDButton *cmdAbort;
    ThreeDButton *Command1;
    QCheckBox *chkAbort;
    QLineEdit *txtOvr;
    ThreeDPanel *sspImageOptions;
    QLabel *Label3;
    QComboBox *Combo1;
    PictureView *Picbuf1;
    ThreeDPanel *SSPanel20;
    std::array<ThreeDOption *, 3> optGain;
    ThreeDPanel *SSPanel25;
    std::array<ThreeDOption *, 2> Option1;
    ThreeDPanel *sspCustom;
    QLineEdit *txtMinTemp;
    QLineEdit *txtMaxTemp;
    QLabel *Label4;
    QLabel *Label2;
    ThreeDPanel *SSPanel8;
    QCheckBox *chkPalBar;
    std::array<QCheckBox *, 6> chkOvlOptions;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Run;

    void createControls();
    void createFolderColumn();
    void createImageOptions();
    void connectHandlers();
    void Form_Load();
    void Form_Unload();
    void showTargetFolder();
    QString unusableTargetStatus() const;
    bool targetChosenOrAsk();
    QString text(DownloadText id) const;
    void setStatus(const QString &status);
    void showReady();
    void setStatus(const QString &status, quint32 colour);
    ExportChoices exportChoices() const;
    BandCaptions bandCaptions() const;
    // The palette bar is heard by the palette it shows.
    void namePaletteBar();

    // Download runs
    void runStart(Run &run);
    bool folderStart(Run &run, int folder);
    bool fileBody(Run &run, int folder, int file);
    bool transferFile(Run &run, int folder, int file, const QString &name, const QString &localPath);
    bool convertFile(Run &run, const QString &cameraName, const QString &sitPath);
    // The conversion of one downloaded SIT file with the window's present choices.
    PictureConversion conversion(const Run &run, const QString &sitPath, const QString &bmpPath,
                                 const QString &jpegPath) const;
    bool decidePicture(Run &run, const QString &path, const QString &shownName);
    int askOverwrite(const QString &shownName);
    void runEnd(Run &run);
    void tellHowTheRunEnded(const Run &run);
    void showFailures(const Run &run);
    bool abortAsked() const;

    DownloadWindowSetup m_setup;
    CameraControlHost m_camera;
    // A run's pictures are made and reach the disk while the next image downloads.
    PictureSaveQueue m_saves{PictureConversion::PrepareThread};
    QString mTargetPath;
    bool mLoadingSettings = false;
    // Why the remembered target folder cannot be used (Dir2 then shows the home folder), or
    // Usable; stays until the user chooses a folder.
    FolderPlaces::Remembered m_targetUse = FolderPlaces::Remembered::Usable;
    bool m_settingsRefused = false; // Download.ini is no settings file: never saved over
    bool m_withoutPalettes = false; // palette.dta was not read: no BMP or JPEG is made
    bool mFirstActivate = true;
    QStringList mFolderNames;
    std::array<quint32, 256> mPalette{};
    int m_shownUnit = -1; // the unit the range boxes are written in
    bool m_running = false;
    bool m_closeWhenAnswered = false; // closed while the camera answered the listing
    bool m_unloaded = false;
};

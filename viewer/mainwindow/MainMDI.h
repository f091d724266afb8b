#pragma once

#include <QImage>
#include <QCursor>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class ImageView;
class MainMDIAttachments;
class PictureBuffer;
class PopupFocusReturn;
enum class MsgBoxAnswer;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QVBoxLayout;
class ThreeDButton;
class ThreeDOption;
class ThreeDPanel;
class ThumbnailCells;
class ViewPict;
class ViewerWindows;
class frmVisible;
class WaveDevice;
struct ViewerServices;
struct ViewerState;

// The frame window of Viewer: menus, tool bar with the palette-and-unit group, status bar,
// the hidden helper controls, and the one view window in its client area.
class MainMDI : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int minimumWidthTwips = 10050;
    static constexpr int minimumHeightTwips = 8580;
    static constexpr int statusPanelCount = 8;

    MainMDI(ViewerState &state, ViewerServices &services, QWidget *parent = nullptr);
    ~MainMDI() override;

    // Loads the frame (once), shows it and makes it the active window.
    void Show();

    void SetWindowLanguage();
    void SetOpenButtonTip();
    // The kind the open button and its tool-tip offer, apart from the open image's type.
    void SetOpenButtonType(int imageType);
    void mnusetup_Click();

    // Handlers, named as the program's windows name them.
    void MDIForm_Load();
    void MDIForm_Activate();
    void MDIForm_Resize();
    void MDIForm_QueryUnload();
    void Timer1_Timer();
    void Timer2_Timer();
    void chkLang_Click();
    void Combo1_Click();
    void btnTrend_Click();
    void SSOption1_Click();
    void SSOption2_Click();
    void mnu5918_Click();
    void mnubout_Click();
    void mnuExit_Click();
    void mnuClose_Click();
    void btnOpenImage_Click();
    void btnSaveBMP_Click();
    void mnuSave_Click();
    void mnuSaveJPG_Click();
    void mnuSaveTXI_Click();
    void mnuSaveCompBMP_Click();
    void mnuSaveCompJPG_Click();
    void mnucopyclip_Click();
    void mnucopyclip2_Click();
    void mnucopyclip3_Click();
    void mnuCopyVis_Click();
    void mnuMerge_Click();
    void mnuLoadThumb_Click();
    void LoadDialog(int filterIndex);

    // Ends the process at once (the colour-depth check).
    void endProgram(int code);

    // Refills the palette list with the given names, keeping the selection when it was set.
    void FillPaletteCombo(const QStringList &names);

    // Places the palette-and-unit group: right end of the tool bar, never left of
    // leftmostTwips.
    void PlaceUnitGroup(int leftmostTwips);

    QString statusPanelText(int panel) const; // 1-based
    void setStatusPanelText(int panel, const QString &text);
    QLabel *statusPanel(int panel) const;

    // The area the view window fills.
    QWidget *clientArea() const { return m_clientArea; }

    // Controls, named as the program names them.
    ThreeDPanel *ToolPanel = nullptr;
    ThreeDButton *SSCommand1 = nullptr;
    ThreeDButton *btnDWNLoad = nullptr;
    ThreeDButton *btnOpenImage = nullptr;
    ThreeDButton *btnSaveBMP = nullptr;
    ThreeDButton *btnthumb = nullptr;
    ThreeDButton *btnTrend = nullptr;
    ThreeDButton *btnPlaysound = nullptr;
    ThreeDButton *btnEmbedSound = nullptr;
    ThreeDButton *btnViewVis = nullptr;
    ThreeDPanel *SSPanel5 = nullptr;
    ThreeDPanel *SSPanel1 = nullptr;
    QComboBox *Combo1 = nullptr;
    ThreeDOption *SSOption1 = nullptr;
    ThreeDOption *SSOption2 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QWidget *SSPanel2 = nullptr;
    QCheckBox *chkLang = nullptr;
    ThreeDPanel *ssComment = nullptr;
    ThreeDPanel *ssMemo = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    QMenu *mnuFile = nullptr;
    QAction *mnuClose = nullptr;
    QMenu *mnuLoad = nullptr;
    QAction *mnuLoadBmp = nullptr;
    QAction *mnuLoadTIFF = nullptr;
    QAction *mnuLoadJPEG = nullptr;
    QAction *mnuLoadIMG = nullptr;
    QAction *mnuLoadTxi = nullptr;
    QAction *mnuLoadTMP = nullptr;
    QAction *mnuLoadSEQ = nullptr;
    QAction *mnuLoadRTI = nullptr;
    QAction *mnuLoadThumb = nullptr;
    QAction *mnuLoadSVX = nullptr;
    QMenu *mnuSaveMain = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuSaveJPG = nullptr;
    QAction *mnuSaveTXI = nullptr;
    QMenu *mnuSaveComposite = nullptr;
    QAction *mnuSaveCompBMP = nullptr;
    QAction *mnuSaveCompJPG = nullptr;
    QAction *mnusetup = nullptr;
    QAction *mnu5918 = nullptr;
    QAction *mnubout = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuedit = nullptr;
    QAction *mnucopyclip = nullptr;
    QAction *mnucopyclip2 = nullptr;
    QAction *mnucopyclip3 = nullptr;
    QAction *mnuCopyVis = nullptr;
    QAction *mnuMerge = nullptr;
    QMenu *mnuView = nullptr;
    QAction *mnuVisible = nullptr;
    QMenu *mnuPopUp = nullptr;
    QAction *mnuPULoad = nullptr;
    QAction *mnuPUInfo = nullptr;
    QAction *mnuPUPlaysound = nullptr;
    QMenu *mnuCreateDir = nullptr;
    QAction *mnuCreateFolder = nullptr;
    QAction *mnuRename = nullptr;

    // The image information dialog for cell 0..9 of the image browser's page.
    void ShowImageInfo(int cell);
    void mnuPUInfo_Click();

    // The visible-light window: opened or refreshed, and closed by every open and by Exit.
    void mnuVisible_Click();
    frmVisible *visibleWindow() const;
    void UnloadVisibleWindow();

    // Sound notes: the current image's on the view's device, a thumbnail's on the frame's
    // own device (MMControl1). One playing state serves both.
    void btnPlaysound_Click();
    void btnEmbedSound_Click();
    void mnuPUPlaysound_Click();
    void MMControl1_Done();
    // Closes MMControl1; a thumbnail's note that played ends there, as at its end.
    void closeThumbnailSound();
    void ImageSound_Done(); // the view device's end of playback
    void useThumbnailSound(WaveDevice &device);
    // The playing mark and its mouse pointer (the picture), or back to none (nullptr).
    void setSoundPlaying(const QPixmap *picture);
    // Back to the default pointer, except the playing mark's while a note plays.
    void RestoreDefaultPointer();
    WaveDevice *MMControl1 = nullptr;

    // The visible-light picture and the sound and visible-light controls (Picbuf3 ...).
    void useAttachments(MainMDIAttachments &attachments);
    MainMDIAttachments *attachments() const { return m_attachments; }

    // The image browser's page while the browser is open (nullptr otherwise).
    void setThumbnailCells(ThumbnailCells *cells) { m_thumbnailCells = cells; }
    ThumbnailCells *thumbnailCells() const { return m_thumbnailCells; }

    // The view window, made by the first activation.
    ViewPict *viewPict() const;

    // The frame and its view window as the image core reaches them.
    ImageView &imageView();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildUnitGroup();
    void buildStatusBar();
    void buildHiddenControls();
    void connectHandlers();
    void showViewWindow();
    void updateClock();
    void runLoadCommand(int filterIndex);
    void switchUnit(const QString &unit);
    int openButtonType() const;
    WaveDevice *imageSound() const;
    // Close, Exit and the frame's close request.
    void connectCloseCommands();
    void deleteWorkingFiles();
    // Exports.
    void connectExportCommands();
    QString askSavePath(const QString &filter, const QString &proposal, const QString &extension,
                        const QString &initialFolder = {});
    PictureBuffer *pictureForExport(MsgBoxAnswer paletteBarAnswer);
    void buildComposite();
    bool refusesOwnImage(const QString &target);
    bool savePicture(PictureBuffer &buffer, const QString &target);
    bool saveJpeg(PictureBuffer &buffer, const QString &target, bool setSaveQuality);
    void reportWriteFailure(const QString &target, const QString &why, bool notConfirmed);
    // Clipboard copies.
    void connectCopyCommands();
    QString activeChildName() const;
    QImage welcomePicture() const;
    void applyPaletteToPictures(int p);
    void keepToolValuesWhole();
    ThreeDButton *addToolButton(const char *name, int leftTwips, int widthTwips, const QPixmap &picture);

    ViewerState &m_state;
    ViewerServices &m_services;
    QWidget *m_clientArea = nullptr;
    QVBoxLayout *m_clientLayout = nullptr;
    QPointer<ViewPict> m_view;
    std::unique_ptr<ViewerWindows> m_windows;
    MainMDIAttachments *m_attachments = nullptr;
    QPointer<frmVisible> m_visible;
    ThumbnailCells *m_thumbnailCells = nullptr;
    QTimer *m_clock = nullptr;
    PopupFocusReturn *m_popupFocusReturn = nullptr;
    QLabel *m_panels[statusPanelCount] = {};
    bool m_loaded = false;
    bool m_unitSelected = false;
    bool m_whiteHotTip = false; // btnTrend's tool-tip offers White Hot
    QCursor m_soundPointer; // the playing mark's pointer while a note plays
};

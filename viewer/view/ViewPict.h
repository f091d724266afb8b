#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include <utility>

class BackdropLabel;
class DisplayView;
struct PaletteBarCanvas;
class LineControl;
class MainMDI;
class PictureBuffer;
class PictureView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class RangeSlider;
class ThreeDButton;
class ThreeDFrame;
class ThreeDPanel;
class ZoomSlider;
struct ScaleLegend;
struct ViewerState;

// The one view window of Viewer: the shown image, the colour bars and legend, the range
// panel, the zoom slider and, while no image is open, the welcome panel. It fills the
// frame's client area and closes only with the program.
class ViewPict : public QWidget
{
    Q_OBJECT

public:
    static constexpr int designWidthTwips = 9345;
    static constexpr int designHeightTwips = 6015;

    ViewPict(ViewerState &state, MainMDI &frame, QWidget *parent = nullptr);

    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void SetWindowLanguage();
    void FixRangeButtonPict();
    void RedrawRangeSlider();
    void chkLang_Click();

    // The colour-scale legend and the range boxes, as the temperature display computed them.
    void ShowScaleLegend(const ScaleLegend &legend);
    // Names the legend and the colour bars after what they show, for screen readers.
    void NameColourBars();
    // The range-mode button's picture: item 0 of AgainImage (red) or item 1 (green).
    void SetRangeModePicture(int againImageItem);

    // Zoom and panning.
    void ZoomAdj_Change();
    void ZoomAdj_Scroll();
    void FitPictureBuffer();
    void FitOpenedPicture();
    void Picbuf1_MouseUp(int button, int shift, double x, double y);
    // Answers whether the key was used up (one of the six zoom keys while the slider has the
    // keys).
    bool Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void HScroll1_Scroll();
    void VScroll1_Scroll();

    // Pointer read-out.
    void Picbuf1_MouseMove(int button, int shift, double x, double y);
    void Form_MouseMove();

    // The temperature range panel.
    void Command1_Click();
    void Command2_Click();
    void Label3_Click();
    void Label4_Click();
    void Text1_GotFocus();
    void Text2_GotFocus();
    void txtRangeVMax_GotFocus();
    void txtRangeVMin_GotFocus();
    void Text1_KeyPress(int &keyAscii);
    void Text2_KeyPress(int &keyAscii);
    void txtRangeVMax_KeyPress(int &keyAscii);
    void txtRangeVMin_KeyPress(int &keyAscii);
    void RangeV_Changed();
    void RangeV_Moving();
    void SSCommand4_Click();

    // Frame stepping of a recording, the save-frames dialog and the two value buttons.
    void SSCommand5_Click();
    void SSCommand6_Click();
    void SSCommand7_Click();
    void SSCommand8_Click();
    void SSCommand9_Click();
    void SSCommand1_Click();
    void SSCommand3_Click();

    // The current image with its palette bar into Picbuf3 and the bar strip into PicBuf6;
    // the composite adds the visible-light picture on the right. The exports, clipboard
    // copies and the visible-light window take the pictures from there.
    void BuildPaletteBarImage();
    void BuildComposite(const PictureBuffer &visiblePicture);

    // The image information dialog for the current image.
    void SSCommand10_Click();

    // The two colour bars as written at load: palette indices, highest at the top (vertical)
    // and at the right (horizontal).
    QImage verticalBar() const;
    QImage horizontalBar() const;
    const std::array<QImage, 2> &againImages() const { return m_againImage; }

    // Controls, named as the program names them.
    ThreeDPanel *SSPanel8 = nullptr;
    ThreeDPanel *SSPanel13 = nullptr;
    PictureView *Picbuf7 = nullptr;
    RangeSlider *RangeV = nullptr;
    QLineEdit *txtRangeVMin = nullptr;
    QLineEdit *txtRangeVMax = nullptr;
    QCheckBox *chkProof = nullptr;
    ThreeDPanel *SSPanel24 = nullptr;
    ThreeDPanel *SSPanel25 = nullptr;
    ThreeDButton *SSCommand4 = nullptr;
    ZoomSlider *ZoomAdj = nullptr;
    ThreeDPanel *SSPanel26 = nullptr;
    std::array<QLabel *, 11> Label1{};
    std::array<LineControl *, 11> Line1{};
    LineControl *Line2 = nullptr;
    LineControl *Line3 = nullptr;
    LineControl *Line4 = nullptr;
    ThreeDFrame *Frame1 = nullptr;
    ThreeDButton *SSCommand5 = nullptr; // first frame
    ThreeDButton *SSCommand6 = nullptr; // previous frame
    ThreeDButton *SSCommand7 = nullptr; // next frame
    ThreeDButton *SSCommand8 = nullptr; // last frame
    ThreeDButton *SSCommand9 = nullptr; // Convert: the save-frames dialog
    QLabel *Label6 = nullptr;
    BackdropLabel *Label7 = nullptr; // the frame counter of a recording
    ThreeDButton *SSCommand10 = nullptr;
    ThreeDPanel *SSPanel20 = nullptr;
    ThreeDPanel *SSPanel21 = nullptr;
    ThreeDPanel *SSPanel22 = nullptr;
    ThreeDPanel *SSPanel23 = nullptr;
    ThreeDPanel *SSPanel5 = nullptr;
    ThreeDPanel *SSPanel7 = nullptr;
    ThreeDButton *SSCommand1 = nullptr;
    ThreeDButton *SSCommand3 = nullptr;
    ThreeDPanel *SSPanel1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    ThreeDButton *Command1 = nullptr;
    ThreeDButton *Command2 = nullptr;
    ThreeDPanel *SSPanel18 = nullptr;
    PictureView *PicBuf2 = nullptr;
    ThreeDPanel *SSPanel9 = nullptr;
    ThreeDPanel *SSPanel10 = nullptr;
    ThreeDPanel *SSPanel11 = nullptr;
    ThreeDPanel *SSPanel6 = nullptr;
    QLabel *Image12 = nullptr;
    ThreeDPanel *SSPanel14 = nullptr;
    QLabel *Image1 = nullptr;
    ThreeDPanel *Panel3D15 = nullptr;
    ThreeDPanel *SSPanel12 = nullptr;
    PictureView *Picbuf1 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QCheckBox *chkLang = nullptr;
    // Hidden working pictures of the palette-bar and composite pictures, and the box whose
    // font measures their texts.
    PictureBuffer *Picbuf3 = nullptr;
    PictureBuffer *PicBuf6 = nullptr;
    PictureBuffer *Picbuf8 = nullptr;
    PictureBuffer *Picbuf9 = nullptr;
    QLabel *Picture2 = nullptr;

    QString ViewTipText;
    int ScrollNeedH = 0; // 1 when the zoomed picture came out wider than the picture area
    int ScrollNeedV = 0; // 2 when it came out taller

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildRightPanel();
    void buildRangePanel();
    void buildLegendLines();
    void buildFrameGroup();
    void showFrame(int frameNumber);
    void askWholeNumber(ThreeDPanel *holder, const QString &prompt, int lowest, int highest);
    void connectHandlers();
    void nameControlsForScreenReaders(const QString &minimumRange, const QString &maximumRange);
    bool filterRangeBoxEvent(QLineEdit *box, QEvent *event);
    DisplayView &display();
    // Range panel helpers.
    bool rangeModeRed() const;
    bool showsTemperatures() const;
    double boxValue(const QLineEdit *box) const;
    void mapRange(float low, float high);
    void storeShownRange(float low, float high);
    void applyLimitBoxes(QLineEdit *box);
    void showMappingProgress(bool shown);
    void showRangeModePicture(bool autoGainOn);
    // Zoom helpers.
    void applyZoomFactors();
    void fitZoomedPicture(bool unchanged);
    void placePanPosition(bool unchanged);
    void stepZoomSlider(int steps);
    // "Zoom: 2" in the zoom panel; the panel keeps showing the step through a language switch.
    void showZoomStep();
    void buildBottomBar();
    void buildWelcomePanel();
    void buildPictureArea();
    void buildWorkingPictures();
    PaletteBarCanvas paletteBarCanvas();
    void layOutBottomBar();
    void placeFrameToolGroup();
    void writeBars();
    quint32 systemButtonFace() const;

    ViewerState &m_state;
    MainMDI &m_frame;
    std::array<QImage, 2> m_againImage;
    bool m_zoomStepShown = false;
    std::pair<QString, QString> m_shownRange; // the legend's ends, as the range boxes show them
};

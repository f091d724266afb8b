#pragma once

#include <QImage>
#include <QWidget>

#include <array>

class MainMDI;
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
    void ZoomAdj_Change();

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
    ThreeDFrame *Frame1 = nullptr;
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

    QString ViewTipText;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildRightPanel();
    void buildRangePanel();
    void buildBottomBar();
    void buildWelcomePanel();
    void buildPictureArea();
    void layOutBottomBar();
    void placeFrameToolGroup();
    void writeBars();
    quint32 systemButtonFace() const;

    ViewerState &m_state;
    MainMDI &m_frame;
    std::array<QImage, 2> m_againImage;
};

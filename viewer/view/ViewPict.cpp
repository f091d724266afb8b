/*
 * The image view that fills the frame's client area. The constructor builds the controls in
 * groups, placed in twips through place: the picture and its scroll bars; the right panel with the
 * facts, colour scale, legend, range and zoom sliders and auto-gain toggle; the bottom range bar;
 * the welcome panel; and hidden working pictures. connectHandlers then wires them, once every
 * control exists. Form_Load sets the language texts, the toggle pictures and the bars' index rows.
 * Form_Resize lays everything out again on each resize and writes the viewport size into the
 * shared ViewerState. Keys and the range boxes' events come through an application-wide event
 * filter, and the welcome panel shows only while no image is open.
 */
#include "viewer/view/ViewPict.h"

#include "common/LangStrings.h"
#include "common/NumberFormat.h"
#include "common/TemperatureUnits.h"
#include "platform/ColorValue.h"
#include "platform/Dialogs.h"
#include "platform/SuiteFonts.h"
#include "platform/widgets/DisplayColorCount.h"
#include "platform/widgets/LineControl.h"
#include "platform/widgets/NamedControl.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/RangeSlider.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDFrame.h"
#include "platform/widgets/ThreeDPanel.h"
#include "platform/widgets/ZoomSlider.h"
#include "viewer/mainwindow/MainMDI.h"
#include "imaging/display/PaletteBarName.h"
#include "imaging/display/PaletteBarPicture.h"
#include "imaging/display/Palettes.h"
#include "imaging/display/ScaleLegend.h"
#include "imaging/display/ScaleTexts.h"
#include "imaging/imagefiles/ImageView.h"
#include "viewer/mainwindow/ViewerServices.h"
#include "imaging/state/ViewerState.h"
#include "viewer/view/RangeTogglePicture.h"
#include "viewer/view/Twips.h"
#include "viewer/view/ViewerLogo.h"
#include "viewer/view/ViewerVersion.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// SSCommand4's fore colour doubles as the toggle's state: FixRangeButtonPict reads any other
// colour as auto gain on.
constexpr quint32 autoGainOffColour = 192; // red: stored range shown

// Sets a control's geometry from twips.
void place(QWidget *widget, double left, double top, double width, double height)
{
    widget->setGeometry(Twips::rect(left, top, width, height));
}

// These read a widget's pixel geometry back in twips, so they always give multiples of 15: x = 7
// pixels reads as 105 twips.
int leftOf(const QWidget *w) { return Twips::fromPixels(w->x()); }
int topOf(const QWidget *w) { return Twips::fromPixels(w->y()); }
int widthOf(const QWidget *w) { return Twips::fromPixels(w->width()); }
int heightOf(const QWidget *w) { return Twips::fromPixels(w->height()); }

// Rounded to whole twips, halved, remainder dropped.
int halved(double twips)
{
    // Halving drops the remainder towards zero: 315.0 gives 157, and -315.0 gives -157.
    return int(RoundHalfEven(twips)) / 2;
}

// Palette indices shown through a grey ramp until the first palette is applied.
QImage greyRampBar(int width, int height, bool vertical)
{
    QImage bar(width, height, QImage::Format_Indexed8);
    QList<QRgb> greys(256);
    for (int i = 0; i < 256; ++i)
        greys[i] = qRgb(i, i, i);
    bar.setColorTable(greys);
    // Each pixel holds its own index. Across, it is the column number; down, it is 255 minus the
    // row, so in a 256-row bar row 0 holds 255 and row 255 holds 0.
    for (int y = 0; y < height; ++y) {
        uchar *row = bar.scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = uchar(vertical ? 255 - y : x);
    }
    return bar;
}

// Qt tells screen readers of every name given, the same or not: a frame step names the bars
// again with each legend, mostly as they were named.
void renameBar(PictureView *bar, const QString &name)
{
    // The check stops a name that has not changed from being given again.
    if (bar->accessibleName() != name)
        bar->setAccessibleName(name);
}

} // namespace

ViewPict::ViewPict(ViewerState &state, MainMDI &frame, QWidget *parent)
    : QWidget(parent), m_state(state), m_frame(frame)
{
    setObjectName(QStringLiteral("ViewPict"));
    setAutoFillBackground(true);
    buildPictureArea();
    buildRightPanel();
    buildBottomBar();
    buildWelcomePanel();
    buildWorkingPictures();
    // Without an image only the welcome panel shows; the first open shows the others.
    SSPanel1->hide();
    SSPanel8->hide();
    SSCommand10->setEnabled(false);

    // chkLang stays hidden; checking it re-applies the language texts through chkLang_Click.
    chkLang = new QCheckBox(QStringLiteral("Language"), this);
    chkLang->setObjectName(QStringLiteral("chkLang"));
    place(chkLang, 5100, 6870, 1395, 345);
    chkLang->hide();
    // Tracking makes the window receive mouse moves while no button is held.
    setMouseTracking(true);
    // Wired last because it connects controls made by every builder above, chkLang included.
    connectHandlers();
}

void ViewPict::connectHandlers()
{
    connect(chkLang, &QCheckBox::toggled, this, &ViewPict::chkLang_Click);
    connect(ZoomAdj, &ZoomSlider::Change, this, &ViewPict::ZoomAdj_Change);
    connect(ZoomAdj, &ZoomSlider::Scroll, this, &ViewPict::ZoomAdj_Scroll);
    connect(Picbuf1, &PictureView::SizeChanged, this, &ViewPict::FitPictureBuffer);
    connect(Picbuf1, &PictureView::MouseMove, this, &ViewPict::Picbuf1_MouseMove);
    connect(Picbuf1, &PictureView::MouseUp, this, &ViewPict::Picbuf1_MouseUp);
    connect(HScroll1, &QScrollBar::sliderMoved, this, &ViewPict::HScroll1_Scroll);
    connect(VScroll1, &QScrollBar::sliderMoved, this, &ViewPict::VScroll1_Scroll);
    // Moves over these three panels reach Form_MouseMove.
    for (ThreeDPanel *clearing : {SSPanel1, SSPanel13, SSPanel8})
        connect(clearing, &ThreeDPanel::mouseMove, this, &ViewPict::Form_MouseMove);
    connect(Command1, &QAbstractButton::clicked, this, &ViewPict::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &ViewPict::Command2_Click);
    connect(SSCommand4, &QAbstractButton::clicked, this, &ViewPict::SSCommand4_Click);
    connect(SSCommand10, &QAbstractButton::clicked, this, &ViewPict::SSCommand10_Click);
    connect(RangeV, &RangeSlider::Changed, this, &ViewPict::RangeV_Changed);
    connect(RangeV, &RangeSlider::Moving, this, &ViewPict::RangeV_Moving);
    connect(SSCommand5, &QAbstractButton::clicked, this, &ViewPict::SSCommand5_Click);
    connect(SSCommand6, &QAbstractButton::clicked, this, &ViewPict::SSCommand6_Click);
    connect(SSCommand7, &QAbstractButton::clicked, this, &ViewPict::SSCommand7_Click);
    connect(SSCommand8, &QAbstractButton::clicked, this, &ViewPict::SSCommand8_Click);
    connect(SSCommand9, &QAbstractButton::clicked, this, &ViewPict::SSCommand9_Click);
    connect(SSCommand1, &QAbstractButton::clicked, this, &ViewPict::SSCommand1_Click);
    connect(SSCommand3, &QAbstractButton::clicked, this, &ViewPict::SSCommand3_Click);
    // The window sees every key before its controls do, and the focus, key and click
    // events of the range panel's boxes and labels.
    qApp->installEventFilter(this);
    // A click on the picture gives the window the keys, so the zoom keys work on it.
    Picbuf1->setFocusPolicy(Qt::ClickFocus);
}

DisplayView &ViewPict::display()
{
    return m_frame.imageView();
}

void ViewPict::buildPictureArea()
{
    Picbuf1 = new PictureView(this);
    Picbuf1->setObjectName(QStringLiteral("Picbuf1"));
    // Placed here but hidden; Form_Resize shows it once an image is open.
    place(Picbuf1, 90, 135, 6375, 4695);
    Picbuf1->hide();
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    place(HScroll1, 270, 4815, 6225, 255);
    HScroll1->hide();
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    place(VScroll1, 6480, 90, 255, 4710);
    VScroll1->hide();

    Panel3D15 = namedControl<ThreeDPanel>(this, "Panel3D15");
    place(Panel3D15, 0, 4995, 9135, 615);
    SSPanel12 = namedControl<ThreeDPanel>(Panel3D15, "SSPanel12");
    place(SSPanel12, 90, 90, 8955, 435);
    SSPanel12->setFloodType(ThreeDPanel::FloodType::LeftToRight);
    Panel3D15->hide();
}

void ViewPict::buildWorkingPictures()
{
    const auto workingPicture = [this](const char *name) {
        auto *picture = new PictureBuffer(this);
        picture->setObjectName(QLatin1String(name));
        return picture;
    };
    // The four working pictures are children of the window and are never shown; paletteBarCanvas
    // hands them to the palette-bar builders.
    Picbuf3 = workingPicture("Picbuf3");
    PicBuf6 = workingPicture("PicBuf6");
    Picbuf8 = workingPicture("Picbuf8");
    Picbuf9 = workingPicture("Picbuf9");
    Picture2 = namedControl<QLabel>(this, "Picture2");
    // The canvas takes its text font from Picture2, so its captions are drawn in this font.
    Picture2->setFont(PictureBuffer::TextFont());
    Picture2->hide();
}

PaletteBarCanvas ViewPict::paletteBarCanvas()
{
    // The canvas is built afresh on each call, so it carries the tick labels' current texts, in
    // Label1's index order.
    std::array<QString, PaletteBarLayout::TickCount> captions;
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i] = Label1[i]->text();
    return PaletteBarCanvas{Picbuf1->Picture(), Picbuf7->Picture(), captions, Picture2->font(),
                            *Picbuf3, *PicBuf6, *Picbuf8, *Picbuf9};
}

void ViewPict::BuildPaletteBarImage()
{
    // The scope operator below calls the free function of the same name; without it, the call
    // would reach this member again.
    PaletteBarCanvas canvas = paletteBarCanvas();
    ::BuildPaletteBarImage(m_state, canvas);
}

void ViewPict::BuildComposite(const PictureBuffer &visiblePicture)
{
    PaletteBarCanvas canvas = paletteBarCanvas();
    ::BuildComposite(m_state, canvas, visiblePicture);
}

void ViewPict::buildRightPanel()
{
    SSPanel8 = namedControl<ThreeDPanel>(this, "SSPanel8");
    place(SSPanel8, 7290, 45, 2985, 7455);
    const std::pair<ThreeDPanel **, const char *> facts[] = {
        {&SSPanel20, "SSPanel20"}, {&SSPanel21, "SSPanel21"}, {&SSPanel22, "SSPanel22"}, {&SSPanel23, "SSPanel23"}};
    // Even elements are captions at left 90, and odd ones are sunken value panels at left 1500. i
    // / 2 picks the row, so the tops are 60 and 390: element 3 sits at 1500, 390.
    for (int i = 0; i < 4; ++i) {
        *facts[i].first = namedControl<ThreeDPanel>(SSPanel8, facts[i].second);
        const bool caption = i % 2 == 0;
        place(*facts[i].first, caption ? 90 : 1500, 60 + (i / 2) * 330, caption ? 1395 : 1395, 300);
        (*facts[i].first)->setBevelOuter(caption ? ThreeDPanel::Bevel::None : ThreeDPanel::Bevel::Inset);
    }
    // These two captions are fixed text, and SetWindowLanguage does not change them.
    SSPanel20->setCaption(QStringLiteral("Emissivity"));
    SSPanel22->setCaption(QStringLiteral("Background"));
    SSPanel5 = namedControl<ThreeDPanel>(SSPanel8, "SSPanel5");
    SSPanel5->setCaption(QStringLiteral("0"));
    SSPanel5->hide();
    SSPanel7 = namedControl<ThreeDPanel>(SSPanel8, "SSPanel7");
    SSPanel7->setCaption(QStringLiteral("0"));
    SSPanel7->hide();
    SSCommand1 = namedControl<ThreeDButton>(SSPanel8, "SSCommand1");
    SSCommand1->setCaption(QStringLiteral("Rotate"));
    SSCommand1->hide();
    SSCommand3 = namedControl<ThreeDButton>(SSPanel8, "SSCommand3");
    SSCommand3->setCaption(QStringLiteral("Find Edge"));
    SSCommand3->hide();
    buildRangePanel();
}

void ViewPict::buildRangePanel()
{
    SSPanel13 = namedControl<ThreeDPanel>(SSPanel8, "SSPanel13");
    place(SSPanel13, 90, 45, 2850, 5880); // 315 taller than designed: the frame group has two rows
    Picbuf7 = new PictureView(SSPanel13);
    Picbuf7->setObjectName(QStringLiteral("Picbuf7"));
    place(Picbuf7, 90, 180, 480, 3870);
    // Tick labels by element, from the bottom up 0, 7, 8, 9, 10, 1, 3, 4, 5, 6, 2.
    constexpr int labelTops[] = {3915, 1980, 90, 1605, 1230, 840, 465, 3495, 3120, 2730, 2355};
    static const char *const designCaptions[] = {"MIN", "MID", "MAX"};
    for (int i = 0; i < int(Label1.size()); ++i) {
        // Every label has the same name, "Label1", and carries its element number in the "index"
        // property, so the labels work as one array.
        Label1[i] = namedControl<QLabel>(SSPanel13, "Label1");
        Label1[i]->setProperty("index", i);
        place(Label1[i], 720, labelTops[i], 660, 240);
        // std::min gives element 0 MIN, element 1 MID and every later element MAX (element 7
        // included) until ShowScaleLegend replaces them all.
        Label1[i]->setText(QLatin1String(designCaptions[std::min(i, 2)]));
        Label1[i]->setFont(SuiteFonts::scaled(Label1[i]->font(), 0.8));
    }
    buildLegendLines();
    RangeV = new RangeSlider(SSPanel13);
    RangeV->setObjectName(QStringLiteral("RangeV"));
    place(RangeV, 1380, 90, 480, 4050);
    RangeV->hide(); // shown for images with temperatures
    // The scale is in °C; what the slider says of its handles is in the display unit.
    RangeV->SetValueText([this](double celsius) { return DisplayTemperatureText(celsius, m_state.gTempUnit); });
    SSPanel24 = namedControl<ThreeDPanel>(SSPanel13, "SSPanel24");
    place(SSPanel24, 1920, 120, 840, 255);
    txtRangeVMax = namedControl<QLineEdit>(SSPanel13, "txtRangeVMax");
    place(txtRangeVMax, 1920, 390, 840, 315);
    SSPanel26 = namedControl<ThreeDPanel>(SSPanel13, "SSPanel26");
    place(SSPanel26, 1920, 900, 840, 255);
    ZoomAdj = new ZoomSlider(SSPanel13);
    ZoomAdj->setObjectName(QStringLiteral("ZoomAdj"));
    place(ZoomAdj, 2130, 1200, 420, 2100);
    ZoomAdj->setMin(1);
    ZoomAdj->setMax(15);
    SSPanel25 = namedControl<ThreeDPanel>(SSPanel13, "SSPanel25");
    place(SSPanel25, 1920, 3420, 840, 255);
    txtRangeVMin = namedControl<QLineEdit>(SSPanel13, "txtRangeVMin");
    place(txtRangeVMin, 1920, 3690, 840, 315);
    chkProof = new QCheckBox(SSPanel13);
    chkProof->setObjectName(QStringLiteral("chkProof"));
    chkProof->setChecked(true);
    place(chkProof, 90, 4200, 2700, 285);
    SSCommand4 = namedControl<ThreeDButton>(SSPanel13, "SSCommand4");
    place(SSCommand4, 90, 4530, 1500, 345);
    // It starts in the off colour, so FixRangeButtonPict first shows the OFF picture.
    SSCommand4->setForeColor(autoGainOffColour);
    SSCommand4->setAccessibleName(QString::fromLatin1(RangeTogglePicture::words));
    SSCommand10 = namedControl<ThreeDButton>(SSPanel13, "SSCommand10");
    place(SSCommand10, 1650, 4530, 1110, 345);
    buildFrameGroup();
}

// The tick marks beside the vertical bar and the blue bracket that marks the image's own
// extremes on it; the bar covers the part of each tick that runs over it.
void ViewPict::buildLegendLines()
{
    constexpr int tickYs[] = {195, 585, 945, 1350, 1710, 2085, 2475, 2835, 3240, 3600, 4035};
    constexpr quint32 bracketBlue = 0xFF0000;
    for (int i = 0; i < int(Line1.size()); ++i) {
        Line1[i] = new LineControl(SSPanel13);
        Line1[i]->setObjectName(QStringLiteral("Line1"));
        Line1[i]->setProperty("index", i);
        // Each tick runs leftwards from x 675 to 495; element 9 reaches 45 twips further, to 450.
        Line1[i]->SetPoints(675, tickYs[i], i == 9 ? 450 : 495, tickYs[i]);
    }
    Line2 = new LineControl(SSPanel13);
    Line2->setObjectName(QStringLiteral("Line2"));
    // Line2 is the bracket's upright at x 0. Line3 and Line4 are its 45-twip ends at the top and
    // bottom, hidden until a legend shows them.
    Line2->SetPoints(0, 195, 0, 3990);
    Line3 = new LineControl(SSPanel13);
    Line3->setObjectName(QStringLiteral("Line3"));
    Line3->SetPoints(0, 180, 45, 180);
    Line3->hide();
    Line4 = new LineControl(SSPanel13);
    Line4->setObjectName(QStringLiteral("Line4"));
    Line4->SetPoints(0, 4005, 45, 4005);
    Line4->hide();
    for (LineControl *line : {Line2, Line3, Line4})
        line->SetBorderColor(bracketBlue);
    // Each lower() sends a line beneath all its siblings, so the last one lowered ends lowest. The
    // ticks lie under the bracket, and every line lies under every other control of the range
    // panel.
    for (LineControl *line : {Line4, Line3, Line2})
        line->lower();
    for (LineControl *tick : Line1)
        tick->lower();
}

void ViewPict::ShowScaleLegend(const ScaleLegend &legend)
{
    for (int i = 0; i < ScaleLegend::TickCount; ++i) {
        // Empty labels are shown empty: equal ends leave no scale to label.
        Label1[std::size_t(i)]->setText(legend.labels[std::size_t(i)]);
        Line1[std::size_t(i)]->setVisible(legend.ticksVisible[std::size_t(i)]);
    }
    const auto showLine = [](LineControl *line, const LegendLine &shown) {
        // A missing end leaves its line where it was; only the ends given move.
        if (shown.y1)
            line->SetY1(*shown.y1);
        if (shown.y2)
            line->SetY2(*shown.y2);
        line->setVisible(shown.visible);
    };
    showLine(Line2, legend.bracket);
    showLine(Line3, legend.upperEnd);
    showLine(Line4, legend.lowerEnd);
    // A box that already shows its end is left as the user left it, with its cursor,
    // selection and undo: a frame step maps over the boxes and gives them their own texts.
    for (const auto &[box, text] : {std::pair{Text1, legend.lowBox}, std::pair{Text2, legend.highBox}}) {
        if (box->text() != text)
            box->setText(text);
    }
    // Kept for NameColourBars, which checks the low end to tell whether there is a range to name.
    m_shownRange = {legend.lowBox, legend.highBox};
    NameColourBars();
}

// Screen readers hear the legend by the range it spans, in the display unit, where the image
// has temperatures, and the colour bars by the palette that the frame's list has chosen.
void ViewPict::NameColourBars()
{
    // The palette's name and direction come from the current entry of the frame's list.
    const bool reversed = IsPaletteReversed(m_state, m_frame.Combo1->currentData().toInt());
    const QString paletteBar = PaletteBarName(m_frame.Combo1->currentText(), reversed);
    renameBar(PicBuf2, paletteBar);
    // Without temperatures, or with no low end shown, the vertical bar is named after the palette
    // like the horizontal one.
    if (!showsTemperatures() || m_shownRange.first.isEmpty()) {
        renameBar(Picbuf7, paletteBar);
        return;
    }
    // Any unit but exactly "F" is read as Celsius.
    const QString unit = m_state.gTempUnit == QLatin1String("F") ? QStringLiteral(" °F") : QStringLiteral(" °C");
    // Example: ends "20.0" and "35.5" in Fahrenheit, with the default text, give "Temperature
    // scale, 20.0 °F to 35.5 °F".
    renameBar(Picbuf7, GetLangString(460, QStringLiteral("Temperature scale, %1 to %2"))
                           .arg(m_shownRange.first + unit, m_shownRange.second + unit));
}

void ViewPict::SetRangeModePicture(int againImageItem)
{
    // Item 1 means auto gain on; any other value shows off.
    showRangeModePicture(againImageItem == 1);
}

void ViewPict::showRangeModePicture(bool autoGainOn)
{
    // Element 1 holds the ON picture and element 0 the OFF one, as FixRangeButtonPict builds them.
    SSCommand4->setPicture(QPixmap::fromImage(m_againImage[autoGainOn ? 1 : 0]));
    SSCommand4->setAccessibleDescription(QString::fromLatin1(RangeTogglePicture::stateWord(autoGainOn)));
}

void ViewPict::buildBottomBar()
{
    SSPanel1 = namedControl<ThreeDPanel>(this, "SSPanel1");
    place(SSPanel1, 0, 5040, 9060, 510);
    Label3 = namedControl<QLabel>(SSPanel1, "Label3");
    Text1 = namedControl<QLineEdit>(SSPanel1, "Text1");
    PicBuf2 = new PictureView(SSPanel1);
    PicBuf2->setObjectName(QStringLiteral("PicBuf2"));
    Label4 = namedControl<QLabel>(SSPanel1, "Label4");
    Text2 = namedControl<QLineEdit>(SSPanel1, "Text2");
    Command1 = namedControl<ThreeDButton>(SSPanel1, "Command1");
    Command2 = namedControl<ThreeDButton>(SSPanel1, "Command2");
    SSPanel18 = namedControl<ThreeDPanel>(SSPanel1, "SSPanel18");
    place(SSPanel18, 6870, 135, 2040, 285);
    SSPanel18->setFloodType(ThreeDPanel::FloodType::LeftToRight);
    SSPanel18->hide();
    // Both boxes are held at 840 twips (56 pixels); layOutBottomBar uses their widths as they
    // stand.
    for (QLineEdit *box : {Text1, Text2})
        box->setFixedWidth(Twips::toPixels(840));
}

void ViewPict::buildWelcomePanel()
{
    SSPanel9 = namedControl<ThreeDPanel>(this, "SSPanel9");
    place(SSPanel9, 585, 45, 7845, 5550);
    SSPanel9->setBevelOuter(ThreeDPanel::Bevel::Raised);
    SSPanel10 = namedControl<ThreeDPanel>(SSPanel9, "SSPanel10");
    place(SSPanel10, 180, 180, 7485, 1890);
    SSPanel10->setBevelOuter(ThreeDPanel::Bevel::Inset);
    Image12 = namedControl<QLabel>(SSPanel10, "Image12");
    place(Image12, 150, 120, 4080, 1425);
    QImage logo = ViewerLogo::picture();
    // The welcome logo's background takes the button colour.
    ViewerLogo::recolourBackground(logo, QApplication::palette().color(QPalette::Button).rgb());
    Image12->setPixmap(QPixmap::fromImage(logo));
    SSPanel11 = namedControl<ThreeDPanel>(SSPanel10, "SSPanel11");
    place(SSPanel11, 4350, 240, 3000, 600);
    QFont banner = SuiteFonts::scaled(SSPanel11->font(), 1.5);
    banner.setBold(true);
    SSPanel11->setFont(banner);
    SSPanel11->setBevelOuter(ThreeDPanel::Bevel::None);
    SSPanel6 = namedControl<ThreeDPanel>(SSPanel10, "SSPanel6");
    place(SSPanel6, 4350, 960, 3000, 360);
    SSPanel6->setBevelOuter(ThreeDPanel::Bevel::None);
    SSPanel14 = namedControl<ThreeDPanel>(SSPanel9, "SSPanel14");
    place(SSPanel14, 180, 2190, 7485, 780);
    SSPanel14->setBevelOuter(ThreeDPanel::Bevel::None);
    Image1 = namedControl<QLabel>(SSPanel9, "Image1");
    place(Image1, 180, 3090, 7485, 2280);
    Image1->setAlignment(Qt::AlignCenter);
    QImage picture = greyRampBar(256, 40, false);
    QList<QRgb> warm(256);
    // In the warm table red rises twice as fast as the index and stops at 255. Green becomes
    // non-zero from index 101 and blue from 174: index 150 gives (255, 100, 0) and index 200 gives
    // (255, 200, 80).
    for (int i = 0; i < 256; ++i)
        warm[i] = qRgb(std::min(255, i * 2), std::clamp(i * 2 - 200, 0, 255), std::clamp(i * 3 - 520, 0, 255));
    picture.setColorTable(warm);
    // Scaled to 7200 by 600 twips, which is 480 by 40 pixels.
    Image1->setPixmap(QPixmap::fromImage(picture.scaled(Twips::toPixels(7200), Twips::toPixels(600))));
}

// Boxes and sliders that show no caption of their own get the names of what they set.
void ViewPict::nameControlsForScreenReaders(const QString &minimumRange, const QString &maximumRange)
{
    // The box names come from the label texts, so the labels must be set first, as
    // SetWindowLanguage does.
    Text1->setAccessibleName(Label3->text());
    Text2->setAccessibleName(Label4->text());
    txtRangeVMin->setAccessibleName(minimumRange);
    txtRangeVMax->setAccessibleName(maximumRange);
    RangeV->setAccessibleName(GetLangString(947, QStringLiteral("Temperature Range")));
    // The handles set what the boxes show, but are other controls: each is named after both.
    const QString handleOf = RangeV->accessibleName() + QStringLiteral(" – ");
    RangeV->SetHandleNames(handleOf + minimumRange, handleOf + maximumRange);
    Picbuf1->setAccessibleName(GetLangString(880, QStringLiteral("Thermal Image")));
    ZoomAdj->setAccessibleName(GetLangString(284, QStringLiteral("Zoom")));
    const QString horizontal = GetLangString(945, QStringLiteral("Horizontal Position"));
    const QString vertical = GetLangString(946, QStringLiteral("Vertical Position"));
    HScroll1->setAccessibleName(horizontal);
    VScroll1->setAccessibleName(vertical);
    Picbuf1->SetScrollBarNames(horizontal, vertical);
    Image12->setAccessibleName(GetLangString(189, QStringLiteral("Pyrelle Viewer")));
    // The sample bar is named by PaletteBarName with an empty palette name.
    Image1->setAccessibleName(PaletteBarName(QString()));
    NameColourBars();
}

void ViewPict::SetWindowLanguage()
{
    Image1->setToolTip(GetLangString(134, QStringLiteral("© Velnor. All rights reserved.")));
    SSPanel11->setCaption(GetLangString(189, QStringLiteral("Pyrelle Viewer")));
    SSPanel6->setCaption(GetLangString(296, QStringLiteral("Version")) + QLatin1Char(' ') + ViewerVersion::text());
    SSPanel14->setCaption(GetLangString(994, QStringLiteral("Open a thermal image from the File menu or the open button.")));
    Label3->setText(GetLangString(192, QStringLiteral("Min Temp")));
    Label4->setText(GetLangString(185, QStringLiteral("Max Temp")));
    Command1->setCaption(GetLangString(274, QStringLiteral("Update")));
    Command2->setCaption(GetLangString(216, QStringLiteral("Reset")));
    chkProof->setText(GetLangString(106, QStringLiteral("Auto Update")));
    // While a zoom step is shown, showZoomStep runs again in place of the plain caption.
    if (m_zoomStepShown)
        showZoomStep();
    else
        SSPanel26->setCaption(GetLangString(284, QStringLiteral("Zoom")));
    SSPanel25->setCaption(GetLangString(191, QStringLiteral("Min")));
    SSPanel24->setCaption(GetLangString(184, QStringLiteral("Max")));
    SSCommand10->setCaption(GetLangString(174, QStringLiteral("Image Info")));
    const QString maximumRange = GetLangString(186, QStringLiteral("Maximum Range"));
    const QString minimumRange = GetLangString(193, QStringLiteral("Minimum Range"));
    txtRangeVMax->setToolTip(maximumRange);
    txtRangeVMin->setToolTip(minimumRange);
    nameControlsForScreenReaders(minimumRange, maximumRange);
    const std::pair<ThreeDButton *, QString> frameButtons[] = {
        {SSCommand5, GetLangString(902, QStringLiteral("First Frame"))},
        {SSCommand6, GetLangString(903, QStringLiteral("Previous Frame"))},
        {SSCommand7, GetLangString(904, QStringLiteral("Next Frame"))},
        {SSCommand8, GetLangString(905, QStringLiteral("Last Frame"))}};
    for (const auto &[button, name] : frameButtons) {
        button->setToolTip(name);
        button->setAccessibleName(name);
    }

    // The status texts below belong to an open image, so without one they are left alone.
    if (m_state.image.gImagePath.isEmpty())
        return;
    // Only a panel that already shows text is rewritten. The range is stored in °C and converted
    // when the unit is F, so 0 to 100 reads as 32 to 212, with one decimal.
    if (!m_frame.statusPanelText(5).isEmpty()) {
        const bool celsius = m_state.gTempUnit == QLatin1String("C");
        const double low = celsius ? m_state.image.gCamRangeLow : CToF(m_state.image.gCamRangeLow);
        const double high = celsius ? m_state.image.gCamRangeHigh : CToF(m_state.image.gCamRangeHigh);
        m_frame.setStatusPanelText(5, GetLangString(213, QStringLiteral("Range")) + QStringLiteral(": ")
                                          + FormatNumber(low, 1) + QLatin1Char(' ')
                                          + GetLangString(265, QStringLiteral("to")) + QLatin1Char(' ')
                                          + FormatNumber(high, 1));
    }
    if (!m_frame.statusPanelText(4).isEmpty())
        m_frame.setStatusPanelText(4, GetLangString(160, QStringLiteral("Emissivity")) + QStringLiteral(": ")
                                          + FormatNumber(m_state.image.gEmissivity, 2));
}

void ViewPict::FixRangeButtonPict()
{
    // The button face goes through ColorValue and back to a QRgb for the palette.
    const QRgb face = ColorValue::toQColor(systemButtonFace()).rgb();
    for (int i = 0; i < 2; ++i) {
        m_againImage[i] = RangeTogglePicture::picture(i == 1);
        // Entry 3 of each picture's palette, its background, takes the button face colour.
        m_againImage[i].setColor(RangeTogglePicture::backgroundEntry, face);
    }
    // The state is read back from the toggle's fore colour, which is the only place it is kept.
    showRangeModePicture(SSCommand4->foreColor() != autoGainOffColour);
}

void ViewPict::RedrawRangeSlider()
{
    RangeV->Redraw();
}

void ViewPict::Form_Load()
{
    SetWindowLanguage();
    FixRangeButtonPict();
    // gBusy and gLoading stay true while the view sets up, and both are cleared at the end.
    m_state.gBusy = true;
    m_state.gLastPointerX = -1;
    m_state.gLastPointerY = -1;
    m_state.gSkipActivate = false;
    m_state.gActiveField = 3;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_state.gLoading = true;
    m_state.gZoom = 2;
    writeBars();
    // Measured after the bars are written; Form_Activate ends the program when the count is below
    // 256, and the About box reads it too.
    m_state.gColorCount = GetDisplayColorCount();
    m_state.gLoading = false;
    m_state.gBusy = false;
}

// Bar rows are palette indices: the horizontal bar runs 0 to 255 left to right, the vertical
// one 255 at the top to 0 at the bottom. They show a grey ramp until a palette is applied.
void ViewPict::writeBars()
{
    PictureBuffer &horizontal = PicBuf2->Picture();
    horizontal.SetFileFormat(PictureBuffer::BmpFormat);
    horizontal.CreateImage(8, 256, 25, 0);
    // One row of indices 0 to 255 is written into each of the 25 rows.
    std::vector<qint32> gBarRow(256);
    for (int x = 0; x < 256; ++x)
        gBarRow[std::size_t(x)] = x;
    for (int y = 0; y < 25; ++y)
        horizontal.WriteRow(y, gBarRow);
    PictureBuffer &vertical = Picbuf7->Picture();
    vertical.CreateImage(8, 30, 256, 0);
    for (int y = 0; y < 256; ++y) {
        // Each vertical row is a single index across its 30 pixels, from 255 at the top down to 0.
        std::vector<qint32> row(30, 255 - y);
        vertical.WriteRow(y, row);
    }
    // Both views are refreshed so they show the rows just written.
    PicBuf2->Refresh();
    Picbuf7->Refresh();
}

QImage ViewPict::verticalBar() const
{
    return Picbuf7->Picture().PictureObject();
}

QImage ViewPict::horizontalBar() const
{
    return PicBuf2->Picture().PictureObject();
}

void ViewPict::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void ViewPict::placeFrameToolGroup()
{
    // The search starts from btnTrend whether or not it is visible, then takes the last of the
    // three later buttons that is not hidden.
    const QWidget *last = m_frame.btnTrend;
    for (const QWidget *candidate : {static_cast<QWidget *>(m_frame.btnPlaysound),
                                     static_cast<QWidget *>(m_frame.btnEmbedSound),
                                     static_cast<QWidget *>(m_frame.btnViewVis)}) {
        if (!candidate->isHidden())
            last = candidate;
    }
    // The unit group starts 45 twips past that button's right edge: a button at 3000 twips and 450
    // wide puts it at 3495.
    m_frame.PlaceUnitGroup(leftOf(last) + widthOf(last) + 45);
}

// The window fills the frame's client area, so it is always "maximised"; its size never
// falls below the design size because the frame keeps its own minimum.
void ViewPict::Form_Resize()
{
    // Resize events that come before buildRightPanel has made SSPanel8 are ignored, since
    // everything below reads it.
    if (!SSPanel8)
        return;
    const int scaleWidth = Twips::fromPixels(width());
    const int scaleHeight = Twips::fromPixels(height());
    // The picture is hidden during layout and shown again at the end only when an image is open.
    Picbuf1->hide();
    placeFrameToolGroup();

    // The right panel keeps its width against the right edge with a 45-twip margin and takes the
    // full height less 90.
    place(SSPanel8, scaleWidth - widthOf(SSPanel8) - 45, 45, widthOf(SSPanel8), scaleHeight - 90);
    // SSPanel13 is centred down the right panel: heights of 7455 and 5880 leave 1575, which halves
    // to 787 twips, 52 pixels from the top.
    SSPanel13->move(SSPanel13->x(), Twips::toPixels(halved(heightOf(SSPanel8) - heightOf(SSPanel13))));
    // The bottom bar runs from 45 twips to the right panel's left edge and ends at the same bottom
    // as the right panel.
    place(SSPanel1, 45, heightOf(SSPanel8) + 45 - heightOf(SSPanel1), leftOf(SSPanel8) - 45, heightOf(SSPanel1));
    // The welcome panel is centred in the window; Panel3D15 is centred across and kept 405 twips
    // above the bottom.
    SSPanel9->move(Twips::toPixels(halved(scaleWidth - widthOf(SSPanel9))),
                   Twips::toPixels(halved(scaleHeight - heightOf(SSPanel9))));
    Panel3D15->move(Twips::toPixels(halved(scaleWidth - widthOf(Panel3D15))),
                    Twips::toPixels(scaleHeight - heightOf(Panel3D15) - 405));
    // The vertical scroll bar moves to the right panel's left edge and the horizontal one to the
    // bottom bar's top, so the viewport below follows both.
    VScroll1->move(SSPanel8->x(), VScroll1->y());
    HScroll1->move(HScroll1->x(), SSPanel1->y());
    layOutBottomBar();

    // The viewport, in twips, is measured from the scroll bars less 90.
    m_state.gViewportWidth = leftOf(VScroll1) - 90;
    m_state.gViewportHeight = topOf(HScroll1) - 90;
    SSPanel9->setVisible(m_state.image.gImagePath.isEmpty());
    // Raised so it lies over the other controls when it shows.
    SSPanel9->raise();
    // Run after the viewport is updated, so the zoom works from the new size.
    ZoomAdj_Change();
    if (!m_state.image.gImagePath.isEmpty())
        Picbuf1->show();
    update();
}

// The bottom bar's own controls: range boxes at the ends, the colour bar between them.
void ViewPict::layOutBottomBar()
{
    const int h = SSPanel1->height();
    // Boxes are 315 twips (21 pixels) high unless the bar is too short, in which case 3 pixels are
    // kept above and below; y centres them.
    const int boxHeight = std::min(h - 6, Twips::toPixels(315));
    const int y = (h - boxHeight) / 2;
    int x = 6;
    const auto put = [&](QWidget *w, int width) {
        w->setGeometry(x, y, width, boxHeight);
        // Controls are laid left to right with 4-pixel gaps, starting 6 pixels in.
        x += width + 4;
    };
    const int labelWidth = Twips::toPixels(900);
    const int buttonWidth = Twips::toPixels(900);
    put(Label3, labelWidth);
    put(Text1, Text1->width());
    // The width the controls right of the colour bar need: a label, Text2, two buttons, four gaps
    // and a 6-pixel end margin.
    const int rightPart = labelWidth + Text2->width() + 2 * buttonWidth + 4 * 4 + 6;
    // The bar shows its 256 indices one pixel each when there is room.
    const int barWidth = std::clamp(SSPanel1->width() - x - rightPart - 4, 20, 256);
    put(PicBuf2, barWidth);
    put(Label4, labelWidth);
    put(Text2, Text2->width());
    put(Command1, buttonWidth);
    put(Command2, buttonWidth);
}

void ViewPict::Form_Activate()
{
    // gSkipActivate swallows exactly one activation and is cleared as it is used.
    if (m_state.gSkipActivate) {
        m_state.gSkipActivate = false;
        return;
    }
    // An activation during loading only clears the flag and repaints.
    if (m_state.gLoading) {
        m_state.gLoading = false;
        update();
        return;
    }
    SSPanel9->setCaption(QString());
    m_frame.RestoreDefaultPointer();
    m_state.gActiveChild = QStringLiteral("IMAGE");
    // Below 256 colours the program shows a message with the count and ends.
    if (m_state.gColorCount < 256) {
        ViewTipText = GetLangString(260, QStringLiteral("This Version of Pyrelle Viewer requires 256 or Greater Color Display Mode"))
                      + QLatin1Char('\n') + GetLangString(283, QStringLiteral("You only have")) + QLatin1Char(' ')
                      + QString::number(double(m_state.gColorCount), 'f', 0) + QLatin1Char(' ')
                      + GetLangString(286, QStringLiteral("colors")) + QLatin1Char('.');
        Dialogs::current().messageBox(ViewTipText, MsgBoxButtons::Ok);
        m_frame.endProgram(0);
        return;
    }
    m_state.gBusy = false;
    update();
    // The frame's Timer1 runs only while gStartFile names a file; otherwise it is stopped.
    if (m_state.gStartFile.isEmpty())
        m_frame.Timer1->stop();
    else
        m_frame.Timer1->start();
}

quint32 ViewPict::systemButtonFace() const
{
    return ColorValue::fromQColor(QApplication::palette().color(QPalette::Button));
}

void ViewPict::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    const quint32 face = systemButtonFace();
    // The pictures that carry the button face are rebuilt only when the system colour differs from
    // the one stored. The first paint compares with the fixed value that Main::FixMainLogoPict
    // stores.
    if (face == m_state.gButtonFaceColor)
        return;
    m_state.gButtonFaceColor = face;
    FixRangeButtonPict();
    RedrawRangeSlider();
}

void ViewPict::closeEvent(QCloseEvent *event)
{
    // The view refuses to close unless gClosing is set.
    if (!m_state.gClosing)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

bool ViewPict::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the whole application, so it sees other windows' events too; keys
    // count only for this window and its descendants.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *target = static_cast<QWidget *>(watched);
        if (target == this || isAncestorOf(target)) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // A zoom key used up by the slider still types its sign into a text box; every
            // other use ends the key here, so it reaches no control (nor this filter again).
            if (Form_KeyDown(key->key(), key->modifiers())
                && !(qobject_cast<QLineEdit *>(target) && !key->text().isEmpty()))
                return true;
        }
    }
    // A label click is raised on release, and the event is never consumed.
    if (watched == Label3 || watched == Label4) {
        if (event->type() == QEvent::MouseButtonRelease)
            watched == Label3 ? Label3_Click() : Label4_Click();
        return false;
    }
    // A range box's key press reaches here after Form_KeyDown above has seen it and let it
    // through.
    for (QLineEdit *box : {Text1, Text2, txtRangeVMax, txtRangeVMin}) {
        if (watched == box)
            return filterRangeBoxEvent(box, event);
    }
    return QWidget::eventFilter(watched, event);
}

// Focus and key presses of the four boxes of the range panel, raised as their handlers.
bool ViewPict::filterRangeBoxEvent(QLineEdit *box, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (box == Text1)
            Text1_GotFocus();
        else if (box == Text2)
            Text2_GotFocus();
        else if (box == txtRangeVMax)
            txtRangeVMax_GotFocus();
        else
            txtRangeVMin_GotFocus();
        // Focus is passed on, so the box still takes it.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Enter or Return becomes 13 and every other key becomes 1. The event is consumed only when
    // the handler has left keyAscii at 0, and then the key never reaches the box.
    int keyAscii = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) ? 13 : 1;
    if (box == Text1)
        Text1_KeyPress(keyAscii);
    else if (box == Text2)
        Text2_KeyPress(keyAscii);
    else if (box == txtRangeVMax)
        txtRangeVMax_KeyPress(keyAscii);
    else
        txtRangeVMin_KeyPress(keyAscii);
    return keyAscii == 0;
}

void ViewPict::chkLang_Click()
{
    // Unchecking re-enters through toggled and stops here. A check clears the box at once and
    // re-applies the language, so each check acts once.
    if (!chkLang->isChecked())
        return;
    chkLang->setChecked(false);
    SetWindowLanguage();
}

// The temperature range panel of the view window: the low and high boxes with Update and
// Reset, the range slider and its limit boxes, Auto Update and the Auto Gain toggle. All
// temperatures are held in °C; the boxes show and take the display unit.
//
// The handlers never let window messages through while they work: a slider report or a
// click arriving meanwhile waits until the handler has finished, so no handler runs inside
// another.
#include "viewer/view/ViewPict.h"

#include "common/NumberFormat.h"
#include "common/ParseNumber.h"
#include "common/TemperatureUnits.h"
#include "imaging/display/DisplayMapping.h"
#include "imaging/display/DisplayView.h"
#include "imaging/display/ScaleLegend.h"
#include "imaging/display/ScaleTexts.h"
#include "imaging/display/TemperatureMapping.h"
#include "imaging/state/ViewerState.h"
#include "platform/FileFacts.h"
#include "platform/widgets/RangeSlider.h"
#include "platform/widgets/SelectAllText.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDPanel.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

constexpr int EnterKey = 13;

bool isSitSet(const CurrentImage &image)
{
    return image.gImageType == CurrentImage::Sit;
}

// The Auto Gain toggle chooses its pair by the file's name: TMP and RTI files and
// calibrated bitmaps keep theirs in the plain set, every other name in the SIT set.
bool toggleUsesPlainSet(const CurrentImage &image)
{
    return FileFacts::hasExtension(image.gImagePath, QStringLiteral("TMP"))
           || FileFacts::hasExtension(image.gImagePath, QStringLiteral("RTI"))
           || (FileFacts::hasExtension(image.gImagePath, QStringLiteral("BMP")) && image.gRadiometric);
}

QString displayText(double celsius, const QString &unit)
{
    return DisplayTemperatureText(celsius, unit);
}

} // namespace

bool ViewPict::rangeModeRed() const
{
    return SSCommand4->foreColor() == DisplayView::RangeModeRed;
}

// The slider handlers act only while the image carries temperatures.
bool ViewPict::showsTemperatures() const
{
    const CurrentImage &image = m_state.image;
    return FileFacts::hasExtension(image.gImagePath, QStringLiteral("TXI")) || image.gImageType == CurrentImage::Sit
           || image.gImageType == CurrentImage::Tmp || image.gImageType == CurrentImage::Rti || image.gRadiometric;
}

double ViewPict::boxValue(const QLineEdit *box) const
{
    const double value = ParseNumber(box->text());
    return m_state.gTempUnit == QLatin1String("F") ? FToC(value) : value;
}

// Maps with the procedure of the image's kind; the mapping may open up equal ends in its
// own copies only.
void ViewPict::mapRange(float low, float high)
{
    if (isSitSet(m_state.image))
        ApplyDisplayRangeAll(m_state, display(), low, high);
    else
        ApplyDisplayRange(m_state, display(), low, high);
}

void ViewPict::storeShownRange(float low, float high)
{
    TemperatureRangeSet &ranges = m_state.ranges;
    if (isSitSet(m_state.image)) {
        ranges.gSitViewLow = low;
        ranges.gSitViewHigh = high;
    } else {
        ranges.gViewLow = low;
        ranges.gViewHigh = high;
    }
}

void ViewPict::showMappingProgress(bool shown)
{
    SSPanel18->setFloodPercent(0);
    SSPanel18->setVisible(shown);
}

void ViewPict::Command1_Click()
{
    showMappingProgress(true);
    const int type = m_state.image.gImageType;
    if (type == CurrentImage::Sit || type == CurrentImage::Tmp || type == CurrentImage::Txi
        || type == CurrentImage::Rti || type == CurrentImage::Bmp) {
        float low = float(boxValue(Text1));
        float high = float(boxValue(Text2));
        if (!RangeV->SetValues(low, high, true)) {
            low = float(RangeV->LowValue());
            high = float(RangeV->HighValue());
        }
        if (rangeModeRed())
            storeShownRange(low, high);
        mapRange(low, high);
    }
    showMappingProgress(false);
}

void ViewPict::Command2_Click()
{
    showMappingProgress(true);
    const CurrentImage &image = m_state.image;
    const TemperatureRangeSet &r = m_state.ranges;
    const bool red = rangeModeRed();
    switch (image.gImageType) {
    case CurrentImage::Sit:
        red ? mapRange(r.gSitViewLow, r.gSitViewHigh) : mapRange(r.gSitDataMin, r.gSitDataMax);
        break;
    case CurrentImage::Tmp: red ? mapRange(r.gViewLow, r.gViewHigh) : mapRange(r.gDataMin, r.gDataMax); break;
    case CurrentImage::Txi:
    case CurrentImage::Rti: mapRange(r.gViewLow, r.gViewHigh); break;
    case CurrentImage::Bmp:
        if (image.gRadiometric)
            mapRange(r.gViewLow, r.gViewHigh);
        break;
    default: break;
    }
    showMappingProgress(false);
}

void ViewPict::RangeV_Changed()
{
    if (!showsTemperatures())
        return;
    float low = float(RangeV->LowValue());
    float high = float(RangeV->HighValue());
    if (high == low) {
        DisplayMapping::CorrectEqualEnds(low, high, RangeV->MaxLimit());
        RangeV->SetValues(low, high, true);
    }
    if (rangeModeRed())
        storeShownRange(low, high);
    mapRange(low, high);
}

void ViewPict::RangeV_Moving()
{
    if (!showsTemperatures())
        return;
    float low = float(RangeV->LowValue());
    float high = float(RangeV->HighValue());
    if (high == low)
        DisplayMapping::CorrectEqualEnds(low, high, RangeV->MaxLimit());
    if (chkProof->isChecked()) {
        mapRange(low, high);
        return;
    }
    // Without Auto Update only the legend, the boxes and the scale texts follow the handle.
    const bool fahrenheit = m_state.gTempUnit == QLatin1String("F");
    m_state.gScaleTopText = ScaleText(fahrenheit ? CToF(high) : high);
    m_state.gScaleBottomText = ScaleText(fahrenheit ? CToF(low) : low);
    UpdateScaleLegend(m_state, display());
}

void ViewPict::SSCommand4_Click()
{
    const CurrentImage &image = m_state.image;
    const TemperatureRangeSet &r = m_state.ranges;
    const bool plain = toggleUsesPlainSet(image);
    float low = 0, high = 0;
    if (rangeModeRed()) {
        SSCommand4->setForeColor(DisplayView::RangeModeGreen);
        SetRangeModePicture(1);
        low = plain ? r.gDataMin : r.gSitDataMin;
        high = plain ? r.gDataMax : r.gSitDataMax;
    } else {
        SSCommand4->setForeColor(DisplayView::RangeModeRed);
        SetRangeModePicture(0);
        low = plain ? r.gViewLow : r.gSitViewLow;
        high = plain ? r.gViewHigh : r.gSitViewHigh;
    }
    RangeV->SetValues(low, high, true);
    RangeV_Changed();
}

void ViewPict::Text1_GotFocus()
{
    m_state.gActiveField = 4;
    SelectAllText(Text1);
}

void ViewPict::Text2_GotFocus()
{
    m_state.gActiveField = 5;
    SelectAllText(Text2);
}

void ViewPict::txtRangeVMax_GotFocus()
{
    m_state.gActiveField = 4;
    SelectAllText(txtRangeVMax);
}

void ViewPict::txtRangeVMin_GotFocus()
{
    m_state.gActiveField = 4;
    SelectAllText(txtRangeVMin);
}

void ViewPict::Label3_Click()
{
    Text1->setFocus(Qt::MouseFocusReason);
}

void ViewPict::Label4_Click()
{
    Text2->setFocus(Qt::MouseFocusReason);
}

void ViewPict::Text1_KeyPress(int &keyAscii)
{
    m_state.gActiveField = 4;
    if (keyAscii != EnterKey)
        return;
    keyAscii = 0;
    Command1_Click();
    Text1->setFocus();
    SelectAllText(Text1);
}

void ViewPict::Text2_KeyPress(int &keyAscii)
{
    m_state.gActiveField = 5;
    if (keyAscii != EnterKey)
        return;
    keyAscii = 0;
    Command1_Click();
    Text2->setFocus();
    SelectAllText(Text2);
}

void ViewPict::txtRangeVMax_KeyPress(int &keyAscii)
{
    if (keyAscii != EnterKey)
        return;
    keyAscii = 0;
    applyLimitBoxes(txtRangeVMax);
}

void ViewPict::txtRangeVMin_KeyPress(int &keyAscii)
{
    if (keyAscii != EnterKey)
        return;
    keyAscii = 0;
    applyLimitBoxes(txtRangeVMin);
}

// Enter in a limit box: new scale ends for the slider (the present ones when it refuses
// them), the image's data range marked again and, in Auto Gain, the handles on it.
void ViewPict::applyLimitBoxes(QLineEdit *box)
{
    double maximum = boxValue(txtRangeVMax);
    double minimum = boxValue(txtRangeVMin);
    if (!RangeV->SetLimits(minimum, maximum, true)) {
        minimum = RangeV->MinLimit();
        maximum = RangeV->MaxLimit();
    }
    txtRangeVMin->setText(displayText(minimum, m_state.gTempUnit));
    txtRangeVMax->setText(displayText(maximum, m_state.gTempUnit));
    const TemperatureRangeSet &r = m_state.ranges;
    const bool sit = isSitSet(m_state.image);
    const double dataMin = sit ? r.gSitDataMin : r.gDataMin;
    const double dataMax = sit ? r.gSitDataMax : r.gDataMax;
    RangeV->SetDataRange(dataMin, dataMax, true);
    if (SSCommand4->foreColor() == DisplayView::RangeModeGreen)
        RangeV->SetValues(dataMin, dataMax, true);
    RangeV_Changed();
    SelectAllText(box);
}

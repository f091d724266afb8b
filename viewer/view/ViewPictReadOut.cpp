// The pointer read-out of the view window: the pixel under the pointer and its temperature
// (or palette index) in status panels 1 to 3 and the picture's tool-tip.
#include "viewer/view/ViewPict.h"

#include "common/LangStrings.h"
#include "common/NumberFormat.h"
#include "common/ParseNumber.h"
#include "common/Rounding.h"
#include "common/TemperatureUnits.h"
#include "imaging/imagefiles/ShownKind.h"
#include "imaging/state/ViewerState.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDOption.h"
#include "viewer/mainwindow/MainMDI.h"

#include <QMouseEvent>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

constexpr int XPanel = 1;
constexpr int YPanel = 2;
constexpr int ValuePanel = 3;

int pixelOf(double twips, int twipsPerPixel)
{
    return RoundHalfEvenToInt(twips / std::max(1, twipsPerPixel), INT_MIN / 2, INT_MAX / 2, 0);
}

// Kinds whose temperatures are read from the temperature array.
bool readsTemperatureArray(const QString &path)
{
    for (const char *kind : {"TMP", "RTI", "SEQ", "SIT", "TXI", "BMP"}) {
        if (IsShownAs(path, kind))
            return true;
    }
    return false;
}

// The palette index shown at 1-based pixel (x, y); 0 outside the image.
int paletteIndexAt(const CurrentImage &image, int x, int y)
{
    if (x < 1 || y < 1 || x > image.gImageWidth || y > image.gImageHeight || y > int(image.gRows.size()))
        return 0;
    const RowBuffer &row = image.gRows[std::size_t(y - 1)];
    return x <= int(row.size()) ? row[std::size_t(x - 1)] : 0;
}

// The temperature under the pointer in the display unit; nothing where the image has none.
std::optional<double> temperatureAt(const ViewerState &state, int x, int y, int p)
{
    const CurrentImage &image = state.image;
    if (readsTemperatureArray(image.gImagePath)) {
        if (!image.contains(x - 1, y - 1)
            || std::size_t(y - 1) * std::size_t(image.gImageWidth) + std::size_t(x - 1) >= image.gTemps.size())
            return std::nullopt;
        const double t = image.temp(x - 1, y - 1);
        return state.gTempUnit == QLatin1String("F") ? CToF(t) : t;
    }
    // The scale texts are already in the display unit.
    const double lo = ParseNumber(state.gScaleBottomText);
    const double hi = ParseNumber(state.gScaleTopText);
    double t = lo + double(float(p) / 255.0f) * (hi - lo);
    if (t < lo)
        t = lo;
    if (t > hi)
        t = hi;
    return t;
}

} // namespace

void ViewPict::Picbuf1_MouseMove(int, int, double twipsX, double twipsY)
{
    if (m_state.gBusy)
        return;
    const int x = Picbuf1->ScreenToImageX(pixelOf(twipsX, m_state.gScreenW)) + 1;
    const int y = Picbuf1->ScreenToImageY(pixelOf(twipsY, m_state.gScreenH)) + 1;
    if (x == m_state.gLastPointerX && y == m_state.gLastPointerY)
        return;
    m_state.gLastPointerX = x;
    m_state.gLastPointerY = y;

    const CurrentImage &image = m_state.image;
    const int p = paletteIndexAt(image, x, y);
    QString v;
    if (p >= 0 && p <= 255 && image.gRadiometric) {
        if (const std::optional<double> t = temperatureAt(m_state, x, y, p))
            v = FormatNumber(*t, 1) + (m_frame.SSOption1->value() ? QStringLiteral(" °C") : QStringLiteral(" °F"));
    }
    ViewTipText = image.gRadiometric ? QLatin1Char(' ') + v + QLatin1Char(' ') : QString();
    Picbuf1->setToolTip(ViewTipText);
    m_frame.setStatusPanelText(XPanel, QStringLiteral("X: ") + QString::number(x));
    m_frame.setStatusPanelText(YPanel, QStringLiteral("Y: ") + QString::number(y));
    m_frame.setStatusPanelText(ValuePanel, image.gRadiometric
                                               ? GetLangString(256, QStringLiteral("Temp")) + QStringLiteral(": ") + v
                                               : GetLangString(203, QStringLiteral("Pal")) + QStringLiteral(": ")
                                                     + QString::number(p));
}

// The pointer left the picture for the window's background or one of its large panels.
void ViewPict::Form_MouseMove()
{
    for (int panel : {XPanel, YPanel, ValuePanel})
        m_frame.setStatusPanelText(panel, QString());
}

void ViewPict::mouseMoveEvent(QMouseEvent *event)
{
    Form_MouseMove();
    QWidget::mouseMoveEvent(event);
}

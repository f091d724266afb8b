#include "imaging/display/PaletteBarLayout.h"

#include "common/NumberFormat.h"
#include "common/ParseNumber.h"
#include "common/Rounding.h"

#include <algorithm>

namespace {

constexpr int ScaledHeight = 240;
constexpr int ScaledWidthFrom = 320;
constexpr int BottomTick = 0;
constexpr int MiddleTick = 1;
constexpr int TopTick = 2;
constexpr std::array<int, 4> LowerTicks = {7, 8, 9, 10};
constexpr std::array<int, 4> UpperTicks = {3, 4, 5, 6};
constexpr float PaletteStep = 128.0f / 5;

constexpr int Far = 1 << 24; // beyond any picture side

int nearest(double value)
{
    return RoundHalfEvenToInt(value, -Far, Far);
}

// A value label: the number, then one blank.
QString labelText(double value, int decimals)
{
    return FormatNumber(value, decimals) + QLatin1Char(' ');
}

class Builder
{
public:
    Builder(const PaletteBarLayout::Input &input, const PaletteBarLayout::MeasureText &measure)
        : m_input(input), m_measure(measure), m_decimals(input.radiometric ? 1 : 0)
    {
    }

    PaletteBarLayout build()
    {
        chooseUnit();
        measureLabelColumn();
        chooseDrawnSize();
        placeBar();
        placeMainTicks();
        placeIntermediateTicks(LowerTicks, m_layout.ticks[BottomTick].row, m_layout.ticks[MiddleTick].row, 0);
        placeIntermediateTicks(UpperTicks, m_layout.ticks[MiddleTick].row, m_layout.barTop, 128);
        placeUnitAndStrip();
        return m_layout;
    }

private:
    void chooseUnit()
    {
        if (!m_input.radiometric)
            m_layout.unit = QStringLiteral("Pal");
        else
            m_layout.unit = m_input.tempUnit == QLatin1String("C") ? QStringLiteral("°C") : QStringLiteral("°F");
    }

    void measureLabelColumn()
    {
        const PaletteBarLayout::Size top = m_measure(labelText(ParseNumber(m_input.scaleTopText), m_decimals));
        const PaletteBarLayout::Size bottom = m_measure(labelText(ParseNumber(m_input.scaleBottomText), m_decimals));
        m_layout.labelColumnWidth = std::max(top.width, bottom.width);
        m_layout.lineHeight = top.height;
    }

    // Pictures as large as the camera's are drawn 240 rows high; smaller ones at their size.
    void chooseDrawnSize()
    {
        const int W = std::max(1, m_input.imageWidth);
        const int H = std::max(1, m_input.imageHeight);
        PaletteBarLayout &l = m_layout;
        if (H >= ScaledHeight || W >= ScaledWidthFrom) {
            l.h = ScaledHeight;
            l.w = nearest(double(ScaledHeight) / H * W);
            l.rowCorrection = double(l.w) / ScaledHeight != double(W) / H ? 1 : 0;
        } else {
            l.w = W;
            l.h = H;
            l.rowCorrection = 0;
        }
        const int L = l.labelColumnWidth;
        const int visiblePart = m_input.composite ? PaletteBarLayout::VisibleGap + PaletteBarLayout::VisibleWidth : 0;
        l.result = {nearest(l.w + 25 + L + visiblePart), l.h - l.rowCorrection};
        l.tickLeft = l.w + 20;
        l.tickRight = l.w + 25;
    }

    void placeBar()
    {
        PaletteBarLayout &l = m_layout;
        const double Th = l.lineHeight;
        l.barHeight = nearest(l.h - Th - Th / 2);
        l.barTop = Th / 2 - 2;
        l.bar = {double(l.w + 5), l.barTop, 15, double(l.barHeight - 2)};
        // A low bar would ask for columns beyond the colour bar, which would leave it partly
        // white; every column of the colour bar is alike, so fewer serve as well.
        const double proportional = l.barHeight > 0 ? 15.0 * m_input.colourBarHeight / l.barHeight : 0;
        l.barSourceWidth = std::min(proportional, double(m_input.colourBarWidth));
        l.frame = {double(l.w + 4), l.barTop - 1, 16, double(l.barHeight - 2)};
    }

    // Labels end where the label column ends: at the result's right edge, or before the
    // gap and the visible-light picture of the composite.
    double labelWidth() const
    {
        const int visiblePart = m_input.composite ? PaletteBarLayout::VisibleWidth + PaletteBarLayout::VisibleGap : 0;
        return double(m_layout.result.width) - m_layout.tickRight - visiblePart;
    }

    // The label is centred on the tick's row, except the top one, which starts at row 0.
    void setTick(int element, int row, const QString &text)
    {
        PaletteBarLayout::Tick &tick = m_layout.ticks[std::size_t(element)];
        tick.row = row;
        tick.text = text;
        const double Ty = m_measure(text).height;
        const double top = element == TopTick ? 0 : row - Ty / 2;
        tick.label = {double(m_layout.tickRight), top, labelWidth(), Ty};
        m_lastTextHeight = Ty;
    }

    void placeMainTicks()
    {
        const PaletteBarLayout &l = m_layout;
        const int rows[] = {nearest(l.barTop) + l.barHeight - 3, nearest(l.barHeight / 2.0 + l.barTop - 1),
                            nearest(l.barTop)};
        const double top = ParseNumber(m_input.scaleTopText);
        for (int i : {BottomTick, MiddleTick, TopTick}) {
            const QString &caption = m_input.legendCaptions[std::size_t(i)];
            const QString text = caption.isEmpty() ? labelText(top * i * 0.5, 0)
                                                   : labelText(ParseNumber(caption), m_decimals);
            setTick(i, rows[i], text);
        }
    }

    // Four ticks between two main ones, a fifth of the distance apart; in palette units
    // their values step by 25.6 from the lower main one's palette value.
    void placeIntermediateTicks(const std::array<int, 4> &elements, float from, float to, float paletteStart)
    {
        const float step = (from - to) / 5;
        float row = from;
        float paletteValue = paletteStart;
        for (int i : elements) {
            paletteValue += PaletteStep;
            const QString text = m_input.radiometric
                                     ? labelText(ParseNumber(m_input.legendCaptions[std::size_t(i)]), m_decimals)
                                     : labelText(RoundHalfEven(paletteValue), 0);
            row -= step;
            const int tickRow = nearest(row);
            setTick(i, tickRow, text);
        }
    }

    void placeUnitAndStrip()
    {
        PaletteBarLayout &l = m_layout;
        const double Tu = m_lastTextHeight; // measured on the last upper label's text
        l.unitLabel = {double(l.w + 5), l.h - Tu + 1, 14, Tu};
        const int L = l.labelColumnWidth;
        l.visible = {double(l.w + 25 + L + PaletteBarLayout::VisibleGap), 0, PaletteBarLayout::VisibleWidth,
                     PaletteBarLayout::VisibleHeight};
        l.strip = {double(l.w + 4), 0, double(L + 20), double(l.h)};
        l.stripWidth = nearest(L + 20);
    }

    const PaletteBarLayout::Input &m_input;
    const PaletteBarLayout::MeasureText &m_measure;
    const int m_decimals;
    PaletteBarLayout m_layout;
    double m_lastTextHeight = 0;
};

} // namespace

PaletteBarLayout PaletteBarLayout::compute(const Input &input, const MeasureText &measure)
{
    return Builder(input, measure).build();
}

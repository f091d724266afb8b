/*
 * Builds the export composite picture. LayOutComposite measures the label texts and the
 * visible-light picture to size the canvas and place the bar. BuildComposite copies the thermal
 * picture onto a 24-bit white canvas, draws the palette bar, places the visible picture, and
 * replaces the input with the result. The bar carries a frame, nine ticks and labels, and the
 * unit. barLabels places the labels: the ends, the middle, and three quarter steps on each side.
 * drawLabels draws them with one shared TextShapes.
 */
#include "imaging/export/CompositePicture.h"

#include "common/NumberFormat.h"
#include "common/Rounding.h"
#include "imaging/export/PictureTextMeasure.h"
#include "platform/BackgroundWork.h"
#include "platform/PictureBuffer.h"
#include "platform/TextShapes.h"

#include <algorithm>
#include <array>

namespace {

constexpr quint32 White = 0xFFFFFF;
constexpr quint32 Black = 0;
constexpr int BarColumn = 25;

int near(double value)
{
    // Rounds half to even, clamped to plus or minus the largest picture side.
    return RoundHalfEvenToInt(value, -PictureBuffer::MaximumSide, PictureBuffer::MaximumSide);
}

QString labelText(float value)
{
    // The trailing blank is part of every measured and drawn label.
    return FormatNumber(value, 1) + QLatin1Char(' ');
}

struct Label
{
    float value;
    int tickY;
    double top; // a label whose own height is needed keeps NaN here until drawn
    bool ownHeight;
};

void drawTick(PictureBuffer &canvas, int thermalWidth, int y)
{
    // The tick is a 5-pixel line just right of the bar frame, which spans W+4 to W+20.
    const std::array<qint32, 4> line{thermalWidth + 20, y, thermalWidth + 25, y};
    canvas.DrawPolyline(line, 2);
}

// Draws the labels in order and answers the height of the last one.
int drawLabels(PictureBuffer &canvas, const CompositeLayout &layout, const std::vector<Label> &labels,
               TextShapes &shapes)
{
    int lastHeight = layout.textHeight;
    // The box width is what the layout leaves between the bar column and the visible picture, the
    // label width up to rounding.
    const double labelWidth = layout.width - (layout.thermalWidth + BarColumn) - layout.visibleWidth - layout.gap;
    for (const Label &label : labels) {
        const QString text = labelText(label.value);
        const int height = PictureTextMeasure::height(text);
        drawTick(canvas, layout.thermalWidth, label.tickY);
        // Quarter-step labels are centred on their tick by their own height; the others use the
        // top set in barLabels.
        const double top = label.ownHeight ? label.tickY - height / 2.0 : label.top;
        canvas.SetRect(layout.thermalWidth + BarColumn, top, labelWidth, height);
        canvas.SetText(text);
        canvas.DrawText(shapes);
        lastHeight = height;
    }
    return lastHeight;
}

std::vector<Label> barLabels(const CompositeLayout &layout, float m, float M)
{
    // With a text height of 16 and a thermal height of 240: t = 6, hB = 216, yTop = 6, yMid =
    // near(113) = 113 and yMin = 6 + 216 - 3 = 219.
    const float mid = m + (M - m) / 2;
    const double t = layout.barTop;
    const int hB = layout.barHeight;
    const double tH = layout.textHeight;
    const int yTop = near(t);
    const int yMid = near(t + hB / 2.0 - 1);
    const int yMin = near(t) + hB - 3;
    // The top label's box starts at 0, the canvas top; the middle and minimum labels are centred
    // on their ticks by tH.
    std::vector<Label> labels{
        {M, yTop, 0, false},
        {mid, yMid, yMid - tH / 2, false},
        {m, yMin, yMin - tH / 2, false},
    };
    // The lower step is (219 - 113) / 4 = 26.5, giving 192.5, 166 and 139.5, which round half-even
    // to 192, 166 and 140.
    float u = float(yMin);
    for (int k = 1; k <= 3; ++k) {
        u -= float(yMin - yMid) / 4;
        labels.push_back({m + k * (mid - m) / 4, near(u), 0, true});
    }
    float v = float(yMid);
    for (int k = 1; k <= 3; ++k) {
        // The upper step is (113 - 6) / 4 = 26.75, giving 86.25, 59.5 and 32.75, which round to
        // 86, 60 and 33.
        v -= float(yMid - t) / 4;
        labels.push_back({mid + k * (M - mid) / 4, near(v), 0, true});
    }
    return labels;
}

void drawPaletteBar(PictureBuffer &canvas, const PictureBuffer &paletteBar, const CompositeLayout &layout,
                    const CompositeRequest &request)
{
    // Copies of the sources as they are: an 8-bit one stretched into the true-colour canvas
    // has every colour looked up once on the way, as a converted copy would give it.
    PictureBuffer bar;
    bar.CopyFrom(false, paletteBar, false);
    const int W = layout.thermalWidth;
    const double t = layout.barTop;
    const int hB = layout.barHeight;
    const double Hp = bar.ImageHeight();
    // The source rectangle's width-to-height ratio matches the 15 by hB target, so columns stretch
    // like rows. A bar height of 0 or less gives a zero width.
    bar.SetRect(0, 0, hB > 0 ? 15.0 * Hp / hB : 0, Hp);
    canvas.SetRect(W + 5, t, 15, hB - 2);
    canvas.CopyFrom(true, bar, true);
    // The frame sits one pixel left of and above the copied bar.
    canvas.SetRect(W + 4, t - 1, 16, hB - 2);
    canvas.DrawFrame(Black);

    canvas.SetForeColor(Black);
    canvas.SetTextAlignment(PictureBuffer::AlignLeft);
    canvas.SetTextOptionA(false);
    canvas.SetTextOptionB(false);
    // Each text is shaped once for this picture, however often it is drawn.
    TextShapes shapes(PictureBuffer::TextFont());
    BackgroundWork::giveWay();
    const int lastHeight = drawLabels(canvas, layout, barLabels(layout, request.minimum, request.maximum), shapes);
    canvas.SetTextAlignment(PictureBuffer::AlignCentre);
    // The unit is centred under the bar in a box as tall as the last label drawn, ending at the
    // picture's bottom.
    canvas.SetRect(W + 5, layout.thermalHeight - lastHeight + 1, 14, lastHeight);
    canvas.SetText(request.unit);
    canvas.DrawText(shapes);
}

} // namespace

CompositeLayout LayOutComposite(int thermalWidth, int thermalHeight, const CompositeRequest &request)
{
    CompositeLayout layout;
    layout.thermalWidth = thermalWidth;
    layout.thermalHeight = thermalHeight;
    const QString maximumText = labelText(request.maximum);
    layout.textHeight = PictureTextMeasure::height(maximumText);
    // Without the bar there is no bar column and the label width stays 0. With it, the width is
    // the wider of the maximum and minimum texts.
    const int barColumn = request.paletteBar ? BarColumn : 0;
    if (request.paletteBar)
        layout.labelWidth = std::max(PictureTextMeasure::width(maximumText),
                                     PictureTextMeasure::width(labelText(request.minimum)));
    // The visible picture keeps its aspect at the thermal height: 640x480 beside a 240-high
    // thermal gives 320. A zero height is skipped, so there is no division by it.
    if (request.visible && !request.visible->IsEmpty() && request.visible->ImageHeight() > 0) {
        layout.visibleWidth = double(thermalHeight) * request.visible->ImageWidth() / request.visible->ImageHeight();
        layout.gap = 5;
    }
    layout.width = near(thermalWidth + barColumn + layout.labelWidth + layout.visibleWidth + layout.gap);
    // Below the bar, one and a half text heights stay free for the bottom label and the unit.
    layout.barHeight = near(thermalHeight - layout.textHeight - layout.textHeight / 2.0);
    layout.barTop = layout.textHeight / 2.0 - 2;
    layout.visibleLeft = thermalWidth + barColumn + layout.labelWidth + layout.gap;
    return layout;
}

void BuildComposite(PictureBuffer &picture, const PictureBuffer &paletteBar, const CompositeRequest &request)
{
    const CompositeLayout layout = LayOutComposite(picture.ImageWidth(), picture.ImageHeight(), request);
    PictureBuffer canvas;
    // If the canvas cannot be made, the picture is left as it was.
    if (!canvas.CreateImage(24, layout.width, layout.thermalHeight, White))
        return;
    PictureBuffer thermal;
    thermal.CopyFrom(false, picture, false);
    canvas.SetRect(0, 0, layout.thermalWidth, layout.thermalHeight);
    thermal.SetRect(0, 0, layout.thermalWidth, layout.thermalHeight);
    canvas.CopyFrom(true, thermal, true);
    if (request.paletteBar)
        drawPaletteBar(canvas, paletteBar, layout, request);
    if (layout.visibleWidth > 0) {
        canvas.SetRect(layout.visibleLeft, 0, layout.visibleWidth, layout.thermalHeight);
        // The visible picture is stretched into its computed rectangle at the thermal height.
        canvas.CopyFrom(true, *request.visible, false);
    }
    picture.CopyFrom(false, canvas, false);
}

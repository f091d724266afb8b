#include "imaging/display/PaletteBarPicture.h"

#include "imaging/state/ViewerState.h"

#include "platform/PictureBuffer.h"
#include "platform/TextShapes.h"

#include <QFontMetrics>

#include <array>

namespace {

constexpr quint32 White = 0xFFFFFF;
constexpr quint32 Black = 0;

void setRect(PictureBuffer &picture, const PaletteBarLayout::Rect &rect)
{
    picture.SetRect(rect.left, rect.top, rect.width, rect.height);
}

void drawText(PictureBuffer &picture, const PaletteBarLayout::Rect &rect, const QString &text, TextShapes &shapes)
{
    setRect(picture, rect);
    picture.SetText(text);
    picture.DrawText(shapes);
}

// Text sizes as MeasureTextIn gives them, from shapes that the drawing uses again.
PaletteBarLayout::MeasureText measureWith(TextShapes &shapes)
{
    return [&shapes](const QString &text) {
        return PaletteBarLayout::Size{shapes.pixelAdvance(text), shapes.pixelHeight()};
    };
}

PaletteBarLayout layoutFor(const ViewerState &state, const PaletteBarCanvas &canvas, bool composite,
                           TextShapes &shapes)
{
    PaletteBarLayout::Input input;
    input.imageWidth = state.image.gImageWidth;
    input.imageHeight = state.image.gImageHeight;
    input.radiometric = state.image.gRadiometric;
    input.tempUnit = state.gTempUnit;
    input.scaleTopText = state.gScaleTopText;
    input.scaleBottomText = state.gScaleBottomText;
    input.legendCaptions = canvas.legendCaptions;
    input.colourBarWidth = canvas.Picbuf7.ImageWidth();
    input.colourBarHeight = canvas.Picbuf7.ImageHeight();
    input.composite = composite;
    return PaletteBarLayout::compute(input, measureWith(shapes));
}

// A working copy of source as it is, 8 bits with its palette: stretching it into the
// true-colour result looks every colour up once, so no converted copy is needed. An empty
// source leaves a white picture of the given size.
void workingCopy(const PictureBuffer &source, int width, int height, PictureBuffer &copy)
{
    if (source.IsEmpty())
        copy.CreateImage(8, width, height, White);
    else
        copy.CopyFrom(false, source, false);
}

void copySources(const ViewerState &state, PaletteBarCanvas &canvas)
{
    workingCopy(canvas.Picbuf1, state.image.gImageWidth, state.image.gImageHeight, canvas.Picbuf8);
    workingCopy(canvas.Picbuf7, canvas.Picbuf7.ImageWidth(), canvas.Picbuf7.ImageHeight(), canvas.Picbuf9);
}

void drawImageAndBar(const ViewerState &state, const PaletteBarLayout &layout, PaletteBarCanvas &canvas)
{
    PictureBuffer &result = canvas.Picbuf3;
    canvas.Picbuf8.SetRect(0, 0, state.image.gImageWidth, state.image.gImageHeight);
    result.SetRect(0, 0, layout.w, layout.h);
    result.CopyFrom(true, canvas.Picbuf8, true);

    setRect(result, layout.bar);
    canvas.Picbuf9.SetRect(0, 0, layout.barSourceWidth, canvas.Picbuf9.ImageHeight());
    result.CopyFrom(true, canvas.Picbuf9, true);

    setRect(result, layout.frame);
    result.DrawFrame(Black);
}

void drawTicksAndUnit(const PaletteBarLayout &layout, PictureBuffer &result, TextShapes &shapes)
{
    result.SetForeColor(Black);
    result.SetTextAlignment(PictureBuffer::AlignLeft);
    result.SetTextOptionA(false);
    result.SetTextOptionB(false);
    // Bottom, middle and top first, then the four below the middle, then the four above.
    for (int element : {0, 1, 2, 7, 8, 9, 10, 3, 4, 5, 6}) {
        const PaletteBarLayout::Tick &tick = layout.ticks[std::size_t(element)];
        const std::array<qint32, 4> line = {layout.tickLeft, tick.row, layout.tickRight, tick.row};
        result.DrawPolyline(line, 2);
        drawText(result, tick.label, tick.text, shapes);
    }
    result.SetTextAlignment(PictureBuffer::AlignCentre);
    drawText(result, layout.unitLabel, layout.unit, shapes);
}

void build(const ViewerState &state, PaletteBarCanvas &canvas, const PictureBuffer *visible)
{
    // Each text is shaped once for this picture, however often it is measured and drawn.
    TextShapes shapes(canvas.textFont);
    const PaletteBarLayout layout = layoutFor(state, canvas, visible != nullptr, shapes);
    // Every picture is created anew below, in memory it may keep from the last build.
    PictureBuffer &result = canvas.Picbuf3;
    result.CreateImage(24, layout.result.width, layout.result.height, White);
    copySources(state, canvas);
    canvas.PicBuf6.CreateImage(24, layout.stripWidth, layout.h, White);
    drawImageAndBar(state, layout, canvas);
    drawTicksAndUnit(layout, result, shapes);
    if (visible) {
        setRect(result, layout.visible);
        result.CopyFrom(true, *visible, false);
    }
    setRect(result, layout.strip);
    canvas.PicBuf6.SetRect(0, 0, canvas.PicBuf6.ImageWidth(), canvas.PicBuf6.ImageHeight());
    canvas.PicBuf6.CopyFrom(true, result, true);
}

} // namespace

PaletteBarLayout::MeasureText MeasureTextIn(const QFont &font)
{
    return [metrics = QFontMetrics(font)](const QString &text) {
        return PaletteBarLayout::Size{metrics.horizontalAdvance(text), metrics.height()};
    };
}

void BuildPaletteBarImage(const ViewerState &state, PaletteBarCanvas &canvas)
{
    build(state, canvas, nullptr);
}

void BuildComposite(const ViewerState &state, PaletteBarCanvas &canvas, const PictureBuffer &visible)
{
    build(state, canvas, &visible);
}

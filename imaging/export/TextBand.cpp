/*
 * Builds the white caption band under an exported picture. LeftBlock and RightBlock choose which
 * finished lines go on each side, and BandHeight sizes the band from the line count. AddTextBand
 * makes a taller 24-bit canvas, copies the picture to its top, draws both blocks below it and
 * copies the canvas back. Both blocks share one TextShapes, so the right block's width is measured
 * from the same shapes that draw it.
 */
#include "imaging/export/TextBand.h"

#include "common/Rounding.h"
#include "imaging/export/PictureTextMeasure.h"
#include "platform/BackgroundWork.h"
#include "platform/PictureBuffer.h"
#include "platform/TextShapes.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr quint32 White = 0xFFFFFF;
const QString LineBreak = QStringLiteral("\r\n");

void drawBlock(PictureBuffer &canvas, double left, double top, double width, double height, const QString &text,
               TextShapes &shapes)
{
    canvas.SetRect(left, top, width, height);
    canvas.SetText(text);
    canvas.DrawText(shapes);
}

} // namespace

QString LeftBlock(const TextBandLines &lines)
{
    QStringList block;
    if (lines.minMax)
        block << lines.minimumLine;
    // The date takes this slot when it is shown; the time comes here only without the date. With
    // both on, the time moves to the right block under the maximum.
    if (lines.date)
        block << lines.dateLine;
    else if (lines.time)
        block << lines.timeLine;
    if (lines.emissivity)
        block << lines.emissivityLine;
    // A memo that is wanted but empty gets no line here, which matches the one line that
    // BandHeight subtracts.
    if (lines.memo && !lines.memoEmpty)
        block << lines.memoLine;
    return block.join(LineBreak);
}

QString RightBlock(const TextBandLines &lines)
{
    QStringList block;
    if (lines.minMax)
        block << lines.maximumLine;
    if (lines.time && lines.date)
        block << lines.timeLine;
    return block.join(LineBreak);
}

int BandHeight(const TextBandLines &lines, int lineCount, int lineHeight)
{
    // Example: lineCount 5, lineHeight 14, memo wanted but empty gives 4 × 14 + 2 = 58 pixels.
    const int shown = (lines.memo && lines.memoEmpty) ? lineCount - 1 : lineCount;
    return shown * lineHeight + 2;
}

void AddTextBand(PictureBuffer &picture, const TextBandLines &lines, int lineCount, int rightEdge)
{
    const int lineHeight = PictureTextMeasure::height(QStringLiteral("X"));
    const int band = BandHeight(lines, lineCount, lineHeight);
    const int W = picture.ImageWidth();
    const int H = picture.ImageHeight();
    PictureBuffer canvas;
    // The new height H + band passes through RoundHalfEvenToInt with bounds 1 and
    // PictureBuffer::MaximumSide. If the canvas cannot be made, the picture is still turned
    // 24-bit, only without a band.
    if (!canvas.CreateImage(24, W, RoundHalfEvenToInt(H + band, 1, PictureBuffer::MaximumSide), White)) {
        picture.ConvertDepth(24);
        return;
    }
    // An 8-bit picture has its colours looked up as it is copied in, as converting it first would.
    canvas.SetRect(0, 0, W, H);
    canvas.CopyFrom(true, picture, false);
    canvas.SetForeColor(0);
    canvas.SetTextAlignment(PictureBuffer::AlignLeft);
    const int canvasWidth = canvas.ImageWidth();
    const int canvasHeight = canvas.ImageHeight();
    TextShapes shapes(PictureBuffer::TextFont()); // each line shaped once for both blocks
    BackgroundWork::giveWay();
    // The left block starts one pixel below the picture, at y = H + 1, and runs the full canvas
    // width.
    drawBlock(canvas, 0, H + 1, canvasWidth, canvasHeight - H + 1, LeftBlock(lines), shapes);

    const QString right = RightBlock(lines);
    if (!right.isEmpty()) {
        BackgroundWork::giveWay();
        int widest = 0;
        // Measured as drawn, from the lines' shapes.
        for (const QString &line : right.split(LineBreak))
            widest = std::max(widest, int(std::ceil(shapes.line(line).advance())));
        // The block is placed so that its widest line ends at rightEdge: rightEdge 320 and widest
        // 96 give left 224.
        const int left = rightEdge - widest;
        drawBlock(canvas, left, H + 1, canvasWidth - left + 1, canvasHeight - H + 1, right, shapes);
    }
    // The finished canvas replaces the picture, which is how the picture ends up taller and
    // 24-bit.
    picture.CopyFrom(false, canvas, false);
}

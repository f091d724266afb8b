/*
 * Places a printed sheet of thumbnails, five cells across and two rows high under a head line: the
 * constructor fixes the cell sizes from the printable area, and each method places its part from
 * them.
 */
#include "viewer/thumbnails/ThumbnailSheetLayout.h"

#include "common/Rounding.h"

#include <limits>

namespace {

constexpr int sideMargins = 300; // the room of the six gaps of 50 pixels around five cells
constexpr int cellGap = 50;
constexpr int headGap = 15;
constexpr int rowGap = 30;
constexpr int captionGap = 5;

int whole(double value)
{
    constexpr int limit = std::numeric_limits<int>::max() / 2;
    return RoundHalfEvenToInt(value, -limit, limit);
}

int half(int value)
{
    return value / 2;
}

} // namespace

ThumbnailSheetLayout::ThumbnailSheetLayout(int printableWidth, int printableHeight, int headLineHeight,
                                           int captionLineHeight)
    : m_printableWidth(printableWidth)
    , m_headLineHeight(headLineHeight)
    , m_captionLineHeight(captionLineHeight)
    , m_usableWidth(printableWidth - sideMargins)
    , m_usableHeight(printableHeight - 45 - 2 * headLineHeight - 2 * captionLineHeight - 10)
    , m_cellWidth(float(m_usableWidth) / 5.0f)
    , m_cellHeight(float(m_usableHeight) / 2.0f)
{
}

int ThumbnailSheetLayout::headLeft(double headTextWidth) const
{
    return half(whole(m_printableWidth - headTextWidth));
}

int ThumbnailSheetLayout::cellLeft(int cell) const
{
    const int c = column(cell);
    // Column c starts after c cells and c + 1 gaps: with cells 1000 wide, column 2 starts at 2000
    // + 150 = 2150.
    return whole(float(c) * m_cellWidth + float((c + 1) * cellGap));
}

int ThumbnailSheetLayout::cellTop(int cell) const
{
    if (!inLowerRow(cell))
        return m_headLineHeight + headGap;
    // The lower row starts below one cell, its caption line and the gaps of 30 and 5, offset by
    // the head line.
    return whole(m_cellHeight + float(rowGap) + float(m_captionLineHeight) + float(captionGap)
                 + float(m_headLineHeight));
}

std::optional<ThumbnailSheetLayout::PictureArea> ThumbnailSheetLayout::pictureArea(int cell, int pictureWidth,
                                                                                   int pictureHeight) const
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || !(m_cellWidth > 0))
        return std::nullopt;
    // The picture is scaled to the cell's width only, whatever its height: 320 by 240 in a cell
    // 1000 wide becomes 1000 by 750.
    const float scale = m_cellWidth / float(pictureWidth);
    const float scaledWidth = float(pictureWidth) * scale;
    const float scaledHeight = float(pictureHeight) * scale;
    const int drawnWidth = whole(scaledWidth);
    const int drawnHeight = whole(scaledHeight);
    PictureArea area;
    // Centred by the rounded sizes, while the area keeps the unrounded ones.
    area.left = half(whole(m_cellWidth - float(drawnWidth))) + cellLeft(cell);
    area.top = half(whole(m_cellHeight - float(drawnHeight))) + cellTop(cell);
    area.width = scaledWidth;
    area.height = scaledHeight;
    return area;
}

QPoint ThumbnailSheetLayout::captionPosition(int cell, const std::optional<PictureArea> &picture,
                                             double captionTextWidth) const
{
    const int top = cellTop(cell);
    const int y = whole(m_cellHeight + float(top) - float(m_captionLineHeight));
    const int left = picture ? picture->left : cellLeft(cell);
    const int width = whole(picture ? picture->width : m_cellWidth);
    // Centred on the picture, or on the cell when there is no picture.
    const int x = whole(left + width * 0.5 - whole(captionTextWidth) * 0.5);
    return {x, y};
}

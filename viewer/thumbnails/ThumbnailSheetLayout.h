#pragma once

#include <QPoint>

#include <optional>

// Where the parts of a printed page of thumbnails stand, in the printer's device pixels: the
// folder head centred at the top, then ten cells in two rows of five, each cell 50 pixels
// after the one before it. A thumbnail fills its cell's width and is centred in the cell's
// height (a tall one reaches beyond it); its caption stands on the cell's last text line,
// centred under the picture.
//
// Cell sizes are single-precision numbers; every value turned into a whole number is rounded
// to the nearest, halves to even, and halving drops the remainder (towards zero).
class ThumbnailSheetLayout
{
public:
    static constexpr int CellCount = 10;
    static constexpr int CellsPerRow = 5;

    // The printable width and height, and the line heights of the head (16 points) and of
    // the captions (12 points).
    ThumbnailSheetLayout(int printableWidth, int printableHeight, int headLineHeight, int captionLineHeight);

    int usableWidth() const { return m_usableWidth; }
    int usableHeight() const { return m_usableHeight; }
    float cellWidth() const { return m_cellWidth; }
    float cellHeight() const { return m_cellHeight; }

    // The head stands at the top, centred.
    int headLeft(double headTextWidth) const;

    static int column(int cell) { return cell < CellsPerRow ? cell : cell - CellsPerRow; }
    static bool inLowerRow(int cell) { return cell >= CellsPerRow; }
    int cellLeft(int cell) const;
    int cellTop(int cell) const;

    // Where a picture of that size is drawn: left and top whole, width and height as scaled.
    struct PictureArea
    {
        int left = 0;
        int top = 0;
        double width = 0;
        double height = 0;
    };
    // No area for a cell without a picture (or a page too narrow for any cell).
    std::optional<PictureArea> pictureArea(int cell, int pictureWidth, int pictureHeight) const;

    // The top left corner of the caption. It is centred under the picture; a cell without a
    // picture centres it under the cell.
    QPoint captionPosition(int cell, const std::optional<PictureArea> &picture, double captionTextWidth) const;

private:
    int m_printableWidth;
    int m_headLineHeight;
    int m_captionLineHeight;
    int m_usableWidth;
    int m_usableHeight;
    float m_cellWidth;
    float m_cellHeight;
};

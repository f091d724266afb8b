#pragma once

#include "viewer/thumbnails/ThumbnailSheetLayout.h"

#include <QPainter>
#include <QString>

#include <optional>

class PictureBuffer;
class QPagedPaintDevice;

// Paints one landscape page of thumbnails onto a paged device (a printer or a PDF file) in
// the device's own pixels: the folder head in Arial 16, then each cell's picture and its
// caption in Arial 12, where ThumbnailSheetLayout puts them. Each step after a failed begin
// does nothing, so a caller can always go on to end.
class ThumbnailSheetPrinter
{
public:
    explicit ThumbnailSheetPrinter(QPagedPaintDevice &device);

    // The head of a page: the folder in upper case, without blanks around it and without its
    // closing "/" (the root keeps it).
    static QString headText(const QString &folder);

    // Turns the page to landscape and opens it; false when the device cannot be painted on.
    bool begin();
    // Valid after a successful begin.
    const ThumbnailSheetLayout &layout() const { return *m_layout; }

    void printHead(const QString &text);
    // The picture's target rectangle is set to where it is drawn; an empty picture leaves
    // its place blank and only the caption is printed.
    void printCell(int cell, PictureBuffer &picture, const QString &caption);

    // Ends the document, which sends the page; false when the device failed.
    bool end();

private:
    void setFontSize(double points);
    double textWidth(const QString &text) const;
    int lineHeight() const;
    void printText(QPoint topLeft, const QString &text);

    QPagedPaintDevice &m_device;
    QPainter m_painter;
    std::optional<ThumbnailSheetLayout> m_layout;
};

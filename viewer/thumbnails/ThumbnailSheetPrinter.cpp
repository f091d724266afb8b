/*
 * Paints one page of thumbnails through a QPainter opened on a paged device, putting each part
 * where a ThumbnailSheetLayout says. begin must run first: it turns the page, opens the painter
 * and measures the head and caption line heights in the device's pixels. Only then does it build
 * the layout that printHead and printCell read. The painter's font is shared state: it rests at
 * caption size, and printHead switches to head size only for its own text. Each later step checks
 * that the painter is active, so after a failed begin nothing is drawn and end returns false.
 */
#include "viewer/thumbnails/ThumbnailSheetPrinter.h"

#include "common/Rounding.h"
#include "platform/PictureBuffer.h"
#include "platform/SuiteFonts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

#include <limits>

namespace {

constexpr double headPoints = 16;
constexpr double captionPoints = 12;

// Rounds half to even, handing the rounding helper bounds of half the largest int either way.
int whole(double value)
{
    constexpr int limit = std::numeric_limits<int>::max() / 2;
    return RoundHalfEvenToInt(value, -limit, limit);
}

} // namespace

ThumbnailSheetPrinter::ThumbnailSheetPrinter(QPagedPaintDevice &device) : m_device(device) {}

// The folder as the file system names it: an upper-cased path would name another folder.
QString ThumbnailSheetPrinter::headText(const QString &folder)
{
    QString text = folder.trimmed();
    // The size test keeps a lone "/" whole: " /data/ " becomes "/data", while "/" stays "/".
    if (text.size() > 1 && text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

bool ThumbnailSheetPrinter::begin()
{
    m_device.setPageOrientation(QPageLayout::Landscape);
    if (!m_painter.begin(&m_device))
        return false;
    m_painter.setPen(Qt::black);
    // lineHeight measures the painter's current font against the device, so each size is set just
    // before it is measured; the font is left at caption size.
    setFontSize(headPoints);
    const int headLine = lineHeight();
    setFontSize(captionPoints);
    const int captionLine = lineHeight();
    m_layout.emplace(m_device.width(), m_device.height(), headLine, captionLine);
    return true;
}

void ThumbnailSheetPrinter::printHead(const QString &text)
{
    // After a failed begin m_layout is empty, so this check also keeps it from being read.
    if (!m_painter.isActive())
        return;
    setFontSize(headPoints);
    printText({m_layout->headLeft(textWidth(text)), 0}, text);
    setFontSize(captionPoints);
}

void ThumbnailSheetPrinter::printCell(int cell, PictureBuffer &picture, const QString &caption)
{
    if (!m_painter.isActive())
        return;
    const auto area = m_layout->pictureArea(cell, picture.ImageWidth(), picture.ImageHeight());
    if (area) {
        picture.SetTargetLeft(area->left);
        picture.SetTargetTop(area->top);
        picture.SetTargetWidth(area->width);
        picture.SetTargetHeight(area->height);
        picture.Draw(m_painter);
    }
    // The caption is printed even with no picture area, measured in the caption font that begin or
    // printHead left set.
    printText(m_layout->captionPosition(cell, area, textWidth(caption)), caption);
}

bool ThumbnailSheetPrinter::end()
{
    return m_painter.isActive() && m_painter.end();
}

void ThumbnailSheetPrinter::setFontSize(double points)
{
    m_painter.setFont(SuiteFonts::arial(points));
}

double ThumbnailSheetPrinter::textWidth(const QString &text) const
{
    return QFontMetricsF(m_painter.font(), &m_device).horizontalAdvance(text);
}

int ThumbnailSheetPrinter::lineHeight() const
{
    return whole(QFontMetricsF(m_painter.font(), &m_device).height());
}

// A printed line stands below its position, as a line of text on paper does.
void ThumbnailSheetPrinter::printText(QPoint topLeft, const QString &text)
{
    const QFontMetricsF metrics(m_painter.font(), &m_device);
    // drawText puts the baseline at its point; adding the ascent puts the top of the text at
    // topLeft.
    m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

/*
 * Draws the logo at run time as an 8-bit palette image. Three anti-aliased grayscale masks (a
 * flame outline, a bold title and a smaller subtitle) are rendered first. picture() then gives
 * each pixel a palette index: background by default, a thermal ramp entry inside the flame, and
 * text or accent where the lettering covers it. Because pixels hold indices, recolourBackground
 * changes the backdrop by rewriting palette entries alone.
 */
#include "viewer/view/ViewerLogo.h"

#include "platform/SuiteFonts.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int textIndex = 0;
constexpr int highlightIndex = 1;
constexpr int backgroundIndex = 2;
constexpr int accentIndex = 6;
constexpr int firstRampIndex = 22;

bool isBackgroundEntry(int index)
{
    // Entry 6 lies inside the background range but holds the accent colour, so it is left out and
    // keeps its red when the background is recoloured.
    return index >= 2 && index <= 21 && index != 6;
}

// Black through red and yellow to white, the look of a thermal picture.
QRgb rampColour(double share)
{
    const auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    // Red rises first, then green, then blue: at share 0.5 red is 255, green 77 and blue 0.
    return qRgb(channel(share * 2.2), channel(share * 2.2 - 0.8), channel(share * 3.0 - 2.0));
}

QList<QRgb> logoColourTable()
{
    QList<QRgb> table(256);
    table[textIndex] = qRgb(24, 24, 40);
    table[highlightIndex] = qRgb(255, 255, 255);
    for (int i = 2; i <= 21; ++i)
        table[i] = qRgb(192, 192, 192);
    table[accentIndex] = qRgb(150, 20, 10);
    for (int i = firstRampIndex; i < 256; ++i)
        table[i] = rampColour(double(i - firstRampIndex) / double(255 - firstRampIndex));
    return table;
}

// Coverage masks drawn with anti-aliasing, read back as "ink here or not".
QImage mask(const std::function<void(QPainter &)> &draw)
{
    QImage image(ViewerLogo::width, ViewerLogo::height, QImage::Format_Grayscale8);
    // The zero fill makes every pixel the painter leaves untouched read as no ink.
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    draw(painter);
    return image;
}

} // namespace

QImage ViewerLogo::picture()
{
    const QImage flame = mask([](QPainter &p) {
        QPainterPath path;
        path.moveTo(14, 84);
        path.cubicTo(0, 50, 40, 40, 30, 6);
        path.cubicTo(60, 30, 74, 60, 58, 84);
        path.closeSubpath();
        p.drawPath(path);
    });
    const QImage title = mask([](QPainter &p) {
        QFont font = SuiteFonts::arialPixels(40);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(72, 8, 196, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PYRELLE"));
    });
    const QImage subtitle = mask([](QPainter &p) {
        QFont font = SuiteFonts::arialPixels(14);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(74, 58, 196, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("thermal imaging"));
    });

    QImage logo(width, height, QImage::Format_Indexed8);
    logo.setColorTable(logoColourTable());
    for (int y = 0; y < height; ++y) {
        uchar *row = logo.scanLine(y);
        for (int x = 0; x < width; ++x) {
            int index = backgroundIndex;
            if (qGray(flame.pixel(x, y)) > 96) {
                const double share = 1.0 - double(y) / double(height - 1); // hottest at the top
                // At y 0 the share is 1 and the index is 255; at the bottom row, y 92, it is 22.
                index = firstRampIndex + int(std::lround(share * (255 - firstRampIndex)));
            }
            // The title is tested before the subtitle and both override the flame, so the title
            // wins wherever they overlap.
            if (qGray(title.pixel(x, y)) > 110)
                index = textIndex;
            else if (qGray(subtitle.pixel(x, y)) > 110)
                index = accentIndex;
            row[x] = uchar(index);
        }
    }
    return logo;
}

void ViewerLogo::recolourBackground(QImage &logo, QRgb faceColour)
{
    for (int i = 0; i < logo.colorCount(); ++i) {
        if (isBackgroundEntry(i))
            logo.setColor(i, faceColour);
    }
}

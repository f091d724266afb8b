/*
 * Builds the suite's fonts from the family names and sizes the header gives, each with a
 * sans-serif style hint for when the family is missing.
 */
#include "platform/SuiteFonts.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace SuiteFonts {

QFont window()
{
    QFont font(QString::fromLatin1(windowFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(windowPixelSize);
    return font;
}

QFont scaled(const QFont &font, double factor)
{
    QFont result = font;
    // pixelSize() is -1 for a font sized in points, so each unit scales in its own terms: 11
    // pixels times 1.5 gives lround(16.5) = 17.
    if (font.pixelSize() > 0)
        result.setPixelSize(std::max(8, int(std::lround(font.pixelSize() * factor))));
    else
        result.setPointSizeF(std::max(6.0, font.pointSizeF() * factor));
    return result;
}

QFont arial(double points)
{
    QFont font(QString::fromLatin1(arialFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

QFont arialPixels(int pixels)
{
    QFont font(QString::fromLatin1(arialFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

void UseWindowFont()
{
    QGuiApplication::setFont(window());
}

} // namespace SuiteFonts

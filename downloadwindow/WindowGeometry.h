#pragma once

#include <QRect>
#include <QSize>

// The download windows are laid out in twips, 15 to the pixel.
inline constexpr int TwipsPerPixel = 15;

inline int PixelsFromTwips(int twips)
{
    return twips / TwipsPerPixel;
}

inline QRect TwipsToPixels(const QRect &twips)
{
    return QRect(twips.x() / TwipsPerPixel, twips.y() / TwipsPerPixel, twips.width() / TwipsPerPixel,
                 twips.height() / TwipsPerPixel);
}

inline QSize TwipsToPixels(const QSize &twips)
{
    return QSize(twips.width() / TwipsPerPixel, twips.height() / TwipsPerPixel);
}

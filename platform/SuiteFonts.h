#pragma once

#include <QFont>

// The one place that names the suite's fonts. The windows were laid out in twips for a
// narrow 8.25-point sans at 96 dots per inch (15 twips per pixel), so the window font is a
// narrow sans at the same 11 pixels, whatever the screen's own dots per inch. Wherever the
// windows were given Arial (the report sheet, printed pages, text drawn into pictures), we
// use Liberation Sans, which has Arial's metrics. Both come with the Debian package
// fonts-liberation.
namespace SuiteFonts {

inline constexpr const char *windowFamily = "Liberation Sans Narrow";
inline constexpr int windowPixelSize = 11;
inline constexpr const char *arialFamily = "Liberation Sans";

// The font of every window, menu and message box.
QFont window();

// The same font scaled by a factor (titles and banners), at least 8 pixels high.
QFont scaled(const QFont &font, double factor);

// Arial's metrics at a size in points (report sheet, printed pages).
QFont arial(double points);

// Arial's metrics at a size in pixels (text drawn into pictures).
QFont arialPixels(int pixels);

// Makes the window font the application's font; each program calls it before it makes
// its first window, and so do the tests.
void UseWindowFont();

} // namespace SuiteFonts

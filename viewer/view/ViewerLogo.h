#pragma once

#include <QImage>

// The program's logo: an 8-bit palette picture of 270 by 93 pixels drawn at run time.
// Palette entries 2 to 21 except 6 are its background shades, the ones the splash
// recolours to the window's face colour.
namespace ViewerLogo {

inline constexpr int width = 270;
inline constexpr int height = 93;

QImage picture();

// Sets the background entries (2..21 except 6) to the given colour.
void recolourBackground(QImage &logo, QRgb faceColour);

} // namespace ViewerLogo

#pragma once

#include <QRgb>

// Mixes ink into a row of true-colour pixels by the coverage that a text mask holds in its
// alpha: each channel becomes (background × (255 − a) + ink × a + 127) / 255, and the pixel
// is opaque. Pixels without coverage are left as they are.
namespace CoverageBlend {

void blendRow(const QRgb *coverage, QRgb *pixels, int count, QRgb ink);

} // namespace CoverageBlend

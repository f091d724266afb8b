#pragma once

#include <QString>

// Text measured in whole pixels in the font the picture buffer draws with, so that what the
// exports lay out is exactly what they draw.
namespace PictureTextMeasure {

int width(const QString &text);
// One line's height, the step from one drawn line to the next.
int height(const QString &text);

} // namespace PictureTextMeasure

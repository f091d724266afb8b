#pragma once

#include <QImage>

// The two pictures of the view's Auto Gain toggle: 8-bit palette pictures of 92 by 19
// pixels with "Auto Gain" and a red OFF or a green ON field. Palette entry 3 is the
// background, which takes the window's face colour.
namespace RangeTogglePicture {

inline constexpr int backgroundEntry = 3;

QImage picture(bool autoGainOn);

// What the pictures say, read to screen-reader users: the words, and the field's state.
inline constexpr const char *words = "Auto Gain";
inline const char *stateWord(bool autoGainOn) { return autoGainOn ? "ON" : "OFF"; }

} // namespace RangeTogglePicture

#pragma once

// Colours a display can show: 2 to the power of its bits per pixel, times its colour
// planes (256 for 8 bits, 16777216 for 24, 4294967296 for 32).
float GetColorCount(int bitsPerPixel, int planes = 1);

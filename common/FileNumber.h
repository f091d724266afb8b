#pragma once

#include <QStringView>

// Reads the number at the start of a text with "." as the decimal point, whatever the
// user's regional settings: for numbers stored in files (format versions, sound
// positions, settings lines). Blanks, tabs and line feeds (not carriage returns) are
// skipped wherever they stand; a sign and an exponent ("E" or "D") are allowed; reading stops at the first
// character that cannot continue the number. A text that starts with no number, or a
// number beyond the double range, gives 0.
double ParseFileNumber(QStringView text);

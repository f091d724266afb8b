#pragma once

#include <QString>

// Tolerant reading of a number the user typed or sees: 0 for an empty text; the text is
// cut before its first degree sign; a number in the regional format (sign, digits, the
// regional decimal separator and digit-grouping character, surrounding blanks) is read
// by the regional rules, anything else by its leading number with "." as the decimal
// point (0 when it starts with none). Numbers stored in files use ParseFileNumber.
double ParseNumber(const QString &text);

#pragma once

#include <QString>

// FormatNumber in its first, plain form (printf's "%.14e" text and byte arrays): the
// reference the fast form must match text for text.
QString PlainFormatNumber(double value, int decimals);

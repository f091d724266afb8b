#pragma once

#include <QString>

// A number as shown to the user with a fixed count of decimals: decimals 0, 1 and 2 are
// the formats "0", "0.0" and "0.00". Halves round away from zero, judged on the number's
// decimal text (15 significant digits), so 12.25 shows as 12.3 although the binary value
// lies just below. The regional decimal separator is used; digits are not grouped. A
// value that shows as zero carries no minus sign.
QString FormatNumber(double value, int decimals);

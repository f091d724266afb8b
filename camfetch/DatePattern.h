#pragma once

#include <QString>

// The date pattern of the text band, decided by how the system writes 20 January 1999 in its
// short date form: "d/mm/yyyy" when that text begins with "20" (day first), else "m/dd/yyyy".
QString DatePatternFor(const QString &shortDateOf20January1999);

// The pattern for the system's own short date form (the POSIX locale's LC_TIME).
QString SystemDatePattern();

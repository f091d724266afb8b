#pragma once

#include <QString>

// The date pattern of the text band, decided by how the system writes 20 January 1999 in its
// short date form: "d/mm/yyyy" when that text begins with "20" (day first), else "m/dd/yyyy".
// In these patterns "/" stands for the system's date separator.
QString DatePatternFor(const QString &shortDateOf20January1999);

// The system's date separator as the short date form shows it: what stands between the first
// two numbers ("." in "20.01.99"); "/" when the text shows none that a pattern can carry.
QString DateSeparatorOf(const QString &shortDateOf20January1999);

// The pattern with the system's separator in place of "/" ("d.mm.yyyy" for "20.01.99").
QString SeparatedDatePatternFor(const QString &shortDateOf20January1999);

// The separated pattern for the system's own short date form (the POSIX locale's LC_TIME).
QString SystemDatePattern();

#pragma once

#include <QString>

// A caption as it shows and as it is read: "&&" stands for one ampersand, "&x" for x.
QString withoutMnemonic(const QString &caption);

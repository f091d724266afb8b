#pragma once

// How gtest shows Qt's strings when a comparison fails: as their text, quoted, with every
// character beyond printable ASCII as its UTF-16 code ("\u00FC", a lone surrogate too) and,
// as gtest does for a std::string, then the text as it reads; never as the raw bytes of each
// QChar. Every test source includes
// this first (tests/main/CMakeLists.txt), so that one printer serves the whole program.

#include <QString>
#include <QStringView>

#include <iosfwd>

void PrintTo(QStringView text, std::ostream *out);
void PrintTo(const QString &text, std::ostream *out);

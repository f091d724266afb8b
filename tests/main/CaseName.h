#pragma once

#include <QString>

#include <string>
#include <string_view>

// The names of a parameterized test's cases, as gtest and ctest list them and as a failing case
// is run again by: readable, the same from run to run, and made of letters, digits and "_"
// alone, as gtest asks of a test's name.
namespace CaseName {

// A text as a name: letters and digits stay, a minus sign (before a digit, not after a letter
// or digit) reads "minus", a character beyond ASCII or a control character reads as its code
// point ("U20AC"; "CR", "LF" and "TAB" for the line and tab characters), and every other run of
// characters becomes one "_", at the ends too ("13450 " reads "13450_"); an empty text reads
// "empty".
std::string of(std::string_view text);
inline std::string of(const char *text) { return of(std::string_view(text)); }
inline std::string of(const std::string &text) { return of(std::string_view(text)); }
std::string of(const QString &text);
// A number in its shortest form, to seven digits: -1.5 reads "minus1_5", 1e17 "1e_17".
std::string of(double value);
inline std::string of(int value) { return of(double(value)); }

// The parts as names, joined by "_".
template<typename... Parts>
std::string join(const Parts &...parts)
{
    std::string name;
    ((name += (name.empty() ? std::string() : std::string("_")) + of(parts)), ...);
    return name;
}

} // namespace CaseName

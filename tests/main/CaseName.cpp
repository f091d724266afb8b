#include "CaseName.h"

#include <cmath>
#include <cstdio>

namespace {

bool isAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The code point of the UTF-8 sequence at text[i], with i moved past it; a byte that starts
// no sequence stands for itself.
char32_t codePointAt(std::string_view text, std::size_t &i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    const int continuations = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t point = continuations == 0 ? lead : lead & (0x3F >> continuations);
    for (int n = 0; n < continuations && i < text.size(); ++n, ++i)
        point = (point << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return point;
}

// The word for a character beyond ASCII or a control character at text[i], with i moved past
// it; empty for any other character, and i left where it was.
std::string characterWord(std::string_view text, std::size_t &i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n' || c == '\t') {
        ++i;
        return c == '\r' ? "CR" : c == '\n' ? "LF" : "TAB";
    }
    if (c >= 0x20 && c < 0x7F)
        return {};
    char code[16];
    std::snprintf(code, sizeof code, "U%04X", unsigned(codePointAt(text, i)));
    return code;
}

} // namespace

namespace CaseName {

std::string of(std::string_view text)
{
    enum class Last { Nothing, Letter, Minus, Word, Separator } last = Last::Nothing;
    std::string name;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (isAsciiAlnum(c)) {
            if (last == Last::Word)
                name += '_';
            name += c;
            last = Last::Letter;
            ++i;
        } else if (c == '-' && last != Last::Letter && i + 1 < text.size() && text[i + 1] >= '0'
                   && text[i + 1] <= '9') {
            if (last == Last::Word)
                name += '_';
            name += "minus";
            last = Last::Minus;
            ++i;
        } else if (const std::string word = characterWord(text, i); !word.empty()) {
            if (last == Last::Letter || last == Last::Word)
                name += '_';
            name += word;
            last = Last::Word;
        } else {
            if (last != Last::Separator)
                name += '_';
            last = Last::Separator;
            ++i;
        }
    }
    return name.empty() ? std::string("empty") : name;
}

std::string of(const QString &text)
{
    return of(text.toStdString());
}

std::string of(double value)
{
    if (std::isnan(value))
        return "not_a_number";
    if (std::isinf(value))
        return value > 0 ? "infinity" : "minus_infinity";
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    std::string shown = text;
    // The exponent's sign: "1e-300" reads "1e_minus300", "1e+17" "1e17".
    if (const auto e = shown.find("e-"); e != std::string::npos)
        shown.replace(e, 2, "e_-");
    if (const auto e = shown.find("e+"); e != std::string::npos)
        shown.erase(e + 1, 1);
    return of(std::string_view(shown));
}

} // namespace CaseName

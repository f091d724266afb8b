#pragma once

#include "common/StringTable.h"

#include <array>
#include <cstddef>

// One text of a program in its three languages, written side by side so that a
// translation is never missing and is read next to its English original. The English
// text keeps the base id; the table expands each row to the ids the language strings
// look up (base, base + 1000, base + 2000).
struct LocalizedText
{
    int id;
    const char *english;
    const char *german;
    const char *spanish;
};

inline constexpr int kGermanIdOffset = 1000;
inline constexpr int kSpanishIdOffset = 2000;

template<std::size_t N>
constexpr std::array<StringEntry, 3 * N> expandLanguages(const LocalizedText (&texts)[N])
{
    std::array<StringEntry, 3 * N> entries{};
    for (std::size_t i = 0; i < N; ++i) {
        entries[3 * i] = {texts[i].id, texts[i].english};
        entries[3 * i + 1] = {texts[i].id + kGermanIdOffset, texts[i].german};
        entries[3 * i + 2] = {texts[i].id + kSpanishIdOffset, texts[i].spanish};
    }
    return entries;
}

// A base id given twice would silently replace the first text, so the tables check at
// compile time that every base id appears once and lies in the given range.
template<std::size_t N>
constexpr bool hasUniqueIdsWithin(const LocalizedText (&texts)[N], int lowest, int highest)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (texts[i].id < lowest || texts[i].id > highest)
            return false;
        for (std::size_t j = i + 1; j < N; ++j) {
            if (texts[i].id == texts[j].id)
                return false;
        }
    }
    return true;
}

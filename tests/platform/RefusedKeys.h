#pragma once

// The keys that a Windows-1252 box of six characters refuses once it holds "a€xbcd", the
// "€x" just typed: for the tests that a refused key leaves either text box as it was.
struct RefusedKey
{
    const char *what;
    const char *key;
    bool selected; // "€x" selected, else the cursor after them
};

inline constexpr RefusedKey refusedKeys[] = {{"refused over a selection", "ő", true},
                                             {"refused at the cursor", "ő", false},
                                             {"outside the basic plane", "\xF0\x9F\x94\xA5", true},
                                             {"beyond the limit", "w", false}};

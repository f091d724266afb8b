#pragma once

#include <array>
#include <cstdint>

// The 980-byte header record of a small ("2617") TMP image file: fixed-length
// Windows-1252 texts padded with NUL, kept as the bytes read so that the comment and memo
// can be written back in place.
struct Tmp2617Header
{
    static constexpr int Size = 980;

    static constexpr int LevelOffset = 12; // °C of byte value 128
    static constexpr int LevelLength = 6;
    static constexpr int SpanCodeOffset = 18;
    static constexpr int EmissivityOffset = 19;
    static constexpr int EmissivityLength = 4;
    static constexpr int DateTimeOffset = 33; // YYMMDDHHMMSS
    static constexpr int DateTimeLength = 12;
    static constexpr int CommentOffset = 128;
    static constexpr int CommentLength = 832;
    static constexpr int MemoOffset = 960;
    static constexpr int MemoLength = 20;

    std::array<std::uint8_t, Size> bytes{};
};

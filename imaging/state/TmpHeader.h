#pragma once

#include <array>
#include <cstdint>

// The 1002-byte header record of a large TMP image file, kept as the bytes read so that
// the comment and memo can be written back in place. Bytes 0..213 are laid out as in a
// SIT header: big-endian numbers, signed 16.16 fixed point, Windows-1252 texts padded
// with NUL.
struct TmpHeader
{
    static constexpr int Size = 1002;

    static constexpr int LowerLimitOffset = 26;
    static constexpr int UpperLimitOffset = 30;
    static constexpr int LevelOffset = 48;
    static constexpr int SensOffset = 52;
    static constexpr int DispLevelOffset = 68;
    static constexpr int DispSpanOffset = 72;
    static constexpr int Emis100Offset = 76;
    static constexpr int DateOffset = 92;
    static constexpr int DateLength = 6;
    static constexpr int TimeOffset = 98;
    static constexpr int TimeLength = 6;
    static constexpr int CommentOffset = 214;
    static constexpr int CommentLength = 768;
    static constexpr int MemoOffset = 982;
    static constexpr int MemoLength = 20;

    std::array<std::uint8_t, Size> bytes{};
};

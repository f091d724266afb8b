#pragma once

#include <array>
#include <cstdint>

// The 1024-byte header record of a SIT image file, kept as the bytes read so that the
// comment, memo and sound fields can be written back in place. Numbers in it are
// big-endian; calibration values are the camera's signed 16.16 fixed point; texts are
// Windows-1252, NUL-padded.
struct SitHeader
{
    static constexpr int Size = 1024;

    static constexpr int IdOffset = 0;
    static constexpr int IdLength = 10;
    static constexpr int VersionOffset = 4; // bytes 4..9 of the id carry the format version
    static constexpr int VersionLength = 6;
    static constexpr int SoundVariantOffset = 8; // the id byte of the version-3.1 sound rule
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
    static constexpr int SoundPosOffset = 108;
    static constexpr int SoundPosLength = 8;
    static constexpr int SoundKindOffset = 116;
    static constexpr int SoundKindLength = 3;
    static constexpr int AttachmentCodeOffset = 118; // last byte of SoundKind
    static constexpr int CommentOffset = 214;
    static constexpr int CommentLength = 638;
    static constexpr int MemoOffset = 982;
    static constexpr int MemoLength = 20;

    std::array<std::uint8_t, Size> bytes{};
};

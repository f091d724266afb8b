#pragma once

#include <cstdint>

// One folder of the memory card as the control reports it. Record 0 is the card root
// "CF:\" with the files that lie directly in it; the others are its first-level folders.
struct FolderRecord {
    static constexpr int NameSize = 64;
    static constexpr int FileNameSize = 16;
    static constexpr int MaxFiles = 500;

    char Name[NameSize];
    std::int32_t FileCount;
    char FileNames[MaxFiles][FileNameSize];
    std::int32_t FileSizes[MaxFiles];
};

// One line of a camera directory listing.
struct CardEntry {
    static constexpr int NameSize = 260;
    static constexpr std::int32_t DirectoryType = 1;

    char Name[NameSize];
    std::int32_t Type;
    std::int32_t Size;

    bool isFolder() const { return Type == DirectoryType && Size == 0; }
};

#pragma once

#include <cstdint>
#include <string>

// Writes files for a simulated memory card: deterministic bytes from a seed, so that a test
// or benchmark can build the same card again and compare downloads byte for byte.
class CardFolderWriter {
public:
    // Size of a SIT image as the camera stores it (header, pixel block and trailer).
    static constexpr std::int64_t SitFileSize = 156160;

    static bool writeFile(const std::string& path, std::int64_t size, std::uint32_t seed);
};

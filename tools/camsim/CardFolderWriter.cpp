/*
 * Fills a file with pseudo-random bytes from a seeded xorshift generator, so the same seed and
 * size always give the same content.
 */
#include "tools/camsim/CardFolderWriter.h"

#include <fstream>
#include <vector>

bool CardFolderWriter::writeFile(const std::string& path, std::int64_t size, std::uint32_t seed)
{
    std::vector<char> bytes(static_cast<std::size_t>(size));
    // Seed 0 starts from state 1; a zero state would stay zero.
    std::uint32_t state = seed * 2654435761u + 1u;
    for (auto& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state >> 24);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // False when the file could not be opened or written.
    return static_cast<bool>(out.flush());
}

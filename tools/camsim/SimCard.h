#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The simulated memory card: a tree of folders and files read from a folder on disk when
// the simulator starts. File contents stay on disk and are read on demand; formatting the
// card empties only this tree, never the folder it came from.
struct SimFile {
    std::string name;
    std::int64_t size = 0;      // the size the listing shows
    std::string sourcePath;     // empty for a file that exists only in the listing
    std::int64_t modified = 0;  // seconds since the epoch
};

struct SimFolder {
    std::string name;
    std::vector<SimFolder> folders;
    std::vector<SimFile> files;
};

class SimCard {
public:
    static SimCard fromFolder(const std::string& path);

    SimFolder& root() { return m_root; }
    const SimFolder& root() const { return m_root; }
    void format() { m_root = SimFolder{}; }

    // A camera path "CF:\", "CF:\DIR" or "CF:\DIR\FILE.SIT", matched without regard to case.
    const SimFolder* findFolder(const std::string& cameraPath) const;
    const SimFile* findFile(const std::string& cameraPath) const;

    // Every file of the card in listing order (root files, then each folder's).
    std::vector<const SimFile*> allFiles() const;

private:
    SimFolder m_root;
};

bool sameNameIgnoringCase(const std::string& a, const std::string& b);

/*
 * Builds the simulated card once from a disk folder and answers camera-path lookups against that
 * in-memory tree. readFolder walks the folder recursively and sorts by name; pathParts splits a
 * "CF:\..." path, which findFolder and findFile then follow one child at a time, ignoring case.
 * Every pointer they return points into m_root, so it is valid only until format() or a change
 * through root() replaces the vectors that hold it.
 */
#include "tools/camsim/SimCard.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::int64_t modifiedSeconds(const fs::directory_entry& entry)
{
    // stat follows links, so a linked file carries its target's time. A failed stat gives 0, the
    // epoch.
    struct stat facts {};
    if (::stat(entry.path().c_str(), &facts) != 0)
        return 0;
    return static_cast<std::int64_t>(facts.st_mtime);
}

SimFolder readFolder(const fs::path& path, const std::string& name)
{
    SimFolder folder;
    folder.name = name;
    std::vector<fs::directory_entry> entries(fs::directory_iterator(path), {});
    // Sorting by file name makes the listing order independent of the order in which the directory
    // yields its entries.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    // An entry that is neither (a pipe, links that lead round in a loop) is no file of the card.
    for (const auto& entry : entries) {
        const std::string entryName = entry.path().filename().string();
        std::error_code error;
        if (entry.is_directory(error))
            folder.folders.push_back(readFolder(entry.path(), entryName));
        else if (entry.is_regular_file(error))
            folder.files.push_back({entryName, static_cast<std::int64_t>(entry.file_size(error)),
                                    entry.path().string(), modifiedSeconds(entry)});
    }
    return folder;
}

std::vector<std::string> pathParts(const std::string& cameraPath, bool* onCard)
{
    *onCard = cameraPath.size() >= 4 && sameNameIgnoringCase(cameraPath.substr(0, 4), "CF:\\");
    std::vector<std::string> parts;
    if (!*onCard)
        return parts;
    std::string part;
    // Letting i run one past the end flushes the last part even when no separator follows it.
    for (std::size_t i = 4; i <= cameraPath.size(); ++i) {
        if (i == cameraPath.size() || cameraPath[i] == '\\') {
            // Empty parts from doubled or trailing backslashes are dropped, so "CF:\DIR\\X" and
            // "CF:\DIR\X\" both give {"DIR", "X"}.
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else
            part += cameraPath[i];
    }
    return parts;
}

const SimFolder* childFolder(const SimFolder& folder, const std::string& name)
{
    for (const auto& child : folder.folders)
        if (sameNameIgnoringCase(child.name, name))
            return &child;
    return nullptr;
}

void collectFiles(const SimFolder& folder, std::vector<const SimFile*>* files, bool recurse)
{
    for (const auto& file : folder.files)
        files->push_back(&file);
    // Subfolders are visited with recurse false, so only root files and files one level down are
    // collected.
    if (recurse)
        for (const auto& child : folder.folders)
            collectFiles(child, files, false);
}

} // namespace

bool sameNameIgnoringCase(const std::string& a, const std::string& b)
{
    // Comparing sizes first keeps std::equal from reading past the end of b. Bytes pass through
    // unsigned char because toupper of a negative value is undefined.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

SimCard SimCard::fromFolder(const std::string& path)
{
    SimCard card;
    card.m_root = readFolder(path, "");
    return card;
}

const SimFolder* SimCard::findFolder(const std::string& cameraPath) const
{
    bool onCard = false;
    const auto parts = pathParts(cameraPath, &onCard);
    if (!onCard)
        return nullptr;
    const SimFolder* folder = &m_root;
    for (const auto& part : parts) {
        folder = childFolder(*folder, part);
        // "CF:\" has no parts and so yields the root itself.
        if (!folder)
            return nullptr;
    }
    return folder;
}

const SimFile* SimCard::findFile(const std::string& cameraPath) const
{
    bool onCard = false;
    auto parts = pathParts(cameraPath, &onCard);
    // With no parts, "CF:\" names the root folder, not a file.
    if (!onCard || parts.empty())
        return nullptr;
    const std::string fileName = parts.back();
    parts.pop_back();
    const SimFolder* folder = &m_root;
    for (const auto& part : parts) {
        folder = childFolder(*folder, part);
        if (!folder)
            return nullptr;
    }
    for (const auto& file : folder->files)
        if (sameNameIgnoringCase(file.name, fileName))
            return &file;
    return nullptr;
}

std::vector<const SimFile*> SimCard::allFiles() const
{
    std::vector<const SimFile*> files;
    collectFiles(m_root, &files, true);
    return files;
}

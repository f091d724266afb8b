/*
 * Removes the guarded path and all below it with nftw, children before their folder, without
 * following links.
 */
#include "platform/testing/NativeNamedTree.h"

#include <cstdio>

#include <ftw.h>

namespace {

int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    std::remove(path);
    return 0;
}

} // namespace

NativeNamedTree::~NativeNamedTree()
{
    ::nftw(m_path.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

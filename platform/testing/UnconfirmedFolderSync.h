#pragma once

#include "platform/testing/FailingSync.h"

#include <cerrno>

// While it lives, the disk takes every written file whole but never confirms a folder's
// entries: the sync of a folder fails with "Input/output error". A whole-file write then has
// its file in place under its name, renamed, and cannot say it is safe on disk.
class UnconfirmedFolderSync final : public FailingSync
{
public:
    UnconfirmedFolderSync() : FailingSync(Failing::Folders, EIO) {}
};

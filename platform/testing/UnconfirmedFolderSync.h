#pragma once

#include "platform/DiskCalls.h"

// While it lives, the disk takes every written file whole but never confirms a folder's
// entries: the sync of a folder fails with "Input/output error". A whole-file write then has
// its file in place under its name, renamed, and cannot say it is safe on disk.
class UnconfirmedFolderSync final : public DiskCalls
{
public:
    UnconfirmedFolderSync();
    ~UnconfirmedFolderSync() override;

    int fsync(int descriptor) override;

private:
    DiskCalls *m_previous = nullptr;
};

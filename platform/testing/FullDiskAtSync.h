#pragma once

#include "platform/testing/FailingSync.h"

#include <cerrno>

// While it lives, the disk takes the bytes of each whole-file write but cannot keep them: the
// sync of the written file fails with "No space left on device", as a disk that allocates
// late answers when it is full. Files written without a sync (a printer's scratch file) are
// not met, so a test can fill the one folder that a whole-file write goes to.
class FullDiskAtSync : public FailingSync
{
public:
    FullDiskAtSync() : FailingSync(Failing::Files, ENOSPC) {}
};

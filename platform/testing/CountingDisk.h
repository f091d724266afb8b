#pragma once

#include "platform/DiskCalls.h"

#include <set>

#include <sys/types.h>

// While it lives, counts the syncs of written files and of folders and can fail one step of
// putting a written file on the disk with an input/output error, as a failing disk does.
class CountingDisk : public DiskCalls
{
public:
    enum class Step { None, FileSync, Close, FolderSync };

    explicit CountingDisk(Step failing = Step::None);
    ~CountingDisk() override;

    int fsync(int descriptor) override;
    int close(int descriptor) override;

    int fileSyncs = 0;
    int folderSyncs = 0;
    std::set<ino_t> syncedFolders;

private:
    bool failsAt(Step step) const;

    Step m_failing;
    DiskCalls *m_previous;
};

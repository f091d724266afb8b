#pragma once

#include "platform/DiskCalls.h"

// While it lives, the sync of one kind of descriptor (a written file's, or a folder's) fails
// with the given error, as a failing disk answers; the other kind syncs as usual.
class FailingSync : public DiskCalls
{
public:
    enum class Failing { Files, Folders };

    FailingSync(Failing failing, int error);
    ~FailingSync() override;

    int fsync(int descriptor) override;

private:
    Failing m_failing;
    int m_error;
    DiskCalls *m_previous = nullptr;
};

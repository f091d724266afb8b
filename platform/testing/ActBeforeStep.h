#pragma once

#include "platform/DiskCalls.h"

#include <functional>

// While it lives, another program's act happens once, just before a whole-file write or the
// removal of a name takes the step named: a test forces a race at the very point it names,
// never by timing. Where the file
// system is to be one that cannot exchange two files, the exchange fails as such a file system
// answers (EINVAL), after the act.
class ActBeforeStep final : public DiskCalls
{
public:
    enum class Step {
        MakePartialFile,
        SyncPartialFile,
        PutInPlace, // a rename: the partial file's over or with the target, a name's moved aside
        SyncFolder,
        RemoveName, // the removal of a name from its folder
    };
    enum class Exchange { Possible, Impossible };

    ActBeforeStep(Step step, std::function<void()> act, Exchange exchange = Exchange::Possible);
    ~ActBeforeStep() override;

    int fsync(int descriptor) override;
    int openat(int folder, const char *name, int flags, mode_t mode) override;
    int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned flags) override;
    int unlinkat(int folder, const char *name, int flags) override;

    bool acted() const { return m_acted; }

private:
    void actAt(Step step);

    Step m_step;
    std::function<void()> m_act;
    Exchange m_exchange;
    bool m_acted = false;
    DiskCalls *m_previous = nullptr;
};

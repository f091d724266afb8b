#pragma once

#include "platform/DiskCalls.h"

#include <functional>

// While it lives, the first sync of a written file first runs an action, as another program
// acting at that instant would: the written file is whole then, and not yet under its name.
// Every sync then goes on as usual.
class ActionAtFileSync final : public DiskCalls
{
public:
    explicit ActionAtFileSync(std::function<void()> action);
    ~ActionAtFileSync() override;

    int fsync(int descriptor) override;

private:
    std::function<void()> m_action;
    DiskCalls *m_previous = nullptr;
};

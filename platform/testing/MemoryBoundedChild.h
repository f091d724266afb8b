#pragma once

#include <QString>

#include <functional>

// Runs some work in a child process whose address space may grow by at most a given
// number of megabytes, for tests that a reader refuses a hostile file before it allocates
// what the file claims. A child that never ends its work (it waits on a pipe) is ended by
// its time bound and counts as crashed.
namespace MemoryBoundedChild {

enum class Outcome { True, False, Crashed };

Outcome run(const std::function<bool()> &work, long extraMegabytes);

struct Result
{
    Outcome outcome = Outcome::Crashed;
    QString text; // what the work put into its text, such as the messages it was told
};

// The same with a text that the work hands back, and a bound on time of its own.
Result runWithText(const std::function<bool(QString &text)> &work, long extraMegabytes, unsigned seconds = 100);

} // namespace MemoryBoundedChild

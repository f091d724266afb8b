#pragma once

#include <functional>

// Runs some work in a child process whose address space may grow by at most a given
// number of megabytes, for tests that a reader refuses a hostile file before it allocates
// what the file claims. A child that never ends its work (it waits on a pipe) is ended and
// counts as crashed.
namespace MemoryBoundedChild {

enum class Outcome { True, False, Crashed };

Outcome run(const std::function<bool()> &work, long extraMegabytes);

} // namespace MemoryBoundedChild

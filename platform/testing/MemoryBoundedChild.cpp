#include "platform/testing/MemoryBoundedChild.h"

#include "platform/testing/ChildProcess.h"

#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace MemoryBoundedChild {
namespace {

long currentAddressSpace()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

} // namespace

Result runWithText(const std::function<bool(QString &text)> &work, long extraMegabytes, unsigned seconds)
{
    const ChildProcess::Result child = ChildProcess::run(
        [extraMegabytes, seconds] {
            const rlim_t limit = rlim_t(currentAddressSpace()) + rlim_t(extraMegabytes) * 1024 * 1024;
            const rlimit bound{limit, limit};
            // A reader that waits for ever (on a pipe without a writer) ends as crashed, so its
            // test fails instead of hanging the suite; no work that passes comes near this.
            alarm(seconds);
            return setrlimit(RLIMIT_AS, &bound) == 0;
        },
        work);
    if (!child.finished)
        return {Outcome::Crashed, child.text};
    return {child.answer ? Outcome::True : Outcome::False, child.text};
}

Outcome run(const std::function<bool()> &work, long extraMegabytes)
{
    return runWithText([&](QString &) { return work(); }, extraMegabytes).outcome;
}

} // namespace MemoryBoundedChild

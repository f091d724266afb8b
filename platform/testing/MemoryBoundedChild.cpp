#include "platform/testing/MemoryBoundedChild.h"

#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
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

Outcome run(const std::function<bool()> &work, long extraMegabytes)
{
    const pid_t child = fork();
    if (child < 0)
        return Outcome::Crashed;
    if (child == 0) {
        const rlim_t limit = rlim_t(currentAddressSpace()) + rlim_t(extraMegabytes) * 1024 * 1024;
        const rlimit bound{limit, limit};
        if (setrlimit(RLIMIT_AS, &bound) != 0)
            _exit(3);
        // A reader that waits for ever (on a pipe without a writer) ends as crashed, so its
        // test fails instead of hanging the suite; no work that passes comes near this.
        alarm(100);
        // The child never returns into its caller, whatever the work throws.
        try {
            _exit(work() ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return Outcome::Crashed;
    return WEXITSTATUS(status) == 0 ? Outcome::True : Outcome::False;
}

} // namespace MemoryBoundedChild

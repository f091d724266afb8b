#include "platform/testing/MemoryBoundedChild.h"

#include "platform/testing/ChildReply.h"

#include <QByteArray>

#include <fcntl.h>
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

[[noreturn]] void runChild(const std::function<bool(QString &)> &work, long extraMegabytes, unsigned seconds, int reply)
{
    const rlim_t limit = rlim_t(currentAddressSpace()) + rlim_t(extraMegabytes) * 1024 * 1024;
    const rlimit bound{limit, limit};
    if (setrlimit(RLIMIT_AS, &bound) != 0)
        _exit(3);
    // A reader that waits for ever (on a pipe without a writer) ends as crashed, so its
    // test fails instead of hanging the suite; no work that passes comes near this.
    alarm(seconds);
    // The child never returns into its caller, whatever the work throws.
    try {
        QString text;
        const bool answer = work(text);
        ChildReply::send(reply, text);
        _exit(answer ? 0 : 1);
    } catch (...) {
        _exit(2);
    }
}

} // namespace

Result runWithText(const std::function<bool(QString &text)> &work, long extraMegabytes, unsigned seconds)
{
    // Closed on exec: a program the work starts must not hold the reply open.
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        runChild(work, extraMegabytes, seconds, channel[1]);
    }
    ::close(channel[1]);
    Result result;
    if (child < 0) {
        ::close(channel[0]);
        return result;
    }
    result.text = ChildReply::receive(channel[0]);
    ::close(channel[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return result;
    result.outcome = WEXITSTATUS(status) == 0 ? Outcome::True : Outcome::False;
    return result;
}

Outcome run(const std::function<bool()> &work, long extraMegabytes)
{
    return runWithText([&](QString &) { return work(); }, extraMegabytes).outcome;
}

} // namespace MemoryBoundedChild

#include "platform/testing/FileSizeBoundedChild.h"

#include "platform/testing/ChildReply.h"

#include "platform/testing/ScopedFileSizeLimit.h"

#include <QByteArray>

#include <sys/wait.h>
#include <unistd.h>

namespace FileSizeBoundedChild {
namespace {

[[noreturn]] void runChild(const std::function<bool(QString &)> &work, long maximumBytes, int reply)
{
    // The child ends without unwinding: the limit stays in force to its end.
    const ScopedFileSizeLimit bound(maximumBytes);
    if (!bound.inForce())
        _exit(3);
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

Result run(const std::function<bool(QString &text)> &work, long maximumBytes)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        runChild(work, maximumBytes, channel[1]);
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
    if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) <= 1) {
        result.finished = true;
        result.answer = WEXITSTATUS(status) == 0;
    }
    return result;
}

} // namespace FileSizeBoundedChild

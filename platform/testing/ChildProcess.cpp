/*
 * Forks a child that puts its bounds in force, runs the work, writes the work's text into a pipe
 * as UTF-8 and leaves by _exit with a code for the outcome: 0 and 1 carry the answer, 2 a thrown
 * exception, 3 a failed bound. The parent reads the pipe to its end, then reaps the child. It
 * counts the child finished only on a normal exit with code 0 or 1; a failed pipe or fork gives
 * the default Result, not finished.
 */
#include "platform/testing/ChildProcess.h"

#include <QByteArray>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ChildProcess {
namespace {

void sendAll(int descriptor, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(descriptor, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (put <= 0)
            return;
        done += put;
    }
}

QByteArray receiveAll(int descriptor)
{
    QByteArray bytes;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = ::read(descriptor, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, got);
    return bytes;
}

[[noreturn]] void runChild(const std::function<bool()> &bound, const std::function<bool(QString &)> &work, int reply)
{
    if (!bound())
        _exit(3);
    try {
        QString text;
        const bool answer = work(text);
        sendAll(reply, text.toUtf8());
        _exit(answer ? 0 : 1);
    } catch (...) {
        _exit(2);
    }
}

} // namespace

Result run(const std::function<bool()> &bound, const std::function<bool(QString &text)> &work)
{
    // Closed on exec: a program the work starts must not hold the reply open.
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        runChild(bound, work, channel[1]);
    }
    ::close(channel[1]);
    Result result;
    if (child < 0) {
        ::close(channel[0]);
        return result;
    }
    result.text = QString::fromUtf8(receiveAll(channel[0]));
    ::close(channel[0]);
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) <= 1) {
        result.finished = true;
        result.answer = WEXITSTATUS(status) == 0;
    }
    return result;
}

} // namespace ChildProcess

#pragma once

#include <QString>

#include <functional>

// Runs a test's work in a child process under bounds of its own, and hands back what the work
// answered and the text it put together (such as the reason it gave, or the messages it was
// told). The child ends without unwinding into the test.
namespace ChildProcess {

struct Result
{
    bool finished = false; // the child ended by itself (no crash, no signal, no failed bound)
    bool answer = false;   // what the work answered
    QString text;
};

// bound puts the child's bounds in force and says whether it could; work then runs.
Result run(const std::function<bool()> &bound, const std::function<bool(QString &text)> &work);

} // namespace ChildProcess

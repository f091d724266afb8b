#pragma once

#include "platform/testing/ChildProcess.h"

#include <QString>

#include <functional>

// Runs some writing in a child process that may not make any file longer than a given number
// of bytes: the system refuses each write past it as a full disk would ("File too large"),
// for tests that a writer answers such a failure as a failure and loses nothing.
namespace FileSizeBoundedChild {

// finished: the child ended normally (no crash, no signal); answer: what the work answered;
// text: what the work put into its text, such as the reason it gave.
using Result = ChildProcess::Result;

Result run(const std::function<bool(QString &text)> &work, long maximumBytes);

} // namespace FileSizeBoundedChild

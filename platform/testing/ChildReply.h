#pragma once

#include <QString>

// The text a test's child process hands back to its parent through a pipe.
namespace ChildReply {

// Writes the whole text, as far as the pipe takes it.
void send(int descriptor, const QString &text);
// Reads until the child closes its end.
QString receive(int descriptor);

} // namespace ChildReply

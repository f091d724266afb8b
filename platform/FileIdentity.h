#pragma once

#include <QtGlobal>

// Which file a name led to when it was opened or asked about: its device and inode. Another
// file put under the same name (a copy renamed over it, a link made to lead elsewhere) has
// another identity, however alike its bytes are.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

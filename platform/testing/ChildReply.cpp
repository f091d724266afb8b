/*
 * Carries a child's text to its parent as UTF-8. send loops because a write may take only part,
 * and stops at the first error or zero-byte write; receive appends 4096-byte reads until end of
 * file or an error.
 */
#include "platform/testing/ChildReply.h"

#include <QByteArray>

#include <unistd.h>

namespace ChildReply {

void send(int descriptor, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(descriptor, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (put <= 0)
            return;
        done += put;
    }
}

QString receive(int descriptor)
{
    QByteArray bytes;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = ::read(descriptor, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, got);
    return QString::fromUtf8(bytes);
}

} // namespace ChildReply

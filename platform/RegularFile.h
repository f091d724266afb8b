#pragma once

#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QString>

class QFile;

// A file opened for reading only when the opened descriptor is a regular file. A device, a
// pipe, a socket or a folder is refused at once, whatever its name says and wherever a link
// leads: the open never waits for a pipe's writer, and nothing is read from a file without
// an end (a link to /dev/zero). Every reader of a user's file opens it here.
class RegularFile
{
public:
    enum class Refusal {
        None,
        CannotOpen, // missing, no permission …; errorText() says why
        NotRegular, // a device, pipe, socket or folder
    };

    static RegularFile open(const QString &path);

    RegularFile(RegularFile &&other) noexcept;
    RegularFile &operator=(RegularFile &&other) noexcept;
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;
    ~RegularFile();

    bool ok() const { return m_refusal == Refusal::None; }
    Refusal refusal() const { return m_refusal; }
    // Refused as NotRegular because the name is a folder's.
    bool isFolder() const { return m_folder; }
    // Refused as CannotOpen because nothing has the name (nor does a link's end): a file
    // still to write. A link loop or a folder without permission is no missing file.
    bool missing() const { return m_missing; }
    // The system's reason for CannotOpen (a link loop in the program's words), or the
    // program's reason for NotRegular.
    QString errorText() const { return m_errorText; }

    // The length the file had when it was opened, and whether it was read-only then
    // (as FileFacts::isReadOnly says).
    qint64 size() const { return m_size; }
    bool readOnly() const { return m_readOnly; }
    // The file that was opened, wherever links led, and its change time then.
    FileIdentity identity() const { return m_identity; }
    qint64 changeTime() const { return m_changeTime; }

    // Up to length bytes from offset (fewer at the end of the file); nothing on a failed
    // read. length is the caller's bound: it is asked of memory as given.
    QByteArray readAt(qint64 offset, qint64 length) const;
    // Fills bytes from offset; false when the file ends first or the read fails.
    bool readExactly(qint64 offset, char *bytes, qint64 length) const;
    // Reads up to length bytes from offset into bytes: the count read (short at the end of
    // the file), or -1 when the read fails.
    qint64 readInto(qint64 offset, char *bytes, qint64 length) const;

    // Hands the descriptor to file, which reads from it and closes it; this object is then
    // spent. False (and file stays closed) when this object holds no open file.
    bool handTo(QFile &file);

private:
    RegularFile() = default;
    void close();

    int m_descriptor = -1;
    Refusal m_refusal = Refusal::CannotOpen;
    QString m_errorText;
    qint64 m_size = 0;
    FileIdentity m_identity;
    qint64 m_changeTime = 0;
    bool m_readOnly = false;
    bool m_folder = false;
    bool m_missing = false;
};

#pragma once

#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QString>

// A file read whole with as few questions to the system as it allows: opened, asked for its
// status once, read and closed. What the status says (its size, whether it is a regular
// file, whether it is read-only) comes from that one answer about the opened file: a
// device, pipe or socket is refused before anything is read (see RegularFile).
class WholeFileRead
{
public:
    // Reads the file into contents, reusing its memory; contents is sized by the file
    // system, never by anything the file says, and holds what could be read. A file longer
    // than maximumLength bytes is not read: nothing is asked of memory for it.
    static WholeFileRead read(const QString &path, QByteArray &contents, qint64 maximumLength);

    bool ok() const { return m_errorText.isEmpty(); }
    // Why the file could not be opened or read.
    QString errorText() const { return m_errorText; }
    // As FileFacts::isReadOnly says of the opened file.
    bool readOnly() const { return m_readOnly; }
    // The file is a device, pipe, socket or folder, and was not read.
    bool notRegular() const { return m_notRegular; }
    // Not regular because the name is a folder's.
    bool isFolder() const { return m_folder; }
    // Nothing has the name, nor does a link's end (see RegularFile::missing).
    bool missing() const { return m_missing; }
    // The file is longer than the maximum, and was not read; length() says how long.
    bool tooLong() const { return m_tooLong; }
    qint64 length() const { return m_length; }
    // The file that was read, wherever links led, and its change time when it was opened.
    FileIdentity identity() const { return m_identity; }
    qint64 changeTime() const { return m_changeTime; }

private:
    QString m_errorText;
    bool m_readOnly = false;
    bool m_notRegular = false;
    bool m_folder = false;
    bool m_missing = false;
    bool m_tooLong = false;
    qint64 m_length = 0;
    FileIdentity m_identity;
    qint64 m_changeTime = 0;
};

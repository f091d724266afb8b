#pragma once

#include <QByteArray>
#include <QString>

// A file read whole with as few questions to the system as it allows: opened, asked for its
// status once, read and closed. What the status says (its size, whether it is a folder,
// whether it is read-only) comes from that one answer about the opened file.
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

private:
    QString m_errorText;
    bool m_readOnly = false;
};

#pragma once

#include "platform/WholeFileWriter.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A settings file read at start: only a regular file, decided on the opened descriptor, and
// only up to the length a settings file of its kind can have (see SuiteFiles). A pipe would
// make the program wait for ever and a file of gigabytes would exhaust its memory; such a
// file, and a name whose links lead round in a loop, is refused, left as it is and never
// saved over. A missing file is no refusal: the program starts on its defaults and may
// write the file.
class SettingsFile
{
public:
    static SettingsFile read(const QString &path, qint64 longest);

    bool refused() const { return !m_reason.isEmpty(); }
    // The whole file; empty when it is missing or refused.
    const QByteArray &contents() const { return m_contents; }
    // Up to count lines from the start, each without its line end (LF or CR LF).
    QList<QByteArray> lines(int count) const;
    // Why the file was not read, in the user's language.
    QString refusalReason() const { return m_reason; }
    // Tells the user in their language which file was not read, why, and what follows.
    QString refusalMessage() const;
    // Refuses a file that was read but that its reader cannot take (a settings file in
    // another encoding), as a pipe is refused: its contents go, and so does any write over it.
    void refuse(const QString &reason);
    // Writes contents whole in place of the file read; a refused file is the user's to put
    // right, never ours to replace, so it stays as it is and *error says why.
    bool writeOver(const QByteArray &contents, QString *error, WholeFileWriter::Failure *failure) const;

private:
    QString m_path;
    QByteArray m_contents;
    QString m_reason;
};

#pragma once

#include "platform/WholeFileWriter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A settings file read at start: only a regular file, decided on the opened descriptor, and
// only up to the length a settings file of its kind can have (see SuiteFiles). A pipe would
// make the program wait for ever and a file of gigabytes would exhaust its memory; such a
// file, and a name whose links lead round in a loop, is refused, left as it is and never
// saved over. A missing file is no refusal: the program starts on its defaults and may
// write the file. A file of a config folder that is no folder is refused with its folder:
// its message names the folder, the same for every file in it.
class SettingsFile
{
public:
    static SettingsFile read(const QString &path, qint64 longest);
    // Reads a settings file in the INI form that Qt's QSettings writes, as read does, and
    // refuses one whose text is not valid UTF-8 (Latin-1, UTF-16, UTF-32, a broken sequence):
    // saved over, it would lose those bytes or become a file of two encodings.
    static SettingsFile readIni(const QString &path, qint64 longest);

    bool refused() const { return !m_reason.isEmpty(); }
    // The whole file; empty when it is missing or refused.
    const QByteArray &contents() const { return m_contents; }
    // Up to count lines from the start, each without its line end (LF or CR LF).
    QList<QByteArray> lines(int count) const;
    // Why the file was not read, in the user's language.
    QString refusalReason() const { return m_reason; }
    // Tells the user in their language which file (or config folder) was not read, why, and
    // what follows.
    QString refusalMessage() const;
    // Shows a refusal message. The message of a refused config folder, the same for every
    // file in it, is shown once in the process: the folder is told, not each file.
    static void tell(const QString &message);
    // Refuses a file that was read but that its reader cannot take (a settings file in
    // another encoding), as a pipe is refused: its contents go, and so does any write over it.
    void refuse(const QString &reason);
    // Writes contents whole in place of the file read; a refused file is the user's to put
    // right, never ours to replace, so it stays as it is and *error says why.
    bool writeOver(const QByteArray &contents, QString *error, WholeFileWriter::Failure *failure) const;
    // Writes values one a line, each ended by CR LF, as writeOver does. A value holding a line
    // break (LF, or a CR, which ends a line for other readers too) would split its line and
    // shift every setting after it: that line keeps what the file held there (nothing where
    // the file held no such line), and the value's index goes into *notKept.
    bool writeLines(const QList<QByteArray> &values, QList<int> *notKept, QString *error,
                    WholeFileWriter::Failure *failure) const;
    // Tells the user in their language that the settings so named were not kept in the file
    // at path, why, and what the next start takes instead: a paragraph each; empty for none.
    static QString notKeptMessage(const QString &path, const QStringList &settings);

private:
    QString m_path;
    QString m_refusedFolder;
    QByteArray m_contents;
    QString m_reason;
};

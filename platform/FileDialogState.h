#pragma once

#include <QByteArray>
#include <QString>

// What Qt's file dialog remembers between dialogs and runs (its folders, its view), kept in
// Qt's own settings file (SuiteFiles::FileDialogState). Qt reads that file when a dialog is
// made and rewrites it when the dialog goes, with an open that waits on a pipe, a read of the
// whole file and a rename over whatever has the name. So Qt never meets the user's file: for
// each dialog the file in the config folder is read by the rule of every settings file and
// handed to Qt as a copy in the process's private working folder; what Qt changed in the copy
// is written whole over the user's file once the dialog is gone. A refused file (one in another
// encoding than UTF-8 too, as settings.ini) is told once, left as it is, and the dialog starts
// without what it remembered. A write back that fails is told once, with the file and why.
class FileDialogState
{
public:
    // Points Qt's settings nowhere until a dialog is made, so that a file dialog that Qt
    // makes on its own (the print dialog's) neither reads nor writes any file.
    static void keepQtAway();

    // Hands Qt the copy for the dialog made next.
    FileDialogState();
    // Keeps what Qt changed. The dialog must be gone first: Qt writes as it destroys it.
    ~FileDialogState();
    FileDialogState(const FileDialogState &) = delete;
    FileDialogState &operator=(const FileDialogState &) = delete;

private:
    QString m_userFile; // empty when it is not to be written: refused, or no config folder
    QString m_copy;     // empty when Qt has no copy
    QByteArray m_handed;
};

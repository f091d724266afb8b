#pragma once

#include <QString>

class QObject;

// Button sets, icons and answers of a message box. The numbers are the classic message-box
// codes, so that a set and an icon add up to the style numbers the windows are described with
// (Yes/No/Cancel with a question mark is 35).
enum class MsgBoxButtons { Ok = 0, YesNoCancel = 3, YesNo = 4 };
enum class MsgBoxIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgBoxAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// What an open or save dialog is asked to show. The filter is written as pairs of description
// and pattern separated by "|" ("Bitmap Images (*.BMP)|*.BMP|All Files *.*|*.*"); a pattern
// matches names without regard to case, and "*.*" matches every file. The filter index counts
// the pairs from 1.
struct FileDialogRequest
{
    QString title;           // empty: the system's own title for the dialog
    QString filter;
    int filterIndex = 1;
    QString initialFolder;   // where the dialog opens when fileName carries no folder
    QString fileName;        // proposed name, with or without a folder
    QString defaultExtension; // added to a typed name without one ("BMP")
    bool confirmOverwrite = true; // save only: ask before replacing an existing file
};

struct FileDialogResult
{
    bool accepted = false;  // false when the user cancelled
    QString filePath;       // the chosen file, as the file system names it
    int filterIndex = 1;    // the filter pair selected when the dialog closed
};

// Every modal exchange with the user goes through the current Dialogs, so that a test can
// answer it in order instead of blocking on a real window. The program installs the Qt
// dialogs once at start-up; tests install a scripted set.
class Dialogs
{
public:
    virtual ~Dialogs();

    // An empty title stands for the program's title.
    virtual MsgBoxAnswer messageBox(const QString &prompt, MsgBoxButtons buttons = MsgBoxButtons::Ok,
                                    MsgBoxIcon icon = MsgBoxIcon::None, const QString &title = {}) = 0;

    // The typed text; the empty text when the user cancels.
    virtual QString inputBox(const QString &prompt, const QString &title = {},
                             const QString &defaultText = {}) = 0;

    virtual FileDialogResult openFile(const FileDialogRequest &request) = 0;
    virtual FileDialogResult saveFile(const FileDialogRequest &request) = 0;

    // Shows one of the program's own windows modally and returns when it has been hidden or
    // discarded. The window is a QWidget; it is passed as a QObject so that this layer stays
    // free of widgets. The window's objectName names it in tests.
    virtual void showModal(QObject &window) = 0;

    // The process-wide instance. Calling current() before one is installed is a programming
    // error and stops the program with a message.
    static Dialogs &current();
    static bool hasCurrent();
    // Installs dialogs (nullptr removes them) and returns the ones installed before.
    static Dialogs *setCurrent(Dialogs *dialogs);
};

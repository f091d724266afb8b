#pragma once

#include "platform/Dialogs.h"

class QWidget;

// The dialogs the user sees: Qt's message, input and file dialogs, centred on the active
// window. The program installs one at start-up with Dialogs::setCurrent. What a file dialog
// remembers goes through FileDialogState: Qt never reads or writes a file of the user's.
class QtDialogs : public Dialogs
{
public:
    QtDialogs();
    MsgBoxAnswer messageBox(const QString &prompt, MsgBoxButtons buttons, MsgBoxIcon icon,
                            const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    FileDialogResult openFile(const FileDialogRequest &request) override;
    FileDialogResult saveFile(const FileDialogRequest &request) override;
    void showModal(QObject &window) override;

private:
    enum class FileMode { Open, Save };
    FileDialogResult runFileDialog(const FileDialogRequest &request, FileMode mode);
    static QString titleOrProgramTitle(const QString &title);
    static QWidget *owner();
};

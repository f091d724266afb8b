#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

enum class DialogKind { MessageBox, InputBox, OpenFile, SaveFile, Window };

// One dialog as it was shown, for assertions.
struct ShownDialog
{
    DialogKind kind = DialogKind::MessageBox;
    QString title;
    QString prompt;        // message and input boxes; the window's objectName for a window
    MsgBoxButtons buttons = MsgBoxButtons::Ok;
    MsgBoxIcon icon = MsgBoxIcon::None;
    QString defaultText;   // input boxes
    FileDialogRequest file; // open and save dialogs
};

// Dialogs for tests: the test queues the answers in the order the dialogs will appear, each
// with optional expectations, and every dialog shown is recorded. A dialog for which no
// answer is queued, or whose kind or text does not fit the next answer, fails the test and
// is answered as cancelled, so that a test never blocks. Answers still queued when the
// dialogs are destroyed fail the test too.
//
// While it lives, a ScriptedDialogs is the current Dialogs; it puts the previous ones back
// when it is destroyed.
class ScriptedDialogs : public Dialogs
{
public:
    using WindowAction = std::function<void(QObject &window)>;

    class Answer
    {
    public:
        Answer &withPrompt(const QString &part); // the prompt must contain part
        Answer &withTitle(const QString &title); // the title must be exactly this
        Answer &withButtons(MsgBoxButtons buttons);
        Answer &withIcon(MsgBoxIcon icon);
        Answer &forKind(DialogKind kind); // narrows a file answer to open or to save

    private:
        friend class ScriptedDialogs;
        QList<DialogKind> kinds;
        MsgBoxAnswer message = MsgBoxAnswer::Ok;
        QString text;
        bool accepted = true;
        int filterIndex = 0;
        WindowAction windowAction;
        QString promptPart;
        QString title;
        bool checkTitle = false;
        bool checkButtons = false;
        MsgBoxButtons buttons = MsgBoxButtons::Ok;
        bool checkIcon = false;
        MsgBoxIcon icon = MsgBoxIcon::None;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    Answer &answer(MsgBoxAnswer answer);
    Answer &type(const QString &text); // an input box confirmed with this text
    Answer &cancelInput();
    // An open or save dialog confirmed with this file; a filter index of 0 keeps the one the
    // dialog was opened with.
    Answer &chooseFile(const QString &path, int filterIndex = 0);
    Answer &cancelFile();
    // A modal window with this objectName; the action plays the user's part in it.
    Answer &handleWindow(const QString &objectName, WindowAction action = {});

    const QList<ShownDialog> &shown() const { return m_shown; }
    qsizetype pendingCount() const { return qsizetype(m_answers.size()); }

    MsgBoxAnswer messageBox(const QString &prompt, MsgBoxButtons buttons, MsgBoxIcon icon,
                            const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    FileDialogResult openFile(const FileDialogRequest &request) override;
    FileDialogResult saveFile(const FileDialogRequest &request) override;
    void showModal(QObject &window) override;

    static QString kindName(DialogKind kind);

private:
    Answer &queue(QList<DialogKind> kinds);
    // The next answer when it fits the dialog just recorded, otherwise nullopt after
    // reporting the failure.
    std::optional<Answer> take(const ShownDialog &dialog);
    FileDialogResult answerFile(const ShownDialog &dialog);

    std::deque<Answer> m_answers;
    QList<ShownDialog> m_shown;
    Dialogs *m_previous = nullptr;
};

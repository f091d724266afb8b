/*
 * Plays every dialog of the program from a queue of answers the test sets up. Each builder queues
 * an Answer for one or more dialog kinds and returns it for chained expectations. Each Dialogs
 * override records a ShownDialog and hands it to take(), which pops the front answer and checks
 * its kind, prompt, title, buttons and icon. A dialog that finds no fitting answer fails the test
 * and gets a cancelling result instead of blocking. The constructor installs this object as the
 * current Dialogs, and the destructor fails once for each unused answer before restoring the
 * previous one.
 */
#include "platform/testing/ScriptedDialogs.h"

#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

std::string describe(const ShownDialog &dialog)
{
    return (ScriptedDialogs::kindName(dialog.kind) + QLatin1String(" \"") + dialog.prompt
            + QLatin1String("\" titled \"") + dialog.title + QLatin1Char('"')).toStdString();
}

// Whether the answer is one of the buttons the box shows; for example, Cancel is not a button of a
// YesNo box.
bool hasButton(MsgBoxButtons buttons, MsgBoxAnswer answer)
{
    switch (buttons) {
    case MsgBoxButtons::Ok: return answer == MsgBoxAnswer::Ok;
    case MsgBoxButtons::YesNo: return answer == MsgBoxAnswer::Yes || answer == MsgBoxAnswer::No;
    case MsgBoxButtons::YesNoCancel:
        return answer == MsgBoxAnswer::Yes || answer == MsgBoxAnswer::No || answer == MsgBoxAnswer::Cancel;
    }
    return false;
}

// What an unanswered box gives: the way out that changes least.
MsgBoxAnswer safestAnswer(MsgBoxButtons buttons)
{
    return buttons == MsgBoxButtons::YesNoCancel ? MsgBoxAnswer::Cancel
         : buttons == MsgBoxButtons::YesNo       ? MsgBoxAnswer::No
                                                 : MsgBoxAnswer::Ok;
}

} // namespace

ScriptedDialogs::Answer &ScriptedDialogs::Answer::withPrompt(const QString &part)
{
    promptPart = part;
    return *this;
}

ScriptedDialogs::Answer &ScriptedDialogs::Answer::withTitle(const QString &expected)
{
    title = expected;
    checkTitle = true;
    return *this;
}

ScriptedDialogs::Answer &ScriptedDialogs::Answer::withButtons(MsgBoxButtons expected)
{
    buttons = expected;
    checkButtons = true;
    return *this;
}

ScriptedDialogs::Answer &ScriptedDialogs::Answer::withIcon(MsgBoxIcon expected)
{
    icon = expected;
    checkIcon = true;
    return *this;
}

ScriptedDialogs::Answer &ScriptedDialogs::Answer::forKind(DialogKind kind)
{
    kinds = {kind};
    return *this;
}

ScriptedDialogs::ScriptedDialogs()
    : m_previous(Dialogs::setCurrent(this))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Each answer left in the queue is one failure, named by its first kind; a file answer names
    // the open dialog, which its list holds first.
    for (const Answer &left : m_answers) {
        ADD_FAILURE() << "A queued answer was never asked for: the expected "
                      << kindName(left.kinds.value(0)).toStdString() << " did not appear";
    }
    Dialogs::setCurrent(m_previous);
}

ScriptedDialogs::Answer &ScriptedDialogs::answer(MsgBoxAnswer answer)
{
    Answer &queued = queue({DialogKind::MessageBox});
    queued.message = answer;
    return queued;
}

ScriptedDialogs::Answer &ScriptedDialogs::type(const QString &text)
{
    Answer &queued = queue({DialogKind::InputBox});
    queued.text = text;
    return queued;
}

ScriptedDialogs::Answer &ScriptedDialogs::cancelInput()
{
    Answer &queued = queue({DialogKind::InputBox});
    queued.accepted = false;
    return queued;
}

ScriptedDialogs::Answer &ScriptedDialogs::chooseFile(const QString &path, int filterIndex)
{
    // A file answer fits either an open or a save dialog until forKind narrows it to one of them.
    Answer &queued = queue({DialogKind::OpenFile, DialogKind::SaveFile});
    queued.text = path;
    queued.filterIndex = filterIndex;
    return queued;
}

ScriptedDialogs::Answer &ScriptedDialogs::cancelFile()
{
    Answer &queued = queue({DialogKind::OpenFile, DialogKind::SaveFile});
    queued.accepted = false;
    return queued;
}

ScriptedDialogs::Answer &ScriptedDialogs::handleWindow(const QString &objectName, WindowAction action)
{
    Answer &queued = queue({DialogKind::Window});
    queued.promptPart = objectName;
    queued.windowAction = std::move(action);
    return queued;
}

MsgBoxAnswer ScriptedDialogs::messageBox(const QString &prompt, MsgBoxButtons buttons, MsgBoxIcon icon,
                                         const QString &title)
{
    ShownDialog dialog;
    dialog.kind = DialogKind::MessageBox;
    dialog.prompt = prompt;
    dialog.title = title;
    dialog.buttons = buttons;
    dialog.icon = icon;
    const std::optional<Answer> answer = take(dialog);
    if (!answer)
        return safestAnswer(buttons);
    // An answer can fit the box's kind and text and still name a button the box lacks, such as
    // Cancel for a YesNo box; that fails too.
    if (!hasButton(buttons, answer->message)) {
        ADD_FAILURE() << "The scripted answer is not a button of the " << describe(dialog);
        return safestAnswer(buttons);
    }
    return answer->message;
}

QString ScriptedDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    ShownDialog dialog;
    dialog.kind = DialogKind::InputBox;
    dialog.prompt = prompt;
    dialog.title = title;
    dialog.defaultText = defaultText;
    const std::optional<Answer> answer = take(dialog);
    // A box with no fitting answer and a cancelled box both give a null string, whatever text the
    // answer holds.
    return answer && answer->accepted ? answer->text : QString();
}

FileDialogResult ScriptedDialogs::openFile(const FileDialogRequest &request)
{
    ShownDialog dialog;
    dialog.kind = DialogKind::OpenFile;
    dialog.title = request.title;
    dialog.file = request;
    return answerFile(dialog);
}

FileDialogResult ScriptedDialogs::saveFile(const FileDialogRequest &request)
{
    ShownDialog dialog;
    dialog.kind = DialogKind::SaveFile;
    dialog.title = request.title;
    dialog.file = request;
    return answerFile(dialog);
}

FileDialogResult ScriptedDialogs::answerFile(const ShownDialog &dialog)
{
    FileDialogResult result;
    // Starts from the request's filter, so a cancelled or unanswered dialog, or an answer with
    // filter index 0, keeps the filter the dialog was opened with.
    result.filterIndex = dialog.file.filterIndex;
    const std::optional<Answer> answer = take(dialog);
    if (!answer || !answer->accepted)
        return result;
    result.accepted = true;
    result.filePath = answer->text;
    if (answer->filterIndex > 0)
        result.filterIndex = answer->filterIndex;
    return result;
}

void ScriptedDialogs::showModal(QObject &window)
{
    ShownDialog dialog;
    dialog.kind = DialogKind::Window;
    dialog.prompt = window.objectName();
    // The title is read as a Qt property, so any QObject with a windowTitle property supplies it,
    // and any other gives an empty string.
    dialog.title = window.property("windowTitle").toString();
    const std::optional<Answer> answer = take(dialog);
    if (answer && answer->windowAction)
        answer->windowAction(window);
}

QString ScriptedDialogs::kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::MessageBox: return QStringLiteral("message box");
    case DialogKind::InputBox: return QStringLiteral("input box");
    case DialogKind::OpenFile: return QStringLiteral("open dialog");
    case DialogKind::SaveFile: return QStringLiteral("save dialog");
    case DialogKind::Window: return QStringLiteral("modal window");
    }
    return QStringLiteral("dialog");
}

ScriptedDialogs::Answer &ScriptedDialogs::queue(QList<DialogKind> kinds)
{
    // A deque keeps the earlier answers in place when one is added, so the references returned for
    // chaining stay valid until that answer is taken.
    Answer &queued = m_answers.emplace_back();
    queued.kinds = std::move(kinds);
    return queued;
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::take(const ShownDialog &dialog)
{
    // Recorded before any check, so shown() also lists the dialogs that failed or had no answer.
    m_shown.append(dialog);
    if (m_answers.empty()) {
        ADD_FAILURE() << "Unexpected " << describe(dialog) << ": no answer was queued";
        return std::nullopt;
    }
    // The answer is popped even when it does not fit, so that the next dialog is not checked
    // against the answer meant for this one.
    Answer next = m_answers.front();
    m_answers.pop_front();

    std::string mismatch;
    // Only the first mismatch is reported. A window's objectName must equal the queued name
    // exactly, while a box's prompt need only contain the queued part.
    if (!next.kinds.contains(dialog.kind))
        mismatch = "the next answer is for a " + kindName(next.kinds.value(0)).toStdString();
    else if (dialog.kind == DialogKind::Window ? dialog.prompt != next.promptPart
                                               : !dialog.prompt.contains(next.promptPart))
        mismatch = "expected the prompt to hold \"" + next.promptPart.toStdString() + "\"";
    else if (next.checkTitle && dialog.title != next.title)
        mismatch = "expected the title \"" + next.title.toStdString() + "\"";
    else if (next.checkButtons && dialog.buttons != next.buttons)
        mismatch = "expected the buttons " + std::to_string(int(next.buttons));
    else if (next.checkIcon && dialog.icon != next.icon)
        mismatch = "expected the icon " + std::to_string(int(next.icon));
    if (!mismatch.empty()) {
        ADD_FAILURE() << "Unexpected " << describe(dialog) << ": " << mismatch;
        return std::nullopt;
    }
    return next;
}

/*
 * Runs Qt's message, input and file dialogs and a modal run for any widget, each owned by
 * whichever window is active when it opens. Message boxes get a screen reader name for their icon
 * and a scrolling text when it would be too tall. File dialogs convert the program's filter text
 * and its 1-based filter index to Qt's name filters and back. A FileDialogState lives for exactly
 * as long as each dialog. Non-dialog widgets are made modal by a local event loop that ends on
 * hide or destruction.
 */
#include "platform/widgets/QtDialogs.h"

#include "common/PlatformMessage.h"
#include "platform/FileDialogFilter.h"
#include "platform/FileDialogState.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// Exclamation is shown with Qt's Warning icon; None, and any value not listed, gives no icon.
QMessageBox::Icon qtIcon(MsgBoxIcon icon)
{
    switch (icon) {
    case MsgBoxIcon::Critical: return QMessageBox::Critical;
    case MsgBoxIcon::Question: return QMessageBox::Question;
    case MsgBoxIcon::Exclamation: return QMessageBox::Warning;
    case MsgBoxIcon::Information: return QMessageBox::Information;
    case MsgBoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Qt shows the icon as a picture without a name: a screen reader hears it by what the message is.
void nameIcon(QMessageBox &box, MsgBoxIcon icon)
{
    // The lookup uses the object name of Qt's own icon label; if no child has that name, the icon
    // stays unnamed and nothing else changes.
    auto *picture = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    if (!picture)
        return;
    switch (icon) {
    case MsgBoxIcon::Critical: picture->setAccessibleName(PlatformText(PlatformMessage::MessageIsError)); break;
    case MsgBoxIcon::Question: picture->setAccessibleName(PlatformText(PlatformMessage::MessageIsQuestion)); break;
    case MsgBoxIcon::Exclamation: picture->setAccessibleName(PlatformText(PlatformMessage::MessageIsWarning)); break;
    case MsgBoxIcon::Information: picture->setAccessibleName(PlatformText(PlatformMessage::MessageIsInformation)); break;
    case MsgBoxIcon::None: break;
    }
}

// Ok, and any value not listed, gives a single Ok button.
QMessageBox::StandardButtons qtButtons(MsgBoxButtons buttons)
{
    switch (buttons) {
    case MsgBoxButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgBoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgBoxButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

// Maps the QMessageBox button that exec returned; for example, a Yes/No box closed from its title
// bar answers No.
MsgBoxAnswer answerOf(int button, MsgBoxButtons buttons)
{
    switch (button) {
    case QMessageBox::Yes: return MsgBoxAnswer::Yes;
    case QMessageBox::No: return MsgBoxAnswer::No;
    case QMessageBox::Cancel: return MsgBoxAnswer::Cancel;
    case QMessageBox::Ok: return MsgBoxAnswer::Ok;
    default: break;
    }
    // Closed some other way: the answer a box of that kind gives for Escape.
    return buttons == MsgBoxButtons::YesNoCancel ? MsgBoxAnswer::Cancel
         : buttons == MsgBoxButtons::YesNo       ? MsgBoxAnswer::No
                                                 : MsgBoxAnswer::Ok;
}

// A message that names many files (every picture a run could not save) would make the box
// taller than the screen and put its buttons out of reach: its text scrolls within half the
// screen's height instead.
void keepWithinScreen(QMessageBox &box)
{
    // The label is found by Qt's own object name; without it, or without a grid layout or a
    // screen, the box is left as Qt built it.
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    const QScreen *screen = box.screen();
    if (!label || !grid || !screen)
        return;
    // On a screen with 1080 available pixels of height, a text taller than 540 pixels is moved
    // into a scroll area of exactly 540.
    const int tallest = screen->availableGeometry().height() / 2;
    if (label->sizeHint().height() <= tallest)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    // The label's cell is read before removal so that the scroll area takes the same row, column
    // and spans.
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto *scroll = new QScrollArea(&box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(label);
    // Wide enough for the label plus a vertical scroll bar, so the text keeps its width and needs
    // no horizontal scrolling.
    scroll->setMinimumWidth(label->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    scroll->setFixedHeight(tallest);
    // The scroll area is named after the box's title, for screen readers.
    scroll->setAccessibleName(box.windowTitle());
    grid->addWidget(scroll, row, column, rows, columns);
}

// Ends a local event loop when the watched window is hidden.
class HideWatcher : public QObject
{
public:
    HideWatcher(QWidget *window, QEventLoop *loop)
        : m_loop(loop)
    {
        // The filter is removed again by showModal once its loop has ended.
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop->quit();
        // The Hide event is never consumed: the widget still receives it.
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop *m_loop;
};

// The 1-based index of the filter the dialog ended on, 0 when unknown. Depending on its
// options the dialog names it in full or by its description alone.
int chosenFilterIndex(const FileDialogFilter &filter, const QStringList &nameFilters, const QString &selected)
{
    // The i-th Qt name filter is taken to be made from the i-th filter entry, so both lists must
    // have the same order and length. If the dialog reports the third filter, by its full text or
    // by its description alone, the answer is 3.
    for (qsizetype i = 0; i < nameFilters.size(); ++i) {
        if (selected == nameFilters.at(i) || selected.trimmed() == filter.entries().at(i).description.trimmed())
            return int(i) + 1;
    }
    return 0;
}

} // namespace

QtDialogs::QtDialogs()
{
    FileDialogState::keepQtAway();
}

MsgBoxAnswer QtDialogs::messageBox(const QString &prompt, MsgBoxButtons buttons, MsgBoxIcon icon,
                                   const QString &title)
{
    // owner() is null when no window of the program is active; the box is then a top-level window
    // of its own.
    QMessageBox box(qtIcon(icon), titleOrProgramTitle(title), prompt, qtButtons(buttons), owner());
    nameIcon(box, icon);
    keepWithinScreen(box);
    return answerOf(box.exec(), buttons);
}

QString QtDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(owner(), titleOrProgramTitle(title), prompt, QLineEdit::Normal,
                                               defaultText, &accepted);
    // A cancelled dialog and an accepted empty entry both give an empty string.
    return accepted ? text : QString();
}

FileDialogResult QtDialogs::openFile(const FileDialogRequest &request)
{
    return runFileDialog(request, FileMode::Open);
}

FileDialogResult QtDialogs::saveFile(const FileDialogRequest &request)
{
    return runFileDialog(request, FileMode::Save);
}

FileDialogResult QtDialogs::runFileDialog(const FileDialogRequest &request, FileMode mode)
{
    const FileDialogFilter filter(request.filter);
    const QStringList nameFilters = filter.qtNameFilters();

    // Made before the dialog and gone after it: Qt reads its copy as it makes the dialog and
    // writes it as it destroys it.
    const FileDialogState state;
    QFileDialog dialog(owner(), request.title);
    dialog.setAcceptMode(mode == FileMode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(mode == FileMode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The descriptions already name their patterns; the case-blind spelling stays hidden.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // The request's index is 1-based and is held to the list: with three filters, an index of
        // 0 selects the first filter and an index of 5 the third.
        dialog.selectNameFilter(nameFilters.value(std::clamp(request.filterIndex, 1, int(nameFilters.size())) - 1));
    }
    if (!request.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(request.defaultExtension);

    const QFileInfo proposed(request.fileName);
    // Only a slash marks a folder in the proposal: a bare name opens in initialFolder, and a
    // relative path is resolved against the current directory.
    const bool proposalHasFolder = request.fileName.contains(QLatin1Char('/'));
    if (proposalHasFolder)
        dialog.setDirectory(proposed.absolutePath());
    else if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(proposed.fileName());

    FileDialogResult result;
    // The request's filter index is kept, so a cancelled dialog reports the index it was given.
    result.filterIndex = request.filterIndex;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    result.accepted = true;
    result.filePath = dialog.selectedFiles().constFirst();
    // When the dialog's filter cannot be matched, the result keeps the request's index.
    const int chosen = chosenFilterIndex(filter, nameFilters, dialog.selectedNameFilter());
    if (chosen > 0)
        result.filterIndex = chosen;
    return result;
}

void QtDialogs::showModal(QObject &window)
{
    QWidget *widget = qobject_cast<QWidget *>(&window);
    if (!widget)
        return;
    // A QDialog runs its own modal loop.
    if (auto *dialog = qobject_cast<QDialog *>(widget)) {
        dialog->exec();
        return;
    }
    // The widget may be deleted while the loop runs; the guard turns null then, and destroyed also
    // ends the loop.
    QPointer<QWidget> guard(widget);
    QEventLoop loop;
    HideWatcher watcher(widget, &loop);
    QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The widget's own modality is saved, then restored once the loop has ended.
    const Qt::WindowModality modality = widget->windowModality();
    widget->setWindowModality(Qt::ApplicationModal);
    widget->show();
    // If show leaves the widget hidden or deleted, the loop is not entered, because neither a hide
    // nor a destruction would come later to end it.
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard) {
        // The watcher is a local that is about to go, so it is unhooked from the widget that
        // outlives it.
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(modality);
    }
}

QString QtDialogs::titleOrProgramTitle(const QString &title)
{
    // An empty title gives the application's display name.
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

QWidget *QtDialogs::owner()
{
    return QApplication::activeWindow();
}

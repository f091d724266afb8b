#include "viewer/browser/LoadIMG.h"

#include "imaging/state/ViewerState.h"
#include "viewer/browser/FileNameList.h"
#include "viewer/thumbnails/FileTransfer.h"
#include "viewer/thumbnails/SoundNoteNamers.h"

#include "common/LangStrings.h"
#include "platform/Dialogs.h"
#include "platform/FileFacts.h"
#include "platform/widgets/FolderList.h"
#include "platform/widgets/ThreeDPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QStringList>

#include <algorithm>
#include <cmath>

// Copy, Transfer and Delete over the selected files of the source list. Their texts are the
// program's fixed English texts; only what a message adds about sound notes left behind or
// kept, copies the disk did not confirm and copies that stand after a failed move comes from
// the language table.
namespace {

const QString breakText = QStringLiteral("\r\n");

// A paragraph that a summary adds: its heading, then one file a line.
QString namedParagraph(const QString &heading, const QStringList &files)
{
    return breakText + breakText + heading + breakText + files.join(breakText);
}

struct CommandTexts
{
    QString status;
    QString doing;
    QString abort;
    QString errorHead;
    QString errorQuestion;
    QString errorTitle;
    QString results;
    QString resultsTitle;
};

CommandTexts copyTexts()
{
    return {QStringLiteral("Copying Images..."), QStringLiteral("Copying"), QStringLiteral("Abort Copy"),
            QStringLiteral("Error Copying File"), QStringLiteral("Do you wish to continue copying?"),
            QStringLiteral("Copy File Error"), QStringLiteral(" Files Copied to "), QStringLiteral("Copy Results")};
}

CommandTexts transferTexts()
{
    return {QStringLiteral("Transferring Images..."), QStringLiteral("Transferring"), QStringLiteral("Abort Transfer"),
            QStringLiteral("Error Transfering File"), QStringLiteral("Do you wish to continue Transferring?"),
            QStringLiteral("Transfer File Error"), QStringLiteral(" Files Transferred to "),
            QStringLiteral("Transfer Results")};
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

MsgBoxAnswer ask(const QString &prompt, MsgBoxButtons buttons, MsgBoxIcon icon, const QString &title = {})
{
    return Dialogs::current().messageBox(prompt, buttons, icon, title);
}

} // namespace

int LoadIMG::selectedCount() const
{
    return File1->selectedCount();
}

void LoadIMG::startFileCommand(const QString &status)
{
    SSPanel5->setCaption(status);
    SSPanel6->setFloodPercent(0);
    SSPanel5->show();
    SSPanel14->show();
    repaint();
    QApplication::processEvents();
}

// The file in hand, with each path shortened in its middle to the panel's width; the whole
// text stays readable as the panel's tool-tip and accessible description.
void LoadIMG::showFileInHand(const QString &doing, const QString &path, const QString &targetPath)
{
    QStringList whole{doing, QString(), path};
    if (!targetPath.isEmpty())
        whole << QString() << QStringLiteral("To") << QString() << targetPath;
    const QFontMetrics metrics = SSPanel14->fontMetrics();
    const int room = SSPanel14->contentsRect().width() - 2 * SSPanel14->margin()
                     - metrics.horizontalAdvance(QLatin1Char('x'));
    QStringList shown;
    for (const QString &line : std::as_const(whole))
        shown << metrics.elidedText(line, Qt::ElideMiddle, room);
    SSPanel14->setText(shown.join(QLatin1Char('\n')));
    SSPanel14->setAccessibleName(SSPanel14->text());
    SSPanel14->setToolTip(whole.join(QLatin1Char('\n')));
    SSPanel14->setAccessibleDescription(SSPanel14->toolTip());
}

void LoadIMG::clearFileInHand()
{
    SSPanel14->clear();
    SSPanel14->setAccessibleName(QString());
    SSPanel14->setToolTip(QString());
    SSPanel14->setAccessibleDescription(QString());
}

void LoadIMG::endFileCommand()
{
    SSPanel5->hide();
    SSPanel6->setFloodPercent(0);
    clearFileInHand();
    SSPanel14->hide();
}

void LoadIMG::showProgress(int done, int selected)
{
    SSPanel6->setFloodPercent(double(std::lround(double(done) * 100.0 / double(selected))));
}

// The list, the pages and the noted page again after files left the source folder.
void LoadIMG::refreshAfterRemoval(int notedPage)
{
    Dir1_Change();
    if (PageCount < 1)
        return;
    const int page = std::min(notedPage, PageCount);
    if (Combo3->currentIndex() != page - 1)
        Combo3->setCurrentIndex(page - 1);
}

void LoadIMG::forgetClicked(const QString &path)
{
    if (m_state.gClickedPath == path) {
        m_state.gClickedPath.clear();
        m_state.gClickedName.clear();
    }
}

// The files copied or moved, or -1 when the target folder is the source folder. The sound
// notes that did not go into their copies (and, for a move, stay in the source folder) are
// added to notesLeft. Copies in place that the system did not confirm on disk go into
// notConfirmed, each with the reason; their moves keep the source and are not counted.
int LoadIMG::copyFiles(bool transfer, QStringList *notesLeft, QStringList *notConfirmed)
{
    const CommandTexts texts = transfer ? transferTexts() : copyTexts();
    const QList<ChosenFile> chosen = chosenFiles();
    const int selected = int(chosen.size());
    const QString source = sourceFolder();
    const QString target = withSlash(Dir2->Path());
    SoundNoteNamers namers(source);
    const QList<FileIdentity> selectionFiles =
        transfer ? QList<FileIdentity>() : FileTransfer::filesOfSelection(chosen);
    startFileCommand(texts.status);
    int done = 0;
    for (int i = 0, next = 0; i < File1->count() && next < chosen.size(); ++i) {
        showProgress(done, selected);
        // The rows chosen, whatever clicks let through since have made of the selection.
        if (source + fileEntry(i) != chosen.at(next).path)
            continue;
        const ChosenFile &file = chosen.at(next++);
        const QString path = file.path;
        const QString targetPath = target + fileEntry(i);
        if (FileTransfer::same(source, target)) {
            ask(texts.abort + breakText + breakText + QStringLiteral("Source Directory = Target Directory"),
                MsgBoxButtons::Ok, MsgBoxIcon::Critical, texts.abort);
            return -1;
        }
        showFileInHand(texts.doing, path, targetPath);
        // Only a file is offered for replacing: a folder under its name fails the copy at once.
        // A move replaces a link there itself, whatever it leads to.
        if (FileFacts::isFile(targetPath) || (transfer && FileFacts::isLink(targetPath))) {
            const MsgBoxAnswer answer = ask(QStringLiteral("Target File: ") + targetPath + QStringLiteral(" Already Exists.")
                                                + breakText + QStringLiteral("Would You Like To Replace The Existing File?"),
                                            MsgBoxButtons::YesNoCancel, MsgBoxIcon::Question);
            if (answer == MsgBoxAnswer::Cancel)
                break;
            if (answer == MsgBoxAnswer::No)
                continue;
        }
        const FileTransfer::Outcome outcome = transfer ? FileTransfer::transfer(file, targetPath, &namers)
                                                       : FileTransfer::copy(file, targetPath, selectionFiles);
        if (!outcome.ok) {
            const QString copyStands =
                outcome.copyStands
                    ? breakText + GetLangString(481, QStringLiteral("The copy in the target folder is complete and stays there."))
                    : QString();
            const MsgBoxAnswer answer =
                ask(texts.errorHead + breakText + breakText + QStringLiteral("Source: ") + path + breakText
                        + QStringLiteral("Target: ") + targetPath + breakText + QStringLiteral("Error: ") + outcome.error
                        + copyStands + breakText + breakText + texts.errorQuestion,
                    MsgBoxButtons::YesNo, MsgBoxIcon::Question, texts.errorTitle);
            if (answer != MsgBoxAnswer::Yes)
                break;
            continue;
        }
        if (!outcome.notConfirmed.isEmpty()) {
            *notConfirmed << fileEntry(i) + QStringLiteral(": ") + outcome.notConfirmed;
            if (transfer)
                continue;
        }
        if (transfer)
            forgetClicked(path);
        if (!outcome.noteLeft.isEmpty())
            *notesLeft << QFileInfo(outcome.noteLeft).fileName();
        ++done;
    }
    return done;
}

// The selected files as they are now, in list order: the files the user chose, which the
// commands act on only while their names still hold them.
QList<ChosenFile> LoadIMG::chosenFiles() const
{
    QList<ChosenFile> chosen;
    for (int i = 0; i < File1->count(); ++i) {
        if (File1->isSelected(i))
            chosen << ChosenFile::asNow(sourceFolder() + fileEntry(i));
    }
    return chosen;
}

// Without a target folder chosen, a file command would have nowhere it may write.
bool LoadIMG::targetChosenOrAsk() const
{
    if (!Dir2->Path().isEmpty())
        return true;
    ask(GetLangString(863, QStringLiteral("No target folder is chosen: choose one under Target Options first.")),
        MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
    return false;
}

void LoadIMG::Command8_Click()
{
    if (selectedCount() == 0 || !targetChosenOrAsk())
        return;
    QStringList notesLeft;
    QStringList notConfirmed;
    const int done = copyFiles(false, &notesLeft, &notConfirmed);
    endFileCommand();
    if (done <= 0)
        return;
    QString summary = QString::number(done) + copyTexts().results + withSlash(Dir2->Path()).chopped(1);
    if (!notesLeft.isEmpty())
        summary += namedParagraph(
            GetLangString(480, QStringLiteral("These sound notes could not be saved into the copies of their images:")),
            notesLeft);
    if (!notConfirmed.isEmpty())
        summary += namedParagraph(GetLangString(884, QStringLiteral("These files were written; the system could not "
                                                                    "confirm that they are safe on disk:")),
                                  notConfirmed);
    const bool allWell = notesLeft.isEmpty() && notConfirmed.isEmpty();
    ask(summary, MsgBoxButtons::Ok, allWell ? MsgBoxIcon::Information : MsgBoxIcon::Exclamation,
        copyTexts().resultsTitle);
}

void LoadIMG::Command9_Click()
{
    if (selectedCount() == 0 || !targetChosenOrAsk())
        return;
    const int notedPage = CurrentPage;
    QStringList notesLeft;
    QStringList notConfirmed;
    const int done = copyFiles(true, &notesLeft, &notConfirmed);
    if (done > 0) {
        clearFileInHand();
        Command12_Click();
        refreshAfterRemoval(notedPage);
    }
    endFileCommand();
    if (done <= 0 && notConfirmed.isEmpty())
        return;
    QString summary = QString::number(std::max(done, 0)) + transferTexts().results + withSlash(Dir2->Path()).chopped(1);
    if (!notesLeft.isEmpty())
        summary += namedParagraph(GetLangString(920, QStringLiteral("These sound notes could not be saved into their "
                                                                    "images and stay in the source folder:")),
                                  notesLeft);
    if (!notConfirmed.isEmpty())
        summary += namedParagraph(GetLangString(885, QStringLiteral("These images were copied, but the system could not "
                                                                    "confirm that the copies are safe on disk; the images "
                                                                    "stay in the source folder:")),
                                  notConfirmed);
    ask(summary, MsgBoxButtons::Ok, notConfirmed.isEmpty() ? MsgBoxIcon::Information : MsgBoxIcon::Exclamation,
        transferTexts().resultsTitle);
}

// The files deleted of those chosen. Deleted images whose sound notes could not go are added
// to notesLeft, each with the reason; those whose notes stay for other images naming them to
// notesKept, each with its note.
int LoadIMG::deleteFiles(const QList<ChosenFile> &chosen, QStringList *notesLeft, QStringList *notesKept)
{
    const int selected = int(chosen.size());
    const QString source = sourceFolder();
    SoundNoteNamers namers(source);
    startFileCommand(QStringLiteral("Deleting Images..."));
    int done = 0;
    for (int i = 0, next = 0; i < File1->count() && next < chosen.size(); ++i) {
        showProgress(done, selected);
        // The rows chosen, whatever clicks let through since have made of the selection.
        if (source + fileEntry(i) != chosen.at(next).path)
            continue;
        const ChosenFile &file = chosen.at(next++);
        const QString path = file.path;
        showFileInHand(QStringLiteral("Deleting"), path);
        const FileTransfer::Outcome outcome = FileTransfer::remove(file, &namers);
        if (!outcome.ok) {
            const MsgBoxAnswer answer = ask(QStringLiteral("Error Deleting File") + breakText + breakText
                                                + QStringLiteral("Source: ") + path + breakText + QStringLiteral("Error: ")
                                                + outcome.error + breakText + breakText
                                                + QStringLiteral("Do you wish to continue Deleting?"),
                                            MsgBoxButtons::YesNo, MsgBoxIcon::Question, QStringLiteral("Delete File Error"));
            if (answer != MsgBoxAnswer::Yes)
                break;
            continue;
        }
        forgetClicked(path);
        if (!outcome.noteLeft.isEmpty())
            *notesLeft << fileEntry(i) + QStringLiteral(": ") + outcome.noteLeftReason;
        if (!outcome.noteKept.isEmpty())
            *notesKept << fileEntry(i) + QStringLiteral(": ") + QFileInfo(outcome.noteKept).fileName();
        ++done;
    }
    return done;
}

void LoadIMG::Command10_Click()
{
    const int notedPage = CurrentPage;
    if (selectedCount() == 0)
        return;
    const QString source = sourceFolder();
    // The files deleted are those the user was asked about, or none.
    const QList<ChosenFile> chosen = chosenFiles();
    if (ask(QStringLiteral("Are you sure you wish to delete") + breakText + QStringLiteral("the selected images from ")
                + source,
            MsgBoxButtons::YesNo, MsgBoxIcon::Question, QStringLiteral("Delete Images"))
        != MsgBoxAnswer::Yes)
        return;
    QStringList notesLeft;
    QStringList notesKept;
    const int done = deleteFiles(chosen, &notesLeft, &notesKept);
    clearFileInHand();
    ResetSelection();
    refreshAfterRemoval(notedPage);
    endFileCommand();
    QString summary = QString::number(done) + QStringLiteral(" Files Deleted From ") + source;
    if (!notesLeft.isEmpty())
        summary += namedParagraph(GetLangString(482, QStringLiteral("These images were deleted; their sound notes could "
                                                                    "not be deleted and stay in the folder:")),
                                  notesLeft);
    if (!notesKept.isEmpty())
        summary += namedParagraph(GetLangString(484, QStringLiteral("These images were deleted; their sound notes stay, "
                                                                    "as other images name them:")),
                                  notesKept);
    ask(summary, MsgBoxButtons::Ok, notesLeft.isEmpty() ? MsgBoxIcon::Information : MsgBoxIcon::Exclamation,
        QStringLiteral("Delete Results"));
}

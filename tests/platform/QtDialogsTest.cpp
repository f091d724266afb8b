#include "platform/widgets/QtDialogs.h"
#include "NotUtf8Texts.h"

#include "common/LangStrings.h"
#include "common/SuiteFiles.h"
#include "platform/AppFolders.h"
#include "platform/AppInfo.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "platform/testing/TestApplication.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>

namespace {

// Plays the user's part in the next modal dialog, once it is up.
template<typename DialogType>
void whenShown(std::function<void(DialogType *)> act)
{
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<DialogType *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the expected dialog is not up";
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        act(dialog);
    });
}

// A file as the file system has it: its kind, which file it is, its length and its time.
QString factsOf(const QString &path)
{
    struct stat facts {};
    if (::lstat(QFile::encodeName(path).constData(), &facts) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("%1 %2 %3 %4.%5 %6")
        .arg(facts.st_mode)
        .arg(qulonglong(facts.st_ino))
        .arg(qlonglong(facts.st_size))
        .arg(qlonglong(facts.st_mtim.tv_sec))
        .arg(qlonglong(facts.st_mtim.tv_nsec))
        .arg(QFileInfo(path).symLinkTarget());
}

QStringList everythingIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class QtDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { testApplication(); }

    // Shows file dialogs one after the other, each opening on folder (the current folder when
    // empty) and closed by the user, and checks that each showed.
    void showFileDialogs(int count, const QString &folder = QString())
    {
        FileDialogRequest request;
        request.initialFolder = folder;
        for (int dialog = 0; dialog < count; ++dialog) {
            bool shown = false;
            whenShown<QFileDialog>([&shown](QFileDialog *fileDialog) {
                shown = true;
                fileDialog->reject();
            });
            EXPECT_FALSE(dialogs.saveFile(request).accepted);
            EXPECT_TRUE(shown);
        }
    }

    // Writes bytes as what the file dialogs remember in the config home in force; answers the path.
    static QString writeFileDialogState(const QByteArray &bytes)
    {
        const QString path = AppFolders::configFile(QLatin1String(SuiteFiles::FileDialogState.name));
        QFile state(path);
        EXPECT_TRUE(state.open(QIODevice::WriteOnly));
        state.write(bytes);
        return path;
    }

    // Two file dialogs, each opening on a folder of its own, over the file at path that must
    // stay as it is: answers the one message they told, empty unless there was exactly one.
    QString toldByTwoDialogsLeaving(const QString &path)
    {
        const QString before = factsOf(path);
        ScriptedDialogs told;
        told.answer(MsgBoxAnswer::Ok).withIcon(MsgBoxIcon::Exclamation);
        const QTemporaryDir folder;
        showFileDialogs(2, folder.path());
        EXPECT_EQ(told.pendingCount(), 0);
        EXPECT_EQ(factsOf(path), before);
        return told.shown().size() == 1 ? told.shown()[0].prompt : QString();
    }

    QtDialogs dialogs;
};

TEST_F(QtDialogsTest, AMessageBoxAnswersWithTheButtonPressed)
{
    whenShown<QMessageBox>([](QMessageBox *box) {
        EXPECT_EQ(box->text(), QString("Replace?"));
        EXPECT_EQ(box->windowTitle(), QString("Copy"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.messageBox("Replace?", MsgBoxButtons::YesNoCancel, MsgBoxIcon::Question, "Copy"),
              MsgBoxAnswer::No);

    whenShown<QMessageBox>([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.messageBox("Delete?", MsgBoxButtons::YesNo, MsgBoxIcon::Question, {}), MsgBoxAnswer::No);
}

// A screen reader hears a message's icon by what the message is, in the program's language.
TEST_F(QtDialogsTest, AMessagesIconIsHeardByWhatTheMessageIs)
{
    struct Case { MsgBoxIcon icon; const char *english; const char *german; const char *spanish; };
    const Case cases[] = {
        {MsgBoxIcon::Exclamation, "Warning", "Warnung", "Advertencia"},
        {MsgBoxIcon::Information, "Information", "Information", "Información"},
        {MsgBoxIcon::Question, "Question", "Frage", "Pregunta"},
        {MsgBoxIcon::Critical, "Error", "Fehler", "Error"},
    };
    for (const Case &each : cases) {
        for (const auto &[offset, name] : {std::pair{0, each.english}, {1000, each.german}, {2000, each.spanish}}) {
            ProgramLanguage::SetOffset(offset);
            QString heard;
            QAccessible::Role role = QAccessible::NoRole;
            whenShown<QMessageBox>([&heard, &role](QMessageBox *box) {
                for (QLabel *label : box->findChildren<QLabel *>()) {
                    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
                    if (!label->pixmap().isNull() && accessible) {
                        heard = accessible->text(QAccessible::Name);
                        role = accessible->role();
                    }
                }
                box->button(QMessageBox::Ok)->click();
            });
            dialogs.messageBox("The folder is empty.", MsgBoxButtons::Ok, each.icon, "Download");
            EXPECT_EQ(role, QAccessible::Graphic) << name;
            EXPECT_EQ(heard, QString::fromUtf8(name));
        }
    }
    ProgramLanguage::SetOffset(0);
}

// A message of hundreds of lines keeps the box within the screen: the text scrolls, whole,
// and the button stays in reach.
TEST_F(QtDialogsTest, AMessageTallerThanTheScreenScrollsAndKeepsItsButtonInReach)
{
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("Cannot write /home/user/IMG%1.bmp: Permission denied").arg(i, 4, 10, QLatin1Char('0'));
    const QString prompt = lines.join(QStringLiteral("\r\n"));
    whenShown<QMessageBox>([&prompt](QMessageBox *box) {
        EXPECT_EQ(box->text(), prompt);
        EXPECT_LE(box->frameGeometry().height(), box->screen()->availableGeometry().height());
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
        ok->click();
    });
    EXPECT_EQ(dialogs.messageBox(prompt, MsgBoxButtons::Ok, MsgBoxIcon::Exclamation, "Download"), MsgBoxAnswer::Ok);
}

TEST_F(QtDialogsTest, AnInputBoxGivesTheTypedTextOrNothingOnCancel)
{
    whenShown<QInputDialog>([](QInputDialog *input) {
        EXPECT_EQ(input->labelText(), QString("Enter Rotation Angle"));
        EXPECT_EQ(input->textValue(), QString("0"));
        input->setTextValue("90");
        input->accept();
    });
    EXPECT_EQ(dialogs.inputBox("Enter Rotation Angle", {}, "0"), QString("90"));

    whenShown<QInputDialog>([](QInputDialog *input) {
        input->setTextValue("typed, then cancelled");
        input->reject();
    });
    EXPECT_EQ(dialogs.inputBox("Enter New Folder Name", "New Folder", {}), QString());
}

TEST_F(QtDialogsTest, ASaveDialogOpensOnTheProposalAndReportsTheChosenFilter)
{
    QTemporaryDir folder;
    FileDialogRequest request;
    request.filter = "Bitmap File (*.BMP)|*.BMP|All Images *.*|*.*";
    request.fileName = folder.filePath("A0012.BMP");
    request.defaultExtension = "BMP";
    whenShown<QFileDialog>([&folder](QFileDialog *dialog) {
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
        dialog->selectNameFilter(dialog->nameFilters().at(1));
        static_cast<QDialog *>(dialog)->accept(); // as the Save button does
    });
    const FileDialogResult result = dialogs.saveFile(request);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(QFileInfo(result.filePath).fileName(), QString("A0012.BMP"));
    EXPECT_EQ(result.filterIndex, 2);

    whenShown<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_FALSE(dialogs.openFile(request).accepted);
}

TEST_F(QtDialogsTest, AModalWindowReturnsWhenItIsHidden)
{
    QWidget window;
    window.setObjectName("LoadIMG");
    QTimer::singleShot(0, [&window] {
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        window.hide();
    });
    dialogs.showModal(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
}

// What the file dialog remembers lies in the suite's own folder: Qt starts from what the
// user's file says, and what it changed is kept there, whole; nothing else appears in the
// config home, nor beside the file.
TEST_F(QtDialogsTest, AFileDialogRemembersInTheConfigFolderAndNowhereElse)
{
    const TemporaryConfigHome home;
    const QString kept = AppFolders::configFile(QLatin1String(SuiteFiles::FileDialogState.name));
    QFile state(kept);
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write("[FileDialog]\nviewMode=Detail\n");
    state.close();
    const QTemporaryDir folder;
    FileDialogRequest request;
    request.initialFolder = folder.path();
    whenShown<QFileDialog>([](QFileDialog *dialog) {
        EXPECT_EQ(dialog->viewMode(), QFileDialog::Detail);
        dialog->reject();
    });
    EXPECT_FALSE(dialogs.openFile(request).accepted);

    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    const QByteArray remembered = state.readAll();
    EXPECT_TRUE(remembered.contains("viewMode=Detail")) << remembered.toStdString();
    EXPECT_TRUE(remembered.contains(QUrl::fromLocalFile(QDir(folder.path()).absolutePath()).toEncoded()))
        << remembered.toStdString();
    EXPECT_EQ(everythingIn(home.path()), QStringList{QLatin1String(AppInfo::configFolderName)});
    EXPECT_EQ(everythingIn(AppFolders::configDir()), QStringList{QLatin1String(SuiteFiles::FileDialogState.name)});
}

// What the file dialog remembers, when its file is no settings file, is told once with the
// file and why; Qt neither reads it (a pipe would hold the dialog for ever, a file of
// gigabytes exhaust the memory) nor writes over it, and every dialog still shows.
TEST_F(QtDialogsTest, ARefusedFileDialogStateIsToldOnceAndLeftAsItIsWhileTheDialogsShow)
{
    using HostileFiles::Kind;
    for (const Kind kind : {Kind::Fifo, Kind::DeviceLink, Kind::Folder, Kind::HugeWithoutLineEnd, Kind::LinkLoop}) {
        SCOPED_TRACE(HostileFiles::describe(kind));
        const TemporaryConfigHome home;
        const QString path = AppFolders::configFile(QLatin1String(SuiteFiles::FileDialogState.name));
        ASSERT_TRUE(HostileFiles::make(kind, path));
        const QString before = factsOf(path);
        ScriptedDialogs told;
        told.answer(MsgBoxAnswer::Ok)
            .withPrompt(QStringLiteral("The settings file %1 was not read (").arg(path))
            .withIcon(MsgBoxIcon::Exclamation);
        showFileDialogs(2);
        EXPECT_EQ(told.pendingCount(), 0);
        EXPECT_EQ(told.shown().size(), 1);
        EXPECT_EQ(factsOf(path), before);
    }
}

// What the file dialog remembers, when it is not valid UTF-8 (UTF-16 with its byte-order mark
// or without, Latin-1, a sequence cut short), is refused as settings.ini is: told once, and
// never saved over, where what a dialog changed would drop the bytes UTF-8 cannot read or make
// it a file of two encodings.
TEST_F(QtDialogsTest, AFileDialogStateInAnotherEncodingIsToldOnceAndNeverSavedOver)
{
    for (const NotUtf8Text &text : notUtf8Texts) {
        SCOPED_TRACE(text.name);
        const TemporaryConfigHome home;
        const QByteArray bytes = text.bytesOf(QStringLiteral("[FileDialog]\r\nviewMode=Detail\r\nname=café\r\n"));
        const QString path = writeFileDialogState(bytes);
        EXPECT_EQ(toldByTwoDialogsLeaving(path),
                  QStringLiteral("The settings file %1 was not read (not UTF-8 text). The program goes on with its "
                                 "default settings and leaves that file as it is.").arg(path));
        QFile state(path);
        ASSERT_TRUE(state.open(QIODevice::ReadOnly));
        EXPECT_EQ(state.readAll(), bytes);
    }
}

// What a dialog changed that cannot be written back (here over a read-only file, the user's
// mark that it must not change) is told once, in the user's language, with the file and the
// system's reason; the file stays as it was and every dialog still shows.
TEST_F(QtDialogsTest, AFileDialogStateThatCannotBeWrittenBackIsToldOnce)
{
    const auto backToEnglish = qScopeGuard([] { ProgramLanguage::SetOffset(0); });
    for (const auto &[offset, sentence] :
         {std::pair{0, "What the file dialogs remember (their last folders and view) could not be kept:"},
          std::pair{1000, "Was sich die Dateidialoge merken (zuletzt benutzte Ordner und Ansicht), konnte nicht "
                          "gespeichert werden:"},
          std::pair{2000, "No se pudo guardar lo que recuerdan los diálogos de archivo (sus últimas carpetas y su "
                          "vista):"}}) {
        SCOPED_TRACE(offset);
        ProgramLanguage::SetOffset(offset);
        const TemporaryConfigHome home;
        const QString path = writeFileDialogState("[FileDialog]\nviewMode=Detail\n");
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        EXPECT_EQ(toldByTwoDialogsLeaving(path), QString::fromUtf8(sentence) + "\r\n" + path + "\r\n"
                                                     + QString::fromLocal8Bit(std::strerror(EACCES)));
    }
}

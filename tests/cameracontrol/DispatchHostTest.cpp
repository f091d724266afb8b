// Finding and creating the control by its ProgID, and the control's messages in the host.

#include "ControlFixture.h"
#include "SimulatorProcess.h"

#include "cameracontrol/ControlDispatch.h"
#include "cameracontrol/ControlIdentity.h"
#include "cameracontrol/host/DispatchHost.h"
#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "platform/SettingsStore.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/SharedFolderLinks.h"
#include "platform/testing/TemporaryConfigHome.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

const QString progId = QLatin1String(ControlIdentity::ProgId);

} // namespace

TEST(DispatchHost, CreatesTheControlOnlyWhileItIsRegistered)
{
    TemporaryConfigHome home;
    QString error;
    EXPECT_EQ(DispatchHost::create(progId, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("not registered")));

    ASSERT_EQ(regcontrol({controlLibrary()}), 0);
    EXPECT_NE(DispatchHost::create(progId, &error), nullptr);
    EXPECT_EQ(DispatchHost::create(QStringLiteral("Other.Control.1"), &error), nullptr);

    ASSERT_EQ(regcontrol({QStringLiteral("-u"), controlLibrary()}), 0);
    EXPECT_EQ(DispatchHost::create(progId, &error), nullptr);
}

// A registration that was not kept is no success: regcontrol ends with 1 and says which
// store and why, for a registration and for its removal alike.
TEST(DispatchHost, RegcontrolFailsWithTheReasonWhenTheStoreIsNotWritten)
{
    TemporaryConfigHome home;
    const QString store = SettingsStore::filePath();
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, store));
    for (const QStringList &arguments : {QStringList{controlLibrary()}, QStringList{QStringLiteral("-u"), controlLibrary()}}) {
        const RegcontrolRun run = runRegcontrol(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(store + QStringLiteral(": not a regular file"))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(DispatchHost::create(progId), nullptr);
}

class RegcontrolSharedFolderLinks : public SharedFolderLinks::LinkCaseTest
{
protected:
    TemporaryConfigHome home;
};

// The settings store is written through its links by the rule of every other writer: where
// another user's link in a folder that is sticky and writable by all stands on the way,
// regcontrol fails with its usual line, the store and why, and nothing is written anywhere.
TEST_P(RegcontrolSharedFolderLinks, AreFollowedOnlyAsTheSystemWouldFollowThem)
{
    const QString store = SettingsStore::filePath();
    const qsizetype slash = store.lastIndexOf(QLatin1Char('/'));
    makeCase(store.mid(slash + 1), store.left(slash + 1));
    if (IsSkipped())
        return;
    ASSERT_EQ(made.written, store);
    const RegcontrolRun run = runRegcontrol({controlLibrary()});
    expectKept(run.exitCode == 0, run.err);
    if (run.exitCode != 0) {
        EXPECT_EQ(run.err,
                  QStringLiteral("regcontrol: cannot register %1 in %2: %3\n").arg(controlLibrary(), store, reason()));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCase, RegcontrolSharedFolderLinks, ::testing::ValuesIn(SharedFolderLinks::cases()),
                         SharedFolderLinks::caseName);

// regcontrol says what it did not do: a command line without a library gets the usage and
// status 2, and the removal of a control that is not registered says so, ends with 1 and
// writes nothing.
TEST(DispatchHost, RegcontrolSaysWhatItDidNotDo)
{
    TemporaryConfigHome home;
    const QString usage = QStringLiteral("usage: regcontrol [-u] LIBRARY\n");
    for (const QStringList &arguments : {QStringList{QStringLiteral("-u")}, QStringList{},
                                         QStringList{QStringLiteral("-x"), controlLibrary()},
                                         QStringList{QStringLiteral("-u"), controlLibrary(), controlLibrary()}}) {
        const RegcontrolRun run = runRegcontrol(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, usage);
        EXPECT_TRUE(run.out.isEmpty());
    }
    const RegcontrolRun notRegistered = runRegcontrol({QStringLiteral("-u"), controlLibrary()});
    EXPECT_EQ(notRegistered.exitCode, 1);
    EXPECT_EQ(notRegistered.err, QStringLiteral("regcontrol: The control %1 is not registered.\n").arg(controlLibrary()));
    EXPECT_TRUE(notRegistered.out.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(SettingsStore::filePath()));
}

// A store that starts with a byte-order mark holds the registration in its first section like
// any other: regcontrol -u finds it and removes it, and the rest of the file stays.
TEST(DispatchHost, RegcontrolRemovesARegistrationBehindAByteOrderMark)
{
    TemporaryConfigHome home;
    ASSERT_EQ(regcontrol({controlLibrary()}), 0);
    QFile store(SettingsStore::filePath());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray registered = store.readAll();
    store.close();
    ASSERT_TRUE(registered.startsWith("[Classes]"));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("\xef\xbb\xbf" + registered + "\n[VELNOR]\nSOFTWARE\\Language=2\n");
    store.close();
    const RegcontrolRun run = runRegcontrol({QStringLiteral("-u"), controlLibrary()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("unregistered %1\n").arg(controlLibrary()));
    EXPECT_EQ(DispatchHost::create(progId), nullptr);
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_EQ(store.readAll(), QByteArray("\xef\xbb\xbf[Classes]\n\n[VELNOR]\nSOFTWARE\\Language=2\n"));
}

// A library that is no regular file is never handed to the loader, which would wait for a
// pipe's writer for ever.
TEST(DispatchHost, ALibraryThatIsNoRegularFileIsRefused)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QLatin1String(ControlIdentity::LibraryFileName));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, pipe));
    QString error;
    EXPECT_EQ(DispatchHost::createFromLibrary(pipe, progId, &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("The camera control's library %1 was not loaded (not a regular file).").arg(pipe));
    const RegcontrolRun run = runRegcontrol({pipe});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("regcontrol: cannot load %1: not a regular file\n").arg(pipe));
}

TEST(DispatchHost, LibraryRefusesAnotherProgId)
{
    QString error;
    EXPECT_EQ(DispatchHost::createFromLibrary(controlLibrary(), QStringLiteral("Other.Control.1"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("does not serve")));
}

TEST(DispatchHost, ControlMessagesAreMessageBoxesOfTheCurrentDialogs)
{
    ScriptedDialogs dialogs;
    dialogs.answer(MsgBoxAnswer::Ok)
        .withPrompt(QStringLiteral("VelnorCameraT5918DownloadControl Control, Version 1.0"))
        .withTitle(QStringLiteral("About VelnorCameraT5918DownloadControl Control"));
    const auto host = DispatchHost::createFromLibrary(controlLibrary(), progId);
    ASSERT_NE(host, nullptr);
    host->invoke(ControlDispatch::AboutBox);
    EXPECT_EQ(host->lastInvokeResult(), ControlDispatch::InvokeOk);
    EXPECT_EQ(dialogs.shown().size(), 1);
}

namespace {

// A text in the three languages, its %1, %2 … still to be filled.
struct Worded
{
    const char *english;
    const char *german;
    const char *spanish;

    QString in(int language, const QStringList &args) const
    {
        QString text = QString::fromUtf8(language == 0 ? english : language == 1 ? german : spanish);
        for (const QString &arg : args)
            text = text.arg(arg);
        return text;
    }
};

class ProgramLanguageForTest
{
public:
    ProgramLanguageForTest(const StringTable &table, int language)
    {
        ProgramLanguage::Use(table);
        ProgramLanguage::SetOffset(language * 1000);
    }
    ~ProgramLanguageForTest()
    {
        ProgramLanguage::SetOffset(0);
        ProgramLanguage::Use(StringTable());
    }
};

} // namespace

// Why the control was not made reaches the user (the download window shows it): in the
// language of the program that hosts it, Viewer or Camfetch.
TEST(DispatchHost, SaysWhyTheControlWasNotMadeInTheProgramsLanguage)
{
    TemporaryConfigHome home;
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QLatin1String(ControlIdentity::LibraryFileName));
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, pipe));
    const QString transport = SimulatorProcess::binaryDir() + QStringLiteral("/bin/Portlink.so");
    const QString other = QStringLiteral("Other.Control.1");
    struct Case
    {
        const char *what;
        std::function<std::unique_ptr<DispatchHost>(QString *)> attempt;
        QStringList args;
        Worded told;
    };
    const Case cases[] = {
        {"not registered", [](QString *error) { return DispatchHost::create(progId, error); }, {progId},
         {"The control %1 is not registered.", "Die Steuerung %1 ist nicht registriert.",
          "El control %1 no está registrado."}},
        {"no regular file", [&](QString *error) { return DispatchHost::createFromLibrary(pipe, progId, error); }, {pipe},
         {"The camera control's library %1 was not loaded (not a regular file).",
          "Die Bibliothek der Kamerasteuerung %1 wurde nicht geladen (keine normale Datei).",
          "No se cargó la biblioteca del control de la cámara %1 (no es un archivo normal)."}},
        {"no control library", [&](QString *error) { return DispatchHost::createFromLibrary(transport, progId, error); },
         {transport},
         {"%1 is not a control library.", "%1 ist keine Steuerungsbibliothek.", "%1 no es una biblioteca de control."}},
        {"another ProgID", [&](QString *error) { return DispatchHost::createFromLibrary(controlLibrary(), other, error); },
         {controlLibrary(), other},
         {"%1 does not serve %2.", "%1 stellt %2 nicht bereit.", "%1 no proporciona %2."}},
    };
    for (const auto &[program, table] : {std::pair{"Camfetch", &camfetchStringTable}, std::pair{"Viewer", &viewerStringTable}}) {
        for (const int language : {0, 1, 2}) {
            const ProgramLanguageForTest speaking(table(), language);
            for (const Case &each : cases) {
                SCOPED_TRACE(testing::Message() << program << ", language " << language << ", " << each.what);
                QString error;
                EXPECT_EQ(each.attempt(&error), nullptr);
                EXPECT_EQ(error, each.told.in(language, each.args));
            }
        }
    }
}

// The control's own message about a transport library it refused is worded by its host, in
// the host program's language; the message about a missing one stays as the control words it.
TEST(DispatchHost, TheControlsMessagesSpeakTheHostProgramsLanguage)
{
    QTemporaryDir folder;
    // A copy of the control beside a transport library that is a pipe: the control looks for
    // it beside itself.
    const QString control = folder.filePath(QLatin1String(ControlIdentity::LibraryFileName));
    ASSERT_TRUE(QFile::copy(controlLibrary(), control));
    const QString transport = QFileInfo(folder.path()).canonicalFilePath() + QStringLiteral("/Portlink.so");
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, transport));
    const Worded told{"Cannot load the library [%1: not a regular file]",
                      "Die Bibliothek kann nicht geladen werden [%1: keine normale Datei]",
                      "No se puede cargar la biblioteca [%1: no es un archivo normal]"};
    for (const int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        const ProgramLanguageForTest speaking(camfetchStringTable(), language);
        const auto host = DispatchHost::createFromLibrary(control, progId);
        ASSERT_NE(host, nullptr);
        QStringList messages;
        host->setMessageHandler([&](const QString &, const QString &text) { messages << text; });
        EXPECT_EQ(host->invoke(ControlDispatch::Init).toInt(), 0);
        EXPECT_EQ(messages, QStringList{told.in(language, {transport})});
    }
}

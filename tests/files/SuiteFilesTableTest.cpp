// One rule for every file the suite reads or writes (common/SuiteFiles.h), tried on every file
// of the inventory with every kind of file that is not what its name says. Each file of the
// inventory names the road the programs take to it below; a file without one fails the
// table, so that a file added to the inventory gets its cases by being added. The roads are
// the programs' own: a shipped file is looked up beside the program (in a program folder the
// case lays out), the transport library's files where the library itself puts them.
//
// Each case runs in a child process bounded in memory and in time: no hang, no growth. A
// file that is refused (anything but a regular file, a link loop, a file longer than its
// bound, a file the reader may not read, text its format cannot be) is told once with its
// name, never saved over and left exactly as it was; a regular file within its bound (empty,
// random bytes) is taken for what its format makes of it and told at most once, and a writer
// replaces it whole. A link that leads to no file is a file still to be made: a writer makes
// it where the link points and the link stays; where the folder it points into does not
// exist, nothing is written. A file without read permission is tried as a user without
// privileges, so that the permission really denies the read.
#include "cameracontrol/CCameraLink.h"
#include "cameracontrol/CameraHost.h"
#include "cameracontrol/ControlIdentity.h"
#include "cameracontrol/ControlRegistry.h"
#include "camfetch/CamfetchState.h"
#include "common/SuiteFiles.h"
#include "downloadwindow/CameraControlHost.h"
#include "downloadwindow/DownloadIni.h"
#include "downloadwindow/TransportSettings.h"
#include "focalis/FocalisState.h"
#include "imaging/display/Palettes.h"
#include "imaging/imagefiles/AttachmentFiles.h"
#include "imaging/state/ViewerState.h"
#include "platform/AppFolders.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogState.h"
#include "platform/FileFacts.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsStore.h"
#include "platform/testing/HostileFiles.h"
#include "platform/testing/MemoryBoundedChild.h"
#include "platform/testing/ScopedProgramFolder.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "platform/testing/UnprivilegedUser.h"
#include "viewer/view/ViewerIniSettings.h"

#include "StandardErrorOf.h"
#include "tests/tools/WriterRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <dlfcn.h>
#include <sys/stat.h>

using HostileFiles::Kind;

namespace {

// The dialogs of a case: every message box is recorded and answered OK.
class RecordingDialogs final : public Dialogs
{
public:
    RecordingDialogs() : m_previous(Dialogs::setCurrent(this)) {}
    ~RecordingDialogs() override { Dialogs::setCurrent(m_previous); }

    MsgBoxAnswer messageBox(const QString &prompt, MsgBoxButtons, MsgBoxIcon, const QString &) override
    {
        told << prompt;
        return MsgBoxAnswer::Ok;
    }
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
    FileDialogResult openFile(const FileDialogRequest &) override { return {}; }
    FileDialogResult saveFile(const FileDialogRequest &) override { return {}; }
    void showModal(QObject &) override {}

    QStringList told;

private:
    Dialogs *m_previous;
};

// The transport library as the control loads it, for its exported functions.
template<class Fn>
Fn transportFunction(const char *name)
{
    static void *library = ::dlopen(PORTLINK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    return library ? reinterpret_cast<Fn>(::dlsym(library, name)) : nullptr;
}

class RecordingCameraHost final : public CameraHost
{
public:
    void showMessage(const char *, const char *text) override { told << QString::fromUtf8(text); }
    void beginWaitCursor() override {}
    void endWaitCursor() override {}
    QStringList told;
};

// A tool of tools/ run with its argument (the file it writes, or the folder it writes its files
// in, the case's file among them): what it said on standard error.
QStringList runTool(const char *tool, const QString &argument, const QString &path, bool &written)
{
    const WriterRun run = runIn(QFileInfo(path).absolutePath(), tool, {argument});
    written = run.ended && run.exitCode == 0;
    return run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList toolOnto(const char *tool, const QString &path, bool &written)
{
    return runTool(tool, path, path, written);
}

QStringList toolInto(const char *tool, const QString &path, bool &written)
{
    return runTool(tool, QFileInfo(path).absolutePath(), path, written);
}

// The camera simulator keeping one of its files (--trace, --state) while it serves the case's
// folder as its card: it names its device once the file is written, and ends at once on a
// refused one.
QStringList simulatorKeeping(const char *option, const QString &path, bool &written)
{
    QProcess camsim;
    camsim.start(QStringLiteral(CAMSIM),
                 {QStringLiteral("--card"), QFileInfo(path).absolutePath(), QLatin1String(option), path});
    written = camsim.waitForReadyRead(60000) && camsim.readLine().startsWith("/dev/");
    camsim.kill();
    camsim.waitForFinished(-1);
    return QString::fromLocal8Bit(camsim.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What a file dialog does with what it remembers, as Qt's dialog does it as it is made and
// as it goes: the messages told, and whether a change reached the user's file.
QStringList fileDialogRemembering(const QString &path, bool change, bool &written)
{
    RecordingDialogs dialogs;
    {
        const FileDialogState state;
        QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
        settings.childGroups();
        if (change)
            settings.setValue(QStringLiteral("FileDialog/lastVisited"), QStringLiteral("file:///remembered"));
    }
    written = SettingsFile::read(path, SuiteFiles::FileDialogState.longest).contents().contains("remembered");
    return dialogs.told;
}

// How the programs reach one file of the inventory.
struct Road
{
    // Where the case makes the file: in its own folder, or where the program keeps it (the
    // config folder of the case's own config home, beside the program in the case's program
    // folder, the process's private working folder).
    std::function<QString(const QString &folder)> place = {};
    // Reads (or loads) the file as the program does at start or on demand: the messages the
    // user was told.
    std::function<QStringList(const QString &path)> read = {};
    // Saves the file as the program does on demand or at exit: the messages told, and in
    // written whether the program took the save for done at path.
    std::function<QStringList(const QString &path, bool &written)> save = {};
    // Where the file goes instead when its place cannot take it, for a file that has such a
    // place.
    std::function<QString()> fallback = {};
    // Text in another encoding is no file of this format at all.
    bool refusesOtherEncodings = false;
};

// A message the program shows when it is not empty.
QStringList toldIf(const QString &message)
{
    return message.isEmpty() ? QStringList() : QStringList{message};
}

QString inConfig(const QString &folder, const SuiteFiles::File &file)
{
    Q_UNUSED(folder);
    return AppFolders::configDir() + QLatin1String(file.name);
}

// The program's folder of the case (see programFolderOf).
QString besideProgram(const QString &folder, const SuiteFiles::File &file)
{
    Q_UNUSED(folder);
    return AppFolders::programDir() + QLatin1String(file.name);
}

QString inFolder(const QString &folder, const SuiteFiles::File &file)
{
    QDir().mkpath(folder + QStringLiteral("/files"));
    return folder + QStringLiteral("/files/") + QLatin1String(file.name);
}

// The case lays out a program's folder of its own, with the shared data folder beside it.
QString programFolderOf(const QString &folder)
{
    QDir().mkpath(folder + QStringLiteral("/share/pyrelle"));
    QDir().mkpath(folder + QStringLiteral("/bin"));
    return folder + QStringLiteral("/bin/");
}

const std::map<std::string, Road> &roads()
{
    static const std::map<std::string, Road> all = {
        {SuiteFiles::SettingsStore.id,
         {.place = [](const QString &folder) { return inConfig(folder, SuiteFiles::SettingsStore); },
          .read = [](const QString &) {
              RecordingDialogs dialogs;
              SettingsStore::TellIfRefused(); // at every program's start
              SettingsStore::GetSetting(QStringLiteral("VELNOR"), QStringLiteral("SOFTWARE"), QStringLiteral("Language"));
              ControlRegistry::LibraryPath(QLatin1String(ControlIdentity::ProgId));
              return dialogs.told;
          },
          .save = [](const QString &, bool &written) {
              // Preferences keep the language; the control registers itself and goes again (a
              // registration that never came has nothing to take away).
              const bool saved = SettingsStore::SaveSetting(QStringLiteral("VELNOR"), QStringLiteral("SOFTWARE"),
                                                            QStringLiteral("Language"), QStringLiteral("1"));
              const bool registered = ControlRegistry::Register(
                  QLatin1String(ControlIdentity::ProgId), QLatin1String(ControlIdentity::ClassId),
                  QLatin1String(ControlIdentity::TypeName), QStringLiteral("/nowhere.so"));
              const bool unregistered = registered && ControlRegistry::Unregister(QLatin1String(ControlIdentity::ProgId));
              written = saved || registered || unregistered;
              return QStringList();
          },
          .refusesOtherEncodings = true}},
        {SuiteFiles::DownloadSettings.id,
         {.place = [](const QString &folder) { return inConfig(folder, SuiteFiles::DownloadSettings); },
          .read = [](const QString &path) {
              QString refusal;
              DownloadIni::read(path, &refusal);
              return toldIf(refusal);
          },
          .save = [](const QString &path, bool &written) {
              written = DownloadIni::write(path, QStringList(DownloadIni::LineCount, QStringLiteral(" 1 ")));
              return QStringList();
          }}},
        {SuiteFiles::ViewerSettings.id,
         {.place = [](const QString &folder) { return inConfig(folder, SuiteFiles::ViewerSettings); },
          .read = [](const QString &) {
              QString refusal;
              ViewerIniSettings::readAtStart(&refusal);
              return toldIf(refusal);
          },
          .save = [](const QString &path, bool &written) {
              QString error;
              written = ViewerIniSettings().write(path, &error);
              return QStringList();
          }}},
        // Read until the user has a Viewer2.ini of their own, as in the case's config home.
        {SuiteFiles::ShippedViewerSettings.id,
         {.place = [](const QString &folder) { return besideProgram(folder, SuiteFiles::ShippedViewerSettings); },
          .read = [](const QString &) {
              QString refusal;
              ViewerIniSettings::readAtStart(&refusal);
              return toldIf(refusal);
          }}},
        {SuiteFiles::Palettes.id,
         {.place = [](const QString &folder) { return besideProgram(folder, SuiteFiles::Palettes); },
          .read = [](const QString &) {
              ViewerState state;
              return toldIf(LoadPalettes(state, nullptr, QString()));
          }}},
        {SuiteFiles::CamfetchPalettes.id,
         {.place = [](const QString &folder) { return besideProgram(folder, SuiteFiles::CamfetchPalettes); },
          .read = [](const QString &) {
              CamfetchState state;
              RecordingDialogs dialogs;
              LoadPaletteFile(state, QString());
              return dialogs.told;
          }}},
        {SuiteFiles::LensTable.id,
         {.place = [](const QString &folder) { return besideProgram(folder, SuiteFiles::LensTable); },
          .read = [](const QString &) {
              FocalisState state;
              return toldIf(LoadLensInfo(state, AppFolders::shippedDataFile(QLatin1String(SuiteFiles::LensTable.name))));
          }}},
        // Where the library looks itself: the config folder of XDG_CONFIG_HOME, with no device
        // named in the environment.
        {SuiteFiles::TransportSettings.id,
         {.place = [](const QString &folder) { return inConfig(folder, SuiteFiles::TransportSettings); },
          .read = [](const QString &path) {
              // The library reads the file when the control asks it for a handle and notes in its
              // log a file it did not read; the download window tells the user as it connects.
              const auto newHandle = transportFunction<int (*)(int *)>("New");
              const auto deleteHandle = transportFunction<int (*)(int *)>("Delete");
              const auto showLog = transportFunction<int (*)()>("ShowLogWindow");
              if (!newHandle || !deleteHandle || !showLog)
                  return QStringList{QStringLiteral("the transport library lacks a function")};
              int handle = 0;
              bool handed = false;
              const QString log = standardErrorOf(
                  [&] {
                      handed = newHandle(&handle) == 1;
                      showLog();
                      deleteHandle(&handle);
                  },
                  QFileInfo(path).absolutePath() + QStringLiteral("/../stderr.txt"));
              if (!handed)
                  return QStringList{QStringLiteral("the transport library gave no handle")};
              QStringList told = toldIf(TransportSettings::refusalMessage());
              const bool libraryRefused = log.contains(QLatin1String(SuiteFiles::TransportSettings.name));
              if (libraryRefused != !told.isEmpty())
                  told << QStringLiteral("the library and the download window took the file apart: ") + log;
              return told;
          }}},
        {SuiteFiles::ControlLibrary.id,
         {.place = [](const QString &folder) { return inFolder(folder, SuiteFiles::ControlLibrary); },
          .read = [](const QString &path) {
              // Camfetch's start: the host loads the library its registration names.
              ControlRegistry::Register(QLatin1String(ControlIdentity::ProgId), QLatin1String(ControlIdentity::ClassId),
                                        QLatin1String(ControlIdentity::TypeName), path);
              CameraControlHost host;
              host.Init();
              return toldIf(host.CreationError());
          }}},
        {SuiteFiles::TransportLibrary.id,
         {.place = [](const QString &folder) { return besideProgram(folder, SuiteFiles::TransportLibrary); },
          .read = [](const QString &) {
              // The camera link looks for the library in the program's folder first.
              RecordingCameraHost host;
              CCameraLink link(&host);
              link.ConnectLibrary(SuiteFiles::TransportLibrary.name);
              return host.told;
          }}},
        // The control saves the log in the program's folder as it lets the camera go; where
        // that folder cannot take it, the library keeps it beside the settings.
        {SuiteFiles::TransportLog.id,
         {.place = [](const QString &folder) { return besideProgram(folder, SuiteFiles::TransportLog); },
          .save = [](const QString &path, bool &written) {
              const auto save = transportFunction<int (*)(const char *)>("SaveLogWindow");
              const QString fallback = AppFolders::configDir() + QLatin1String(SuiteFiles::TransportLog.name);
              const QStringList told =
                  standardErrorOf([&] { written = save && save(QFile::encodeName(path).constData()) == 1; },
                                  AppFolders::configDir() + QStringLiteral("../stderr.txt"))
                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
              written = written && !QFileInfo::exists(fallback);
              return told;
          },
          .fallback = [] { return AppFolders::configDir() + QLatin1String(SuiteFiles::TransportLog.name); }}},
        {SuiteFiles::FileDialogState.id,
         {.place = [](const QString &folder) { return inConfig(folder, SuiteFiles::FileDialogState); },
          .read = [](const QString &path) {
              bool written = false;
              return fileDialogRemembering(path, false, written);
          },
          .save = [](const QString &path, bool &written) { return fileDialogRemembering(path, true, written); }}},
        {SuiteFiles::AttachmentWorkingFiles.id,
         {.place = [](const QString &) { return AttachmentFiles::workingPath(QLatin1String(SuiteFiles::AttachmentWorkingFiles.name)); },
          .save = [](const QString &path, bool &written) {
              AttachmentFiles::WriteFailure failure;
              written = AttachmentFiles::writeFresh(path, QByteArray("RIFF"), &failure);
              return toldIf(failure.happened() ? failure.path + QLatin1Char(' ') + failure.systemReason : QString());
          }}},
        {SuiteFiles::SampleImage.id,
         {.place = [](const QString &folder) { return inFolder(folder, SuiteFiles::SampleImage); },
          .save = [](const QString &path, bool &written) { return toolOnto(SITWRITER, path, written); }}},
        {SuiteFiles::PaletteOutput.id,
         {.place = [](const QString &folder) { return inFolder(folder, SuiteFiles::PaletteOutput); },
          .save = [](const QString &path, bool &written) { return toolOnto(PALETTEGEN, path, written); }}},
        {SuiteFiles::SampleFiles.id,
         {.place = [](const QString &folder) { return inFolder(folder, SuiteFiles::SampleFiles); },
          .save = [](const QString &path, bool &written) { return toolInto(IMAGEWRITERS, path, written); }}},
        {SuiteFiles::SoundSamples.id,
         {.place = [](const QString &folder) { return inFolder(folder, SuiteFiles::SoundSamples); },
          .save = [](const QString &path, bool &written) { return toolInto(SOUNDWRITER, path, written); }}},
        {SuiteFiles::SimulatorTrace.id,
         {.place = [](const QString &folder) { return inFolder(folder, SuiteFiles::SimulatorTrace); },
          .save = [](const QString &path, bool &written) { return simulatorKeeping("--trace", path, written); }}},
        {SuiteFiles::SimulatorState.id,
         {.place = [](const QString &folder) { return inFolder(folder, SuiteFiles::SimulatorState); },
          .save = [](const QString &path, bool &written) { return simulatorKeeping("--state", path, written); }}},
    };
    return all;
}

// What a file is: its kind, where a link leads, which file it is and its bytes (of a long
// file its length and both ends).
std::string fingerprint(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat facts {};
    if (::lstat(name.constData(), &facts) != 0)
        return "missing";
    QByteArray print = QByteArray::number(facts.st_mode) + ' ' + QByteArray::number(qlonglong(facts.st_ino)) + ' '
        + QByteArray::number(qlonglong(facts.st_size)) + ' ' + QByteArray::number(qlonglong(facts.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qlonglong(facts.st_mtim.tv_nsec));
    if (S_ISLNK(facts.st_mode)) {
        print += " -> " + QFile::encodeName(QFileInfo(path).symLinkTarget());
        // A loop is two links; the second one stays too.
        const QString other = QFileInfo(path).symLinkTarget();
        struct stat second {};
        if (::lstat(QFile::encodeName(other).constData(), &second) == 0 && S_ISLNK(second.st_mode))
            print += " -> " + QFile::encodeName(QFileInfo(other).symLinkTarget());
    } else if (S_ISREG(facts.st_mode)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray ends = file.read(4096);
            if (file.size() > 8192 && file.seek(file.size() - 4096))
                ends += file.read(4096);
            print += ' ' + QCryptographicHash::hash(ends, QCryptographicHash::Sha256).toHex();
        }
    }
    return print.toStdString();
}

bool isRead(const SuiteFiles::File &file)
{
    return file.use != SuiteFiles::Use::Save;
}

// The rule's verdict on a kind for a file: refused, or taken as a regular file or as a file
// still to be made.
bool refuses(const SuiteFiles::File &file, const Road &road, Kind kind)
{
    if (HostileFiles::isDanglingLink(kind))
        return false;
    if (!HostileFiles::isRegular(kind))
        return true;
    switch (kind) {
    case Kind::HugeWithoutLineEnd:
    case Kind::Unreadable:
        return isRead(file);
    case Kind::Utf16Text:
        return road.refusesOtherEncodings;
    default:
        return false;
    }
}

struct Case
{
    const SuiteFiles::File *file;
    Kind kind;
};

void PrintTo(const Case &each, std::ostream *out)
{
    *out << each.file->id << ", " << HostileFiles::describe(each.kind);
}

std::vector<Case> everyCase()
{
    std::vector<Case> cases;
    for (const SuiteFiles::File &file : SuiteFiles::all) {
        // The camera's device turns the rule round (only a terminal opens): its own table of
        // kinds is in the transport's tests.
        if (file.use == SuiteFiles::Use::Device)
            continue;
        for (const Kind kind : HostileFiles::everyKind)
            cases.push_back({&file, kind});
    }
    return cases;
}

std::string idName(const char *id)
{
    std::string name;
    for (const char c : std::string(id))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return idName(info.param.file->id) + '_' + HostileFiles::name(info.param.kind);
}

constexpr char separator = '\x1f';

// Takes away what a case made, whatever it is (a loop is two links, a device link has its
// device beside it, a link to nothing may have a file made where it points).
void removeWhatever(const QString &path)
{
    for (const QString &each : {path, path + QStringLiteral(".loop"), path + QStringLiteral(".device"),
                                path + QStringLiteral(".elsewhere"), path + QStringLiteral(".nowhere")}) {
        if (QFileInfo(each).isDir() && !QFileInfo(each).isSymLink())
            QDir(each).removeRecursively();
        else
            QFile::remove(each);
    }
}

// What a case came to: whether the program took its save for done, and what it told.
struct Outcome
{
    bool written = false;
    QStringList told;
};

class SuiteFilesTable : public testing::TestWithParam<Case>
{
protected:
    const Road &roadTo(const SuiteFiles::File &file)
    {
        const auto road = roads().find(file.id);
        EXPECT_NE(road, roads().end()) << file.id << " is in the inventory without a road to it";
        return road == roads().end() ? noRoad : road->second;
    }

    // Reads the file at path as the program does, and saves it when save says so, in a child
    // process bounded in memory and time, as account when there is one.
    Outcome run(const Road &road, const QString &path, bool save, std::optional<UnprivilegedUser::Account> account)
    {
        const MemoryBoundedChild::Result result = MemoryBoundedChild::runWithText(
            [&](QString &text) {
                if (account && !UnprivilegedUser::become(*account)) {
                    text = QStringLiteral("0") + QLatin1Char(separator) + QStringLiteral("could not drop privileges");
                    return true;
                }
                // The device comes from the library's own settings file.
                qunsetenv("PORTLINK_DEVICE");
                QStringList told;
                if (road.read)
                    told += road.read(path);
                bool written = false;
                if (road.save && save)
                    told += road.save(path, written);
                text = QString::number(int(written)) + QLatin1Char(separator) + told.join(QLatin1Char(separator));
                return true;
            },
            256, 60);
        EXPECT_EQ(result.outcome, MemoryBoundedChild::Outcome::True) << "the case hung, grew past its bound or crashed";
        QStringList fields = result.text.split(QLatin1Char(separator), Qt::SkipEmptyParts);
        Outcome outcome;
        if (!fields.isEmpty())
            outcome.written = fields.takeFirst() == QLatin1String("1");
        outcome.told = fields;
        return outcome;
    }

    const Road noRoad{};
    QTemporaryDir folder;
    const TemporaryConfigHome home;
    const ScopedProgramFolder program{programFolderOf(folder.path())};
};

TEST_P(SuiteFilesTable, HoldsTheRule)
{
    const SuiteFiles::File &file = *GetParam().file;
    const Kind kind = GetParam().kind;
    const Road &road = roadTo(file);
    ASSERT_TRUE(road.place && (road.read || road.save));
    ASSERT_EQ(bool(road.read), isRead(file)) << file.id << ": read it as the inventory says it is used";

    const QString path = road.place(folder.path());
    ASSERT_FALSE(path.isEmpty());
    removeWhatever(path);
    ASSERT_TRUE(HostileFiles::make(kind, path)) << path.toStdString();
    // Whatever has the name is the file: it is never taken for a missing one.
    EXPECT_EQ(FileFacts::isTaken(path), !HostileFiles::isDanglingLink(kind));
    // As root, the permission would not deny the read: the case runs as a user without privileges.
    std::optional<UnprivilegedUser::Account> account;
    if (kind == Kind::Unreadable)
        account = UnprivilegedUser::whenRoot();
    if (account) {
        const QStringList folders = {folder.path(), home.path(), QFileInfo(path).absolutePath()};
        ASSERT_TRUE(UnprivilegedUser::handOver(*account, folders));
        for (const QString &each : folders) {
            if (!UnprivilegedUser::canReach(*account, each))
                GTEST_SKIP() << "a user without privileges cannot reach " << each.toStdString();
        }
    }
    const std::string before = fingerprint(path);
    const QString pointedAt = QFileInfo(path).symLinkTarget();
    const bool refused = refuses(file, road, kind);
    const bool dangling = HostileFiles::isDanglingLink(kind);

    // A refused file is never saved over; a file taken for what it is may be saved, and a file
    // still to be made behind a link is made there.
    const Outcome outcome = run(road, path, refused || !isRead(file) || dangling, account);
    const QStringList &told = outcome.told;

    if (refused) {
        if (road.fallback) {
            EXPECT_LE(told.size(), 1) << "told: " << told.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(QFileInfo(road.fallback()).isFile()) << "the file did not go to its other place";
        } else {
            ASSERT_EQ(told.size(), 1) << "told: " << told.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(told[0].contains(QLatin1String(file.name))) << told[0].toStdString();
        }
        EXPECT_FALSE(outcome.written) << "a refused file was saved over";
        EXPECT_EQ(fingerprint(path), before);
    } else if (dangling) {
        // A file missing behind its link: a reader goes on without it, a writer writes through.
        EXPECT_LE(told.size(), 1) << "told: " << told.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(fingerprint(path), before) << "the link did not stay";
        const bool folderThere = kind == Kind::DanglingLink;
        if (road.save) {
            EXPECT_EQ(outcome.written, folderThere);
            EXPECT_EQ(QFileInfo(pointedAt).isFile(), folderThere) << pointedAt.toStdString();
        }
        EXPECT_EQ(QFileInfo(QFileInfo(pointedAt).absolutePath()).exists(), folderThere) << "a missing folder was made";
    } else {
        EXPECT_LE(told.size(), 1) << "told: " << told.join(QStringLiteral(" | ")).toStdString();
        if (isRead(file)) {
            EXPECT_EQ(fingerprint(path), before) << "reading changed the file";
        } else {
            EXPECT_TRUE(outcome.written) << "a regular file was not replaced";
        }
    }
    removeWhatever(path);
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryKind, SuiteFilesTable, testing::ValuesIn(everyCase()), caseName);

// Every file read within a bound of its own.
std::vector<Case> everyFileRead()
{
    std::vector<Case> cases;
    for (const SuiteFiles::File &file : SuiteFiles::all) {
        if (isRead(file) && file.longest > 0)
            cases.push_back({&file, Kind::Empty});
    }
    return cases;
}

using SuiteFilesBound = SuiteFilesTable;

// A file one byte longer than its kind can be is refused, by every reader of it: the bound
// each reader takes is its own file's.
TEST_P(SuiteFilesBound, AFileOneBytePastItsBoundIsRefused)
{
    const SuiteFiles::File &file = *GetParam().file;
    const Road &road = roadTo(file);
    ASSERT_TRUE(road.place && road.read);
    const QString path = road.place(folder.path());
    removeWhatever(path);
    ASSERT_TRUE(HostileFiles::writeSparse(path, "x", file.longest + 1, "y"));
    const std::string before = fingerprint(path);

    const Outcome outcome = run(road, path, bool(road.save), std::nullopt);
    ASSERT_EQ(outcome.told.size(), 1) << "told: " << outcome.told.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(outcome.told[0].contains(QLatin1String(file.name))) << outcome.told[0].toStdString();
    EXPECT_TRUE(outcome.told[0].contains(QString::number(file.longest + 1))) << outcome.told[0].toStdString();
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(fingerprint(path), before);
    removeWhatever(path);
}

INSTANTIATE_TEST_SUITE_P(EveryFileRead, SuiteFilesBound, testing::ValuesIn(everyFileRead()),
                         [](const testing::TestParamInfo<Case> &info) { return idName(info.param.file->id); });

// Every road leads to a file of the inventory: none is left over from a file that went.
TEST(SuiteFilesInventory, EveryRoadLeadsToAFileOfTheInventory)
{
    for (const auto &[id, road] : roads()) {
        bool listed = false;
        for (const SuiteFiles::File &file : SuiteFiles::all)
            listed = listed || id == file.id;
        EXPECT_TRUE(listed) << id;
    }
}

} // namespace

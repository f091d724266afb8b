// One rule for every file the suite reads or writes (common/SuiteFiles.h), tried on every file
// of the inventory with every kind of file that is not what its name says. Each file of the
// inventory names the road the programs take to it below; a file without one fails the
// table, so that a file added to the inventory gets its cases by being added.
//
// Each case runs in a child process bounded in memory and in time: no hang, no growth. A
// file that is refused (anything but a regular file, a link loop, a file longer than its
// bound) is told once with its name, never saved over and left exactly as it was; a regular
// file within its bound (empty, random bytes) is taken for what its format makes of it and
// told at most once, and a writer replaces it whole.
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
#include "platform/testing/TemporaryConfigHome.h"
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
    // config folder of the case's own config home, the process's private working folder).
    std::function<QString(const QString &folder)> place;
    // Reads (or loads) the file as the program does at start or on demand: the messages the
    // user was told.
    std::function<QStringList(const QString &path)> read;
    // Saves the file as the program does on demand or at exit: the messages told, and in
    // written whether the program took the save for done.
    std::function<QStringList(const QString &path, bool &written)> save;
};

// A message the program shows when it is not empty.
QStringList toldIf(const QString &message)
{
    return message.isEmpty() ? QStringList() : QStringList{message};
}

// Viewer2.ini, the user's or the shipped one, as the start-up reads it.
QStringList readViewerSettings(const QString &path)
{
    QString refusal;
    ViewerIniSettings::read(path, &refusal);
    return toldIf(refusal);
}

QString inConfig(const QString &folder, const SuiteFiles::File &file)
{
    Q_UNUSED(folder);
    return AppFolders::configDir() + QLatin1String(file.name);
}

QString inFolder(const QString &folder, const SuiteFiles::File &file)
{
    QDir().mkpath(folder + QStringLiteral("/files"));
    return folder + QStringLiteral("/files/") + QLatin1String(file.name);
}

const std::map<std::string, Road> &roads()
{
    static const std::map<std::string, Road> all = {
        {SuiteFiles::SettingsStore.id,
         {[](const QString &folder) { return inConfig(folder, SuiteFiles::SettingsStore); },
          [](const QString &) {
              RecordingDialogs dialogs;
              SettingsStore::TellIfRefused(); // at every program's start
              SettingsStore::GetSetting(QStringLiteral("VELNOR"), QStringLiteral("SOFTWARE"), QStringLiteral("Language"));
              ControlRegistry::LibraryPath(QLatin1String(ControlIdentity::ProgId));
              return dialogs.told;
          },
          [](const QString &, bool &written) {
              // Preferences keep the language; the control registers itself and goes again.
              written = SettingsStore::SaveSetting(QStringLiteral("VELNOR"), QStringLiteral("SOFTWARE"),
                                                   QStringLiteral("Language"), QStringLiteral("1"))
                  | ControlRegistry::Register(QLatin1String(ControlIdentity::ProgId), QLatin1String(ControlIdentity::ClassId),
                                              QLatin1String(ControlIdentity::TypeName), QStringLiteral("/nowhere.so"))
                  | ControlRegistry::Unregister(QLatin1String(ControlIdentity::ProgId));
              return QStringList();
          }}},
        {SuiteFiles::DownloadSettings.id,
         {[](const QString &folder) { return inConfig(folder, SuiteFiles::DownloadSettings); },
          [](const QString &path) {
              QString refusal;
              DownloadIni::read(path, &refusal);
              return toldIf(refusal);
          },
          [](const QString &path, bool &written) {
              written = DownloadIni::write(path, QStringList(DownloadIni::LineCount, QStringLiteral(" 1 ")));
              return QStringList();
          }}},
        {SuiteFiles::ViewerSettings.id,
         {[](const QString &folder) { return inConfig(folder, SuiteFiles::ViewerSettings); },
          readViewerSettings,
          [](const QString &path, bool &written) {
              QString error;
              written = ViewerIniSettings().write(path, &error);
              return QStringList();
          }}},
        {SuiteFiles::ShippedViewerSettings.id,
         {[](const QString &folder) { return inFolder(folder, SuiteFiles::ShippedViewerSettings); },
          readViewerSettings,
          {}}},
        {SuiteFiles::Palettes.id,
         {[](const QString &folder) { return inFolder(folder, SuiteFiles::Palettes); },
          [](const QString &path) {
              ViewerState state;
              return toldIf(LoadPalettes(state, nullptr, path));
          },
          {}}},
        {SuiteFiles::CamfetchPalettes.id,
         {[](const QString &folder) { return inFolder(folder, SuiteFiles::CamfetchPalettes); },
          [](const QString &path) {
              CamfetchState state;
              RecordingDialogs dialogs;
              LoadPaletteFile(state, path);
              return dialogs.told;
          },
          {}}},
        {SuiteFiles::LensTable.id,
         {[](const QString &folder) { return inFolder(folder, SuiteFiles::LensTable); },
          [](const QString &path) {
              FocalisState state;
              return toldIf(LoadLensInfo(state, path));
          },
          {}}},
        {SuiteFiles::TransportSettings.id,
         {[](const QString &folder) { return inConfig(folder, SuiteFiles::TransportSettings); },
          [](const QString &) {
              // The library reads the file when the control asks it for a handle; the
              // download window tells the user as it connects.
              const auto newHandle = transportFunction<int (*)(int *)>("New");
              const auto deleteHandle = transportFunction<int (*)(int *)>("Delete");
              int handle = 0;
              if (!newHandle || !deleteHandle || !newHandle(&handle))
                  return QStringList{QStringLiteral("the transport library gave no handle")};
              deleteHandle(&handle);
              return toldIf(TransportSettings::refusalMessage());
          },
          {}}},
        {SuiteFiles::ControlLibrary.id,
         {[](const QString &folder) { return inFolder(folder, SuiteFiles::ControlLibrary); },
          [](const QString &path) {
              // Camfetch's start: the host loads the library its registration names.
              ControlRegistry::Register(QLatin1String(ControlIdentity::ProgId), QLatin1String(ControlIdentity::ClassId),
                                        QLatin1String(ControlIdentity::TypeName), path);
              CameraControlHost host;
              host.Init();
              return toldIf(host.CreationError());
          },
          {}}},
        {SuiteFiles::TransportLibrary.id,
         {[](const QString &folder) { return inFolder(folder, SuiteFiles::TransportLibrary); },
          [](const QString &path) {
              RecordingCameraHost host;
              CCameraLink link(&host);
              link.ConnectLibrary(QFile::encodeName(path).constData());
              return host.told;
          },
          {}}},
        {SuiteFiles::TransportLog.id,
         {[](const QString &folder) { return inConfig(folder, SuiteFiles::TransportLog); },
          {},
          [](const QString &path, bool &written) {
              // Where the program's folder cannot take the log, it goes beside the settings.
              const auto save = transportFunction<int (*)(const char *)>("SaveLogWindow");
              return standardErrorOf([&] { written = save && save(nullptr) == 1; },
                                     QFileInfo(path).absolutePath() + QStringLiteral("/../stderr.txt"))
                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
          }}},
        {SuiteFiles::FileDialogState.id,
         {[](const QString &folder) { return inConfig(folder, SuiteFiles::FileDialogState); },
          [](const QString &path) {
              bool written = false;
              return fileDialogRemembering(path, false, written);
          },
          [](const QString &path, bool &written) { return fileDialogRemembering(path, true, written); }}},
        {SuiteFiles::AttachmentWorkingFiles.id,
         {[](const QString &) { return AttachmentFiles::workingPath(QLatin1String(SuiteFiles::AttachmentWorkingFiles.name)); },
          {},
          [](const QString &path, bool &written) {
              AttachmentFiles::WriteFailure failure;
              written = AttachmentFiles::writeFresh(path, QByteArray("RIFF"), &failure);
              return toldIf(failure.happened() ? failure.path + QLatin1Char(' ') + failure.systemReason : QString());
          }}},
        {SuiteFiles::SampleImage.id,
         {[](const QString &folder) { return inFolder(folder, SuiteFiles::SampleImage); },
          {},
          [](const QString &path, bool &written) { return toolOnto(SITWRITER, path, written); }}},
        {SuiteFiles::PaletteOutput.id,
         {[](const QString &folder) { return inFolder(folder, SuiteFiles::PaletteOutput); },
          {},
          [](const QString &path, bool &written) { return toolOnto(PALETTEGEN, path, written); }}},
        {SuiteFiles::SampleFiles.id,
         {[](const QString &folder) { return inFolder(folder, SuiteFiles::SampleFiles); },
          {},
          [](const QString &path, bool &written) { return toolInto(IMAGEWRITERS, path, written); }}},
        {SuiteFiles::SoundSamples.id,
         {[](const QString &folder) { return inFolder(folder, SuiteFiles::SoundSamples); },
          {},
          [](const QString &path, bool &written) { return toolInto(SOUNDWRITER, path, written); }}},
        {SuiteFiles::SimulatorTrace.id,
         {[](const QString &folder) { return inFolder(folder, SuiteFiles::SimulatorTrace); },
          {},
          [](const QString &path, bool &written) { return simulatorKeeping("--trace", path, written); }}},
        {SuiteFiles::SimulatorState.id,
         {[](const QString &folder) { return inFolder(folder, SuiteFiles::SimulatorState); },
          {},
          [](const QString &path, bool &written) { return simulatorKeeping("--state", path, written); }}},
    };
    return all;
}

// What a file is: its kind, where a link leads, which file it is and its bytes (of a long
// file its length and both ends).
QByteArray fingerprint(const QString &path)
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
    return print;
}

bool isRead(const SuiteFiles::File &file)
{
    return file.use != SuiteFiles::Use::Save;
}

// The rule's verdict on a kind for a file: refused, or taken as a regular file.
bool refuses(const SuiteFiles::File &file, Kind kind)
{
    if (!HostileFiles::isRegular(kind))
        return true;
    return kind == Kind::HugeWithoutLineEnd && isRead(file);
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
        for (const Kind kind : HostileFiles::everyKind)
            cases.push_back({&file, kind});
    }
    return cases;
}

std::string caseName(const testing::TestParamInfo<Case> &info)
{
    std::string name;
    for (const char c : std::string(info.param.file->id))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + '_' + HostileFiles::name(info.param.kind);
}

constexpr char separator = '\x1f';

// Takes away what a case made, whatever it is (a loop is two links, a device link has its
// device beside it).
void removeWhatever(const QString &path)
{
    for (const QString &each : {path, path + QStringLiteral(".loop"), path + QStringLiteral(".device")}) {
        if (QFileInfo(each).isDir() && !QFileInfo(each).isSymLink())
            QDir(each).removeRecursively();
        else
            QFile::remove(each);
    }
}

class SuiteFilesTable : public testing::TestWithParam<Case>
{
protected:
    QTemporaryDir folder;
};

TEST_P(SuiteFilesTable, HoldsTheRule)
{
    const SuiteFiles::File &file = *GetParam().file;
    const Kind kind = GetParam().kind;
    const auto road = roads().find(file.id);
    ASSERT_NE(road, roads().end()) << file.id << " is in the inventory without a road to it";
    ASSERT_TRUE(road->second.place && (road->second.read || road->second.save));
    ASSERT_EQ(bool(road->second.read), isRead(file)) << file.id << ": read it as the inventory says it is used";

    const TemporaryConfigHome home;
    const QString path = road->second.place(folder.path());
    ASSERT_FALSE(path.isEmpty());
    removeWhatever(path);
    ASSERT_TRUE(HostileFiles::make(kind, path)) << path.toStdString();
    // Whatever has the name is the file: it is never taken for a missing one.
    EXPECT_TRUE(FileFacts::isTaken(path));
    const QByteArray before = fingerprint(path);
    const bool refused = refuses(file, kind);

    // The child answers: whether it saved, then the messages told, one per field.
    const MemoryBoundedChild::Result result = MemoryBoundedChild::runWithText(
        [&](QString &text) {
            QStringList told;
            if (road->second.read)
                told += road->second.read(path);
            bool written = false;
            // A refused file is never saved over; a file taken for what it is may be saved.
            if (road->second.save && (refused || !isRead(file)))
                told += road->second.save(path, written);
            text = QString::number(int(written)) + QLatin1Char(separator) + told.join(QLatin1Char(separator));
            return true;
        },
        256, 60);
    ASSERT_EQ(result.outcome, MemoryBoundedChild::Outcome::True) << "the case hung, grew past its bound or crashed";
    QStringList fields = result.text.split(QLatin1Char(separator), Qt::SkipEmptyParts);
    ASSERT_FALSE(fields.isEmpty());
    const bool written = fields.takeFirst() == QLatin1String("1");
    const QStringList &told = fields;

    if (refused) {
        ASSERT_EQ(told.size(), 1) << "told: " << told.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(told[0].contains(QLatin1String(file.name))) << told[0].toStdString();
        EXPECT_FALSE(written) << "a refused file was saved over";
        EXPECT_EQ(fingerprint(path), before);
    } else {
        EXPECT_LE(told.size(), 1) << "told: " << told.join(QStringLiteral(" | ")).toStdString();
        if (isRead(file)) {
            EXPECT_EQ(fingerprint(path), before) << "reading changed the file";
        } else {
            EXPECT_TRUE(written) << "a regular file was not replaced";
        }
    }
    removeWhatever(path);
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryKind, SuiteFilesTable, testing::ValuesIn(everyCase()), caseName);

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

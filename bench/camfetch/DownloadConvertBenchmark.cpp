// A card of 50 SIT images downloaded through the download window as a user starts it (Download
// All), converting each image to BMP and JPEG with palette bar and text band through the
// palette of palette.dta chosen in the window's list, into a folder on disk and into one on a
// memory file system (/dev/shm where present). Medians of repetitions run interleaved in
// random order.
//
// On disk, against the least a program needs that makes the same durable files: the same
// download through the window's control, with a plain thread beside it that writes each
// image's BMP and JPEG, made beforehand, as the image lands, as a careful program writes a
// file (beside the target, synced, renamed over it, the folder synced once for the two). On a
// disk where each sync flushes the device, no program making these files hides their syncs
// behind the download's. Goal: at most 1.3 times.
//
// In memory, where no sync waits on a device, against the same download alone: the pictures
// are to cost the run no more than what cannot overlap the download (goal: at most 1.5
// times).
//
// The window, shown, is timed from the click until the run's result is complete, its last file
// synced, with its own work an image included (statuses painted, the overwrite checks, the
// conversion's order with a copy of the palette bar, the events let through). The window keeps
// its closing pause, the half second a finished run shows its full bar, as a user sees it: the
// last pictures are written during that pause, and the timing ends when they are on disk, not
// when the pause ends. That moment is taken from the window's own syncs, through disk calls that
// only note when each returns. The plain side is timed until its thread has synced the last
// picture's folder.
//
// Each run on disk downloads into an empty folder of its own, made at the start, as a run makes
// new files. Emptying one folder between runs would leave the file system hundreds of files
// just removed, which ext4 without a journal (as here) steps over one by one each time it makes
// a file, the folder held meanwhile: a wait that grows with every repetition and that a user's
// download does not meet. Replacing the files instead would free their blocks, which a disk
// that discards freed blocks at once (as here) waits for. In memory one folder is emptied
// before each run.
//
// The camera is hardware of its own, that takes no processor of the computer: the simulator
// standing in for it is given a processor of its own, on both sides alike.

#include "SimulatorProcess.h"

#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"

#include "camfetch/CamfetchState.h"
#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "downloadwindow/DownloadIni.h"
#include "downloadwindow/frmDownLoad.h"
#include "platform/Dialogs.h"
#include "platform/DiskCalls.h"
#include "platform/FolderTreeModel.h"
#include "platform/PictureMemory.h"
#include "platform/widgets/FolderList.h"
#include "platform/widgets/ThreeDButton.h"
#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int cardFiles = 50;
constexpr int chosenPalette = 10; // HOT IRON, as the viewer's benchmarks show their images
constexpr int syncsAnImage = 3; // of the window's pictures: the BMP, the JPEG and their folder
constexpr int diskFolders = 64; // one for each run on disk, before they are used again

// Every image on the card.
SitFileContents cardImage()
{
    SitFileContents image = sampleScene();
    image.memo = QStringLiteral("boiler room");
    return image;
}

enum class Target { OnDisk, InMemory };

// The camera is hardware of its own: with a real camera no processor of the computer works for
// it. The simulator standing in for it gets a processor of its own, the last one the benchmark
// may use, and the benchmark's threads, those it has and those it starts later, the others;
// alike on both sides. Nothing changes with fewer than three.
void giveSimulatorItsOwnProcessor(qint64 simulator)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (simulator <= 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 3)
        return;
    int last = CPU_SETSIZE - 1;
    while (!CPU_ISSET(last, &allowed))
        --last;
    cpu_set_t own;
    CPU_ZERO(&own);
    CPU_SET(last, &own);
    cpu_set_t others = allowed;
    CPU_CLR(last, &others);
    const QDir simulatorThreads(QStringLiteral("/proc/%1/task").arg(simulator));
    for (const QString &thread : simulatorThreads.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sched_setaffinity(thread.toInt(), sizeof own, &own);
    for (const QString &thread : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sched_setaffinity(thread.toInt(), sizeof others, &others);
}

// A user's click on button: the mouse pressed and released over its middle, each event
// delivered as the window system delivers it; the button's action runs on the release.
void clickAsAUser(QWidget &button)
{
    const QPointF middle = QRectF(button.rect()).center();
    const QPointF global = button.mapToGlobal(middle);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, middle, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &event);
    }
}

// No dialog is to be shown in a run that goes well: one that is, is kept as the reason the run
// failed and answered at once.
class RecordedDialogs : public Dialogs
{
public:
    MsgBoxAnswer messageBox(const QString &prompt, MsgBoxButtons, MsgBoxIcon, const QString &) override
    {
        shown << prompt;
        return MsgBoxAnswer::Cancel;
    }
    QString inputBox(const QString &prompt, const QString &, const QString &) override
    {
        shown << prompt;
        return {};
    }
    FileDialogResult openFile(const FileDialogRequest &request) override
    {
        shown << request.title;
        return {};
    }
    FileDialogResult saveFile(const FileDialogRequest &request) override
    {
        shown << request.title;
        return {};
    }
    void showModal(QObject &window) override { shown << window.objectName(); }

    QStringList shown;
};

// The system's own disk calls, noting how many syncs returned and when the last did: the moment
// the window's last file is on disk.
class NotedSyncs : public DiskCalls
{
public:
    using Clock = std::chrono::steady_clock;

    int fsync(int descriptor) override
    {
        const int result = DiskCalls::fsync(descriptor);
        const std::lock_guard lock(m_mutex);
        m_last = Clock::now();
        ++m_count;
        return result;
    }

    void reset()
    {
        const std::lock_guard lock(m_mutex);
        m_count = 0;
        m_last = {};
    }
    int count() const
    {
        const std::lock_guard lock(m_mutex);
        return m_count;
    }
    Clock::time_point last() const
    {
        const std::lock_guard lock(m_mutex);
        return m_last;
    }

private:
    mutable std::mutex m_mutex;
    Clock::time_point m_last;
    int m_count = 0;
};

// The card, the simulator serving it, and the download window connected to it, with the
// choices of a user who converts every image to BMP and JPEG with palette bar and text band,
// made once for all benchmarks.
class BenchWindow
{
public:
    static BenchWindow &instance()
    {
        if (!held())
            held().reset(new BenchWindow);
        return *held();
    }
    // Closes the window while the application still runs.
    static void close() { held().reset(); }

    ~BenchWindow()
    {
        m_window.reset();
        Dialogs::setCurrent(nullptr);
    }

    frmDownLoad *window() { return m_ready ? m_window.get() : nullptr; }
    // The folder of the run under way, or of the last one.
    QString target(Target where) const
    {
        if (where == Target::InMemory && m_memory.isValid())
            return m_memory.filePath(QStringLiteral("target")) + QLatin1Char('/');
        return diskFolder(m_diskRuns % diskFolders);
    }
    bool inMemory() const { return m_memory.isValid(); }
    // An empty folder of where for the next run (see the top): on disk the next of the folders
    // made at the start, emptied only once they have all been used.
    bool startTarget(Target where)
    {
        if (where == Target::OnDisk || !m_memory.isValid())
            ++m_diskRuns;
        QDir target(this->target(where));
        for (const QString &file : target.entryList(QDir::Files | QDir::Hidden)) {
            if (!target.remove(file))
                return false;
        }
        return true;
    }
    // An empty folder of where chosen for the window's next run, with what the window does
    // upon the choice and the emptying (the folder list's reading and repainting) done, as it
    // is long before a user clicks.
    bool prepareRun(Target where)
    {
        if (!startTarget(where))
            return false;
        FolderList &list = *m_window->Dir2;
        if (list.Path() != target(where) && !list.setPath(target(where)))
            return false;
        waitUntilRead(target(where));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return true;
    }
    QStringList &dialogsShown() { return m_dialogs.shown; }
    // An image's pictures as the window's run writes them, BMP first.
    const std::vector<QByteArray> &pictures() const { return m_pictures; }

private:
    BenchWindow()
    {
        m_config = m_root.filePath(QStringLiteral("config"));
        QDir().mkpath(m_config);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config));
        const QString card = m_root.filePath(QStringLiteral("card"));
        QDir().mkpath(card);
        for (int folder = 0; folder < diskFolders; ++folder)
            QDir().mkpath(diskFolder(folder));
        QDir().mkpath(target(Target::InMemory));
        const SitFileContents image = cardImage();
        for (int i = 1; i <= cardFiles; ++i)
            SitWriter::writeFile(card + QStringLiteral("/IMG%1.SIT").arg(i, 4, 10, QLatin1Char('0')), image);
        const QString bin = QStringLiteral(PYRELLE_BUILD_DIR "/bin/");
        if (QProcess::execute(bin + QStringLiteral("regcontrol"), {bin + QStringLiteral("VelnorCameraT5918DownloadControl.so")}) != 0)
            return;
        writeSettings();
        m_simulator = std::make_unique<SimulatorProcess>(card, QStringList(), SimulatorProcess::Records::None);
        giveSimulatorItsOwnProcessor(m_simulator->processId());
        ProgramLanguage::Use(camfetchStringTable());
        Dialogs::setCurrent(&m_dialogs);
        DownloadWindowSetup setup;
        setup.loadPalettes = [this] { return LoadPaletteFile(m_state, QStringLiteral(PYRELLE_BUILD_DIR "/bin/palette.dta")); };
        setup.palette = [this](int p) { return m_state.gPalettes[std::size_t(p)]; };
        setup.settingsPath = DownloadIni::filePath();
        m_window = std::make_unique<frmDownLoad>(setup);
        m_window->Form_Activate();
        m_window->show();
        noteFoldersRead();
        m_ready = m_simulator->started() && m_window->cboCamFolders->count() == 1 && m_dialogs.shown.isEmpty()
                  && makePictures();
    }

    void noteFoldersRead()
    {
        const auto *model = qobject_cast<const FolderTreeModel *>(m_window->Dir2->model());
        if (model)
            QObject::connect(model, &FolderTreeModel::folderRead, [this](const QString &folder) { m_read << folder; });
    }

    // Lets the window's events through until the folder list has read folder, the first time
    // it is chosen; a folder read before is known at once.
    void waitUntilRead(const QString &folder)
    {
        QDeadlineTimer patience(10000);
        while (!m_read.contains(folder) && !patience.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }

    static std::unique_ptr<BenchWindow> &held()
    {
        static std::unique_ptr<BenchWindow> window;
        return window;
    }

    void writeSettings() const
    {
        QStringList lines(DownloadIni::LineCount, DownloadIni::numberLine(1));
        lines[DownloadIni::TargetFolder] = target(Target::OnDisk);
        lines[DownloadIni::PaletteIndex] = DownloadIni::numberLine(chosenPalette);
        lines[DownloadIni::JpegQuality] = QStringLiteral("95");
        lines[DownloadIni::ScaleOption] = DownloadIni::numberLine(0); // the camera's range
        lines[DownloadIni::Unit] = DownloadIni::numberLine(0); // Celsius
        lines[DownloadIni::ManualMinimum] = QString();
        lines[DownloadIni::ManualMaximum] = QString();
        lines[DownloadIni::FirstBandOption + 5] = DownloadIni::numberLine(0); // no visible-light picture
        DownloadIni::write(DownloadIni::filePath(), lines);
    }

    // One run of the window, untimed, gives the pictures a run writes of an image.
    bool makePictures()
    {
        if (!prepareRun(Target::InMemory) || !prepareRun(Target::OnDisk))
            return false;
        clickAsAUser(*m_window->cmdDownloadAll);
        for (const char *extension : {"bmp", "jpg"}) {
            QFile picture(target(Target::OnDisk) + QStringLiteral("IMG0001.") + QLatin1String(extension));
            if (!picture.open(QIODevice::ReadOnly))
                return false;
            m_pictures.push_back(picture.readAll());
        }
        return m_dialogs.shown.isEmpty();
    }

    QString diskFolder(int folder) const
    {
        return m_root.filePath(QStringLiteral("target-%1").arg(folder)) + QLatin1Char('/');
    }

    QTemporaryDir m_root;
    QTemporaryDir m_memory{QStringLiteral("/dev/shm/camfetch-bench-XXXXXX")};
    QString m_config;
    std::unique_ptr<SimulatorProcess> m_simulator;
    RecordedDialogs m_dialogs;
    CamfetchState m_state;
    std::unique_ptr<frmDownLoad> m_window;
    std::vector<QByteArray> m_pictures;
    QStringList m_read; // the folders the folder list read
    int m_diskRuns = 0; // on disk so far, the untimed first included
    bool m_ready = false;
};

// Whether the target holds the card's images, and with pictures each of its BMP and JPEG.
bool targetHoldsTheCard(Target where, bool withPictures)
{
    const QStringList files = QDir(BenchWindow::instance().target(where)).entryList(QDir::Files | QDir::Hidden);
    return files.size() == cardFiles * (withPictures ? 3 : 1);
}

// A file written as a careful program writes it: beside the target, synced, renamed over it.
bool writeBeside(int folder, const QByteArray &name, const QByteArray &bytes)
{
    const QByteArray partial = '.' + name + ".part";
    const int file = ::openat(folder, partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    bool written = true;
    for (qsizetype done = 0; written && done < bytes.size();) {
        const ssize_t wrote = ::write(file, bytes.constData() + done, std::size_t(bytes.size() - done));
        written = wrote > 0;
        done += wrote;
    }
    written = written && ::fsync(file) == 0;
    written = ::close(file) == 0 && written;
    return written && ::renameat(folder, partial.constData(), folder, name.constData()) == 0;
}

// The thread beside the download: the pictures of each image that landed, written in the order
// the images landed, their folder synced once for the two.
class PlainPictureWriter
{
public:
    PlainPictureWriter(const QString &folder, const std::vector<QByteArray> &pictures)
        : m_folder(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
        , m_pictures(pictures)
        , m_thread([this] { writeAll(); })
    {
    }

    ~PlainPictureWriter()
    {
        finish();
        if (m_folder >= 0)
            ::close(m_folder);
    }

    // The image with this stem ("IMG0001.") landed.
    void landed(const QByteArray &stem)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_landed.push_back(stem);
        }
        m_work.notify_one();
    }

    // Waits until every image's pictures are written; false when one was not.
    bool finish()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_work.notify_one();
        if (m_thread.joinable())
            m_thread.join();
        return m_written;
    }

private:
    void writeAll()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_work.wait(lock, [this] { return !m_landed.empty() || m_ending; });
            if (m_landed.empty())
                return;
            const QByteArray stem = m_landed.front();
            m_landed.pop_front();
            lock.unlock();
            const bool written = m_folder >= 0 && writeBeside(m_folder, stem + "bmp", m_pictures[0])
                                 && writeBeside(m_folder, stem + "jpg", m_pictures[1]) && ::fsync(m_folder) == 0;
            lock.lock();
            m_written = m_written && written;
        }
    }

    const int m_folder;
    const std::vector<QByteArray> &m_pictures;
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::deque<QByteArray> m_landed;
    bool m_ending = false;
    bool m_written = true;
    std::thread m_thread;
};

// The card through the window's control; with pictures, a plain thread writing them beside.
void downloadPlainly(benchmark::State &state, Target where, bool withPictures)
{
    BenchWindow &bench = BenchWindow::instance();
    frmDownLoad *window = bench.window();
    if (!window) {
        state.SkipWithError("no window on the simulated camera");
        return;
    }
    if (!bench.startTarget(where)) {
        state.SkipWithError("the target was not emptied");
        return;
    }
    CameraControlHost &camera = window->Cam1();
    const QString target = bench.target(where);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::optional<PlainPictureWriter> writer;
        if (withPictures)
            writer.emplace(target, bench.pictures());
        for (int i = 0; i < cardFiles; ++i) {
            const QString name = camera.GetFileName(0, i);
            if (!camera.DownloadFile(0, i, target + name)) {
                state.SkipWithError("download failed");
                return;
            }
            if (writer)
                writer->landed(QFile::encodeName(name.chopped(3)));
        }
        if (writer && !writer->finish()) {
            state.SkipWithError("a picture was not written");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (!targetHoldsTheCard(where, withPictures))
        state.SkipWithError("the target does not hold the card");
}

// The window's Download All, clicked as a user clicks it, timed until its last file is synced.
void downloadThroughTheWindow(benchmark::State &state, Target where)
{
    BenchWindow &bench = BenchWindow::instance();
    frmDownLoad *window = bench.window();
    if (!window || !bench.prepareRun(where)) {
        state.SkipWithError("no window on the simulated camera");
        return;
    }
    NotedSyncs syncs;
    DiskCalls *const systemCalls = DiskCalls::setCurrent(&syncs);
    bool allNoted = true;
    for (auto _ : state) {
        syncs.reset();
        const auto start = NotedSyncs::Clock::now();
        clickAsAUser(*window->cmdDownloadAll);
        // A picture synced past these calls would be on disk after the moment taken.
        allNoted = allNoted && syncs.count() >= syncsAnImage * cardFiles;
        state.SetIterationTime(std::chrono::duration<double>(syncs.last() - start).count());
    }
    DiskCalls::setCurrent(systemCalls);
    if (!allNoted) {
        state.SkipWithError("the pictures' syncs were not all noted");
    } else if (!bench.dialogsShown().isEmpty()) {
        static std::string told; // kept: the library keeps the text as given
        told = ("the run told: " + bench.dialogsShown().join(QLatin1Char(' '))).toStdString();
        state.SkipWithError(told.c_str());
        bench.dialogsShown().clear();
    } else if (!targetHoldsTheCard(where, true)) {
        state.SkipWithError("the target does not hold the card's pictures");
    }
}

void BM_DownloadWithPlainPictures(benchmark::State &state)
{
    downloadPlainly(state, Target::OnDisk, true);
}

void BM_WindowRun(benchmark::State &state)
{
    downloadThroughTheWindow(state, Target::OnDisk);
}

void BM_DownloadOnlyInMemory(benchmark::State &state)
{
    downloadPlainly(state, Target::InMemory, false);
}

void BM_WindowRunInMemory(benchmark::State &state)
{
    downloadThroughTheWindow(state, Target::InMemory);
}

BENCHMARK(BM_DownloadWithPlainPictures)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_WindowRun)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_DownloadOnlyInMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_WindowRunInMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

BenchGoal convertGoal(const MedianReporter &reporter, const char *name, const char *run, const char *floor,
                      const char *target)
{
    const auto product = reporter.medianSeconds(run);
    const auto reference = reporter.medianSeconds(floor);
    BenchGoal goal{name, product ? FormatSeconds(*product) : "-", reference ? FormatSeconds(*reference) : "-", {},
                   target};
    if (product && reference && *reference > 0)
        goal.ratio = *product / *reference;
    return goal;
}

} // namespace

int main(int argc, char **argv)
{
    PictureMemory::KeepFreedPictures(); // as the programs that run downloads do
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 9, true);
    const BenchGoal onDisk =
        convertGoal(reporter, "camfetch-convert", "BM_WindowRun", "BM_DownloadWithPlainPictures", "<= 1.3");
    const BenchGoal inMemory =
        convertGoal(reporter, "camfetch-convert-in-memory", "BM_WindowRunInMemory", "BM_DownloadOnlyInMemory", "<= 1.5");
    std::printf("\nmedians of the repetitions: a card of %d SIT images through the window's Download All, "
                "converted to BMP and JPEG, against the same download with a plain thread writing ready pictures "
                "on disk, and alone in memory%s\n",
                cardFiles, BenchWindow::instance().inMemory() ? "" : " (no /dev/shm here: on disk too)");
    onDisk.print();
    inMemory.print();
    BenchWindow::close();
    return 0;
}

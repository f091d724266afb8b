// Downloading a card of 50 SIT images through the control and the camera simulator, once
// alone and once converting each image to BMP and JPEG with palette bar and text band, as
// a download run does, through the palette of palette.dta chosen in the window's list; both
// into a folder on disk and into one on a memory file system (/dev/shm where present), where
// no disk wait hides what the run itself waits on. Goals: the card with conversion in at most
// 1.3 times the download alone on disk, 1.5 times in memory, by the medians of repetitions run
// interleaved in random order. The download alone is the floor: the conversion is to cost the
// run nothing but what cannot overlap the download (the last image's pictures). The camera
// is hardware of its own, that takes no processor of the computer: the simulator standing in
// for it is given a processor of its own, in both runs alike. Sharing the picture threads'
// processors, it waited up to 2 ms for one to reply and took 12 % more processor time than
// beside the download alone; on its own, 0.04 ms and 6 % (perf sched, in memory). The download
// alone is as fast so or faster.
//
// What the run waited on. Before: the run's camera calls, the camera's replies and the
// terminal's kernel worker that carries them were often woken on a processor that a picture
// thread held, and the kernel let them wait there until that thread blocked or the next
// scheduler tick (the worker is of another task group, and a thread's first milliseconds on
// a processor are its own): 1.5 to 4 ms each time, 5 to 55 ms over one card in memory, traced
// with perf sched. The first images also waited behind each thread's loading of the text
// font, 2 to 9 ms without a break. After: the queue's threads start and load the font when the
// queue is made, ask for turns of a tenth of a millisecond and give way between steps of a
// picture (p90 0.13 ms, p99 0.3 ms of processor time): the run waits behind them 0.5 to 7 ms
// over a card. What is left in memory is the download's own work grown under the pictures'
// load (the run's thread takes 10 to 30 % more processor time, as the camera's replies come
// later and it sleeps and wakes more often) and the last image's pictures after the last
// download (2 to 5 ms); the run seldom waits for room in the queue (under 1 ms a card, mostly).
// On disk it is the disk: every sync of a file or a folder ends with a flush of the disk's
// cache (the file system here keeps no journal), 0.41 ms on average for each of the
// download's two an image when it runs alone. The pictures' three syncs an image beside them
// (the BMP, the JPEG and their folder, written together; four when each was written alone)
// make the download's take 0.55 ms, and its files' creation waits for the folder behind the
// pictures' (0.10 ms instead of 0.07): with conversion the run takes about 1 ms an image
// longer, the pictures themselves keep pace (3 to 4 ms after the last download).
//
// Traced again with each image's download and the finish timed in the run: in memory the
// pictures take about 1.6 ms of processor time an image (half of it the JPEG's encoding, a
// fifth the kernel's copying and file calls), about 40 ms for a card in the two threads.
// When the download goes at its own pace (30 ms a card) the run waits for them at the end,
// 2 to 10 ms, and at times for room in the queue (up to 7 ms over a card); when it is slowed
// under their load, for the last image's pictures only (1.5 ms). What slows the download is
// not its processor: with the picture threads kept off the run's processors it was as slow,
// and the simulator, on a processor of its own, also takes about 20 % more processor time
// beside the pictures. A third picture thread shortened the end as much as it slowed the
// download. On disk the download takes 1.7 ms an image alone and 2 to 3 ms with conversion;
// sharing one folder sync among two images' pictures (a quarter fewer flushes) did not
// change the card's time.

#include "SimulatorProcess.h"

#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"

#include "downloadwindow/PictureConversion.h"
#include "downloadwindow/PictureSaveQueue.h"
#include "common/SuiteFiles.h"
#include "imaging/display/PaletteFile.h"
#include "cameracontrol/ControlDispatch.h"
#include "cameracontrol/ControlIdentity.h"
#include "cameracontrol/host/DispatchHost.h"
#include "platform/PictureBuffer.h"
#include "platform/PictureMemory.h"
#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sched.h>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int cardFiles = 50;
constexpr int chosenPalette = 10; // HOT IRON, as the viewer's benchmarks show their images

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
// alike for the download alone and with conversion. Nothing changes with fewer than three.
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

// The card, the simulator serving it and the connected control, made once for all benchmarks.
class BenchCamera
{
public:
    static BenchCamera &instance()
    {
        static BenchCamera camera;
        return camera;
    }

    DispatchHost *host() { return m_ready ? m_host.get() : nullptr; }
    QString target(Target where) const
    {
        const QTemporaryDir &root = where == Target::InMemory && m_memory.isValid() ? m_memory : m_root;
        return root.filePath(QStringLiteral("target")) + QLatin1Char('/');
    }
    bool inMemory() const { return m_memory.isValid(); }
    // Each run downloads into a folder that holds none of the card's files, as a run makes new
    // files: one replaced, which the window does only where the user says so, frees the old
    // file's blocks, and a disk that discards freed blocks at once (as here) waits for that.
    void clearTarget(Target where) const
    {
        QDir target(this->target(where));
        for (const QString &file : target.entryList(QDir::Files | QDir::Hidden))
            target.remove(file);
    }

private:
    BenchCamera()
    {
        const QString card = m_root.filePath(QStringLiteral("card"));
        QDir().mkpath(card);
        QDir().mkpath(target(Target::OnDisk));
        QDir().mkpath(target(Target::InMemory));
        const SitFileContents image = cardImage();
        for (int i = 1; i <= cardFiles; ++i)
            SitWriter::writeFile(card + QStringLiteral("/IMG%1.SIT").arg(i, 4, 10, QLatin1Char('0')), image);
        m_simulator = std::make_unique<SimulatorProcess>(card, QStringList(), SimulatorProcess::Records::None);
        giveSimulatorItsOwnProcessor(m_simulator->processId());
        m_host = DispatchHost::createFromLibrary(
            QStringLiteral(PYRELLE_BUILD_DIR "/bin/") + QLatin1String(ControlIdentity::LibraryFileName),
            QLatin1String(ControlIdentity::ProgId));
        m_ready = m_simulator->started() && m_host && m_host->invoke(ControlDispatch::Init).toBool() &&
                  m_host->invoke(ControlDispatch::GetCF).toBool();
    }

    QTemporaryDir m_root;
    QTemporaryDir m_memory{QStringLiteral("/dev/shm/camfetch-bench-XXXXXX")};
    std::unique_ptr<SimulatorProcess> m_simulator;
    std::unique_ptr<DispatchHost> m_host;
    bool m_ready = false;
};

using Palette = std::array<quint32, PaletteFile::EntryCount>;

// The palette a run converts through: the chosen one of the palette.dta that the build writes
// beside the programs, read as the download window reads it; nothing when it cannot be read.
const std::optional<Palette> &runPalette()
{
    static const std::optional<Palette> palette = []() -> std::optional<Palette> {
        const auto palettes = PaletteFile::read(QStringLiteral(PYRELLE_BUILD_DIR "/bin/palette.dta"), SuiteFiles::CamfetchPalettes);
        if (!palettes)
            return std::nullopt;
        return (*palettes)[chosenPalette];
    }();
    return palette;
}

// The window's vertical colour bar, its rows as the window writes them, in the palette its
// list sets.
std::unique_ptr<const PictureBuffer> windowBar(const Palette &palette)
{
    auto bar = std::make_unique<PictureBuffer>();
    bar->CreateImage(8, 30, 256, 0);
    for (int y = 0; y < 256; ++y)
        bar->WriteRow(y, std::vector<qint32>(30, 255 - y));
    bar->CreatePalette(palette);
    return bar;
}

// What a run does with one downloaded image: hands its conversion (the picture with palette
// bar and a four-line text band, as BMP and as JPEG, with a copy of the window's bar) to the
// queue that makes and writes the pictures while the next image downloads.
PictureConversion conversion(const QString &sitPath, const Palette &palette, const PictureBuffer &bar)
{
    PictureConversion made;
    made.sitPath = sitPath;
    const QString stem = sitPath.chopped(3);
    made.bmpPath = stem + QStringLiteral("bmp");
    made.jpegPath = stem + QStringLiteral("jpg");
    made.jpegQuality = 95;
    made.choices.paletteBar = true;
    made.choices.palette = palette;
    auto strip = std::make_shared<PictureBuffer>();
    strip->CopyFrom(false, bar, false);
    made.paletteStrip = std::move(strip);
    made.band.lineCount = 4;
    made.band.captions = {QStringLiteral("Min Temp"), QStringLiteral("Max Temp"), QStringLiteral("Date"),
                          QStringLiteral("Time"), QStringLiteral("Emissivity"), QStringLiteral("Memo")};
    made.band.datePattern = QStringLiteral("m/dd/yyyy");
    made.band.date = made.band.time = made.band.emissivity = made.band.minMax = made.band.memo = true;
    return made;
}

void downloadCard(benchmark::State &state, Target where, bool converting)
{
    BenchCamera &camera = BenchCamera::instance();
    DispatchHost *host = camera.host();
    if (!host) {
        state.SkipWithError("no simulated camera");
        return;
    }
    const std::optional<Palette> &palette = runPalette();
    if (!palette) {
        state.SkipWithError("palette.dta cannot be read");
        return;
    }
    const std::unique_ptr<const PictureBuffer> bar = windowBar(*palette);
    // As the window's, whatever the user chose to save: made with the window, its threads
    // prepared well before a user clicks Download.
    PictureSaveQueue saves(PictureConversion::PrepareThread);
    saves.finish();
    camera.clearTarget(where);
    for (auto _ : state) {
        for (int i = 0; i < cardFiles; ++i) {
            const QString local = camera.target(where) + host->invoke(ControlDispatch::GetFileName, {0, i}).toString();
            if (!host->invoke(ControlDispatch::DownloadFile, {0, i, local}).toBool()) {
                state.SkipWithError("download failed");
                return;
            }
            if (converting)
                saves.add(conversion(local, *palette, *bar));
        }
        if (saves.finish() != 0)
            state.SkipWithError("a picture was not made or not written");
    }
}

// The reference, and the least a run with conversion can take: a picture cannot be made before
// its image is downloaded, and the pictures, made and written beside the download, can hide
// behind it wholly; the card's download alone is what is left.
void BM_DownloadOnly(benchmark::State &state)
{
    downloadCard(state, Target::OnDisk, false);
}

void BM_DownloadAndConvert(benchmark::State &state)
{
    downloadCard(state, Target::OnDisk, true);
}

void BM_DownloadOnlyInMemory(benchmark::State &state)
{
    downloadCard(state, Target::InMemory, false);
}

void BM_DownloadAndConvertInMemory(benchmark::State &state)
{
    downloadCard(state, Target::InMemory, true);
}

// One image's conversion on its own, to see where its time goes: the pictures made, and
// written as a run writes them.
void BM_StepMakePictures(benchmark::State &state)
{
    BenchCamera &camera = BenchCamera::instance();
    const std::optional<Palette> &palette = runPalette();
    if (!palette) {
        state.SkipWithError("palette.dta cannot be read");
        return;
    }
    const QString sit = camera.target(Target::OnDisk) + QStringLiteral("STEP.SIT");
    SitWriter::writeFile(sit, cardImage());
    const PictureConversion convert = conversion(sit, *palette, *windowBar(*palette));
    for (auto _ : state) {
        const auto pictures = convert();
        if (!pictures) {
            state.SkipWithError("the pictures were not made");
            return;
        }
        benchmark::DoNotOptimize(pictures->data());
    }
}

void BM_StepWritePictures(benchmark::State &state)
{
    BenchCamera &camera = BenchCamera::instance();
    const std::optional<Palette> &palette = runPalette();
    if (!palette) {
        state.SkipWithError("palette.dta cannot be read");
        return;
    }
    const QString sit = camera.target(Target::OnDisk) + QStringLiteral("STEP.SIT");
    SitWriter::writeFile(sit, cardImage());
    const auto pictures = conversion(sit, *palette, *windowBar(*palette))();
    if (!pictures) {
        state.SkipWithError("the pictures were not made");
        return;
    }
    for (auto _ : state) {
        for (const PictureBuffer::SaveOrder &picture : *pictures) {
            if (!picture.write(nullptr)) {
                state.SkipWithError("a picture was not written");
                return;
            }
        }
    }
}

BENCHMARK(BM_DownloadOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StepMakePictures)->Unit(benchmark::kMicrosecond);
// A few writes only: thousands of files replaced within seconds leave the file system's
// inode tables in a state no download run meets, and slow the runs timed against each other.
BENCHMARK(BM_StepWritePictures)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_DownloadAndConvert)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DownloadOnlyInMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DownloadAndConvertInMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BenchGoal convertGoal(const MedianReporter &reporter, const char *name, const std::string &where, const char *target)
{
    const auto alone = reporter.medianSeconds("BM_DownloadOnly" + where);
    const auto converting = reporter.medianSeconds("BM_DownloadAndConvert" + where);
    BenchGoal goal{name, converting ? FormatSeconds(*converting) : "-", alone ? FormatSeconds(*alone) : "-", {}, target};
    if (alone && converting && *alone > 0)
        goal.ratio = *converting / *alone;
    return goal;
}

} // namespace

int main(int argc, char **argv)
{
    PictureMemory::KeepFreedPictures(); // as the programs that run downloads do
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication application(argc, argv); // text is drawn into the pictures
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 9, true);
    const BenchGoal onDisk = convertGoal(reporter, "camfetch-convert", "", "<= 1.3");
    const BenchGoal inMemory = convertGoal(reporter, "camfetch-convert-in-memory", "InMemory", "<= 1.5");
    std::printf("\nmedians of the repetitions: a card of %d SIT images downloaded and converted, against downloaded "
                "alone, into a folder on disk and into one in memory%s\n", cardFiles,
                BenchCamera::instance().inMemory() ? "" : " (no /dev/shm here: on disk too)");
    const auto make = reporter.medianSeconds("BM_StepMakePictures");
    const auto write = reporter.medianSeconds("BM_StepWritePictures");
    if (make && write)
        std::printf("one image's conversion on its own: pictures made %s, written %s\n", FormatSeconds(*make).c_str(),
                    FormatSeconds(*write).c_str());
    onDisk.print();
    inMemory.print();
    return 0;
}

// The image browser on big card dumps, each side measured in the same run and compared by
// the median of repeated runs:
//  (a) listing a folder and showing its page 1 in the browser window, for 10,000 SIT files
//      against 100 (goal: at most 1.5 times);
//  (b) one page of ten SIT thumbnails against ten plain decodes of the same files' pixel
//      blocks into temperatures (goal: at most 2 times).
// Repetitions of all four run interleaved in random order.
// The files of a folder are hard links to one SIT image, so a dump costs no disk space.
// Page 1 is shown again on a browser already open on the folder, once its folder tree has
// read the folder. The listing of an unchanged folder is kept, so (a) is also measured, for
// information, on a folder where one entry changes before each listing: that listing reads
// and sorts the whole folder, which costs what the kernel takes to read 10,000 entries.
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SitTemperatures.h"
#include "imaging/state/ViewerState.h"
#include "viewer/browser/LoadIMG.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/ViewerServices.h"
#include "viewer/thumbnails/ThumbnailReader.h"

#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"

#include <QApplication>
#include <QThread>
#include <QDir>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

QTemporaryDir &workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QString sampleSit()
{
    static const QString path = [] {
        const QString p = workFolder().filePath(QStringLiteral("scene.sit"));
        SitWriter::writeFile(p, sampleScene());
        return p;
    }();
    return path;
}

// A folder of count SIT images, IMG00000.SIT on.
QString cardDump(int count)
{
    const QString folder = workFolder().filePath(QStringLiteral("dump%1/").arg(count));
    if (QDir(folder).exists())
        return folder;
    QDir().mkpath(folder);
    const QByteArray source = QFile::encodeName(sampleSit());
    for (int i = 0; i < count; ++i) {
        const QByteArray link = QFile::encodeName(folder + QStringLiteral("IMG%1.SIT").arg(i, 5, 10, QLatin1Char('0')));
        if (::link(source.constData(), link.constData()) != 0)
            QFile::copy(sampleSit(), QFile::decodeName(link));
    }
    return folder;
}

// One frame and browser per folder, as the Thumbnails command shows them.
struct BrowserOnFolder
{
    explicit BrowserOnFolder(const QString &folder)
    {
        state.gSourcePath = folder;
        state.gTargetPath = folder;
        state.gImageTypeFilter = 0;
        browser = std::make_unique<LoadIMG>(state, frame);
    }

    ViewerState state;
    ViewerServices services;
    MainMDI frame{state, services};
    std::unique_ptr<LoadIMG> browser;
};

// Until the folder tree's model says it has read folder (or ten seconds passed), and what
// it posted on the way is handled.
void waitForTheFolderTree(BrowserOnFolder &shown, const QString &folder)
{
    auto *model = shown.browser->findChild<QFileSystemModel *>();
    bool loaded = model == nullptr;
    QMetaObject::Connection done;
    if (model)
        done = QObject::connect(model, &QFileSystemModel::directoryLoaded, model, [&](const QString &path) {
            loaded = loaded || QDir(path) == QDir(folder);
        });
    QElapsedTimer waited;
    waited.start();
    while (!loaded && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QObject::disconnect(done);
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

void ShowPageOne(benchmark::State &run, int files)
{
    BrowserOnFolder shown(cardDump(files));
    shown.browser->Form_Activate();
    // The folder tree reads the shown folder's entries once, in a thread of its own, when
    // it first shows the folder; the figures are for listings after that.
    waitForTheFolderTree(shown, cardDump(files));
    for (auto _ : run) {
        shown.browser->Dir1_Change();
        benchmark::DoNotOptimize(shown.browser->pageCount());
    }
    if (shown.browser->pageCount() != (files + 9) / 10)
        run.SkipWithError("the folder was not listed whole");
}

void settle(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The same after one entry of the folder came and went, so that it is read whole again.
void ShowPageOneAfterAChange(benchmark::State &run, int files)
{
    const QString folder = cardDump(files);
    BrowserOnFolder shown(folder);
    shown.browser->Form_Activate();
    waitForTheFolderTree(shown, folder);
    const QString passing = folder + QStringLiteral("passing.txt");
    for (auto _ : run) {
        run.PauseTiming();
        QFile(passing).open(QIODevice::WriteOnly);
        QFile::remove(passing);
        // The folder tree reads the changed folder again on its own; that is not the listing.
        settle(200);
        run.ResumeTiming();
        shown.browser->Dir1_Change();
        benchmark::DoNotOptimize(shown.browser->pageCount());
    }
}

void ShowPageOneOf100(benchmark::State &run) { ShowPageOne(run, 100); }
void ShowPageOneOf10000(benchmark::State &run) { ShowPageOne(run, 10000); }
void ChangedFolderOf100(benchmark::State &run) { ShowPageOneAfterAChange(run, 100); }
void ChangedFolderOf10000(benchmark::State &run) { ShowPageOneAfterAChange(run, 10000); }

QStringList pageOfTen()
{
    const QString folder = cardDump(10);
    QStringList paths;
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name))
        paths << folder + name;
    return paths;
}

void TenSitThumbnails(benchmark::State &run)
{
    const QStringList paths = pageOfTen();
    for (auto _ : run) {
        for (const QString &path : paths)
            benchmark::DoNotOptimize(ThumbnailReader::read(path).picture.constBits());
    }
}

void TenPixelBlockDecodes(benchmark::State &run)
{
    const QStringList paths = pageOfTen();
    std::vector<float> temps;
    for (auto _ : run) {
        for (const QString &path : paths) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            float min = 9999, max = -9999;
            SitTemperatures::readTemps(QByteArrayView(bytes).sliced(SitFileReader::PixelBlockOffset,
                                                                    SitFileReader::PixelBlockSize),
                                       SitImageData::Width, SitImageData::Height, 0.0f, 0.01f, {-1000, 1000}, min,
                                       max, temps);
            benchmark::DoNotOptimize(temps.data());
        }
    }
}

BENCHMARK(ShowPageOneOf100)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowPageOneOf10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangedFolderOf100)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ChangedFolderOf10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TenSitThumbnails)->Unit(benchmark::kMillisecond);
BENCHMARK(TenPixelBlockDecodes)->Unit(benchmark::kMillisecond);

void printGoal(const MedianReporter &reporter, const char *name, const char *measured, const char *reference,
               const char *target)
{
    const auto a = reporter.medianSeconds(measured);
    const auto b = reporter.medianSeconds(reference);
    BenchGoal goal{name, a ? FormatSeconds(*a) : "-", b ? FormatSeconds(*b) : "-", {}, target};
    if (a && b && *b > 0)
        goal.ratio = *a / *b;
    goal.print();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 9, true);
    std::printf("\nmedians of the repetitions: page 1 of 10,000 SIT files against 100; ten SIT thumbnails "
                "against ten pixel-block decodes\n");
    printGoal(reporter, "browser-listing", "ShowPageOneOf10000", "ShowPageOneOf100", "<= 1.5");
    printGoal(reporter, "thumbnails", "TenSitThumbnails", "TenPixelBlockDecodes", "<= 2");
    const auto changed = reporter.medianSeconds("ChangedFolderOf10000");
    const auto changedReference = reporter.medianSeconds("ChangedFolderOf100");
    if (changed && changedReference && *changedReference > 0)
        std::printf("for information, page 1 of a folder that changed since its last listing: %s vs %s = %.2fx\n",
                    FormatSeconds(*changed).c_str(), FormatSeconds(*changedReference).c_str(),
                    *changed / *changedReference);
    return 0;
}

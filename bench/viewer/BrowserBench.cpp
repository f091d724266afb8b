// The image browser on big card dumps, each side measured in the same run and compared by
// the median of repeated runs, repetitions of all interleaved in random order:
//  (a) a first visit to a folder of 10,000 SIT files as a user makes it: a click, the browser
//      shown, on the folder's row in the browser's folder tree, a folder the tree has never
//      read; from the click until page 1 is shown and the tree has read the folder. Against
//      a plain program that reads the folder, keeps the names of the image kinds, sorts them
//      as the browser does, counts the pages and makes what page 1's ten cells show: the name
//      measured for its caption, the sound mark, and the picture of the temperatures over
//      the camera's shown range through the palette (goal: at most 1.5 times);
//  (b) one page of ten SIT thumbnails against ten plain decodes of the same files' pixel
//      blocks into temperatures (goal: at most 2 times).
// Every visit, of either side, goes to a dump made for it just before: none finds a listing
// the browser keeps, nor a folder its tree has read. Listing the same unchanged folder again,
// which returns the kept listing, is printed for information.
// The files of a dump are hard links to one SIT image of its own, so a dump costs no disk
// space and no file reaches the file system's limit of links.
//
// Why each plain side is the least for the same result. (a) Page 1 holds the first ten names
// in the browser's order, which only a sorted listing of every name gives, and the page count
// needs them all; the plain program reads the folder once with the system's own calls, asks
// about an entry only where the folder does not tell its kind, and makes only page 1's cells,
// each from its file's header and pixel block in one read; it draws nothing on a screen and
// reads no subfolder. (b) A thumbnail is the file's temperatures mapped over the shown range;
// the plain side reads each file once and stops at the temperatures, without mapping them,
// reading its texts or its sound.
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SitHeaderFields.h"
#include "imaging/imagefiles/SitTemperatures.h"
#include "imaging/state/ViewerState.h"
#include "platform/FolderTreeModel.h"
#include "platform/widgets/FolderList.h"
#include "viewer/browser/LoadIMG.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/ViewerServices.h"
#include "viewer/thumbnails/ThumbnailReader.h"

#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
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

constexpr int DumpSize = 10000;
constexpr int PageSize = 10;
constexpr int VisitsPerRepetition = 5;

// A folder of count SIT images, IMG00000.SIT on, hard links to a copy of the sample of its own.
void fillDump(const QString &folder, int count)
{
    QDir().mkpath(folder);
    const QString source = folder + QStringLiteral(".sit");
    QFile::copy(sampleSit(), source);
    const QByteArray sourceName = QFile::encodeName(source);
    for (int i = 0; i < count; ++i) {
        const QByteArray link = QFile::encodeName(folder + QStringLiteral("IMG%1.SIT").arg(i, 5, 10, QLatin1Char('0')));
        if (::link(sourceName.constData(), link.constData()) != 0)
            QFile::copy(source, QFile::decodeName(link));
    }
}

// A dump of count images that stays for the whole run.
QString cardDump(int count)
{
    const QString folder = workFolder().filePath(QStringLiteral("dump%1/").arg(count));
    if (!QDir(folder).exists())
        fillDump(folder, count);
    return folder;
}

// The folder the visited dumps are made in, one after the other.
QString visitsFolder()
{
    static const QString folder = [] {
        const QString made = workFolder().filePath(QStringLiteral("visits/"));
        QDir().mkpath(made);
        return made;
    }();
    return folder;
}

// A dump of 10,000 images that nothing has visited yet.
QString freshDump()
{
    static int made = 0;
    const QString folder = visitsFolder() + QStringLiteral("card%1/").arg(++made, 4, 10, QLatin1Char('0'));
    fillDump(folder, DumpSize);
    return folder;
}

// Handles what is posted until done() holds; false when ten seconds pass first.
template<typename Done>
bool settle(Done done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// One frame and browser, as the Thumbnails command shows them.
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

// The browser shown on the folder the visited dumps are made in, its folder tree showing that
// folder's subfolders. Made on first use and gone before the application is.
std::unique_ptr<BrowserOnFolder> openBrowser;

FolderTreeModel &treeModel(const BrowserOnFolder &shown)
{
    return *static_cast<FolderTreeModel *>(shown.browser->Dir1->model());
}

BrowserOnFolder &shownBrowser()
{
    if (openBrowser)
        return *openBrowser;
    openBrowser = std::make_unique<BrowserOnFolder>(visitsFolder());
    LoadIMG &browser = *openBrowser->browser;
    browser.show();
    const FolderTreeModel &model = treeModel(*openBrowser);
    const QModelIndex visits = browser.Dir1->currentIndex();
    settle([&] { return model.isRead(visits); });
    return *openBrowser;
}

// The row of a dump just made in a folder tree, once the tree has read the visits folder again.
QModelIndex rowOf(const FolderList &tree, const QString &dump)
{
    FolderTreeModel &model = *static_cast<FolderTreeModel *>(tree.model());
    const QModelIndex visits = model.indexOf(visitsFolder()); // shown all along
    if (!model.isRead(visits))
        return {};
    for (int i = model.rowCount(visits) - 1; i >= 0; --i) {
        if (model.pathOf(model.index(i, 0, visits)) == dump)
            return model.index(i, 0, visits);
    }
    return {};
}

// The source tree's row of a dump just made, once both trees show the dump (they both show
// the visits folder) and all they had to draw is drawn: the user clicks a still window.
QModelIndex rowShown(const BrowserOnFolder &shown, const QString &dump)
{
    const FolderList &source = *shown.browser->Dir1;
    settle([&] { return rowOf(source, dump).isValid() && rowOf(*shown.browser->Dir2, dump).isValid(); });
    QCoreApplication::processEvents();
    return rowOf(source, dump);
}

bool showsPageOneOf(const BrowserOnFolder &shown, const QString &folder)
{
    return QDir(shown.browser->sourceFolder()) == QDir(folder)
           && shown.browser->pageCount() == (DumpSize + PageSize - 1) / PageSize;
}

// The user clicks a dump's row in the browser's folder tree; the browser lists the dump and
// shows page 1, the tree reads the dump's subfolders.
void FirstVisitOf10000(benchmark::State &run)
{
    BrowserOnFolder &shown = shownBrowser();
    FolderList &tree = *shown.browser->Dir1;
    const FolderTreeModel &model = treeModel(shown);
    for (auto _ : run) {
        const QString dump = freshDump();
        const QModelIndex row = rowShown(shown, dump);
        if (!row.isValid()) {
            run.SkipWithError("the tree did not show the new dump");
            break;
        }
        tree.scrollTo(row);
        QCoreApplication::processEvents();
        const QPoint onRow = tree.visualRect(row).center();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, onRow);
        const bool read = settle([&] { return model.isRead(row); });
        QCoreApplication::processEvents(); // what the click left to be drawn
        run.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!read || !showsPageOneOf(shown, dump)) {
            run.SkipWithError("the clicked folder was not read and listed whole");
            break;
        }
    }
}

// The shown dump listed again, unchanged since its last listing.
void KeptListingOf10000(benchmark::State &run)
{
    BrowserOnFolder &shown = shownBrowser();
    shown.browser->Dir1->setPath(cardDump(DumpSize));
    const QString folder = shown.browser->sourceFolder();
    for (auto _ : run) {
        shown.browser->Dir1_Change();
        benchmark::DoNotOptimize(shown.browser->pageCount());
    }
    if (!showsPageOneOf(shown, folder))
        run.SkipWithError("the folder was not listed whole");
}

// The temperatures of a SIT file's pixel block: what its thumbnail is made of.
void decodePixelBlock(const QString &path, std::vector<float> &temps)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    if (bytes.size() < SitFileReader::MinimumLength) {
        temps.clear();
        return;
    }
    float min = 9999, max = -9999;
    SitTemperatures::readTemps(QByteArrayView(bytes).sliced(SitFileReader::PixelBlockOffset,
                                                            SitFileReader::PixelBlockSize),
                               SitImageData::Width, SitImageData::Height, 0.0f, 0.01f, {-1000, 1000}, min, max, temps);
}

bool isImageName(const char *name)
{
    static constexpr const char *kinds[] = {"BMP", "TIF", "JPG", "TXI", "TMP", "SIT", "RTI"};
    const char *dot = std::strrchr(name, '.');
    if (dot == nullptr || dot == name)
        return false;
    return std::any_of(std::begin(kinds), std::end(kinds),
                       [&](const char *kind) { return ::strcasecmp(dot + 1, kind) == 0; });
}

// The image files of folder by name, letters compared without regard to case.
std::vector<std::string> plainListing(const std::string &folder)
{
    std::vector<std::string> names;
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *directory = descriptor < 0 ? nullptr : ::fdopendir(descriptor);
    if (!directory)
        return names;
    while (const dirent *entry = ::readdir(directory)) {
        if (entry->d_name[0] == '.' || !isImageName(entry->d_name))
            continue;
        struct stat facts {};
        if (entry->d_type == DT_REG
            || ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
                && ::fstatat(descriptor, entry->d_name, &facts, 0) == 0 && S_ISREG(facts.st_mode)))
            names.emplace_back(entry->d_name);
    }
    ::closedir(directory);
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const int folded = ::strcasecmp(a.c_str(), b.c_str());
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

// What a cell of page 1 shows of a SIT file, made the plainest way: its name measured for the
// caption, its sound mark, and its temperatures over the camera's shown range as an 8-bit
// picture through the palette.
struct PlainCell
{
    int captionWidth = 0;
    bool soundMarked = false;
    QImage picture;
};

class PlainPageMaker
{
public:
    explicit PlainPageMaker(const std::array<quint32, 256> &palette)
    {
        for (const quint32 colour : palette) // red in the lowest byte
            m_colours << qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    }

    PlainCell cell(const QString &folder, const QString &name)
    {
        PlainCell made;
        made.captionWidth = m_metrics.horizontalAdvance(name);
        QFile file(folder + name);
        if (!file.open(QIODevice::ReadOnly))
            return made;
        const QByteArray bytes = file.readAll();
        if (bytes.size() < SitFileReader::MinimumLength)
            return made;
        SitHeader header;
        std::memcpy(header.bytes.data(), bytes.constData(), SitHeader::Size);
        const QByteArray soundPosition = SitHeaderFields::soundPos(header);
        made.soundMarked = SitHeaderFields::attachmentCode(header) != 0
                           || (soundPosition[0] != ' ' && soundPosition[0] != '\0');
        float min = 9999, max = -9999;
        SitTemperatures::readTemps(QByteArrayView(bytes).sliced(SitFileReader::PixelBlockOffset,
                                                                SitFileReader::PixelBlockSize),
                                   SitImageData::Width, SitImageData::Height, SitHeaderFields::level(header),
                                   SitHeaderFields::sens(header),
                                   {SitHeaderFields::lowerLimit(header), SitHeaderFields::upperLimit(header)}, min,
                                   max, m_temps);
        const float level = SitHeaderFields::dispLevel(header);
        const float span = SitHeaderFields::dispSpan(header);
        made.picture = indexed(level - 4 * span, level + 4 * span);
        return made;
    }

private:
    QImage indexed(float low, float high) const
    {
        QImage picture(SitImageData::Width, SitImageData::Height, QImage::Format_Indexed8);
        picture.setColorTable(m_colours);
        const float scale = high > low ? 255.0f / (high - low) : 0.0f;
        for (int y = 0; y < SitImageData::Height; ++y) {
            const float *temps = m_temps.data() + std::size_t(y) * SitImageData::Width;
            uchar *line = picture.scanLine(y);
            for (int x = 0; x < SitImageData::Width; ++x)
                line[x] = uchar(std::clamp((temps[x] - low) * scale, 0.0f, 255.0f) + 0.5f);
        }
        return picture;
    }

    QFontMetrics m_metrics{QApplication::font()};
    QList<QRgb> m_colours;
    std::vector<float> m_temps;
};

// A plain program's first visit: the listing, the page count and page 1's cells.
void PlainFirstVisitOf10000(benchmark::State &run)
{
    PlainPageMaker maker(shownBrowser().state.gPalette);
    for (auto _ : run) {
        const QString folder = freshDump();
        QElapsedTimer clock;
        clock.start();
        const std::vector<std::string> names = plainListing(folder.toStdString());
        const QString pageOfPages = QStringLiteral("1 of %1").arg((names.size() + PageSize - 1) / PageSize);
        benchmark::DoNotOptimize(pageOfPages.constData());
        for (std::size_t i = 0; i < names.size() && i < PageSize; ++i) {
            const PlainCell made = maker.cell(folder, QString::fromStdString(names[i]));
            benchmark::DoNotOptimize(made.picture.constBits());
        }
        run.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (names.size() != DumpSize) {
            run.SkipWithError("the folder was not listed whole");
            break;
        }
    }
}

QStringList pageOfTen()
{
    const QString folder = cardDump(PageSize);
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
            decodePixelBlock(path, temps);
            benchmark::DoNotOptimize(temps.data());
        }
    }
}

BENCHMARK(FirstVisitOf10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(VisitsPerRepetition);
BENCHMARK(KeptListingOf10000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFirstVisitOf10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(VisitsPerRepetition);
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
    openBrowser.reset();
    std::printf("\nmedians of the repetitions: a click on a folder of 10,000 SIT files that the folder tree never "
                "read, until page 1 shows and the tree has read the folder, against a plain listing and page 1's "
                "cells; ten SIT thumbnails against ten pixel-block decodes\n");
    const auto kept = reporter.medianSeconds("KeptListingOf10000");
    const auto plain = reporter.medianSeconds("PlainFirstVisitOf10000");
    if (kept && plain && *plain > 0)
        std::printf("for information, the same folder listed again while unchanged (its listing kept): %s vs %s = "
                    "%.2fx\n",
                    FormatSeconds(*kept).c_str(), FormatSeconds(*plain).c_str(), *kept / *plain);
    printGoal(reporter, "browser-listing", "FirstVisitOf10000", "PlainFirstVisitOf10000", "<= 1.5");
    printGoal(reporter, "thumbnails", "TenSitThumbnails", "TenPixelBlockDecodes", "<= 2");
    return 0;
}

// The image browser on big card dumps, each side measured in the same run and compared by
// the median of repeated runs:
//  (a) a first visit to a folder of 10,000 SIT files: the folder chosen in the browser's
//      folder tree until its page 1 is shown, against a plain program that reads the folder,
//      keeps the names of the image kinds, sorts them as the browser does, counts the pages
//      and makes what page 1's ten cells show: the name measured for its caption, the sound
//      mark, and the picture of the temperatures over the camera's shown range through the
//      palette (goal: at most 1.5 times);
//  (b) one page of ten SIT thumbnails against ten plain decodes of the same files' pixel
//      blocks into temperatures (goal: at most 2 times).
// Repetitions of all run interleaved in random order. Two such folders are visited in turn,
// so that no visit finds the listing the browser keeps of the folder it listed last; listing
// the same unchanged folder again, which returns that kept listing, is printed for
// information. Each folder tree has read both folders before the timing starts: the tree
// reads a folder in a thread of its own, once.
// The files of a folder are hard links to one SIT image, so a dump costs no disk space.
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SitHeaderFields.h"
#include "imaging/imagefiles/SitTemperatures.h"
#include "imaging/state/ViewerState.h"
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
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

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

// A folder of count SIT images, IMG00000.SIT on; dumps of the same size are told apart by tag.
QString cardDump(int count, char tag = 'a')
{
    const QString folder = workFolder().filePath(QStringLiteral("dump%1%2/").arg(count).arg(QLatin1Char(tag)));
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

// The two dumps visited in turn.
const std::array<QString, 2> &twoDumps()
{
    static const std::array<QString, 2> folders{cardDump(DumpSize, 'a'), cardDump(DumpSize, 'b')};
    return folders;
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

// The browser open on the first dump, its folder tree having read both dumps (or ten seconds
// passed) and what it posted on the way handled. Made on first use and gone before the
// application is.
std::unique_ptr<BrowserOnFolder> openBrowser;

BrowserOnFolder &browserOnTheDumps()
{
    if (openBrowser)
        return *openBrowser;
    openBrowser = std::make_unique<BrowserOnFolder>(twoDumps()[0]);
    LoadIMG &browser = *openBrowser->browser;
    QSet<QString> read;
    QMetaObject::Connection reading;
    if (auto *model = browser.Dir1->findChild<QFileSystemModel *>())
        reading = QObject::connect(model, &QFileSystemModel::directoryLoaded, model,
                                   [&read](const QString &path) { read.insert(QDir(path).absolutePath()); });
    const auto bothRead = [&read] {
        return read.contains(QDir(twoDumps()[0]).absolutePath()) && read.contains(QDir(twoDumps()[1]).absolutePath());
    };
    browser.Form_Activate();
    browser.Dir1->setPath(twoDumps()[1]);
    QElapsedTimer waited;
    waited.start();
    while (!bothRead() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QObject::disconnect(reading);
    browser.Dir1->setPath(twoDumps()[0]);
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return *openBrowser;
}

bool showsPageOneOf(const BrowserOnFolder &shown, const QString &folder)
{
    return QDir(shown.browser->sourceFolder()) == QDir(folder)
           && shown.browser->pageCount() == (DumpSize + PageSize - 1) / PageSize;
}

// The user chooses the other dump in the folder tree; the browser lists it and shows page 1.
void FirstVisitOf10000(benchmark::State &run)
{
    BrowserOnFolder &shown = browserOnTheDumps();
    std::size_t next = QDir(shown.browser->sourceFolder()) == QDir(twoDumps()[0]) ? 1 : 0;
    for (auto _ : run) {
        shown.browser->Dir1->setPath(twoDumps()[next]);
        if (!showsPageOneOf(shown, twoDumps()[next])) {
            run.SkipWithError("the chosen folder was not listed whole");
            break;
        }
        next = 1 - next;
    }
}

// The shown dump listed again, unchanged since its last listing.
void KeptListingOf10000(benchmark::State &run)
{
    BrowserOnFolder &shown = browserOnTheDumps();
    const QString folder = shown.browser->sourceFolder();
    shown.browser->Dir1_Change(); // lists it, should a visit to the other dump have come between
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

// A plain program's first visit: the listing, the page count and page 1's cells, the two
// dumps in turn.
void PlainFirstVisitOf10000(benchmark::State &run)
{
    const std::array<std::string, 2> folders{twoDumps()[0].toStdString(), twoDumps()[1].toStdString()};
    PlainPageMaker maker(browserOnTheDumps().state.gPalette);
    std::size_t next = 0;
    for (auto _ : run) {
        const std::vector<std::string> names = plainListing(folders[next]);
        const QString folder = QString::fromStdString(folders[next]);
        const QString pageOfPages = QStringLiteral("1 of %1").arg((names.size() + PageSize - 1) / PageSize);
        benchmark::DoNotOptimize(pageOfPages.constData());
        for (std::size_t i = 0; i < names.size() && i < PageSize; ++i) {
            const PlainCell made = maker.cell(folder, QString::fromStdString(names[i]));
            benchmark::DoNotOptimize(made.picture.constBits());
        }
        if (names.size() != DumpSize) {
            run.SkipWithError("the folder was not listed whole");
            break;
        }
        next = 1 - next;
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

BENCHMARK(FirstVisitOf10000)->Unit(benchmark::kMillisecond);
BENCHMARK(KeptListingOf10000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFirstVisitOf10000)->Unit(benchmark::kMillisecond);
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
    std::printf("\nmedians of the repetitions: a first visit to a folder of 10,000 SIT files until page 1 shows, "
                "against a plain listing and page 1's cells; ten SIT thumbnails against ten pixel-block "
                "decodes\n");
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

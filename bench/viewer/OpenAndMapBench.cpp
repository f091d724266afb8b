// Opening a SIT image from disk and mapping it to palette indices, as the viewer opens one
// image after another, against the least a plain program needs for the same indices: the
// faster of two plain passes over the same file. Goal: at most 1.5 times. The viewer's open is
// timed with each vector width it picks from on this processor, and its widest is to be no
// slower than the narrower ones (a second goal). Medians of repetitions run interleaved in
// random order.
//
// Why the plain side is the least for the same result: the image is not in memory, so the
// file is read (opened, its header and pixel block read into memory kept from the last image,
// closed); the four numbers that place a raw value on the screen's scale (level, sens and the
// shown range) are taken from the header; and each raw value becomes its index, either by
// plain arithmetic in one pass, or through a table: one pass finds the image's lowest and
// highest count, the table holds the index of each count between them (an image uses a small
// part of the 65,536), and each pixel is looked up. Either computes the index as the viewer
// must: the temperature in double precision stored single, the scale and offset of the shown
// range stored single, scale × t + offset in double precision rounded with halves to even;
// before anything is timed, both passes are checked to give the viewer's very indices. The
// loops are plain C++ that the compiler makes vector code of, for the widest vectors the
// processor offers, each written in the form that runs fastest here (a table of all 65,536
// counts, made anew for each image, and the arithmetic's other forms of clamping and reading
// the counts ran slower). Whichever pass is faster is the reference. Neither keeps a
// temperature, the image's extremes, its texts or its attachments, which the viewer reads as
// it opens an image.
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "common/CpuFeatures.h"
#include "imaging/display/DisplayMapping.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SitHeaderFields.h"

#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <endian.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr std::size_t Pixels = std::size_t(Width) * Height;

QString samplePath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("bench.sit"));
        SitWriter::writeFile(p, sampleScene());
        return p;
    }();
    return path;
}

// The viewer's open and mapping of the image into its rows of indices; false when the image
// did not open.
bool openAndMap(const QString &path, SitFileReader::Workspace &workspace, std::vector<std::vector<int>> &rows)
{
    const SitReadResult &result = SitFileReader::readFile(path, workspace);
    if (!result.ok)
        return false;
    const SitImageData &image = result.image;
    const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(image.viewLow, image.viewHigh);
    for (int y = 0; y < Height; ++y)
        DisplayMapping::MapRow(scale, image.temps, Width, y, Width, rows[std::size_t(y)]);
    return true;
}

// The viewer's open with the vector forms up to widest.
void openAndMapWithWidths(benchmark::State &state, CpuFeatures::Width widest)
{
    const QString path = samplePath();
    std::vector<std::vector<int>> rows(Height, std::vector<int>(Width));
    SitFileReader::Workspace workspace;
    CpuFeatures::allowUpTo(widest);
    for (auto _ : state) {
        if (!openAndMap(path, workspace, rows)) {
            state.SkipWithError("the sample did not open");
            break;
        }
        benchmark::DoNotOptimize(rows.data());
    }
    CpuFeatures::allowUpTo(CpuFeatures::Width::Avx512);
    state.SetItemsProcessed(state.iterations() * Width * Height);
}

// The header and pixel block of a SIT file, read the plain way into memory kept from one
// image to the next.
class PlainSitRead
{
public:
    // False when the file cannot be opened or is shorter than an image.
    bool read(const QByteArray &path)
    {
        const int file = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return false;
        const ssize_t got = ::read(file, m_bytes.data(), m_bytes.size());
        ::close(file);
        if (got != ssize_t(m_bytes.size()))
            return false;
        std::memcpy(m_header.bytes.data(), m_bytes.data(), SitHeader::Size);
        return true;
    }

    // The pixel block: big-endian signed 16-bit raw values, row by row.
    const unsigned char *pixels() const { return m_bytes.data() + SitFileReader::PixelBlockOffset; }

    // T = level + sens × raw.
    float level() const { return SitHeaderFields::level(m_header); }
    float sens() const { return SitHeaderFields::sens(m_header); }
    // index = scale × T + offset puts a temperature on the shown range's 0 … 255.
    float scale() const { return float(255.0 / (double(high()) - double(low()))); }
    float offset() const { return float(0.0 - double(scale()) * double(low())); }

private:
    float low() const { return SitHeaderFields::dispLevel(m_header) - 4.0f * SitHeaderFields::dispSpan(m_header); }
    float high() const { return 4.0f * SitHeaderFields::dispSpan(m_header) + SitHeaderFields::dispLevel(m_header); }

    std::vector<unsigned char> m_bytes = std::vector<unsigned char>(std::size_t(SitFileReader::MinimumLength));
    SitHeader m_header;
};

// The index of a raw count: its temperature in double, stored single; scale × t + offset in
// double, rounded with halves to even and held within 0 … 255. An image's sums lie far inside
// the range of int (and the check before timing holds the result to the viewer's); clamping
// the rounded integer runs faster than clamping the double.
inline std::uint8_t indexOf(int count, float level, float sens, float scale, float offset)
{
    const float t = float(double(level) + double(sens) * double(count));
    const double value = double(scale) * double(t) + double(offset);
    return std::uint8_t(std::clamp(int(std::nearbyint(value)), 0, 255));
}

// Raw value k of the pixel block: signed 16 bits, big-endian. Read as one word and swapped,
// which the vector loops take in whole registers.
int countAt(const unsigned char *pixels, std::size_t k)
{
    std::uint16_t bits;
    std::memcpy(&bits, pixels + 2 * k, sizeof bits);
    return std::int16_t(be16toh(bits));
}

// The same read byte by byte, which the one-pixel-at-a-time look-up runs faster with.
int countOfBytes(const unsigned char *pixels, std::size_t k)
{
    return std::int16_t(unsigned(pixels[2 * k]) << 8 | pixels[2 * k + 1]);
}

// The plain loops, each made for the widest vectors the processor offers.
#define FOR_EVERY_VECTOR_WIDTH [[gnu::target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")]]

FOR_EVERY_VECTOR_WIDTH void compute(const PlainSitRead &sit, std::uint8_t *indices)
{
    const float level = sit.level(), sens = sit.sens(), scale = sit.scale(), offset = sit.offset();
    const unsigned char *pixels = sit.pixels();
    for (std::size_t k = 0; k < Pixels; ++k)
        indices[k] = indexOf(countAt(pixels, k), level, sens, scale, offset);
}

// The lowest and highest count of the image.
struct CountRange
{
    int lowest;
    int highest;
};

FOR_EVERY_VECTOR_WIDTH CountRange countRange(const unsigned char *pixels)
{
    int lowest = 32767, highest = -32768;
    for (std::size_t k = 0; k < Pixels; ++k) {
        const int count = countAt(pixels, k);
        lowest = std::min(lowest, count);
        highest = std::max(highest, count);
    }
    return {lowest, highest};
}

// The index of every count of range, the lowest first, for the image's own numbers.
FOR_EVERY_VECTOR_WIDTH void makeTable(std::uint8_t *table, CountRange range, const PlainSitRead &sit)
{
    const float level = sit.level(), sens = sit.sens(), scale = sit.scale(), offset = sit.offset();
    for (int count = range.lowest; count <= range.highest; ++count)
        table[count - range.lowest] = indexOf(count, level, sens, scale, offset);
}

FOR_EVERY_VECTOR_WIDTH void lookUp(const std::uint8_t *table, int lowest, const unsigned char *pixels,
                                   std::uint8_t *indices)
{
    for (std::size_t k = 0; k < Pixels; ++k)
        indices[k] = table[countOfBytes(pixels, k) - lowest];
}

// The image's range of counts, a table of their indices, then one load a pixel. False when
// the file was not read.
bool tablePass(const QByteArray &path, PlainSitRead &sit, std::vector<std::uint8_t> &table,
               std::vector<std::uint8_t> &indices)
{
    if (!sit.read(path))
        return false;
    const CountRange range = countRange(sit.pixels());
    makeTable(table.data(), range, sit);
    lookUp(table.data(), range.lowest, sit.pixels(), indices.data());
    return true;
}

// One pass of arithmetic a pixel.
bool arithmeticPass(const QByteArray &path, PlainSitRead &sit, std::vector<std::uint8_t> &indices)
{
    if (!sit.read(path))
        return false;
    compute(sit, indices.data());
    return true;
}

// Room for the index of every 16-bit count.
std::vector<std::uint8_t> tableMemory()
{
    return std::vector<std::uint8_t>(65536);
}

void PlainTablePass(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(samplePath());
    PlainSitRead sit;
    std::vector<std::uint8_t> table = tableMemory();
    std::vector<std::uint8_t> indices(Pixels);
    for (auto _ : state) {
        if (!tablePass(path, sit, table, indices)) {
            state.SkipWithError("the sample was not read");
            break;
        }
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(PlainTablePass)->Unit(benchmark::kMicrosecond);

void PlainArithmeticPass(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(samplePath());
    PlainSitRead sit;
    std::vector<std::uint8_t> indices(Pixels);
    for (auto _ : state) {
        if (!arithmeticPass(path, sit, indices)) {
            state.SkipWithError("the sample was not read");
            break;
        }
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(PlainArithmeticPass)->Unit(benchmark::kMicrosecond);

// The vector widths the viewer's open picks from on this processor, narrowest first, each with
// its benchmark.
struct TimedWidth
{
    CpuFeatures::Width width;
    const char *benchmark;
};

std::vector<TimedWidth> widthsOfThisProcessor()
{
    std::vector<TimedWidth> widths{{CpuFeatures::Width::Baseline, "OpenAndMapSitBaseline"}};
    if (CpuFeatures::hasAvx2())
        widths.push_back({CpuFeatures::Width::Avx2, "OpenAndMapSitAvx2"});
    if (CpuFeatures::hasAvx512())
        widths.push_back({CpuFeatures::Width::Avx512, "OpenAndMapSitAvx512"});
    return widths;
}

// Why the plain passes or a width of the viewer's open give other indices than the viewer's
// widest; empty when every index agrees.
std::string indicesDisagree(const std::vector<TimedWidth> &widths)
{
    const QString path = samplePath();
    SitFileReader::Workspace workspace;
    std::vector<std::vector<int>> rows(Height, std::vector<int>(Width));
    if (!openAndMap(path, workspace, rows))
        return "the sample did not open";
    std::vector<int> viewer;
    for (const std::vector<int> &row : rows)
        viewer.insert(viewer.end(), row.begin(), row.end());
    const auto same = [&](const auto &indices) { return std::equal(viewer.begin(), viewer.end(), indices.begin()); };
    for (const TimedWidth &width : widths) {
        CpuFeatures::allowUpTo(width.width);
        const bool opened = openAndMap(path, workspace, rows);
        CpuFeatures::allowUpTo(CpuFeatures::Width::Avx512);
        std::vector<int> mapped;
        for (const std::vector<int> &row : rows)
            mapped.insert(mapped.end(), row.begin(), row.end());
        if (!opened || !same(mapped))
            return std::string(width.benchmark) + " gives other indices";
    }
    const QByteArray encoded = QFile::encodeName(path);
    PlainSitRead sit;
    std::vector<std::uint8_t> table = tableMemory();
    std::vector<std::uint8_t> indices(Pixels);
    if (!tablePass(encoded, sit, table, indices) || !same(indices))
        return "the table pass gives other indices than the viewer";
    if (!arithmeticPass(encoded, sit, indices) || !same(indices))
        return "the arithmetic pass gives other indices than the viewer";
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<TimedWidth> widths = widthsOfThisProcessor();
    for (const TimedWidth &width : widths)
        benchmark::RegisterBenchmark(width.benchmark, [width](benchmark::State &state) {
            openAndMapWithWidths(state, width.width);
        })->Unit(benchmark::kMicrosecond);
    const std::string disagreement = indicesDisagree(widths);
    if (!disagreement.empty()) {
        std::printf("not timed: %s\n", disagreement.c_str());
        BenchGoal{"open-map", "-", "-", {}, "<= 1.5"}.print();
        BenchGoal{"open-map-widest", "-", "-", {}, "<= 1"}.print();
        return 0;
    }
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 9, true);
    const auto table = reporter.medianSeconds("PlainTablePass");
    const auto arithmetic = reporter.medianSeconds("PlainArithmeticPass");
    std::optional<double> plain = table && arithmetic ? std::min(*table, *arithmetic) : table ? table : arithmetic;
    std::vector<std::pair<const TimedWidth *, double>> timed;
    for (const TimedWidth &width : widths) {
        if (const auto seconds = reporter.medianSeconds(width.benchmark))
            timed.emplace_back(&width, *seconds);
    }
    BenchGoal goal{"open-map", "-", plain ? FormatSeconds(*plain) : "-", {}, "<= 1.5"};
    if (!timed.empty()) {
        const double widest = timed.back().second;
        goal.figure = FormatSeconds(widest);
        if (plain && *plain > 0)
            goal.ratio = widest / *plain;
    }
    std::printf("\nmedians of the repetitions: open and map a SIT image with the widest vectors the viewer picks, "
                "against the faster of a plain table pass and a plain arithmetic pass over the same file, each "
                "checked to give the viewer's indices\n");
    if (table && arithmetic)
        std::printf("plain passes: table %s, arithmetic %s\n", FormatSeconds(*table).c_str(),
                    FormatSeconds(*arithmetic).c_str());
    for (const auto &[width, seconds] : timed)
        std::printf("the viewer's open, %s: %s\n", width->benchmark, FormatSeconds(seconds).c_str());
    goal.print();
    // The widest against the fastest narrower width: wider vectors are to pay their way. With one
    // width only there is nothing to compare.
    BenchGoal widestGoal{"open-map-widest", "-", "-", {}, "<= 1"};
    if (timed.size() > 1) {
        const auto narrower = std::min_element(timed.begin(), timed.end() - 1,
                                               [](const auto &a, const auto &b) { return a.second < b.second; });
        widestGoal.figure = FormatSeconds(timed.back().second);
        widestGoal.reference = FormatSeconds(narrower->second);
        widestGoal.ratio = timed.back().second / narrower->second;
    }
    widestGoal.print();
    return 0;
}

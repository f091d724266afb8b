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
// shown range) are taken from the header; and each raw value becomes its index in one pass,
// either through a table of all 65,536 values (one load a value, the table made for the
// image's own numbers, as each image has its own) or by plain arithmetic. Either computes the
// index as the viewer must: the temperature in double precision stored single, the scale and
// offset of the shown range stored single, scale × t + offset in double precision rounded
// with halves to even; before anything is timed, both passes are checked to give the viewer's
// very indices. Both loops are plain C++ that the compiler makes vector code of, for the widest
// vectors the processor offers. Whichever is faster is the reference. Neither keeps a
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
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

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
// double, held within 0 … 255 (NaN to 0) and rounded, halves to even.
inline std::uint8_t indexOf(int count, float level, float sens, float scale, float offset)
{
    const float t = float(double(level) + double(sens) * double(count));
    const double value = double(scale) * double(t) + double(offset);
    return std::uint8_t(std::nearbyint(value > 0.0 ? std::min(value, 255.0) : 0.0));
}

// Raw value k of the pixel block, as the 16 bits it is stored in (big-endian).
unsigned storedBits(const unsigned char *pixels, std::size_t k)
{
    return unsigned(pixels[2 * k]) << 8 | pixels[2 * k + 1];
}

// The plain loops, each made for the widest vectors the processor offers.
#define FOR_EVERY_VECTOR_WIDTH [[gnu::target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")]]

// The index of every raw value by its 16 bits, for the image's own numbers.
FOR_EVERY_VECTOR_WIDTH void makeTable(std::array<std::uint8_t, 65536> &table, const PlainSitRead &sit)
{
    const float level = sit.level(), sens = sit.sens(), scale = sit.scale(), offset = sit.offset();
    for (unsigned bits = 0; bits < table.size(); ++bits)
        table[bits] = indexOf(std::int16_t(bits), level, sens, scale, offset);
}

FOR_EVERY_VECTOR_WIDTH void lookUp(const std::array<std::uint8_t, 65536> &table, const unsigned char *pixels,
                                   std::uint8_t *indices)
{
    for (std::size_t k = 0; k < Pixels; ++k)
        indices[k] = table[storedBits(pixels, k)];
}

FOR_EVERY_VECTOR_WIDTH void compute(const PlainSitRead &sit, std::uint8_t *indices)
{
    const float level = sit.level(), sens = sit.sens(), scale = sit.scale(), offset = sit.offset();
    const unsigned char *pixels = sit.pixels();
    for (std::size_t k = 0; k < Pixels; ++k)
        indices[k] = indexOf(std::int16_t(storedBits(pixels, k)), level, sens, scale, offset);
}

// A table of the index of every raw value made for the image's own numbers; then one load a
// pixel. False when the file was not read.
bool tablePass(const QByteArray &path, PlainSitRead &sit, std::array<std::uint8_t, 65536> &table,
               std::vector<std::uint8_t> &indices)
{
    if (!sit.read(path))
        return false;
    makeTable(table, sit);
    lookUp(table, sit.pixels(), indices.data());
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

void PlainTablePass(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(samplePath());
    PlainSitRead sit;
    std::array<std::uint8_t, 65536> table{};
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
    std::array<std::uint8_t, 65536> table{};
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

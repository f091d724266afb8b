// Opening a SIT image from disk and mapping it to palette indices, as the viewer opens one
// image after another, against the least a plain program needs for the same indices: the
// faster of two plain passes over the same file. Goal: at most 1.5 times. Medians of
// repetitions run interleaved in random order.
//
// Why the plain side is the least for the same result: the image is not in memory, so the
// file is read (opened, its header and pixel block read into memory kept from the last image,
// closed); the four numbers that place a raw value on the screen's scale (level, sens and the
// shown range) are taken from the header; and each raw value becomes its index in one pass,
// either through a table of all 65,536 values (one load a value, the table made for the
// image's own numbers, as each image has its own) or by plain arithmetic (one multiply-add,
// clamped and rounded, in single precision). Both loops are plain C++ that the compiler makes
// vector code of, for the widest vectors the processor offers, as the viewer's own loops
// choose theirs. Whichever is faster is the reference. Neither keeps a temperature, the
// image's extremes, its texts or its attachments, which the viewer reads as it opens an image.
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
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
#include <cstdio>
#include <cstring>
#include <optional>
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

void OpenAndMapSit(benchmark::State &state)
{
    const QString path = samplePath();
    std::vector<std::vector<int>> rows(Height, std::vector<int>(Width));
    SitFileReader::Workspace workspace;
    for (auto _ : state) {
        const SitReadResult &result = SitFileReader::readFile(path, workspace);
        if (!result.ok) {
            state.SkipWithError("the sample did not open");
            break;
        }
        const SitImageData &image = result.image;
        const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(image.viewLow, image.viewHigh);
        for (int y = 0; y < Height; ++y)
            DisplayMapping::MapRow(scale, image.temps, Width, y, Width, rows[y]);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(OpenAndMapSit)->Unit(benchmark::kMicrosecond);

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

    // index = factor × raw + offset puts a raw value on the shown range's 0 … 255.
    float factor() const { return SitHeaderFields::sens(m_header) * scale(); }
    float offset() const { return (SitHeaderFields::level(m_header) - low()) * scale(); }

private:
    float low() const { return SitHeaderFields::dispLevel(m_header) - 4 * SitHeaderFields::dispSpan(m_header); }
    float scale() const { return 255.0f / (8 * SitHeaderFields::dispSpan(m_header)); }

    std::vector<unsigned char> m_bytes = std::vector<unsigned char>(std::size_t(SitFileReader::MinimumLength));
    SitHeader m_header;
};

// Rounded and clamped as whole numbers, which the compiler turns into vector code.
std::uint8_t clampedIndex(float value)
{
    return std::uint8_t(std::clamp(int(value + 0.5f), 0, 255));
}

// Raw value k of the pixel block, as the 16 bits it is stored in (big-endian).
unsigned storedBits(const unsigned char *pixels, std::size_t k)
{
    return unsigned(pixels[2 * k]) << 8 | pixels[2 * k + 1];
}

// The plain loops, each made for the widest vectors the processor offers.
#define FOR_EVERY_VECTOR_WIDTH [[gnu::target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")]]

// The index of every raw value by its 16 bits, for the image's own numbers.
FOR_EVERY_VECTOR_WIDTH void makeTable(std::array<std::uint8_t, 65536> &table, float factor, float offset)
{
    for (unsigned bits = 0; bits < table.size(); ++bits)
        table[bits] = clampedIndex(factor * float(std::int16_t(bits)) + offset);
}

FOR_EVERY_VECTOR_WIDTH void lookUp(const std::array<std::uint8_t, 65536> &table, const unsigned char *pixels,
                                   std::uint8_t *indices)
{
    for (std::size_t k = 0; k < Pixels; ++k)
        indices[k] = table[storedBits(pixels, k)];
}

FOR_EVERY_VECTOR_WIDTH void compute(const unsigned char *pixels, float factor, float offset, std::uint8_t *indices)
{
    for (std::size_t k = 0; k < Pixels; ++k)
        indices[k] = clampedIndex(factor * float(std::int16_t(storedBits(pixels, k))) + offset);
}

// A table of the index of every raw value made for the image's own numbers; then one load a
// pixel.
void PlainTablePass(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(samplePath());
    PlainSitRead sit;
    std::array<std::uint8_t, 65536> table{};
    std::vector<std::uint8_t> indices(Pixels);
    for (auto _ : state) {
        if (!sit.read(path)) {
            state.SkipWithError("the sample was not read");
            break;
        }
        makeTable(table, sit.factor(), sit.offset());
        lookUp(table, sit.pixels(), indices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(PlainTablePass)->Unit(benchmark::kMicrosecond);

// One multiply-add a pixel, clamped and rounded.
void PlainArithmeticPass(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(samplePath());
    PlainSitRead sit;
    std::vector<std::uint8_t> indices(Pixels);
    for (auto _ : state) {
        if (!sit.read(path)) {
            state.SkipWithError("the sample was not read");
            break;
        }
        compute(sit.pixels(), sit.factor(), sit.offset(), indices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(PlainArithmeticPass)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 9, true);
    const auto open = reporter.medianSeconds("OpenAndMapSit");
    const auto table = reporter.medianSeconds("PlainTablePass");
    const auto arithmetic = reporter.medianSeconds("PlainArithmeticPass");
    std::optional<double> plain = table && arithmetic ? std::min(*table, *arithmetic) : table ? table : arithmetic;
    BenchGoal goal{"open-map", open ? FormatSeconds(*open) : "-", plain ? FormatSeconds(*plain) : "-", {}, "<= 1.5"};
    if (open && plain && *plain > 0)
        goal.ratio = *open / *plain;
    std::printf("\nmedians of the repetitions: open and map a SIT image, against the faster of a plain table pass "
                "and a plain arithmetic pass over the same file\n");
    if (table && arithmetic)
        std::printf("plain passes: table %s, arithmetic %s\n", FormatSeconds(*table).c_str(),
                    FormatSeconds(*arithmetic).c_str());
    goal.print();
    return 0;
}

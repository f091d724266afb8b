// The export path of a thermal picture: an 8-bit 320 by 240 picture filled row by row, given
// a palette and encoded as JPEG at quality 95 in memory, against a bare encode of the same
// pixels. The ratio is the picture buffer's own cost; writing the file is timed by the export
// benchmarks on its own. For information: no goal.
//
// Why the bare encode is the least for the same result: a JPEG of those pixels must be encoded
// whole, and the bare side is libjpeg-turbo, the codec the picture buffer uses, driven the
// plainest way with the same quality and chroma sampling, from the finished colours as the
// rows it takes, made before the timing: it neither fills a picture nor looks up a palette.
#include "bench/support/BareJpeg.h"
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "platform/PictureBuffer.h"
#include "platform/PictureFile.h"

#include <QCoreApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr int Quality = 95;

qint32 indexAt(int x, int y)
{
    return (x + 2 * y) & 0xFF;
}

std::vector<quint32> ironPalette()
{
    std::vector<quint32> palette(256);
    for (quint32 i = 0; i < 256; ++i)
        palette[i] = std::min<quint32>(255, i * 2) | ((i / 2) << 8) | ((255 - i) << 16);
    return palette;
}

void PictureBufferFillAndEncodeJpeg(benchmark::State &state)
{
    const std::vector<quint32> palette = ironPalette();
    std::vector<qint32> row(Width);
    PictureBuffer picture;
    for (auto _ : state) {
        picture.CreateImage(8, Width, Height, 0);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x)
                row[std::size_t(x)] = indexAt(x, y);
            picture.WriteRow(y, row);
        }
        picture.CreatePalette(palette);
        const std::optional<QByteArray> bytes =
            PictureFile::encode(picture.PictureObject(), PictureFile::JpegCode, Quality, nullptr);
        if (!bytes)
            state.SkipWithError("the picture buffer could not encode");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(PictureBufferFillAndEncodeJpeg)->Unit(benchmark::kMillisecond);

// The finished picture as the rows libjpeg takes and the sampling of the buffer's JPEG, made
// once outside the timing.
const BareJpeg::Reference &bareReference()
{
    static const BareJpeg::Reference reference = [] {
        QImage image(Width, Height, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (quint32 value : ironPalette())
            table.append(qRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int(value >> 16)));
        image.setColorTable(table);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                image.scanLine(y)[x] = uchar(indexAt(x, y));
        return BareJpeg::referenceFor(image, Quality);
    }();
    return reference;
}

void BareJpegEncode(benchmark::State &state)
{
    const BareJpeg::Reference &reference = bareReference();
    for (auto _ : state)
        benchmark::DoNotOptimize(BareJpeg::encode(reference, Quality));
}
BENCHMARK(BareJpegEncode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 9, true);
    const auto buffer = reporter.medianSeconds("PictureBufferFillAndEncodeJpeg");
    const auto bare = reporter.medianSeconds("BareJpegEncode");
    if (buffer && bare && *bare > 0)
        std::printf("\nmedians of the repetitions: picture buffer %s, bare encode %s, ratio %.2f\n",
                    FormatSeconds(*buffer).c_str(), FormatSeconds(*bare).c_str(), *buffer / *bare);
    return 0;
}

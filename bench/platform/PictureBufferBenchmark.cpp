// The export path of a thermal picture: an 8-bit 320 by 240 picture filled row by row,
// given a palette and saved as JPEG at quality 95, against a bare encode of the same
// pixels through the same codec. The ratio is the picture buffer's own cost.
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "platform/PictureBuffer.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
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

QString outputPath(const char *name)
{
    static QTemporaryDir folder;
    return folder.filePath(QString::fromLatin1(name));
}

void PictureBufferFillAndSaveJpeg(benchmark::State &state)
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
        picture.SetFileName(outputPath("buffer.jpg"));
        picture.SetFileFormat(PictureBuffer::JpegFormat);
        picture.SetJpegQuality(Quality);
        if (!picture.SaveFile())
            state.SkipWithError("the picture buffer could not save");
    }
}
BENCHMARK(PictureBufferFillAndSaveJpeg)->Unit(benchmark::kMillisecond);

void BareJpegEncode(benchmark::State &state)
{
    QImage image(Width, Height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (quint32 value : ironPalette())
        table.append(qRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int(value >> 16)));
    image.setColorTable(table);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            image.scanLine(y)[x] = uchar(indexAt(x, y));
    for (auto _ : state) {
        QImageWriter writer(outputPath("bare.jpg"), "jpeg");
        writer.setQuality(Quality);
        if (!writer.write(image))
            state.SkipWithError("Qt could not write the JPEG");
    }
}
BENCHMARK(BareJpegEncode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 9, true);
    const auto buffer = reporter.medianSeconds("PictureBufferFillAndSaveJpeg");
    const auto bare = reporter.medianSeconds("BareJpegEncode");
    if (buffer && bare && *bare > 0)
        std::printf("\nmedians of the repetitions: picture buffer %s, bare encode %s, ratio %.2f\n",
                    FormatSeconds(*buffer).c_str(), FormatSeconds(*bare).c_str(), *buffer / *bare);
    return 0;
}

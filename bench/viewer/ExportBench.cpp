// The Save JPEG path with the palette bar: the palette-bar picture of a shown 320 × 240 image
// built and encoded at quality 95 in memory, against a bare encode of that very picture, bar
// included, through the same encoder (libjpeg-turbo) and settings; then the same path written
// to disk as the export writes it (a temporary file beside the target, synced, renamed over
// it), so that the cost of the safe write shows on its own. Repetitions run interleaved in
// random order; prints the medians, their ratios and the goal line.
//
// Why the bare encode is the least for the same result: that JPEG must be encoded whole from
// every pixel of the picture, and the bare side is the export's own encoder driven the plainest
// way with the same quality and chroma sampling, from rows made before the timing: it does not
// even build the picture (image, bar, frame, ticks and texts), which the export must.
#include "bench/support/BareJpeg.h"
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "imaging/display/PaletteBarPicture.h"
#include "imaging/state/ViewerState.h"
#include "platform/PictureBuffer.h"
#include "platform/PictureFile.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr int Quality = 95;

quint32 ironColour(int index)
{
    return quint32(std::min(255, index * 2)) | (quint32(index / 2) << 8) | (quint32(255 - index) << 16);
}

// The view window's pictures with a gradient image in °C, as after an open.
struct ShownImage
{
    ShownImage()
    {
        std::vector<quint32> palette(256);
        for (int i = 0; i < 256; ++i)
            palette[std::size_t(i)] = ironColour(i);
        bar.CreateImage(8, 30, 256, 0);
        for (int y = 0; y < 256; ++y)
            bar.WriteRow(y, std::vector<qint32>(30, 255 - y));
        bar.CreatePalette(palette);
        shown.CreatePalette(palette);
        shown.CreateImage(8, Width, Height, 0);
        std::vector<qint32> row(Width);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x)
                row[std::size_t(x)] = (x * 255 / Width + y / 4) & 0xFF;
            shown.WriteRow(y, row);
        }
        state.image.gImageWidth = Width;
        state.image.gImageHeight = Height;
        state.image.gRadiometric = true;
        state.gTempUnit = QStringLiteral("C");
        state.gScaleTopText = QStringLiteral("50.0  ");
        state.gScaleBottomText = QStringLiteral("10.0  ");
        captions = {"10.0", "30.0", "50.0", "34.0", "38.0", "42.0", "46.0", "14.0", "18.0", "22.0", "26.0"};
    }

    PictureBuffer &buildPaletteBarPicture()
    {
        PaletteBarCanvas canvas{shown, bar, captions, PictureBuffer::TextFont(), withBar, strip,
                                imageCopy, barCopy};
        BuildPaletteBarImage(state, canvas);
        return withBar;
    }

    ViewerState state;
    PictureBuffer shown, bar, withBar, strip, imageCopy, barCopy;
    std::array<QString, PaletteBarLayout::TickCount> captions;
};

ShownImage &shownImage()
{
    static ShownImage image;
    return image;
}

void PaletteBarJpegInMemory(benchmark::State &state)
{
    ShownImage &image = shownImage();
    for (auto _ : state) {
        const std::optional<QByteArray> bytes =
            PictureFile::encode(image.buildPaletteBarPicture().PictureObject(), PictureFile::JpegCode, Quality, nullptr);
        if (!bytes)
            state.SkipWithError("the palette-bar picture could not be encoded");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(PaletteBarJpegInMemory)->Unit(benchmark::kMillisecond);

// The picture the export writes and the sampling of its file, made once outside the timing.
const BareJpeg::Reference &bareReference()
{
    static const BareJpeg::Reference reference =
        BareJpeg::referenceFor(shownImage().buildPaletteBarPicture().PictureObject(), Quality);
    return reference;
}

// A plain program's JPEG of that very picture, bar included, with the export's encoder and settings.
void BareJpegEncode(benchmark::State &state)
{
    const BareJpeg::Reference &reference = bareReference();
    for (auto _ : state)
        benchmark::DoNotOptimize(BareJpeg::encode(reference, Quality));
}
BENCHMARK(BareJpegEncode)->Unit(benchmark::kMillisecond);

void PaletteBarJpegToDisk(benchmark::State &state)
{
    static QTemporaryDir folder;
    ShownImage &image = shownImage();
    for (auto _ : state) {
        PictureBuffer &picture = image.buildPaletteBarPicture();
        picture.SetFileName(folder.filePath(QStringLiteral("export.jpg")));
        picture.SetFileFormat(PictureBuffer::JpegFormat);
        picture.SetJpegQuality(Quality);
        if (!picture.SaveFile())
            state.SkipWithError("the export could not be written");
    }
}
BENCHMARK(PaletteBarJpegToDisk)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Text is measured and drawn with the desktop's fonts; no screen is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 9, true);
    const auto inMemory = reporter.medianSeconds("PaletteBarJpegInMemory");
    const auto bare = reporter.medianSeconds("BareJpegEncode");
    const auto toDisk = reporter.medianSeconds("PaletteBarJpegToDisk");
    if (inMemory && toDisk && *inMemory > 0)
        std::printf("\nmedians of the repetitions: palette bar + JPEG written safely %s, %.2f times the same in "
                    "memory\n", FormatSeconds(*toDisk).c_str(), *toDisk / *inMemory);
    BenchGoal goal{"export-palette-bar", inMemory ? FormatSeconds(*inMemory) : "-", bare ? FormatSeconds(*bare) : "-",
                   {}, "<= 1.5"};
    if (inMemory && bare && *bare > 0)
        goal.ratio = *inMemory / *bare;
    goal.print();
    return 0;
}

// Building the palette-bar picture and the composite of a 320 × 240 image, against a plain
// colouring of the same image into a true-colour picture. Prints the medians of repetitions
// run interleaved in random order and their ratios, for information: no goal.
//
// Why the plain colouring is the least for the same result: each of the image's pixels must
// take its colour in the true-colour picture that both pictures hold; the plain side does
// only that, one load from the palette's 256 colours a pixel, and draws no bar, frame, tick,
// text or visible-light picture.
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "imaging/display/PaletteBarPicture.h"
#include "imaging/state/ViewerState.h"

#include "platform/PictureBuffer.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;

// The view window's pictures after a SIT image was opened: indices over a warm palette.
struct ShownImage
{
    ViewerState state;
    PictureBuffer shown, bar, visible, result, strip, imageCopy, barCopy;
    std::array<QString, PaletteBarLayout::TickCount> captions = {
        "10.0", "30.0", "50.0", "34.0", "38.0", "42.0", "46.0", "14.0", "18.0", "22.0", "26.0"};

    ShownImage()
    {
        std::vector<quint32> palette(256);
        for (int i = 0; i < 256; ++i)
            palette[std::size_t(i)] = quint32(i) | (quint32(i / 2) << 8) | (quint32(255 - i) << 16);
        shown.CreateImage(8, Width, Height, 0);
        for (int y = 0; y < Height; ++y) {
            std::vector<qint32> row(Width);
            for (int x = 0; x < Width; ++x)
                row[std::size_t(x)] = (x + y) % 256;
            shown.WriteRow(y, row);
        }
        shown.CreatePalette(palette);
        bar.CreateImage(8, 30, 256, 0);
        for (int y = 0; y < 256; ++y)
            bar.WriteRow(y, std::vector<qint32>(30, 255 - y));
        bar.CreatePalette(palette);
        visible.CreateImage(24, 640, 480, 0x336699);
        state.image.gImageWidth = Width;
        state.image.gImageHeight = Height;
        state.image.gRadiometric = true;
        state.gScaleTopText = QStringLiteral("50.0  ");
        state.gScaleBottomText = QStringLiteral("10.0  ");
    }

    PaletteBarCanvas canvas()
    {
        return {shown, bar, captions, PictureBuffer::TextFont(), result, strip, imageCopy, barCopy};
    }
};

ShownImage &image()
{
    static ShownImage shared;
    return shared;
}

void PaletteBarPicture(benchmark::State &state)
{
    ShownImage &shown = image();
    for (auto _ : state) {
        PaletteBarCanvas canvas = shown.canvas();
        BuildPaletteBarImage(shown.state, canvas);
        benchmark::DoNotOptimize(shown.result.PictureObject().constBits());
    }
}
BENCHMARK(PaletteBarPicture)->Unit(benchmark::kMicrosecond);

void CompositePicture(benchmark::State &state)
{
    ShownImage &shown = image();
    for (auto _ : state) {
        PaletteBarCanvas canvas = shown.canvas();
        BuildComposite(shown.state, canvas, shown.visible);
        benchmark::DoNotOptimize(shown.result.PictureObject().constBits());
    }
}
BENCHMARK(CompositePicture)->Unit(benchmark::kMicrosecond);

// The shown image's indices coloured one by one into a true-colour picture of its size.
void PlainColouring(benchmark::State &state)
{
    const QImage indices = image().shown.PictureObject();
    const QList<QRgb> table = indices.colorTable();
    const QRgb *colours = table.constData();
    QImage coloured(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int y = 0; y < Height; ++y) {
            const uchar *from = indices.constScanLine(y);
            auto *to = reinterpret_cast<QRgb *>(coloured.scanLine(y));
            for (int x = 0; x < Width; ++x)
                to[x] = colours[from[x]];
        }
        benchmark::DoNotOptimize(coloured.constBits());
    }
}
BENCHMARK(PlainColouring)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv); // text is measured and drawn with the desktop's fonts
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 9, true);
    const auto plain = reporter.medianSeconds("PlainColouring");
    if (!plain || *plain <= 0)
        return 0;
    std::printf("\nplain colouring of the %d x %d picture: %s (median)\n", Width, Height, FormatSeconds(*plain).c_str());
    for (const char *name : {"PaletteBarPicture", "CompositePicture"}) {
        if (const auto built = reporter.medianSeconds(name))
            std::printf("%s: %s (median), ratio to the plain colouring: %.1f\n", name, FormatSeconds(*built).c_str(),
                        *built / *plain);
    }
    return 0;
}

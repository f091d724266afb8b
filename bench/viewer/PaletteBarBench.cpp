// Building the palette-bar picture and the composite of a 320 × 240 image, against one plain
// copy of the same picture into a true-colour picture. Prints the medians and their ratios.
#include "imaging/display/PaletteBarPicture.h"
#include "imaging/state/ViewerState.h"

#include "platform/PictureBuffer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr int Repetitions = 9;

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
BENCHMARK(PaletteBarPicture)->Unit(benchmark::kMicrosecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);

void CompositePicture(benchmark::State &state)
{
    ShownImage &shown = image();
    for (auto _ : state) {
        PaletteBarCanvas canvas = shown.canvas();
        BuildComposite(shown.state, canvas, shown.visible);
        benchmark::DoNotOptimize(shown.result.PictureObject().constBits());
    }
}
BENCHMARK(CompositePicture)->Unit(benchmark::kMicrosecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);

// The floor: the shown picture copied pixel by pixel into a true-colour picture of its size.
void PlainCopy(benchmark::State &state)
{
    ShownImage &shown = image();
    PictureBuffer copy;
    for (auto _ : state) {
        copy.CreateImage(24, Width, Height, 0xFFFFFF);
        copy.SetRect(0, 0, Width, Height);
        copy.CopyFrom(true, shown.shown, false);
        benchmark::DoNotOptimize(copy.PictureObject().constBits());
    }
}
BENCHMARK(PlainCopy)->Unit(benchmark::kMicrosecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);

class MedianReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> medianNanoseconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && run.iterations > 0)
                medianNanoseconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations) * 1e9;
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv); // text is measured and drawn with the desktop's fonts
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto &medians = reporter.medianNanoseconds;
    const auto copy = medians.find("PlainCopy");
    if (copy != medians.end() && copy->second > 0) {
        std::printf("\nplain copy of the %d x %d picture: %.1f us (median)\n", Width, Height, copy->second / 1000.0);
        for (const char *name : {"PaletteBarPicture", "CompositePicture"}) {
            const auto built = medians.find(name);
            if (built != medians.end())
                std::printf("%s: %.1f us (median), ratio to the plain copy: %.1f\n", name, built->second / 1000.0,
                            built->second / copy->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}

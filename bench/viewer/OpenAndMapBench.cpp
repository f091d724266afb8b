// Opening a SIT image from disk and mapping it to palette indices, as the viewer opens one
// image after another, against the floor of one lookup-table pass over the same 76800
// pixels. Prints the medians of the repetitions and their ratio.
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "imaging/display/DisplayMapping.h"
#include "imaging/imagefiles/SitFileReader.h"

#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;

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

void LookupTablePass(benchmark::State &state)
{
    const SitFileContents sit = sampleScene();
    std::array<std::uint8_t, 65536> table{};
    const float lo = float(sit.dispLevel - 4 * sit.dispSpan), hi = float(sit.dispLevel + 4 * sit.dispSpan);
    const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(lo, hi);
    for (int raw = -32768; raw < 32768; ++raw)
        table[std::uint16_t(raw)] = std::uint8_t(DisplayMapping::PaletteIndex(scale, float(sit.level + sit.sens * raw)));
    std::vector<std::uint8_t> indices(sit.raw.size());
    for (auto _ : state) {
        for (std::size_t k = 0; k < sit.raw.size(); ++k)
            indices[k] = table[std::uint16_t(sit.raw[k])];
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * Width * Height);
}
BENCHMARK(LookupTablePass)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 9, true);
    const auto open = reporter.medianSeconds("OpenAndMapSit");
    const auto lookup = reporter.medianSeconds("LookupTablePass");
    BenchGoal goal{"open-map", open ? FormatSeconds(*open) : "-", lookup ? FormatSeconds(*lookup) : "-", {}, "<= 3"};
    if (open && lookup && *lookup > 0)
        goal.ratio = *open / *lookup;
    std::printf("\nmedians of the repetitions: open and map a SIT image, against one lookup-table pass\n");
    goal.print();
    return 0;
}

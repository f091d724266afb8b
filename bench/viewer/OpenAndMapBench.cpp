// Opening a SIT image from disk and mapping it to palette indices, against the floor of
// one lookup-table pass over the same 76800 pixels. Prints both times and their ratio.
#include "viewer/display/DisplayMapping.h"
#include "viewer/imagefiles/SitFileReader.h"

#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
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
    for (auto _ : state) {
        SitReadResult result = SitFileReader::readFile(path);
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

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                nanoseconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations) * 1e9;
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto open = reporter.nanoseconds.find("OpenAndMapSit");
    const auto lookup = reporter.nanoseconds.find("LookupTablePass");
    if (open != reporter.nanoseconds.end() && lookup != reporter.nanoseconds.end() && lookup->second > 0) {
        std::printf("\nopen and map a SIT image: %.1f us\n", open->second / 1000.0);
        std::printf("lookup-table pass over %d pixels: %.1f us\n", Width * Height, lookup->second / 1000.0);
        std::printf("ratio: %.1f\n", open->second / lookup->second);
    }
    benchmark::Shutdown();
    return 0;
}

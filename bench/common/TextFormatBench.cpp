// The texts made per picture and per opened image: the palette bar's dozen captions through
// FormatNumber, and a camera header's date, time and stored numbers as the SIT reader reads them.
// Times for information only: these run inside the timed paths of the other benchmarks, so no
// reference and no goal of their own.
#include "bench/support/MedianReporter.h"
#include "common/DateTimeText.h"
#include "common/FileNumber.h"
#include "common/NumberFormat.h"
#include "common/ParseNumber.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr int Repetitions = 9;

// The tick captions of a palette bar from 10 to 50 degrees; the emissivity follows with
// two decimals.
constexpr std::array<double, 12> paletteBarValues = {10.0, 13.64, 17.27, 20.91, 24.55, 28.18,
                                                     31.82, 35.45, 39.09, 42.73, 46.36, 50.0};

void FormatPaletteBarCaptions(benchmark::State &state)
{
    for (auto _ : state) {
        for (const double value : paletteBarValues)
            benchmark::DoNotOptimize(FormatNumber(value, 1));
        benchmark::DoNotOptimize(FormatNumber(0.95, 2));
    }
}
BENCHMARK(FormatPaletteBarCaptions);

void FormatAwkwardNumbers(benchmark::State &state)
{
    constexpr std::array<double, 6> values = {-0.04, 99.95, 1234567.891, 1e-7, -459.76, 2.675};
    for (auto _ : state) {
        for (const double value : values)
            benchmark::DoNotOptimize(FormatNumber(value, 2));
    }
}
BENCHMARK(FormatAwkwardNumbers);

void CameraDateAndTime(benchmark::State &state)
{
    const QString date = QStringLiteral("070305");
    const QString time = QStringLiteral("134509");
    for (auto _ : state) {
        benchmark::DoNotOptimize(CameraDateText(date));
        benchmark::DoNotOptimize(CameraTimeText(time));
    }
}
BENCHMARK(CameraDateAndTime);

void StoredNumbers(benchmark::State &state)
{
    const QString soundPosition = QStringLiteral("00200001");
    const QString version = QStringLiteral("3.1");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseFileNumber(soundPosition));
        benchmark::DoNotOptimize(ParseFileNumber(version));
    }
}
BENCHMARK(StoredNumbers);

void TypedNumber(benchmark::State &state)
{
    const QString typed = QStringLiteral("-12.5");
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseNumber(typed));
}
BENCHMARK(TypedNumber);

} // namespace

int main(int argc, char **argv)
{
    MedianReporter reporter;
    return MedianReporter::RunAll(argc, argv, reporter, Repetitions, false);
}

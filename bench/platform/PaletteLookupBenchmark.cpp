// The colours of an exported thermal picture: the 320 by 240 palette indices of an 8-bit
// picture looked up row by row into 32-bit colours, by the widest form the processor
// offers against the plain loop; and the same picture doubled in width through a row
// stretch, the way a stretched export takes its colours, against the stretch's general
// pixel-by-pixel conversion. For information only, with no goal: the plain loop (one load a
// pixel, what a plain program writes) is the product's own narrowest form, which its widest
// form beats, so it is no floor; the export benchmarks time these inside their goals.
#include "bench/support/BenchGoal.h"
#include "bench/support/MedianReporter.h"
#include "common/CpuFeatures.h"
#include "platform/PaletteLookup.h"
#include "platform/RowStretch.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;

std::vector<uchar> pictureIndices()
{
    std::mt19937 random(5);
    std::vector<uchar> indices(std::size_t(Width) * Height);
    for (uchar &index : indices)
        index = uchar(random());
    return indices;
}

std::array<QRgb, 256> ironPalette()
{
    std::array<QRgb, 256> palette{};
    for (quint32 i = 0; i < 256; ++i)
        palette[i] = 0xFF000000u | (std::min<quint32>(255, i * 2) << 16) | ((i / 2) << 8) | (255 - i);
    return palette;
}

// Looks up the picture row by row with the forms up to widest.
void lookUpPicture(benchmark::State &state, CpuFeatures::Width widest)
{
    const std::vector<uchar> indices = pictureIndices();
    const std::array<QRgb, 256> palette = ironPalette();
    std::vector<QRgb> colours(indices.size());
    CpuFeatures::allowUpTo(widest);
    for (auto _ : state) {
        const PaletteLookup lookup(palette); // once a picture, as a stretch makes it
        for (std::size_t row = 0; row < std::size_t(Height); ++row)
            lookup.colours(indices.data() + row * Width, Width, colours.data() + row * Width);
        benchmark::DoNotOptimize(colours.data());
        benchmark::ClobberMemory();
    }
    CpuFeatures::allowUpTo(CpuFeatures::Width::Avx512);
}

void LookUpPicturePlain(benchmark::State &state)
{
    lookUpPicture(state, CpuFeatures::Width::Baseline);
}
BENCHMARK(LookUpPicturePlain)->Unit(benchmark::kMicrosecond);

void LookUpPictureFast(benchmark::State &state)
{
    lookUpPicture(state, CpuFeatures::Width::Avx512);
}
BENCHMARK(LookUpPictureFast)->Unit(benchmark::kMicrosecond);

// The picture doubled in width, row by row through coloursOfIndices, or with oneByOne a
// pixel at a time through the stretch's general conversion.
void stretchPictureDoubled(benchmark::State &state, bool oneByOne)
{
    const std::vector<uchar> indices = pictureIndices();
    const std::array<QRgb, 256> palette = ironPalette();
    std::vector<int> sourceX;
    for (int x = 0; x < 2 * Width; ++x)
        sourceX.push_back(x / 2);
    const RowStretch stretch(sourceX, 0);
    std::vector<QRgb> colours(indices.size() * 2);
    const PaletteLookup lookup(palette);
    for (auto _ : state) {
        for (std::size_t row = 0; row < std::size_t(Height); ++row) {
            const uchar *from = indices.data() + row * Width;
            QRgb *to = colours.data() + row * 2 * Width;
            if (oneByOne)
                stretch.convert(from, to, [&palette](uchar index) { return palette[index]; });
            else
                stretch.coloursOfIndices(from, lookup, to);
        }
        benchmark::DoNotOptimize(colours.data());
        benchmark::ClobberMemory();
    }
}

void StretchPictureDoubledOneByOne(benchmark::State &state)
{
    stretchPictureDoubled(state, true);
}
BENCHMARK(StretchPictureDoubledOneByOne)->Unit(benchmark::kMicrosecond);

void StretchPictureDoubled(benchmark::State &state)
{
    stretchPictureDoubled(state, false);
}
BENCHMARK(StretchPictureDoubled)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    MedianReporter reporter;
    MedianReporter::RunAll(argc, argv, reporter, 9, true);
    const auto plain = reporter.medianSeconds("LookUpPicturePlain");
    const auto fast = reporter.medianSeconds("LookUpPictureFast");
    if (plain && fast && *fast > 0)
        std::printf("\nmedians of the repetitions for a %dx%d picture: plain loop %s, fastest form %s, ratio %.2f\n",
                    Width, Height, FormatSeconds(*plain).c_str(), FormatSeconds(*fast).c_str(), *plain / *fast);
    const auto oneByOne = reporter.medianSeconds("StretchPictureDoubledOneByOne");
    const auto stretched = reporter.medianSeconds("StretchPictureDoubled");
    if (oneByOne && stretched && *stretched > 0)
        std::printf("doubled in width: general conversion %s, coloursOfIndices %s, ratio %.2f\n",
                    FormatSeconds(*oneByOne).c_str(), FormatSeconds(*stretched).c_str(), *oneByOne / *stretched);
    return 0;
}

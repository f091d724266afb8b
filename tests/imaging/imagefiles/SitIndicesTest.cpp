// A thumbnail maps a SIT pixel block straight from its counts to palette indices. Every index
// must be the one the view gives: the temperature SitTemperatures makes of the count, mapped
// by DisplayMapping. Checked against both, pixel by pixel, with every vector width.
#include "imaging/display/DisplayMapping.h"
#include "imaging/imagefiles/SitIndices.h"
#include "imaging/imagefiles/SitTemperatures.h"
#include "tests/platform/VectorWidths.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ios>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();

struct Calibration
{
    const char *name;
    float level;
    float sens;
};

QByteArray bigEndianCounts(std::size_t count, const std::function<std::int16_t(std::size_t)> &countAt)
{
    QByteArray block;
    block.reserve(qsizetype(2 * count));
    for (std::size_t k = 0; k < count; ++k) {
        const auto raw = std::uint16_t(countAt(k));
        block.append(char(raw >> 8));
        block.append(char(raw & 0xFF));
    }
    return block;
}

// Every 16-bit count once, in an order that puts neighbours in different blocks of sixteen.
QByteArray everyCount()
{
    return bigEndianCounts(65536, [](std::size_t k) { return std::int16_t(std::uint16_t((k * 40503u) & 0xFFFF)); });
}

const unsigned char *bytesOf(const QByteArray &block)
{
    return reinterpret_cast<const unsigned char *>(block.constData());
}

// The indices as the view makes them: the temperatures of the whole block, then their mapping.
std::vector<unsigned char> viewIndices(const QByteArray &block, float level, float sens,
                                       const DisplayMapping::Scale &scale)
{
    const std::size_t count = std::size_t(block.size()) / 2;
    std::vector<float> temps;
    float min = 999, max = -999;
    SitTemperatures::readTemps(block, int(count), 1, level, sens, {-inf, inf}, min, max, temps);
    std::vector<unsigned char> indices(count);
    DisplayMapping::MapToBytes(scale, temps.data(), count, indices.data());
    return indices;
}

int plainIndex(const QByteArray &block, std::size_t k, float level, float sens, const DisplayMapping::Scale &scale)
{
    const int count = SitTemperatures::rawValue(std::uint8_t(block[qsizetype(2 * k)]),
                                                std::uint8_t(block[qsizetype(2 * k + 1)]));
    return DisplayMapping::PaletteIndex(scale, SitTemperatures::temperature(level, sens, count));
}

// Maps the block at an odd place in memory, into indices at an odd place, and compares every
// index with the plain arithmetic and with the view's two steps.
void expectViewIndices(const QByteArray &block, float level, float sens, const DisplayMapping::Scale &scale)
{
    const std::size_t count = std::size_t(block.size()) / 2;
    const QByteArray shifted = QByteArray(1, '\x5A') + block;
    std::vector<unsigned char> mapped(count + 2, 0xA5);
    SitIndices::map(bytesOf(shifted) + 1, count, level, sens, scale, mapped.data() + 1);
    const std::vector<unsigned char> view = viewIndices(block, level, sens, scale);
    ASSERT_EQ(mapped.front(), 0xA5) << "written before the indices";
    ASSERT_EQ(mapped.back(), 0xA5) << "written after the indices";
    for (std::size_t k = 0; k < count; ++k) {
        ASSERT_EQ(int(mapped[k + 1]), plainIndex(block, k, level, sens, scale))
            << std::hexfloat << "level " << level << ", sens " << sens << ", scale " << scale.scale << ", offset "
            << scale.offset << std::dec << ", pixel " << k << " of " << count;
        ASSERT_EQ(mapped[k + 1], view[k]) << "pixel " << k << " of " << count;
    }
}

DisplayMapping::Scale scaleOf(float scale, float offset)
{
    return {scale, offset, true};
}

const std::vector<Calibration> &calibrations()
{
    static const std::vector<Calibration> table = {
        {"a camera's usual calibration", 20.0f, 0.01f},
        {"a camera's sens of 0.01 in its 16.16 fixed point", 0.0f, std::ldexp(655.0f, -16)},
        {"power-of-two steps below zero", -40.0f, 0x1p-8f},
        {"half-degree steps", 0.0f, 0.5f},
        {"whole degrees", 0.0f, 1.0f},
        {"negative level, odd sens", -40.25f, 0.0123f},
        {"negative sens", 100.0f, -0.0123f},
        {"zero sens", 5.0f, 0.0f},
        {"negative zero sens at level -0", -0.0f, -0.0f},
        {"tiny sens", 1.0f, 0x1p-30f},
        {"sums that just miss double", std::ldexp(16777215.0f, -23), std::ldexp(16777215.0f, -52)},
        {"huge sens: infinite temperatures at the far counts", 0.0f, 1e35f},
        {"huge negative sens", 0.0f, -1e35f},
        {"huge level", 3e38f, 1.0f},
    };
    return table;
}

// Ranges a user can set, inverted ones, a range of no span and ones that give no usable scale.
// With the fixed-point sens, 15 … 35 and 45 … 10 give a count that single precision alone
// maps wrongly.
std::vector<DisplayMapping::Scale> rangeScales()
{
    std::vector<DisplayMapping::Scale> made;
    const std::pair<float, float> ranges[] = {{14, 62},   {0, 255},         {255, 0},   {20, 40},      {40, 20},
                                              {-40, 120}, {-1e30f, 1e30f},  {25, 25},   {0, inf},      {std::nanf(""), 1},
                                              {1e-30f, 2e-30f}, {-273.15f, 2000}, {0.1f, 0.2f}, {-327.68f, 327.67f},
                                              {15, 35},   {45, 10}};
    for (const auto &[lo, hi] : ranges)
        made.push_back(DisplayMapping::ScaleFor(lo, hi));
    return made;
}

// Scales whose sums of whole and half temperatures land on halves or a few float steps
// beside them.
std::vector<DisplayMapping::Scale> halfScales()
{
    std::vector<DisplayMapping::Scale> made;
    for (float nudge : {0.0f, 0x1p-30f, 0x1p-17f, 0x3p-16f}) {
        for (float sign : {1.0f, -1.0f}) {
            made.push_back(scaleOf(1.0f, sign * nudge + 0.5f));
            made.push_back(scaleOf(-1.0f, sign * nudge + 200.5f));
            made.push_back(scaleOf(1.0f + 0x1p-23f, sign * nudge));
            made.push_back(scaleOf(3.0f, sign * nudge + 0.5f));
        }
    }
    return made;
}

// Whether single precision alone (one rounding of scale × t + offset, then halves to even)
// gives the count another index than the view: where the mapping must take the double way.
bool singlePrecisionAloneDiffers(const DisplayMapping::Scale &scale, float level, float sens, int count)
{
    const float t = SitTemperatures::temperature(level, sens, count);
    const float v = std::fma(scale.scale, t, scale.offset);
    if (!(v > 0))
        return false;
    return int(std::nearbyint(std::min(v, 255.0f))) != DisplayMapping::PaletteIndex(scale, t);
}

TEST(SitIndices, EveryCountTakesTheViewsIndexUnderEveryCalibrationAndRange)
{
    const QByteArray block = everyCount();
    forEveryVectorWidth([&] {
        for (const Calibration &c : calibrations()) {
            SCOPED_TRACE(c.name);
            for (const DisplayMapping::Scale &scale : rangeScales())
                expectViewIndices(block, c.level, c.sens, scale);
        }
    });
}

// Temperatures whose sums lie on halves or just beside them, where only the double sum tells
// which way a half goes: whole and half degrees, and sens so small that thousands of counts
// share one temperature.
TEST(SitIndices, EveryCountWhoseSumLiesOnOrBesideAHalf)
{
    const Calibration steps[] = {{"half-degree steps", 0.0f, 0.5f},
                                 {"whole degrees", 0.0f, 1.0f},
                                 {"a camera's usual calibration", 20.0f, 0.01f},
                                 {"tiny sens", 1.0f, 0x1p-30f},
                                 {"sums that just miss double", std::ldexp(16777215.0f, -23), std::ldexp(16777215.0f, -52)}};
    const QByteArray block = everyCount();
    forEveryVectorWidth([&] {
        for (const Calibration &c : steps) {
            SCOPED_TRACE(c.name);
            for (const DisplayMapping::Scale &scale : halfScales())
                expectViewIndices(block, c.level, c.sens, scale);
        }
    });
    std::size_t tricky = 0;
    for (const Calibration &c : steps) {
        for (const DisplayMapping::Scale &scale : halfScales()) {
            for (int count = -32768; count <= 32767; ++count)
                tricky += singlePrecisionAloneDiffers(scale, c.level, c.sens, count);
        }
    }
    EXPECT_GT(tricky, 1000u) << "too few counts on which single precision alone goes wrong";
}

// Calibrations and ranges under which the first or the last count's single sum is exactly a
// half that the view rounds the other way: the counts found beforehand reach both ends.
TEST(SitIndices, TheFirstAndTheLastCountOnAHalf)
{
    struct Case
    {
        const char *name;
        Calibration calibration;
        float lo, hi;
        int count;
    };
    const Case cases[] = {
        {"the last count", {"sums rising", 18.0f, std::ldexp(77.0f, -16)}, -44.5f, 131.3f, 32767},
        {"the last count", {"sums falling", 32.0f, -std::ldexp(321.0f, -16)}, -159.5f, -97.0f, 32767},
        {"the first count", {"sums rising", 24.0f, std::ldexp(193.0f, -16)}, -139.1f, 44.5f, -32768},
        {"the first count", {"sums falling", 22.0f, -std::ldexp(453.0f, -16)}, 212.5f, 284.5f, -32768},
    };
    const QByteArray block = everyCount();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", " << c.calibration.name);
        const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(c.lo, c.hi);
        ASSERT_TRUE(singlePrecisionAloneDiffers(scale, c.calibration.level, c.calibration.sens, c.count));
        forEveryVectorWidth([&] { expectViewIndices(block, c.calibration.level, c.calibration.sens, scale); });
    }
}

// Levels and sens of every sign and size, and ranges from a few counts wide to all of them.
TEST(SitIndices, RandomCalibrationsAndRanges)
{
    std::mt19937 random(4711);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), exponent(-20.0f, 20.0f);
    std::uniform_int_distribution<int> anyCount(-32768, 32767);
    const auto anyFloat = [&] { return unit(random) * std::exp2(exponent(random)); };
    std::vector<Calibration> cases;
    std::vector<std::pair<float, float>> ranges;
    for (int n = 0; n < 60; ++n) {
        const Calibration c{"random", n % 7 ? anyFloat() : 0.0f, anyFloat()};
        cases.push_back(c);
        // Ends at the temperatures of two counts, so that the range lies where the counts are.
        ranges.emplace_back(SitTemperatures::temperature(c.level, c.sens, anyCount(random)),
                            SitTemperatures::temperature(c.level, c.sens, anyCount(random)));
    }
    const int seed = anyCount(random);
    const QByteArray block = bigEndianCounts(76800, [&](std::size_t k) {
        const std::uint32_t mixed = std::uint32_t(k * 2654435761u ^ std::uint32_t(seed) * 97u);
        return std::int16_t(mixed % 5 == 0 ? (mixed & 1 ? 32767 : -32768) : mixed >> 9);
    });
    forEveryVectorWidth([&] {
        for (std::size_t n = 0; n < cases.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "case " << n);
            const auto [lo, hi] = ranges[n];
            expectViewIndices(block, cases[n].level, cases[n].sens, DisplayMapping::ScaleFor(lo, hi));
        }
    });
}

// Values no SIT header gives (its fields are fixed point), which the mapping still takes as
// the view would: NaN temperatures give index 0, infinite ones the nearer end.
TEST(SitIndices, CalibrationsThatAreNoNumberOrInfinite)
{
    const float nan = std::nanf("");
    const Calibration table[] = {
        {"NaN level", nan, 0.01f},     {"NaN sens", 20.0f, nan},  {"infinite sens", 0.0f, inf},
        {"negative infinite sens", 0.0f, -inf}, {"infinite level", inf, 0.01f}, {"level -infinity", -inf, 1.0f},
        {"infinite level and opposite sens", inf, -inf},
    };
    const QByteArray block = everyCount();
    forEveryVectorWidth([&] {
        for (const Calibration &c : table) {
            SCOPED_TRACE(c.name);
            for (const DisplayMapping::Scale &scale : rangeScales())
                expectViewIndices(block, c.level, c.sens, scale);
        }
    });
}

// Blocks of every length up to past two steps of sixteen and around the SIT size: the pixels
// after the last full step go the plain way.
TEST(SitIndices, BlocksOfEveryLength)
{
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 40; ++length)
        lengths.push_back(length);
    lengths.insert(lengths.end(), {47, 48, 49, 63, 64, 65, 319, 320, 321, 76799, 76800, 76801});
    forEveryVectorWidth([&] {
        for (std::size_t length : lengths) {
            SCOPED_TRACE(testing::Message() << length << " pixels");
            const QByteArray block =
                bigEndianCounts(length, [](std::size_t k) { return std::int16_t(std::int32_t(k * 7919u % 65536u) - 32768); });
            expectViewIndices(block, 0.0f, 0.5f, DisplayMapping::ScaleFor(0, 255));
            expectViewIndices(block, 20.0f, 0.01f, DisplayMapping::ScaleFor(-40, 120));
        }
    });
}

} // namespace

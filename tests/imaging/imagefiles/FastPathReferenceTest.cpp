// The readers and the display mapping take fast paths (inlined helpers, one-instruction
// rounding, buffers kept between opens). Here they must agree bit for bit with plain
// arithmetic written straight from the file layouts, over files our own writers make of
// every kind: temperatures, minimum, maximum and palette indices.
#include "imaging/display/DisplayMapping.h"
#include "imaging/imagefiles/BinFileReader.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SitTemperatures.h"
#include "imaging/imagefiles/TmpFileReader.h"
#include "tests/imaging/PlainPaletteIndex.h"
#include "tests/platform/VectorWidths.h"

#include "tools/imagewriters/BinWriter.h"
#include "tools/imagewriters/Tmp2617Writer.h"
#include "tools/imagewriters/TmpWriter.h"
#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ios>
#include <limits>
#include <random>
#include <vector>

namespace {

// What a reader took from a file, in the terms the comparison needs.
struct Decoded
{
    // The temperatures are row after row, width to a row. min and max are the extremes over the
    // pixels the format counts.
    std::vector<float> temps;
    float min = 0;
    float max = 0;
    int width = 0;
    float viewLow = 0;
    float viewHigh = 0;
    // Only the TMP references use level and sens, taking the calibration the fast reader reported.
    float level = 0; // the calibration as the header gave it, for the reference
    float sens = 0;
};

std::uint32_t bits(float value)
{
    // Floats are compared by their bit patterns. That way -0 and +0 count as different, a NaN
    // equals itself when the patterns match, and any difference in the last bit shows.
    return std::bit_cast<std::uint32_t>(value);
}

// value moved by steps floats: upwards for a positive steps, downwards for a negative one.
float stepped(float value, int steps)
{
    // Moving step by step with nextafter gives exact neighbours. For example, stepped(1.0f, 1) is
    // the smallest float above 1.
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (; steps > 0; --steps)
        value = std::nextafter(value, inf);
    for (; steps < 0; ++steps)
        value = std::nextafter(value, -inf);
    return value;
}

void expectSameTemperatures(const std::vector<float> &fast, const std::vector<float> &reference)
{
    // ASSERT stops at the first pixel that differs, so one bad image reports one pixel instead of
    // thousands.
    ASSERT_EQ(fast.size(), reference.size());
    for (std::size_t k = 0; k < fast.size(); ++k)
        ASSERT_EQ(bits(fast[k]), bits(reference[k])) << "pixel " << k;
}

void expectSameIndices(const Decoded &image, float lo, float hi)
{
    const DisplayMapping::Scale scale = DisplayMapping::ScaleFor(lo, hi);
    // The integer division drops any short last row, so only whole rows are compared.
    const int height = int(image.temps.size()) / image.width;
    std::vector<int> row;
    std::vector<unsigned char> bytes(std::size_t(image.width));
    for (int y = 0; y < height; ++y) {
        const float *temps = image.temps.data() + std::size_t(y) * std::size_t(image.width);
        // MapRow is given the whole image with a row number, while MapToBytes is given a pointer
        // to that row's start. Both must give the same index as the plain reference for every
        // pixel.
        DisplayMapping::MapRow(scale, image.temps, image.width, y, image.width, row);
        DisplayMapping::MapToBytes(scale, temps, bytes.size(), bytes.data());
        for (int x = 0; x < image.width; ++x) {
            const int expected = plainPaletteIndex(lo, hi, temps[x]);
            ASSERT_EQ(row[std::size_t(x)], expected) << "range " << lo << " … " << hi << ", pixel " << x << "," << y;
            ASSERT_EQ(int(bytes[std::size_t(x)]), expected) << "as bytes, range " << lo << " … " << hi << ", pixel " << x
                                                        << "," << y;
        }
    }
}

void expectSameMapping(const Decoded &image)
{
    expectSameIndices(image, image.viewLow, image.viewHigh);
    // When no pixel was counted, min stays above max (for example 999 and -999), and that pair is
    // no range to map.
    if (image.min <= image.max)
        expectSameIndices(image, image.min, image.max);
    expectSameIndices(image, image.viewHigh, image.viewLow); // inverted
    // With half-degree data this range puts values exactly on halves, where the rounding direction
    // decides the index.
    expectSameIndices(image, 0.0f, 255.0f); // every half-degree lands on a half
    // With no span every index must be 0, so the fast path cannot divide by a zero span.
    expectSameIndices(image, 20.0f, 20.0f); // no span: every index 0
}


// --- SIT ---------------------------------------------------------------------------------

struct SitCase
{
    const char *name;
    std::function<SitFileContents()> make;
};

// raw(k) sets the count for pixel k. Pixels are numbered in the same order as SitFileContents
// stores them.
SitFileContents withRaw(double level, double sens, const std::function<std::int16_t(std::size_t)> &raw)
{
    SitFileContents sit;
    sit.level = level;
    sit.sens = sens;
    for (std::size_t k = 0; k < sit.raw.size(); ++k)
        sit.raw[k] = raw(k);
    return sit;
}

const std::vector<SitCase> &sitCases()
{
    // The cases are built once and shared by every vector width. Each make() call builds its
    // contents afresh.
    static const std::vector<SitCase> cases = {
        {"sample scene", [] { return sampleScene(); }},
        {"every raw count", [] { return withRaw(20.0, 0.01, [](std::size_t k) { return std::int16_t(k - 32768); }); }},
        {"half-degree steps on a 0 … 255 range",
         [] {
             // k % 530 times 0.5 gives temperatures from 0 to 264.5 in half steps, so some pass
             // beyond 255 on the 0 … 255 range.
             SitFileContents sit = withRaw(0.0, 0.5, [](std::size_t k) { return std::int16_t(k % 530); });
             sit.dispLevel = 127.5;
             sit.dispSpan = 31.875;
             return sit;
         }},
        {"random counts, negative level",
         [] {
             // The fixed seed gives the same counts on every run. The generator is drawn once per
             // pixel, in pixel order.
             std::mt19937 random(20);
             std::uniform_int_distribution<int> count(-32768, 32767);
             return withRaw(-40.25, 0.0123, [&](std::size_t) { return std::int16_t(count(random)); });
         }},
        {"all pixels outside the limits",
         [] {
             // Each pixel is 0 + 1 × 400 = 400, above the upper limit of 250. No pixel counts, so
             // the extremes keep their starting values.
             SitFileContents sit = withRaw(0.0, 1.0, [](std::size_t) { return std::int16_t(400); });
             sit.upperLimit = 250.0;
             return sit;
         }},
        {"lowest counted temperature exactly 0",
         [] { return withRaw(0.0, 0.25, [](std::size_t k) { return std::int16_t(k % 97); }); }},
        {"highest counted temperature exactly 0",
         [] { return withRaw(0.0, 0.25, [](std::size_t k) { return std::int16_t(-int(k % 89)); }); }},
        {"hot border, narrow limits",
         [] {
             SitFileContents sit = withRaw(25.0, 0.02, [](std::size_t k) { return std::int16_t((k * 7) % 900 - 450); });
             sit.lowerLimit = 20.0;
             sit.upperLimit = 30.0;
             // Row 0 gets the largest count, 25 + 0.02 × 32767, far above the upper limit. It lies
             // in the border anyway, so it must not reach the extremes either way.
             for (int x = 0; x < SitFileContents::Width; ++x)
                 sit.rawAt(x, 0) = 32767;
             return sit;
         }},
    };
    return cases;
}

Decoded referenceSit(const QByteArray &file, float level, float sens, float lower, float upper)
{
    constexpr int width = SitFileContents::Width, height = SitFileContents::Height;
    Decoded image;
    image.width = width;
    image.min = 999;
    image.max = -999;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel data starts at byte 1024, two bytes per pixel with the high byte first. A high
            // byte of 128 or more makes the count negative in two's complement.
            const int k = 1024 + 2 * (y * width + x);
            int raw = std::uint8_t(file[k]) * 256 + std::uint8_t(file[k + 1]);
            if (std::uint8_t(file[k]) >= 128)
                raw -= 65536;
            // The temperature is formed in double and rounded to float once. The fast path must
            // match that single rounding.
            const float t = float(double(level) + double(sens) * raw);
            image.temps.push_back(t);
            // Only pixels at least three from every edge, and inside both limits inclusive, count
            // for the extremes.
            const bool inside = x >= 3 && x <= width - 4 && y >= 3 && y <= height - 4;
            if (inside && t >= lower && t <= upper) {
                if (t > image.max)
                    image.max = t;
                if (t < image.min)
                    image.min = t;
            }
        }
    }
    return image;
}

TEST(FastPathMatchesReference, SitFilesOneAfterAnotherThroughOneWorkspace)
{
    // The one workspace carries through every case and every vector width. Any buffer or value
    // left from an earlier read would show up as a mismatch.
    QTemporaryDir folder;
    SitFileReader::Workspace workspace;
    forEveryVectorWidth([&] {
        for (const SitCase &c : sitCases()) {
            SCOPED_TRACE(c.name);
            const SitFileContents contents = c.make();
            // The same contents are turned into bytes for the reference and written to a file for
            // the reader.
            const QByteArray file = SitWriter::buildFile(contents);
            const QString path = folder.filePath(QStringLiteral("image.sit"));
            ASSERT_TRUE(SitWriter::writeFile(path, contents));
            const SitReadResult &read = SitFileReader::readFile(path, workspace);
            ASSERT_TRUE(read.ok) << read.error.toStdString();
            const SitImageData &fast = read.image;

            // The reference uses the calibration and limits the reader reported, so this
            // comparison tests the arithmetic and not the header parsing.
            Decoded reference = referenceSit(file, fast.level, fast.sens, fast.lowerLimit, fast.upperLimit);
            expectSameTemperatures(fast.temps, reference.temps);
            EXPECT_EQ(bits(fast.dataMin), bits(reference.min));
            EXPECT_EQ(bits(fast.dataMax), bits(reference.max));
            // The view range comes from the reader, since the reference only checks how it maps.
            reference.viewLow = fast.viewLow;
            reference.viewHigh = fast.viewHigh;
            expectSameMapping(reference);
        }
    });
}

TEST(FastPathMatchesReference, AFailedReadInAWorkspaceLeavesNoEarlierImageBehind)
{
    QTemporaryDir folder;
    SitFileReader::Workspace workspace;
    const QString good = folder.filePath(QStringLiteral("good.sit"));
    ASSERT_TRUE(SitWriter::writeFile(good, sampleScene()));
    ASSERT_TRUE(SitFileReader::readFile(good, workspace).ok);

    SitFileContents shortFile = sampleScene();
    // A length of 2000 bytes cuts the file well short, so the read fails after a good image has
    // gone through the same workspace.
    shortFile.length = 2000;
    const QString broken = folder.filePath(QStringLiteral("short.sit"));
    ASSERT_TRUE(SitWriter::writeFile(broken, shortFile));
    const SitReadResult &read = SitFileReader::readFile(broken, workspace);
    EXPECT_FALSE(read.ok);
    // An empty comment and a minimum back at its start value of 999 show that nothing of the
    // earlier image was left in the result.
    EXPECT_TRUE(read.image.comment.isEmpty());
    EXPECT_EQ(read.image.dataMin, 999.0f);

    const SitReadResult &missing = SitFileReader::readFile(folder.filePath(QStringLiteral("none.sit")), workspace);
    EXPECT_FALSE(missing.ok);
    // A missing file must fail with a message, not with an empty error.
    EXPECT_FALSE(missing.error.isEmpty());
}

// --- SIT pixel blocks of any width, with values no SIT header can give ----------------

struct BlockCase
{
    const char *name;
    float level;
    float sens;
    SitTemperatures::Limits limits;
    // The extremes begin at these values and keep them when no pixel counts.
    float startMin;
    float startMax;
    std::function<std::int16_t(int x, int y)> count;
};

QByteArray bigEndianBlock(int width, int height, const std::function<std::int16_t(int x, int y)> &count)
{
    QByteArray block;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The signed count is reinterpreted as 16 bits and stored high byte first, as in a SIT
            // file.
            const auto raw = std::uint16_t(count(x, y));
            block.append(char(raw >> 8));
            block.append(char(raw & 0xFF));
        }
    }
    return block;
}

// T = level + sens × raw in double, stored single; the extremes over the counted pixels in
// their order. The viewer counts the pixels at least three from every edge that lie inside
// both limits; the conversion counts every pixel, each extreme against its own limit.
Decoded referenceBlock(const QByteArray &block, int width, int height, const BlockCase &c,
                       SitTemperatures::Counting counting)
{
    Decoded image;
    image.width = width;
    image.min = c.startMin;
    image.max = c.startMax;
    const int border = counting.border;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int k = 2 * (y * width + x);
            // The two bytes are joined as an unsigned word and then read as signed, so 0xFF 0xFF
            // gives -1.
            const int raw = std::int16_t(std::uint16_t(std::uint8_t(block[k]) << 8 | std::uint8_t(block[k + 1])));
            const float t = float(double(c.level) + double(c.sens) * raw);
            image.temps.push_back(t);
            const bool inside = x >= border && x <= width - 1 - border && y >= border && y <= height - 1 - border;
            if (!inside)
                continue;
            if (counting.eachExtremeItsOwnLimit) {
                // In the conversion's counting, a pixel may move the maximum while lying below the
                // lower limit, and the other way round.
                if (t > image.max && t <= c.limits.upper)
                    image.max = t;
                if (t < image.min && t >= c.limits.lower)
                    image.min = t;
            } else if (!(t < c.limits.lower || t > c.limits.upper)) {
                if (t > image.max)
                    image.max = t;
                if (t < image.min)
                    image.min = t;
            }
        }
    }
    return image;
}

const std::vector<BlockCase> &blockCases()
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    const auto randomCounts = [](int x, int y) {
        return std::int16_t(std::uint32_t(x * 2654435761u ^ y * 40503u) >> 7);
    };
    // Each case sets level, sens, limits, the starting extremes and a count per pixel, in that
    // order.
    static const std::vector<BlockCase> cases = {
        {"random counts", 20.0f, 0.01f, {-40.0f, 500.0f}, 999.0f, -999.0f, randomCounts},
        {"narrow limits, most pixels outside", 25.0f, 0.02f, {20.0f, 30.0f}, 999.0f, -999.0f, randomCounts},
        {"limits the wrong way round: nothing counts", 0.0f, 1.0f, {10.0f, -10.0f}, 999.0f, -999.0f, randomCounts},
        {"NaN limits: everything counts", 0.0f, 1.0f, {nan, nan}, 999.0f, -999.0f, randomCounts},
        {"NaN level: every temperature NaN", nan, 0.01f, {-40.0f, 500.0f}, 999.0f, -999.0f, randomCounts},
        {"infinite sens: ±infinity, NaN at count 0, infinite limits", 0.0f, inf, {-inf, inf}, 999.0f, -999.0f,
         [](int x, int y) { return std::int16_t((x + y) % 3 - 1); }},
        {"infinite sens within finite limits", 0.0f, inf, {-40.0f, 500.0f}, 999.0f, -999.0f,
         [](int x, int y) { return std::int16_t((x * 5 + y) % 3 - 1); }},
        {"a single hot pixel among NaN-free values", 20.0f, 0.01f, {-40.0f, 500.0f}, 999.0f, -999.0f,
         [](int x, int y) { return std::int16_t(x == 11 && y == 4 ? 32767 : (x * 31 + y) % 200); }},
        {"NaN starting extremes", 20.0f, 0.01f, {-40.0f, 500.0f}, nan, nan, randomCounts},
        {"extreme counts at a huge sens", 0.0f, 1e35f, {-inf, inf}, 999.0f, -999.0f,
         [](int x, int y) { return std::int16_t((x + y) % 2 ? 32767 : -32768); }},
        {"lowest exactly -0", -0.0f, -1.0f, {-0.0f, 500.0f}, 999.0f, -999.0f,
         [](int x, int y) { return std::int16_t(-((x * 7 + y) % 50)); }},
        {"highest exactly -0", -0.0f, -1.0f, {-500.0f, 500.0f}, 999.0f, -999.0f,
         [](int x, int y) { return std::int16_t((x * 7 + y) % 50); }},
        {"lowest exactly +0, limits exactly 0", 0.0f, 1.0f, {0.0f, 0.0f}, 999.0f, -999.0f,
         [](int x, int y) { return std::int16_t((x * 3 + y) % 5 - 2); }},
        // 1 + 4097 × 16773121 × 2^-60 = 1 + 2^-24 + 2^-60: the double sum drops 2^-60 and lands
        // on the midpoint between two floats, which goes to the even one, below the exact sum.
        {"a sum just above a midpoint that double rounds down", 1.0f, std::ldexp(16773121.0f, -60),
         {-inf, inf}, 999.0f, -999.0f, [](int x, int y) { return std::int16_t((x + y) % 2 ? 4097 : -4097); }},
        {"full significands whose sums just fit double", std::ldexp(16777215.0f, -23),
         std::ldexp(16777215.0f, -51), {-inf, inf}, 999.0f, -999.0f, randomCounts},
        {"full significands whose sums just miss double", std::ldexp(16777215.0f, -23),
         std::ldexp(16777215.0f, -52), {-inf, inf}, 999.0f, -999.0f, randomCounts},
        // A negative sens turns the order of the temperatures against that of the counts.
        {"negative sens, narrow limits", 25.0f, -0.02f, {20.0f, 30.0f}, 999.0f, -999.0f, randomCounts},
        {"negative sens, open limits", 100.0f, -0.0123f, {-inf, inf}, 999.0f, -999.0f, randomCounts},
        {"negative sens, only the lower limit in reach", 0.0f, -1.0f, {-100.0f, inf}, 999.0f, -999.0f,
         randomCounts},
        {"zero sens inside the limits", 5.0f, 0.0f, {0.0f, 10.0f}, 999.0f, -999.0f, randomCounts},
        {"zero sens outside the limits", 5.0f, 0.0f, {10.0f, 20.0f}, 999.0f, -999.0f, randomCounts},
        {"zero sens at level -0", -0.0f, 0.0f, {-1.0f, 1.0f}, 999.0f, -999.0f, randomCounts},
        {"negative zero sens", 3.0f, -0.0f, {-inf, inf}, 999.0f, -999.0f, randomCounts},
        // The lowest and highest counts sit at the edges, where nothing counts for the viewer.
        {"extreme counts in the edges, open limits", 0.0f, 1.0f, {-inf, inf}, 999.0f, -999.0f,
         [](int x, int y) {
             // The first three rows and columns, and a diagonal pattern, carry the extreme counts.
             // Under the viewer's counting only the diagonal's interior pixels can reach the
             // extremes.
             const bool edge = x < 3 || y < 3 || (x + y) % 5 == 0;
             return std::int16_t(edge ? ((x + y) % 2 ? 32767 : -32768) : (x * 13 + y) % 300 - 150);
         }},
        {"extreme counts, limits at their temperatures", 0.0f, 1.0f, {-32768.0f, 32767.0f}, 99999.0f, -99999.0f,
         [](int x, int y) { return std::int16_t((x * 7 + y) % 3 == 0 ? ((x + y) % 2 ? 32767 : -32768) : x - y); }},
        {"extreme counts, limits just inside their temperatures", 0.0f, 1.0f, {-32767.0f, 32766.0f}, 99999.0f,
         -99999.0f,
         [](int x, int y) { return std::int16_t((x * 7 + y) % 3 == 0 ? ((x + y) % 2 ? 32767 : -32768) : x - y); }},
        {"limits that let one count in", 0.0f, 1.0f, {100.0f, 100.0f}, 999.0f, -999.0f,
         [](int x, int y) { return std::int16_t((x * 3 + y * 5) % 7 + 97); }},
        {"limits between two counts' temperatures", 0.0f, 0.5f, {10.2f, 10.3f}, 999.0f, -999.0f,
         [](int x, int y) { return std::int16_t((x + y) % 50); }},
        {"negative huge sens: infinite temperatures at the extreme counts", 0.0f, -1e35f, {-inf, inf}, 999.0f,
         -999.0f, [](int x, int y) { return std::int16_t((x + y) % 3 == 0 ? ((x + y) % 2 ? 32767 : -32768) : x); }},
    };
    return cases;
}

// Widths around every step of every vector form (4, 8, 16 and 32 pixels, and the three border
// columns that leave 6 out of the extremes), and the SIT width, under both countings.
TEST(FastPathMatchesReference, SitPixelBlocksOfEveryWidth)
{
    // Widths 1 to 6 leave no column three from both edges. Width 7 leaves exactly one column, and
    // the rest straddle each vector step.
    const int widths[] = {1,  6,  7,  8,  9,  10, 11, 13, 15, 16, 17,  21,  22,  23,  24,  25,
                          31, 32, 33, 38, 39, 40, 41, 47, 48, 49, 63,  64,  65,  319, 320, 321};
    forEveryVectorWidth([&] {
        for (const BlockCase &c : blockCases()) {
            SCOPED_TRACE(c.name);
            for (const SitTemperatures::Counting counting :
                 {SitTemperatures::ViewerCounting, SitTemperatures::ConversionCounting}) {
                SCOPED_TRACE(counting.eachExtremeItsOwnLimit ? "the conversion's counting" : "the viewer's counting");
                for (int width : widths) {
                    // With a border of three, height 1 leaves no counted row, 7 leaves one and 9
                    // leaves three.
                    for (int height : {1, 7, 9}) {
                        SCOPED_TRACE(testing::Message() << width << " × " << height);
                        const QByteArray block = bigEndianBlock(width, height, c.count);
                        const Decoded reference = referenceBlock(block, width, height, c, counting);
                        // Three stale values of 1.0 start in the buffer, so readTemps must resize
                        // and overwrite it rather than append or keep them.
                        std::vector<float> temps(3, 1.0f); // a kept buffer of another size
                        float min = c.startMin, max = c.startMax;
                        SitTemperatures::readTemps(block, width, height, c.level, c.sens, c.limits, min, max, temps,
                                                   {}, counting);
                        expectSameTemperatures(temps, reference.temps);
                        ASSERT_EQ(bits(min), bits(reference.min));
                        ASSERT_EQ(bits(max), bits(reference.max));
                    }
                }
            }
        }
    });
}

// Random calibrations of every sign and size, with limits at, or a float step or a few beside,
// the temperature of some count, so that they fall where the counts that count begin and end.
TEST(FastPathMatchesReference, SitPixelBlocksUnderRandomCalibrations)
{
    // Fixed seeds make every random calibration the same on each run. The cases are built once,
    // before forEveryVectorWidth, so each vector width sees the same ones.
    std::mt19937 random(77);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), exponent(-30.0f, 30.0f);
    std::uniform_int_distribution<int> anyCount(-32768, 32767), steps(-2, 2), kind(0, 5);
    // A random sign and a magnitude between 2^-30 and 2^30.
    const auto anyFloat = [&] { return unit(random) * std::exp2(exponent(random)); };
    std::vector<BlockCase> cases;
    for (int n = 0; n < 200; ++n) {
        BlockCase c{"random", anyFloat(), anyFloat(), {}, 999.0f, -999.0f, {}};
        // Every 7th case has a zero level and every 11th a zero sens, so those special products
        // are mixed in.
        if (n % 7 == 0)
            c.level = 0.0f;
        if (n % 11 == 0)
            c.sens = 0.0f;
        const auto limitNear = [&] {
            // A limit is placed on the temperature of a random count, or up to two float steps
            // beside it, so that counted pixels begin and end right at the limit.
            return stepped(SitTemperatures::temperature(c.level, c.sens, anyCount(random)), steps(random));
        };
        c.limits = {limitNear(), limitNear()};
        // Reversed limits are put in order two times in three and kept reversed otherwise, so some
        // cases count nothing under the viewer's test.
        if (c.limits.lower > c.limits.upper && n % 3)
            std::swap(c.limits.lower, c.limits.upper);
        const int seed = anyCount(random);
        c.count = [seed](int x, int y) {
            const std::uint32_t mixed = std::uint32_t(x * 2654435761u ^ y * 40503u ^ std::uint32_t(seed) * 97u);
            // One pixel in five gets the lowest or highest count, and the rest get the high bits
            // of the mixed value.
            return std::int16_t(mixed % 5 == 0 ? (mixed & 1 ? 32767 : -32768) : mixed >> 9);
        };
        cases.push_back(c);
    }
    forEveryVectorWidth([&] {
        for (const BlockCase &c : cases) {
            for (const SitTemperatures::Counting counting :
                 {SitTemperatures::ViewerCounting, SitTemperatures::ConversionCounting}) {
                for (int width : {37, 320}) {
                    // Printing in hexfloat gives the exact level, sens and limits of a failing
                    // case, so it can be rebuilt.
                    SCOPED_TRACE(testing::Message() << std::hexfloat << "level " << c.level << ", sens " << c.sens
                                                    << ", limits " << c.limits.lower << " … " << c.limits.upper
                                                    << std::dec << ", width " << width
                                                    << (counting.eachExtremeItsOwnLimit ? ", conversion" : ", viewer"));
                    const QByteArray block = bigEndianBlock(width, 9, c.count);
                    const Decoded reference = referenceBlock(block, width, 9, c, counting);
                    std::vector<float> temps;
                    float min = c.startMin, max = c.startMax;
                    SitTemperatures::readTemps(block, width, 9, c.level, c.sens, c.limits, min, max, temps, {},
                                               counting);
                    expectSameTemperatures(temps, reference.temps);
                    ASSERT_EQ(bits(min), bits(reference.min));
                    ASSERT_EQ(bits(max), bits(reference.max));
                }
            }
        }
    });
}

// --- TMP, both kinds, and BIN ------------------------------------------------------------

struct OtherCase
{
    const char *name;
    std::function<QByteArray()> file;
    // The reference is given the fast result so it can use the calibration the reader reported.
    std::function<Decoded(const QByteArray &file, const Decoded &fast)> reference;
    std::function<Decoded(const QByteArray &file)> read;
};

Decoded fromTmp(const TmpReadResult &result)
{
    // EXPECT rather than ASSERT lets the function still return, so a failed read shows up again as
    // differing pixels.
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    const TmpImageData &image = result.image;
    return {image.temps, image.dataMin, image.dataMax, image.width, image.viewLow, image.viewHigh, image.level, image.sens};
}

Decoded readTmp(const QByteArray &file)
{
    return fromTmp(TmpFileReader::readBytes(file, QStringLiteral("t.tmp")));
}

// Every stored pixel counts for the extremes of both TMP kinds and of BIN.
Decoded referenceOverAll(int width, int height, float min, float max, const std::function<float(int x, int y)> &t)
{
    // No border and no limits apply here: every pixel is compared with the running extremes,
    // starting from min and max.
    Decoded image;
    image.width = width;
    image.min = min;
    image.max = max;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float value = t(x, y);
            image.temps.push_back(value);
            if (value > image.max)
                image.max = value;
            if (value < image.min)
                image.min = value;
        }
    }
    return image;
}

TmpFileSpec largeTmp(double level, double sens, const std::function<std::int16_t(std::size_t)> &raw)
{
    TmpFileSpec fileLayout;
    fileLayout.level = level;
    fileLayout.sens = sens;
    for (std::size_t k = 0; k < fileLayout.raw.size(); ++k)
        fileLayout.raw[k] = raw(k);
    return fileLayout;
}

OtherCase largeTmpCase(const char *name, const TmpFileSpec &fileLayout)
{
    return {name, [fileLayout] { return TmpWriter::buildFile(fileLayout); },
            [](const QByteArray &file, const Decoded &fast) {
                const float level = fast.level, sens = fast.sens;
                // 255 of the 256 columns in each row and 223 rows are used. Pixel (x, y) starts at
                // byte 1024 + 2 × (256y + x); for example, (0, 1) is at byte 1536.
                return referenceOverAll(255, 223, 9999, -9999, [&](int x, int y) {
                    const int k = 1024 + 2 * (y * 256 + x);
                    const int raw = std::int16_t(std::uint16_t(std::uint8_t(file[k]) << 8 | std::uint8_t(file[k + 1])));
                    return float(double(level) + double(sens) * raw);
                });
            },
            readTmp};
}

OtherCase smallTmpCase(const char *name, const Tmp2617FileSpec &fileLayout)
{
    return {name, [fileLayout] { return Tmp2617Writer::buildFile(fileLayout); },
            [](const QByteArray &file, const Decoded &fast) {
                const float level = fast.level, span = fast.sens;
                return referenceOverAll(255, 207, 9999, -9999, [&](int x, int y) {
                    // Each pixel is one byte, with rows of 256. The byte is centred on 128 and
                    // scaled by span / 8; for example, byte 136 at level 25 and span 10 gives 25 +
                    // 8 × 10 / 8 = 35.
                    const int b = std::uint8_t(file[1024 + y * 256 + x]);
                    return float(double(level) + (b - 128) * double(span) / 8.0);
                });
            },
            readTmp};
}

OtherCase binCase(const char *name, const std::vector<std::int16_t> &values)
{
    return {name, [values] { return BinWriter::buildFile(values); },
            [](const QByteArray &file, const Decoded &) {
                return referenceOverAll(320, 240, 9999.9f, -9999.9f, [&](int x, int y) {
                    const int k = 2 * (y * 320 + x);
                    // BIN counts are stored low byte first, in tenths of a degree offset by 273.2.
                    // For example, 2000 gives 200.0 − 273.2 = −73.2, worked in double and rounded
                    // to float once.
                    const int v = std::int16_t(std::uint16_t(std::uint8_t(file[k + 1]) << 8 | std::uint8_t(file[k])));
                    return float(v / 10.0 - 273.2);
                });
            },
            [](const QByteArray &file) {
                const BinReadResult result = BinFileReader::readBytes(file, QStringLiteral("b.bin"));
                EXPECT_TRUE(result.ok) << result.error.toStdString();
                // BIN has no view range of its own, so the data extremes serve as the view range
                // in the mapping check.
                return Decoded{result.image.temps, result.image.dataMin, result.image.dataMax, 320,
                               result.image.dataMin, result.image.dataMax};
            }};
}

std::vector<std::int16_t> binValues(const std::function<std::int16_t(std::size_t)> &value)
{
    std::vector<std::int16_t> values(std::size_t(320) * 240);
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = value(k);
    return values;
}

Tmp2617FileSpec smallTmp(const QByteArray &level, char spanCode)
{
    Tmp2617FileSpec fileLayout;
    fileLayout.levelText = level;
    fileLayout.spanCode = spanCode;
    for (std::size_t k = 0; k < fileLayout.pixels.size(); ++k)
        fileLayout.pixels[k] = uchar(k * 13);
    return fileLayout;
}

const std::vector<OtherCase> &otherCases()
{
    static const std::vector<OtherCase> cases = {
        largeTmpCase("large TMP, writer defaults", TmpFileSpec()),
        largeTmpCase("large TMP, every raw count",
                     largeTmp(20.0, 0.05, [](std::size_t k) { return std::int16_t(k * 7 - 32768); })),
        largeTmpCase("large TMP, half-degree steps",
                     largeTmp(0.0, 0.5, [](std::size_t k) { return std::int16_t(k % 530); })),
        smallTmpCase("small TMP, span 10", smallTmp("25.0", ';')),
        smallTmpCase("small TMP, span 0.1 below zero", smallTmp("-12.5", '1')),
        binCase("BIN, a ramp of tenths", binValues([](std::size_t k) { return std::int16_t(2000 + k % 3000); })),
        binCase("BIN, every count", binValues([](std::size_t k) { return std::int16_t(k - 32768); })),
    };
    return cases;
}

TEST(FastPathMatchesReference, TmpAndBinFiles)
{
    forEveryVectorWidth([&] {
        for (const OtherCase &c : otherCases()) {
            SCOPED_TRACE(c.name);
            const QByteArray file = c.file();
            const Decoded fast = c.read(file);
            Decoded reference = c.reference(file, fast);
            expectSameTemperatures(fast.temps, reference.temps);
            EXPECT_EQ(bits(fast.min), bits(reference.min));
            EXPECT_EQ(bits(fast.max), bits(reference.max));
            reference.viewLow = fast.viewLow;
            reference.viewHigh = fast.viewHigh;
            expectSameMapping(reference);
        }
    });
}

// --- the mapping of single values --------------------------------------------------------

struct IndexCase
{
    float lo;
    float hi;
    float t;
};

TEST(FastPathMatchesReference, IndicesOfEdgeValues)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Values on halves, beyond 0 … 255, infinite and NaN, together with inverted, zero and
    // infinite spans, test how PaletteIndex rounds and clamps single values.
    const IndexCase cases[] = {
        {0, 255, 0.5f},    {0, 255, 1.5f},     {0, 255, 2.5f},    {0, 255, 254.5f}, {0, 255, 255.5f},
        {0, 255, -0.5f},   {0, 255, -0.4f},    {0, 255, 1e30f},   {0, 255, -1e30f}, {0, 255, inf},
        {0, 255, -inf},    {0, 255, std::nanf("")}, {255, 0, 127.5f}, {20, 30, 25.0f}, {-1e30f, 1e30f, 0},
        {1e-30f, 2e-30f, 1.5e-30f}, {10, 10, 10}, {0, inf, 3}, {-40, 120, 39.99f},
    };
    for (const IndexCase &c : cases)
        EXPECT_EQ(DisplayMapping::PaletteIndex(DisplayMapping::ScaleFor(c.lo, c.hi), c.t),
                  plainPaletteIndex(c.lo, c.hi, c.t))
            << c.lo << " … " << c.hi << " at " << c.t;
}

// Rows of every length up to past two 16-value steps and around the SIT width, of values
// that land on halves, lie outside 0 … 255 or are no number at all.
TEST(FastPathMatchesReference, RowsOfEdgeValuesOfEveryLength)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float edges[] = {0.5f, 1.5f, 2.5f, 254.5f, 255.5f, -0.5f, -0.0f, 0.0f, 1e30f, -1e30f,
                           inf, -inf, std::nanf(""), -std::nanf(""), 1e-45f, 127.5f, 39.99f, 256.0f};
    std::mt19937 random(5);
    std::uniform_real_distribution<float> anywhere(-100.0f, 400.0f);
    std::vector<float> values(400);
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = k % 3 ? anywhere(random) : edges[(k / 3) % std::size(edges)];
    const std::pair<float, float> ranges[] = {{0, 255}, {255, 0}, {20, 30}, {-1e30f, 1e30f}, {-40, 120}};
    std::vector<int> widths;
    for (int width = 1; width <= 40; ++width)
        widths.push_back(width);
    widths.insert(widths.end(), {63, 64, 65, 319, 320, 321, 400});
    forEveryVectorWidth([&] {
        for (const auto &[lo, hi] : ranges) {
            for (int width : widths) {
                Decoded image;
                image.width = width;
                // Each row takes the first width values, so each image is one row and every tail
                // length is tested.
                image.temps.assign(values.begin(), values.begin() + width);
                expectSameIndices(image, lo, hi);
            }
        }
    });
}


// Maps values as one long row, and as rows of 48 and 19 values that the vector forms take in
// other steps, as indices and as bytes, and compares every index with PaletteIndex.
void expectPlainIndices(const DisplayMapping::Scale &scale, const std::vector<float> &values)
{
    std::vector<int> row;
    std::vector<unsigned char> bytes;
    for (int width : {int(values.size()), 48, 19}) {
        for (std::size_t start = 0; start < values.size(); start += std::size_t(width)) {
            // Each chunk is treated as row y of an image of this width. MapRow finds its start
            // from y, and MapToBytes is given the chunk's start directly.
            const int y = int(start / std::size_t(width));
            // The last chunk may be shorter than the width; only its real values are compared.
            const std::size_t count = std::min(values.size() - start, std::size_t(width));
            DisplayMapping::MapRow(scale, values, width, y, width, row);
            bytes.assign(count, 0);
            DisplayMapping::MapToBytes(scale, values.data() + start, count, bytes.data());
            for (std::size_t k = start; k < start + count; ++k) {
                const int expected = DisplayMapping::PaletteIndex(scale, values[k]);
                ASSERT_EQ(row[k - start], expected)
                    << std::hexfloat << "scale " << scale.scale << ", offset " << scale.offset << ", value "
                    << values[k] << std::dec << " in rows of " << width;
                ASSERT_EQ(int(bytes[k - start]), expected)
                    << std::hexfloat << "scale " << scale.scale << ", offset " << scale.offset << ", value "
                    << values[k] << std::dec << " as bytes in rows of " << width;
            }
        }
    }
}

// The values t whose scale × t + offset lies nearest to the half k + 0.5, for every half
// from -0.5 to 255.5, and those up to reach float steps of t to either side.
std::vector<float> valuesAroundEveryHalf(const DisplayMapping::Scale &scale, int reach)
{
    std::vector<float> values;
    for (int k = -1; k <= 255; ++k) {
        // The value whose image lands on the half is solved in double, rounded to float and moved
        // reach steps down. The loop then walks 2 × reach + 1 neighbours upward, so reach 40 gives
        // 81 values per half and 20817 in all.
        float t = stepped(float((k + 0.5 - double(scale.offset)) / double(scale.scale)), -reach);
        for (int steps = -reach; steps <= reach; ++steps, t = stepped(t, 1))
            values.push_back(t);
    }
    return values;
}

// Whether single precision alone (one rounding of scale × t + offset, then halves to even)
// gives another index than the double arithmetic for t.
bool singlePrecisionAloneDiffers(const DisplayMapping::Scale &scale, float t)
{
    // fma rounds scale × t + offset once, in float. Clamping sends NaN and anything not above 0 to
    // 0, and anything above 255 to 255.
    const float v = std::fma(scale.scale, t, scale.offset);
    const float clamped = v > 0 ? std::min(v, 255.0f) : 0.0f;
    // nearbyint under the default rounding mode sends exact halves to the even neighbour.
    return int(std::nearbyint(clamped)) != DisplayMapping::PaletteIndex(scale, t);
}

DisplayMapping::Scale scaleOf(float scale, float offset)
{
    return {scale, offset, true};
}

// Values whose exact image lies on a half or a few float steps beside one, where the
// single-precision sum rounds onto the half and only the double tells which way it goes.
TEST(FastPathMatchesReference, ValuesAroundEveryHalfUnderManyScales)
{
    const std::pair<float, float> ranges[] = {{0, 255},      {255, 0},       {20.3f, 37.9f}, {37.9f, 20.3f},
                                              {-40, 1200},   {1200, -40},    {25, 25.1f},    {25.1f, 25},
                                              {-273.15f, 2000}, {0.1f, 0.2f}, {-20, 20}};
    std::vector<DisplayMapping::Scale> scales;
    for (const auto &[lo, hi] : ranges)
        scales.push_back(DisplayMapping::ScaleFor(lo, hi));
    // Offsets below, at and above the float steps of the values near the halves.
    for (float nudge : {0x1p-40f, 0x1p-30f, 0x1p-18f, 0x1p-17f, 0x3p-18f, 0x1p-16f, 0x1p-15f, 0x3p-16f, 0x1p-14f}) {
        for (float sign : {1.0f, -1.0f}) {
            scales.push_back(scaleOf(1.0f, sign * nudge));
            scales.push_back(scaleOf(-1.0f, sign * nudge));
            scales.push_back(scaleOf(0.5f, sign * nudge));
            scales.push_back(scaleOf(3.0f, sign * nudge));
            // 1 + 2^-23 is the smallest float above 1, so the scale alone pushes each product off
            // its exact value.
            scales.push_back(scaleOf(1.0f + 0x1p-23f, sign * nudge));
        }
    }
    std::size_t tricky = 0;
    forEveryVectorWidth([&] {
        for (const DisplayMapping::Scale &scale : scales) {
            const std::vector<float> values = valuesAroundEveryHalf(scale, 40);
            expectPlainIndices(scale, values);
            for (float t : values)
                tricky += singlePrecisionAloneDiffers(scale, t);
        }
    });
    // The count shows that the chosen values really fall where float arithmetic alone gives a
    // different index. Otherwise agreement with the double path would prove little.
    EXPECT_GT(tricky, 1000u) << "too few values on which single precision alone goes wrong";
}

// Any float, NaN, infinities, subnormals and huge ones included, and values near the
// halves, under random scales and offsets from tiny to huge.
TEST(FastPathMatchesReference, RandomValuesUnderRandomScales)
{
    std::mt19937 random(1234);
    std::uniform_int_distribution<std::uint32_t> anyBits;
    std::uniform_real_distribution<float> exponent(-40.0f, 40.0f), inside(-3.0f, 258.0f), unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> half(-1, 255), nudge(-3, 3), kind(0, 3);
    const auto anyFinite = [&] {
        float value;
        // Random bit patterns are drawn until one is finite, so scale and offset may be subnormal
        // or huge but never infinite or NaN.
        do
            value = std::bit_cast<float>(anyBits(random));
        while (!std::isfinite(value));
        return value;
    };
    const auto randomScale = [&](int n) {
        // One scale in three takes its scale and offset as random floats. The rest come from
        // ScaleFor, either with a second bound near the first or with two independent bounds.
        if (n % 3 == 0)
            return scaleOf(anyFinite(), anyFinite());
        const float lo = (unit(random) - 0.5f) * std::exp2(exponent(random));
        const float hi = n % 3 == 1 ? lo + (unit(random) - 0.5f) * std::exp2(exponent(random))
                                    : (unit(random) - 0.5f) * std::exp2(exponent(random));
        return DisplayMapping::ScaleFor(lo, hi);
    };
    std::vector<float> values(32768);
    forEveryVectorWidth([&] {
        for (int n = 0; n < 64; ++n) {
            const DisplayMapping::Scale scale = randomScale(n);
            // A scale that ScaleFor marks as not usable has no index to check, so it is skipped.
            if (!scale.usable)
                continue;
            const auto valueFor = [&](float image) {
                return float((double(image) - double(scale.offset)) / double(scale.scale));
            };
            for (float &t : values) {
                // Values are of four kinds: any bit pattern including NaN, infinity and
                // subnormals; images inside -3 … 258; images up to three float steps from a half;
                // and magnitudes from about 2^-120 to 2^120.
                switch (kind(random)) {
                case 0: t = std::bit_cast<float>(anyBits(random)); break;
                case 1: t = valueFor(inside(random)); break;
                case 2: t = stepped(valueFor(float(half(random)) + 0.5f), nudge(random)); break;
                default: t = (unit(random) - 0.5f) * std::exp2(exponent(random) * 3.0f); break;
                }
            }
            expectPlainIndices(scale, values);
        }
    });
}

} // namespace

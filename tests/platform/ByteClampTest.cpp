// Every form of the clamp (512-bit, 256-bit, SSE2 and the plain loop) against std::clamp, for every
// length up to past two of the longest vector steps, so that whole steps, tails and the
// masked tail all meet every class of value; the bytes around the target must stay as they
// were.
#include "platform/ByteClamp.h"
#include "tests/platform/VectorWidths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr uchar Guard = 0xA5;
constexpr int Margin = 32;

// Clamps values[offset …] of every length 0 … 150 and compares with the plain clamp.
void expectPlainClampForEveryLength(const std::vector<qint32> &values, int offset)
{
    for (int count = 0; count <= 150 && offset + count <= int(values.size()); ++count) {
        std::vector<uchar> target(std::size_t(count + 2 * Margin), Guard);
        ByteClamp::clampToBytes(values.data() + offset, count, target.data() + Margin);
        for (int k = 0; k < Margin; ++k) {
            ASSERT_EQ(target[std::size_t(k)], Guard) << "before the target, length " << count;
            ASSERT_EQ(target[std::size_t(Margin + count + k)], Guard) << "past the target, length " << count;
        }
        for (int k = 0; k < count; ++k)
            ASSERT_EQ(int(target[std::size_t(Margin + k)]), std::clamp<qint32>(values[std::size_t(offset + k)], 0, 255))
                << "value " << values[std::size_t(offset + k)] << " at " << k << " of " << count;
    }
}

struct ValueCase
{
    const char *name;
    std::function<qint32(int k)> value;
};

TEST(ByteClamp, EveryFormClampsAsThePlainLoopForEveryLength)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<qint32> any(INT_MIN, INT_MAX);
    std::uniform_int_distribution<qint32> nearRange(-300, 560);
    const qint32 edges[] = {INT_MIN, INT_MIN + 1, -65536, -32769, -32768, -257, -256, -255, -129, -128, -1, 0,
                            1, 127, 128, 254, 255, 256, 257, 32767, 32768, 65535, 65536, INT_MAX - 1, INT_MAX};
    const ValueCase cases[] = {
        {"within 0 … 255", [](int k) { return qint32(k % 256); }},
        {"below 0", [](int k) { return qint32(-1 - k * 977); }},
        {"above 255", [](int k) { return qint32(256 + k * 977); }},
        {"INT_MIN and INT_MAX", [](int k) { return k % 2 ? INT_MAX : INT_MIN; }},
        {"edges of the 8-, 16- and 32-bit ranges", [&](int k) { return edges[k % std::size(edges)]; }},
        {"random near the range", [&](int) { return nearRange(random); }},
        {"random over all values", [&](int) { return any(random); }},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<qint32> values(160);
        for (int k = 0; k < int(values.size()); ++k)
            values[std::size_t(k)] = c.value(k);
        forEveryVectorWidth([&] {
            for (int offset : {0, 1, 3})
                expectPlainClampForEveryLength(values, offset);
        });
    }
}

} // namespace

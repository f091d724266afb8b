/*
 * Checks that a RowStretch, built from one source column per target column and a first target
 * column, turns a row of palette indices into colours, and does so alike at every vector width.
 * Each case builds its expected row on its own by looking up the index under each source column in
 * a random palette. It then compares that row with what coloursOfIndices writes into a target
 * filled with a marker. Entries before first, columns whose source is -1 and the eight spare
 * entries past the end must all keep the marker.
 */
#include "platform/RowStretch.h"

#include "tests/platform/VectorWidths.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Every target entry starts with this marker, so any entry that still holds it was never written.
constexpr QRgb Untouched = 0xDEADBEEF;
constexpr int SourceWidth = 1000;

struct ColoursCase
{
    std::string name;
    std::vector<int> sourceX;
    int first;
};

// Lets gtest print a case by its name rather than dumping the struct's bytes.
void PrintTo(const ColoursCase &c, std::ostream *os)
{
    *os << c.name;
}

// Target column i + first takes source column from + i * step / 4, or -1 past the source.
std::vector<int> sourceColumns(int count, int from, int step)
{
    std::vector<int> columns;
    for (int i = 0; i < count; ++i) {
        // The product is divided, not step alone: step 4 is one to one, step 2 gives 0,0,1,1
        // (doubled), step 8 from 1 gives 1,3,5 (halved). From -40 with step 2, i=80 is the first
        // to reach column 0 and i=2080 the first to reach 1000.
        const int s = from + i * step / 4;
        columns.push_back(s >= 0 && s < SourceWidth ? s : -1);
    }
    return columns;
}

std::vector<int> withGap(std::vector<int> columns, std::size_t at)
{
    columns[at] = -1;
    return columns;
}

class RowStretchColours : public ::testing::TestWithParam<ColoursCase>
{
};

} // namespace

// Each written column holds the palette entry of the source column under it, alpha
// included; a column without a source keeps what the target had.
TEST_P(RowStretchColours, EachColumnTakesTheEntryOfItsSourceIndex)
{
    const ColoursCase &c = GetParam();
    // A fixed seed gives the same palette and source row on every run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::array<QRgb, 256> palette{};
    for (QRgb &entry : palette)
        entry = QRgb(random());
    std::vector<uchar> source(SourceWidth);
    for (uchar &index : source)
        index = uchar(random());
    // Sized with first leading and eight trailing entries, so any write outside the stretched
    // columns shows up as a changed marker.
    std::vector<QRgb> expected(c.sourceX.size() + std::size_t(c.first) + 8, Untouched);
    for (std::size_t i = 0; i < c.sourceX.size(); ++i) {
        if (c.sourceX[i] >= 0)
            expected[std::size_t(c.first) + i] = palette[source[std::size_t(c.sourceX[i])]];
    }
    const RowStretch stretch(c.sourceX, c.first);
    forEveryVectorWidth([&] {
        // A fresh target on each pass keeps one width's writes from making another width pass.
        std::vector<QRgb> target(expected.size(), Untouched);
        stretch.coloursOfIndices(source.data(), PaletteLookup(palette), target.data());
        EXPECT_EQ(target, expected);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowStretchColours,
    ::testing::Values(ColoursCase{"unstretched_picture_row", sourceColumns(320, 0, 4), 0},
                      ColoursCase{"unstretched_moved_run", sourceColumns(200, 13, 4), 5},
                      ColoursCase{"unstretched_single_column", sourceColumns(1, 999, 4), 3},
                      ColoursCase{"unstretched_long_run", sourceColumns(1000, 0, 4), 1},
                      ColoursCase{"doubled", sourceColumns(640, 0, 2), 0},
                      ColoursCase{"halved", sourceColumns(500, 1, 8), 2},
                      ColoursCase{"slightly_stretched", sourceColumns(777, 0, 5), 0},
                      ColoursCase{"doubled_past_both_ends", sourceColumns(2100, -40, 2), 0},
                      ColoursCase{"doubled_with_a_gap", withGap(sourceColumns(400, 0, 2), 150), 1},
                      ColoursCase{"run_with_a_gap", withGap(sourceColumns(300, 0, 4), 299), 0},
                      ColoursCase{"no_source_at_all", std::vector<int>(70, -1), 0}),
    [](const ::testing::TestParamInfo<ColoursCase> &info) { return info.param.name; });

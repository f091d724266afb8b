#include "viewer/thumbnails/ThumbnailSheetLayout.h"
#include "viewer/thumbnails/ThumbnailSheetPrinter.h"

#include <gtest/gtest.h>

// The printed page of thumbnails, worked by hand from the page's rules: usable width
// W - 300, usable height H - 45 - 2 T16 - 2 T12 - 10, cells a fifth of the width and half
// the height, 50 pixels before each cell, whole numbers rounded half to even.
namespace {

// A printable area of 3300 by 2400 pixels with head and caption lines of 67 and 50 pixels:
// cells 600 wide and 1055.5 high.
ThumbnailSheetLayout evenPage()
{
    return ThumbnailSheetLayout(3300, 2400, 67, 50);
}

TEST(ThumbnailSheetLayout, CellsStandInTwoRowsOfFiveWithFiftyPixelsBeforeEach)
{
    const ThumbnailSheetLayout page = evenPage();
    EXPECT_EQ(page.usableWidth(), 3000);
    EXPECT_EQ(page.usableHeight(), 2111);
    EXPECT_FLOAT_EQ(page.cellWidth(), 600.0f);
    EXPECT_FLOAT_EQ(page.cellHeight(), 1055.5f);

    const int lefts[5] = {50, 700, 1350, 2000, 2650};
    for (int cell = 0; cell < ThumbnailSheetLayout::CellCount; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(page.cellLeft(cell), lefts[cell % 5]);
        // Upper row T16 + 15; lower row 1055.5 + 30 + 50 + 5 + 67 = 1207.5, to the even 1208.
        EXPECT_EQ(page.cellTop(cell), cell < 5 ? 82 : 1208);
    }
    // The last cell ends 50 pixels short of the printable width.
    EXPECT_EQ(page.cellLeft(4) + int(page.cellWidth()), 3300 - 50);
}

TEST(ThumbnailSheetLayout, FractionalCellWidthRoundsEachLeftOnItsOwn)
{
    const ThumbnailSheetLayout page(3303, 2400, 67, 50); // cells 600.6 wide
    const int lefts[5] = {50, 701, 1351, 2002, 2652};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(page.cellLeft(c), lefts[c]) << c;
    const auto area = page.pictureArea(1, 320, 240);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->left, 701); // 600.6 - 601 rounds to 0
    EXPECT_NEAR(area->width, 600.6, 1e-3);
    EXPECT_NEAR(area->height, 450.45, 1e-3);
}

TEST(ThumbnailSheetLayout, PicturesFillTheCellWidthAndAreCentredInItsHeight)
{
    const ThumbnailSheetLayout page = evenPage();
    struct Case
    {
        const char *what;
        int cell;
        int width;
        int height;
        int left;
        int top;
        double drawnHeight;
    };
    const Case cases[] = {
        // 1055.5 - 450 = 605.5 rounds to 606, half of it 303.
        {"camera picture, upper row", 0, 320, 240, 50, 82 + 303, 450},
        {"camera picture, lower row", 7, 320, 240, 1350, 1208 + 303, 450},
        {"small picture scaled up", 4, 32, 24, 2650, 82 + 303, 450},
        {"square picture", 2, 200, 200, 1350, 82 + 228, 600}, // 455.5 to the even 456
        // Taller than the cell: drawn at full width all the same, reaching above its cell
        // (1055.5 - 2400 = -1344.5 rounds to -1344, halved towards zero).
        {"tall picture", 0, 100, 400, 50, 82 - 672, 2400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto area = page.pictureArea(c.cell, c.width, c.height);
        ASSERT_TRUE(area);
        EXPECT_EQ(area->left, c.left);
        EXPECT_EQ(area->top, c.top);
        EXPECT_DOUBLE_EQ(area->width, 600);
        EXPECT_DOUBLE_EQ(area->height, c.drawnHeight);
    }
}

TEST(ThumbnailSheetLayout, CaptionsStandOnTheCellsLastLineCentredUnderThePicture)
{
    const ThumbnailSheetLayout page = evenPage();
    const auto upper = page.pictureArea(0, 320, 240);
    // y = 1055.5 + 82 - 50 = 1087.5 to the even 1088; x = 50 + 300 - 101 / 2 = 299.5 to 300.
    EXPECT_EQ(page.captionPosition(0, upper, 101.4), QPoint(300, 1088));
    const auto lower = page.pictureArea(8, 320, 240);
    // y = 1055.5 + 1208 - 50 = 2213.5 to 2214; x = 2000 + 300 - 60 = 2240.
    EXPECT_EQ(page.captionPosition(8, lower, 120), QPoint(2240, 2214));
}

TEST(ThumbnailSheetLayout, CellWithoutAPictureKeepsItsPlaceBlankAndItsCaptionCentred)
{
    const ThumbnailSheetLayout page = evenPage();
    for (const auto &[width, height] : {std::pair{0, 240}, std::pair{320, 0}, std::pair{-5, -5}})
        EXPECT_FALSE(page.pictureArea(3, width, height)) << width << " x " << height;
    EXPECT_EQ(page.captionPosition(3, std::nullopt, 100), QPoint(2000 + 300 - 50, 1088));
    EXPECT_FALSE(ThumbnailSheetLayout(250, 2400, 67, 50).pictureArea(0, 320, 240)) << "no room for any cell";
}

TEST(ThumbnailSheetLayout, HeadIsCentredAtTheTop)
{
    const ThumbnailSheetLayout page = evenPage();
    EXPECT_EQ(page.headLeft(1000.6), 1149); // 3300 - 1000.6 rounds to 2299, halved
    EXPECT_EQ(page.headLeft(1001.5), 1149); // 2298.5 to the even 2298
    EXPECT_EQ(page.headLeft(4000), -350);   // wider than the page: it runs off both sides
}

TEST(ThumbnailSheetPrinter, HeadIsTheFolderAsItIsNamedWithoutItsClosingSlash)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/home/anna/Survey 3/", "/home/anna/Survey 3"},
        {"  /data/roof/  ", "/data/roof"},
        {"/media/card", "/media/card"},
        {"/media/Kühl/", "/media/Kühl"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto &[folder, head] : cases)
        EXPECT_EQ(ThumbnailSheetPrinter::headText(QString::fromUtf8(folder)), QString::fromUtf8(head)) << folder;
}

} // namespace

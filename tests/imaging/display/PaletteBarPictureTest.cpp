#include "imaging/display/PaletteBarPicture.h"
#include "imaging/state/ViewerState.h"

#include "platform/PictureBuffer.h"
#include "platform/testing/ScopedRegionalSettings.h"
#include "tests/main/CaseName.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Text is measured and drawn with the desktop's fonts: one application for the program.
QGuiApplication &guiApplication()
{
    static int argc = 1;
    static char name[] = "imaging_display_tests";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *application =
        qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ?: new QGuiApplication(argc, argv);
    return *application;
}

constexpr quint32 White = 0xFFFFFF;
constexpr quint32 Black = 0;

// A palette whose every entry differs: red follows the index, blue its complement.
quint32 paletteColour(int index)
{
    return quint32(index) | (quint32(index / 2) << 8) | (quint32(255 - index) << 16);
}

// Pictures as the view window holds them: a W × H image whose pixel (x, y) holds index
// (x * 7 + y * 3) % 256, and the 30 × 256 colour bar, both through paletteColour.
class PaletteBarPictureTest : public testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        std::vector<quint32> palette(256);
        for (int i = 0; i < 256; ++i)
            palette[std::size_t(i)] = paletteColour(i);
        bar.CreateImage(8, 30, 256, 0);
        for (int y = 0; y < 256; ++y)
            bar.WriteRow(y, std::vector<qint32>(30, 255 - y));
        bar.CreatePalette(palette);
        shown.CreatePalette(palette);
        visible.CreateImage(24, 640, 480, 0x00336699);
        setUnit(GetParam());
    }

    void openImage(int width, int height)
    {
        state.image.gImageWidth = width;
        state.image.gImageHeight = height;
        shown.CreateImage(8, width, height, 0);
        for (int y = 0; y < height; ++y) {
            std::vector<qint32> row(static_cast<std::size_t>(width));
            for (int x = 0; x < width; ++x)
                row[std::size_t(x)] = index(x, y);
            shown.WriteRow(y, row);
        }
    }

    static int index(int x, int y) { return (x * 7 + y * 3) % 256; }

    void setUnit(const std::string &unit)
    {
        state.image.gRadiometric = unit != "Pal";
        state.gTempUnit = unit == "F" ? QStringLiteral("F") : QStringLiteral("C");
        if (unit == "Pal") {
            state.gScaleTopText = QStringLiteral("255");
            state.gScaleBottomText = QStringLiteral("0");
            captions = {};
        } else if (unit == "F") {
            state.gScaleTopText = QStringLiteral("122.0 ");
            state.gScaleBottomText = QStringLiteral("50.0  ");
            captions = {"50.0", "86.0", "122.0", "93.2", "100.4", "107.6", "114.8", "57.2", "64.4", "71.6", "78.8"};
        } else {
            state.gScaleTopText = QStringLiteral("50.0  ");
            state.gScaleBottomText = QStringLiteral("10.0  ");
            captions = {"10.0", "30.0", "50.0", "34.0", "38.0", "42.0", "46.0", "14.0", "18.0", "22.0", "26.0"};
        }
    }

    PaletteBarCanvas canvas()
    {
        return {shown, bar, captions, PictureBuffer::TextFont(), result, strip, imageCopy, barCopy};
    }

    PaletteBarLayout layout(bool composite)
    {
        PaletteBarLayout::Input input;
        input.imageWidth = state.image.gImageWidth;
        input.imageHeight = state.image.gImageHeight;
        input.radiometric = state.image.gRadiometric;
        input.tempUnit = state.gTempUnit;
        input.scaleTopText = state.gScaleTopText;
        input.scaleBottomText = state.gScaleBottomText;
        input.legendCaptions = captions;
        input.composite = composite;
        return PaletteBarLayout::compute(input, MeasureTextIn(PictureBuffer::TextFont()));
    }

    quint32 at(const PictureBuffer &picture, int x, int y) const { return picture.PixelColour(x, y).value_or(0xDEAD); }

    // Everything of the palette-bar picture that does not depend on the font's glyphs.
    void expectPaletteBarPicture(const PaletteBarLayout &l, int drawnWidth, int drawnHeight)
    {
        ASSERT_EQ(result.BitDepth(), 24);
        ASSERT_EQ(result.ImageWidth(), l.result.width);
        ASSERT_EQ(result.ImageHeight(), l.result.height);
        EXPECT_EQ(l.w, drawnWidth);
        EXPECT_EQ(l.h, drawnHeight);
        const int W = state.image.gImageWidth, H = state.image.gImageHeight;
        // The image, stretched to w × h: each pixel shows the source pixel under its centre.
        for (int y = 0; y < l.result.height; y += 7) {
            for (int x = 0; x < l.w; x += 5) {
                const int sx = int((x + 0.5) * W / l.w), sy = int((y + 0.5) * H / l.h);
                ASSERT_EQ(at(result, x, y), paletteColour(index(sx, sy))) << x << "," << y;
            }
        }
        // White between the image and the frame, the frame black, the bar's top row the
        // highest palette colour and its bottom row the lowest.
        const int middle = int(l.bar.top + l.bar.height / 2);
        for (int x = l.w; x < l.w + 4; ++x)
            EXPECT_EQ(at(result, x, middle), White) << x;
        EXPECT_EQ(at(result, l.w + 4, middle), Black);
        EXPECT_EQ(at(result, l.w + 19, middle), Black);
        // Each bar row shows the colour-bar row under its centre: the top the highest indices.
        const auto barIndex = [&l](int row) { return 255 - int((row + 0.5 - l.bar.top) * 256 / l.bar.height); };
        const int barTopRow = int(std::ceil(l.bar.top - 0.5));
        const int barBottomRow = int(std::ceil(l.bar.top + l.bar.height - 0.5)) - 1;
        for (int x = l.w + 5; x < l.w + 19; ++x) {
            for (int row : {barTopRow, middle, barBottomRow})
                EXPECT_EQ(at(result, x, row), paletteColour(barIndex(row))) << x << "," << row;
        }
        // The top row lies within one row of the bar's top edge, whose colour is index 255.
        EXPECT_GE(barIndex(barTopRow), 255 - int(std::ceil(256 / l.bar.height)));
        // Eleven black ticks, five pixels long.
        for (const PaletteBarLayout::Tick &tick : l.ticks) {
            for (int x = l.tickLeft; x < l.tickRight; ++x)
                EXPECT_EQ(at(result, x, tick.row), Black) << "tick at row " << tick.row;
        }
        // The unit is written below the bar; the corner beyond the labels stays white.
        EXPECT_TRUE(hasInk(result, l.unitLabel)) << l.unit.toStdString();
        EXPECT_TRUE(hasInk(result, l.ticks[0].label));
        EXPECT_TRUE(hasInk(result, l.ticks[2].label));
        // The strip: the result's columns w + 4 onwards, all h rows of them that exist.
        ASSERT_EQ(strip.ImageWidth(), l.stripWidth);
        ASSERT_EQ(strip.ImageHeight(), l.h);
        for (int y = 0; y < l.result.height; y += 3) {
            for (int x = 0; x < strip.ImageWidth(); ++x)
                ASSERT_EQ(at(strip, x, y), at(result, l.w + 4 + x, y)) << x << "," << y;
        }
    }

    bool hasInk(const PictureBuffer &picture, const PaletteBarLayout::Rect &rect) const
    {
        for (int y = int(rect.top); y < int(rect.top + rect.height); ++y) {
            for (int x = int(rect.left); x < int(rect.left + rect.width); ++x) {
                if (at(picture, x, y) != White)
                    return true;
            }
        }
        return false;
    }

    QGuiApplication &application = guiApplication();
    ScopedRegionalSettings english{QStringLiteral("en_US")};
    ViewerState state;
    std::array<QString, PaletteBarLayout::TickCount> captions;
    PictureBuffer shown, bar, visible, result, strip, imageCopy, barCopy;
};

TEST_P(PaletteBarPictureTest, SmallImageKeepsItsSize)
{
    openImage(64, 48);
    PaletteBarCanvas c = canvas();
    BuildPaletteBarImage(state, c);
    const PaletteBarLayout l = layout(false);
    EXPECT_EQ(l.result.width, 64 + 25 + l.labelColumnWidth);
    expectPaletteBarPicture(l, 64, 48);
}

TEST_P(PaletteBarPictureTest, CameraImageAtItsSizeAndLargeImageHalved)
{
    for (const auto &[width, height] : {std::pair{320, 240}, std::pair{640, 480}}) {
        openImage(width, height);
        PaletteBarCanvas c = canvas();
        BuildPaletteBarImage(state, c);
        expectPaletteBarPicture(layout(false), 320, 240);
    }
}

TEST_P(PaletteBarPictureTest, CompositeAddsGapAndVisiblePicture)
{
    openImage(320, 240);
    PaletteBarCanvas c = canvas();
    BuildComposite(state, c, visible);
    const PaletteBarLayout l = layout(true);
    EXPECT_EQ(l.result.width, 320 + 25 + l.labelColumnWidth + 5 + 320);
    expectPaletteBarPicture(l, 320, 240);
    const int gap = 320 + 25 + l.labelColumnWidth;
    for (int y = 0; y < 240; y += 4) {
        for (int x = gap; x < gap + 5; ++x)
            ASSERT_EQ(at(result, x, y), White) << x << "," << y;
        for (int x = gap + 5; x < l.result.width; x += 9)
            ASSERT_EQ(at(result, x, y), 0x00336699u) << x << "," << y;
    }
    EXPECT_EQ(visible.ImageWidth(), 640); // the visible picture is only read
}

TEST_P(PaletteBarPictureTest, CompositeWithoutVisiblePictureLeavesItsAreaWhite)
{
    openImage(255, 223);
    PictureBuffer none;
    PaletteBarCanvas c = canvas();
    BuildComposite(state, c, none);
    const PaletteBarLayout l = layout(true);
    ASSERT_EQ(result.ImageHeight(), 223);
    expectPaletteBarPicture(l, 255, 223);
    EXPECT_FALSE(hasInk(result, {double(l.result.width - 320), 0, 320, 223}));
}

INSTANTIATE_TEST_SUITE_P(Units, PaletteBarPictureTest, testing::Values("C", "F", "Pal"),
                         [](const testing::TestParamInfo<const char *> &info) { return CaseName::of(info.param); });

} // namespace

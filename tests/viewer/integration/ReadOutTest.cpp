#include "ViewerFixture.h"

#include "platform/widgets/ThreeDOption.h"
#include "platform/widgets/ThreeDPanel.h"
#include "tools/imagewriters/BinWriter.h"

class ReadOutTest : public ViewerFixture
{
protected:
    void SetUp() override { openAsStartFile(writeSit(QStringLiteral("wall.sit"), steepScene())); }

    // 20 °C + 0.5 °C per column + 0.125 °C per row (column and row from 0), held exactly by
    // the file's numbers: each neighbouring pixel shows another text, and no value lies
    // half-way between two shown ones.
    static SitFileContents steepScene()
    {
        SitFileContents sit;
        sit.level = 0;
        sit.sens = 1.0 / 16;
        sit.dispLevel = 100;
        sit.dispSpan = 25;
        for (int y = 0; y < SitFileContents::Height; ++y) {
            for (int x = 0; x < SitFileContents::Width; ++x)
                sit.setTemperature(x, y, 20 + x * 0.5 + y * 0.125);
        }
        return sit;
    }

    QString panel(int n) const { return frame->statusPanelText(n); }
};

TEST_F(ReadOutTest, PixelAndTemperatureInCelsius)
{
    pointAt(10, 20); // column 9, row 19: 20 + 4.5 + 2.375
    EXPECT_EQ(panel(1), "X: 10");
    EXPECT_EQ(panel(2), "Y: 20");
    EXPECT_EQ(panel(3), "Temp: 26.9 °C");
    EXPECT_EQ(view->Picbuf1->toolTip(), " 26.9 °C ");
    EXPECT_EQ(state.gLastPointerX, 10);
    EXPECT_EQ(state.gLastPointerY, 20);
}

// The pixel under the pointer and none of its neighbours.
TEST_F(ReadOutTest, TemperatureOfTheColumnAndRowUnderThePointer)
{
    struct Case
    {
        int x, y;
        const char *shown;
    };
    const Case cases[] = {
        {17, 25, "31.0"}, // column 16, row 24: 20 + 8 + 3
        {16, 25, "30.5"}, {18, 25, "31.5"}, {17, 24, "30.9"}, {17, 26, "31.1"},
        {1, 1, "20.0"},   {320, 240, "209.4"},
    };
    for (const Case &c : cases) {
        pointAt(c.x, c.y);
        EXPECT_EQ(panel(3), QStringLiteral("Temp: %1 °C").arg(QLatin1String(c.shown))) << c.x << ", " << c.y;
    }
}

TEST_F(ReadOutTest, FahrenheitShowsTheConvertedValue)
{
    state.gBusy = true;
    frame->SSOption2->setValue(true);
    state.gTempUnit = "F";
    state.gBusy = false;
    const std::pair<int, const char *> columns[] = {{9, "79.5"}, {10, "80.4"}, {11, "81.3"}}; // 26.375, 26.875, 27.375 °C
    for (const auto &[x, shown] : columns) {
        pointAt(x, 20);
        EXPECT_EQ(panel(3), QStringLiteral("Temp: %1 °F").arg(QLatin1String(shown))) << x;
    }
}

// A BIN image is shown as a SIT image under its own path: the read-out gives the stored
// temperature of the pixel, not a value interpolated from its palette index (over this
// image's −40 … 500 °C range one index step is about 2 °C).
TEST_F(ReadOutTest, BinImageShowsTheTemperatureOfThePixel)
{
    struct Case
    {
        int x, y;
        double celsius;
        const char *shown;
    };
    const Case cases[] = {{10, 20, 25.0, "25.0"}, {11, 20, 33.3, "33.3"}, {12, 20, -12.5, "-12.5"}};
    std::vector<std::int16_t> values(std::size_t(BinWriter::Width) * BinWriter::Height, BinWriter::tenthsFor(20));
    values[0] = BinWriter::tenthsFor(500);
    values[1] = BinWriter::tenthsFor(-40);
    for (const Case &c : cases)
        values[std::size_t(c.y - 1) * BinWriter::Width + std::size_t(c.x - 1)] = BinWriter::tenthsFor(c.celsius);
    const QString path = folder.filePath(QStringLiteral("frame.bin"));
    ASSERT_TRUE(BinWriter::writeFile(path, values));
    openAsStartFile(path);
    ASSERT_EQ(state.image.gImageType, CurrentImage::Sit);
    for (const Case &c : cases) {
        pointAt(c.x, c.y);
        EXPECT_EQ(panel(3), QStringLiteral("Temp: %1 °C").arg(QLatin1String(c.shown))) << c.x;
    }
}

// Every pixel up to the last column and row shows its own index.
TEST_F(ReadOutTest, PictureWithoutTemperaturesShowsThePaletteIndex)
{
    state.image.gRadiometric = false;
    const int width = state.image.gImageWidth;
    const int height = state.image.gImageHeight;
    ASSERT_EQ(int(state.image.gRows.size()), height);
    const std::pair<int, int> corners[] = {{1, 1}, {width, 1}, {1, height}, {width, height}};
    int index = 10;
    for (const auto &[x, y] : corners)
        state.image.gRows[std::size_t(y - 1)][std::size_t(x - 1)] = index++;
    index = 10;
    for (const auto &[x, y] : corners) {
        pointAt(x, y);
        EXPECT_EQ(panel(3), "Pal: " + QString::number(index++)) << x << ", " << y;
        EXPECT_TRUE(view->Picbuf1->toolTip().isEmpty());
    }
}

TEST_F(ReadOutTest, OtherKindsInterpolateBetweenTheScaleEnds)
{
    state.image.gImagePath = folder.filePath("calibrated.jpg");
    state.gScaleBottomText = "10.0";
    state.gScaleTopText = "50.0";
    state.image.gRows[0][0] = 0;
    state.image.gRows[0][1] = 255;
    state.image.gRows[0][2] = 51;
    pointAt(1, 1);
    EXPECT_EQ(panel(3), "Temp: 10.0 °C");
    pointAt(2, 1);
    EXPECT_EQ(panel(3), "Temp: 50.0 °C");
    pointAt(3, 1);
    EXPECT_EQ(panel(3), "Temp: 18.0 °C");
}

TEST_F(ReadOutTest, OutsideTheImageNoTemperatureIsRead)
{
    state.image.gImageWidth = 100; // the picture reaches further than the image
    pointAt(150, 5);
    EXPECT_EQ(panel(1), "X: 150");
    EXPECT_EQ(panel(3), "Temp: ");
    EXPECT_EQ(view->Picbuf1->toolTip(), "  ");
    state.image.gRadiometric = false;
    pointAt(151, 5);
    EXPECT_EQ(panel(3), "Pal: 0");
}

TEST_F(ReadOutTest, SamePixelRewritesNothingAndClearedPanelsStayEmpty)
{
    pointAt(10, 20);
    frame->setStatusPanelText(3, "marker");
    const QPointF at = twipsOverPixel(10, 20);
    emit view->Picbuf1->MouseMove(0, 0, at.x() + 7, at.y() + 7); // within the same pixel at zoom 2
    EXPECT_EQ(panel(3), "marker");

    emit view->SSPanel1->mouseMove(0, 0, 10, 10);
    EXPECT_TRUE(panel(1).isEmpty() && panel(2).isEmpty() && panel(3).isEmpty());
    pointAt(10, 20);
    EXPECT_TRUE(panel(1).isEmpty());
    pointAt(11, 20);
    EXPECT_EQ(panel(1), "X: 11");

    for (ThreeDPanel *clearing : {view->SSPanel13, view->SSPanel8}) {
        emit clearing->mouseMove(0, 0, 0, 0);
        EXPECT_TRUE(panel(1).isEmpty());
        pointAt(12 + (clearing == view->SSPanel8), 20);
    }
}

TEST_F(ReadOutTest, SilentWhileBusy)
{
    state.gBusy = true;
    pointAt(10, 20);
    EXPECT_TRUE(panel(1).isEmpty());
    EXPECT_EQ(state.gLastPointerX, -1);
}

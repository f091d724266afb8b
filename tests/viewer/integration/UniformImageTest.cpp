#include "ViewerFixture.h"

#include "tools/imagewriters/BinWriter.h"

#include <QLineEdit>

namespace {

// A SIT scene well below the uniform image's temperature, so that its range cannot hold it.
SitFileContents coldScene()
{
    SitFileContents sit;
    sit.dispLevel = -20;
    sit.dispSpan = 2;
    for (int y = 0; y < SitFileContents::Height; ++y) {
        for (int x = 0; x < SitFileContents::Width; ++x)
            sit.setTemperature(x, y, -25 + x / 64.0);
    }
    return sit;
}

using UniformImageTest = ViewerFixture;

TEST_F(UniformImageTest, UniformBinAfterAColdImageIsMappedOverItsOwnValue)
{
    openAsStartFile(writeSit(QStringLiteral("cold.sit"), coldScene()));
    ASSERT_LT(view->RangeV->MaxLimit(), 0);

    const QString bin = folder.filePath(QStringLiteral("plate.bin"));
    ASSERT_TRUE(BinWriter::writeFile(
        bin, std::vector<std::int16_t>(BinWriter::Width * BinWriter::Height, BinWriter::tenthsFor(36.8))));
    openAsStartFile(bin);
    ASSERT_EQ(state.image.gImagePath, bin);

    // Equal ends: the scale is the one value, and the shown range ends there.
    EXPECT_DOUBLE_EQ(view->RangeV->MinLimit(), view->RangeV->MaxLimit());
    EXPECT_NEAR(view->RangeV->MaxLimit(), 36.8, 0.001);
    EXPECT_EQ(view->Text1->text(), "36.7");
    EXPECT_EQ(view->Text2->text(), "36.8");
    EXPECT_EQ(view->Label1[0]->text(), "36.7");
    EXPECT_EQ(view->Label1[2]->text(), "36.8");
    for (const auto &[x, y] : {std::pair{0, 0}, std::pair{160, 120}, std::pair{319, 239}})
        EXPECT_EQ(view->Picbuf1->Picture().Pixel(x, y), 255u) << x << "," << y;
}

} // namespace

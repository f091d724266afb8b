#include "imaging/imagefiles/SitFileReader.h"

#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"

#include <gtest/gtest.h>

namespace {

// The bundled sample: a wall near 20 °C, a hot junction well above the shown range's
// middle, everything inside the camera's limits.
TEST(SampleScene, ReadsBackAsAPlausibleThermalImage)
{
    const QByteArray file = SitWriter::buildFile(sampleScene());
    EXPECT_EQ(file.size(), 156160);
    const SitReadResult result = SitFileReader::readBytes(file, QStringLiteral("sample.sit"));
    ASSERT_TRUE(result.ok);
    const SitImageData &image = result.image;
    EXPECT_GT(image.dataMin, 14.0f);
    EXPECT_LT(image.dataMin, 20.0f);
    EXPECT_GT(image.dataMax, 70.0f);
    EXPECT_LT(image.dataMax, image.upperLimit);
    EXPECT_EQ(image.viewLow, 14.0f);
    EXPECT_EQ(image.viewHigh, 62.0f);
    EXPECT_FLOAT_EQ(image.emissivity, 0.94f);
    EXPECT_FALSE(image.comment.isEmpty());
    EXPECT_EQ(image.soundSource, SitSoundSource::None);
    EXPECT_EQ(image.visiblePosition, 0);
}

} // namespace

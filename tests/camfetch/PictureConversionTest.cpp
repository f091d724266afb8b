#include "downloadwindow/PictureConversion.h"

#include "platform/AppFolders.h"
#include "platform/testing/ScopedFileSizeLimit.h"
#include "platform/testing/TestApplication.h"
#include "tools/sitwriter/SitWriter.h"
#include "tools/soundwriter/SitAttachmentWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

class PictureConversionTest : public ::testing::Test
{
protected:
    void SetUp() override { testApplication(); }
    void TearDown() override { AppFolders::removePrivateTempDir(); }

    // A SIT image at 20 °C, with a visible-light picture when asked.
    QString writeImage(const QString &name, bool withVisible)
    {
        SitAttachmentSpec layout;
        layout.image.fill(20.0);
        if (withVisible) {
            layout.attachmentCode = 2;
            layout.jpeg = SitAttachmentWriter::jpegPicture(640, 480);
        }
        const QString path = dir.filePath(name);
        EXPECT_TRUE(SitAttachmentWriter::writeFile(path, SitAttachmentWriter::buildFile(layout)));
        return path;
    }

    PictureConversion conversionOf(const QString &sitPath) const
    {
        PictureConversion conversion;
        conversion.sitPath = sitPath;
        conversion.bmpPath = dir.filePath(QStringLiteral("picture.bmp"));
        conversion.choices.visibleLight = true;
        return conversion;
    }

    QTemporaryDir dir;
};

// A disk that refuses the visible-light working file: the image is not converted (a picture
// without the part asked for would pass for a whole one) and the file and the system's reason
// are handed on. An image without such a picture needs no working file and converts.
TEST_F(PictureConversionTest, AVisiblePictureTheDiskRefusesLeavesTheImageUnconvertedWithTheReason)
{
    const QString withVisible = writeImage(QStringLiteral("VIS.SIT"), true);
    const QString withoutVisible = writeImage(QStringLiteral("PLAIN.SIT"), false);
    QString refused, plain;
    std::optional<std::vector<PictureBuffer::SaveOrder>> refusedPictures, plainPictures;
    {
        const ScopedFileSizeLimit fullDisk(1024);
        ASSERT_TRUE(fullDisk.inForce());
        refusedPictures = conversionOf(withVisible)(&refused);
        plainPictures = conversionOf(withoutVisible)(&plain);
    }
    EXPECT_FALSE(refusedPictures);
    EXPECT_EQ(refused, AppFolders::tempFile(QStringLiteral("VELNORVIS.JPG")) + QStringLiteral("\r\n")
                           + QString::fromLocal8Bit(std::strerror(EFBIG)));
    ASSERT_TRUE(plainPictures);
    EXPECT_EQ(plainPictures->size(), 1u);
    EXPECT_TRUE(plain.isEmpty());

    QString whyNot;
    const auto pictures = conversionOf(withVisible)(&whyNot);
    ASSERT_TRUE(pictures);
    EXPECT_EQ(pictures->front().picture.width(), 645); // the thermal and the visible-light picture
    EXPECT_TRUE(whyNot.isEmpty());
}

} // namespace

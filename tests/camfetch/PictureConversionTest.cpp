#include "downloadwindow/PictureConversion.h"

#include "imaging/state/SitHeader.h"
#include "platform/AppFolders.h"
#include "platform/testing/ScopedFileSizeLimit.h"
#include "platform/testing/TestApplication.h"
#include "tools/sitwriter/SitWriter.h"
#include "tools/soundwriter/SitAttachmentWriter.h"

#include <QDir>
#include <QFile>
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

// An image that cannot be read for its pictures says why: the system's reason, what stands in
// its place, or how short it is against the least an image takes.
TEST_F(PictureConversionTest, AnImageThatCannotBeReadIsToldWithTheReason)
{
    const QString whole = writeImage(QStringLiteral("WHOLE.SIT"), false);
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString cut = dir.filePath(QStringLiteral("CUT.SIT"));
    QFile cutFile(cut);
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    cutFile.write(bytes.left(1000));
    cutFile.close();
    const QString folder = dir.filePath(QStringLiteral("FOLDER.SIT"));
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case
    {
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("GONE.SIT")), QString::fromLocal8Bit(std::strerror(ENOENT))},
        {folder, QString::fromLocal8Bit(std::strerror(EISDIR))},
        {cut, QStringLiteral("1000 of %1").arg(SitHeader::Size + 2 * SitExportPicture::Width * SitExportPicture::Height)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        PictureConversion conversion = conversionOf(c.path);
        conversion.tooShortReason = QStringLiteral("%1 of %2");
        QString whyNot, whyNotRead;
        EXPECT_FALSE(conversion(&whyNot, &whyNotRead));
        EXPECT_TRUE(whyNot.isEmpty());
        EXPECT_TRUE(whyNotRead.contains(c.reason)) << whyNotRead.toStdString();
    }
}

} // namespace

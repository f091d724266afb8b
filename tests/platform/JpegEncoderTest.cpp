// The direct encoder must give the very file Qt's image writer gives of the same
// true-colour picture, so that exports look as they always did.
#include "platform/JpegEncoder.h"
#include "platform/PictureFile.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

// Encodes through QImageWriter into an in-memory buffer. A failed write is recorded by
// EXPECT_TRUE, but whatever bytes were written are still returned, so the comparison that follows
// fails as well.
QByteArray writtenByQt(const QImage &picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(picture)) << writer.errorString().toStdString();
    return bytes;
}

// Sharp edges and a gradient, so that every block and both chroma planes carry detail.
QImage pattern(int width, int height)
{
    // The format is 32-bit RGB, and each case first asserts that JpegEncoder::takes accepts it.
    // Channels wrap at 256: x = 40 gives red 280 & 0xFF = 24.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 11 + x) & 0xFF, ((x ^ y) * 5) & 0xFF));
    return picture;
}

struct EncodeCase
{
    const char *name;
    int width;
    int height;
    int quality;
    int dotsPerMeter; // 0 keeps the picture's own
};

TEST(JpegEncoder, WritesTheSameBytesAsQtsImageWriter)
{
    // Sizes such as 387 x 240, 17 x 9 and 1 x 1 are not multiples of a JPEG block. 11811 dots per
    // metre is about 300 per inch (11811 x 0.0254 ≈ 300).
    const EncodeCase cases[] = {
        {"export size, quality 95", 387, 240, 95, 0},
        {"one pixel", 1, 1, 95, 0},
        {"odd sides, quality 1", 17, 9, 1, 0},
        {"quality 100", 64, 48, 100, 0},
        {"quality 50, 300 dpi", 40, 30, 50, 11811},
        {"per centimetre", 40, 30, 75, 5000},
        {"large enough to grow the output", 700, 500, 100, 0},
    };
    for (const EncodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture = pattern(c.width, c.height);
        // A zero entry leaves the picture's resolution as QImage created it.
        if (c.dotsPerMeter) {
            picture.setDotsPerMeterX(c.dotsPerMeter);
            picture.setDotsPerMeterY(c.dotsPerMeter);
        }
        // An ASSERT failure ends the whole test, so none of the later cases run.
        ASSERT_TRUE(JpegEncoder::takes(picture));
        QString error;
        const std::optional<QByteArray> bytes = JpegEncoder::encode(picture, c.quality, &error);
        ASSERT_TRUE(bytes) << error.toStdString();
        EXPECT_EQ(*bytes, writtenByQt(picture, c.quality));
        // The general PictureFile path must produce the same bytes for these pictures.
        EXPECT_EQ(PictureFile::encode(picture, PictureFile::JpegCode, c.quality, nullptr), *bytes);
    }
}

TEST(JpegEncoder, OtherPicturesAreLeftToQt)
{
    QImage indexed(8, 8, QImage::Format_Indexed8);
    indexed.setColorCount(256);
    indexed.fill(3);
    // A null QImage is refused as well as an indexed one.
    EXPECT_FALSE(JpegEncoder::takes(indexed));
    EXPECT_FALSE(JpegEncoder::takes(QImage()));
    QString error;
    EXPECT_FALSE(JpegEncoder::encode(indexed, 95, &error));
    EXPECT_FALSE(error.isEmpty());
    // The test expects PictureFile to encode a picture refused by takes and to produce exactly
    // Qt's output.
    const std::optional<QByteArray> throughQt = PictureFile::encode(indexed, PictureFile::JpegCode, 95, nullptr);
    ASSERT_TRUE(throughQt);
    EXPECT_EQ(*throughQt, writtenByQt(indexed, 95));
}

} // namespace

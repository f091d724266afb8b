#include "platform/BmpEncoder.h"
#include "platform/PictureFile.h"

#include "tests/platform/VectorWidths.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

// The file Qt's own image writer makes of the picture.
QByteArray qtBmp(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    EXPECT_TRUE(writer.write(picture));
    return bytes;
}

// Every width's row padding, widths around the vector steps, odd resolutions, a picture's
// every pixel different in each byte: the same bytes as Qt's writer, whichever vector forms
// the processor lends.
TEST(BmpEncoder, WritesTheBytesQtsImageWriterWrites)
{
    forEveryVectorWidth([] {
        for (const int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 321}) {
            for (const int height : {1, 3}) {
                QImage picture(width, height, QImage::Format_RGB32);
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        picture.setPixel(x, y, qRgb(x * 7 + y, 255 - x, (x * 13 + y * 5) & 0xFF));
                picture.setDotsPerMeterX(3780 + width);
                picture.setDotsPerMeterY(2835 - height);
                ASSERT_TRUE(BmpEncoder::takes(picture));
                EXPECT_EQ(BmpEncoder::encode(picture), qtBmp(picture)) << width << " x " << height;
                const std::optional<QByteArray> viaPictureFile =
                    PictureFile::encode(picture, PictureFile::BmpCode, 0, nullptr);
                ASSERT_TRUE(viaPictureFile);
                EXPECT_EQ(*viaPictureFile, qtBmp(picture)) << width << " x " << height;
            }
        }
    });
}

// Pictures of other kinds are left to Qt's writer.
TEST(BmpEncoder, TakesTrueColourPicturesOnly)
{
    EXPECT_FALSE(BmpEncoder::takes(QImage()));
    EXPECT_FALSE(BmpEncoder::takes(QImage(4, 4, QImage::Format_Indexed8)));
    EXPECT_FALSE(BmpEncoder::takes(QImage(4, 4, QImage::Format_ARGB32)));
    EXPECT_TRUE(BmpEncoder::encode(QImage(4, 4, QImage::Format_Indexed8)).isEmpty());
}

} // namespace

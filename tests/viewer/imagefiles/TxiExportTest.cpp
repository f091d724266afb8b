/*
 * Tests the TXI export, which is a plain bitmap carrying the shown temperature range in its two
 * reserved 16-bit header words, as tenths of a degree Celsius. headerWords parses the bottom and
 * top scale texts in the given unit and converts Fahrenheit to Celsius. wordOfTenths folds a value
 * above 32767 to 32767 minus the value, then rounds half to even, and gives nothing when the
 * result still lies outside −32768..32767. fileBytes writes the words into an otherwise unchanged
 * bitmap, and a missing word leaves the encoder's bytes in place.
 */
#include "viewer/imagefiles/TxiExport.h"

#include "platform/PictureFile.h"
#include "platform/testing/ScopedRegionalSettings.h"
#include "viewer/imagefiles/BitmapFileHeader.h"
#include "viewer/imagefiles/TxiRange.h"

#include <gtest/gtest.h>

TEST(TxiExport, RangeEndsBecomeFoldedTenthsOfADegreeCelsius)
{
    struct Case
    {
        const char *bottom;
        const char *top;
        const char *unit;
        std::optional<qint16> low;
        std::optional<qint16> high;
    };
    // Fahrenheit converts as (F − 32) × 5 / 9: 68 gives 20.0, so 200 tenths, and 212 gives 100.0,
    // so 1000. 6553.5 gives 65535, which folds to 32767 − 65535 = −32768. 6553.6 gives −32769, and
    // −3276.9 gives −32769 directly, so neither fits.
    const Case cases[] = {
        {"  20.0", "  35.5", "C", 200, 355},
        {"  68.0", "  95.9", "F", 200, 355}, // 95.9 °F is 35.5 °C
        {" -20.0", "3300.0", "C", -200, -233}, // 33000 folds into 32767 − 33000
        {"-4.0", "212.0", "F", -200, 1000},
        {"0", "255", "C", 0, 2550}, // palette units read as they stand
        {"-3276.8", "6553.5", "C", -32768, -32768}, // the ends that still fit
        {"-3276.9", "6553.6", "C", std::nullopt, std::nullopt}, // left as the encoder wrote them
    };
    for (const Case &c : cases) {
        const TxiHeaderWords words = TxiExport::headerWords(c.bottom, c.top, c.unit);
        EXPECT_EQ(words.low, c.low) << c.bottom << " " << c.unit;
        EXPECT_EQ(words.high, c.high) << c.top << " " << c.unit;
    }
}

TEST(TxiExport, TenthsAreRoundedHalfToEvenAfterTheFold)
{
    // 0.5 and 2.5 round down to the even neighbour, and 1.5 rounds up. Folding comes first:
    // 32767.5 folds to −0.5, which rounds to 0, and 32768 folds to −1.
    const std::pair<double, qint16> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {354.6, 355},
                                               {32767, 32767}, {32767.5, 0}, {32768, -1}};
    for (const auto &[tenths, word] : cases)
        EXPECT_EQ(TxiExport::wordOfTenths(tenths), word) << tenths;
    // A value that is not a number gives no word.
    EXPECT_EQ(TxiExport::wordOfTenths(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

TEST(TxiExport, ScaleTextsAreReadInTheRegionalFormat)
{
    // The German settings use a decimal comma, so "20,0" reads as 20.0.
    ScopedRegionalSettings german(QStringLiteral("de_DE.UTF-8"));
    const TxiHeaderWords words = TxiExport::headerWords("  20,0", "  35,5", "C");
    EXPECT_EQ(words.low, 200);
    EXPECT_EQ(words.high, 355);
}

TEST(TxiExport, OnlyTheTwoReservedWordsDifferFromThePlainBitmap)
{
    // A 7 × 5 indexed picture with a grey table, so the plain bitmap and the TXI are encoded from
    // the same 8-bit data.
    QImage picture(7, 5, QImage::Format_Indexed8);
    QList<QRgb> greys;
    for (int i = 0; i < 256; ++i)
        greys.append(qRgb(i, i, i));
    picture.setColorTable(greys);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, uint(x * 30 + y));
    }
    const std::optional<QByteArray> plain = PictureFile::encode(picture, PictureFile::BmpCode, 0, nullptr);
    QString error;
    const std::optional<QByteArray> txi = TxiExport::fileBytes(picture, {qint16(-200), qint16(-233)}, &error);
    ASSERT_TRUE(plain && txi) << error.toStdString();
    ASSERT_EQ(txi->size(), plain->size());
    for (qsizetype i = 0; i < txi->size(); ++i) {
        // In the bitmap file header, bytes 6–7 and 8–9 are the two reserved words; every other
        // byte must equal the plain encoding.
        if (i < 6 || i > 9) {
            ASSERT_EQ(txi->at(i), plain->at(i)) << "byte " << i;
        }
    }
    const std::optional<BitmapFileHeader> header = BitmapFileHeader::parse(*txi);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->bfReserved1, -200);
    EXPECT_EQ(header->bfReserved2, -233);
    // Reading the words back gives −200 tenths, that is −20.0 °C.
    const TxiRange range = TxiRange::fromWords(header->bfReserved1, header->bfReserved2);
    EXPECT_FLOAT_EQ(range.low, -20.0f);

    // With no high word, bytes 8–9 stay as the plain encoder wrote them.
    const std::optional<QByteArray> lowOnly = TxiExport::fileBytes(picture, {qint16(150), std::nullopt}, &error);
    ASSERT_TRUE(lowOnly);
    EXPECT_EQ(BitmapFileHeader::parse(*lowOnly)->bfReserved1, 150);
    EXPECT_EQ(lowOnly->mid(8, 2), plain->mid(8, 2));
    // A null picture gives no file bytes.
    EXPECT_FALSE(TxiExport::fileBytes(QImage(), {}, &error));
}

/*
 * Checks how TxiFile turns a scale's bottom and top texts into two signed 16-bit words and writes
 * them into a bitmap. WordsFor reads each text in the regional number format and converts
 * Fahrenheit to Celsius in tenths. It folds any value above 32767 to 32767 minus the value, rounds
 * half to even afterwards, and gives no word when the result leaves the qint16 range. Write must
 * produce the plain BMP encoding of the picture with only the header's two reserved words
 * replaced.
 */
#include "viewer/mainwindow/TxiFile.h"

#include "imaging/imagefiles/BitmapFileHeader.h"
#include "imaging/imagefiles/TxiRange.h"
#include "platform/PictureBuffer.h"
#include "platform/PictureFile.h"
#include "platform/testing/ScopedRegionalSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(TxiFile, RangeEndsBecomeFoldedTenthsOfADegreeCelsius)
{
    // One row per scale: the texts as the dialog holds them, leading blanks included, the unit
    // letter, and the expected words, where std::nullopt means no word is produced.
    struct Case
    {
        const char *bottom;
        const char *top;
        const char *unit;
        std::optional<qint16> low;
        std::optional<qint16> high;
    };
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
        const TxiFile::Words words = TxiFile::WordsFor(c.bottom, c.top, c.unit);
        EXPECT_EQ(words.low, c.low) << c.bottom << " " << c.unit;
        EXPECT_EQ(words.high, c.high) << c.top << " " << c.unit;
    }
}

TEST(TxiFile, TenthsAreRoundedHalfToEvenAfterTheFold)
{
    // Half-tenths show the rounding. 0.25 is 2.5 tenths and goes to 2. 3276.75 is 32767.5 tenths,
    // folds to -0.5 and rounds to 0, whereas rounding before the fold would give 32768 and then
    // -1, the word 3276.8 gets.
    const std::pair<const char *, qint16> cases[] = {{"0.05", 0},      {"0.15", 2},     {"0.25", 2}, {"-0.25", -2},
                                                     {"35.46", 355},   {"3276.7", 32767}, {"3276.75", 0},
                                                     {"3276.8", -1}};
    for (const auto &[text, word] : cases) {
        const TxiFile::Words words = TxiFile::WordsFor(text, text, "C");
        EXPECT_EQ(words.low, word) << text;
        EXPECT_EQ(words.high, word) << text;
    }
}

TEST(TxiFile, ScaleTextsAreReadInTheRegionalFormat)
{
    // Under the German settings the comma is the decimal mark, so "20,0" must read as 20.0.
    ScopedRegionalSettings german(QStringLiteral("de_DE.UTF-8"));
    const TxiFile::Words words = TxiFile::WordsFor("  20,0", "  35,5", "C");
    EXPECT_EQ(words.low, 200);
    EXPECT_EQ(words.high, 355);
}

TEST(TxiFile, OnlyTheTwoReservedWordsDifferFromThePlainBitmap)
{
    PictureBuffer picture;
    ASSERT_TRUE(picture.CreateImage(8, 7, 5, 0));
    for (int y = 0; y < 5; ++y) {
        std::vector<qint32> row(7);
        for (int x = 0; x < 7; ++x)
            row[std::size_t(x)] = x * 30 + y;
        picture.WriteRow(y, row);
    }
    // The reference is the same picture encoded as an ordinary BMP. The TXI must match it byte for
    // byte except at offsets 6 to 9, where the BMP file header keeps bfReserved1 and bfReserved2.
    const std::optional<QByteArray> plain = PictureFile::encode(picture.PictureObject(), PictureFile::BmpCode, 0, nullptr);
    QTemporaryDir folder;
    const auto written = [&folder](const QString &name) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QString error;
    ASSERT_TRUE(TxiFile::Write(picture, folder.filePath("a.txi"), {qint16(-200), qint16(-233)}, &error))
        << error.toStdString();
    const QByteArray txi = written("a.txi");
    ASSERT_TRUE(plain);
    ASSERT_EQ(txi.size(), plain->size());
    for (qsizetype i = 0; i < txi.size(); ++i) {
        if (i < 6 || i > 9) {
            ASSERT_EQ(txi.at(i), plain->at(i)) << "byte " << i;
        }
    }
    const std::optional<BitmapFileHeader> header = BitmapFileHeader::parse(txi);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->bfReserved1, -200);
    EXPECT_EQ(header->bfReserved2, -233);
    EXPECT_FLOAT_EQ(TxiRange::fromWords(header->bfReserved1, header->bfReserved2).low, -20.0f);

    // A missing high word leaves bytes 8 and 9 as the BMP encoder wrote them, while the low word
    // is still stored.
    ASSERT_TRUE(TxiFile::Write(picture, folder.filePath("b.txi"), {qint16(150), std::nullopt}, &error));
    EXPECT_EQ(BitmapFileHeader::parse(written("b.txi"))->bfReserved1, 150);
    EXPECT_EQ(written("b.txi").mid(8, 2), plain->mid(8, 2));
    // An empty picture makes Write fail, and no file may be left behind.
    EXPECT_FALSE(TxiFile::Write(PictureBuffer(), folder.filePath("c.txi"), {}, &error));
    EXPECT_FALSE(QFile::exists(folder.filePath("c.txi")));
}

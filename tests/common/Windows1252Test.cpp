/*
 * Tests conversion between Windows-1252 bytes and QString, both ways. It also tests the
 * fixed-width text fields, which drop NULs when read and pad with NULs when written.
 * KeepWindows1252 is tested too; it leaves out characters the encoding cannot hold.
 */
#include "common/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, DecodesTheRangeWhereItDiffersFromLatin1)
{
    const struct
    {
        uchar byte;
        char16_t character;
    } cases[] = {{0x80, u'€'}, {0x8A, u'Š'}, {0x92, u'\u2019'}, {0x96, u'–'}, {0x99, u'™'}, {0x9F, u'Ÿ'},
                 {0x81, 0x0081}, {0xB0, u'°'}, {0xE9, u'é'}, {0x41, u'A'}, {0x00, 0x0000}};
    for (const auto &c : cases) {
        // Each byte goes through a one-byte view, so 0x00 is decoded as a character too.
        const char byte = char(c.byte);
        EXPECT_EQ(DecodeWindows1252(QByteArrayView(&byte, 1)), QString(QChar(c.character))) << int(c.byte);
    }
}

TEST(Windows1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // All 256 bytes, the unassigned ones and NUL among them, must come back unchanged.
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all)), all);
}

TEST(Windows1252, UnmappableCharactersBecomeQuestionMarks)
{
    // € gives 0x80, ü gives 0xFC and ß gives 0xDF. The literal is split before "e" because a hex
    // escape would take it as another digit.
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("€uro Grüße")), QByteArray("\x80uro Gr\xFC\xDF" "e"));
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("日本")), QByteArray("??"));
    // one character outside the basic plane is one question mark
    EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("a\xF0\x9F\x94\xA5" "b")), QByteArray("a?b"));
}

TEST(Windows1252, FixedTextDropsEveryNul)
{
    // DecodeFixedText drops NULs wherever they stand, while DecodeWindows1252 keeps them, as the
    // length of 3 shows.
    const QByteArray field("AB\0\0C \0\xE9", 8);
    EXPECT_EQ(DecodeFixedText(field), QStringLiteral("ABC é"));
    EXPECT_EQ(DecodeFixedText(QByteArray(20, '\0')), QString());
    EXPECT_EQ(DecodeWindows1252(QByteArrayView("A\0B", 3)).size(), 3);
}

TEST(Windows1252, FixedTextIsCutAndPaddedToItsWidth)
{
    // Width 5 pads "Hi" with three NULs and cuts "Hello world" to "Hello"; a negative width gives
    // an empty array.
    EXPECT_EQ(EncodeFixedText(QStringLiteral("Hi"), 5), QByteArray("Hi\0\0\0", 5));
    EXPECT_EQ(EncodeFixedText(QStringLiteral("Hello world"), 5), QByteArray("Hello"));
    EXPECT_EQ(EncodeFixedText(QString(), 3), QByteArray(3, '\0'));
    EXPECT_EQ(EncodeFixedText(QStringLiteral("x"), -1), QByteArray());
}

TEST(Windows1252, KeepingLeavesOutWhatWouldBecomeAQuestionMark)
{
    const struct
    {
        const char *utf8;
        const char *kept;
    } cases[] = {{"€ő", "€"},
                 {"Grüße – 5 °C", "Grüße – 5 °C"},
                 {"日本 a", " a"},
                 {"a\xF0\x9F\x94\xA5" "b", "ab"}, // outside the basic plane: both halves go
                 {"line\r\nnext\x01", "line\r\nnext\x01"},
                 {"\xC2\x81\xC2\x8D", "\xC2\x81\xC2\x8D"}, // unassigned bytes survive as their control characters
                 {"\xC2\x80", ""}}; // U+0080 has no byte: 0x80 is "€"
    for (const auto &c : cases) {
        const QString kept = KeepWindows1252(QString::fromUtf8(c.utf8));
        EXPECT_EQ(kept, QString::fromUtf8(c.kept)) << c.utf8;
        // Whatever is kept must survive encoding and decoding unchanged.
        EXPECT_EQ(DecodeWindows1252(EncodeWindows1252(kept)), kept) << c.utf8;
    }
}

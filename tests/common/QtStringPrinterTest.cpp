// Qt's strings as gtest shows them when a comparison fails (tests/main/QtStringPrinter.h): this
// source does not include the printer, as no test source does, and still gets it.

#include <QStringList>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(QtStringPrinter, ShowsTheTextWithEveryCharacterBeyondAsciiByItsCode)
{
    EXPECT_EQ(testing::PrintToString(QStringLiteral("Palette \"HOT\" \\ 1")), "\"Palette \\\"HOT\\\" \\\\ 1\"");
    EXPECT_EQ(testing::PrintToString(QString()), "\"\"");
    // A no-break space and a line end read apart from what they resemble; a lone surrogate is
    // no text to read.
    EXPECT_EQ(testing::PrintToString(QString::fromUtf16(u"Grün\u00A0\n")),
              "\"Gr\\u00FCn\\u00A0\\u000A\"\n    As Text: \"Grün\u00A0\n\"");
    EXPECT_EQ(testing::PrintToString(QString::fromUtf16(u"Grün\xD800")), "\"Gr\\u00FCn\\uD800\"");
    EXPECT_EQ(testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b")}), "{ \"a\", \"b\" }");
}

TEST(QtStringPrinter, AFailedComparisonShowsBothTexts)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringLiteral("Farbe"), QStringLiteral("Grün")), "Which is: \"Farbe\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringLiteral("Farbe"), QStringLiteral("Grün")), "As Text: \"Grün\"");
}

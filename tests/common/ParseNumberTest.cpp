/*
 * Checks ParseNumber and ParseFileNumber. ParseNumber reads a number by the current regional
 * separators and otherwise falls back to its leading number. ParseFileNumber takes the point as
 * the decimal point in every region, skips blanks inside the number and accepts E or D exponents.
 * Each case carries a locale, set by ScopedRegionalSettings during the check, and UTF-8 text.
 * caseName turns that text into a test name by spelling out the signs and separators that decide
 * the result.
 */
#include "common/FileNumber.h"
#include "common/ParseNumber.h"

#include "platform/testing/ScopedRegionalSettings.h"
#include "tests/main/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase
{
    const char *locale;
    const char *text; // UTF-8
    double expected;
};

// Prints a failing case as its locale and quoted text.
void PrintTo(const NumberCase &c, std::ostream *out)
{
    *out << c.locale << " \"" << c.text << "\"";
}

// A case's name: its locale and its text, whose signs and separators decide the number and are
// spelt out ("3.1" reads "3_point_1").
std::string caseName(const testing::TestParamInfo<NumberCase> &info)
{
    // Replaces each sign and separator with a spelt word, e.g. "-12.5" becomes
    // "_minus_12_point_5".
    std::string spelt;
    for (const char *c = info.param.text; *c; ++c) {
        switch (*c) {
        case '.': spelt += "_point_"; break;
        case ',': spelt += "_comma_"; break;
        case ' ': spelt += "_blank_"; break;
        case '-': spelt += "_minus_"; break;
        case '+': spelt += "_plus_"; break;
        default: spelt += *c;
        }
    }
    std::string text = CaseName::of(spelt);
    // Drops one leading underscore left by a leading sign and one trailing underscore left by a
    // trailing separator, but keeps a lone "_" so the name is not empty.
    if (text.size() > 1 && text.front() == '_')
        text.erase(0, 1);
    if (text.size() > 1 && text.back() == '_')
        text.pop_back();
    // The locale goes first, so the same text under two regions gets two different names.
    return CaseName::join(info.param.locale, text);
}

class ParseNumberTest : public ::testing::TestWithParam<NumberCase>
{
};

class ParseFileNumberTest : public ::testing::TestWithParam<NumberCase>
{
};

} // namespace

TEST_P(ParseNumberTest, ReadsUnderRegionalSettings)
{
    const NumberCase &c = GetParam();
    // The region is set before the text is read, since the separators depend on it.
    const ScopedRegionalSettings regional(QString::fromLatin1(c.locale));
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so 25.3 parsed in another way still
    // matches.
    EXPECT_DOUBLE_EQ(ParseNumber(QString::fromUtf8(c.text)), c.expected);
}

// Text without a number, such as "", "°C" or "x12", gives 0. Blanks between digits are skipped ("1
// 2 3x" is 123), a carriage return ends the number ("1\r2" is 1), and an out-of-range exponent
// gives 0 rather than infinity.
INSTANTIATE_TEST_SUITE_P(
    English, ParseNumberTest,
    ::testing::Values(NumberCase{"en_US", "", 0}, NumberCase{"en_US", "°C", 0}, NumberCase{"en_US", "°12", 0},
                      NumberCase{"en_US", "-12.5°C", -12.5}, NumberCase{"en_US", "-12.5 °F", -12.5},
                      NumberCase{"en_US", "37", 37}, NumberCase{"en_US", " 12.5 ", 12.5},
                      NumberCase{"en_US", "+4", 4}, NumberCase{"en_US", "1,234.5", 1234.5},
                      NumberCase{"en_US", "1e3", 1000},
                      // not a whole number: its leading number
                      NumberCase{"en_US", "25.3 C", 25.3}, NumberCase{"en_US", "12.5.3", 12.5},
                      NumberCase{"en_US", "- 5", -5}, NumberCase{"en_US", "1 2 3x", 123},
                      NumberCase{"en_US", "1\r2", 1},
                      NumberCase{"en_US", "abc", 0}, NumberCase{"en_US", "x12", 0},
                      // beyond the double range
                      NumberCase{"en_US", "1e999", 0}, NumberCase{"en_US", "1e999 K", 0},
                      // longer than the usual number text
                      NumberCase{"en_US", "0.0000000000000000000000000000000000000000000000000000000000000000000000125e72", 12.5},
                      NumberCase{"en_US", "-0.0000000000000000000000000000000000000000000000000000000000000000000000125e72 x", -12.5}),
                         caseName);

// Under German settings the point is grouping and the comma is the decimal point, so "3.1" reads
// 31. A text that is not a regional number, such as "25,3 C", falls back to its leading number
// with the point as decimal, which stops at the comma and gives 25.
INSTANTIATE_TEST_SUITE_P(
    German, ParseNumberTest,
    ::testing::Values(NumberCase{"de_DE.UTF-8", "12,5", 12.5}, NumberCase{"de_DE.UTF-8", "-12,5°C", -12.5},
                      NumberCase{"de_DE.UTF-8", "1.234,5", 1234.5},
                      // the point is the grouping character wherever it stands
                      NumberCase{"de_DE.UTF-8", "3.1", 31}, NumberCase{"de_DE.UTF-8", "1.2.3", 123},
                      NumberCase{"de_DE.UTF-8", "37", 37}, NumberCase{"de_DE.UTF-8", "°", 0},
                      // not a regional number: leading number with "." as the point
                      NumberCase{"de_DE.UTF-8", "25.3 C", 25.3}, NumberCase{"de_DE.UTF-8", "25,3 C", 25},
                      NumberCase{"de_DE.UTF-8", "Grad", 0}, NumberCase{"de_DE.UTF-8", "", 0}),
                         caseName);

INSTANTIATE_TEST_SUITE_P(OtherLocales, ParseNumberTest,
                         ::testing::Values(NumberCase{"es_ES.UTF-8", "0,95", 0.95},
                                           // a typed space stands for the French narrow grouping blank
                                           NumberCase{"fr_FR.UTF-8", "1 234,5", 1234.5}),
                         caseName);

// Run under de_DE as well to show that the region does not turn the point into grouping here.
TEST_P(ParseFileNumberTest, AlwaysTakesThePointAsDecimalPoint)
{
    const NumberCase &c = GetParam();
    const ScopedRegionalSettings regional(QString::fromLatin1(c.locale));
    EXPECT_DOUBLE_EQ(ParseFileNumber(QString::fromUtf8(c.text)), c.expected);
}

// Here the comma is not a separator ("1,5" reads 1), D serves as an exponent letter like E ("2D-1"
// is 0.2), an exponent with no digits is ignored ("7E+" is 7), and blanks are skipped even inside
// the exponent ("2 E - 1" is 0.2).
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFileNumberTest,
    ::testing::Values(NumberCase{"de_DE.UTF-8", "3.1", 3.1}, NumberCase{"de_DE.UTF-8", "3.1I", 3.1},
                      NumberCase{"de_DE.UTF-8", "1,5", 1}, NumberCase{"de_DE.UTF-8", "00200001", 200001},
                      NumberCase{"en_US", "3.1", 3.1}, NumberCase{"en_US", "", 0},
                      NumberCase{"en_US", " -.5", -0.5}, NumberCase{"en_US", "1 2\t3\n4", 1234},
                      // a carriage return is not skipped: it ends the number
                      NumberCase{"en_US", "1\r2", 1}, NumberCase{"en_US", "\r5", 0},
                      NumberCase{"en_US", "12\r\n", 12},
                      NumberCase{"en_US", "2E2", 200}, NumberCase{"en_US", "2D-1", 0.2},
                      NumberCase{"en_US", "7E", 7}, NumberCase{"en_US", "7E+", 7},
                      NumberCase{"en_US", "NOTE0001", 0}, NumberCase{"en_US", ".", 0},
                      NumberCase{"en_US", "-", 0}, NumberCase{"en_US", "1e400", 0},
                      NumberCase{"en_US", "2E-", 2}, NumberCase{"en_US", "2 E - 1", 0.2},
                      // longer than the usual number text
                      NumberCase{"en_US", "0.00000000000000000000000000000000000000000000000000000000000000000000000125E73", 12.5},
                      NumberCase{"en_US", "1234567890123456789012345678901234567890123456789012345678901234567890D-65", 12345.678901234567}),
                         caseName);

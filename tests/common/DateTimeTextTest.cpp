#include "common/DateTimeText.h"

#include "platform/testing/ScopedRegionalSettings.h"

#include <gtest/gtest.h>

namespace {

struct TextCase
{
    const char *camera;
    const char *shown;
};

void PrintTo(const TextCase &c, std::ostream *out)
{
    *out << '"' << c.camera << '"';
}

class CameraDateTextTest : public ::testing::TestWithParam<TextCase>
{
};

class CameraTimeTextTest : public ::testing::TestWithParam<TextCase>
{
};

} // namespace

TEST_P(CameraDateTextTest, ShowsMonthDayFourDigitYear)
{
    EXPECT_EQ(CameraDateText(QString::fromLatin1(GetParam().camera)), QString::fromLatin1(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraDateTextTest,
                         ::testing::Values(TextCase{"070305", "3/05/2007"}, TextCase{"050317", "3/17/2005"},
                                           TextCase{"991231", "12/31/1999"},
                                           // two-digit years below 30 are in the 2000s
                                           TextCase{"290101", "1/01/2029"}, TextCase{"300101", "1/01/1930"},
                                           TextCase{"000229", "2/29/2000"},
                                           // a text that is no date stays as built
                                           TextCase{"010229", "02/29/01"}, TextCase{"071305", "13/05/07"},
                                           TextCase{"070300", "03/00/07"}, TextCase{"      ", "  /  /  "},
                                           TextCase{"07AB05", "AB/05/07"}, TextCase{"0703", "03//07"}));

TEST_P(CameraTimeTextTest, ShowsTwelveHourClock)
{
    EXPECT_EQ(CameraTimeText(QString::fromLatin1(GetParam().camera)), QString::fromLatin1(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraTimeTextTest,
                         ::testing::Values(TextCase{"134509", "1:45:09 PM"}, TextCase{"080000", "8:00:00 AM"},
                                           TextCase{"000000", "12:00:00 AM"}, TextCase{"120000", "12:00:00 PM"},
                                           TextCase{"235959", "11:59:59 PM"},
                                           // the hour is read as a number
                                           TextCase{"8 0000", "8:00:00 AM"},
                                           // a text that is no time stays as built
                                           TextCase{"236000", "23:60:00"}, TextCase{"250000", "25:00:00"},
                                           TextCase{"12ab00", "12:ab:00"}, TextCase{"1345", "13:45:"}));

TEST(CameraTimeText, HourIsReadTheSameUnderGermanSettings)
{
    const ScopedRegionalSettings regional(QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(CameraTimeText(u"134509"), QStringLiteral("1:45:09 PM"));
}

TEST(FormatDateTime, PatternsOfTheShownForms)
{
    const QDate date(2005, 3, 17);
    EXPECT_EQ(FormatDate(date, u"m/dd/yyyy"), QStringLiteral("3/17/2005"));
    EXPECT_EQ(FormatDate(date, u"d/mm/yyyy"), QStringLiteral("17/03/2005"));
    EXPECT_EQ(FormatDate(date, u"mm/dd/yyyy"), QStringLiteral("03/17/2005"));
    EXPECT_EQ(FormatDate(date, u"mm/dd/yy"), QStringLiteral("03/17/05"));
    const QTime time(14, 30, 5);
    EXPECT_EQ(FormatTime(time, u"h:nn:ss AM/PM"), QStringLiteral("2:30:05 PM"));
    EXPECT_EQ(FormatTime(time, u"hh:nn:ss AM/PM"), QStringLiteral("02:30:05 PM"));
    EXPECT_EQ(FormatTime(time, u"hh:nn:ss"), QStringLiteral("14:30:05"));
}

TEST(ShownDate, AcceptsFourDigitYears)
{
    EXPECT_EQ(ShownDate(QStringLiteral("3/5/2031")), QStringLiteral("3/05/2031"));
    EXPECT_EQ(ShownDate(QStringLiteral("3/5/203")), QStringLiteral("3/5/203"));
}

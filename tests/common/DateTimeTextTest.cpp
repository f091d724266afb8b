/*
 * Tests for the text forms of camera dates and times. CameraDateText and CameraTimeText turn the
 * YYMMDD and HHMMSS header fields into shown dates and times. FormatDate and FormatTime fill
 * patterns such as "m/dd/yyyy", and ShownDate and ShownTime check built texts. Fixed cases state
 * the rules. Exhaustive and random inputs are then compared with PlainDateTimeText, under several
 * regional settings, so the two must agree character for character wherever a locale could sway
 * number reading.
 */
#include "common/DateTimeText.h"

#include "tests/common/PlainDateTimeText.h"

#include "platform/testing/ScopedRegionalSettings.h"
#include "tests/main/CaseName.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A raw camera field and the text expected on screen. Only the camera text is printed and used as
// the case name.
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

// Fields are read as year, month, day. "070305" gives 3/05/2007: the month loses its leading zero,
// the day keeps it and the year gets its century. An impossible date such as 2001-02-29 falls back
// to the built MM/DD/YY text.
INSTANTIATE_TEST_SUITE_P(Cases, CameraDateTextTest,
                         ::testing::Values(TextCase{"070305", "3/05/2007"}, TextCase{"050317", "3/17/2005"},
                                           TextCase{"991231", "12/31/1999"},
                                           // two-digit years below 30 are in the 2000s
                                           TextCase{"290101", "1/01/2029"}, TextCase{"300101", "1/01/1930"},
                                           TextCase{"000229", "2/29/2000"},
                                           // a text that is no date stays as built
                                           TextCase{"010229", "02/29/01"}, TextCase{"071305", "13/05/07"},
                                           TextCase{"070300", "03/00/07"}, TextCase{"      ", "  /  /  "},
                                           TextCase{"07AB05", "AB/05/07"}, TextCase{"0703", "03//07"},
                                           // blanks around the built text are dropped, inner ones are not
                                           TextCase{"07 305", "3/05/2007"}, TextCase{"0 0305", "3/05/2000"},
                                           TextCase{"0703 5", "03/ 5/07"}, TextCase{"", "//"}),
                         [](const testing::TestParamInfo<TextCase> &info) { return CaseName::of(info.param.camera); });

TEST_P(CameraTimeTextTest, ShowsTwelveHourClock)
{
    EXPECT_EQ(CameraTimeText(QString::fromLatin1(GetParam().camera)), QString::fromLatin1(GetParam().shown));
}

// The hour becomes twelve-hour, with 00 shown as 12 AM. Because the hour field is parsed as a
// typed number, a leading blank, point or degree sign changes it. Invalid results, such as minute
// 60 or hour -1, keep the built HH:MM:SS text.
INSTANTIATE_TEST_SUITE_P(Cases, CameraTimeTextTest,
                         ::testing::Values(TextCase{"134509", "1:45:09 PM"}, TextCase{"080000", "8:00:00 AM"},
                                           TextCase{"000000", "12:00:00 AM"}, TextCase{"120000", "12:00:00 PM"},
                                           TextCase{"235959", "11:59:59 PM"},
                                           // the hour is read as a number
                                           TextCase{"8 0000", "8:00:00 AM"},
                                           // a text that is no time stays as built
                                           TextCase{"236000", "23:60:00"}, TextCase{"250000", "25:00:00"},
                                           TextCase{"12ab00", "12:ab:00"}, TextCase{"1345", "13:45:"},
                                           // any hour text goes the way of a typed number
                                           TextCase{" 84509", "8:45:09 AM"}, TextCase{".54509", "1:45:09 AM"},
                                           TextCase{"\xb0" "54509", "12:45:09 AM"}, TextCase{"-14509", "-1:45:09"},
                                           TextCase{"13450 ", "1:45:00 PM"}, TextCase{"", "0::"}),
                         [](const testing::TestParamInfo<TextCase> &info) { return CaseName::of(info.param.camera); });

// German settings use a comma as the decimal sign, so this checks that the hour is not read by the
// locale.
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

// Every field of every pattern, padded as QString::arg pads numbers, over years from the
// first century to the tenth millennium and every time of a day.
TEST(FormatDateTime, FieldsAsArgPadsThem)
{
    // Zero-pads a number to the given width, for example 7 at width 4 becomes "0007".
    const auto padded = [](int value, int width) {
        return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    };
    // Years of one to four digits show that yyyy always pads to four and yy keeps the last two
    // digits, so year 1 gives "0001" and "01".
    for (const int year : {1, 9, 10, 99, 100, 999, 1000, 1999, 2000, 2005, 2029, 2030, 9999}) {
        for (int month = 1; month <= 12; ++month) {
            // The day is month + 17, which runs from 18 to 29, a day every month has, even
            // February in a common year.
            const QDate date(year, month, month + 17);
            const QString expected = QString::number(month) + QLatin1Char('/') + padded(date.day(), 2)
                + QLatin1Char('/') + padded(year, 4) + QLatin1Char(' ') + padded(month, 2) + QLatin1Char(' ')
                + padded(year % 100, 2) + QLatin1Char(' ') + QString::number(date.day());
            EXPECT_EQ(FormatDate(date, u"m/dd/yyyy mm yy d"), expected) << year << "-" << month;
        }
    }
    // A step of 7 seconds passes through every hour and many minute and second values without
    // looping over all 86400.
    for (int seconds = 0; seconds < 24 * 3600; seconds += 7) {
        const QTime time = QTime(0, 0).addSecs(seconds);
        // Hours 0 and 12 both show as 12 on the twelve-hour clock.
        const int twelve = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        const QString expected = QString::number(twelve) + QLatin1Char(':') + padded(time.minute(), 2)
            + QLatin1Char(':') + padded(time.second(), 2)
            + (time.hour() < 12 ? QStringLiteral(" AM ") : QStringLiteral(" PM ")) + padded(twelve, 2);
        ASSERT_EQ(FormatTime(time, u"h:nn:ss AM/PM hh"), expected) << seconds;
        // Without AM/PM in the pattern, h and hh give the 24-hour hour, for example 14 and "14".
        // With AM/PM they give the twelve-hour hour.
        ASSERT_EQ(FormatTime(time, u"hh h"), padded(time.hour(), 2) + QLatin1Char(' ') + QString::number(time.hour()));
    }
}

// A four-digit year lets the day be padded to two digits. A three-digit year leaves the text as it
// was given.
TEST(ShownDate, AcceptsFourDigitYears)
{
    EXPECT_EQ(ShownDate(QStringLiteral("3/5/2031")), QStringLiteral("3/05/2031"));
    EXPECT_EQ(ShownDate(QStringLiteral("3/5/203")), QStringLiteral("3/5/203"));
}

namespace {

// Texts of the given lengths drawn from characters that a header can hold and that the
// reading rules treat apart: digits, blanks of every kind, signs, points, separators,
// exponent letters and the degree sign.
class RandomText
{
public:
    explicit RandomText(unsigned seed) : m_random(seed) {}

    QString next(int minLength, int maxLength)
    {
        // Digits appear three times so that number-like texts come up often. The string's trailing
        // zero is not part of the set.
        static const char16_t characters[] = u"0123456789012345678901234567890 \t\n\r.,-+eED/:A\u00b0\u00a0\u0085\u202f'";
        std::uniform_int_distribution<int> length(minLength, maxLength);
        // The upper bound is size minus 2 because std::size counts the trailing zero of the string
        // literal.
        std::uniform_int_distribution<std::size_t> pick(0, std::size(characters) - 2);
        // The text is created uninitialized, and the loop below then fills every character.
        QString text(length(m_random), Qt::Uninitialized);
        for (QChar &c : text)
            c = QChar(characters[pick(m_random)]);
        return text;
    }

private:
    std::mt19937 m_random;
};

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// Holds the regional setting named by the case for the life of each test, so every comparison runs
// under it.
class CameraTextAgainstPlainTest : public ::testing::TestWithParam<const char *>
{
protected:
    const ScopedRegionalSettings regional{QString::fromLatin1(GetParam())};
};

} // namespace

// Covers every two-digit year and out-of-range months 0 and 13 and days 0 and 32, which is 100 ×
// 14 × 33 = 46200 texts. ASSERT stops at the first mismatch.
TEST_P(CameraTextAgainstPlainTest, EveryNumericDate)
{
    for (int year = 0; year < 100; ++year) {
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                const QString camera = twoDigits(year) + twoDigits(month) + twoDigits(day);
                ASSERT_EQ(CameraDateText(camera), PlainDateTimeText::cameraDateText(camera)) << camera.toStdString();
            }
        }
    }
}

TEST_P(CameraTextAgainstPlainTest, EveryNumericTime)
{
    // Hours up to 25 and minutes and seconds up to 61 cover both edges of every field, which is 26
    // × 62 × 62 = 99944 texts.
    for (int hour = 0; hour <= 25; ++hour) {
        for (int minute = 0; minute <= 61; ++minute) {
            for (int second = 0; second <= 61; ++second) {
                const QString camera = twoDigits(hour) + twoDigits(minute) + twoDigits(second);
                ASSERT_EQ(CameraTimeText(camera), PlainDateTimeText::cameraTimeText(camera)) << camera.toStdString();
            }
        }
    }
}

TEST_P(CameraTextAgainstPlainTest, RandomHeaderCharacters)
{
    // A fixed seed makes the 100000 texts, from 0 to 8 characters each, the same on every run, so
    // a failure can be reproduced.
    RandomText random(2024);
    for (int i = 0; i < 100000; ++i) {
        const QString camera = random.next(0, 8);
        ASSERT_EQ(CameraDateText(camera), PlainDateTimeText::cameraDateText(camera)) << camera.toStdString();
        ASSERT_EQ(CameraTimeText(camera), PlainDateTimeText::cameraTimeText(camera)) << camera.toStdString();
    }
}

TEST_P(CameraTextAgainstPlainTest, RandomBuiltTexts)
{
    RandomText random(31);
    for (int i = 0; i < 100000; ++i) {
        const QString loose = random.next(0, 12);
        ASSERT_EQ(ShownDate(loose), PlainDateTimeText::shownDate(loose)) << loose.toStdString();
        ASSERT_EQ(ShownTime(loose), PlainDateTimeText::shownTime(loose)) << loose.toStdString();
        // These texts are built with the separators already in place, so the date and time checks
        // also reach the parts that follow the split, not only unsplittable strings.
        const QString date = random.next(0, 3) + u'/' + random.next(0, 3) + u'/' + random.next(0, 5);
        ASSERT_EQ(ShownDate(date), PlainDateTimeText::shownDate(date)) << date.toStdString();
        const QString time = random.next(0, 3) + u':' + random.next(0, 3) + u':' + random.next(0, 3);
        ASSERT_EQ(ShownTime(time), PlainDateTimeText::shownTime(time)) << time.toStdString();
    }
}

// Each case runs under US, German, French and Swiss German settings, which differ in their decimal
// and digit-group signs.
INSTANTIATE_TEST_SUITE_P(Regions, CameraTextAgainstPlainTest,
                         ::testing::Values("en_US", "de_DE.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8"),
                         [](const testing::TestParamInfo<const char *> &info) { return CaseName::of(info.param); });

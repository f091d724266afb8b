/*
 * Checks where RegionalSettings gets its decimal separator, group separator and language name. The
 * parameterised cases build settings from a POSIX locale name with fromLocaleName. The other tests
 * set the locale variables with ScopedLocaleEnvironment and build settings with fromEnvironment,
 * or go through current(). The environment tests show which variable decides numbers and which
 * decides the language, and that ScopedRegionalSettings replaces what current() answers only while
 * it lives.
 */
#include "common/RegionalSettings.h"

#include "platform/testing/ScopedRegionalSettings.h"
#include "tests/main/CaseName.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// One locale name with the separators and language name expected from it; the separators are read
// as UTF-8, the names as Latin-1.
struct LocaleCase
{
    const char *localeName;
    const char *decimal;
    const char *group;
    const char *language;
};

// Lets gtest show a case by its locale name alone when it fails.
void PrintTo(const LocaleCase &c, std::ostream *out)
{
    *out << '"' << c.localeName << '"';
}

class RegionalSettingsTest : public ::testing::TestWithParam<LocaleCase>
{
};

// Sets the locale variables for the lifetime of the object; nullptr unsets one.
class ScopedLocaleEnvironment
{
public:
    // values is in the same order as names. Each variable's old value and whether it was set are
    // saved before it is changed, so the destructor can put back exactly what was there.
    ScopedLocaleEnvironment(const char *all, const char *numeric, const char *messages, const char *lang)
    {
        const char *values[] = {all, numeric, messages, lang};
        for (int i = 0; i < 4; ++i) {
            m_saved[i] = qgetenv(names[i]);
            m_wasSet[i] = qEnvironmentVariableIsSet(names[i]);
            if (values[i])
                qputenv(names[i], values[i]);
            else
                qunsetenv(names[i]);
        }
    }
    // Puts every variable back, unsetting each one that was not set before.
    ~ScopedLocaleEnvironment()
    {
        for (int i = 0; i < 4; ++i) {
            if (m_wasSet[i])
                qputenv(names[i], m_saved[i]);
            else
                qunsetenv(names[i]);
        }
    }

private:
    static constexpr const char *names[4] = {"LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANG"};
    QByteArray m_saved[4];
    // Needed beside m_saved because qgetenv gives an empty array both for an unset variable and
    // for one set to empty.
    bool m_wasSet[4] = {};
};

} // namespace

TEST_P(RegionalSettingsTest, ComeFromThePosixLocaleName)
{
    const LocaleCase &c = GetParam();
    const RegionalSettings settings = RegionalSettings::fromLocaleName(QString::fromLatin1(c.localeName));
    EXPECT_EQ(settings.decimalSeparator(), QString::fromUtf8(c.decimal));
    EXPECT_EQ(settings.groupSeparator(), QString::fromUtf8(c.group));
    EXPECT_EQ(settings.languageName(), QString::fromLatin1(c.language));
}

// The expected group separator is a no-break space for de_AT with its euro modifier and Latin-1
// encoding, and a narrow no-break space for fr_FR. C, POSIX, C.UTF-8 and an empty name all give
// ".", "," and "C".
INSTANTIATE_TEST_SUITE_P(Cases, RegionalSettingsTest,
                         ::testing::Values(LocaleCase{"de_DE.UTF-8", ",", ".", "German"},
                                           LocaleCase{"de_AT.ISO-8859-1@euro", ",", "\u00a0", "German"},
                                           LocaleCase{"es_ES.UTF-8", ",", ".", "Spanish"},
                                           LocaleCase{"en_US.UTF-8", ".", ",", "English"},
                                           LocaleCase{"en_GB", ".", ",", "English"},
                                           LocaleCase{"fr_FR.UTF-8", ",", "\u202f", "French"},
                                           LocaleCase{"C", ".", ",", "C"}, LocaleCase{"POSIX", ".", ",", "C"},
                                           LocaleCase{"C.UTF-8", ".", ",", "C"}, LocaleCase{"", ".", ",", "C"}),
                         [](const testing::TestParamInfo<LocaleCase> &info) {
                             return CaseName::of(info.param.localeName);
                         });

TEST(RegionalSettings, NumbersAndLanguageFollowTheirOwnLocaleVariables)
{
    {
        // With LC_ALL and LC_MESSAGES unset, LC_NUMERIC gives the decimal separator and LANG gives
        // the language.
        const ScopedLocaleEnvironment environment(nullptr, "de_DE.UTF-8", nullptr, "es_ES.UTF-8");
        const RegionalSettings settings = RegionalSettings::fromEnvironment();
        EXPECT_EQ(settings.decimalSeparator(), ",");
        EXPECT_EQ(settings.languageName(), "Spanish");
    }
    {
        // LC_MESSAGES, not LANG, decides the language once it is set.
        const ScopedLocaleEnvironment environment(nullptr, "en_US.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8");
        const RegionalSettings settings = RegionalSettings::fromEnvironment();
        EXPECT_EQ(settings.decimalSeparator(), ".");
        EXPECT_EQ(settings.languageName(), "German");
    }
    {
        // LC_ALL outranks LC_NUMERIC, LC_MESSAGES and LANG for both numbers and language.
        const ScopedLocaleEnvironment environment("fr_FR.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8");
        const RegionalSettings settings = RegionalSettings::fromEnvironment();
        EXPECT_EQ(settings.decimalSeparator(), ",");
        EXPECT_EQ(settings.languageName(), "French");
    }
    {
        // With no variable set, the settings are those of C.
        const ScopedLocaleEnvironment environment(nullptr, nullptr, nullptr, nullptr);
        const RegionalSettings settings = RegionalSettings::fromEnvironment();
        EXPECT_EQ(settings.decimalSeparator(), ".");
        EXPECT_EQ(settings.languageName(), "C");
    }
}

TEST(RegionalSettings, TestsReplaceTheCurrentSettings)
{
    const ScopedLocaleEnvironment environment(nullptr, nullptr, nullptr, "en_US.UTF-8");
    // current() is reset after LANG is set, and the test expects it then to report English.
    RegionalSettings::resetCurrent();
    EXPECT_EQ(RegionalSettings::current().languageName(), "English");
    {
        const ScopedRegionalSettings german(QStringLiteral("de_DE.UTF-8"));
        EXPECT_EQ(RegionalSettings::current().decimalSeparator(), ",");
        EXPECT_EQ(RegionalSettings::current().languageName(), "German");
    }
    // Once german leaves its scope, current() reports English again.
    EXPECT_EQ(RegionalSettings::current().languageName(), "English");
}

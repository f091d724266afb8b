/*
 * Checks that GetLanguage takes a stored "Language" setting when there is one and otherwise the
 * language of the current locale. Each parameterised case sets a locale through
 * ScopedRegionalSettings and may first save a setting, then compares the result. In the table,
 * German locales give 1, Spanish ones give 2 and every other locale gives 0. Stored values are
 * used without any range check. The last test passes regional settings built by hand, to show that
 * the locale name is matched without regard to case or surrounding spaces.
 */
#include "platform/Language.h"

#include "platform/SettingsStore.h"
#include "platform/testing/ScopedRegionalSettings.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "tests/main/CaseName.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct LanguageCase
{
    const char *locale;
    // nullopt saves nothing at all, which is not the same case as the stored "-999".
    std::optional<const char *> stored; // nullopt: no setting
    short expected;
};

class GetLanguageTest : public ::testing::TestWithParam<LanguageCase>
{
protected:
    // Each parameterised case gets its own instance, constructed before the test body runs.
    TemporaryConfigHome configHome;
};

} // namespace

TEST_P(GetLanguageTest, StoredSettingOrLocaleLanguage)
{
    const LanguageCase &c = GetParam();
    // The locale is set before any setting is saved, so a stored value has to win over a locale
    // that is already in place.
    const ScopedRegionalSettings regional(QString::fromLatin1(c.locale));
    if (c.stored)
        SettingsStore::SaveSetting("VELNOR", "SOFTWARE", "Language", QString::fromLatin1(*c.stored));
    EXPECT_EQ(GetLanguage(), c.expected);
}

// Worked examples: "1.5" and "2.5" both round half to even and give 2. "40000" is above the 16-bit
// maximum of 32767, so it gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetLanguageTest,
    ::testing::Values(
        // no setting: the locale's language decides
        LanguageCase{"de_DE.UTF-8", std::nullopt, 1}, LanguageCase{"de_AT", std::nullopt, 1},
        LanguageCase{"es_ES.UTF-8", std::nullopt, 2}, LanguageCase{"es_MX.UTF-8", std::nullopt, 2},
        LanguageCase{"fr_FR.UTF-8", std::nullopt, 0}, LanguageCase{"en_US.UTF-8", std::nullopt, 0},
        LanguageCase{"C", std::nullopt, 0},
        // "-999" stands for a missing setting
        LanguageCase{"de_DE.UTF-8", "-999", 1},
        // a stored value wins over the locale, unchecked
        LanguageCase{"fr_FR.UTF-8", "2", 2}, LanguageCase{"de_DE.UTF-8", "0", 0},
        LanguageCase{"es_ES.UTF-8", "1", 1}, LanguageCase{"de_DE.UTF-8", "7", 7},
        // fractions round half to even; no number or out of 16-bit range gives English
        LanguageCase{"fr_FR.UTF-8", "1.5", 2}, LanguageCase{"fr_FR.UTF-8", "2.5", 2},
        LanguageCase{"de_DE.UTF-8", "German", 0}, LanguageCase{"de_DE.UTF-8", "", 0},
        LanguageCase{"de_DE.UTF-8", "40000", 0}, LanguageCase{"es_ES.UTF-8", "-40000", 0}),
                         [](const testing::TestParamInfo<LanguageCase> &info) {
                             const LanguageCase &c = info.param;
                             // Case names must be unique, so every stored case adds its stored
                             // text to the locale. "de_DE.UTF-8" alone therefore could not name
                             // both the "0" case and the "7" case.
                             return CaseName::join(c.locale, c.stored ? CaseName::join("stored", *c.stored) : "no_setting");
                         });

TEST(GetLanguage, LocaleNameIsComparedWithoutRegardToCase)
{
    TemporaryConfigHome configHome;
    // All three spellings, including the one padded with spaces, must give 1.
    for (const char *name : {"german", " GERMAN ", "German"}) {
        const ScopedRegionalSettings regional(RegionalSettings(".", ",", QString::fromLatin1(name)));
        EXPECT_EQ(GetLanguage(), 1) << name;
    }
    // An empty locale name, with no setting saved, gives 0.
    const ScopedRegionalSettings regional(RegionalSettings(".", ",", QString()));
    EXPECT_EQ(GetLanguage(), 0);
}

/*
 * Checks that GetLangString reads the entry at id plus the current ProgramLanguage offset from the
 * installed table, and falls back to the caller's default text when that entry is empty or absent.
 * It also checks that PlatformText words platform messages in the program's language. The language
 * state sits behind static ProgramLanguage calls and is shared between tests. For that reason,
 * every test here installs its own table and ends by restoring an empty table and offset 0.
 */
#include "common/LangStrings.h"
#include "common/PlatformMessage.h"
#include "common/strings/ProgramStringTables.h"
#include "tests/main/CaseName.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each base id has an English entry, a German one at +1000 and a Spanish one at +2000; 1180 is
// left empty so that an empty stored text can be told apart from a missing id.
const StringEntry testEntries[] = {
    {160, "Emissivity"}, {1160, "Emissionsgrad"}, {2160, "Emisividad"},
    {180, "Loading"}, {1180, ""}, {2180, "Cargando"},
};

struct LangStringCase
{
    int offset;
    int id;
    const char *defaultText;
    const char *expected;
};

class LangStringsTest : public ::testing::TestWithParam<LangStringCase>
{
protected:
    // Installed before every parameterized case so the lookup sees only these six entries.
    void SetUp() override { ProgramLanguage::Use(StringTable(testEntries)); }
    // Restores both the table and the offset, since either one left behind would change what later
    // tests read.
    void TearDown() override
    {
        ProgramLanguage::Use(StringTable());
        ProgramLanguage::SetOffset(0);
    }
};

} // namespace

TEST_P(LangStringsTest, TakesTheEntryAtIdPlusOffsetOrTheDefault)
{
    const LangStringCase &c = GetParam();
    ProgramLanguage::SetOffset(c.offset);
    // Example: offset 1000 with id 160 looks up 1160 and gives "Emissionsgrad"; offset 1000 with
    // id 180 finds 1180 empty and returns the default "Loading".
    EXPECT_EQ(GetLangString(c.id, QString::fromUtf8(c.defaultText)), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, LangStringsTest,
                         ::testing::Values(
                             LangStringCase{0, 160, "Emissivity", "Emissivity"},
                             LangStringCase{1000, 160, "Emissivity", "Emissionsgrad"},
                             LangStringCase{2000, 160, "Emissivity", "Emisividad"},
                             LangStringCase{2000, 180, "Loading", "Cargando"},
                             // an empty entry and a missing one both give the default
                             LangStringCase{1000, 180, "Loading", "Loading"},
                             LangStringCase{1000, 999, "Other", "Other"},
                             // a stored language 7 has no table: English defaults everywhere
                             LangStringCase{7000, 160, "Emissivity", "Emissivity"},
                             LangStringCase{2000, std::numeric_limits<int>::max(), "Far", "Far"}),
                         [](const testing::TestParamInfo<LangStringCase> &info) {
                             // Names each case by its offset and id, e.g. offset 2000 with id 180.
                             return CaseName::join("offset", info.param.offset, "id", info.param.id);
                         });

// Not part of the fixture, so it installs and restores the table itself; it shows that a new
// offset takes effect on the next lookup without reinstalling the table.
TEST(ProgramLanguage, OffsetChangesAtRunTime)
{
    ProgramLanguage::Use(StringTable(testEntries));
    ProgramLanguage::SetOffset(1000);
    EXPECT_EQ(ProgramLanguage::Offset(), 1000);
    EXPECT_EQ(GetLangString(160, QStringLiteral("Emissivity")), QStringLiteral("Emissionsgrad"));
    ProgramLanguage::SetOffset(2000);
    EXPECT_EQ(GetLangString(160, QStringLiteral("Emissivity")), QStringLiteral("Emisividad"));
    ProgramLanguage::Use(StringTable());
    ProgramLanguage::SetOffset(0);
}

// The platform's messages follow the program's language; a table that does not word them
// takes Viewer's wording in the same language, and a path that holds a marker stays as it is.
TEST(ProgramLanguage, WordsThePlatformsMessagesInTheProgramsLanguage)
{
    // The path holds "%2" so the expectations show that an argument is put in once and a marker
    // inside it is not filled again by the following argument.
    const QString path = QStringLiteral("/missing/%2.bmp");
    const QString reason = QStringLiteral("No such file or directory");
    ProgramLanguage::Use(viewerStringTable());
    ProgramLanguage::SetOffset(1000);
    EXPECT_EQ(PlatformText(PlatformMessage::CannotWrite, {path, reason}),
              QStringLiteral("/missing/%2.bmp kann nicht geschrieben werden: No such file or directory"));
    ProgramLanguage::SetOffset(2000);
    EXPECT_EQ(PlatformText(PlatformMessage::CannotWrite, {path, reason}),
              QStringLiteral("No se puede escribir /missing/%2.bmp: No such file or directory"));
    // The test table has no wording for CannotWrite, so the message still comes from Viewer's
    // entry at the current offset 2000, in Spanish.
    ProgramLanguage::Use(StringTable(testEntries));
    EXPECT_EQ(PlatformText(PlatformMessage::CannotWrite, {path, reason}),
              QStringLiteral("No se puede escribir /missing/%2.bmp: No such file or directory"));
    ProgramLanguage::SetOffset(0);
    EXPECT_EQ(PlatformText(PlatformMessage::CannotWrite, {path, reason}),
              QStringLiteral("Cannot write /missing/%2.bmp: No such file or directory"));
    // A language without a table of its own speaks English.
    ProgramLanguage::SetOffset(7000);
    // Offset 7000 has no entries in Viewer's table either, and the English wording is expected.
    EXPECT_EQ(PlatformText(PlatformMessage::CannotWrite, {path, reason}),
              QStringLiteral("Cannot write /missing/%2.bmp: No such file or directory"));
    ProgramLanguage::Use(StringTable());
    ProgramLanguage::SetOffset(0);
}

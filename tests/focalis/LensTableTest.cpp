/*
 * Tests read lens tables from comma-separated bytes: a first line with a lens count and default
 * lens index, then per lens a name, horizontal and vertical field of view, detector width and
 * height, and two focus texts. LensTableItems splits the bytes into items, LensTable::parse reads
 * the count and default and then that many records before adding the "Other - Lens Type" entry,
 * and LoadLensInfo loads a file into FocalisState. The cases pin down how bad counts, short or
 * surplus records, odd numbers, stray commas and text encodings are handled.
 */
#include "focalis/FocalisState.h"
#include "focalis/LensTable.h"
#include "focalis/LensTableItems.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sample records in field order, quoted texts and CRLF line ends.
const QByteArray standardLine = "\"Standard 24\",24,18,320,240,\"2 ft\",\"0.6 m\"\r\n";
const QByteArray wideLine = "\"Wide 45\",45,34,320,240,\"1 ft\",\"0.3 m\"\r\n";
const QByteArray teleLine = "\"Tele 12\",12,9,160,120,\"4 ft\",\"1.2 m\"\r\n";

QStringList names(const LensTable &table)
{
    QStringList result;
    for (const auto &lens : table.lenses)
        result << lens.Name;
    return result;
}

} // namespace

TEST(LensTableItems, SplitsAtCommasAndLineEndsAndKeepsQuotedCommas)
{
    // Spaces around items are trimmed, and a quoted item keeps its comma while text after its
    // closing quote ("tail") is dropped. CR, LF and CRLF all end an item, and the stretch ",\n\n,"
    // yields just one empty item.
    LensTableItems items(" 2 ,1\r\n\"Close-up, 50 mm\" , plain text  ,\n\n,last\r\"q\"tail,x");
    QStringList read;
    while (auto item = items.next())
        read << *item;
    EXPECT_EQ(read, (QStringList{"2", "1", "Close-up, 50 mm", "plain text", "", "last", "q", "x"}));
}

TEST(LensTable, ReadsLensesInFileOrderThenTheOtherEntry)
{
    // The header "2,1" means two lenses with the second as default; the Other entry always comes
    // last.
    const LensTable table = LensTable::parse("2,1\r\n" + standardLine + wideLine);
    EXPECT_EQ(table.lensCount, 2);
    EXPECT_EQ(table.defaultLens, 1);
    ASSERT_EQ(table.lenses.size(), 3);
    EXPECT_EQ(table.lenses[0], (LensInfo{"Standard 24", 24, 18, 320, 240, "2 ft", "0.6 m"}));
    EXPECT_EQ(table.lenses[1], (LensInfo{"Wide 45", 45, 34, 320, 240, "1 ft", "0.3 m"}));
    EXPECT_EQ(table.lenses[2], LensInfo::other());
    EXPECT_EQ(LensInfo::other(), (LensInfo{"Other - Lens Type", 0, 0, 320, 240, "Unknown", ""}));
}

TEST(LensTable, FewerThanOneLensGivesTheOtherEntryAlone)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        qint16 defaultLens;
    };
    // A count below one, or one that is not a number, is empty or does not fit 16 bits, reads no
    // records. The default is still taken from the header, and an empty file leaves it -1.
    const Case cases[] = {
        {"empty file", "", -1},
        {"no lenses, default 3", "0,3\r\n" + standardLine, 3},
        {"negative count", "-2,1\r\n" + standardLine, 1},
        {"count not a number", "many,2\r\n" + standardLine, 2},
        {"empty count", ",2\r\n" + standardLine, 2},
        {"count beyond 16 bits", "40000,1\r\n" + standardLine, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LensTable table = LensTable::parse(c.bytes);
        EXPECT_EQ(table.lensCount, 0);
        EXPECT_EQ(table.defaultLens, c.defaultLens);
        ASSERT_EQ(table.lenses.size(), 1);
        EXPECT_EQ(table.lenses[0], LensInfo::other());
    }
}

TEST(LensTable, CountAndDefaultRoundHalvesToEven)
{
    // Count and default round half to even: 2.5 gives 2, 0.5 gives 0, and 1.5 gives 2.
    EXPECT_EQ(LensTable::parse("2.5,0.5\n" + standardLine + wideLine).lensCount, 2);
    EXPECT_EQ(LensTable::parse("2.5,0.5\n" + standardLine + wideLine).defaultLens, 0);
    EXPECT_EQ(LensTable::parse("1.5,1.5\n" + standardLine + wideLine).lensCount, 2);
    EXPECT_EQ(LensTable::parse("1,abc\n" + standardLine).defaultLens, -1);
    // A default that is not a number leaves -1, or the fallback passed as the second argument.
    EXPECT_EQ(LensTable::parse("1,abc\n" + standardLine, 4).defaultLens, 4);
}

TEST(LensTable, SurplusRecordsAreNotRead)
{
    // Only the counted records are read; the third line is ignored.
    const LensTable table = LensTable::parse("2,1\r\n" + standardLine + wideLine + teleLine);
    EXPECT_EQ(names(table), (QStringList{"Standard 24", "Wide 45", "Other - Lens Type"}));
}

TEST(LensTable, MissingRecordsRepeatTheValuesReadLast)
{
    // A missing third record repeats the second record's values.
    const LensTable table = LensTable::parse("3,0\r\n" + standardLine + wideLine);
    ASSERT_EQ(table.lenses.size(), 4);
    EXPECT_EQ(table.lenses[2], table.lenses[1]);
    EXPECT_EQ(table.lenses[3], LensInfo::other());

    // A record cut short keeps the previous record's values in the fields it lacks.
    const LensTable cut = LensTable::parse("2,0\n" + standardLine + "\"Half\",30");
    EXPECT_EQ(cut.lenses[1], (LensInfo{"Half", 30, 18, 320, 240, "2 ft", "0.6 m"}));

    // No record at all: empty texts and zeros.
    for (const QByteArray &bytes : {QByteArray("2,0\n"), QByteArray("2")}) {
        const LensTable none = LensTable::parse(bytes);
        ASSERT_EQ(none.lenses.size(), 3);
        EXPECT_EQ(none.lenses[0], LensInfo{});
        EXPECT_EQ(none.lenses[1], LensInfo{});
        EXPECT_EQ(none.lenses[2], LensInfo::other());
    }
}

TEST(LensTable, ConvertsNumberItemsByTheirLeadingNumber)
{
    struct Case
    {
        const char *record;
        float hFov;
        float vFov;
        qint16 detW;
        qint16 detH;
    };
    // Numbers come from their leading digits, with inner spaces ignored, so "2 4" reads as 24 and
    // "1e2e" as 100; an item with no number gives 0. Detector sizes round half to even, so 240.5
    // gives 240 and 241.5 gives 242, and a value outside 16 bits gives 0, as does a field of view
    // beyond the float range. Quoted numbers are read the same way.
    const Case cases[] = {
        {"\"a\",12.5deg,abc,320,240,\"\",\"\"", 12.5f, 0.0f, 320, 240},
        {"\"a\",24,18,240.5,241.5,\"\",\"\"", 24, 18, 240, 242},
        {"\"a\",24,18,320.5,321.5,\"\",\"\"", 24, 18, 320, 322},
        {"\"a\", 2 4 ,-1.5e1x,  -3,+7,\"\",\"\"", 24, -15, -3, 7},
        {"\"a\",1e2e,.5,99999,-40000,\"\",\"\"", 100, 0.5f, 0, 0},
        {"\"a\",1e39,18,32767,-32768,\"\",\"\"", 0, 18, 32767, -32768},
        {"\"a\",\"24\",\"18\",\"320\",\"240\",\"\",\"\"", 24, 18, 320, 240},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        const LensTable table = LensTable::parse(QByteArray("1,0\n") + c.record);
        const LensInfo &lens = table.lenses[0];
        EXPECT_EQ(lens.HFov, c.hFov);
        EXPECT_EQ(lens.VFov, c.vFov);
        EXPECT_EQ(lens.DetW, c.detW);
        EXPECT_EQ(lens.DetH, c.detH);
    }
}

TEST(LensTable, QuotedNameKeepsItsCommaAndAnUnquotedOneShiftsTheRest)
{
    const LensTable quoted = LensTable::parse("1,0\n\"Close-up, 50 mm\",24,18,320,240,\"2 in\",\"50 mm\"\n");
    EXPECT_EQ(quoted.lenses[0], (LensInfo{"Close-up, 50 mm", 24, 18, 320, 240, "2 in", "50 mm"}));

    const LensTable unquoted = LensTable::parse("1,0\nClose-up, 50 mm,24,18,320,240,\"2 in\",\"50 mm\"\n");
    // Without quotes, the name ends at its comma and every later field moves one place, so "240"
    // lands in the first focus text and "50 mm" is left over.
    EXPECT_EQ(unquoted.lenses[0], (LensInfo{"Close-up", 50, 24, 18, 320, "240", "2 in"}));
}

TEST(LensTable, DecimalCommaSplitsTheNumberAndShiftsLaterItems)
{
    // A decimal comma splits "24,5" into two items, which shifts the later fields in the same way.
    const LensTable table = LensTable::parse("1,0\n\"a\",24,5,18,320,240,\"x\",\"y\"\n");
    EXPECT_EQ(table.lenses[0], (LensInfo{"a", 24, 5, 18, 320, "240", "x"}));
}

TEST(LensTable, ReadsTextsAsUtf8OrAnsi)
{
    EXPECT_EQ(LensTable::parse("1,0\n\"Objektiv f\xc3\xbcr Nahaufnahmen\",1,1,1,1,\"\",\"\"").lenses[0].Name,
              QString::fromUtf8("Objektiv f\xc3\xbcr Nahaufnahmen"));
    // A byte that is not valid UTF-8 is read in the ANSI code page and gives the same name as the
    // UTF-8 spelling.
    EXPECT_EQ(LensTable::parse("1,0\n\"Objektiv f\xfcr Nahaufnahmen\",1,1,1,1,\"\",\"\"").lenses[0].Name,
              QString::fromUtf8("Objektiv f\xc3\xbcr Nahaufnahmen"));
}

TEST(LoadLensInfo, MissingFileLeavesTheOtherEntryAndTheDefault)
{
    FocalisState state;
    // The preset count shows that loading resets it even when the file cannot be opened; what is
    // left is the single Other entry with its 320-pixel detector width.
    state.gLensCount = 5;
    LoadLensInfo(state, "/nonexistent/LENSINFO.DTA");
    EXPECT_EQ(state.gLensCount, 0);
    EXPECT_EQ(state.gDefaultLens, -1);
    ASSERT_EQ(state.gLensInfo.size(), 1);
    EXPECT_EQ(state.gLensInfo[0].DetW, 320);
}

TEST(LoadLensInfo, ReadsTheShippedSampleTable)
{
    // The build supplies the sample table's path as a macro.
    const QString shipped = QStringLiteral(FOCALIS_SAMPLE_LENS_TABLE);
    ASSERT_TRUE(QFile::exists(shipped));
    FocalisState state;
    LoadLensInfo(state, shipped);
    // Every lens read from the sample must have positive sizes, a horizontal field under 90
    // degrees and both focus texts, and the default must index one of the lenses.
    ASSERT_GE(state.gLensCount, 3);
    EXPECT_EQ(state.gLensInfo.size(), state.gLensCount + 1);
    EXPECT_EQ(state.gLensInfo.back(), LensInfo::other());
    for (qsizetype i = 0; i < state.gLensCount; ++i) {
        const LensInfo &lens = state.gLensInfo[i];
        SCOPED_TRACE(lens.Name.toStdString());
        EXPECT_GT(lens.HFov, 0);
        EXPECT_GT(lens.VFov, 0);
        EXPECT_LT(lens.HFov, 90);
        EXPECT_GT(lens.DetW, 0);
        EXPECT_GT(lens.DetH, 0);
        EXPECT_FALSE(lens.FocusUS.isEmpty());
        EXPECT_FALSE(lens.FocusMetric.isEmpty());
    }
    EXPECT_TRUE(state.gDefaultLens >= 0 && state.gDefaultLens < state.gLensCount);
}

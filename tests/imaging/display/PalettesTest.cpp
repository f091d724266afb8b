/*
 * Tests palette loading from a file into the viewer state and into a pick list, using files built
 * by PaletteRamps and written to a temporary folder. Each load is checked for the message it
 * returns, the 19 tables in gPalettes and the names offered. A fake list records what the loader
 * adds and how often the selection is set, so a kept selection can be told from a reset one.
 * Failure cases check three things: a first failure falls back to grey ramps, later failures keep
 * the last good tables, and one message is returned per run of failures.
 */
#include "imaging/display/PaletteFile.h"
#include "imaging/display/PaletteList.h"
#include "imaging/display/Palettes.h"
#include "imaging/state/ViewerState.h"

#include "tools/palettes/PaletteRamps.h"

#include "platform/PictureBuffer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Stands in for the on-screen list. Names and item data collect in order, and clicks counts every
// selection change, so a test can see whether the selection was set back once or not at all.
class FakePaletteList : public PaletteList
{
public:
    QStringList names;
    QList<int> data;
    int current = -1;
    int clicks = 0;

    int currentIndex() const override { return current; }
    // Resets the selection to -1 like an emptied list, so a kept selection proves the filler saved
    // it and set it back.
    void clear() override
    {
        names.clear();
        data.clear();
        current = -1;
    }
    void addItem(const QString &name, int itemData) override
    {
        names << name;
        data << itemData;
    }
    void setCurrentIndex(int index) override
    {
        current = index;
        ++clicks;
    }
};

struct PaletteFixture : testing::Test
{
    QTemporaryDir dir;
    ViewerState state;
    FakePaletteList list;

    // Every call writes the same palette.dta and replaces the previous content; an open failure is
    // recorded, but the path is still returned.
    QString writeFile(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("palette.dta"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString generatedFile() { return writeFile(PaletteRamps::encodePaletteFile(PaletteRamps::buildPalettes())); }
    QString missingFile() const { return dir.filePath(QStringLiteral("absent.dta")); }
};

TEST_F(PaletteFixture, GeneratedFileRoundTrips)
{
    const PaletteRamps::PaletteSet generated = PaletteRamps::buildPalettes();
    const QByteArray bytes = PaletteRamps::encodePaletteFile(generated);
    ASSERT_EQ(bytes.size(), PaletteFile::Size);
    EXPECT_TRUE(LoadPalettes(state, &list, writeFile(bytes)).isEmpty());
    // Only the 18 stored palettes are compared, because the last table is not in the file and must
    // come out as a copy of palette 0.
    for (int p = 0; p < 18; ++p) {
        for (int e = 0; e < 256; ++e)
            ASSERT_EQ(state.gPalettes[p][e], generated[p][e]) << p << "/" << e;
    }
    EXPECT_EQ(state.gPalettes[18], state.gPalettes[0]);
}

TEST_F(PaletteFixture, GreyScaleIsALinearRampWithTheHotEndWhite)
{
    const PaletteRamps::PaletteSet generated = PaletteRamps::buildPalettes();
    for (int e = 0; e < 256; ++e)
        EXPECT_EQ(generated[0][e], quint32(e) * 0x010101u);
    for (const auto &palette : generated)
        EXPECT_NE(palette[0], palette[255]);
}

TEST_F(PaletteFixture, ValuesPassUnchangedLittleEndian)
{
    QByteArray bytes = PaletteRamps::encodePaletteFile(PaletteRamps::buildPalettes());
    // Bytes 1, 2, 3, 0 read little-endian give 1 + 2×256 + 3×65536 = 197121. Entry 0 of palette 0
    // takes that value unchanged, and the copy in table 18 follows it.
    bytes[0] = 1;
    bytes[1] = 2;
    bytes[2] = 3;
    bytes[3] = 0;
    EXPECT_TRUE(LoadPalettes(state, &list, writeFile(bytes)).isEmpty());
    EXPECT_EQ(state.gPalettes[0][0], 197121u);
    EXPECT_EQ(state.gPalettes[18][0], 197121u);
}

// A file longer than the palettes is no palette file: what the bytes beyond would mean is
// unknown, so none of it is taken, and the message says how long the file is.
TEST_F(PaletteFixture, AFileLongerThanThePalettesIsRefusedWithItsLength)
{
    QByteArray bytes = PaletteRamps::encodePaletteFile(PaletteRamps::buildPalettes());
    bytes.append("trailing bytes");
    // 18432 is 18 × 256 × 4 bytes; the appended text adds 14, which gives the 18446 in the
    // message.
    EXPECT_EQ(LoadPalettes(state, &list, writeFile(bytes)),
              "The palette file palette.dta cannot be read (the file is 18446 bytes long, longer than any such file "
              "(at most 18432)). Every palette shows grey levels.");
    // Nothing was loaded before, so the refusal leaves every table a grey ramp whose top entry is
    // white.
    EXPECT_EQ(state.gPalettes[1][255], 0xFFFFFFu);
}

TEST_F(PaletteFixture, NamesAndTheListWithoutIsotherm)
{
    LoadPalettes(state, &list, generatedFile());
    // Nineteen names exist but the list gets 18, with item data equal to the palette index, so
    // ISOTHERM can never be picked.
    ASSERT_EQ(state.gPaletteNames.size(), 19);
    EXPECT_EQ(state.gPaletteNames[0], QStringLiteral("GRAY SCALE"));
    EXPECT_EQ(state.gPaletteNames[10], QStringLiteral("HOT IRON"));
    EXPECT_EQ(state.gPaletteNames[18], QStringLiteral("ISOTHERM"));
    EXPECT_EQ(state.gIsothermIndex, 18);
    ASSERT_EQ(list.names.size(), 18);
    EXPECT_FALSE(list.names.contains(QStringLiteral("ISOTHERM")));
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(list.data[i], i);
}

TEST_F(PaletteFixture, FillingTheListKeepsTheSelection)
{
    state.gPaletteNames = PaletteNames();
    // On a fresh list the filler selects the first entry.
    FillPaletteCombo(state, list);
    EXPECT_EQ(list.current, 0);
    list.current = 5;
    list.clicks = 0;
    FillPaletteCombo(state, list);
    EXPECT_EQ(list.current, 5);
    // Exactly one selection call after refilling means the index was read before clearing and set
    // back once.
    EXPECT_EQ(list.clicks, 1);
}

TEST_F(PaletteFixture, MissingFileTheFirstTimeGivesGreyRampsAndOneMessage)
{
    const QString message = LoadPalettes(state, &list, missingFile());
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(message.contains(QStringLiteral("palette.dta")));
    for (int p = 0; p < 19; ++p)
        EXPECT_EQ(state.gPalettes[p][200], 200u * 0x010101u);
    EXPECT_EQ(list.names.size(), 18); // the names are set all the same
    EXPECT_TRUE(LoadPalettes(state, &list, missingFile()).isEmpty()); // said once
}

TEST_F(PaletteFixture, MissingOrBrokenFileKeepsTheLastGoodTable)
{
    const PaletteRamps::PaletteSet generated = PaletteRamps::buildPalettes();
    LoadPalettes(state, &list, generatedFile());
    // Corrupting the isotherm copy shows which loads write the tables: the failures below leave it
    // at 0, and only the next good load restores it.
    state.gPalettes[18][3] = 0; // a load restores ISOTHERM; a failed one changes nothing
    EXPECT_FALSE(LoadPalettes(state, &list, missingFile()).isEmpty());
    EXPECT_EQ(state.gPalettes[10][128], generated[10][128]);

    // A short file right after the missing one is a second failure in a row, so there is no new
    // message, and the tables stay those of the first load.
    EXPECT_TRUE(LoadPalettes(state, &list, writeFile(QByteArray(100, '\x7f'))).isEmpty());
    EXPECT_EQ(state.gPalettes[10][128], generated[10][128]);

    EXPECT_TRUE(LoadPalettes(state, &list, generatedFile()).isEmpty());
    EXPECT_EQ(state.gPalettes[18][3], generated[0][3]);
    EXPECT_FALSE(LoadPalettes(state, &list, missingFile()).isEmpty()); // a new failure is said again
}

// A file cut short is told in its number of bytes.
TEST(PaletteFile, AShortFileIsToldInItsNumberOfBytes)
{
    const std::pair<int, const char *> cases[] = {{1, "it holds 1 byte instead of 18432"},
                                                  {100, "it holds 100 bytes instead of 18432"}};
    for (const auto &[length, told] : cases) {
        QString error;
        // The 18432 in the message is PaletteFile::Size; both the singular and the plural byte
        // count are checked.
        EXPECT_FALSE(PaletteFile::decode(QByteArray(length, '\x7f'), &error)) << length;
        EXPECT_EQ(error, QLatin1String(told));
    }
}

TEST_F(PaletteFixture, ApplyPaletteSetsThePictureAndIgnoresShortArrays)
{
    PictureBuffer picture;
    // An 8-bit picture has a 256-entry palette for ApplyPalette to fill.
    picture.CreateImage(8, 4, 4, 0);
    const PaletteRamps::PaletteSet generated = PaletteRamps::buildPalettes();
    ApplyPalette(picture, generated[10]);
    EXPECT_EQ(picture.GetPaletteEntry(255), generated[10][255]);
    EXPECT_EQ(picture.GetPaletteEntry(77), generated[10][77]);
    const std::array<quint32, 3> tooShort{1, 2, 3};
    // Three entries are too few for a palette, so the call leaves the picture's hot-iron entries
    // as they were.
    ApplyPalette(picture, tooShort);
    EXPECT_EQ(picture.GetPaletteEntry(0), generated[10][0]);
}

} // namespace

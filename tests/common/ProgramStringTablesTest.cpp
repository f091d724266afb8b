/*
 * Checks each program's string table. Every entry must have its German partner at +1000 and its
 * Spanish one at +2000, English ids must lie in the program's range, no entry may be empty, and
 * every platform message must be worded in each language. A message the table leaves out falls
 * back to Viewer's entry in the same language. A further list pins exact wordings that callers
 * rely on. Each table is reached through a function, so it is fetched when the test runs.
 */
#include "common/LangStrings.h"
#include "common/PlatformMessage.h"
#include "common/strings/ProgramStringTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

struct ProgramTable
{
    const char *program;
    // Returns the program's shared table by reference and is called inside each test.
    std::function<const StringTable &()> table;
    // The lowest and highest English ids the program may use, both inclusive.
    int lowestId;
    int highestId;
};

// Prints a failing parameter by its program name only.
void PrintTo(const ProgramTable &table, std::ostream *out)
{
    *out << table.program;
}

const ProgramTable programTables[] = {
    {"Viewer", viewerStringTable, 101, 999},
    {"Camfetch", camfetchStringTable, 101, 799},
    {"Focalis", focalisStringTable, 101, 199},
};

class ProgramStringTables : public testing::TestWithParam<ProgramTable>
{
};

TEST_P(ProgramStringTables, EveryEnglishIdHasItsGermanAndSpanishPartnerAndNoOtherIds)
{
    const StringTable &table = GetParam().table();
    // Guards against an empty table, which would pass the loop below without checking anything.
    ASSERT_GT(table.size(), 0);
    for (int id : table.ids()) {
        // Reduces any id to its English base, e.g. 2160 gives 160, and then requires all three
        // language partners of that base.
        const int base = id % 1000;
        SCOPED_TRACE(id);
        EXPECT_GE(id, 101);
        // Ids of 3000 and above would belong to a fourth language, which no table may hold.
        EXPECT_LT(id, 3000);
        EXPECT_TRUE(table.contains(base));
        EXPECT_TRUE(table.contains(base + 1000));
        EXPECT_TRUE(table.contains(base + 2000));
    }
}

TEST_P(ProgramStringTables, EnglishIdsLieInTheProgramsRange)
{
    const ProgramTable &program = GetParam();
    for (int id : program.table().ids()) {
        // Translations are covered by the partner test, so only English ids are checked against
        // the range.
        if (id >= 1000)
            continue;
        EXPECT_GE(id, program.lowestId) << id;
        EXPECT_LE(id, program.highestId) << id;
    }
}

TEST_P(ProgramStringTables, NoEntryIsEmpty)
{
    const StringTable &table = GetParam().table();
    // An empty entry would make GetLangString fall back to the caller's English default without
    // any sign of it.
    for (int id : table.ids())
        EXPECT_FALSE(table.text(id).isEmpty()) << id;
}

TEST_P(ProgramStringTables, EveryPlatformMessageItWordsIsInEveryLanguage)
{
    const StringTable &table = GetParam().table();
    for (int message = 0; message < PlatformMessageCount; ++message) {
        // An id of 0 means this table does not word the message, and Viewer's table supplies it.
        const int id = table.platformMessageId(PlatformMessage(message));
        if (id == 0)
            continue;
        for (const int offset : {0, 1000, 2000})
            EXPECT_FALSE(table.text(id + offset).isEmpty()) << "message " << message << ", id " << id + offset;
    }
}

// Viewer's table is where every platform message finds its wording when a program's table
// leaves it out.
TEST(ViewerStringTable, WordsEveryPlatformMessage)
{
    // Viewer's table must give every message a non-zero id, since it is the fallback for the other
    // tables.
    for (int message = 0; message < PlatformMessageCount; ++message)
        EXPECT_NE(viewerStringTable().platformMessageId(PlatformMessage(message)), 0) << "message " << message;
}

// Every program can meet every platform message (a shared layer, the camera control): each is
// worded in the program's language, by the program's own table or, where it leaves one out,
// by Viewer's entry in that same language, never by another language's.
TEST_P(ProgramStringTables, WordsEveryPlatformMessageInEachOfItsLanguages)
{
    const StringTable &table = GetParam().table();
    const StringTable &viewer = viewerStringTable();
    // Installs the table under test so PlatformText resolves messages through it.
    ProgramLanguage::Use(table);
    for (const int offset : {0, 1000, 2000}) {
        ProgramLanguage::SetOffset(offset);
        for (int number = 0; number < PlatformMessageCount; ++number) {
            const PlatformMessage message = PlatformMessage(number);
            const int own = table.platformMessageId(message);
            // The expected source is the program's own table when it words the message, and
            // Viewer's otherwise.
            const StringTable &wording = own != 0 ? table : viewer;
            const int id = own != 0 ? own : viewer.platformMessageId(message);
            // Called without arguments, so the result is the stored wording itself.
            const QString worded = PlatformText(message);
            SCOPED_TRACE(testing::Message() << "message " << number << ", language " << offset / 1000);
            EXPECT_FALSE(worded.isEmpty());
            // Comparing against the same offset in the chosen table shows that the fallback keeps
            // the language.
            EXPECT_EQ(worded, wording.text(id + offset));
        }
    }
    // Resets the shared language state for the tests that follow.
    ProgramLanguage::SetOffset(0);
    ProgramLanguage::Use(StringTable());
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, ProgramStringTables, testing::ValuesIn(programTables),
                         [](const testing::TestParamInfo<ProgramTable> &info) {
                             // Names each instantiation after its program.
                             return std::string(info.param.program);
                         });

// One id with its three exact texts, checked at id, id+1000 and id+2000.
struct ExpectedText
{
    const char *program;
    std::function<const StringTable &()> table;
    int id;
    const char *english;
    const char *german;
    const char *spanish;
};

// Texts whose exact wording callers depend on: words compared with user input ("None"),
// texts that other texts are built from (trailing blanks, "&&"), and the translations
// that are fixed rather than ours to choose.
const ExpectedText expectedTexts[] = {
    {"Viewer", viewerStringTable, 160, "Emissivity", "Emissionsgrad", "Emisividad"},
    {"Viewer", viewerStringTable, 198, "None", "Kein", "Ninguno"},
    {"Viewer", viewerStringTable, 177, "Images", "Bilder", "Imagenes"},
    {"Viewer", viewerStringTable, 178, "Load", "Öffnen", "Abrir"},
    {"Viewer", viewerStringTable, 173, "Image", "Bild", "Imagen"},
    {"Viewer", viewerStringTable, 206, "Pixels", "Pixel", "Pixeles"},
    {"Viewer", viewerStringTable, 108, "Black Hot", "Black Hot", "Caliente Oscuro"},
    {"Viewer", viewerStringTable, 256, "Temp", "Temp", "Temp"},
    {"Viewer", viewerStringTable, 203, "Pal", "Pal", "Pal"},
    {"Viewer", viewerStringTable, 291, "All Images", "Alle Bilder", "Todas las imágenes"},
    {"Viewer", viewerStringTable, 127, "Copy IR && Visual Image", "Wärme- und Echtbild kopieren",
     "Copiar imagen IR && visual"},
    {"Viewer", viewerStringTable, 276, "Visible Image", "Bildformate", "Imagen visible"},
    {"Viewer", viewerStringTable, 202, " Page", " Seite", " Página"},
    {"Viewer", viewerStringTable, 154, "Do you wish to Save Temperature Data in the BITMAP",
     "Möchten Sie die Temperaturdaten in der BITMAP speichern?",
     "¿Desea guardar los datos de temperatura en el BITMAP?"},
    {"Viewer", viewerStringTable, 297, "Pyrelle Camfetch", "Pyrelle Camfetch", "Pyrelle Camfetch"},
    {"Viewer", viewerStringTable, 323, "Download Complete", "Download abgeschlossen", "Descarga completada"},
    {"Camfetch", camfetchStringTable, 670, "Download Complete ", "Download abgeschlossen ",
     "Descarga completada "},
    {"Camfetch", camfetchStringTable, 136, "Attach Pallete Bar to Images", "Palettenleiste an Bilder anfügen",
     "Añadir barra de paleta a las imágenes"},
    {"Camfetch", camfetchStringTable, 379, "Pyrelle", "Pyrelle", "Pyrelle"},
    {"Camfetch", camfetchStringTable, 160, "Cancel", "Abbrechen", "Cancelar"},
    {"Focalis", focalisStringTable, 114, "Enter Lens Vertical Field of View  in Degrees",
     "Vertikales Sichtfeld des Objektivs in Grad eingeben",
     "Introduzca el campo de visión vertical de la lente en grados"},
    {"Focalis", focalisStringTable, 158, "Inches", "Inches", "Pulgadas"},
    {"Focalis", focalisStringTable, 160, "Millimeters", "Millimeter", "Milímetros"},
    {"Focalis", focalisStringTable, 161, "Meters", "Meter", "Metros"},
};

class ProgramStringTexts : public testing::TestWithParam<ExpectedText>
{
};

// Prints a failing case as its program and id.
void PrintTo(const ExpectedText &text, std::ostream *out)
{
    *out << text.program << " " << text.id;
}

TEST_P(ProgramStringTexts, HoldsTheTextInEachLanguage)
{
    const ExpectedText &expected = GetParam();
    const StringTable &table = expected.table();
    // Compared exactly, so trailing blanks, "&&" and doubled spaces all count.
    EXPECT_EQ(table.text(expected.id), QString::fromUtf8(expected.english));
    EXPECT_EQ(table.text(expected.id + 1000), QString::fromUtf8(expected.german));
    EXPECT_EQ(table.text(expected.id + 2000), QString::fromUtf8(expected.spanish));
}

INSTANTIATE_TEST_SUITE_P(NamedIds, ProgramStringTexts, testing::ValuesIn(expectedTexts),
                         [](const testing::TestParamInfo<ExpectedText> &info) {
                             // Names each case by program and id, joined with an underscore.
                             return std::string(info.param.program) + "_" + std::to_string(info.param.id);
                         });

} // namespace

#include "viewer/view/ViewerIniSettings.h"

#include "platform/testing/TemporaryConfigHome.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(ViewerIniSettings, MissingFileGivesTheDefaults)
{
    TemporaryConfigHome home;
    const ViewerIniSettings settings = ViewerIniSettings::read(ViewerIniSettings::filePath());
    EXPECT_TRUE(settings.sourcePath.isEmpty());
    EXPECT_TRUE(settings.targetPath.isEmpty());
    EXPECT_EQ(settings.defaultImageType, 0);
    EXPECT_EQ(settings.defaultPalette, 0);
    EXPECT_EQ(settings.defaultUnit, "F");
}

TEST(ViewerIniSettings, TypeAndPaletteLinesAreRoundedHalfEvenAndClamped)
{
    struct Case { const char *line; int type; int palette; };
    const Case cases[] = {
        {"9", 6, 9},       {"-2", 0, 0},  {"2.5", 2, 2},   {"3.5", 4, 4},    {"abc", 0, 0},
        {" 3 ", 3, 3},     {"11", 6, 0},  {"-3", 0, 0},    {"10", 6, 10},    {"6", 6, 6},
        {"40000", 0, 0},   {"-40000", 0, 0}, {"5x", 5, 5}, {"", 0, 0},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromUtf8(c.line);
        const ViewerIniSettings settings = ViewerIniSettings::fromLines({"a", "b", line, line, "C"});
        EXPECT_EQ(settings.defaultImageType, c.type) << "line " << c.line;
        EXPECT_EQ(settings.defaultPalette, c.palette) << "line " << c.line;
    }
}

TEST(ViewerIniSettings, UnitLineMustBeExactlyCOrF)
{
    struct Case { const char *line; const char *unit; };
    const Case cases[] = {{"C", "C"}, {"F", "F"}, {"c", "F"}, {" C", "F"}, {"C ", "F"}, {"", "F"}, {"Celsius", "F"}};
    for (const Case &c : cases)
        EXPECT_EQ(ViewerIniSettings::fromLines({"", "", "0", "0", c.line}).defaultUnit, c.unit) << "line '" << c.line << "'";
}

TEST(ViewerIniSettings, ShortFileKeepsDefaultsForMissingLinesAndFoldersAreTakenUnchanged)
{
    const ViewerIniSettings settings = ViewerIniSettings::fromLines({" /data/in ", "/data/out/"});
    EXPECT_EQ(settings.sourcePath, " /data/in ");
    EXPECT_EQ(settings.targetPath, "/data/out/");
    EXPECT_EQ(settings.defaultImageType, 0);
    EXPECT_EQ(settings.defaultUnit, "F");
}

TEST(ViewerIniSettings, ReadsTheFileWithEitherLineEndAndIgnoresLinesAfterTheFifth)
{
    TemporaryConfigHome home;
    QFile file(ViewerIniSettings::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("/home/ann/Bilder\r\n/home/ann/Ziel\r\n 3 \r\n 5 \r\nC\r\nextra\n");
    file.close();
    const ViewerIniSettings settings = ViewerIniSettings::read(ViewerIniSettings::filePath());
    EXPECT_EQ(settings.sourcePath, "/home/ann/Bilder");
    EXPECT_EQ(settings.targetPath, "/home/ann/Ziel");
    EXPECT_EQ(settings.defaultImageType, 3);
    EXPECT_EQ(settings.defaultPalette, 5);
    EXPECT_EQ(settings.defaultUnit, "C");
}

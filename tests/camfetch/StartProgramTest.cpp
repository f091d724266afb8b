#include "camfetch/CamfetchState.h"
#include "camfetch/DatePattern.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(StartProgramTest, DatePatternFollowsTheShortDateOf20January1999)
{
    const std::pair<const char *, const char *> cases[] = {
        {"20.01.99", "d/mm/yyyy"},   // day first
        {"20/01/1999", "d/mm/yyyy"},
        {"1/20/99", "m/dd/yyyy"},    // month first
        {"1999-01-20", "m/dd/yyyy"}, // year first
        {"", "m/dd/yyyy"},
    };
    for (const auto &[shortDate, pattern] : cases)
        EXPECT_EQ(DatePatternFor(QString::fromLatin1(shortDate)), QString::fromLatin1(pattern)) << shortDate;
}

TEST(StartProgramTest, PaletteFileColoursNotInTheFileStayBlack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("palette.dta"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("11223300"));  // palette 0, entry 0 only
    file.close();
    CamfetchState state;
    state.gPalettes[5][7] = 0xABCDEF;
    LoadPaletteFile(state, path);
    EXPECT_EQ(state.gPalettes[0][0], 0x332211u);
    EXPECT_EQ(state.gPalettes[0][1], 0u);
    EXPECT_EQ(state.gPalettes[5][7], 0u);
    EXPECT_EQ(state.gPalettes[18][0], 0u); // never filled

    LoadPaletteFile(state, dir.filePath(QStringLiteral("missing.dta")));
    EXPECT_EQ(state.gPalettes[0][0], 0u);
}

// The settings store's file stays in the form QSettings reads and writes: files written by
// earlier versions (through QSettings) read back value for value, and what the store writes
// QSettings reads back the same.
#include "platform/IniFile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const std::pair<const char *, const char *> values[] = {
    {"VELNOR/SOFTWARE/Language", "1"},
    {"VELNOR/SOFTWARE/Path", "C:/a, b; \"c\" = \xc3\xbc @x"},
    {"VELNOR/SOFTWARE/Empty", ""},
    {"VELNOR/SOFTWARE/At", "@x"},
    {"VELNOR/SOFTWARE/Blanks", " lead and trail "},
    {"VELNOR/SOFTWARE/Controls", "a\tb\nc\x01" "d\\e"},
    {"VELNOR/SOFTWARE/Hash", "a#b"},
    {"VELNOR/SOFTWARE/Wide", "\xe6\x97\xa5\xe6\x9c\xac"},
    {"Classes/VELNORCAMERAT5918DOWNLOADCONTROL.VelnorCameraT5918DownloadControlCtrl.1/CLSID",
     "{6F3C2A10-58E4-4B7D-9A21-3C5D7E18B4F2}"},
    {"Sec tion/Key \xc3\xbc/x y", "v"},
    {"General/k", "a section named General"},
    {"top", "a key without a section"},
};

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class IniFileTest : public testing::Test
{
protected:
    QByteArray readBack() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("settings.ini"));
};

TEST_F(IniFileTest, ReadsWhatQSettingsWrote)
{
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const auto &[key, value] : values)
            settings.setValue(text(key), text(value));
    }
    const IniFile ini = IniFile::parse(readBack());
    for (const auto &[key, value] : values) {
        EXPECT_TRUE(ini.contains(text(key))) << key;
        EXPECT_EQ(ini.value(text(key)), text(value)) << key;
    }
    EXPECT_FALSE(ini.contains(QStringLiteral("VELNOR/SOFTWARE/Missing")));
}

TEST_F(IniFileTest, QSettingsReadsWhatItWrites)
{
    IniFile ini;
    for (const auto &[key, value] : values)
        ini.setValue(text(key), text(value));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ini.bytes());
    file.close();
    const QSettings settings(path, QSettings::IniFormat);
    for (const auto &[key, value] : values)
        EXPECT_EQ(settings.value(text(key)).toString(), text(value)) << key;
    EXPECT_EQ(IniFile::parse(ini.bytes()).bytes(), ini.bytes());
}

// A change touches its own line only: what the store does not know stays as it stood.
TEST_F(IniFileTest, AChangeKeepsEveryOtherEntryAsItStood)
{
    const QByteArray before = "; a comment goes\n[VELNOR]\nSOFTWARE\\Language=2\nSOFTWARE\\Size=@Variant(\\0\\0\\0\\x15)\n\n"
                              "[Classes]\nX\\Library=/opt/x.so\n";
    IniFile ini = IniFile::parse(before);
    ini.setValue(QStringLiteral("VELNOR/SOFTWARE/Language"), QStringLiteral("1"));
    EXPECT_TRUE(ini.remove(QStringLiteral("Classes/X/Library")));
    EXPECT_FALSE(ini.remove(QStringLiteral("Classes/X/Library")));
    EXPECT_EQ(ini.bytes(), QByteArray("[VELNOR]\nSOFTWARE\\Language=1\nSOFTWARE\\Size=@Variant(\\0\\0\\0\\x15)\n"));
}

// A key written twice counts with its last value, and a section opened twice is one section,
// as QSettings reads them; the file is written back with each once.
TEST_F(IniFileTest, RepeatedKeysAndSectionsReadAsQSettingsReadsThem)
{
    const QByteArray repeated = "[A]\nk=1\n[B]\nk=2\n[A]\nk=3\nj=4\nk=5\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(repeated);
    file.close();
    const QSettings settings(path, QSettings::IniFormat);
    const IniFile ini = IniFile::parse(repeated);
    for (const char *key : {"A/k", "A/j", "B/k"})
        EXPECT_EQ(ini.value(text(key)), settings.value(text(key)).toString()) << key;
    EXPECT_EQ(ini.value(QStringLiteral("A/k")), QStringLiteral("5"));
    EXPECT_EQ(ini.bytes(), QByteArray("[A]\nk=5\nj=4\n\n[B]\nk=2\n"));
}

// Bytes that are no INI file give no setting and no crash.
TEST_F(IniFileTest, BytesThatAreNoIniFileGiveNoSettings)
{
    const QByteArray noise("\x00\xff[\x01]=\\x\"\n=\n[\n\\", 17);
    const IniFile ini = IniFile::parse(noise);
    EXPECT_FALSE(ini.contains(QStringLiteral("VELNOR/SOFTWARE/Language")));
    IniFile::parse(ini.bytes());
}

} // namespace

// The settings store's file stays in the form QSettings reads and writes: files written by
// earlier versions (through QSettings) or by hand read back value for value as QSettings reads
// them, what the store writes QSettings reads back the same, and a change leaves every line
// but its key's as it stood. QSettings is the oracle throughout.
#include "platform/IniFile.h"

#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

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

// Bytes as a test's message shows them.
std::string shown(const QByteArray &bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += byte >= 0x20 && byte < 0x7f && c != '\\' ? std::string(1, c) : "\\x" + QByteArray::number(byte, 16).toStdString();
    }
    return text;
}

// A key as QSettings looks it up: no empty parts, no "/" at either end.
QString lookedUp(QString key)
{
    while (key.contains(QLatin1String("//")))
        key.replace(QLatin1String("//"), QLatin1String("/"));
    if (key.startsWith(QLatin1Char('/')))
        key.remove(0, 1);
    if (key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

// Each file under a name of its own: QSettings keeps what it read of a path for the process.
class IniFileTest : public testing::Test
{
protected:
    QString freshPath()
    {
        return folder.filePath(QStringLiteral("settings-%1.ini").arg(++files));
    }

    QString written(const QByteArray &bytes)
    {
        const QString path = freshPath();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray readBack(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every string value QSettings reads from bytes, under the key it is looked up by.
    QMap<QString, QString> readByQSettings(const QByteArray &bytes)
    {
        QMap<QString, QString> read;
        const QSettings settings(written(bytes), QSettings::IniFormat);
        for (const QString &key : settings.allKeys()) {
            if (lookedUp(key).isEmpty())
                continue;
            const QVariant value = settings.value(key);
            if (value.isValid())
                read.insert(lookedUp(key), value.typeId() == QMetaType::QString ? value.toString() : QStringLiteral("<list>"));
        }
        return read;
    }

    // Our reader takes bytes as QSettings does: every string value the same, no key more.
    void expectReadAsQSettingsReads(const QByteArray &bytes)
    {
        SCOPED_TRACE(shown(bytes));
        const QMap<QString, QString> oracle = readByQSettings(bytes);
        const IniFile ini = IniFile::parse(bytes);
        for (auto each = oracle.cbegin(); each != oracle.cend(); ++each) {
            if (each.value() == QLatin1String("<list>"))
                continue; // the store keeps a list as the text it stands for
            EXPECT_TRUE(ini.contains(each.key())) << each.key().toStdString();
            EXPECT_EQ(ini.value(each.key()), each.value()) << each.key().toStdString();
        }
        for (const QString &key : ini.keys()) {
            if (!key.isEmpty() && key == lookedUp(key)) {
                EXPECT_TRUE(oracle.contains(key)) << "a key QSettings does not read: " << key.toStdString();
            }
        }
    }

    QTemporaryDir folder;
    int files = 0;
};

TEST_F(IniFileTest, ReadsWhatQSettingsWrote)
{
    const QString path = freshPath();
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const auto &[key, value] : values)
            settings.setValue(text(key), text(value));
    }
    const IniFile ini = IniFile::parse(readBack(path));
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
    const QSettings settings(written(ini.bytes()), QSettings::IniFormat);
    for (const auto &[key, value] : values)
        EXPECT_EQ(settings.value(text(key)).toString(), text(value)) << key;
    EXPECT_EQ(IniFile::parse(ini.bytes()).bytes(), ini.bytes());
}

// A change touches its own line only: what the store does not know stays as it stood.
TEST_F(IniFileTest, AChangeKeepsEveryOtherEntryAsItStood)
{
    const QByteArray before = "; a comment stays\n[VELNOR]\nSOFTWARE\\Language=2\nSOFTWARE\\Size=@Variant(\\0\\0\\0\\x15)\n\n"
                              "[Classes]\nX\\Library=/opt/x.so\n";
    IniFile ini = IniFile::parse(before);
    EXPECT_EQ(ini.bytes(), before);
    ini.setValue(QStringLiteral("VELNOR/SOFTWARE/Language"), QStringLiteral("1"));
    EXPECT_TRUE(ini.remove(QStringLiteral("Classes/X/Library")));
    EXPECT_FALSE(ini.remove(QStringLiteral("Classes/X/Library")));
    EXPECT_EQ(ini.bytes(), QByteArray("; a comment stays\n[VELNOR]\nSOFTWARE\\Language=1\nSOFTWARE\\Size=@Variant(\\0\\0\\0\\x15)"
                                      "\n\n[Classes]\n"));
}

// A key written twice counts with its last value, and a section opened twice is one section,
// as QSettings reads them; a change goes to the line that counts, a removal takes every line
// of the key, since an earlier one would count once the last one went.
TEST_F(IniFileTest, RepeatedKeysAndSectionsReadAsQSettingsReadsThem)
{
    const QByteArray repeated = "[A]\nk=1\n[B]\nk=2\n[A]\nk=3\nj=4\nk=5\n";
    const QSettings settings(written(repeated), QSettings::IniFormat);
    IniFile ini = IniFile::parse(repeated);
    for (const char *key : {"A/k", "A/j", "B/k"})
        EXPECT_EQ(ini.value(text(key)), settings.value(text(key)).toString()) << key;
    EXPECT_EQ(ini.value(QStringLiteral("A/k")), QStringLiteral("5"));
    EXPECT_EQ(ini.bytes(), repeated);
    ini.setValue(QStringLiteral("A/k"), QStringLiteral("6"));
    EXPECT_EQ(ini.bytes(), QByteArray("[A]\nk=1\n[B]\nk=2\n[A]\nk=3\nj=4\nk=6\n"));
    ini.setValue(QStringLiteral("A/new"), QStringLiteral("7"));
    EXPECT_EQ(ini.bytes(), QByteArray("[A]\nk=1\n[B]\nk=2\n[A]\nk=3\nj=4\nk=6\nnew=7\n"));
    EXPECT_TRUE(ini.remove(QStringLiteral("A/k")));
    EXPECT_EQ(ini.bytes(), QByteArray("[A]\n[B]\nk=2\n[A]\nj=4\nnew=7\n"));
    EXPECT_FALSE(ini.contains(QStringLiteral("A/k")));
}

// Bytes that are no INI file give no setting and no crash.
TEST_F(IniFileTest, BytesThatAreNoIniFileGiveNoSettings)
{
    const QByteArray noise("\x00\xff[\x01]=\\x\"\n=\n[\n\\", 17);
    const IniFile ini = IniFile::parse(noise);
    EXPECT_FALSE(ini.contains(QStringLiteral("VELNOR/SOFTWARE/Language")));
    IniFile::parse(ini.bytes());
}

// A file edited by hand, and one change made to it.
struct HandEdited
{
    const char *name;
    QByteArray before;
    const char *key;
    std::optional<const char *> value; // nothing: the key is removed
    QByteArray after;
};

void PrintTo(const HandEdited &file, std::ostream *out)
{
    *out << file.name;
}

const HandEdited handEdited[] = {
    {"ByteOrderMark", "\xef\xbb\xbf[Classes]\nP.1\\Library=/opt/x.so\n[VELNOR]\nSOFTWARE\\Language=1\n",
     "Classes/P.1/Library", std::nullopt, "\xef\xbb\xbf[Classes]\n[VELNOR]\nSOFTWARE\\Language=1\n"},
    {"ByteOrderMarkBeforeAKey", "\xef\xbb\xbfk=1\n[A]\nj=2\n", "k", "3", "\xef\xbb\xbfk=3\n[A]\nj=2\n"},
    {"ByteOrderMarkBeforeAKeyThatGoes", "\xef\xbb\xbfk=1\n j=2\n", "k", std::nullopt, "\xef\xbb\xbf\n j=2\n"},
    {"CarriageReturns", "[VELNOR]\rSOFTWARE\\Language=1\r[Classes]\rP.1\\CLSID={0}\r", "Classes/P.1/Library",
     "/x.so", "[VELNOR]\rSOFTWARE\\Language=1\r[Classes]\rP.1\\CLSID={0}\rP.1\\Library=/x.so\r"},
    {"CarriageReturnLineFeedsAndTopLevelKeys", "top=1\r\nother=2\r\n[VELNOR]\r\nSOFTWARE\\Language=1\r\n", "third", "3",
     "top=1\r\nother=2\r\nthird=3\r\n[VELNOR]\r\nSOFTWARE\\Language=1\r\n"},
    {"ANewSectionInCarriageReturnLineFeeds", "top=1\r\n", "VELNOR/SOFTWARE/Language", "2",
     "top=1\r\n\r\n[VELNOR]\r\nSOFTWARE\\Language=2\r\n"},
    {"Comments", "; settings\n[VELNOR]\n#no comment=x\nSOFTWARE\\Language=1 ; English\n\n; the end\n",
     "VELNOR/SOFTWARE/Language", "2", "; settings\n[VELNOR]\n#no comment=x\nSOFTWARE\\Language=2 ; English\n\n; the end\n"},
    {"ContinuedLines", "[A]\nk=one \\\n  two\nj=3\n", "A/k", "x", "[A]\nk=x\nj=3\n"},
    {"UnclosedQuoteAtTheEnd", "[A]\nk=1\nj=\"open\n", "A/m", "2", "[A]\nk=1\nm=2\nj=\"open\n"},
    {"UnclosedQuoteAndANewSection", "[A]\nk=1\nj=\"open\n", "B/x", "1", "[A]\nk=1\n[B]\nx=1\n[A]\nj=\"open\n"},
    {"UnknownEscape", "[A]\nk=a\\qb\nj=\\x41\\101\n", "A/j", std::nullopt, "[A]\nk=a\\qb\n"},
    {"LinesThatHoldNoSetting", "[A]\nno setting here\nk=1\n[B\n", "A/k", "2", "[A]\nno setting here\nk=2\n[B\n"},
    {"NoLineEndAtTheEnd", "[A]\nk=1", "A/j", "2", "[A]\nk=1\nj=2\n"},
    {"ALastLineCarriedOnIntoNothing", "[A]\nk=1\\\n", "A/j", "2", "[A]\nk=1\\\n\nj=2\n"},
};

class HandEditedFile : public IniFileTest, public testing::WithParamInterface<HandEdited>
{
};

TEST_P(HandEditedFile, ReadsAsQSettingsReadsItAndChangesOnlyItsKey)
{
    const HandEdited &file = GetParam();
    expectReadAsQSettingsReads(file.before);
    QMap<QString, QString> expected = readByQSettings(file.before);
    IniFile ini = IniFile::parse(file.before);
    if (file.value) {
        ini.setValue(text(file.key), text(*file.value));
        expected.insert(text(file.key), text(*file.value));
    } else {
        EXPECT_TRUE(ini.remove(text(file.key)));
        expected.remove(text(file.key));
    }
    EXPECT_EQ(shown(ini.bytes()), shown(file.after));
    EXPECT_EQ(readByQSettings(ini.bytes()), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, HandEditedFile, testing::ValuesIn(handEdited),
                         [](const testing::TestParamInfo<HandEdited> &info) { return std::string(info.param.name); });

// Pieces of hand-edited INI files, joined at random into files QSettings and we both read.
const char *const pieces[] = {"[", "]", "=", "\"", "\\", ";", "#", ",", " ", "\t", "\f", "\r", "\n", "\r\n", "a", "k",
                              "%", "%41", "%U", "0041", "x", "0", "8", "@", "@@", "@Invalid()", "@String(", ")",
                              "General", "%General", "\xc3", "\xc3\xbc", "\xe6\x97\xa5", "\xef\xbb\xbf", "\x01",
                              "\n[A]\n", "\nk=", "\r\nj=", "\r[B]\r", "\n[General]\n", "\\\n", "\\\r\n"};

QByteArray randomFile(QRandomGenerator &random)
{
    QByteArray bytes;
    for (int count = random.bounded(40); count > 0; --count)
        bytes += pieces[random.bounded(int(std::size(pieces)))];
    return bytes;
}

TEST_F(IniFileTest, RandomFilesReadAsQSettingsReadsThem)
{
    QRandomGenerator random(41);
    for (int each = 0; each < 3000 && !HasFailure(); ++each)
        expectReadAsQSettingsReads(randomFile(random));
}

QString randomText(QRandomGenerator &random, bool forKey)
{
    static const char16_t characters[] = u" ab,;=\"\\@#%[]\t\n\r\x01\u00fc\u65e5\xd800\xdc00xX0179fF.-_\x7f\u0100\uffff\ufeff";
    QString text;
    for (int count = random.bounded(1, 10); count > 0; --count) {
        QChar c(characters[random.bounded(int(std::size(characters)) - 1)]);
        // QSettings takes "/" and "\" in a key for the parts of a path.
        if (forKey && (c == QLatin1Char('/') || c == QLatin1Char('\\')))
            c = QLatin1Char('k');
        text += c;
    }
    return text;
}

// Random sections, keys and values, written by each and read by the other.
TEST_F(IniFileTest, RandomValuesWrittenByEitherReadTheSameInTheOther)
{
    QRandomGenerator random(42);
    for (int each = 0; each < 60 && !HasFailure(); ++each) {
        QMap<QString, QString> settings;
        for (int count = random.bounded(1, 12); count > 0; --count) {
            QString key = randomText(random, true) + QLatin1Char('/') + randomText(random, true);
            if (random.bounded(3) == 0)
                key = randomText(random, true);
            settings.insert(key, randomText(random, false));
        }
        IniFile ours;
        const QString theirs = freshPath();
        {
            QSettings qsettings(theirs, QSettings::IniFormat);
            for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting) {
                ours.setValue(setting.key(), setting.value());
                qsettings.setValue(setting.key(), setting.value());
            }
        }
        const QSettings readsOurs(written(ours.bytes()), QSettings::IniFormat);
        // QSettings writes half of a surrogate pair as it reads it back: ask it, not the text.
        const QMap<QString, QString> theyRead = readByQSettings(readBack(theirs));
        const IniFile readsTheirs = IniFile::parse(readBack(theirs));
        for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting) {
            SCOPED_TRACE(setting.key().toStdString());
            EXPECT_EQ(readsOurs.value(setting.key()).toString(), setting.value()) << shown(ours.bytes());
            EXPECT_EQ(readsTheirs.value(setting.key()), theyRead.value(setting.key())) << shown(readBack(theirs));
        }
    }
}

// A change of a random file: QSettings reads every other value as before and the changed one
// as changed, and a key added goes in without a byte of the file changing around it.
TEST_F(IniFileTest, AChangeOfARandomFileChangesOnlyItsKey)
{
    const QString keys[] = {QStringLiteral("A/k"), QStringLiteral("A/new"), QStringLiteral("B/x"),
                            QStringLiteral("k"), QStringLiteral("top"), QStringLiteral("VELNOR/SOFTWARE/Language")};
    QRandomGenerator random(43);
    for (int each = 0; each < 1500 && !HasFailure(); ++each) {
        const QByteArray before = randomFile(random);
        const QString key = keys[random.bounded(int(std::size(keys)))];
        const QString value = randomText(random, false);
        const bool removing = random.bounded(4) == 0;
        const bool present = before.contains("@Invalid()") || IniFile::parse(before).contains(key);
        QMap<QString, QString> expected = readByQSettings(before);
        IniFile ini = IniFile::parse(before);
        if (removing) {
            ini.remove(key);
            expected.remove(key);
        } else {
            ini.setValue(key, value);
            expected.insert(key, value);
        }
        SCOPED_TRACE(shown(before) + " -> " + shown(ini.bytes()));
        EXPECT_EQ(readByQSettings(ini.bytes()), expected);
        if (!removing && !present) {
            qsizetype same = 0;
            while (same < before.size() && before[same] == ini.bytes()[same])
                ++same;
            EXPECT_TRUE(ini.bytes().endsWith(before.sliced(same)));
        }
    }
}

} // namespace

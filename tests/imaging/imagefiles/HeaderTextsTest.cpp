/*
 * Tests that HeaderTexts writes a new comment and memo into SIT, large TMP and small TMP images
 * and changes nothing else. Each test builds an image with the tool writers and places it in a
 * fresh temporary folder. It passes an OpenedFile from SoundFixtures::openedNow to
 * HeaderTexts::write, then checks the result through the readers and by comparing bytes. Other
 * tests check that refused writes leave the file and its permissions untouched, and that a rewrite
 * keeps the file's permissions and leaves no extra file. The last test checks that a failed write
 * returns the system's error text.
 */
#include "imaging/imagefiles/HeaderTexts.h"

#include "SoundFixtures.h"

#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/TmpFileReader.h"
#include "platform/testing/FileSizeBoundedChild.h"
#include "tools/imagewriters/Tmp2617Writer.h"
#include "tools/imagewriters/TmpWriter.h"
#include "tools/sitwriter/SitWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using ImageFileRewrite::Failure;
using HeaderTexts::Kind;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An unopenable file yields an empty array, so a missing file never matches a non-empty
    // expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // As a fatal assertion in a void helper, a failure here returns only from this helper; the
    // calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The bytes of a file with varied pixels, so that a misplaced write shows.
QByteArray sitFile()
{
    SitFileContents sit;
    for (int i = 0; i < int(sit.raw.size()); ++i)
        sit.raw[std::size_t(i)] = std::int16_t(i * 37);
    sit.comment = QStringLiteral("old comment");
    sit.memo = QStringLiteral("old memo");
    sit.soundPos = "IR000001";
    sit.soundKind = "SND";
    return SitWriter::buildFile(sit);
}

QByteArray largeTmpFile()
{
    TmpFileSpec tmp;
    for (int i = 0; i < int(tmp.raw.size()); ++i)
        tmp.raw[std::size_t(i)] = std::int16_t(i * 13);
    tmp.comment = QStringLiteral("old comment");
    QByteArray file = TmpWriter::buildFile(tmp);
    // The memo ends at 982 + 20 = 1002, so this fills the 22 bytes up to 1024 with a non-zero
    // byte; the byte check in the first test then catches any write that zeroes that gap.
    file.replace(1002, 22, QByteArray(22, '\x5A')); // the gap after the header stays as it is
    return file;
}

QByteArray smallTmpFile()
{
    Tmp2617FileSpec tmp;
    for (int i = 0; i < int(tmp.pixels.size()); ++i)
        tmp.pixels[std::size_t(i)] = uchar(i * 7);
    tmp.comment = QStringLiteral("old comment");
    QByteArray file = Tmp2617Writer::buildFile(tmp);
    // The same for the small kind: its memo ends at 960 + 20 = 980, and bytes 980 to 1023 get the
    // non-zero fill.
    file.replace(980, 44, QByteArray(44, '\x5A'));
    return file;
}

// One row per image kind: how to build it and where the comment and memo fields lie, which are the
// only bytes a write may change. The memo field is taken to be 20 bytes for every kind.
struct KindCase
{
    const char *name;
    Kind kind;
    QByteArray (*build)();
    int commentOffset;
    int commentLength;
    int memoOffset;
};

// For example, the SIT comment spans bytes 214 to 851 and its memo spans bytes 982 to 1001.
const KindCase kindCases[] = {
    {"IR000001.SIT", Kind::Sit, sitFile, 214, 638, 982},
    {"LARGE.TMP", Kind::LargeTmp, largeTmpFile, 214, 768, 982},
    {"small.tmp", Kind::SmallTmp, smallTmpFile, 128, 832, 960},
};

// The comment and memo as the readers take them back from the file.
std::pair<QString, QString> readBack(const QString &path, Kind kind)
{
    if (kind == Kind::Sit) {
        const SitReadResult read = SitFileReader::readFile(path);
        EXPECT_TRUE(read.ok) << read.error.toStdString();
        return {read.image.comment, read.image.memo};
    }
    const TmpReadResult read = TmpFileReader::readFile(path);
    EXPECT_TRUE(read.ok) << read.error.toStdString();
    // Both TMP kinds share one reader, so this checks that it recognised the same size kind the
    // row expects.
    EXPECT_EQ(read.image.isSmallKind, kind == Kind::SmallTmp);
    return {read.image.comment, read.image.memo};
}

} // namespace

class HeaderTextsTest : public ::testing::Test
{
protected:
    QString place(const char *name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        writeAll(path, bytes);
        return path;
    }

    // Each test gets its own folder, which is deleted with its contents when the fixture is
    // destroyed.
    QTemporaryDir folder;
};

TEST_F(HeaderTextsTest, EachKindTakesBothTextsAndKeepsEveryOtherByte)
{
    for (const KindCase &c : kindCases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = c.build();
        const QString path = place(c.name, before);
        // The comment has a bare line feed and a non-ASCII character; the expected read-back has
        // CRLF, so the write must convert line ends.
        const QString comment = QStringLiteral("Motor 3 bearing\nhot spot, 12 °C over ambient");
        const QString memo = QStringLiteral("exactly twenty chars");
        // The memo fills its 20-byte field exactly, leaving no room for a terminating NUL; the
        // check at the end of the loop relies on this.
        ASSERT_EQ(memo.size(), 20);
        ASSERT_EQ(HeaderTexts::kindOf(path, before.size()), c.kind);

        OpenedFile opened = SoundFixtures::openedNow(path);
        const HeaderTexts::WriteOutcome outcome = HeaderTexts::write(path, c.kind, comment, memo, opened);
        ASSERT_TRUE(outcome.ok());
        // The returned header is as long as the kind's whole header record.
        EXPECT_EQ(outcome.header.size(), HeaderTexts::fieldsOf(c.kind).recordSize);

        const auto [readComment, readMemo] = readBack(path, c.kind);
        EXPECT_EQ(readComment, QStringLiteral("Motor 3 bearing\r\nhot spot, 12 °C over ambient"));
        EXPECT_EQ(readMemo, memo);

        const QByteArray after = readAll(path);
        ASSERT_EQ(after.size(), before.size());
        // Stops at the first changed byte outside the two fields, so one misplaced write gives a
        // single failure.
        for (qsizetype i = 0; i < after.size(); ++i) {
            const bool inComment = i >= c.commentOffset && i < c.commentOffset + c.commentLength;
            const bool inMemo = i >= c.memoOffset && i < c.memoOffset + 20;
            if (!inComment && !inMemo && after[i] != before[i]) {
                ADD_FAILURE() << "byte " << i << " changed";
                break;
            }
        }
        EXPECT_EQ(after.mid(c.memoOffset, 20), memo.toLatin1()); // no NUL byte left
    }
}

TEST_F(HeaderTextsTest, EmptyTextsClearTheFieldsAndLongOnesAreCutToTheField)
{
    const QString path = place("IR000002.SIT", sitFile());
    OpenedFile opened = SoundFixtures::openedNow(path);
    // 700 characters go into the 638-byte SIT comment field and must be cut to it. An empty memo
    // must fill its field with 20 NUL bytes.
    ASSERT_TRUE(HeaderTexts::write(path, Kind::Sit, QString(700, QLatin1Char('x')), QString(), opened).ok());
    const QByteArray after = readAll(path);
    EXPECT_EQ(after.mid(214, 638), QByteArray(638, 'x'));
    EXPECT_EQ(after.mid(982, 20), QByteArray(20, '\0'));

    // Reuses the same OpenedFile. The empty comment must overwrite all 638 x's left by the first
    // save.
    ASSERT_TRUE(HeaderTexts::write(path, Kind::Sit, QString(), QStringLiteral("m"), opened).ok()); // a second save
    EXPECT_EQ(readAll(path).mid(214, 638), QByteArray(638, '\0'));
}

TEST_F(HeaderTextsTest, FilesThatMayNotBeWrittenAreRefusedAndStayAsTheyWere)
{
    struct Refusal
    {
        const char *name;
        QByteArray bytes;
        Kind expected;
        bool readOnly;
        Failure failure;
    };
    const QByteArray sit = sitFile();
    // Each row gets WrongKind for a different reason: a non-SIT name, a file cut to 2000 bytes, or
    // a TMP whose size kind no longer matches the one expected.
    const Refusal refusals[] = {
        {"LOCKED.SIT", sit, Kind::Sit, true, Failure::ReadOnly},
        {"RAW.BIN", sit, Kind::Sit, false, Failure::WrongKind}, // shown as SIT, but no SIT file
        {"SHORT.SIT", sit.left(2000), Kind::Sit, false, Failure::WrongKind},
        {"NOWSMALL.TMP", smallTmpFile(), Kind::LargeTmp, false, Failure::WrongKind}, // replaced since
        {"NOWLARGE.TMP", largeTmpFile(), Kind::SmallTmp, false, Failure::WrongKind},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        const QString path = place(r.name, r.bytes);
        if (r.readOnly) {
            // Removes every write permission so the write is refused as ReadOnly.
            ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        const QFileDevice::Permissions permissions = QFile::permissions(path);
        OpenedFile opened = SoundFixtures::openedNow(path);
        const HeaderTexts::WriteOutcome outcome = HeaderTexts::write(path, r.expected, QStringLiteral("new"), {}, opened);
        EXPECT_EQ(outcome.failure, r.failure);
        EXPECT_EQ(readAll(path), r.bytes);
        EXPECT_EQ(QFile::permissions(path), permissions); // never made writable
    }
    const QString missing = folder.filePath(QStringLiteral("GONE.SIT"));
    // A default OpenedFile stands for a file that was never opened.
    OpenedFile none;
    EXPECT_EQ(HeaderTexts::write(missing, Kind::Sit, QStringLiteral("new"), {}, none).failure, Failure::Missing);
    EXPECT_FALSE(QFile::exists(missing)); // never created
}

TEST_F(HeaderTextsTest, TheRewrittenFileKeepsItsPermissions)
{
    const QString path = place("SHARED.SIT", sitFile());
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                             | QFileDevice::WriteGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    OpenedFile opened = SoundFixtures::openedNow(path);
    ASSERT_TRUE(HeaderTexts::write(path, Kind::Sit, QStringLiteral("c"), QStringLiteral("m"), opened).ok());
    // The User bits are masked off because they describe the current user, not the file's stored
    // mode; the owner, group and other bits must survive the rewrite.
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              permissions);
    // Hidden entries are listed as well, so any temporary or backup file left beside the image
    // fails this check.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("SHARED.SIT")});
}

// A disk that refuses the new file: the outcome keeps the system's reason for the user, and
// the file and its folder stay as they were.
TEST_F(HeaderTextsTest, AFullDiskGivesTheSystemsReasonAndLeavesTheFile)
{
    const QByteArray sit = sitFile();
    const QString path = place("FULL.SIT", sit);
    // The lambda runs under a file-size limit of half the image's size, so writing a complete new
    // copy cannot succeed. It returns whether the failure is WriteFailed and passes the reason
    // back through text.
    const FileSizeBoundedChild::Result result = FileSizeBoundedChild::run(
        [&](QString &text) {
            OpenedFile opened = SoundFixtures::openedNow(path);
            const HeaderTexts::WriteOutcome outcome = HeaderTexts::write(path, Kind::Sit, QStringLiteral("new"), {}, opened);
            text = outcome.systemReason;
            return outcome.failure == Failure::WriteFailed;
        },
        long(sit.size() / 2));
    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(result.answer);
    // EFBIG is the error a write past a process's file-size limit reports, so its system message
    // is the expected reason.
    EXPECT_EQ(result.text, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(readAll(path), sit);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("FULL.SIT")});
}

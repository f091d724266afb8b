#include "imaging/imagefiles/HeaderTexts.h"
#include "imaging/imagefiles/ImageFileRewrite.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SoundEmbedding.h"
#include "imaging/imagefiles/TmpFileReader.h"

#include "SoundFixtures.h"

#include "platform/FileFacts.h"
#include "platform/testing/ActBeforeStep.h"
#include "platform/testing/UnconfirmedFolderSync.h"
#include "tools/imagewriters/TmpWriter.h"
#include "tools/sitwriter/SitWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <sys/stat.h>

// Both rewrites of an opened image, the comment and memo and the sound saved into it, write
// only into the file that was read: the same file, with the same bytes where it was read.
namespace {

using ImageFileRewrite::Failure;
using SoundFixtures::readAll;
using SoundFixtures::writeAll;

QByteArray sitImage(const QString &comment)
{
    SitFileContents sit;
    sit.id = "PYRL 3.00 ";
    sit.soundPos = "NOTE0001";
    sit.soundKind = "SND";
    sit.comment = comment;
    for (std::size_t i = 0; i < sit.raw.size(); ++i)
        sit.raw[i] = std::int16_t(i * 31);
    return SitWriter::buildFile(sit);
}

void renameOver(const QString &from, const QString &to)
{
    ASSERT_EQ(std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
}

// The last byte of the file changed where it lies: the same file, of the same length.
void changeLastByteInPlace(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    char last = 0;
    ASSERT_TRUE(file.seek(file.size() - 1) && file.getChar(&last));
    ASSERT_TRUE(file.seek(file.size() - 1) && file.putChar(char(last ^ 1)));
}

qint64 changeTimeOf(const QString &path)
{
    struct stat facts {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &facts), 0);
    return FileFacts::changeTime(facts);
}

QByteArray noise(qsizetype length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    QRandomGenerator generator(44);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

enum class Rewrite { Texts, Sound };

// Something done to the image after it was read, and what the rewrite must then say.
struct Change
{
    const char *what;
    std::function<void()> make;
    Failure failure;
};

class RewriteOfOpenedFileTest : public ::testing::TestWithParam<Rewrite>
{
protected:
    RewriteOfOpenedFileTest()
    {
        image = folder.filePath(QStringLiteral("O.SIT"));
        wave = folder.filePath(QStringLiteral("note.wav"));
        writeAll(image, sitImage(QStringLiteral("as opened")));
        writeAll(wave, SoundNoteWriter::waveFile(8000, {1, 2, 3, 4}));
    }

    // The file as the viewer opens it.
    static OpenedFile openedSit(const QString &path)
    {
        SitFileReader::Workspace workspace;
        EXPECT_TRUE(SitFileReader::readFile(path, workspace).ok);
        return SitFileReader::openedFile(workspace);
    }

    Failure rewrite(const QString &path, OpenedFile &opened) const
    {
        if (GetParam() == Rewrite::Texts)
            return HeaderTexts::write(path, HeaderTexts::Kind::Sit, QStringLiteral("new"), QStringLiteral("m"), opened)
                .failure;
        return SoundEmbedding::embed(path, opened, wave).failure;
    }

    QString beside(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    // Another image's worth of random bytes moved over the image's name.
    void putNoiseInItsPlace() const
    {
        writeAll(beside("noise"), noise(156160));
        renameOver(beside("noise"), image);
    }

    QTemporaryDir folder;
    QString image;
    QString wave;
};

TEST_P(RewriteOfOpenedFileTest, AFileThatIsNoLongerTheOneReadIsNotWritten)
{
    const Change changes[] = {
        {"none", [] {}, Failure::None},
        {"another file of random bytes put in its place", [&] { putNoiseInItsPlace(); }, Failure::Changed},
        {"another image put in its place",
         [&] {
             writeAll(beside("other"), sitImage(QStringLiteral("another image")));
             renameOver(beside("other"), image);
         },
         Failure::Changed},
        {"another image copied into the same file", [&] { writeAll(image, sitImage(QStringLiteral("another image"))); },
         Failure::Changed},
        {"a copy of the same bytes put in its place",
         [&] {
             ASSERT_TRUE(QFile::copy(image, beside("copy")));
             renameOver(beside("copy"), image);
         },
         Failure::Changed},
        {"one pixel changed in place",
         [&] {
             QByteArray bytes = readAll(image);
             bytes[100000] = char(bytes[100000] ^ 1);
             writeAll(image, bytes);
         },
         Failure::Changed},
        {"the last byte changed in place", [&] { changeLastByteInPlace(image); }, Failure::Changed},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        writeAll(image, sitImage(QStringLiteral("as opened")));
        OpenedFile opened = openedSit(image);
        const OpenedFile before = opened;
        change.make();
        const QByteArray changed = readAll(image);
        EXPECT_EQ(rewrite(image, opened), change.failure);
        if (change.failure != Failure::None) {
            EXPECT_EQ(readAll(image), changed);
            EXPECT_EQ(opened, before);
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
                  (QStringList{QStringLiteral("note.wav"), QStringLiteral("O.SIT")})); // nothing left beside
    }
}

// A file put in the image's place while the rewrite is written stays: the rewrite takes the
// image's name in one exchange, what came out is checked against the file read, and anything
// else goes back under the name; the rewrite is removed and the change told. Where the file
// system cannot exchange two files, the check comes just before the rename.
TEST_P(RewriteOfOpenedFileTest, AFileReplacedWhileTheRewriteIsWrittenStays)
{
    const Change races[] = {
        {"none", [] {}, Failure::None},
        {"another file moved over the image", [&] { putNoiseInItsPlace(); }, Failure::Changed},
        {"the last byte changed in place", [&] { changeLastByteInPlace(image); }, Failure::Changed},
        {"the image removed", [&] { ASSERT_TRUE(QFile::remove(image)); }, Failure::Changed},
    };
    for (const ActBeforeStep::Exchange exchange : {ActBeforeStep::Exchange::Possible, ActBeforeStep::Exchange::Impossible}) {
        for (const Change &race : races) {
            SCOPED_TRACE(std::string(race.what)
                         + (exchange == ActBeforeStep::Exchange::Possible ? ", exchanged" : ", renamed"));
            writeAll(image, sitImage(QStringLiteral("as opened")));
            OpenedFile opened = openedSit(image);
            const OpenedFile before = opened;
            QByteArray raced;
            {
                ActBeforeStep step(ActBeforeStep::Step::PutInPlace, [&] {
                    race.make();
                    raced = readAll(image);
                }, exchange);
                EXPECT_EQ(rewrite(image, opened), race.failure);
                EXPECT_TRUE(step.acted());
            }
            QStringList left{QStringLiteral("note.wav")};
            if (QFile::exists(image))
                left << QStringLiteral("O.SIT");
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase), left);
            if (race.failure == Failure::None)
                continue;
            EXPECT_EQ(readAll(image), raced);
            EXPECT_EQ(opened, before);
        }
    }
}

// The same bytes in the same place are not the same file: one deleted and made again byte for
// byte, under an identity the system may give again, and one written again with its own bytes,
// have another change time, and are refused.
TEST_P(RewriteOfOpenedFileTest, AFileMadeAgainByteForByteIsAnotherFile)
{
    const QByteArray bytes = sitImage(QStringLiteral("as opened"));
    struct Remake
    {
        const char *what;
        std::function<void()> make;
    };
    const Remake remakes[] = {
        {"deleted and made again",
         [&] {
             ASSERT_TRUE(QFile::remove(image));
             writeAll(image, bytes);
         }},
        {"written again with the same bytes", [&] { writeAll(image, bytes); }},
    };
    for (const Remake &remake : remakes) {
        SCOPED_TRACE(remake.what);
        writeAll(image, bytes);
        OpenedFile opened = openedSit(image);
        const OpenedFile before = opened;
        // Made again until the system's clock has moved on: a change within the same tick of
        // it keeps the change time.
        do
            remake.make();
        while (changeTimeOf(image) == opened.changeTime);
        EXPECT_EQ(rewrite(image, opened), Failure::Changed);
        EXPECT_EQ(readAll(image), bytes);
        EXPECT_EQ(opened, before);
    }
}

// Every byte that was read counts, the last one too: a file that differs from the one read in
// its last byte alone (its identity and change time taken as they are now) is another file.
TEST_P(RewriteOfOpenedFileTest, ALastByteChangedInPlaceIsSeen)
{
    const QByteArray asRead = readAll(image);
    changeLastByteInPlace(image);
    const QByteArray changed = readAll(image);
    const OpenedFile now = SoundFixtures::openedNow(image);
    ASSERT_TRUE(now.isSet());
    OpenedFile opened = ImageFileRewrite::openedFile(now.file, now.changeTime, now.length, asRead);
    EXPECT_EQ(rewrite(image, opened), Failure::Changed);
    EXPECT_EQ(readAll(image), changed);
}

// A rewrite the disk did not confirm put its file in place all the same: the next one from the
// same window follows it, and a window that read the file before is still refused.
TEST_P(RewriteOfOpenedFileTest, ARewriteAfterOneTheDiskDidNotConfirmFollowsIt)
{
    OpenedFile first = openedSit(image);
    OpenedFile second = first;
    {
        const UnconfirmedFolderSync disk;
        ASSERT_EQ(rewrite(image, first), Failure::NotConfirmed);
    }
    const QByteArray saved = readAll(image);
    EXPECT_EQ(rewrite(image, second), Failure::Changed);
    EXPECT_EQ(readAll(image), saved);
    EXPECT_EQ(HeaderTexts::write(image, HeaderTexts::Kind::Sit, QStringLiteral("again"), {}, first).failure,
              Failure::None);
    EXPECT_EQ(SitFileReader::readFile(image).image.comment, "again");
}

// Reached through a link, the image is the file at the link's end: another end is another file.
TEST_P(RewriteOfOpenedFileTest, ALinkLeadingElsewhereSinceIsAnotherFile)
{
    const QString link = beside("L.SIT");
    ASSERT_TRUE(QFile::link(image, link));
    OpenedFile opened = openedSit(link);
    ASSERT_TRUE(QFile::copy(image, beside("P.SIT")));
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(beside("P.SIT"), link));
    EXPECT_EQ(rewrite(link, opened), Failure::Changed);
    EXPECT_EQ(readAll(beside("P.SIT")), readAll(image));
}

// Our own rewrite leaves the file it made as the one opened: the same window saves again. A
// second window, which read the file before, is refused rather than writing over the first.
TEST_P(RewriteOfOpenedFileTest, ASecondSaveFollowsOurOwnAndAnotherWindowIsRefused)
{
    OpenedFile first = openedSit(image);
    OpenedFile second = first;
    ASSERT_EQ(rewrite(image, first), Failure::None);
    EXPECT_NE(first, second);
    const QByteArray saved = readAll(image);
    EXPECT_EQ(rewrite(image, second), Failure::Changed);
    EXPECT_EQ(readAll(image), saved);
    EXPECT_EQ(HeaderTexts::write(image, HeaderTexts::Kind::Sit, QStringLiteral("again"), {}, first).failure,
              Failure::None);
    EXPECT_EQ(SitFileReader::readFile(image).image.comment, "again");
}

INSTANTIATE_TEST_SUITE_P(Rewrites, RewriteOfOpenedFileTest, testing::Values(Rewrite::Texts, Rewrite::Sound),
                         [](const testing::TestParamInfo<Rewrite> &info) {
                             return std::string(info.param == Rewrite::Texts ? "CommentAndMemo" : "Sound");
                         });

// The large TMP reader reads the header and pixels alone: bytes behind them are none of what
// was read, while a changed header byte is. (Any write changes the file's change time too: it
// is taken as it is after the change, so that the bytes alone tell.)
TEST(RewriteOfOpenedTmpTest, OnlyTheBytesTheReaderReadAreCompared)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("LARGE.TMP"));
    const QByteArray file = TmpWriter::buildFile(TmpFileSpec()) + QByteArray(16, 'z');
    for (const qsizetype changedByte : {qsizetype(file.size() - 1), qsizetype(5)}) {
        writeAll(path, file);
        const TmpReadResult read = TmpFileReader::readFile(path);
        ASSERT_TRUE(read.ok);
        OpenedFile opened = read.image.opened;
        EXPECT_EQ(opened.readLength, TmpFileReader::MinimumLength);
        QByteArray changed = file;
        changed[changedByte] = char(changed[changedByte] ^ 1);
        writeAll(path, changed);
        opened.changeTime = changeTimeOf(path);
        const bool inReadPart = changedByte < TmpFileReader::MinimumLength;
        EXPECT_EQ(HeaderTexts::write(path, HeaderTexts::Kind::LargeTmp, QStringLiteral("c"), {}, opened).failure,
                  inReadPart ? Failure::Changed : Failure::None)
            << changedByte;
    }
}

} // namespace

#include "imaging/imagefiles/HeaderTexts.h"
#include "imaging/imagefiles/ImageFileRewrite.h"
#include "imaging/imagefiles/SitFileReader.h"
#include "imaging/imagefiles/SoundEmbedding.h"
#include "imaging/imagefiles/TmpFileReader.h"

#include "SoundFixtures.h"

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

enum class Rewrite { Texts, Sound };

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

    QTemporaryDir folder;
    QString image;
    QString wave;
};

TEST_P(RewriteOfOpenedFileTest, AFileThatIsNoLongerTheOneReadIsNotWritten)
{
    struct Change
    {
        const char *what;
        std::function<void()> make;
        Failure failure;
    };
    const Change changes[] = {
        {"none", [] {}, Failure::None},
        {"another file of random bytes put in its place",
         [&] {
             QByteArray noise(156160, Qt::Uninitialized);
             QRandomGenerator generator(44);
             for (char &byte : noise)
                 byte = char(generator.bounded(256));
             writeAll(beside("noise"), noise);
             renameOver(beside("noise"), image);
         },
         Failure::Changed},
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
// was read, while a changed header byte is.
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
        const bool inReadPart = changedByte < TmpFileReader::MinimumLength;
        EXPECT_EQ(HeaderTexts::write(path, HeaderTexts::Kind::LargeTmp, QStringLiteral("c"), {}, opened).failure,
                  inReadPart ? Failure::Changed : Failure::None)
            << changedByte;
    }
}

} // namespace

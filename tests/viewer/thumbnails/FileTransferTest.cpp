#include "viewer/thumbnails/FileTransfer.h"

#include "viewer/thumbnails/SoundNoteNamers.h"

#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include "platform/FileFacts.h"
#include "platform/NativePath.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FileSizeBoundedChild.h"
#include "platform/testing/NativeNamedTree.h"
#include "platform/testing/UnprivilegedUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

// Copy, move and delete of one image between two folders, checked byte for byte.
namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileTransferTest : public ::testing::Test
{
protected:
    FileTransferTest()
    {
        source = dir.filePath(QStringLiteral("source/"));
        target = dir.filePath(QStringLiteral("target/"));
        QDir().mkpath(source);
        QDir().mkpath(target);
        SoundNoteSpec fileLayout;
        fileLayout.rate = 8000;
        fileLayout.samples = SoundNoteWriter::toneSamples(400);
        note = SoundNoteWriter::buildNote(fileLayout);
        std::vector<std::int16_t> values;
        for (int v : fileLayout.samples)
            values.push_back(std::int16_t(v * 32));
        // Cameras before version 3.1 recorded at 2850 samples per second whatever the note says.
        expectedWave = SoundNoteWriter::waveFile(2850, values);
    }

    // An older SIT image whose sound note is the separate file VOICE001.SND beside it.
    QByteArray writeImage(const QString &name, bool withNote, const QByteArray &noteBytes = {},
                          const QByteArray &id = "PYRL 3.00 ")
    {
        SitAttachmentSpec fileLayout;
        fileLayout.id = id;
        if (withNote) {
            fileLayout.soundPos = "VOICE001";
            fileLayout.soundKind = "SND";
            EXPECT_TRUE(SitAttachmentWriter::writeFile(source + QStringLiteral("VOICE001.SND"),
                                                       noteBytes.isNull() ? note : noteBytes));
        }
        const QByteArray bytes = SitAttachmentWriter::buildFile(fileLayout);
        EXPECT_TRUE(SitAttachmentWriter::writeFile(source + name, bytes));
        return bytes;
    }

    static void makeReadOnly(const QString &path)
    {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }

    QStringList targetNames() const { return QDir(target).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString source;
    QString target;
    QByteArray note;
    QByteArray expectedWave;
};

TEST_F(FileTransferTest, CopiesAndMovesWithAndWithoutSeparateNotes)
{
    struct Case
    {
        const char *what;
        bool withNote;
        QByteArray noteBytes; // null: a camera sound note
        bool move;
        bool embedded;
    };
    const Case cases[] = {
        {"copy, no note", false, {}, false, false},
        {"copy, note", true, {}, false, true},
        {"move, no note", false, {}, true, false},
        {"move, note", true, {}, true, true},
        {"move, note that is no camera note", true, QByteArray("not a note"), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(source).removeRecursively();
        QDir(target).removeRecursively();
        QDir().mkpath(source);
        QDir().mkpath(target);
        const QByteArray image = writeImage(QStringLiteral("IMG001.SIT"), c.withNote, c.noteBytes);
        const QString from = source + QStringLiteral("IMG001.SIT");
        const QString to = target + QStringLiteral("IMG001.SIT");
        const FileTransfer::Outcome outcome = c.move ? FileTransfer::transfer(from, to) : FileTransfer::copy(from, to);
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        EXPECT_EQ(outcome.noteEmbedded, c.embedded);
        const QByteArray expected = c.embedded ? SitAttachmentWriter::appendWave(image, expectedWave) : image;
        EXPECT_EQ(readAll(to), expected);
        EXPECT_EQ(targetNames(), QStringList{QStringLiteral("IMG001.SIT")}); // no note file, no temporary left
        EXPECT_EQ(QFile::exists(from), !c.move);
        if (!c.move) {
            EXPECT_EQ(readAll(from), image);
        }
        const bool noteLeft = c.withNote && (!c.move || !c.embedded);
        EXPECT_EQ(QFile::exists(source + QStringLiteral("VOICE001.SND")), noteLeft);
    }
}

// A version-3.5 image takes whatever follows its picture for a camera sound note: a WAV
// appended there would never play, so its note stays a separate file.
TEST_F(FileTransferTest, ANoteTheImageCouldNotFindAgainStaysBesideTheSource)
{
    const QByteArray image = writeImage(QStringLiteral("IMG001.SIT"), true, {}, "PYRL 3.5H ");
    const QString from = source + QStringLiteral("IMG001.SIT");
    const QString to = target + QStringLiteral("IMG001.SIT");
    EXPECT_EQ(FileTransfer::soundNoteOf(from), source + QStringLiteral("VOICE001.SND"));
    const FileTransfer::Outcome outcome = FileTransfer::transfer(from, to);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_FALSE(outcome.noteEmbedded);
    EXPECT_EQ(readAll(to), image);
    EXPECT_EQ(readAll(source + QStringLiteral("VOICE001.SND")), note);
}

TEST_F(FileTransferTest, ReadOnlyFilesAreRefusedAndLeftAsTheyAre)
{
    const QByteArray image = writeImage(QStringLiteral("IMG001.SIT"), true);
    const QString from = source + QStringLiteral("IMG001.SIT");
    const QString to = target + QStringLiteral("IMG001.SIT");

    // A read-only target of the same name.
    SitAttachmentWriter::writeFile(to, QByteArray("older image"));
    makeReadOnly(to);
    for (bool move : {false, true}) {
        const FileTransfer::Outcome outcome = move ? FileTransfer::transfer(from, to) : FileTransfer::copy(from, to);
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.error.isEmpty());
        EXPECT_EQ(readAll(to), QByteArray("older image"));
        EXPECT_FALSE(QFile::permissions(to) & QFileDevice::WriteOwner);
        EXPECT_EQ(readAll(from), image);
        EXPECT_TRUE(QFile::exists(source + QStringLiteral("VOICE001.SND")));
    }

    // A read-only source is neither moved nor deleted, nor copied by a move.
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(to);
    makeReadOnly(from);
    EXPECT_FALSE(FileTransfer::transfer(from, to).ok);
    EXPECT_FALSE(QFile::exists(to));
    EXPECT_FALSE(FileTransfer::remove(from).ok);
    EXPECT_EQ(readAll(from), image);
    EXPECT_FALSE(QFile::permissions(from) & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFile::exists(source + QStringLiteral("VOICE001.SND")));

    // Its copy is the user's new file: writable.
    ASSERT_TRUE(FileTransfer::copy(from, to).ok);
    EXPECT_TRUE(QFile::permissions(to) & QFileDevice::WriteOwner);
}

TEST_F(FileTransferTest, TheSameFolderThroughALinkIsTheSameFolder)
{
    const QByteArray image = writeImage(QStringLiteral("IMG001.SIT"), true);
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(QDir(source).absolutePath(), link));
    EXPECT_TRUE(FileTransfer::same(source, link + QLatin1Char('/')));
    EXPECT_FALSE(FileTransfer::same(source, target));
    EXPECT_FALSE(FileTransfer::same(source, dir.filePath(QStringLiteral("nowhere"))));

    const QString from = source + QStringLiteral("IMG001.SIT");
    const QString through = link + QStringLiteral("/IMG001.SIT");
    for (bool move : {false, true}) {
        const FileTransfer::Outcome outcome =
            move ? FileTransfer::transfer(from, through) : FileTransfer::copy(from, through);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(readAll(from), image);
        EXPECT_TRUE(QFile::exists(source + QStringLiteral("VOICE001.SND")));
    }
    EXPECT_EQ(QDir(source).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(FileTransferTest, AFailedCopyLeavesTheExistingTarget)
{
    SitAttachmentWriter::writeFile(target + QStringLiteral("IMG001.SIT"), QByteArray("kept"));
    const FileTransfer::Outcome outcome =
        FileTransfer::copy(source + QStringLiteral("IMG001.SIT"), target + QStringLiteral("IMG001.SIT"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(readAll(target + QStringLiteral("IMG001.SIT")), QByteArray("kept"));
}

TEST_F(FileTransferTest, DeleteRemovesTheImageAndThenItsNote)
{
    writeImage(QStringLiteral("IMG001.SIT"), true);
    writeImage(QStringLiteral("IMG002.SIT"), false);
    ASSERT_TRUE(FileTransfer::remove(source + QStringLiteral("IMG002.SIT")).ok);
    EXPECT_TRUE(QFile::exists(source + QStringLiteral("VOICE001.SND")));
    ASSERT_TRUE(FileTransfer::remove(source + QStringLiteral("IMG001.SIT")).ok);
    EXPECT_TRUE(QDir(source).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A read-only note: the image is deleted, the note stays, and the outcome says so and why.
    writeImage(QStringLiteral("IMG003.SIT"), true);
    makeReadOnly(source + QStringLiteral("VOICE001.SND"));
    const FileTransfer::Outcome outcome = FileTransfer::remove(source + QStringLiteral("IMG003.SIT"));
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.noteLeft, source + QStringLiteral("VOICE001.SND"));
    EXPECT_EQ(outcome.noteLeftReason, "The sound note VOICE001.SND is read-only.");
    EXPECT_FALSE(QFile::exists(source + QStringLiteral("IMG003.SIT")));
    EXPECT_EQ(readAll(source + QStringLiteral("VOICE001.SND")), note);
}

// A link to an image goes as a link, deleted or moved: its image and the note that image
// names stay, whatever the image's marks. The move's copy carries the note all the same.
TEST_F(FileTransferTest, ALinkGoesAsALinkAndTheNoteOfItsImageStays)
{
    for (const bool move : {false, true}) {
        for (const bool readOnlyImage : {false, true}) {
            SCOPED_TRACE(std::string(move ? "move" : "delete") + (readOnlyImage ? ", read-only image" : ""));
            const QByteArray image = writeImage(QStringLiteral("O.SIT"), true);
            const QString link = source + QStringLiteral("L.SIT");
            ASSERT_TRUE(QFile::link(source + QStringLiteral("O.SIT"), link));
            if (readOnlyImage)
                makeReadOnly(source + QStringLiteral("O.SIT"));
            const FileTransfer::Outcome outcome = move
                ? FileTransfer::transfer(link, target + QStringLiteral("L.SIT"))
                : FileTransfer::remove(link);
            ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
            EXPECT_TRUE(outcome.noteLeft.isEmpty());
            EXPECT_FALSE(FileFacts::isLink(link));
            EXPECT_EQ(readAll(source + QStringLiteral("O.SIT")), image);
            EXPECT_EQ(readAll(source + QStringLiteral("VOICE001.SND")), note);
            if (move) {
                EXPECT_EQ(readAll(target + QStringLiteral("L.SIT")),
                          SitAttachmentWriter::appendWave(image, expectedWave));
            }
            QFile::setPermissions(source + QStringLiteral("O.SIT"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QDir(target).removeRecursively();
            QDir().mkpath(target);
        }
    }
}

// Two images naming one note: the note goes with the last of them, moved or deleted, and
// not before.
TEST_F(FileTransferTest, ANoteAnotherImageStillNamesStays)
{
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "delete");
        writeImage(QStringLiteral("A.SIT"), true);
        writeImage(QStringLiteral("B.SIT"), true);
        SoundNoteNamers namers(source);
        for (const char *name : {"A.SIT", "B.SIT"}) {
            const QString image = source + QString::fromLatin1(name);
            const FileTransfer::Outcome outcome = move
                ? FileTransfer::transfer(image, target + QString::fromLatin1(name), &namers)
                : FileTransfer::remove(image, &namers);
            ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
            EXPECT_TRUE(outcome.noteLeft.isEmpty());
            EXPECT_EQ(outcome.noteEmbedded, move);
            EXPECT_EQ(QFile::exists(source + QStringLiteral("VOICE001.SND")), QByteArray(name) == "A.SIT") << name;
        }
    }
}

// A copy that cannot save the image's note into the copy names the note.
TEST_F(FileTransferTest, ACopyNamesTheNoteItCouldNotSave)
{
    writeImage(QStringLiteral("IMG001.SIT"), true, QByteArray("not a camera note"));
    const FileTransfer::Outcome outcome =
        FileTransfer::copy(source + QStringLiteral("IMG001.SIT"), target + QStringLiteral("IMG001.SIT"));
    ASSERT_TRUE(outcome.ok);
    EXPECT_FALSE(outcome.noteEmbedded);
    EXPECT_EQ(outcome.noteLeft, source + QStringLiteral("VOICE001.SND"));
}

// A source folder the user may not change: the move fails after its copy is whole in the
// target, where the copy stays, and says so; the image and its note stay in the source.
TEST_F(FileTransferTest, AMoveWhoseSourceCannotGoSaysItsCopyStands)
{
    const QByteArray image = writeImage(QStringLiteral("IMG001.SIT"), true);
    const std::optional<UnprivilegedUser::Account> account = UnprivilegedUser::whenRoot();
    if (account) {
        ASSERT_TRUE(UnprivilegedUser::handOver(*account, {dir.path()}));
        if (!UnprivilegedUser::canReach(*account, dir.path()))
            GTEST_SKIP() << "a user without privileges cannot reach the test folder";
    }
    ASSERT_TRUE(QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const ChildProcess::Result result = ChildProcess::run(
        [&] { return !account || UnprivilegedUser::become(*account); },
        [&](QString &text) {
            const FileTransfer::Outcome outcome =
                FileTransfer::transfer(source + QStringLiteral("IMG001.SIT"), target + QStringLiteral("IMG001.SIT"));
            text = outcome.error;
            return !outcome.ok && outcome.copyStands;
        });
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(result.answer);
    EXPECT_EQ(result.text, QString::fromLocal8Bit(std::strerror(EACCES)));
    EXPECT_EQ(readAll(source + QStringLiteral("IMG001.SIT")), image);
    EXPECT_EQ(readAll(source + QStringLiteral("VOICE001.SND")), note);
    EXPECT_EQ(readAll(target + QStringLiteral("IMG001.SIT")), SitAttachmentWriter::appendWave(image, expectedWave));
}

// A target disk that fills during the copy: the source stays, the target keeps its old file,
// no partial copy is left, and the reason is the system's own.
TEST_F(FileTransferTest, ACopyTheDiskRefusesKeepsSourceAndTarget)
{
    const QByteArray picture(12000, 'p');
    ASSERT_TRUE(SitAttachmentWriter::writeFile(source + QStringLiteral("hot.bmp"), picture));
    ASSERT_TRUE(SitAttachmentWriter::writeFile(target + QStringLiteral("hot.bmp"), "old copy"));
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "transfer" : "copy");
        const FileSizeBoundedChild::Result result = FileSizeBoundedChild::run(
            [&](QString &text) {
                const FileTransfer::Outcome outcome = move
                    ? FileTransfer::transfer(source + QStringLiteral("hot.bmp"), target + QStringLiteral("hot.bmp"))
                    : FileTransfer::copy(source + QStringLiteral("hot.bmp"), target + QStringLiteral("hot.bmp"));
                text = outcome.error;
                return outcome.ok;
            },
            4096);
        ASSERT_TRUE(result.finished);
        EXPECT_FALSE(result.answer);
        EXPECT_EQ(result.text, QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_EQ(readAll(source + QStringLiteral("hot.bmp")), picture);
        EXPECT_EQ(readAll(target + QStringLiteral("hot.bmp")), "old copy");
        EXPECT_EQ(targetNames(), QStringList{"hot.bmp"});
    }
}

// A name in Latin-1 bytes: copied, moved and deleted as the file that is there.
TEST_F(FileTransferTest, ANameThatIsNotUtf8IsCopiedMovedAndDeleted)
{
    const QString name = NativePath::decode("K\xfchl.SIT");
    const NativeNamedTree inSource(NativePath::encode(source + name));
    const NativeNamedTree inTarget(NativePath::encode(target + name));
    const QByteArray image = writeImage(QStringLiteral("plain.SIT"), false);
    ASSERT_EQ(::rename(QFile::encodeName(source + "plain.SIT").constData(), NativePath::encode(source + name).constData()), 0);

    FileTransfer::Outcome outcome = FileTransfer::copy(source + name, target + name);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    QFile copied;
    ASSERT_TRUE(NativePath::openForReading(copied, target + name));
    EXPECT_EQ(copied.readAll(), image);

    outcome = FileTransfer::remove(target + name);
    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_FALSE(FileFacts::exists(target + name));

    outcome = FileTransfer::transfer(source + name, target + name);
    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_FALSE(FileFacts::exists(source + name));
    EXPECT_EQ(FileFacts::size(target + name), image.size());
}

} // namespace

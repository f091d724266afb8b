#include "viewer/thumbnails/FileTransfer.h"

#include "viewer/thumbnails/SoundNoteNamers.h"

#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include "platform/FileFacts.h"
#include "platform/NameEntry.h"
#include "platform/NativePath.h"
#include "platform/testing/ActBeforeStep.h"
#include "platform/testing/ActionAtFileSync.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FileSizeBoundedChild.h"
#include "platform/testing/NativeNamedTree.h"
#include "platform/testing/UnprivilegedUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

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

    // Another file moved over the name, as another program replaces a file.
    static void replaceWith(const QString &path, const QByteArray &bytes)
    {
        const QString other = path + QStringLiteral(".other");
        ASSERT_TRUE(SitAttachmentWriter::writeFile(other, bytes));
        ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    }

    // An older SIT image in folder whose header names the separate note stem.extension.
    static QByteArray writeImageNaming(const QString &folder, const QString &name, const QByteArray &stem,
                                       const QByteArray &extension)
    {
        SitAttachmentSpec fileLayout;
        fileLayout.id = "PYRL 3.00 ";
        fileLayout.soundPos = stem;
        fileLayout.soundKind = extension;
        const QByteArray bytes = SitAttachmentWriter::buildFile(fileLayout);
        EXPECT_TRUE(SitAttachmentWriter::writeFile(folder + name, bytes));
        return bytes;
    }

    // A camera note of another sound than note.
    static QByteArray otherNote()
    {
        SoundNoteSpec fileLayout;
        fileLayout.samples = SoundNoteWriter::toneSamples(90);
        return SoundNoteWriter::buildNote(fileLayout);
    }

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
// names stay, whatever the image's marks; copied or moved, it arrives as a whole copy of its
// image with that image's note. The image lies in another folder, so that no image of the
// link's folder names its note and only the link rule keeps it. A note of the same name
// beside the link is no note of the link's image: it stays as it is, and out of the copy.
TEST_F(FileTransferTest, ALinkGoesAsALinkAndTheNoteOfItsImageStays)
{
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere/"));
    const QString link = source + QStringLiteral("L.SIT");
    for (const char *act : {"copy", "move", "delete"}) {
        for (const bool readOnlyImage : {false, true}) {
            SCOPED_TRACE(std::string(act) + (readOnlyImage ? ", read-only image" : ""));
            for (const QString &folder : {source, target, elsewhere}) {
                QDir(folder).removeRecursively();
                QDir().mkpath(folder);
            }
            const QByteArray image = writeImage(QStringLiteral("O.SIT"), true);
            for (const char *name : {"O.SIT", "VOICE001.SND"})
                ASSERT_TRUE(QFile::rename(source + name, elsewhere + name));
            ASSERT_TRUE(SitAttachmentWriter::writeFile(source + QStringLiteral("VOICE001.SND"), otherNote()));
            ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("O.SIT"), link));
            if (readOnlyImage)
                makeReadOnly(elsewhere + QStringLiteral("O.SIT"));
            const QString to = target + QStringLiteral("L.SIT");
            const FileTransfer::Outcome outcome = act == std::string("copy") ? FileTransfer::copy(link, to)
                : act == std::string("move")                                  ? FileTransfer::transfer(link, to)
                                                                              : FileTransfer::remove(link);
            ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
            EXPECT_TRUE(outcome.noteLeft.isEmpty());
            EXPECT_EQ(FileFacts::isLink(link), act == std::string("copy"));
            EXPECT_EQ(readAll(elsewhere + QStringLiteral("O.SIT")), image);
            EXPECT_EQ(readAll(elsewhere + QStringLiteral("VOICE001.SND")), note);
            EXPECT_EQ(readAll(source + QStringLiteral("VOICE001.SND")), otherNote());
            if (act != std::string("delete")) {
                EXPECT_EQ(readAll(to), SitAttachmentWriter::appendWave(image, expectedWave));
            }
            QFile::setPermissions(elsewhere + QStringLiteral("O.SIT"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
            EXPECT_EQ(outcome.noteKept.isEmpty(), QByteArray(name) == "B.SIT") << name;
        }
    }
}

// A copy that cannot save the image's note into the copy (an image whose reader would take
// an appended WAV for a camera note) names the note.
TEST_F(FileTransferTest, ACopyNamesTheNoteItCouldNotSave)
{
    writeImage(QStringLiteral("IMG001.SIT"), true, {}, "PYRL 3.5H ");
    const FileTransfer::Outcome outcome =
        FileTransfer::copy(source + QStringLiteral("IMG001.SIT"), target + QStringLiteral("IMG001.SIT"));
    ASSERT_TRUE(outcome.ok);
    EXPECT_FALSE(outcome.noteEmbedded);
    EXPECT_EQ(outcome.noteLeft, source + QStringLiteral("VOICE001.SND"));
}

// Only a sound note as the camera writes them ("/IF" and no more bytes than its samples fill)
// is the image's note: any other file its header names is neither embedded, moved nor
// deleted with it, and the image goes as one without a note, saying nothing of one.
TEST_F(FileTransferTest, OnlyACameraSoundNoteGoesWithItsImage)
{
    SoundNoteSpec promising;
    promising.samples = SoundNoteWriter::toneSamples(400);
    promising.declaredCount = 500;
    SoundNoteSpec foreign;
    foreign.samples = SoundNoteWriter::toneSamples(400);
    foreign.signature = "XIF";
    struct Case
    {
        const char *what;
        QByteArray stem;
        QByteArray extension;
        QByteArray named;
        bool isNote;
    };
    const Case cases[] = {
        {"a camera note", "VOICE001", "SND", note, true},
        {"a note whose count promises more than it kept", "VOICE001", "SND", SoundNoteWriter::buildNote(promising),
         true},
        {"another image", "IMG00002", "SIT", writeImageNaming(source, QStringLiteral("IMG00002.SIT"), "", ""), false},
        {"an empty file", "VOICE001", "SND", QByteArray(""), false},
        {"a record of another mark", "VOICE001", "SND", SoundNoteWriter::buildNote(foreign), false},
        {"a note with more bytes than its samples", "VOICE001", "SND", note + QByteArray(6, 'x'), false},
        {"the head of a note alone, cut short", "VOICE001", "SND", note.left(41), false},
    };
    for (const Case &c : cases) {
        for (const char *act : {"copy", "move", "delete"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + act);
            for (const QString &folder : {source, target}) {
                QDir(folder).removeRecursively();
                QDir().mkpath(folder);
            }
            const QString namedPath = source + QString::fromLatin1(c.stem + '.' + c.extension);
            ASSERT_TRUE(SitAttachmentWriter::writeFile(namedPath, c.named));
            const QByteArray image = writeImageNaming(source, QStringLiteral("IMG00001.SIT"), c.stem, c.extension);
            const QString from = source + QStringLiteral("IMG00001.SIT");
            const QString to = target + QStringLiteral("IMG00001.SIT");
            EXPECT_EQ(FileTransfer::soundNoteOf(from), c.isNote ? namedPath : QString());
            const FileTransfer::Outcome outcome = act == std::string("copy") ? FileTransfer::copy(from, to)
                : act == std::string("move")                                  ? FileTransfer::transfer(from, to)
                                                                              : FileTransfer::remove(from);
            ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
            EXPECT_EQ(outcome.noteEmbedded, c.isNote && act != std::string("delete"));
            EXPECT_TRUE(outcome.noteLeft.isEmpty());
            EXPECT_TRUE(outcome.noteKept.isEmpty());
            // Both notes hold the same samples: a count promising more gives those it kept.
            if (act != std::string("delete")) {
                EXPECT_EQ(readAll(to), c.isNote ? SitAttachmentWriter::appendWave(image, expectedWave) : image);
            }
            const bool namedGoes = c.isNote && act != std::string("copy");
            EXPECT_EQ(QFile::exists(namedPath), !namedGoes);
            if (!namedGoes) {
                EXPECT_EQ(readAll(namedPath), c.named);
            }
        }
    }
}

// Two images naming one note, for two notes at once, one of them named in other letters
// than it has on the disk: each note goes with the last image that names it, and not before.
TEST_F(FileTransferTest, ANoteStaysWhileAnotherImageNamesItWhateverTheCaseOfItsLetters)
{
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "delete");
        for (const QString &folder : {source, target}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
        ASSERT_TRUE(SitAttachmentWriter::writeFile(source + QStringLiteral("note0001.snd"), note));
        ASSERT_TRUE(SitAttachmentWriter::writeFile(source + QStringLiteral("VOICE002.SND"), otherNote()));
        writeImageNaming(source, QStringLiteral("A.SIT"), "NOTE0001", "SND");
        writeImageNaming(source, QStringLiteral("B.SIT"), "note0001", "snd");
        writeImageNaming(source, QStringLiteral("C.SIT"), "VOICE002", "SND");
        writeImageNaming(source, QStringLiteral("D.SIT"), "voice002", "Snd");
        SoundNoteNamers namers(source);
        struct Step
        {
            const char *image;
            const char *kept; // the note that stays for another image, or ""
            bool firstStays;
            bool secondStays;
        };
        const Step steps[] = {
            {"A.SIT", "note0001.snd", true, true},
            {"C.SIT", "VOICE002.SND", true, true},
            {"B.SIT", "", false, true},
            {"D.SIT", "", false, false},
        };
        for (const Step &step : steps) {
            SCOPED_TRACE(step.image);
            const QString image = source + QString::fromLatin1(step.image);
            const FileTransfer::Outcome outcome = move
                ? FileTransfer::transfer(image, target + QString::fromLatin1(step.image), &namers)
                : FileTransfer::remove(image, &namers);
            ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
            EXPECT_EQ(outcome.noteEmbedded, move);
            EXPECT_TRUE(outcome.noteLeft.isEmpty());
            EXPECT_EQ(QFileInfo(outcome.noteKept).fileName(), QString::fromLatin1(step.kept));
            EXPECT_EQ(QFile::exists(source + QStringLiteral("note0001.snd")), step.firstStays);
            EXPECT_EQ(QFile::exists(source + QStringLiteral("VOICE002.SND")), step.secondStays);
        }
    }
}

// A move replaces the target's name itself: a link there (to the moved image's own note, to
// another image, to nowhere) is replaced by the copy, and what it led to stays as it was.
TEST_F(FileTransferTest, AMoveReplacesALinkAtItsTargetItself)
{
    struct Case
    {
        const char *what;
        const char *leadsTo; // relative to the target folder
    };
    const Case cases[] = {
        {"the moved image's note", "../source/VOICE001.SND"},
        {"another image of the source folder", "../source/OTHER.SIT"},
        {"nothing", "../source/GONE.SIT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &folder : {source, target}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
        const QByteArray image = writeImage(QStringLiteral("A.SIT"), true);
        const QByteArray other = writeImage(QStringLiteral("OTHER.SIT"), false);
        const QString to = target + QStringLiteral("A.SIT");
        ASSERT_TRUE(QFile::link(QString::fromLatin1(c.leadsTo), to));
        const FileTransfer::Outcome outcome = FileTransfer::transfer(source + QStringLiteral("A.SIT"), to);
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.noteEmbedded);
        EXPECT_FALSE(FileFacts::isLink(to));
        EXPECT_EQ(readAll(to), SitAttachmentWriter::appendWave(image, expectedWave));
        EXPECT_EQ(targetNames(), QStringList{QStringLiteral("A.SIT")});
        EXPECT_FALSE(QFile::exists(source + QStringLiteral("A.SIT")));
        // The note lives on in the copy; the other image is as it was.
        EXPECT_FALSE(QFile::exists(source + QStringLiteral("VOICE001.SND")));
        EXPECT_EQ(readAll(source + QStringLiteral("OTHER.SIT")), other);
    }
}

// A copy writes through a link at its target, but never onto an image of the selection nor
// onto a note one of them names: that copy is refused, saying why, and the file stays. A link
// to any other file is written through and stays a link.
TEST_F(FileTransferTest, ACopyNeverWritesThroughALinkOntoTheSelection)
{
    const QByteArray first = writeImage(QStringLiteral("A.SIT"), true);
    const QByteArray second = writeImage(QStringLiteral("B.SIT"), false);
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere/"));
    QDir().mkpath(elsewhere);
    ASSERT_TRUE(SitAttachmentWriter::writeFile(elsewhere + QStringLiteral("B.SIT"), "older"));
    const QList<ChosenFile> selection = {ChosenFile::asNow(source + QStringLiteral("A.SIT")),
                                         ChosenFile::asNow(source + QStringLiteral("B.SIT"))};
    const QList<FileIdentity> files = FileTransfer::filesOfSelection(selection);
    const QString refusal = QStringLiteral("The target leads to a file of the selection or to the sound note of one of "
                                           "its images.");

    ASSERT_TRUE(QFile::link(QStringLiteral("../source/VOICE001.SND"), target + QStringLiteral("A.SIT")));
    FileTransfer::Outcome outcome = FileTransfer::copy(selection[0], target + QStringLiteral("A.SIT"), files);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, refusal);
    EXPECT_EQ(readAll(source + QStringLiteral("VOICE001.SND")), note);

    ASSERT_TRUE(QFile::remove(target + QStringLiteral("A.SIT")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../source/A.SIT"), target + QStringLiteral("B.SIT")));
    outcome = FileTransfer::copy(selection[1], target + QStringLiteral("B.SIT"), files);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, refusal);
    EXPECT_EQ(readAll(source + QStringLiteral("A.SIT")), first);

    ASSERT_TRUE(QFile::remove(target + QStringLiteral("B.SIT")));
    ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("B.SIT"), target + QStringLiteral("B.SIT")));
    outcome = FileTransfer::copy(selection[1], target + QStringLiteral("B.SIT"), files);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_TRUE(FileFacts::isLink(target + QStringLiteral("B.SIT")));
    EXPECT_EQ(readAll(elsewhere + QStringLiteral("B.SIT")), second);
}

// An image whose name holds another file than when it was chosen (another file moved over
// it, or a link led elsewhere) is neither copied, moved nor deleted: the file there stays.
TEST_F(FileTransferTest, AnImageReplacedSinceItWasChosenIsNeitherCopiedMovedNorDeleted)
{
    const QString changed = QStringLiteral("The file has changed since it was opened.");
    const QString image = source + QStringLiteral("A.SIT");
    const QString link = source + QStringLiteral("L.SIT");
    writeImage(QStringLiteral("A.SIT"), true);
    writeImage(QStringLiteral("B.SIT"), false);
    ASSERT_TRUE(QFile::link(QStringLiteral("A.SIT"), link));
    const ChosenFile chosenImage = ChosenFile::asNow(image);
    const ChosenFile chosenLink = ChosenFile::asNow(link);
    replaceWith(image, "random bytes");
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(QStringLiteral("B.SIT"), link));
    for (const ChosenFile &chosen : {chosenImage, chosenLink}) {
        SCOPED_TRACE(chosen.path.toStdString());
        const FileTransfer::Outcome outcomes[] = {
            FileTransfer::copy(chosen, target + QStringLiteral("A.SIT")),
            FileTransfer::transfer(chosen, target + QStringLiteral("A.SIT")),
            FileTransfer::remove(chosen),
        };
        for (const FileTransfer::Outcome &outcome : outcomes) {
            EXPECT_FALSE(outcome.ok);
            EXPECT_EQ(outcome.error, changed);
        }
        EXPECT_TRUE(targetNames().isEmpty());
    }
    EXPECT_EQ(readAll(image), "random bytes");
    EXPECT_TRUE(FileFacts::isLink(link));
    EXPECT_EQ(readAll(source + QStringLiteral("VOICE001.SND")), note);
}

// Files put under the moved image's name, or its note's, while its copy is being written:
// the copy is of the image chosen, and stays; neither file put there is deleted as the image
// or as its note.
TEST_F(FileTransferTest, FilesPutUnderTheNamesDuringAMoveStay)
{
    for (const char *replaced : {"A.SIT", "VOICE001.SND"}) {
        SCOPED_TRACE(replaced);
        for (const QString &folder : {source, target}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
        const QByteArray image = writeImage(QStringLiteral("A.SIT"), true);
        const QString path = source + QString::fromLatin1(replaced);
        FileTransfer::Outcome outcome;
        {
            const ActionAtFileSync meanwhile([&] { replaceWith(path, "put there meanwhile"); });
            outcome = FileTransfer::transfer(source + QStringLiteral("A.SIT"), target + QStringLiteral("A.SIT"));
        }
        EXPECT_EQ(readAll(target + QStringLiteral("A.SIT")), SitAttachmentWriter::appendWave(image, expectedWave));
        EXPECT_EQ(readAll(path), "put there meanwhile");
        if (QByteArray(replaced) == "A.SIT") {
            EXPECT_FALSE(outcome.ok);
            EXPECT_TRUE(outcome.copyStands);
            EXPECT_EQ(outcome.error, "The file has changed since it was opened.");
            EXPECT_EQ(readAll(source + QStringLiteral("VOICE001.SND")), note);
        } else {
            ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
            EXPECT_FALSE(QFile::exists(source + QStringLiteral("A.SIT")));
            EXPECT_EQ(outcome.noteLeft, path);
            EXPECT_EQ(outcome.noteLeftReason, "VOICE001.SND: The file has changed since it was opened.");
        }
    }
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

// A folder on an image's way swapped, while a command runs, for a link to a folder of the
// user's own, as another user may swap a folder of theirs in a folder open to all: the folder
// swapped is shared/dd, moved to shared/judged, and the user's folder holds files of the very
// names the command acts on, which must stay as they were, entries and bytes.
class FolderSwap
{
public:
    FolderSwap()
    {
        shared = scene.filePath(QStringLiteral("s"));
        swapped = shared + QStringLiteral("/dd/");
        judged = shared + QStringLiteral("/judged/");
        users = scene.filePath(QStringLiteral("t/"));
        other = scene.filePath(QStringLiteral("other/"));
        EXPECT_TRUE(QDir().mkpath(swapped) && QDir().mkpath(users) && QDir().mkpath(other));
        EXPECT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        for (const char *name : {"A.SIT", "VOICE001.SND"})
            EXPECT_TRUE(SitAttachmentWriter::writeFile(users + name, QByteArray("the user's ") + name));
        usersBefore = usersFolder();
    }

    void swap() const
    {
        ASSERT_EQ(std::rename(QFile::encodeName(swapped.chopped(1)).constData(),
                              QFile::encodeName(judged.chopped(1)).constData()), 0);
        ASSERT_TRUE(QFile::link(users.chopped(1), swapped.chopped(1)));
    }

    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Every entry of the user's folder, with what its name holds and its bytes.
    QStringList usersFolder() const
    {
        QStringList all;
        for (const QString &name : entries(users)) {
            const std::optional<NameEntry> entry = NameEntry::of(users + name);
            all << name + QLatin1Char(' ') + QString::number(entry ? entry->file.inode : 0) + QLatin1Char(' ')
                       + QString::number(entry ? entry->changedNanoseconds : -1) + QLatin1Char(' ')
                       + QString::fromLatin1(readAll(users + name));
        }
        return all;
    }

    QTemporaryDir scene;
    QString shared;
    QString swapped;
    QString judged;
    QString users;
    QString other;
    QStringList usersBefore;
};

// A move walks once to the folder it takes the image from and once to the folder it writes
// into: a folder of either way swapped at any step of the move leads neither the copy nor the
// deletes elsewhere. The copy lands in the folder its writer opened, the image and its note go
// from the folder they were found in, and the user's folder swapped in is never touched.
TEST_F(FileTransferTest, AMoveActsInTheFoldersItWalkedToWhateverTheirPathsLeadToMeanwhile)
{
    struct Case
    {
        const char *what;
        bool sourceSwapped; // else the target's folder
        ActBeforeStep::Step step;
    };
    const Case cases[] = {
        {"target folder, before the copy's partial file is made", false, ActBeforeStep::Step::MakePartialFile},
        {"target folder, before the copy is synced", false, ActBeforeStep::Step::SyncPartialFile},
        {"target folder, before the copy takes the target's name", false, ActBeforeStep::Step::PutInPlace},
        {"target folder, before the target folder is synced", false, ActBeforeStep::Step::SyncFolder},
        {"source folder, before the copy takes the target's name", true, ActBeforeStep::Step::PutInPlace},
        {"source folder, before the moved image is removed", true, ActBeforeStep::Step::RemoveName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FolderSwap scene;
        const QString from = c.sourceSwapped ? scene.swapped : scene.other;
        const QString to = c.sourceSwapped ? scene.other : scene.swapped;
        ASSERT_TRUE(SitAttachmentWriter::writeFile(from + QStringLiteral("VOICE001.SND"), note));
        const QByteArray image = writeImageNaming(from, QStringLiteral("A.SIT"), "VOICE001", "SND");
        FileTransfer::Outcome outcome;
        {
            ActBeforeStep race(c.step, [&] { scene.swap(); });
            outcome = FileTransfer::transfer(from + QStringLiteral("A.SIT"), to + QStringLiteral("A.SIT"));
            EXPECT_TRUE(race.acted());
        }
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.noteEmbedded);
        EXPECT_TRUE(outcome.noteLeft.isEmpty());
        const QString landed = c.sourceSwapped ? scene.other : scene.judged;
        EXPECT_EQ(readAll(landed + QStringLiteral("A.SIT")), SitAttachmentWriter::appendWave(image, expectedWave));
        EXPECT_EQ(FolderSwap::entries(landed), QStringList{"A.SIT"});
        EXPECT_TRUE(FolderSwap::entries(c.sourceSwapped ? scene.judged : scene.other).isEmpty());
        EXPECT_EQ(scene.usersFolder(), scene.usersBefore);
    }
}

// A delete walks once to the image's folder: swapped before the image is moved aside to go,
// or before it goes, the image and its note are deleted from the folder they were found in,
// and the user's folder swapped in keeps its files of the same names.
TEST_F(FileTransferTest, ADeleteActsInTheFolderItWalkedToWhateverItsPathLeadsToMeanwhile)
{
    struct Case
    {
        const char *what;
        ActBeforeStep::Step step;
    };
    const Case cases[] = {
        {"before the image is moved aside", ActBeforeStep::Step::PutInPlace},
        {"before the image is removed", ActBeforeStep::Step::RemoveName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FolderSwap scene;
        ASSERT_TRUE(SitAttachmentWriter::writeFile(scene.swapped + QStringLiteral("VOICE001.SND"), note));
        writeImageNaming(scene.swapped, QStringLiteral("A.SIT"), "VOICE001", "SND");
        FileTransfer::Outcome outcome;
        {
            ActBeforeStep race(c.step, [&] { scene.swap(); });
            outcome = FileTransfer::remove(scene.swapped + QStringLiteral("A.SIT"));
            EXPECT_TRUE(race.acted());
        }
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        EXPECT_TRUE(outcome.noteLeft.isEmpty());
        EXPECT_TRUE(outcome.noteKept.isEmpty());
        EXPECT_TRUE(FolderSwap::entries(scene.judged).isEmpty());
        EXPECT_EQ(scene.usersFolder(), scene.usersBefore);
    }
}

// Another user's link in a folder open to all stands on the way of a delete or a move, as a
// folder of the image's path or of the target's: it is not followed, the command is refused
// with the link and why, and nothing changes anywhere.
TEST_F(FileTransferTest, AForeignLinkOnTheWayOfAMoveOrADeleteIsRefused)
{
    const QString shared = dir.filePath(QStringLiteral("s"));
    const QString link = shared + QStringLiteral("/dd");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    ASSERT_TRUE(QFile::link(QDir(source).absolutePath(), link));
    const uid_t anotherUser = ::geteuid() == 65534 ? 65533 : 65534;
    if (::lchown(QFile::encodeName(link).constData(), anotherUser, gid_t(-1)) != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    const QByteArray image = writeImage(QStringLiteral("A.SIT"), true);
    const QByteArray elsewhere = writeImage(QStringLiteral("B.SIT"), false);
    const QString refusal = QStringLiteral("the link %1 belongs to another user and lies in a folder that every user "
                                           "may write to; such a link is not followed")
                                .arg(link);
    struct Case
    {
        const char *what;
        std::function<FileTransfer::Outcome()> act;
    };
    const Case cases[] = {
        {"delete through the link", [&] { return FileTransfer::remove(link + QStringLiteral("/A.SIT")); }},
        {"move from through the link",
         [&] { return FileTransfer::transfer(link + QStringLiteral("/A.SIT"), target + QStringLiteral("A.SIT")); }},
        {"move into through the link",
         [&] { return FileTransfer::transfer(target + QStringLiteral("B.SIT"), link + QStringLiteral("/C.SIT")); }},
        {"copy into through the link",
         [&] { return FileTransfer::copy(target + QStringLiteral("B.SIT"), link + QStringLiteral("/C.SIT")); }},
    };
    ASSERT_TRUE(QFile::rename(source + QStringLiteral("B.SIT"), target + QStringLiteral("B.SIT")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const FileTransfer::Outcome outcome = c.act();
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.error, refusal);
        EXPECT_EQ(QDir(source).entryList(QDir::Files | QDir::Hidden), (QStringList{"A.SIT", "VOICE001.SND"}));
        EXPECT_EQ(readAll(source + QStringLiteral("A.SIT")), image);
        EXPECT_EQ(readAll(source + QStringLiteral("VOICE001.SND")), note);
        EXPECT_EQ(targetNames(), QStringList{"B.SIT"});
        EXPECT_EQ(readAll(target + QStringLiteral("B.SIT")), elsewhere);
    }
}

} // namespace

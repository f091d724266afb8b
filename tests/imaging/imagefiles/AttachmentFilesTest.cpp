/*
 * Tests the file helpers for sound attachments. They find a separate note file named in an image
 * header beside the image, name the image's wave file in the private temporary folder, read a byte
 * span from a source file, and write a working file anew. Names that are not plain file names are
 * refused, and reads never create or alter the source. A failed write reports the path and the
 * system's reason while leaving the older file in place.
 */
#include "imaging/imagefiles/AttachmentFiles.h"

#include "platform/AppFolders.h"
#include "platform/testing/ScopedFileSizeLimit.h"

#include "SoundFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using SoundFixtures::readAll;
using SoundFixtures::writeAll;

class AttachmentFilesTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

TEST_F(AttachmentFilesTest, ASeparateNoteIsFoundBesideTheImageWhateverItsCase)
{
    writeAll(path("NOTE0001.SND"), "/IF");
    // The header name is matched without regard to case, and the path returned uses the name as
    // stored on disk.
    EXPECT_EQ(AttachmentFiles::separateSoundPath(path("ir000123.sit"), "note0001.snd"), path("NOTE0001.SND"));
    EXPECT_EQ(AttachmentFiles::separateSoundPath(path("IR000123.SIT"), "NOTE0001.SND"), path("NOTE0001.SND"));
    EXPECT_TRUE(AttachmentFiles::separateSoundPath(path("IR000123.SIT"), "NOTE0002.SND").isEmpty());
}

TEST_F(AttachmentFilesTest, AHeaderNameThatCouldLeaveTheImageFolderIsRefused)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    writeAll(path("sub/NOTE0001.SND"), "/IF");
    writeAll(path("NOTE0001.SND"), "/IF");
    const QString image = path("sub/IR000123.SIT");
    // Each name holds a separator or a parent step, holds a control character, or is only dots or
    // empty. All of them are refused, while the plain name resolves inside the image's own folder.
    const QString refused[] = {"../NOTE0001.SND", "sub/NOTE0001.SND", "..\\NOTE.SND",
                               QString("NOTE") + QChar(0) + "001.SND", "NOTE\t001.SND", ".", "..", ""};
    for (const QString &name : refused)
        EXPECT_TRUE(AttachmentFiles::separateSoundPath(image, name).isEmpty()) << name.toStdString();
    EXPECT_EQ(AttachmentFiles::separateSoundPath(image, "NOTE0001.SND"), path("sub/NOTE0001.SND"));
}

TEST_F(AttachmentFilesTest, AFolderIsNoSoundFile)
{
    // A folder with the note's name does not count as the note.
    ASSERT_TRUE(QDir(folder.path()).mkdir("NOTE0001.SND"));
    EXPECT_TRUE(AttachmentFiles::separateSoundPath(path("IR000123.SIT"), "NOTE0001.SND").isEmpty());
}

TEST_F(AttachmentFilesTest, TheImageWaveIsNamedAfterTheImageInThePrivateFolder)
{
    EXPECT_EQ(AttachmentFiles::imageWaveName("IR000123.SIT"), "IR000123.WAV");
    // The base name keeps its case and only the extension becomes upper-case WAV; the working path
    // refuses names that step out of the folder.
    EXPECT_EQ(AttachmentFiles::imageWaveName("ir000123.sit"), "ir000123.WAV");
    const QString wave = AttachmentFiles::workingPath(AttachmentFiles::imageWaveName("IR000123.SIT"));
    EXPECT_EQ(QFileInfo(wave).absolutePath() + "/", AppFolders::privateTempDir());
    EXPECT_TRUE(AttachmentFiles::workingPath("../IR000123.WAV").isEmpty());
}

TEST_F(AttachmentFilesTest, ReadingNeverCreatesOrChangesTheSource)
{
    // A missing source gives no result and is not created.
    EXPECT_FALSE(AttachmentFiles::readFrom(path("missing.sit"), 0));
    EXPECT_FALSE(QFileInfo::exists(path("missing.sit")));

    writeAll(path("a.sit"), "0123456789");
    // From offset 4 the rest of the file is read, and a length of 3 limits the read. An offset at
    // the end gives empty bytes rather than no result.
    EXPECT_EQ(*AttachmentFiles::readFrom(path("a.sit"), 4), "456789");
    EXPECT_EQ(*AttachmentFiles::readFrom(path("a.sit"), 4, 3), "456");
    EXPECT_EQ(*AttachmentFiles::readFrom(path("a.sit"), 10), "");
    EXPECT_EQ(readAll(path("a.sit")), "0123456789");
}

TEST_F(AttachmentFilesTest, AFreshWriteReplacesALongerOlderFileWhole)
{
    writeAll(path("SONVISTA.WAV"), QByteArray(1000, 'x'));
    // The 1000-byte file is replaced whole rather than overwritten in its first five bytes; a
    // missing folder or an empty path makes the write fail.
    ASSERT_TRUE(AttachmentFiles::writeFresh(path("SONVISTA.WAV"), "short"));
    EXPECT_EQ(readAll(path("SONVISTA.WAV")), "short");
    EXPECT_FALSE(AttachmentFiles::writeFresh(path("nowhere/SONVISTA.WAV"), "short"));
    EXPECT_FALSE(AttachmentFiles::writeFresh(QString(), "short"));
}

// A disk that refuses the bytes: the caller learns which file and the system's reason, and
// the older file stays as it was.
TEST_F(AttachmentFilesTest, AFullDiskGivesThePathAndTheSystemsReason)
{
    writeAll(path("SONVISTA.WAV"), "older");
    AttachmentFiles::WriteFailure failure;
    {
        // The file-size limit of 1024 bytes makes the 4096-byte write fail with EFBIG. The limit
        // ends with its block, so the checks after it run without it.
        const ScopedFileSizeLimit fullDisk(1024);
        ASSERT_TRUE(fullDisk.inForce());
        EXPECT_FALSE(AttachmentFiles::writeFresh(path("SONVISTA.WAV"), QByteArray(4096, 'w'), &failure));
    }
    EXPECT_TRUE(failure.happened());
    EXPECT_EQ(failure.path, path("SONVISTA.WAV"));
    EXPECT_EQ(failure.systemReason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(readAll(path("SONVISTA.WAV")), "older");

    AttachmentFiles::WriteFailure none;
    // A successful write leaves the failure record unset.
    EXPECT_TRUE(AttachmentFiles::writeFresh(path("SONVISTA.WAV"), "fresh", &none));
    EXPECT_FALSE(none.happened());
}

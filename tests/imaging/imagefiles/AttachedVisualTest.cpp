/*
 * Tests loading the visual picture stored in a SIT image file at a given byte position. Each test
 * writes an image with SitAttachmentWriter, adding a sound note for attachment codes 1 and 3 and
 * any given JPEG bytes. It then calls LoadEmbeddedVisualPicture or LoadVisualThumb with a display
 * picture and a scratch loading picture. Results are checked on the display picture, on the
 * loading picture being emptied, and on the working copies SONVISTA.JPG and SONVISTA2.JPG in the
 * private temporary folder, which TearDown removes after each test.
 */
#include "imaging/imagefiles/AttachedVisual.h"

#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include "platform/AppFolders.h"
#include "platform/PictureBuffer.h"

#include "SoundFixtures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using SoundFixtures::readAll;
using SoundFixtures::writeAll;

namespace {

QByteArray twoColumnJpeg()
{
    // Left column black, right column white: the copy must leave the right one out.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, 0xFF000000);
    picture.setPixel(0, 1, 0xFF000000);
    picture.setPixel(1, 0, 0xFFFFFFFF);
    picture.setPixel(1, 1, 0xFFFFFFFF);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 100);
    return bytes;
}

// Reads the low byte of the pixel colour as its brightness; a pixel without a colour counts as 0.
int brightness(const PictureBuffer &picture, int x, int y)
{
    return int(picture.PixelColour(x, y).value_or(0) & 0xFF);
}

} // namespace

class AttachedVisualTest : public ::testing::Test
{
protected:
    void TearDown() override { AppFolders::removePrivateTempDir(); }

    // Writes IR000001.SIT in the temporary folder, replacing any earlier one; codes 1 and 3 get a
    // two-sample note ahead of the picture bytes.
    QString writeImage(int code, const QByteArray &jpeg)
    {
        SitAttachmentSpec layout;
        layout.id = "PYRL 4.00 ";
        layout.attachmentCode = std::uint8_t(code);
        if (code == 1 || code == 3) {
            SoundNoteSpec note;
            note.samples = {1, 2};
            layout.note = SoundNoteWriter::buildNote(note);
        }
        layout.jpeg = jpeg;
        const QString path = folder.filePath("IR000001.SIT");
        writeAll(path, SitAttachmentWriter::buildFile(layout));
        return path;
    }

    static QString working(const char *name) { return AppFolders::tempFile(QLatin1String(name)); }

    QTemporaryDir folder;
    PictureBuffer picture; // MainMDI.Picbuf3 or LoadIMG.Picbuf5
    PictureBuffer loading;
};

TEST_F(AttachedVisualTest, CodeTwoLoadsTheJpegStretchedTo640By480AndSavesItBack)
{
    const QString image = writeImage(2, SitAttachmentWriter::jpegPicture(320, 240, 0xFFFFFF));
    // The JPEG starts at byte 156169 for code 2. It is stretched from 320 × 240 to 640 × 480 at 24
    // bits, the loading picture is emptied, and the working copy is saved at that size.
    const EmbeddedVisualOutcome outcome = LoadEmbeddedVisualPicture(image, 2, 156169, picture, loading);

    EXPECT_TRUE(outcome.hasVisible);
    EXPECT_EQ(outcome.viewButtonLeft, 3570);
    EXPECT_EQ(picture.ImageWidth(), 640);
    EXPECT_EQ(picture.ImageHeight(), 480);
    EXPECT_EQ(picture.BitDepth(), 24);
    EXPECT_GT(brightness(picture, 320, 240), 200);
    EXPECT_TRUE(loading.IsEmpty());
    EXPECT_EQ(QImageReader(working("SONVISTA.JPG")).size(), QSize(640, 480));
}

TEST_F(AttachedVisualTest, CodeThreeFindsTheJpegBehindTheNote)
{
    const QByteArray jpeg = SitAttachmentWriter::jpegPicture(64, 48, 0xFFFFFF);
    const QString image = writeImage(3, jpeg);
    // The note comes before the JPEG, so the position is 156168 plus the note's size plus one.
    // Codes 1 and 3 put the view button at 4155, code 2 at 3570.
    const qint64 position = 156168 + SoundNoteWriter::buildNote(SoundNoteSpec{8000, {1, 2}, {}, "/IF"}).size() + 1;
    const EmbeddedVisualOutcome outcome = LoadEmbeddedVisualPicture(image, 3, position, picture, loading);
    EXPECT_TRUE(outcome.hasVisible);
    EXPECT_EQ(outcome.viewButtonLeft, 4155);
    EXPECT_GT(brightness(picture, 10, 10), 200);
}

TEST_F(AttachedVisualTest, CodeOneLeavesABlackPictureAndNoCommands)
{
    const QString image = writeImage(1, QByteArray());
    // Code 1 carries no picture. The result is a black 640 × 480 picture, no visible flag and no
    // working copy.
    const EmbeddedVisualOutcome outcome = LoadEmbeddedVisualPicture(image, 1, 0, picture, loading);
    EXPECT_FALSE(outcome.hasVisible);
    EXPECT_EQ(outcome.viewButtonLeft, 4155);
    EXPECT_EQ(picture.ImageWidth(), 640);
    EXPECT_EQ(brightness(picture, 320, 240), 0);
    EXPECT_FALSE(QFileInfo::exists(working("SONVISTA.JPG")));
}

TEST_F(AttachedVisualTest, ABrokenJpegCountsAsFoundButLeavesThePictureBlack)
{
    const QByteArray broken = SoundFixtures::bytes({0xFF, 0xD8, 0xFF}) + QByteArray(300, 'z');
    const QString image = writeImage(2, broken);
    // The broken bytes still count as a found picture, though the picture stays black at full size
    // and the loading picture is still emptied.
    const EmbeddedVisualOutcome outcome = LoadEmbeddedVisualPicture(image, 2, 156169, picture, loading);
    EXPECT_TRUE(outcome.hasVisible);
    EXPECT_EQ(picture.ImageWidth(), 640);
    EXPECT_EQ(picture.ImageHeight(), 480);
    EXPECT_EQ(brightness(picture, 320, 240), 0);
    EXPECT_TRUE(loading.IsEmpty());
}

TEST_F(AttachedVisualTest, TheJpegsRightmostColumnIsLeftOutOfTheCopy)
{
    const QString image = writeImage(2, twoColumnJpeg());
    // Both edges come out dark: the white right column is dropped before stretching, so black
    // fills the whole width.
    ASSERT_TRUE(LoadEmbeddedVisualPicture(image, 2, 156169, picture, loading).hasVisible);
    EXPECT_LT(brightness(picture, 0, 240), 64);
    EXPECT_LT(brightness(picture, 639, 240), 64);
}

TEST_F(AttachedVisualTest, AThumbnailPictureKeepsTheStoredBytesInSonvista2)
{
    const QByteArray jpeg = SitAttachmentWriter::jpegPicture(320, 240, 0xFFFFFF);
    const QString image = writeImage(2, jpeg);
    // A thumbnail load stretches to 640 × 480 like the full load, but its working copy
    // SONVISTA2.JPG holds the stored bytes unchanged.
    ASSERT_TRUE(LoadVisualThumb(image, 156169, picture, loading));
    EXPECT_EQ(picture.ImageWidth(), 640);
    EXPECT_EQ(picture.ImageHeight(), 480);
    EXPECT_GT(brightness(picture, 320, 240), 200);
    EXPECT_TRUE(loading.IsEmpty());
    EXPECT_EQ(readAll(working("SONVISTA2.JPG")), jpeg);
}

TEST_F(AttachedVisualTest, AThumbnailWithoutAJpegThereChangesNothing)
{
    const QString image = writeImage(2, SitAttachmentWriter::jpegPicture(32, 24));
    picture.CreateImage(24, 10, 10, 0xFFFFFF);
    writeAll(working("SONVISTA2.JPG"), "older");

    // A position one byte early and a missing image both fail. Neither the picture nor the older
    // working copy changes, and the missing image is not created.
    EXPECT_FALSE(LoadVisualThumb(image, 156168, picture, loading));
    EXPECT_FALSE(LoadVisualThumb(folder.filePath("MISSING.SIT"), 156169, picture, loading));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("MISSING.SIT")));
    EXPECT_EQ(picture.ImageWidth(), 10);
    EXPECT_EQ(readAll(working("SONVISTA2.JPG")), "older");
}

/*
 * Checks how a visible-light JPEG stored inside a SIT image is found and copied out. An attachment
 * code says whether there is a picture (only codes 2 and 3) and where the view button goes.
 * storedJpeg takes a 1-based position and returns the bytes from there to the end of the file, but
 * only when they begin with the JPEG start marker. extractJpeg writes those bytes over a target
 * file and leaves the image file as it was; when nothing is found, the target stays unchanged.
 */
#include "imaging/imagefiles/VisibleLightPicture.h"

#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include "SoundFixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using SoundFixtures::readAll;
using SoundFixtures::writeAll;

namespace {

// FF D8 is the JPEG start-of-image marker, the only part of the picture that is checked.
QByteArray jpegMark()
{
    return SoundFixtures::bytes({0xFF, 0xD8});
}

} // namespace

TEST(VisibleLightPictureTest, OnlyCodesTwoAndThreeCarryAPicture)
{
    struct Case
    {
        int code;
        bool picture;
        int buttonLeft;
    };
    // Codes 1 and 3 put the view button at 4155 and the others at 3570, whether or not a picture
    // is there.
    const Case cases[] = {{0, false, 3570}, {1, false, 4155}, {2, true, 3570}, {3, true, 4155}, {4, false, 3570}};
    for (const Case &c : cases) {
        EXPECT_EQ(VisibleLightPicture::codeCarriesPicture(c.code), c.picture) << c.code;
        EXPECT_EQ(VisibleLightPicture::viewButtonLeft(c.code), c.buttonLeft) << c.code;
    }
}

TEST(VisibleLightPictureTest, CodeTwoStoresTheJpegFromTheAttachmentAreaToTheEnd)
{
    SitAttachmentSpec layout;
    layout.id = "PYRL 4.00 ";
    layout.attachmentCode = 2;
    layout.jpeg = jpegMark() + QByteArray(10, 'j');
    layout.length = 200000;
    const QByteArray file = SitAttachmentWriter::buildFile(layout);

    // The picture runs from 1-based 156169 to the end: 200000 − 156168 = 43832 bytes.
    const auto stored = VisibleLightPicture::storedJpeg(file, 156169);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 43832);
    EXPECT_TRUE(stored->startsWith(jpegMark()));
}

TEST(VisibleLightPictureTest, CodeThreeStoresTheJpegWhereThePositionWordSays)
{
    SoundNoteSpec note;
    note.samples = {1, 2, 3};
    SitAttachmentSpec layout;
    layout.id = "PYRL 4.00 ";
    layout.attachmentCode = 3;
    layout.note = SoundNoteWriter::buildNote(note);
    layout.jpeg = SitAttachmentWriter::jpegPicture(32, 24);
    layout.jpegOffset = 200008;
    const QByteArray file = SitAttachmentWriter::buildFile(layout);

    // The word at 156160 holds 200000 (00 03 0D 40): the JPEG starts at 1-based 200009.
    EXPECT_EQ(file.mid(156160, 4), SoundFixtures::bytes({0x00, 0x03, 0x0D, 0x40}));
    // Positions are 1-based, so 0-based offset 200008 is asked for as 200009.
    const auto stored = VisibleLightPicture::storedJpeg(file, 200009);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, layout.jpeg);
    // At 156169 the sound note lies, with no start marker, so nothing is returned.
    EXPECT_FALSE(VisibleLightPicture::storedJpeg(file, 156169)); // the note is there
}

TEST(VisibleLightPictureTest, TheFileMustBeLongerThanThePosition)
{
    // This gives 22 bytes: 20 of "x", then FF D8 at 1-based 21 and 22.
    const QByteArray file = QByteArray(20, 'x') + jpegMark();
    EXPECT_TRUE(VisibleLightPicture::storedJpeg(file, 21)); // the last two bytes
    EXPECT_FALSE(VisibleLightPicture::storedJpeg(file, 22)); // the last byte
    EXPECT_FALSE(VisibleLightPicture::storedJpeg(file, 23));
    // Position 0 names no byte in 1-based counting.
    EXPECT_FALSE(VisibleLightPicture::storedJpeg(file, 0));
    EXPECT_FALSE(VisibleLightPicture::storedJpeg(file, 20)); // "x" FF
}

// Each test gets its own temporary folder, which QTemporaryDir removes when the fixture is
// destroyed.
class VisibleLightPictureFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

TEST_F(VisibleLightPictureFileTest, ExtractionWritesTheStoredBytesAndLeavesTheImageAlone)
{
    SitAttachmentSpec layout;
    layout.id = "PYRL 4.00 ";
    layout.attachmentCode = 2;
    layout.jpeg = SitAttachmentWriter::jpegPicture(64, 48);
    const QByteArray image = SitAttachmentWriter::buildFile(layout);
    writeAll(path("IR000001.SIT"), image);
    // The target is longer than the new picture, so an exact match afterwards shows it was
    // replaced whole, with no old tail left.
    writeAll(path("SONVISTA.JPG"), QByteArray(500000, 'o')); // an older, longer picture

    ASSERT_TRUE(VisibleLightPicture::extractJpeg(path("IR000001.SIT"), 156169, path("SONVISTA.JPG")));
    EXPECT_EQ(readAll(path("SONVISTA.JPG")), layout.jpeg);
    EXPECT_EQ(readAll(path("IR000001.SIT")), image);
}

TEST_F(VisibleLightPictureFileTest, NoPictureLeavesTheWorkingFileUntouched)
{
    // These zeros reach past 156169 but hold no start marker.
    writeAll(path("IR000001.SIT"), QByteArray(156200, '\0'));
    writeAll(path("SONVISTA2.JPG"), "older");
    EXPECT_FALSE(VisibleLightPicture::extractJpeg(path("IR000001.SIT"), 156169, path("SONVISTA2.JPG")));
    // A missing source fails, and is not created by the attempt.
    EXPECT_FALSE(VisibleLightPicture::extractJpeg(path("missing.sit"), 156169, path("SONVISTA2.JPG")));
    EXPECT_FALSE(QFileInfo::exists(path("missing.sit")));
    EXPECT_EQ(readAll(path("SONVISTA2.JPG")), "older");
}

TEST_F(VisibleLightPictureFileTest, ABrokenJpegIsStillExtracted)
{
    // Only the start marker is checked; the load that follows is what fails.
    const QByteArray broken = jpegMark() + QByteArray("not a picture");
    // 156168 zero bytes put the marker at 1-based 156169.
    writeAll(path("IR000001.SIT"), QByteArray(156168, '\0') + broken);
    ASSERT_TRUE(VisibleLightPicture::extractJpeg(path("IR000001.SIT"), 156169, path("SONVISTA.JPG")));
    EXPECT_EQ(readAll(path("SONVISTA.JPG")), broken);
}

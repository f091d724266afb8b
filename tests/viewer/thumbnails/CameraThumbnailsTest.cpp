/*
 * Checks that the camera thumbnail readers turn SIT, both TMP layouts and RTI recordings into
 * indexed pictures and caption texts. Each test builds file contents with the tools' writers,
 * stores them in the fixture's temporary folder through write, reads them back through
 * SitThumbnail, RtiThumbnail or ThumbnailReader, and compares picture size, palette indices and
 * texts. One test holds SIT thumbnails to the picture made from the temperatures SitFileReader
 * reports, so thumbnail and view cannot drift apart. Other tests check that broken, missing,
 * oversize or refused files give no picture and empty texts.
 */
#include "imaging/imagefiles/SitFileReader.h"
#include "viewer/thumbnails/RtiThumbnail.h"
#include "viewer/thumbnails/SitThumbnail.h"
#include "viewer/thumbnails/ThumbnailPicture.h"
#include "viewer/thumbnails/ThumbnailReader.h"
#include "viewer/thumbnails/TmpThumbnail.h"

#include "tools/imagewriters/RtiWriter.h"
#include "tools/imagewriters/Tmp2617Writer.h"
#include "tools/imagewriters/TmpWriter.h"
#include "tools/sitwriter/SampleScene.h"
#include "tools/sitwriter/SitWriter.h"
#include "tools/soundwriter/SitAttachmentWriter.h"
#include "tools/soundwriter/SoundNoteWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

// Compares palette indices rather than colours, so every expectation is a display step from 0 to
// 255.
int indexAt(const Thumbnail &thumbnail, int x, int y)
{
    return thumbnail.picture.pixelIndex(x, y);
}

class CameraThumbnails : public ::testing::Test
{
protected:
    // EXPECT_TRUE records a failed write but still returns the path, so the read that follows
    // fails as well and the test reports both.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(SitAttachmentWriter::writeFile(path, bytes));
        return path;
    }

    // QTemporaryDir removes itself and its contents when the fixture is destroyed, so each test
    // starts in an empty folder.
    QTemporaryDir dir;
};

// Display level 30 and span 2.5 show 20 … 40 °C; halves go to the even index.
TEST_F(CameraThumbnails, SitPixelsMapOverTheStoredDisplayRange)
{
    SitFileContents sit;
    sit.sens = 0.0625; // exact in the camera's fixed point
    sit.dispLevel = 30;
    sit.dispSpan = 2.5;
    sit.fill(30);
    // Level 30 ± 4 spans of 2.5 gives 20 … 40 °C, so 20 → 0 and 40 → 255, 19 and 41 clip to the
    // ends, and 30 lies at 255 × 10 / 20 = 127.5, which goes to the even 128.
    const std::pair<double, int> cases[] = {{20, 0}, {40, 255}, {19, 0}, {41, 255}, {30, 128}};
    // Column i of row 0 takes case i, which is the pixel indexAt(thumbnail, i, 0) reads back.
    for (int i = 0; i < 5; ++i)
        sit.setTemperature(i, 0, cases[i].first);
    sit.emis100 = 95;
    sit.date = "070315";
    sit.time = "093005";
    sit.comment = "  ";
    const Thumbnail thumbnail = SitThumbnail::read(write("a.sit", SitWriter::buildFile(sit)));
    ASSERT_TRUE(thumbnail.hasPicture());
    EXPECT_EQ(thumbnail.picture.size(), QSize(320, 240));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(indexAt(thumbnail, i, 0), cases[i].second) << cases[i].first;
    // The stored "070315" and "093005" come back as month/day/four-digit year and a 12-hour clock,
    // and emis100 95 comes back as 0.95.
    EXPECT_EQ(thumbnail.date, "3/15/2007");
    EXPECT_EQ(thumbnail.time, "9:30:05 AM");
    EXPECT_EQ(thumbnail.emissivity, "0.95");
    // The blank SIT comment is kept as stored, unlike the RTI comment, whose spaces are trimmed.
    EXPECT_EQ(thumbnail.comment, "  ");
    EXPECT_EQ(thumbnail.memo, "");
    EXPECT_EQ(thumbnail.fit, Thumbnail::Fit::CameraImage);
}

// A SIT thumbnail is made from the counts without the temperatures; its picture is still the
// picture of the temperatures the viewer reads, pixel for pixel, under every calibration and
// shown range, halves, inverted ranges and a range of no span included.
TEST_F(CameraThumbnails, SitPictureIsThatOfTheTemperaturesTheViewerReads)
{
    // Builds contents with a calibration (level, sens), a shown range (dispLevel, dispSpan) and
    // raw counts taken from a generator of the pixel index k.
    const auto withRaw = [](double level, double sens, double dispLevel, double dispSpan,
                            const std::function<std::int16_t(std::size_t)> &raw) {
        SitFileContents sit;
        sit.level = level;
        sit.sens = sens;
        sit.dispLevel = dispLevel;
        sit.dispSpan = dispSpan;
        for (std::size_t k = 0; k < sit.raw.size(); ++k)
            sit.raw[k] = raw(k);
        return sit;
    };
    // 40503 is odd, so k × 40503 modulo 65536 runs through every 16-bit count once over any 65536
    // consecutive k.
    const auto everyCount = [](std::size_t k) { return std::int16_t(k * 40503u); };
    // A multiplicative hash: the product is taken modulo 2³², its top 19 bits are kept, and the
    // cast keeps their low 16, so the counts come out scattered.
    const auto randomCounts = [](std::size_t k) { return std::int16_t(std::uint32_t(k * 2654435761u) >> 13); };
    const struct
    {
        const char *what;
        SitFileContents contents;
    } cases[] = {
        {"sample scene", sampleScene()},
        {"every count", withRaw(20.0, 0.01, 30.0, 5.0, everyCount)},
        {"half-degree steps over 0 … 255", withRaw(0.0, 0.5, 127.5, 31.875, everyCount)},
        // One count's single-precision sum is exactly a half that the double sum rounds the other way.
        {"a sum that single precision alone rounds wrongly", withRaw(0.0, 0.01, 25.0, 2.5, everyCount)},
        {"negative level, odd sens", withRaw(-40.25, 0.0123, 10.0, 20.0, randomCounts)},
        {"negative sens", withRaw(100.0, -0.0123, 60.0, 10.0, randomCounts)},
        {"a narrow range", withRaw(20.0, 0.001, 25.0, 0.01, randomCounts)},
        {"an inverted range", withRaw(20.0, 0.01, 30.0, -5.0, everyCount)},
        {"a range of no span", withRaw(20.0, 0.01, 30.0, 0.0, everyCount)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case reuses one file name, so each read sees that case's contents only.
        const QString path = write(QStringLiteral("calibrated.sit"), SitWriter::buildFile(c.contents));
        const SitReadResult viewed = SitFileReader::readFile(path);
        ASSERT_TRUE(viewed.ok) << viewed.error.toStdString();
        const Thumbnail thumbnail = SitThumbnail::read(path);
        ASSERT_TRUE(thumbnail.hasPicture());
        // The thumbnail is made from counts alone, yet it must match pixel for pixel the picture
        // built from the viewer's temperatures and the viewer's own low and high ends of the
        // range.
        EXPECT_EQ(thumbnail.picture, ThumbnailPicture::fromTemperatures(viewed.image.temps, SitImageData::Width,
                                                                        SitImageData::Height, viewed.image.viewLow,
                                                                        viewed.image.viewHigh));
    }
}

TEST_F(CameraThumbnails, SitSoundKindsCaptionColourAndVisibleLightPosition)
{
    const QByteArray note = SoundNoteWriter::buildNote({8000, SoundNoteWriter::toneSamples(200), {}, "/IF"});
    // Removes any earlier note first, so the separate-note case reads only the note written here.
    QFile::remove(dir.filePath("VOICE001.SND"));
    SitAttachmentWriter::writeFile(dir.filePath("VOICE001.SND"), note);
    // A zero-byte note file: named and present, yet the expected kind for it is None.
    SitAttachmentWriter::writeFile(dir.filePath("EMPTY001.SND"), QByteArray());

    struct Case
    {
        const char *what;
        SitAttachmentSpec fileLayout;
        bool appendWave;
        CellSoundKind kind;
        QString text;
        bool blue;
        QString visible;
    };
    SitAttachmentSpec separate;
    separate.id = "PYRL 3.00 ";
    separate.soundPos = "VOICE001";
    separate.soundKind = "SND";
    SitAttachmentSpec missing = separate;
    missing.soundPos = "NOFILE01";
    SitAttachmentSpec empty = separate;
    empty.soundPos = "EMPTY001";
    SitAttachmentSpec blank = separate;
    // The stem's first character is a space, and this case expects no sound.
    blank.soundPos = " OICE001";
    SitAttachmentSpec appended;
    appended.id = "PYRL 3.00 ";
    SitAttachmentSpec inside;
    inside.id = "PYRL 3.50 ";
    inside.note = note;
    SitAttachmentSpec pictureOnly;
    pictureOnly.attachmentCode = 2;
    pictureOnly.jpeg = SitAttachmentWriter::jpegPicture(16, 12);
    SitAttachmentSpec both;
    both.attachmentCode = 3;
    both.note = note;
    both.jpeg = SitAttachmentWriter::jpegPicture(16, 12);
    // Places the picture right after the note in the attachment area, so both fit in one file.
    both.jpegOffset = SitAttachmentWriter::AttachmentAreaOffset + note.size();
    // The expected visible-light text is the picture's byte offset plus one, written in decimal.
    const QString bothVisible = QString::number(*both.jpegOffset + 1);
    const Case cases[] = {
        {"separate note", separate, false, CellSoundKind::SeparateFile, dir.filePath("VOICE001.SND"), true, {}},
        {"missing note", missing, false, CellSoundKind::None, {}, false, {}},
        {"empty note file", empty, false, CellSoundKind::None, {}, false, {}},
        {"blank name", blank, false, CellSoundKind::None, {}, false, {}},
        {"appended WAV", appended, true, CellSoundKind::AppendedWave, "00156161", true, {}},
        {"note inside", inside, false, CellSoundKind::InFile, "SIT", true, {}},
        {"picture only", pictureOnly, false, CellSoundKind::None, {}, true, "156169"},
        {"note and picture", both, false, CellSoundKind::InFile, "SIT", true, bothVisible},
    };
    for (const Case &c : cases) {
        QByteArray file = SitAttachmentWriter::buildFile(c.fileLayout);
        if (c.appendWave)
            file = SitAttachmentWriter::appendWave(file, SoundNoteWriter::waveFile(8000, {1, 2, 3}));
        const Thumbnail thumbnail = SitThumbnail::read(write("IMAGE.SIT", file));
        EXPECT_TRUE(thumbnail.hasPicture()) << c.what;
        EXPECT_EQ(thumbnail.soundKind, c.kind) << c.what;
        EXPECT_EQ(thumbnail.soundText, c.text) << c.what;
        EXPECT_EQ(thumbnail.blueCaption, c.blue) << c.what;
        // The sound icon shows exactly when a sound kind was found.
        EXPECT_EQ(thumbnail.showsSoundIcon(), c.kind != CellSoundKind::None) << c.what;
        EXPECT_EQ(thumbnail.visibleOffset, c.visible) << c.what;
    }
    // Browsing only reads: the empty note file is still there.
    EXPECT_TRUE(QFile::exists(dir.filePath("EMPTY001.SND")));
}

// A link's note is its image's: found beside the image the link leads to, not beside the link,
// where a note of the same name may belong to another image.
TEST_F(CameraThumbnails, ALinksSeparateNoteIsFoundBesideItsImage)
{
    // The image and its note live in elsewhere; a note of the same name is also put beside the
    // link.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("elsewhere")));
    SitAttachmentSpec separate;
    separate.id = "PYRL 3.00 ";
    separate.soundPos = "VOICE001";
    separate.soundKind = "SND";
    const QByteArray note = SoundNoteWriter::buildNote({8000, SoundNoteWriter::toneSamples(200), {}, "/IF"});
    write("elsewhere/IMAGE.SIT", SitAttachmentWriter::buildFile(separate));
    write("elsewhere/VOICE001.SND", note);
    write("VOICE001.SND", note);
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere/IMAGE.SIT"), dir.filePath("LINK.SIT")));
    const Thumbnail thumbnail = SitThumbnail::read(dir.filePath("LINK.SIT"));
    EXPECT_EQ(thumbnail.soundKind, CellSoundKind::SeparateFile);
    // The note is looked up beside the image the link resolves to, so the expected path uses the
    // canonical folder of elsewhere.
    EXPECT_EQ(thumbnail.soundText, QDir(dir.filePath("elsewhere")).canonicalPath() + "/VOICE001.SND");

    // Without a note beside its image, the link has none, whatever lies beside the link.
    ASSERT_TRUE(QFile::remove(dir.filePath("elsewhere/VOICE001.SND")));
    // The note beside the link still exists here, and it is ignored.
    EXPECT_EQ(SitThumbnail::read(dir.filePath("LINK.SIT")).soundKind, CellSoundKind::None);
}

TEST_F(CameraThumbnails, BrokenFilesGiveNoPictureAndNoTexts)
{
    SitFileContents sit;
    sit.length = 100000;
    QByteArray noise(5000, '\0');
    // Deterministic noise: each byte is (i × 7919) mod 251, so no byte reaches 251.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    TmpFileSpec tmp;
    tmp.length = 110000;
    // The same noise goes under several extensions, and gone.sit is never written, so a file that
    // does not exist is covered too.
    const QString paths[] = {write("cut.sit", SitWriter::buildFile(sit)), write("noise.sit", noise),
                             write("noise.tmp", noise), write("noise.rti", noise), write("noise.bmp", noise),
                             write("noise.jpg", noise), write("cut.tmp", TmpWriter::buildFile(tmp)),
                             dir.filePath("gone.sit")};
    // Each broken file comes after a good image, whose read leaves nothing behind for it.
    SitFileContents good;
    good.date = "070315";
    good.setTemperature(3, 2, 99);
    const QString goodPath = write("good.sit", SitWriter::buildFile(good));
    // Goes through ThumbnailReader, as the broken files do, so both take the same path.
    const QImage goodPicture = ThumbnailReader::read(goodPath).picture;
    ASSERT_FALSE(goodPicture.isNull());
    for (const QString &path : paths) {
        EXPECT_EQ(ThumbnailReader::read(goodPath).picture, goodPicture);
        const Thumbnail thumbnail = ThumbnailReader::read(path);
        EXPECT_FALSE(thumbnail.hasPicture()) << path.toStdString();
        EXPECT_TRUE(thumbnail.date.isEmpty() && thumbnail.time.isEmpty() && thumbnail.emissivity.isEmpty())
            << path.toStdString();
        EXPECT_EQ(thumbnail.soundKind, CellSoundKind::None);
    }
}

TEST_F(CameraThumbnails, LargeTmpUsesTwoHundredFiftyFiveColumns)
{
    TmpFileSpec tmp;
    tmp.level = 0;
    tmp.sens = 0.01;
    tmp.dispLevel = 30;
    tmp.dispSpan = 2.5;
    // Counts × sens 0.01 + level 0: 2000 → 20 °C, the low end of 30 ± 4 × 2.5, and 4000 → 40 °C,
    // the high end.
    tmp.rawAt(0, 0) = 2000; // 20 °C
    tmp.rawAt(254, 222) = 4000; // 40 °C
    tmp.emis100 = 100;
    tmp.memo = "memo";
    const Thumbnail thumbnail = ThumbnailReader::read(write("big.TMP", TmpWriter::buildFile(tmp)));
    ASSERT_TRUE(thumbnail.hasPicture());
    // The picture is 255 × 223, so (254, 222) is its last pixel, bottom right.
    EXPECT_EQ(thumbnail.picture.size(), QSize(255, 223));
    EXPECT_EQ(indexAt(thumbnail, 0, 0), 0);
    EXPECT_EQ(indexAt(thumbnail, 254, 222), 255);
    // emis100 100 is shown as 1.00.
    EXPECT_EQ(thumbnail.emissivity, "1.00");
    EXPECT_EQ(thumbnail.date, "3/05/2007");
    EXPECT_EQ(thumbnail.memo, "memo");
    EXPECT_EQ(thumbnail.soundKind, CellSoundKind::None);
    EXPECT_TRUE(thumbnail.visibleOffset.isEmpty());
}

// Whatever the level and span, a byte b shows as 255 × (b − 96) / 64 within 0 … 255.
TEST_F(CameraThumbnails, SmallTmpMapsItsBytesOverLevelAndFourSpans)
{
    Tmp2617FileSpec small;
    small.levelText = "20.0";
    small.spanCode = '6';
    small.pixelAt(0, 0) = 128;
    small.pixelAt(1, 0) = 96;
    small.pixelAt(2, 0) = 160;
    small.dateTime = "050317143005";
    small.emissivityText = "95";
    const Thumbnail thumbnail = ThumbnailReader::read(write("small.tmp", Tmp2617Writer::buildFile(small)));
    ASSERT_TRUE(thumbnail.hasPicture());
    EXPECT_EQ(thumbnail.picture.size(), QSize(255, 207));
    // 128 gives 255 × 32 / 64 = 127.5, shown as 128; 96 gives 0; 160 gives 255 × 64 / 64 = 255.
    EXPECT_EQ(indexAt(thumbnail, 0, 0), 128);
    EXPECT_EQ(indexAt(thumbnail, 1, 0), 0);
    EXPECT_EQ(indexAt(thumbnail, 2, 0), 255);
    // The stamp "050317143005" reads as year, month, day, hours, minutes and seconds: 14:30:05 on
    // 17 March 2005.
    EXPECT_EQ(thumbnail.time, "2:30:05 PM");
    EXPECT_EQ(thumbnail.date, "3/17/2005");
    EXPECT_EQ(thumbnail.emissivity, "95.00");

    small.emissivityText = "n/a";
    // Emissivity text that is not a number is passed through unchanged.
    EXPECT_EQ(ThumbnailReader::read(write("small.tmp", Tmp2617Writer::buildFile(small))).emissivity, "n/a");
}

RtiTrailerRecordingSpec recording(int width, int height)
{
    RtiTrailerRecordingSpec fileLayout;
    fileLayout.version = 2.0f;
    fileLayout.width = width;
    fileLayout.height = height;
    fileLayout.viewLow = 20;
    fileLayout.viewHigh = 30;
    // Going by the comments on the two pixels below, 2932 and 3032 are the ends of the 20 … 30
    // view range; 2000 and 4000 lie far outside it and clip.
    FrameValues first = FrameValues::filled(width, height, 2982);
    first.at(0, 0) = 2932; // 20.0 °C
    first.at(1, 0) = 3032; // 30.0 °C
    first.at(2, 0) = 2000;
    first.at(3, 0) = 4000;
    // The second frame differs from the first, so a picture taken from it would fail the pixel
    // checks.
    fileLayout.frames = {first, FrameValues::filled(width, height, 3000)};
    // The padding is there to show that the thumbnail trims the comment.
    fileLayout.commentArea = "  Roof, north side   ";
    return fileLayout;
}

TEST_F(CameraThumbnails, RtiFirstFrameOverTheStoredRange)
{
    RtiTrailerRecordingSpec fileLayout = recording(320, 240);
    const Thumbnail thumbnail = RtiThumbnail::read(write("rec.rti", RtiWriter::buildTrailerKind(fileLayout)));
    ASSERT_TRUE(thumbnail.hasPicture());
    EXPECT_EQ(thumbnail.picture.size(), QSize(320, 240));
    EXPECT_EQ(indexAt(thumbnail, 0, 0), 0);
    EXPECT_EQ(indexAt(thumbnail, 1, 0), 255);
    EXPECT_EQ(indexAt(thumbnail, 2, 0), 0);
    EXPECT_EQ(indexAt(thumbnail, 3, 0), 255);
    EXPECT_EQ(thumbnail.date, "03/05/07");
    EXPECT_EQ(thumbnail.time, "01:30:00 PM");
    EXPECT_EQ(thumbnail.emissivity, "0.95");
    EXPECT_EQ(thumbnail.comment, "Roof, north side");
    EXPECT_EQ(thumbnail.memo, "");

    // The recording software's own type word for 16-bit frames.
    for (std::optional<FrameValues> &frame : fileLayout.frames)
        frame->typeWord = 0x2002;
    EXPECT_EQ(indexAt(RtiThumbnail::read(write("rec.rti", RtiWriter::buildTrailerKind(fileLayout))), 1, 0), 255);
}

TEST_F(CameraThumbnails, RtiBothSidesOverTheLimitGetNothing)
{
    // Only a recording wider than 800 and taller than 600 at once is refused; one side over the
    // limit still shows.
    const std::tuple<int, int, bool> cases[] = {{801, 601, false}, {801, 600, true}, {800, 601, true}};
    for (const auto &[width, height, shown] : cases) {
        RtiTrailerRecordingSpec fileLayout = recording(width, height);
        // Keeps only the first frame, so the large files stay small.
        fileLayout.frames.resize(1);
        const Thumbnail thumbnail = RtiThumbnail::read(write("big.rti", RtiWriter::buildTrailerKind(fileLayout)));
        EXPECT_EQ(thumbnail.hasPicture(), shown) << width << " × " << height;
        // Emissivity is filled in exactly when a picture is shown.
        EXPECT_EQ(thumbnail.emissivity.isEmpty(), !shown);
    }
}

// A recording the view refuses, though its first frame reads, shows no picture.
TEST_F(CameraThumbnails, RtiRefusedByTheViewGetsNothing)
{
    RtiTrailerRecordingSpec fileLayout = recording(32, 24);
    fileLayout.frames.push_back(FrameValues::filled(16, 24, 3000)); // frame 3 of another size
    const Thumbnail thumbnail = RtiThumbnail::read(write("odd.rti", RtiWriter::buildTrailerKind(fileLayout)));
    EXPECT_FALSE(thumbnail.hasPicture());
}

TEST_F(CameraThumbnails, RtiVersion3FirstFrameWithItsStamp)
{
    RtiVersion3RecordingSpec fileLayout;
    RtiVersion3Frame frame;
    frame.values = FrameValues::filled(4, 3, 0, true);
    // In a frame of 0 values, the last pixel at 255 must show as the top index, and the first
    // pixel as 0.
    frame.values.at(3, 2) = 255;
    fileLayout.frames = {frame, frame};
    const Thumbnail thumbnail = RtiThumbnail::read(write("v3.rti", RtiWriter::buildVersion3(fileLayout)));
    ASSERT_TRUE(thumbnail.hasPicture());
    EXPECT_EQ(thumbnail.picture.size(), QSize(4, 3));
    EXPECT_EQ(indexAt(thumbnail, 0, 0), 0);
    EXPECT_EQ(indexAt(thumbnail, 3, 2), 255);
    // Only the presence of a date is checked, not its text.
    EXPECT_FALSE(thumbnail.date.isEmpty());
    EXPECT_EQ(thumbnail.comment, "");
}

} // namespace

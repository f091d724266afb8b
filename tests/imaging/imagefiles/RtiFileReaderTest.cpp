#include "imaging/imagefiles/RtiFileReader.h"

#include "tools/imagewriters/RtiWriter.h"

#include "platform/testing/HostileFiles.h"
#include "platform/testing/MemoryBoundedChild.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

RtiReadResult read(const QByteArray &bytes)
{
    return RtiFileReader::readBytes(bytes, QStringLiteral("REC1.RTI"));
}

RtiTrailerRecordingSpec recording(float version, int frames)
{
    RtiTrailerRecordingSpec layout;
    layout.version = version;
    for (int i = 0; i < frames; ++i) {
        layout.frames.push_back(FrameValues::filled(layout.width, layout.height, quint16(2982 + 10 * i)));
        layout.stamps.push_back(QByteArray("03/05/2007  1:30:0") + char('0' + i) + " PM");
    }
    return layout;
}

RtiVersion3RecordingSpec version3(int frames, int width = 4, int height = 3, bool eightBit = true)
{
    RtiVersion3RecordingSpec layout;
    layout.width = width;
    layout.height = height;
    layout.depth = eightBit ? 8 : 16;
    for (int i = 0; i < frames; ++i) {
        RtiVersion3Frame frame;
        frame.values = FrameValues::filled(width, height, quint16(i), eightBit);
        layout.frames.push_back(frame);
    }
    return layout;
}

TEST(RtiFileReader, Version21ReadsStampThenFrameForEachFrame)
{
    const QByteArray bytes = RtiWriter::buildTrailerKind(recording(2.1f, 3));
    const RtiReadResult result = read(bytes);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const RtiRecording &rec = result.recording;
    EXPECT_EQ(rec.kind, RtiRecording::Kind::Trailer);
    EXPECT_FLOAT_EQ(rec.version, 2.1f);
    EXPECT_EQ(rec.frameCount, 3);
    ASSERT_EQ(rec.frameOffsets.size(), 3u);
    ASSERT_EQ(rec.stamps.size(), 3u);
    EXPECT_EQ(rec.stamps[2], QStringLiteral("03/05/2007  1:30:02 PM"));
    const RtiStoredFrameResult frame2 = RtiFileReader::storedFrameOf(bytes, rec, 2);
    ASSERT_TRUE(frame2.ok) << frame2.error.toStdString();
    EXPECT_EQ(frame2.frame.value(3, 2), 2992);
    EXPECT_EQ(frame2.stamp, QStringLiteral("03/05/2007  1:30:01 PM"));
    EXPECT_EQ(rec.width, 4);
    EXPECT_EQ(rec.height, 3);
    EXPECT_FLOAT_EQ(rec.emissivity, 0.95f);
    EXPECT_FLOAT_EQ(rec.trailer.viewLow, 15.0f);
    EXPECT_FLOAT_EQ(rec.trailer.camRangeHigh, 120.0f);
    EXPECT_EQ(rec.date, QStringLiteral("03/05/2007"));
    EXPECT_EQ(rec.time, QStringLiteral("1:30:00 PM"));
}

TEST(RtiFileReader, OtherVersionsHaveNoStamps)
{
    for (const float version : {2.2f, 1.0f}) {
        const QByteArray bytes = RtiWriter::buildTrailerKind(recording(version, 3));
        const RtiReadResult result = read(bytes);
        ASSERT_TRUE(result.ok) << version;
        EXPECT_EQ(result.recording.frameCount, 3);
        EXPECT_TRUE(result.recording.stamps.empty());
        EXPECT_EQ(RtiFileReader::storedFrameOf(bytes, result.recording, 3).frame.value(0, 0), 3002);
    }
}

TEST(RtiFileReader, Version50IsRecognisedAndLoadsNothing)
{
    const RtiReadResult result = read(RtiWriter::buildTrailerKind(recording(5.0f, 2)));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.recording.frameCount, 0);
    EXPECT_TRUE(result.recording.frameOffsets.empty());
}

TEST(RtiFileReader, EmptyRecordLowersTheCountAndKeepsItsSlot)
{
    RtiTrailerRecordingSpec layout = recording(2.2f, 4);
    layout.frames[1].reset();
    const QByteArray bytes = RtiWriter::buildTrailerKind(layout);
    const RtiReadResult result = read(bytes);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const RtiRecording &rec = result.recording;
    EXPECT_EQ(rec.frameCount, 3);
    EXPECT_EQ(rec.trailer.frameCount, 3);
    ASSERT_EQ(rec.frameOffsets.size(), 4u);
    for (const int n : {1, 3, 4})
        EXPECT_TRUE(RtiFileReader::storedFrameOf(bytes, rec, n).ok) << n;
    EXPECT_EQ(rec.frameOffsets[1], RtiRecording::NoFrame);
    EXPECT_FALSE(RtiFileReader::storedFrameOf(bytes, rec, 2).ok);
    EXPECT_EQ(RtiFileReader::storedFrameOf(bytes, rec, 4).frame.value(0, 0), 3012);
}

// Frames before the first and after the last slot are refused by name and never read. The
// recording here knows two slots while its bytes hold three frames, so that a read past the
// last slot would find a frame where there must be none.
TEST(RtiFileReader, FramesOutsideTheSlotsAreRefused)
{
    const QByteArray bytes = RtiWriter::buildTrailerKind(recording(2.1f, 3));
    RtiRecording rec = read(bytes).recording;
    ASSERT_EQ(rec.frameOffsets.size(), 3u);
    rec.frameOffsets.pop_back();
    rec.frameCount = 2;
    ASSERT_TRUE(RtiFileReader::storedFrameOf(bytes, rec, 2).ok);
    for (const int frameNumber : {3, 4, 0, -1}) {
        const RtiStoredFrameResult outside = RtiFileReader::storedFrameOf(bytes, rec, frameNumber);
        EXPECT_FALSE(outside.ok) << frameNumber;
        EXPECT_EQ(outside.error, QStringLiteral("The recording holds no frame %1.").arg(frameNumber));
    }
}

TEST(RtiFileReader, CommentRuleOfTheA4Mark)
{
    QByteArray area(760, 'x');
    area[0] = ' ';
    area[759] = 'z';
    area[700] = char(0xA4);
    RtiTrailerRecordingSpec layout = recording(2.2f, 1);
    layout.commentArea = area;
    const RtiReadResult marked = read(RtiWriter::buildTrailerKind(layout));
    ASSERT_TRUE(marked.ok);
    EXPECT_EQ(marked.recording.comment, QString(699, u'x'));

    area[700] = 'y';
    layout.commentArea = area;
    const RtiReadResult whole = read(RtiWriter::buildTrailerKind(layout));
    ASSERT_TRUE(whole.ok);
    EXPECT_EQ(whole.recording.comment.size(), 759);
    EXPECT_TRUE(whole.recording.comment.endsWith(u'z'));

    layout.commentArea = "  Pump house";
    EXPECT_EQ(read(RtiWriter::buildTrailerKind(layout)).recording.comment, QStringLiteral("Pump house"));
}

TEST(RtiFileReader, Version3MarkWinsOverATrailer)
{
    QByteArray bytes = RtiWriter::buildVersion3(version3(2));
    bytes.append(RtiWriter::buildTrailerKind(recording(2.2f, 0)).right(810));
    const RtiReadResult result = read(bytes);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.recording.kind, RtiRecording::Kind::Version3);
    EXPECT_FLOAT_EQ(result.recording.version, 3.0f);
    EXPECT_EQ(result.recording.frameCount, 2);
    EXPECT_TRUE(result.recording.comment.isEmpty()); // not an earlier recording's
    EXPECT_FLOAT_EQ(result.recording.storedLow, -23.2f);
    EXPECT_FLOAT_EQ(result.recording.storedHigh, 231.8f);
    EXPECT_EQ(result.recording.depth, 8);
}

TEST(RtiFileReader, Version3StrideAndFrameOffsets)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("REC1.RTI"));
    RtiVersion3RecordingSpec layout = version3(5, 320, 240, false);
    layout.frames[4].stamp = "03/05/2007  1:31:05 PM";
    ASSERT_TRUE(RtiWriter::writeFile(path, RtiWriter::buildVersion3(layout)));

    const RtiReadResult result = RtiFileReader::readFile(path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const RtiRecording &rec = result.recording;
    EXPECT_EQ(rec.stride, 153658); // 38 + a record of 153620
    EXPECT_EQ(rec.version3FrameOffset(5), 615432);

    const RtiVersion3FrameResult frame5 = RtiFileReader::readVersion3Frame(path, rec, 5);
    ASSERT_TRUE(frame5.ok) << frame5.error.toStdString();
    EXPECT_EQ(frame5.frame.value(319, 239), 4);
    EXPECT_EQ(frame5.entry.stamp, QStringLiteral("03/05/2007  1:31:05 PM"));
    EXPECT_FLOAT_EQ(frame5.entry.storedLowK, 250.0f);
    EXPECT_FALSE(RtiFileReader::readVersion3Frame(path, rec, 6).ok);
    EXPECT_FALSE(RtiFileReader::readVersion3Frame(path, rec, 0).ok);
}

TEST(RtiFileReader, BrokenRecordingsAreRefused)
{
    RtiTrailerRecordingSpec wrongSize = recording(2.2f, 2);
    wrongSize.frames[1] = FrameValues::filled(5, 3, 2982);
    RtiTrailerRecordingSpec tooMany = recording(2.1f, 2);
    tooMany.frameCount = 3;
    RtiTrailerRecordingSpec negative = recording(2.2f, 1);
    negative.frameCount = -1;
    RtiTrailerRecordingSpec noSize = recording(2.2f, 1);
    noSize.width = 0;
    QByteArray badType = RtiWriter::buildTrailerKind(recording(2.2f, 1));
    badType[0] = 0x07;
    RtiVersion3RecordingSpec v3Short = version3(2);
    v3Short.frameCount = 3;
    RtiVersion3RecordingSpec v3Size = version3(1);
    v3Size.width = 5;

    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"shorter than a trailer", QByteArray(809, '\0')},
        {"frame of another size", RtiWriter::buildTrailerKind(wrongSize)},
        {"more frames counted than held", RtiWriter::buildTrailerKind(tooMany)},
        {"negative frame count", RtiWriter::buildTrailerKind(negative)},
        {"no frame size", RtiWriter::buildTrailerKind(noSize)},
        {"unknown record type", badType},
        {"version 3.0 cut short", RtiWriter::buildVersion3(v3Short)},
        {"version 3.0 frame of another size", RtiWriter::buildVersion3(v3Size)},
        {"version 3.0 header only", RtiWriter::buildVersion3(version3(0)).left(820)},
    };
    for (const auto &[what, bytes] : cases) {
        const RtiReadResult result = read(bytes);
        EXPECT_FALSE(result.ok) << what;
        EXPECT_FALSE(result.error.isEmpty()) << what;
    }
}

// A header that counts frames the bytes cannot hold is told in that count's number.
TEST(RtiFileReader, AFrameCountTheBytesCannotHoldIsToldInItsNumber)
{
    const std::pair<int, const char *> cases[] = {{1, "it holds less than its 1 frame."},
                                                  {2, "it holds fewer than its 2 frames."}};
    for (const auto &[count, told] : cases) {
        RtiTrailerRecordingSpec empty = recording(2.2f, 0);
        empty.frameCount = count;
        const RtiReadResult result = read(RtiWriter::buildTrailerKind(empty));
        EXPECT_FALSE(result.ok) << count;
        EXPECT_TRUE(result.error.endsWith(QLatin1String(told))) << result.error.toStdString();
    }
}

TEST(RtiFileReader, RecordingWithoutFramesOpensEmpty)
{
    const RtiReadResult trailer = read(RtiWriter::buildTrailerKind(recording(2.2f, 0)));
    ASSERT_TRUE(trailer.ok);
    EXPECT_EQ(trailer.recording.frameCount, 0);
}

// Files whose header claims far more than they hold are refused before anything is
// allocated for the claim: each is a failed open with a message within 100 MB.
TEST(RtiFileReader, HugeClaimsOfShortFilesAreRefusedWithinBoundedMemory)
{
    RtiTrailerRecordingSpec manyFrames = recording(2.1f, 1);
    manyFrames.frameCount = 2000000000;
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"22-byte version 3.0 claiming 32767 x 32767", RtiWriter::buildVersion3(version3(0, 32767, 32767)).left(22)},
        {"version 3.0 header claiming 32767 x 32767", RtiWriter::buildVersion3(version3(0, 32767, 32767))},
        {"trailer counting two thousand million frames", RtiWriter::buildTrailerKind(manyFrames)},
    };
    QTemporaryDir dir;
    for (const auto &[what, bytes] : cases) {
        const QString path = dir.filePath(QStringLiteral("HUGE.RTI"));
        ASSERT_TRUE(RtiWriter::writeFile(path, bytes)) << what;
        const auto outcome = MemoryBoundedChild::run(
            [&path] {
                const RtiReadResult result = RtiFileReader::readFile(path);
                return !result.ok && !result.error.isEmpty();
            },
            100);
        EXPECT_EQ(outcome, MemoryBoundedChild::Outcome::True) << what;
    }
}

// Recordings longer than memory: 2 GB files whose holes take no disk. Each is opened, or
// refused with its frame size and the limit, within 100 MB: frames are read from the file
// only when shown.
constexpr qint64 TwoGigabytes = qint64(2) * 1024 * 1024 * 1024;

TEST(RtiFileReader, RecordingsLongerThanMemoryOpenFrameByFrame)
{
    QTemporaryDir dir;
    RtiTrailerRecordingSpec trailerLayout = recording(2.1f, 3);
    trailerLayout.width = 320;
    trailerLayout.height = 240;
    for (auto &frame : trailerLayout.frames)
        frame = FrameValues::filled(320, 240, quint16(3000 + frame->at(0, 0)));
    const QByteArray trailerKind = RtiWriter::buildTrailerKind(trailerLayout);
    const QString trailerPath = dir.filePath(QStringLiteral("LONG1.RTI"));
    ASSERT_TRUE(HostileFiles::writeSparse(trailerPath, trailerKind.chopped(RtiTrailer::Size), TwoGigabytes + 1,
                                          trailerKind.right(RtiTrailer::Size)));

    RtiVersion3RecordingSpec v3Layout = version3(1, 320, 240, false);
    v3Layout.frameCount = 13000; // 2 GB of frames, all but the first in holes
    const QString v3Path = dir.filePath(QStringLiteral("LONG3.RTI"));
    ASSERT_TRUE(HostileFiles::writeSparse(v3Path, RtiWriter::buildVersion3(v3Layout), TwoGigabytes + 1, {}));

    const auto trailerOutcome = MemoryBoundedChild::run(
        [&trailerPath] {
            const RtiReadResult read = RtiFileReader::readFile(trailerPath);
            const RtiStoredFrameResult third = RtiFileReader::readStoredFrame(trailerPath, read.recording, 3);
            return read.ok && read.recording.frameCount == 3 && third.ok && third.frame.value(319, 239) == 6002
                   && third.stamp == QStringLiteral("03/05/2007  1:30:02 PM");
        },
        100);
    EXPECT_EQ(trailerOutcome, MemoryBoundedChild::Outcome::True);
    const auto v3Outcome = MemoryBoundedChild::run(
        [&v3Path] {
            const RtiReadResult read = RtiFileReader::readFile(v3Path);
            return read.ok && read.recording.frameCount == 13000
                   && RtiFileReader::readVersion3Frame(v3Path, read.recording, 1).ok
                   && !RtiFileReader::readVersion3Frame(v3Path, read.recording, 13000).ok; // a hole, not a frame
        },
        100);
    EXPECT_EQ(v3Outcome, MemoryBoundedChild::Outcome::True);
}

TEST(RtiFileReader, FramesLargerThanMemoryHoldsAreRefusedWithSizeAndLimit)
{
    QTemporaryDir dir;
    RtiTrailerRecordingSpec wide = recording(2.2f, 0);
    wide.width = 5000;
    wide.height = 5000;
    wide.frameCount = 1;
    const QByteArray wideBytes = RtiWriter::buildTrailerKind(wide);
    const struct
    {
        const char *what;
        QByteArray head;
        QByteArray tail;
        const char *size;
    } cases[] = {
        {"version 3.0 of 32767 x 32767 frames", RtiWriter::buildVersion3(version3(0, 32767, 32767)), {}, "32767 × 32767"},
        {"trailer kind of 5000 x 5000 frames", {}, wideBytes.right(RtiTrailer::Size), "5000 × 5000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("WIDE.RTI"));
        ASSERT_TRUE(HostileFiles::writeSparse(path, c.head, TwoGigabytes + 1, c.tail));
        const QString expected = QStringLiteral("%1 pixels are more than the limit of %2 pixels")
                                     .arg(QString::fromUtf8(c.size))
                                     .arg(RtiFileReader::MaximumFramePixels);
        const auto outcome = MemoryBoundedChild::run(
            [&path, &expected] {
                const RtiReadResult read = RtiFileReader::readFile(path);
                return !read.ok && read.error.contains(expected);
            },
            100);
        EXPECT_EQ(outcome, MemoryBoundedChild::Outcome::True);
    }
}

TEST(RtiFileReader, DevicesAndPipesNamedLikeRecordingsAreRefusedAtOnce)
{
    QTemporaryDir dir;
    for (const HostileFiles::Kind kind : {HostileFiles::Kind::DeviceLink, HostileFiles::Kind::Fifo}) {
        SCOPED_TRACE(HostileFiles::describe(kind));
        const QString path = dir.filePath(QStringLiteral("x%1.RTI").arg(int(kind)));
        ASSERT_TRUE(HostileFiles::make(kind, path));
        const RtiReadResult read = RtiFileReader::readFile(path);
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.error.contains(QStringLiteral("devices, pipes and sockets are refused")))
            << read.error.toStdString();
    }
}

} // namespace

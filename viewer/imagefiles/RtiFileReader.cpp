/*
 * Opens RTI recordings of two layouts. Version-3.0 files start with a marker and hold a header
 * plus fixed-stride frames; only frame 1 is read at open, and readVersion3Frame later seeks to any
 * frame using the stride found then. Other files end in a trailer, and their frames are read in
 * sequence, each optionally preceded by a time stamp. readFile chooses the layout by peeking at
 * the first four bytes, and readFirstFrame reads only the trailer and enough of the start for a
 * thumbnail. Every refusal returns ok false with a message naming the file.
 */
#include "viewer/imagefiles/RtiFileReader.h"

#include "viewer/imagefiles/RtiNumbers.h"

#include "common/Windows1252.h"
#include "platform/FrameValueRecord.h"
#include "platform/NativePath.h"

#include <QFile>

#include <algorithm>
#include <climits>

namespace RtiFileReader {
namespace {

const QByteArrayView Version3Mark("\x00\x00\x40\x40", 4); // 3.0 as a single-precision float

// The reason is phrased as a clause completing "cannot be opened as an RTI recording:", so callers
// pass lowercase text without a full stop.
RtiReadResult refused(const QString &name, const QString &why)
{
    RtiReadResult result;
    result.error = QStringLiteral("%1 cannot be opened as an RTI recording: %2.").arg(name, why);
    return result;
}

bool sizeFits(int width, int height)
{
    // Each side must lie in 1 … MaximumSide; a zero, negative or larger side is refused.
    return width >= 1 && height >= 1 && width <= MaximumSide && height <= MaximumSide;
}

QString sizeProblem(int width, int height)
{
    return QStringLiteral("its frame size %1 × %2 is out of range").arg(width).arg(height);
}

QString frameProblem(int frameNumber, const QString &problem)
{
    return QStringLiteral("frame %1: %2").arg(frameNumber).arg(problem);
}

bool hasRecordingSize(const FrameImage &frame, const RtiRecording &recording)
{
    return frame.width() == recording.width && frame.height() == recording.height;
}

QString wrongSize(int frameNumber, const FrameImage &frame, const RtiRecording &recording)
{
    return frameProblem(frameNumber, QStringLiteral("it is %1 × %2, the recording %3 × %4")
                                         .arg(frame.width())
                                         .arg(frame.height())
                                         .arg(recording.width)
                                         .arg(recording.height));
}

// file holds at least the header and frame 1 of a recording of fileLength bytes.
RtiReadResult readVersion3(QByteArrayView file, qint64 fileLength, const QString &name)
{
    constexpr qint64 headerSize = RtiRecording::Version3HeaderSize;
    // Needs the header and frame 1's entry before any field is taken.
    if (file.size() < headerSize + RtiFrameEntry::Size)
        return refused(name, QStringLiteral("it is shorter than its header"));
    RtiReadResult result;
    RtiRecording &recording = result.recording;
    recording.kind = RtiRecording::Kind::Version3;
    recording.version = 3.0f;
    recording.frameCount = RtiNumbers::int16(file, 14);
    recording.depth = RtiNumbers::int16(file, 16);
    recording.width = RtiNumbers::int16(file, 18);
    recording.height = RtiNumbers::int16(file, 20);
    recording.emissivity = RtiNumbers::single(file, 22);
    // A count of zero is accepted; frame 1 is still parsed and checked below.
    if (recording.frameCount < 0)
        return refused(name, QStringLiteral("its frame count %1 is negative").arg(recording.frameCount));
    if (!sizeFits(recording.width, recording.height))
        return refused(name, sizeProblem(recording.width, recording.height));

    const RtiFrameEntry entry = *RtiFrameEntry::parse(file.sliced(headerSize));
    const FrameValueRecord::Parsed first = FrameValueRecord::parse(file.sliced(headerSize + RtiFrameEntry::Size));
    if (first.status != FrameValueRecord::Parsed::Status::Frame)
        return refused(name, frameProblem(1, first.status == FrameValueRecord::Parsed::Status::Empty
                                                 ? QStringLiteral("it holds no frame")
                                                 : first.problem));
    if (!hasRecordingSize(first.frame, recording))
        return refused(name, wrongSize(1, first.frame, recording));
    // Every frame is taken to have frame 1's length; readVersion3Frame refuses any frame whose
    // record length differs.
    recording.stride = RtiFrameEntry::Size + first.size;
    // Compares the offset version3FrameOffset gives for frame frameCount + 1 with the file length,
    // so a recording whose claimed frames run past the end is refused here rather than when a
    // frame is shown.
    if (recording.version3FrameOffset(recording.frameCount + 1) > fileLength)
        return refused(name, QStringLiteral("it holds fewer than its %1 frames").arg(recording.frameCount));
    // The stored range comes from frame 1's entry and is converted from kelvin.
    recording.storedLow = RtiNumbers::kelvinToCelsius(entry.storedLowK);
    recording.storedHigh = RtiNumbers::kelvinToCelsius(entry.storedHighK);
    recording.frames.resize(1); // frames are read from the file when shown
    result.ok = true;
    return result;
}

// Reads frames 1 … frameLimit at most (all of them without a limit). file may hold only the
// start of the frames and the trailer; framesLength is then the length of all the frames.
RtiReadResult readTrailerKind(QByteArrayView file, const QString &name, const FrameProgress &progress,
                              int frameLimit = INT_MAX, qint64 framesLength = -1)
{
    if (file.size() < RtiTrailer::Size)
        return refused(name, QStringLiteral("it is shorter than its %1-byte trailer").arg(RtiTrailer::Size));
    RtiReadResult result;
    RtiRecording &recording = result.recording;
    recording.kind = RtiRecording::Kind::Trailer;
    // The trailer is the last RtiTrailer::Size bytes, so a buffer given here must end with it, as
    // readFirstFrame arranges.
    recording.trailer = *RtiTrailer::parse(file.last(RtiTrailer::Size));
    const RtiTrailer &trailer = recording.trailer;
    recording.version = trailer.version;
    recording.emissivity = trailer.emissivity;
    recording.width = trailer.width;
    recording.height = trailer.height;
    recording.comment = trailer.comment();
    recording.date = trailer.dateText();
    recording.time = trailer.timeText();
    if (trailer.isUnloadable()) {
        result.ok = true; // recognised, and holds nothing this program shows
        return result;
    }
    const int count = trailer.frameCount;
    if (count < 0)
        return refused(name, QStringLiteral("its frame count %1 is negative").arg(count));
    // A recording with no frames is not held to a frame size.
    if (count > 0 && !sizeFits(recording.width, recording.height))
        return refused(name, sizeProblem(recording.width, recording.height));

    const QByteArrayView frames = file.first(file.size() - RtiTrailer::Size);
    // Each frame takes at least an empty record (its type word) and its stamp: a count the
    // bytes cannot hold is refused before any slot is made for it.
    const qint64 leastPerFrame = 2 + (trailer.hasStamps() ? RtiFrameEntry::StampLength : 0);
    // Without stamps, a claimed 1000 frames need at least 2000 bytes. When only the start of the
    // file is given, the whole frames length is used, so the check means the same as for a full
    // read.
    if (qint64(count) * leastPerFrame > (framesLength >= 0 ? framesLength : frames.size()))
        return refused(name, QStringLiteral("it holds fewer than its %1 frames").arg(count));
    // With frameLimit 1, only frame 1 is read, however many the trailer claims.
    const int read = std::min(count, frameLimit);
    recording.frames.resize(std::size_t(read));
    if (trailer.hasStamps())
        recording.stamps.resize(std::size_t(read));
    qint64 position = 0;
    int shown = read;
    for (int i = 0; i < read; ++i) {
        if (progress)
            progress(double(i + 1) / read * 100.0);
        if (trailer.hasStamps()) {
            if (frames.size() - position < RtiFrameEntry::StampLength)
                return refused(name, frameProblem(i + 1, QStringLiteral("its time stamp is cut short")));
            recording.stamps[std::size_t(i)] =
                DecodeWindows1252(frames.sliced(position, RtiFrameEntry::StampLength));
            position += RtiFrameEntry::StampLength;
        }
        // Each record is parsed from the current position; its size advances past it whether it
        // holds a frame or is empty.
        const FrameValueRecord::Parsed parsed = FrameValueRecord::parse(frames.sliced(position));
        if (parsed.status == FrameValueRecord::Parsed::Status::Broken)
            return refused(name, frameProblem(i + 1, parsed.problem));
        position += parsed.size;
        if (parsed.status == FrameValueRecord::Parsed::Status::Empty) {
            --shown; // the slot stays, empty
            continue;
        }
        if (!hasRecordingSize(parsed.frame, recording))
            return refused(name, wrongSize(i + 1, parsed.frame, recording));
        recording.frames[std::size_t(i)] = parsed.frame;
    }
    // frameCount and the trailer's count become the number of non-empty frames read, while frames
    // keeps one slot per frame read, empty ones included; for a first-frame read, this is 1 or 0.
    recording.trailer.frameCount = shown;
    recording.frameCount = shown;
    result.ok = true;
    return result;
}

} // namespace

RtiReadResult readBytes(QByteArrayView file, const QString &name, const FrameProgress &progress)
{
    // A buffer shorter than four bytes is not version 3.0 and falls through to the trailer layout,
    // which refuses it if it is shorter than the trailer.
    if (file.size() >= 4 && file.first(4) == Version3Mark)
        return readVersion3(file, file.size(), name);
    return readTrailerKind(file, name, progress);
}

RtiReadResult readFile(const QString &path, const FrameProgress &progress)
{
    QFile file;
    if (!NativePath::openForReading(file, path)) {
        RtiReadResult result;
        result.error = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return result;
    }
    // A version-3.0 recording is read frame by frame when shown: only its header and
    // frame 1 are read now, however long the recording.
    if (file.peek(4) == Version3Mark) {
        const QByteArray head = file.peek(RtiRecording::Version3HeaderSize);
        // The height field ends at byte 22, so a shorter header gives zero sides, which sizeFits
        // refuses.
        const int width = head.size() >= 22 ? RtiNumbers::int16(head, 18) : 0;
        const int height = head.size() >= 22 ? RtiNumbers::int16(head, 20) : 0;
        // qMax keeps the sides at 1 or more for sizeOf, since the size check follows this line.
        const qint64 firstFrame = RtiRecording::Version3HeaderSize + RtiFrameEntry::Size
                                  + FrameValueRecord::sizeOf(qMax(width, 1), qMax(height, 1),
                                                             FrameImage::PixelType::Unsigned16);
        // The header's size is checked against the file before anything is read for it,
        // so that a short file claiming a huge frame allocates nothing.
        if (!sizeFits(width, height))
            return refused(path, sizeProblem(width, height));
        // At most frame 1's worth is read; readVersion3 refuses a file too short for it.
        return readVersion3(file.read(qMin(firstFrame, file.size())), file.size(), path);
    }
    return readBytes(file.readAll(), path, progress);
}

RtiReadResult readFirstFrame(const QString &path)
{
    QFile file;
    if (!NativePath::openForReading(file, path)) {
        RtiReadResult result;
        result.error = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return result;
    }
    // Version-3.0 files are already read lazily by readFile. A file shorter than the trailer goes
    // there too, and readFile then refuses it.
    if (file.peek(4) == Version3Mark || file.size() < RtiTrailer::Size)
        return readFile(path);
    // The trailer, and from the start of the file no more than frame 1 can take.
    const qint64 framesLength = file.size() - RtiTrailer::Size;
    if (!file.seek(framesLength))
        return refused(path, file.errorString());
    const QByteArray trailerBytes = file.read(RtiTrailer::Size);
    const std::optional<RtiTrailer> trailer = RtiTrailer::parse(trailerBytes);
    if (!trailer)
        return refused(path, QStringLiteral("its trailer cannot be read"));
    const qint64 stamp = trailer->hasStamps() ? RtiFrameEntry::StampLength : 0;
    // The sides are clamped for sizing the read only; readTrailerKind still checks the trailer's
    // real sides.
    const qint64 firstFrame = stamp + FrameValueRecord::sizeOf(std::clamp(trailer->width, 1, MaximumSide),
                                                               std::clamp(trailer->height, 1, MaximumSide),
                                                               FrameImage::PixelType::Unsigned16);
    if (!file.seek(0))
        return refused(path, file.errorString());
    // A frame longer than all the frames together cannot be read, so the read stops at the
    // trailer.
    const QByteArray head = file.read(std::min(firstFrame, framesLength));
    // Joining head and trailer gives readTrailerKind a buffer ending in the trailer; framesLength
    // keeps its frame-count check against the file's real length.
    return readTrailerKind(head + trailerBytes, path, {}, 1, framesLength);
}

RtiVersion3FrameResult readVersion3Frame(const QString &path, const RtiRecording &recording, int frameNumber)
{
    RtiVersion3FrameResult result;
    // Frame numbers outside 1 … frameCount, or a recording of the other layout, are refused before
    // the file is opened.
    if (recording.kind != RtiRecording::Kind::Version3 || frameNumber < 1 || frameNumber > recording.frameCount) {
        result.error = QStringLiteral("%1 has no frame %2.").arg(path).arg(frameNumber);
        return result;
    }
    QFile file;
    if (!NativePath::openForReading(file, path) || !file.seek(recording.version3FrameOffset(frameNumber))) {
        result.error = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return result;
    }
    const QByteArray bytes = file.read(recording.stride);
    const std::optional<RtiFrameEntry> entry = RtiFrameEntry::parse(bytes);
    const FrameValueRecord::Parsed parsed =
        entry ? FrameValueRecord::parse(QByteArrayView(bytes).sliced(RtiFrameEntry::Size)) : FrameValueRecord::Parsed{};
    // The record must hold a frame, fill exactly one stride and have the recording's sides.
    if (!entry || parsed.status != FrameValueRecord::Parsed::Status::Frame
        || RtiFrameEntry::Size + parsed.size != recording.stride || !hasRecordingSize(parsed.frame, recording)) {
        result.error = QStringLiteral("Frame %1 of %2 cannot be read.").arg(frameNumber).arg(path);
        return result;
    }
    result.ok = true;
    result.entry = *entry;
    result.frame = parsed.frame;
    return result;
}

} // namespace RtiFileReader

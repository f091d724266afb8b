/*
 * Reads RTI recordings of two layouts, told apart by the first four bytes: version 3 files with a
 * header and frames of one fixed stride, and files described by a trailer at the end whose frames
 * are walked record by record. Both readers check sizes and counts against the bytes before
 * reserving memory, and keep only where frames lie; frame values are read later by
 * readStoredFrame, storedFrameOf or readVersion3Frame using the offsets or stride saved in the
 * RtiRecording. Source hides whether the bytes come from an open file or from memory, so one code
 * path serves both. The RtiRecording from readFile must be passed unchanged to the frame readers
 * for the same path.
 */
#include "imaging/imagefiles/RtiFileReader.h"

#include "imaging/imagefiles/ReaderMessages.h"
#include "imaging/imagefiles/RtiNumbers.h"

#include "common/CountedText.h"
#include "common/LangStrings.h"
#include "common/Windows1252.h"
#include "platform/FrameValueRecord.h"
#include "platform/RegularFile.h"
#include <QFile>

#include <algorithm>
#include <functional>

namespace RtiFileReader {
namespace {

const QByteArrayView Version3Mark("\x00\x00\x40\x40", 4); // 3.0 as a single-precision float

// The bytes of a recording: the file itself, or bytes already in memory. A read past the
// end gives what there is.
class Source
{
public:
    // The view is captured without its bytes, so the memory must outlive this Source.
    explicit Source(QByteArrayView memory)
        : m_length(memory.size()), m_read([memory](qint64 offset, qint64 count) {
              return memory.sliced(offset, count).toByteArray();
          })
    {
    }
    // The file is captured by reference, so this Source must not outlive the RegularFile.
    explicit Source(const RegularFile &file)
        : m_length(file.size()), m_read([&file](qint64 offset, qint64 count) { return file.readAt(offset, count); })
    {
    }

    qint64 length() const { return m_length; }
    // Reads outside the data or of no bytes give an empty array, and a count past the end is cut
    // short: with length 100, read(90, 20) returns 10 bytes.
    QByteArray read(qint64 offset, qint64 count) const
    {
        if (offset < 0 || offset >= m_length || count <= 0)
            return {};
        return m_read(offset, std::min(count, m_length - offset));
    }

private:
    qint64 m_length;
    std::function<QByteArray(qint64, qint64)> m_read;
};

// refused wraps the reason in the "cannot be opened as an RTI recording" sentence; failed passes a
// complete message through as it is.
RtiReadResult refused(const QString &name, const QString &why)
{
    RtiReadResult result;
    result.error = GetLangString(972, QStringLiteral("%1 cannot be opened as an RTI recording: %2.")).arg(name, why);
    return result;
}

// The header names more frames than the bytes can hold.
QString framesMissing(int count)
{
    return CountedText(count, GetLangString(894, QStringLiteral("it holds less than its %1 frame")),
                       GetLangString(977, QStringLiteral("it holds fewer than its %1 frames")))
        .arg(count);
}

RtiReadResult failed(const QString &message)
{
    RtiReadResult result;
    result.error = message;
    return result;
}

bool sizeFits(int width, int height)
{
    return width >= 1 && height >= 1 && width <= MaximumSide && height <= MaximumSide;
}

// The product is taken in 64 bits so a large width times height cannot overflow int before the
// limit test.
bool memoryHoldsFrame(int width, int height)
{
    return qint64(width) * qint64(height) <= MaximumFramePixels;
}

QString sizeProblem(int width, int height)
{
    return GetLangString(973, QStringLiteral("its frame size %1 × %2 is out of range")).arg(width).arg(height);
}

QString frameProblem(int frameNumber, const QString &problem)
{
    return QStringLiteral("frame %1: %2").arg(frameNumber).arg(problem);
}

bool hasRecordingSize(int width, int height, const RtiRecording &recording)
{
    return width == recording.width && height == recording.height;
}

QString wrongSize(int frameNumber, int width, int height, const RtiRecording &recording)
{
    return frameProblem(frameNumber, GetLangString(986, QStringLiteral("it is %1 × %2, the recording %3 × %4"))
                                         .arg(width)
                                         .arg(height)
                                         .arg(recording.width)
                                         .arg(recording.height));
}

// file holds at least the header and frame 1 of a recording of fileLength bytes.
RtiReadResult readVersion3(QByteArrayView file, qint64 fileLength, const QString &name)
{
    constexpr qint64 headerSize = RtiRecording::Version3HeaderSize;
    if (file.size() < headerSize + RtiFrameEntry::Size)
        return refused(name, GetLangString(974, QStringLiteral("it is shorter than its header")));
    RtiReadResult result;
    RtiRecording &recording = result.recording;
    recording.kind = RtiRecording::Kind::Version3;
    recording.version = 3.0f;
    recording.frameCount = RtiNumbers::int16(file, 14);
    recording.depth = RtiNumbers::int16(file, 16);
    recording.width = RtiNumbers::int16(file, 18);
    recording.height = RtiNumbers::int16(file, 20);
    recording.emissivity = RtiNumbers::single(file, 22);
    if (recording.frameCount < 0)
        return refused(name, GetLangString(975, QStringLiteral("its frame count %1 is negative")).arg(recording.frameCount));
    if (!sizeFits(recording.width, recording.height))
        return refused(name, sizeProblem(recording.width, recording.height));

    // The length check above guarantees the bytes for the entry that this dereference relies on.
    const RtiFrameEntry entry = *RtiFrameEntry::parse(file.sliced(headerSize));
    const FrameValueRecord::Parsed first = FrameValueRecord::parse(file.sliced(headerSize + RtiFrameEntry::Size));
    if (first.status != FrameValueRecord::Parsed::Status::Frame)
        return refused(name, frameProblem(1, first.status == FrameValueRecord::Parsed::Status::Empty
                                                 ? GetLangString(976, QStringLiteral("it holds no frame"))
                                                 : first.problem));
    if (!hasRecordingSize(first.frame.width(), first.frame.height(), recording))
        return refused(name, wrongSize(1, first.frame.width(), first.frame.height(), recording));
    // Stride is the entry plus frame 1's record; every version 3 frame offset is computed from it.
    recording.stride = RtiFrameEntry::Size + first.size;
    // The offset where a frame after the last would begin must lie within the file; otherwise the
    // header claims more frames than the bytes hold.
    if (recording.version3FrameOffset(recording.frameCount + 1) > fileLength)
        return refused(name, framesMissing(recording.frameCount));
    // The stored limits are kept in Celsius, converted from the entry's kelvin values.
    recording.storedLow = RtiNumbers::kelvinToCelsius(entry.storedLowK);
    recording.storedHigh = RtiNumbers::kelvinToCelsius(entry.storedHighK);
    result.ok = true;
    return result;
}

// Only the header and frame 1 are read, however long the recording: later frames are read
// from the file when shown. The header's size is checked before anything is read for it,
// so that a file claiming a huge frame allocates nothing.
RtiReadResult readVersion3(const Source &source, const QString &name)
{
    const QByteArray head = source.read(0, RtiRecording::Version3HeaderSize);
    // A header shorter than 22 bytes yields a size of 0 × 0, which sizeFits refuses, so a
    // truncated file is reported as an out-of-range size.
    const int width = head.size() >= 22 ? RtiNumbers::int16(head, 18) : 0;
    const int height = head.size() >= 22 ? RtiNumbers::int16(head, 20) : 0;
    if (!sizeFits(width, height))
        return refused(name, sizeProblem(width, height));
    if (!memoryHoldsFrame(width, height))
        return failed(ReaderMessages::frameTooLarge(name, width, height, MaximumFramePixels));
    // Frame 1's length is computed for 16-bit unsigned pixels of the header's size, and only that
    // many bytes are read into memory.
    const qint64 firstFrame = RtiRecording::Version3HeaderSize + RtiFrameEntry::Size
                              + FrameValueRecord::sizeOf(width, height, FrameImage::PixelType::Unsigned16);
    return readVersion3(source.read(0, firstFrame), source.length(), name);
}

// Walks the records of every frame, reading only their stamps and heads: where each frame
// lies is kept, its values are read when the frame is shown.
RtiReadResult readTrailerKind(const Source &source, const QString &name, const FrameProgress &progress)
{
    // The trailer is the last RtiTrailer::Size bytes; framesLength is everything before it, and
    // every frame read below stays within it.
    if (source.length() < RtiTrailer::Size)
        return refused(name, GetLangString(978, QStringLiteral("it is shorter than its %1-byte trailer")).arg(RtiTrailer::Size));
    const qint64 framesLength = source.length() - RtiTrailer::Size;
    const std::optional<RtiTrailer> parsedTrailer = RtiTrailer::parse(source.read(framesLength, RtiTrailer::Size));
    if (!parsedTrailer)
        return refused(name, GetLangString(980, QStringLiteral("its trailer cannot be read")));
    RtiReadResult result;
    RtiRecording &recording = result.recording;
    recording.kind = RtiRecording::Kind::Trailer;
    recording.trailer = *parsedTrailer;
    const RtiTrailer &trailer = recording.trailer;
    recording.version = trailer.version;
    recording.emissivity = trailer.emissivity;
    recording.width = trailer.width;
    recording.height = trailer.height;
    recording.comment = trailer.comment();
    recording.date = trailer.dateText();
    recording.time = trailer.timeText();
    // An unloadable trailer still yields a successful result with the trailer's details but no
    // frame offsets and no frame count from the trailer.
    if (trailer.isUnloadable()) {
        result.ok = true; // recognised, and holds nothing this program shows
        return result;
    }
    const int count = trailer.frameCount;
    if (count < 0)
        return refused(name, GetLangString(975, QStringLiteral("its frame count %1 is negative")).arg(count));
    // The size checks apply only when there are frames, so a recording of zero frames is accepted
    // whatever size its trailer gives.
    if (count > 0 && !sizeFits(recording.width, recording.height))
        return refused(name, sizeProblem(recording.width, recording.height));
    if (count > 0 && !memoryHoldsFrame(recording.width, recording.height))
        return failed(ReaderMessages::frameTooLarge(name, recording.width, recording.height, MaximumFramePixels));

    // Each frame takes at least an empty record (its type word) and its stamp: a count the
    // bytes cannot hold is refused before any slot is made for it.
    const qint64 stampLength = trailer.hasStamps() ? RtiFrameEntry::StampLength : 0;
    // Example without stamps: 1000 frames need at least 2000 bytes, so 1500 bytes of frames are
    // refused before 1000 offset slots are made.
    if (qint64(count) * (2 + stampLength) > framesLength)
        return refused(name, framesMissing(count));
    recording.frameOffsets.resize(std::size_t(count));
    if (trailer.hasStamps())
        recording.stamps.resize(std::size_t(count));
    qint64 position = 0;
    int shown = count;
    for (int i = 0; i < count; ++i) {
        // Progress is reported before each frame, from 100/count up to 100; for 4 frames that is
        // 25, 50, 75, 100.
        if (progress)
            progress(double(i + 1) / count * 100.0);
        if (trailer.hasStamps()) {
            // The stamp read is cut at the end of the frame bytes, so a stamp running into the
            // trailer shows as short and is refused.
            const QByteArray stamp = source.read(position, std::min<qint64>(stampLength, framesLength - position));
            if (stamp.size() < stampLength)
                return refused(name, frameProblem(i + 1, GetLangString(979, QStringLiteral("its time stamp is cut short"))));
            recording.stamps[std::size_t(i)] = DecodeWindows1252(stamp);
            position += stampLength;
        }
        const qint64 available = framesLength - position;
        // Only the record head is read; available tells the parser how many bytes the record may
        // take before the trailer.
        const FrameValueRecord::Head head = FrameValueRecord::parseHead(
            source.read(position, std::min<qint64>(FrameValueRecord::HeadSize, available)), available);
        if (head.status == FrameValueRecord::Parsed::Status::Broken)
            return refused(name, frameProblem(i + 1, head.problem));
        // An empty record keeps its slot, marked NoFrame, so the slot numbers match the records'
        // positions in the file; position still moves past the record.
        recording.frameOffsets[std::size_t(i)] =
            head.status == FrameValueRecord::Parsed::Status::Empty ? RtiRecording::NoFrame : position;
        position += head.size;
        if (head.status == FrameValueRecord::Parsed::Status::Empty) {
            --shown; // the slot stays, empty
            continue;
        }
        if (!hasRecordingSize(head.width, head.height, recording))
            return refused(name, wrongSize(i + 1, head.width, head.height, recording));
    }
    // frameCount becomes the number of non-empty frames, while frameOffsets and stamps keep one
    // slot per record, so the count can be smaller than the number of slots.
    recording.trailer.frameCount = shown;
    recording.frameCount = shown;
    result.ok = true;
    return result;
}

RtiReadResult readSource(const Source &source, const QString &name, const FrameProgress &progress)
{
    // A file shorter than four bytes reads fewer bytes, fails the mark and is handled as a trailer
    // recording.
    if (source.read(0, Version3Mark.size()) == Version3Mark)
        return readVersion3(source, name);
    return readTrailerKind(source, name, progress);
}

RtiStoredFrameResult storedFrame(const Source &source, const QString &name, const RtiRecording &recording,
                                 int frameNumber)
{
    RtiStoredFrameResult result;
    // frameNumber below 1 is tested before slot is used, so the wrapped value of 0 − 1 never
    // indexes.
    const std::size_t slot = std::size_t(frameNumber - 1);
    if (recording.kind != RtiRecording::Kind::Trailer || frameNumber < 1 || slot >= recording.frameOffsets.size()
        || recording.frameOffsets[slot] == RtiRecording::NoFrame) {
        result.error = GetLangString(983, QStringLiteral("%1 holds no frame %2.")).arg(name).arg(frameNumber);
        return result;
    }
    const qint64 offset = recording.frameOffsets[slot];
    const qint64 available = source.length() - RtiTrailer::Size - offset;
    // The head is checked first, so the full record is read only when it holds a frame of the
    // recording's size; the parsed frame's size is then checked again.
    const FrameValueRecord::Head head = FrameValueRecord::parseHead(
        source.read(offset, std::min<qint64>(FrameValueRecord::HeadSize, available)), available);
    FrameValueRecord::Parsed parsed;
    if (head.status == FrameValueRecord::Parsed::Status::Frame
        && hasRecordingSize(head.width, head.height, recording))
        parsed = FrameValueRecord::parse(source.read(offset, head.size));
    if (parsed.status != FrameValueRecord::Parsed::Status::Frame
        || !hasRecordingSize(parsed.frame.width(), parsed.frame.height(), recording)) {
        result.error = GetLangString(982, QStringLiteral("Frame %1 of %2 cannot be read.")).arg(frameNumber).arg(name);
        return result;
    }
    result.ok = true;
    result.frame = std::move(parsed.frame);
    // Stamps exist only when the trailer has them, so stamp stays empty otherwise.
    if (slot < recording.stamps.size())
        result.stamp = recording.stamps[slot];
    return result;
}

} // namespace

RtiReadResult readBytes(QByteArrayView file, const QString &name, const FrameProgress &progress)
{
    return readSource(Source(file), name, progress);
}

RtiStoredFrameResult storedFrameOf(QByteArrayView file, const RtiRecording &recording, int frameNumber)
{
    // Memory has no path, so messages name the bytes as "The recording".
    return storedFrame(Source(file), QStringLiteral("The recording"), recording, frameNumber);
}

RtiReadResult readFile(const QString &path, const FrameProgress &progress)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.ok())
        return failed(ReaderMessages::cannotOpen(path, file));
    return readSource(Source(file), path, progress);
}

// The file is opened again for each frame, and recording must come from reading this same path.
RtiStoredFrameResult readStoredFrame(const QString &path, const RtiRecording &recording, int frameNumber)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.ok()) {
        RtiStoredFrameResult result;
        result.error = ReaderMessages::cannotOpen(path, file);
        return result;
    }
    return storedFrame(Source(file), path, recording, frameNumber);
}

RtiVersion3FrameResult readVersion3Frame(const QString &path, const RtiRecording &recording, int frameNumber)
{
    RtiVersion3FrameResult result;
    // Version 3 frames are numbered 1 to frameCount and found by stride, with no offset table.
    if (recording.kind != RtiRecording::Kind::Version3 || frameNumber < 1 || frameNumber > recording.frameCount) {
        result.error = GetLangString(981, QStringLiteral("%1 has no frame %2.")).arg(path).arg(frameNumber);
        return result;
    }
    const RegularFile file = RegularFile::open(path);
    if (!file.ok()) {
        result.error = ReaderMessages::cannotOpen(path, file);
        return result;
    }
    // Exactly one stride is read; a frame whose entry and record do not fill that stride, or whose
    // size differs from the recording's, cannot be read.
    const QByteArray bytes = Source(file).read(recording.version3FrameOffset(frameNumber), recording.stride);
    const std::optional<RtiFrameEntry> entry = RtiFrameEntry::parse(bytes);
    const FrameValueRecord::Parsed parsed =
        entry ? FrameValueRecord::parse(QByteArrayView(bytes).sliced(RtiFrameEntry::Size)) : FrameValueRecord::Parsed{};
    if (!entry || parsed.status != FrameValueRecord::Parsed::Status::Frame
        || RtiFrameEntry::Size + parsed.size != recording.stride
        || !hasRecordingSize(parsed.frame.width(), parsed.frame.height(), recording)) {
        result.error = GetLangString(982, QStringLiteral("Frame %1 of %2 cannot be read.")).arg(frameNumber).arg(path);
        return result;
    }
    result.ok = true;
    result.entry = *entry;
    result.frame = parsed.frame;
    return result;
}

} // namespace RtiFileReader

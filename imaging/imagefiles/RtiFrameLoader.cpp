/*
 * Turns one frame of an open recording into what the viewer shows. loadStoredFrame picks the
 * reader for the recording's kind. Trailer frames are shown over the trailer's stored range.
 * Version-3.0 frames first pass through their own entry's lookup table and are then shown over the
 * range held in the recording. Both kinds are rendered here and report their own extremes, while
 * readApdFrame reads a separate frame file and leaves rendering to the caller. Each failure comes
 * back as a result with ok false and a reason.
 */
#include "imaging/imagefiles/RtiFrameLoader.h"

#include "common/LangStrings.h"
#include "imaging/imagefiles/ApdFrameName.h"
#include "imaging/imagefiles/RtiFileReader.h"
#include "imaging/imagefiles/RtiNumbers.h"

#include "platform/ApdFrameFile.h"

namespace RtiFrameLoader {
namespace {

RtiFrameLoad failed(const QString &error)
{
    RtiFrameLoad load;
    load.error = error;
    return load;
}

void setWidenedExtremes(RtiFrameLoad &load, const FrameImage &frame)
{
    const FrameRenderer::Extremes extremes = FrameRenderer::extremes(frame);
    load.dataMin = extremes.min;
    // A flat frame, for example one where every value is 20, would give an empty range, so it is
    // shown over 20 … 25 instead.
    load.dataMax = extremes.min == extremes.max ? extremes.min + 5.0f : extremes.max;
}

void setStamp(RtiFrameLoad &load, const QString &stamp)
{
    load.date = RtiStamp::dateOf(stamp);
    load.time = RtiStamp::timeOf(stamp);
}

RtiFrameLoad loadFromTrailerFile(const QString &path, const RtiRecording &recording, int frameNumber)
{
    const RtiStoredFrameResult read = RtiFileReader::readStoredFrame(path, recording, frameNumber);
    if (!read.ok)
        return failed(read.error);
    RtiFrameLoad load;
    setWidenedExtremes(load, read.frame);
    // Only version 2.1 has stamps. The unsigned cast also sends frame 0 or below past the end, so
    // such frames, and any frame beyond the stamp list, leave date and time unset, and the caller
    // keeps the ones already shown.
    if (std::size_t(frameNumber - 1) < recording.stamps.size())
        setStamp(load, read.stamp);
    load.viewLow = recording.trailer.viewLow;
    load.viewHigh = recording.trailer.viewHigh;
    load.rendered = FrameRenderer::render(read.frame, load.viewLow, load.viewHigh);
    load.ok = true;
    return load;
}

RtiFrameLoad loadFromVersion3File(const QString &path, const RtiRecording &recording, int frameNumber)
{
    const RtiVersion3FrameResult read = RtiFileReader::readVersion3Frame(path, recording, frameNumber);
    if (!read.ok)
        return failed(read.error);
    // Extremes and rendering work on the values mapped through this frame's own table, not on the
    // raw stored values.
    const FrameImage frame = read.frame.withLookupTable(read.entry.lookupTable());
    RtiFrameLoad load;
    setStamp(load, read.entry.stamp);
    load.camRangeLow = RtiNumbers::kelvinToCelsius(read.entry.camRangeLowK);
    load.camRangeHigh = RtiNumbers::kelvinToCelsius(read.entry.camRangeHighK);
    setWidenedExtremes(load, frame);
    load.viewLow = recording.storedLow; // frame 1's stored range for every frame
    load.viewHigh = recording.storedHigh;
    load.rendered = FrameRenderer::render(frame, load.viewLow, load.viewHigh);
    load.ok = true;
    return load;
}

} // namespace

RtiFrameLoad loadStoredFrame(const QString &path, const RtiRecording &recording, int frameNumber)
{
    if (recording.kind == RtiRecording::Kind::Version3)
        return loadFromVersion3File(path, recording, frameNumber);
    return loadFromTrailerFile(path, recording, frameNumber);
}

ApdFrameRead readApdFrame(const QString &recordingPath, const RtiRecording &recording, int frameNumber,
                          std::vector<quint16> memory)
{
    ApdFrameRead read;
    // Opened at once under the name the recording software gives it; the folder is looked
    // through for another spelling of that name only when no file has it.
    const QString named = ApdFrameName::pathFor(recordingPath, frameNumber);
    ApdReadResult file = ApdFrameFile::readFile(named, recording.width, recording.height, std::move(memory));
    // Only an absent file leads to the search; a file that exists but fails to read reports its
    // own error at once.
    if (file.missing) {
        const QString path = ApdFrameName::findFor(recordingPath, frameNumber);
        if (path.isEmpty()) {
            read.error = GetLangString(984, QStringLiteral("The frame file %1 is missing.")).arg(named);
            return read;
        }
        file = ApdFrameFile::readFile(path, recording.width, recording.height);
    }
    if (!file.ok) {
        read.error = file.error;
        return read;
    }
    read.ok = true;
    read.frame = std::move(file.frame);
    read.extremes = FrameRenderer::extremes(read.frame);
    return read;
}

} // namespace RtiFrameLoader

// RTI recordings of both kinds, read from bytes and from the file, and their first frames
// read from the file one at a time as the view shows them.

#include "fuzz/FuzzInput.h"

#include "imaging/imagefiles/RtiFileReader.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = FuzzInput::bytes(data, size);
    const RtiReadResult inMemory = RtiFileReader::readBytes(bytes, QStringLiteral("FUZZ.RTI"));
    const QString path = FuzzInput::asFile(data, size, QStringLiteral("FUZZ.RTI"));
    const RtiReadResult read = RtiFileReader::readFile(path);
    if (!read.ok)
        return 0;
    const int frameSlots = std::max(read.recording.frameCount, int(read.recording.frameOffsets.size()));
    for (int frame = 0; frame <= std::min(frameSlots + 1, 8); ++frame) {
        if (read.recording.kind == RtiRecording::Kind::Version3) {
            RtiFileReader::readVersion3Frame(path, read.recording, frame);
        } else {
            RtiFileReader::readStoredFrame(path, read.recording, frame);
            if (inMemory.ok)
                RtiFileReader::storedFrameOf(bytes, inMemory.recording, frame);
        }
    }
    return 0;
}

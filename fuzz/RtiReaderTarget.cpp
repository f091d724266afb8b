// RTI recordings of both kinds, read whole and, for version 3.0, from the file frame by
// frame as the view steps through them.

#include "fuzz/FuzzInput.h"

#include "viewer/imagefiles/RtiFileReader.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    RtiFileReader::readBytes(FuzzInput::bytes(data, size), QStringLiteral("FUZZ.RTI"));
    const QString path = FuzzInput::asFile(data, size, QStringLiteral("FUZZ.RTI"));
    const RtiReadResult read = RtiFileReader::readFile(path);
    if (read.ok && read.recording.kind == RtiRecording::Kind::Version3) {
        const int last = std::min(read.recording.frameCount + 1, 8);
        for (int frame = 0; frame <= last; ++frame)
            RtiFileReader::readVersion3Frame(path, read.recording, frame);
    }
    return 0;
}

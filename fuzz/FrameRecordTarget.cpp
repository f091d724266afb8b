// The frame value record of RTI recordings and APD frame files, the latter read at the
// size of a recording as the frame stepping does.

#include "fuzz/FuzzInput.h"

#include "platform/ApdFrameFile.h"
#include "platform/FrameValueRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FrameValueRecord::Parsed parsed = FrameValueRecord::parse(FuzzInput::bytes(data, size));
    const QString path = FuzzInput::asFile(data, size, QStringLiteral("FUZZ0001.APD"));
    if (parsed.status == FrameValueRecord::Parsed::Status::Frame)
        ApdFrameFile::readFile(path, parsed.frame.width(), parsed.frame.height());
    ApdFrameFile::readFile(path, 4, 3);
    return 0;
}

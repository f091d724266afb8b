// Both TMP readers: the large kind and the small 2617 kind, each on any length.

#include "fuzz/FuzzInput.h"

#include "imaging/imagefiles/Tmp2617FileReader.h"
#include "imaging/imagefiles/TmpFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file = FuzzInput::bytes(data, size);
    TmpFileReader::readBytes(file, QStringLiteral("FUZZ.TMP"));
    TmpFileReader::readLargeBytes(file, QStringLiteral("FUZZ.TMP"));
    Tmp2617FileReader::readBytes(file, QStringLiteral("FUZZ.TMP"));
    return 0;
}

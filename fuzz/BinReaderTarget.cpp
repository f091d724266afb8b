// The BIN raw-frame reader.

#include "fuzz/FuzzInput.h"

#include "imaging/imagefiles/BinFileReader.h"

// Each input goes to the BIN reader as bytes named FUZZ.BIN; the result is discarded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    BinFileReader::readBytes(FuzzInput::bytes(data, size), QStringLiteral("FUZZ.BIN"));
    return 0;
}

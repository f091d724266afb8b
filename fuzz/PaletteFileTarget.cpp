// palette.dta.

#include "fuzz/FuzzInput.h"

#include "imaging/display/PaletteFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Receives decode's error text, which is then ignored; only the decoding itself is exercised.
    QString error;
    PaletteFile::decode(FuzzInput::bytes(data, size), &error);
    return 0;
}

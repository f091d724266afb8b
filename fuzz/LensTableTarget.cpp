// The lens table LENSINFO.DTA.

#include "fuzz/FuzzInput.h"

#include "focalis/LensTable.h"

// Parses each input twice: once without a second argument and once with 3.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    LensTable::parse(FuzzInput::bytes(data, size));
    LensTable::parse(FuzzInput::bytes(data, size), 3);
    return 0;
}

// Viewer2.ini as the start-up reads it.

#include "fuzz/FuzzInput.h"

#include "viewer/view/ViewerIniSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ViewerIniSettings::read(FuzzInput::asFile(data, size, ViewerIniSettings::fileName()));
    return 0;
}

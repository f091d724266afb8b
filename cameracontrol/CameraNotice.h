#pragma once

#include <string_view>

// What the control reports beside its results: camera entries it left out of the card
// listing. It goes to the host program's message log (standard error by default), with the
// name's control characters shown as escapes.
namespace CameraNotice {

void entryLeftOut(std::string_view folder, std::string_view name, std::string_view why);

} // namespace CameraNotice

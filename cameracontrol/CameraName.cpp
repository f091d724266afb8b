/*
 * Scans each byte of a name; the path check builds on the command check.
 */
#include "cameracontrol/CameraName.h"

namespace CameraName {

bool isCommandSafe(std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes below 0x20, DEL and the comma each fail the name.
        if (byte < 0x20 || byte == 0x7f || c == ',')
            return false;
    }
    return true;
}

bool isPlainComponent(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || !isCommandSafe(name))
        return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}

} // namespace CameraName

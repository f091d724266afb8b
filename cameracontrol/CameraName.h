#pragma once

#include <string_view>

// Checks on names that come from the camera before they become part of a command line or
// a local path.
namespace CameraName {

// A name that may stand as one argument of a command line: no CR, LF, NUL, comma or other
// control character.
bool isCommandSafe(std::string_view text);

// A name that may stand as one plain component of a path: command-safe, not empty, not "."
// or "..", without "/" or "\".
bool isPlainComponent(std::string_view name);

} // namespace CameraName

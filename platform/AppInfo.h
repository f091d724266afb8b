#pragma once

// Names under which the suite keeps its per-user files.
namespace AppInfo {
inline constexpr char configFolderName[] = "pyrelle";
} // namespace AppInfo

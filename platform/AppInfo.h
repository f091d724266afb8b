#pragma once

// Names under which the suite keeps its per-user files.
namespace AppInfo {
inline constexpr char configFolderName[] = "pyrelle";
// The start of the name of each process's private working folder in the temporary folder.
inline constexpr char privateTempPrefix[] = "pyrelle-";
// Where shipped data lies when it is not beside the executable, from the executable's folder.
inline constexpr char sharedDataFolder[] = "../share/pyrelle/";
} // namespace AppInfo

/*
 * Fixed identity strings of the download control: the ProgID that PyrelleCreateControl compares
 * against and under which the registration record is kept, the class ID and type name stored in
 * that record, the library's file name taken from the suite's file list, and the AboutTitle and
 * AboutText strings.
 */
#pragma once

#include "common/SuiteFiles.h"

// The names under which hosts find the download control.
namespace ControlIdentity {

inline constexpr char ProgId[] = "VELNORCAMERAT5918DOWNLOADCONTROL.VelnorCameraT5918DownloadControlCtrl.1";
inline constexpr char ClassId[] = "{6F3C2A10-58E4-4B7D-9A21-3C5D7E18B4F2}";
inline constexpr char TypeLibraryId[] = "{6F3C2A11-58E4-4B7D-9A21-3C5D7E18B4F2}";
inline constexpr char DispatchInterfaceId[] = "{6F3C2A12-58E4-4B7D-9A21-3C5D7E18B4F2}";
inline constexpr char EventInterfaceId[] = "{6F3C2A13-58E4-4B7D-9A21-3C5D7E18B4F2}";
inline constexpr char TypeName[] = "VelnorCameraT5918DownloadControl Control";
inline constexpr const char* LibraryFileName = SuiteFiles::ControlLibrary.name;
inline constexpr char Version[] = "1.0.0.1";

inline constexpr char AboutTitle[] = "About VelnorCameraT5918DownloadControl Control";
inline constexpr char AboutText[] = "VelnorCameraT5918DownloadControl Control, Version 1.0";

} // namespace ControlIdentity

#pragma once

// Every file of its own that the suite reads or writes at start, on demand or at exit: the
// programs, the download control, the transport library and the writers in tools/. Each is
// named once here with where it lives, how it is used and, when it is read, the longest it
// can be; readers take their bound from here. Whatever a file turns out to be, the same rule
// holds for all: only a regular file is read (opened without waiting, decided on the opened
// file, a link loop told as a loop) and only up to its bound; a refused file is told once,
// the program goes on with its defaults and that file is never saved over; every write goes
// whole through a file beside the target, synced and renamed over a regular target only; a
// link is written through (the file is made where it points, the link stays), and refused
// where the folder it points into does not exist.
//
// Plain constants without Qt, so that the transport library, which needs nothing beyond the
// C++ runtime, takes its file's name and bound from here too.
namespace SuiteFiles {

enum class Place {
    ConfigFolder,  // $XDG_CONFIG_HOME/pyrelle/ (by default ~/.config/pyrelle/)
    BesideProgram, // shipped beside the executable, else in ../share/pyrelle/
    ProgramFolder, // the executable's folder, else the config folder (the transport's log)
    PrivateTemp,   // the process's private working folder, removed at exit
    Named,         // where the settings store's registration, the command line or portlink.conf says
};

enum class Use {
    Read,        // read at start, never written
    ReadAndSave, // read at start, saved whole on demand or at exit
    Save,        // written whole, never read back as a setting
    Load,        // a library loaded into the process
    Device,      // a terminal device opened as a line, never read nor written as a file
};

struct File
{
    const char *id;      // how the table of tests and the messages know it
    const char *name;    // the file's own name, or what the command line names
    Place place;
    Use use;
    long long longest;   // the longest a read takes in, in bytes; 0 for a file never read
    const char *usedBy;
};

inline constexpr long long KiB = 1024;
inline constexpr long long MiB = 1024 * KiB;

// A language and the control's registration: what lies beyond this is no setting of ours.
inline constexpr File SettingsStore{"settings.ini", "settings.ini", Place::ConfigFolder, Use::ReadAndSave, 1 * MiB,
                                    "viewer, camfetch, focalis, regcontrol"};
// 17 short lines: a folder path is the longest of them.
inline constexpr File DownloadSettings{"Download.ini", "Download.ini", Place::ConfigFolder, Use::ReadAndSave, 64 * KiB,
                                       "camfetch, viewer"};
// Five short lines: what lies beyond the first kilobytes is never a setting.
inline constexpr File ViewerSettings{"Viewer2.ini", "Viewer2.ini", Place::ConfigFolder, Use::ReadAndSave, 64 * KiB,
                                     "viewer"};
inline constexpr File ShippedViewerSettings{"shipped-Viewer2.ini", "Viewer2.ini", Place::BesideProgram, Use::Read,
                                            64 * KiB, "viewer"};
// 18 palettes of 256 four-byte colours, nothing before, between or after.
inline constexpr File Palettes{"palette.dta", "palette.dta", Place::BesideProgram, Use::Read, 18 * 256 * 4, "viewer"};
inline constexpr File CamfetchPalettes{"camfetch-palette.dta", "palette.dta", Place::BesideProgram, Use::Read,
                                       18 * 256 * 4, "camfetch"};
// A table of every lens ever made is far shorter than this.
inline constexpr File LensTable{"LENSINFO.DTA", "LENSINFO.DTA", Place::BesideProgram, Use::Read, 4 * MiB, "focalis"};
// A device and a time-out.
inline constexpr File TransportSettings{"portlink.conf", "portlink.conf", Place::ConfigFolder, Use::Read, 64 * KiB,
                                        "Portlink.so, camfetch, viewer"};
// Far larger than any build of either library.
inline constexpr File ControlLibrary{"control-library", "VelnorCameraT5918DownloadControl.so", Place::Named, Use::Load,
                                     256 * MiB, "camfetch, viewer, regcontrol"};
inline constexpr File TransportLibrary{"Portlink.so", "Portlink.so", Place::BesideProgram, Use::Load, 256 * MiB,
                                       "VelnorCameraT5918DownloadControl.so"};
inline constexpr File TransportLog{"Portlink.log", "Portlink.log", Place::ProgramFolder, Use::Save, 0,
                                   "Portlink.so"};
// The camera's serial line, unless portlink.conf or PORTLINK_DEVICE names another. The rule of
// the files turned round: only a terminal is opened, and nothing else that has its name (a
// regular file, a FIFO, a folder, a link to /dev/zero) is ever read or written.
inline constexpr File CameraDevice{"camera-device", "/dev/ttyACM0", Place::Named, Use::Device, 0, "Portlink.so"};
// What Qt's file dialog remembers between dialogs (its folders, its view): a few lines with
// a short history of folders. Qt reads and writes only a copy of it in the private working
// folder, with the lock it makes beside the copy.
inline constexpr File FileDialogState{"QtProject.conf", "QtProject.conf", Place::ConfigFolder, Use::ReadAndSave,
                                      1 * MiB, "viewer, focalis"};
// "tmp.bmp", the image's WAV, "SONVISTA.WAV", "TALMERIC.WAV", "SONVISTA.JPG", "SONVISTA2.JPG".
inline constexpr File AttachmentWorkingFiles{"attachment-working-files", "SONVISTA.WAV", Place::PrivateTemp, Use::Save,
                                             0, "viewer"};
inline constexpr File SampleImage{"sitwriter-output", "sample.sit", Place::Named, Use::Save, 0, "sitwriter"};
inline constexpr File PaletteOutput{"palettegen-output", "palette.dta", Place::Named, Use::Save, 0, "palettegen"};
inline constexpr File SampleFiles{"imagewriters-output", "sample.tmp", Place::Named, Use::Save, 0, "imagewriters"};
inline constexpr File SoundSamples{"soundwriter-output", "code1.sit", Place::Named, Use::Save, 0, "soundwriter"};
// Every command line the camera simulator received, and the camera path of the file it has open.
inline constexpr File SimulatorTrace{"camsim-trace", "card.trace", Place::Named, Use::Save, 0, "camsim"};
inline constexpr File SimulatorState{"camsim-state", "card.state", Place::Named, Use::Save, 0, "camsim"};

inline constexpr File all[] = {
    SettingsStore,  DownloadSettings,     ViewerSettings,   ShippedViewerSettings, Palettes,
    CamfetchPalettes, LensTable,          TransportSettings, ControlLibrary,       TransportLibrary,
    TransportLog,   FileDialogState,      AttachmentWorkingFiles, SampleImage,     PaletteOutput,
    SampleFiles,    SoundSamples,         SimulatorTrace,   SimulatorState,
    CameraDevice,
};

} // namespace SuiteFiles

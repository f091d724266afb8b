#pragma once

#include <QString>
#include <QStringList>

// The sentences of the platform layer's own messages. The platform cannot see the programs'
// string tables, so it names each sentence and the running program words it in the user's
// language: the language strings install the wording when they are linked in.
enum class PlatformMessage {
    // Picture files
    UnknownPictureFormat, // %1 the format code
    NotARegularFileNamed, // %1 the path
    FileNotFound,         // %1 the path
    CannotRead,           // %1 the path, %2 the reason
    NothingToWrite,
    CannotEncodePicture,  // %1 the reason
    NotTrueColour,
    ReadOnlyFile,         // %1 the path
    CannotWrite,          // %1 the path, %2 the reason
    // Reasons of the file readers
    NotARegularFile,
    FileTooLong,          // %1 the length, %2 the longest allowed
    // Picture buffer
    PictureTooLarge,      // %1 the path
    NoPictureToSave,
    // Sound
    SoundFileUnreadable,  // %1 the path, %2 the reason
    NoSoundOutput,
    SoundFormatUnplayable,
    NoSoundFileOpen,
    SoundOutputUnopenable,
    NotAWaveFile,
    WaveFormatRecordBroken,
    WaveNotPcm,
    WaveSamplesBeforeFormat,
    WaveWithoutSamples,
    WaveFormatUnplayable,
    // Frame files and frame records
    FrameFileNotShown,    // %1 the path, %2 the reason
    FrameFileTooLong,     // %1 × %2 the frame size
    FrameFileEmpty,
    FrameFileHoldsMore,
    FrameFileOtherSize,   // %1 × %2 the file's frame, %3 × %4 the recording's
    FrameRecordCutShort,
    FrameRecordUnknownType, // %1 the type word in hexadecimal
    FrameRecordNotTwoDimensional,
    FrameRecordSize,      // %1 × %2
    // Picture view, for screen readers
    NoPicture,
    PictureDescription,   // %1 by %2 pixels, %3 bits per pixel
    // The file dialog's filter for printed PDF files
    PdfFiles,
    // Why a printed PDF was not written
    PdfScratchRefused,    // %1 the temporary folder, %2 the system's reason
    PdfNotFinished,
    // A settings file that was not read at start
    SettingsFileRefused,  // %1 the path, %2 the reason
    // Why a file was not opened: its name leads round a loop of links, never to a file
    LinkLoop,
    // Why a file was not written: a link on its way is another user's in a folder that is
    // sticky and writable by all, which is not followed
    ForeignLinkInSharedFolder, // %1 the link
    // Why palette.dta was not read
    PaletteFileMissing,
    PaletteFileHoldsOneByte, // %1 the length, %2 the length of a palette file
    PaletteFileHoldsBytes,   // %1 the length, %2 the length of a palette file
    // A file that was renamed into place but that the system did not confirm on disk
    WrittenNotConfirmed,
    // Why the camera control could not be created, and why it could not load its transport
    ControlNotRegistered,      // %1 the ProgID
    ControlLibraryNotLoaded,   // %1 the library, %2 why
    NotAControlLibrary,        // %1 the library
    ControlNotServed,          // %1 the library, %2 the ProgID
    TransportLibraryNotLoaded, // %1 the library and why
    // No folder to keep the settings in: no home folder and no XDG_CONFIG_HOME
    SettingsCannotBeKept,
    // A setting not kept in its settings file: its value would not stand on its line
    SettingNotKept,            // %1 the setting's name, %2 the file
    // Why a file was not written: a folder stands under its name
    FolderInPlace,
    // Why the camera's device did not open: what has its name instead of the camera's line
    CameraDeviceMissing,
    CameraDeviceIsRegularFile,
    CameraDeviceIsPipe,
    CameraDeviceIsFolder,
    CameraDeviceIsSocket,
    CameraDeviceNotATerminal,
    // The folder chosen in a folder list went: renamed or removed outside the program
    ChosenFolderGone,     // %1 the folder
    // Colour bars, as screen readers name them
    PaletteBar,           // %1 the palette's name
    ReversedPaletteBar,   // %1 the palette's name, shown the other way round (Black Hot / White Hot)
    ColourScale,          // a colour band of no palette the user chose
    // The config folder is no folder (a file, a pipe, links in a loop): told for all its files
    SettingsFolderRefused, // %1 the folder, %2 the reason
    // Why the settings store was not read: it is in another encoding (UTF-16 …)
    NotUtf8Text,
    // Why a change of the settings was not kept: another program held the store
    SettingsBusy, // %1 the seconds waited
    // What the file dialogs remember could not be written back after a dialog ("<this>" CR LF
    // the file CR LF the system's reason)
    FileDialogStateNotKept,
    // Message boxes' icons, as screen readers name them: what the message is
    MessageIsWarning,
    MessageIsInformation,
    MessageIsQuestion,
    MessageIsError,
};

inline constexpr int PlatformMessageCount = int(PlatformMessage::MessageIsError) + 1;

// The wording of a message with its %1, %2 … markers, in the running program's language.
using PlatformWording = QString (*)(PlatformMessage message);
// Returns the wording it replaces.
PlatformWording SetPlatformWording(PlatformWording wording);

// The message in words with args in place of %1, %2 … (an argument is never read for markers).
// With no wording installed the message is its number followed by its arguments.
QString PlatformText(PlatformMessage message, const QStringList &args = {});

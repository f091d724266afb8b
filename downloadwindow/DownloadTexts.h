#pragma once

#include <QString>

// The texts of the download window and the overwrite dialog. Camfetch and Viewer show the
// same windows, each from its own string table under its own ids.
enum class DownloadProgram { Camfetch, Viewer };

enum class DownloadText {
    SelectCameraFolder, Images, TargetOptions, Drive, ImageType, JpegQuality, JpegQualityTip,
    Status, TotalCount, SelectedCount, DownloadAll, DownloadSelected, AbortDownload, Close,
    ImageOptions, ColorPalette, ScaleParameters, CameraDefined, AutoScale, Manual, Celsius, Fahrenheit,
    AttachPaletteBar, Image, Date, Time, Emissivity, Min, Max, ImageAnnotation, VisibleLightImage,
    MinTemp, MaxTemp, Memo,
    Initializing, Retrieving, Ready, SelectImageFormat, FailedToRead, ErrorInitializing, AbortPending,
    Downloading, ErrorAborted, Aborted, Complete, SettingsNotSaved, TargetFolderMissing,
    TargetFolder, // the target folder named as a setting
    NotConverted, OneNotConverted, // a run's end, with %1 for the images not converted
    TargetNotAFolder, TargetNotFullPath, // the remembered target folder, with the home folder in its place
    NoTargetFolder, ChooseTargetFirst, // no usable target folder and no home folder
    ReadyLeftOut, CompleteLeftOut, // with %1 for the number of card entries left out of the listing
    ReadyOneLeftOut, CompleteOneLeftOut, // the same for one entry
    CompleteLeftOutNotConverted, // %1 card entries left out, %2 images whose pictures were not made
    FileNotDownloaded, // followed by the local path and the system's reason
    FilesNotDownloaded, // the same for several files
    VisibleNotPrepared, // the same for the visible-light picture of a conversion
    PictureNotSaved, // followed by the picture's write failure, with its path and the system's reason
    PicturesNotSaved, // the same for several pictures, one failure a line
    KeptWithoutPalette, // followed by the run's images without their pictures, palette.dta being unreadable
    OneKeptWithoutPalette, // the same for one image
    ImageNotConverted, ImagesNotConverted, // followed by images without their pictures, one a line
    ImageNotRead, // followed by the downloaded image that could not be read for its conversion and why
    ImagesNotRead, // the same for several images, each with why
    ImageTooShort, // why an image was not read: %1 its length, %2 the least an image takes
    FileInPlaceOfFolder, // why a file was not saved: a file stands where its camera folder goes
    FilesNotConfirmed, // followed by downloaded files in place that the system did not confirm on disk,
                       // each with its path and the system's reason
    PicturesNotConfirmed, // the same for converted pictures
    ImagesKeptForPictures, // the downloaded images of those pictures, that were not to be kept, stay
    DeviceNotOpened, // followed by the camera's device and why it did not open
    DeviceNamedWhere, // where the camera's device is named
    ConfirmReplace, AlreadyContains, WouldYouReplace, Yes, YesToAll, No, NoToAll, Cancel,
    Question, // the overwrite question's picture, as screen readers name it
};

// The text through the running program's string table, with its English default.
QString GetDownloadText(DownloadProgram program, DownloadText text);

// A text with %1 for a count, filled with count: the singular text for one where the text has one.
QString GetDownloadCountText(DownloadProgram program, DownloadText text, qint64 count);

// The download window's caption: "Pyrelle Camfetch" from two texts in Camfetch, one in Viewer.
QString DownloadWindowCaption(DownloadProgram program);

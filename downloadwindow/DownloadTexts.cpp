/*
 * Maps each DownloadText to its id in Camfetch's string table, its id in Viewer's and an English
 * default, and looks up texts for whichever program is running. GetDownloadText scans the table
 * for the text asked for. GetDownloadCountText first swaps in a singular row where one exists,
 * then calls GetDownloadText. Texts with no Viewer id are read in Viewer straight from Camfetch's
 * table, with a fallback to English. The caption is built from fixed ids outside the table.
 */
#include "downloadwindow/DownloadTexts.h"

#include "common/CountedText.h"
#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"

namespace {

// One row of textIds: the text, its id in each program's string table, and the English default
// handed along with the lookup.
struct TextIds
{
    DownloadText text;
    // Camfetch's id. Viewer also uses it, through camfetchStringTable, when viewerId is
    // NoViewerId.
    int camfetchId;
    // NoViewerId (0) marks a text that Viewer takes from Camfetch's table instead of its own.
    int viewerId;
    // UTF-8 bytes, converted with fromUtf8 at each lookup, so the table itself stays constexpr.
    const char *english;
};

// Texts of the window's own later mends live in Camfetch's table only; Viewer's copy of the
// window reads them from there.
constexpr int NoViewerId = 0;

// Viewer's own "Download Complete" has no trailing blank; Camfetch's has.
constexpr TextIds textIds[] = {
    {DownloadText::SelectCameraFolder, 680, 298, "Select Camera Folder"},
    {DownloadText::Images, 328, 177, "Images"},
    {DownloadText::TargetOptions, 565, 254, "Target Options"},
    {DownloadText::Drive, 263, 155, "Drive"},
    {DownloadText::ImageType, 327, 176, "Image Type"},
    {DownloadText::JpegQuality, 688, 299, "JPEG Quality Factor"},
    {DownloadText::JpegQualityTip, 689, 300, "JPEG Quality Factor (5 to 100)"},
    {DownloadText::Status, 685, 249, "Status"},
    {DownloadText::TotalCount, 684, 301, "Total Stored Image Count"},
    {DownloadText::SelectedCount, 682, 302, "Selected Image Count"},
    {DownloadText::DownloadAll, 669, 303, "Download All"},
    {DownloadText::DownloadSelected, 671, 304, "Download Selected"},
    {DownloadText::AbortDownload, 666, 305, "Abort Download"},
    {DownloadText::Close, 178, 114, "Close"},
    {DownloadText::ImageOptions, 677, 307, "Image Options"},
    {DownloadText::ColorPalette, 179, 115, "Color Palette"},
    {DownloadText::ScaleParameters, 683, 308, "Temperature Scale Parameters"},
    {DownloadText::CameraDefined, 158, 309, "Camera Defined"},
    {DownloadText::AutoScale, 140, 310, "Auto Scale"},
    {DownloadText::Manual, 360, 311, "Manual"},
    {DownloadText::Celsius, 164, 113, "Celsius"},
    {DownloadText::Fahrenheit, 298, 167, "Fahrenheit"},
    {DownloadText::AttachPaletteBar, 136, 312, "Attach Pallete Bar to Images"},
    {DownloadText::Image, 321, 173, "Image"},
    {DownloadText::Date, 218, 137, "Date"},
    {DownloadText::Time, 609, 263, "Time"},
    {DownloadText::Emissivity, 271, 160, "Emissivity"},
    {DownloadText::Min, 382, 191, "Min"},
    {DownloadText::Max, 362, 184, "Max"},
    {DownloadText::ImageAnnotation, 676, 313, "Image Annotation (Memo)"},
    {DownloadText::VisibleLightImage, 648, 277, "Visible Light Image"},
    {DownloadText::MinTemp, 386, 192, "Min Temp"},
    {DownloadText::MaxTemp, 366, 185, "Max Temp"},
    {DownloadText::Memo, 375, 187, "Memo"},
    {DownloadText::Initializing, 690, 314, "Initializing Camera"},
    {DownloadText::Retrieving, 679, 318, "Retrieving Camera Information"},
    {DownloadText::Ready, 692, 317, "Ready"},
    {DownloadText::SelectImageFormat, 681, 316, "Select Image Format"},
    {DownloadText::FailedToRead, 675, 319, "Failed to Read Camera Info"},
    {DownloadText::ErrorInitializing, 691, 315, "Error Initializing Camera"},
    {DownloadText::AbortPending, 667, 306, "Abort Pending"},
    {DownloadText::Downloading, 672, 320, "Downloading"},
    {DownloadText::ErrorAborted, 673, 321, "Error - Downloading Aborted"},
    {DownloadText::Aborted, 668, 322, "Download Aborted"},
    {DownloadText::Complete, 670, 323, "Download Complete "},
    {DownloadText::SettingsNotSaved, 700, 921, "The download settings could not be saved:"},
    {DownloadText::TargetFolder, 488, NoViewerId, "Target Folder"},
    {DownloadText::NotConverted, 490, NoViewerId, "%1 Images Not Converted"},
    {DownloadText::OneNotConverted, 489, NoViewerId, "%1 Image Not Converted"},
    {DownloadText::TargetFolderMissing, 710, NoViewerId, "Target folder gone - home folder chosen"},
    {DownloadText::TargetNotAFolder, 767, NoViewerId, "Target is not a folder - home folder chosen"},
    {DownloadText::TargetNotFullPath, 768, NoViewerId, "Target path not full - home folder chosen"},
    {DownloadText::NoTargetFolder, 769, NoViewerId, "No home folder - choose a target folder"},
    {DownloadText::ChooseTargetFirst, 772, NoViewerId, "Choose a target folder under Target Options first."},
    {DownloadText::ReadyLeftOut, 720, 930, "Ready - %1 Files or Folders Cannot Be Downloaded"},
    {DownloadText::CompleteLeftOut, 721, 931, "Download Incomplete - %1 Files or Folders Not Downloaded"},
    {DownloadText::ReadyOneLeftOut, 777, 890, "Ready - %1 File or Folder Cannot Be Downloaded"},
    {DownloadText::CompleteOneLeftOut, 778, 891, "Download Incomplete - %1 File or Folder Not Downloaded"},
    {DownloadText::CompleteLeftOutNotConverted, 771, NoViewerId, "Incomplete - %1 Not Downloaded, %2 Not Converted"},
    {DownloadText::FileNotDownloaded, 770, NoViewerId, "The file could not be saved on this computer:"},
    {DownloadText::FilesNotDownloaded, 494, NoViewerId, "These files could not be saved on this computer:"},
    {DownloadText::VisibleNotPrepared, 780, NoViewerId, "The visible-light picture could not be prepared for the conversion:"},
    {DownloadText::PictureNotSaved, 781, NoViewerId, "A converted picture could not be saved:"},
    {DownloadText::PicturesNotSaved, 789, NoViewerId, "These converted pictures could not be saved:"},
    {DownloadText::KeptWithoutPalette, 761, NoViewerId,
     "These images were downloaded without BMP or JPEG pictures, as the palette file palette.dta cannot be read:"},
    {DownloadText::OneKeptWithoutPalette, 491, NoViewerId,
     "This image was downloaded without BMP or JPEG pictures, as the palette file palette.dta cannot be read:"},
    {DownloadText::ImageNotConverted, 492, NoViewerId, "This image was not converted:"},
    {DownloadText::ImagesNotConverted, 493, NoViewerId, "These images were not converted:"},
    {DownloadText::ImageNotRead, 762, NoViewerId, "A downloaded image could not be read for the conversion:"},
    {DownloadText::ImagesNotRead, 763, NoViewerId, "These downloaded images could not be read for the conversion:"},
    {DownloadText::ImageTooShort, 107, NoViewerId, "the file is %1 bytes long, shorter than a SIT image (at least %2)"},
    {DownloadText::FileInPlaceOfFolder, 106, NoViewerId, "a file stands where its folder goes"},
    {DownloadText::FilesNotConfirmed, 790, NoViewerId,
     "These downloaded files were written; the system could not confirm that they are safe on disk:"},
    {DownloadText::PicturesNotConfirmed, 791, NoViewerId,
     "These converted pictures were written; the system could not confirm that they are safe on disk:"},
    {DownloadText::ImagesKeptForPictures, 792, NoViewerId, "Their downloaded images are kept."},
    {DownloadText::DeviceNotOpened, 446, NoViewerId, "The camera's device could not be opened:"},
    {DownloadText::DeviceNamedWhere, 447, NoViewerId,
     "The camera's device is named in portlink.conf in the settings folder or by the variable PORTLINK_DEVICE."},
    {DownloadText::ConfirmReplace, 188, 117, "Confirm File Replace"},
    {DownloadText::AlreadyContains, 597, 259, "This folder already contains a file named"},
    {DownloadText::WouldYouReplace, 651, 279, ""},
    {DownloadText::Yes, 653, 281, "Yes"},
    {DownloadText::YesToAll, 654, 282, "Yes to All"},
    {DownloadText::No, 409, 196, "No"},
    {DownloadText::NoToAll, 410, 197, "No to All"},
    {DownloadText::Cancel, 160, 110, "Cancel"},
    {DownloadText::Question, 516, 463, "Question"},
};

} // namespace

// A linear search over textIds in which the first row matching text decides. Each row is chosen by
// its text alone; program only picks which id and which table are used.
QString GetDownloadText(DownloadProgram program, DownloadText text)
{
    // The table is short and looked up only when texts are shown, so no index is kept.
    for (const TextIds &ids : textIds) {
        if (ids.text != text)
            continue;
        // Viewer has no id of its own for this text. It reads Camfetch's table directly, adding
        // ProgramLanguage::Offset() to the Camfetch id to reach the current language's entry.
        if (program == DownloadProgram::Viewer && ids.viewerId == NoViewerId) {
            const QString shown = camfetchStringTable().text(ids.camfetchId + ProgramLanguage::Offset());
            // An empty entry from Camfetch's table falls back to the row's English.
            return shown.isEmpty() ? QString::fromUtf8(ids.english) : shown;
        }
        if (program == DownloadProgram::Viewer) {
            QString english = QString::fromUtf8(ids.english);
            // Viewer's own Complete text has no trailing blank, so the default is trimmed to
            // match: "Download Complete " becomes "Download Complete". Camfetch keeps the blank.
            if (text == DownloadText::Complete)
                english = english.trimmed();
            // Viewer's id goes to GetLangString, which reads the running program's table.
            return GetLangString(ids.viewerId, english);
        }
        // In Camfetch every row has an id of its own, so no fallback table is needed.
        return GetLangString(ids.camfetchId, QString::fromUtf8(ids.english));
    }
    // A text that has no row gives an empty string.
    return QString();
}

QString GetDownloadCountText(DownloadProgram program, DownloadText text, qint64 count)
{
    // Only ReadyLeftOut, CompleteLeftOut and NotConverted have a singular row. Any other text is
    // passed as both forms, so CountedText gets the same text twice.
    DownloadText one = text;
    if (text == DownloadText::ReadyLeftOut)
        one = DownloadText::ReadyOneLeftOut;
    else if (text == DownloadText::CompleteLeftOut)
        one = DownloadText::CompleteOneLeftOut;
    else if (text == DownloadText::NotConverted)
        one = DownloadText::OneNotConverted;
    // CountedText chooses between the one-form and the other by count, then %1 takes count. With
    // 1, ReadyLeftOut reads "Ready - 1 File or Folder Cannot Be Downloaded", and with 3 it reads
    // "Ready - 3 Files or Folders Cannot Be Downloaded". Only %1 is filled, so a text with a %2
    // keeps it.
    return CountedText(count, GetDownloadText(program, one), GetDownloadText(program, text)).arg(count);
}

QString DownloadWindowCaption(DownloadProgram program)
{
    // Viewer holds the whole caption as one text, id 297.
    if (program == DownloadProgram::Viewer)
        return GetLangString(297, QStringLiteral("Pyrelle Camfetch"));
    // Camfetch joins two texts, ids 379 and 665, with one blank.
    return GetLangString(379, QStringLiteral("T5933")) + QLatin1Char(' ') + GetLangString(665, QStringLiteral("Camfetch"));
}

#pragma once

#include "imaging/state/OpenedFile.h"

#include <QImage>
#include <QString>

#include <optional>

// Where the sound note of a thumbnail's image is; the numbers are the cell's sound kinds.
enum class CellSoundKind {
    None = 0,
    SeparateFile = 1, // a camera sound-note file beside the image; the text is its path
    AppendedWave = 2, // a WAV appended to the image; the text is its 1-based position (8 digits)
    InFile = 4, // a camera sound note inside the image; the text is "SIT"
};

// What a thumbnail reader makes of one file: the picture as palette indices (the browser's
// palette colours it) and the record a thumbnail cell keeps of the file. A file that cannot
// be read gives a thumbnail without a picture and with empty texts.
struct Thumbnail
{
    // How the picture is fitted into its cell: camera images and picture files are fitted
    // by slightly different rules.
    enum class Fit { CameraImage, PictureFile };

    QImage picture; // Format_Indexed8 of palette indices; null when the file gave none
    Fit fit = Fit::CameraImage;

    QString date; // "m/dd/yyyy" (RTI: "mm/dd/yyyy")
    QString time; // "h:nn:ss AM/PM"
    QString emissivity; // "0.00"
    QString visibleOffset; // 1-based position of the attached visible-light JPEG, digits
    CellSoundKind soundKind = CellSoundKind::None;
    QString soundText;
    bool blueCaption = false; // the image carries a sound note or a visible-light picture

    // The comment and memo as the cell's tags; none for picture files.
    std::optional<QString> comment;
    std::optional<QString> memo;
    // The file read, for a later save of its comment and memo; unset for other kinds.
    OpenedFile opened;

    bool hasPicture() const { return !picture.isNull(); }
    bool showsSoundIcon() const { return soundKind != CellSoundKind::None; }
};

#pragma once

#include "imaging/state/SitHeader.h"
#include "platform/FileIdentity.h"

#include <QString>

#include <vector>

// Where the sound of a SIT image is, by its header and format version.
enum class SitSoundSource {
    None,
    InFile, // a camera sound note follows the pixel block
    Appended, // a WAV file appended to the image at appendedSoundPosition
    SeparateFile, // the file separateSoundName beside the image
};

// Everything the SIT reader takes from one file, ready to be applied to the current image.
struct SitImageData
{
    static constexpr int Width = 320;
    static constexpr int Height = 240;

    SitHeader header;
    qint64 fileLength = 0;
    bool readOnly = false;
    FileIdentity file; // the file read from disk, for SitFileReader::openedFile
    qint64 fileChangeTime = 0; // its change time when it was read

    float lowerLimit = 0; // measuring limits, °C; also the camera range
    float upperLimit = 0;
    float level = 0;
    float sens = 0;
    float dispLevel = 0;
    float dispSpan = 0;
    float emissivity = 0;

    std::vector<float> temps; // Width × Height, row-major, °C
    float dataMin = 999; // inside the border and the measuring limits; 999/−999 when none
    float dataMax = -999;
    float viewLow = 0; // dispLevel ∓ 4 × dispSpan
    float viewHigh = 0;

    QString date; // shown forms, "m/dd/yyyy" and "h:nn:ss AM/PM"
    QString time;
    QString comment;
    QString memo;

    float formatVersion = 0;
    int attachmentCode = 0;
    bool hasEmbeddedSound = false;
    qint64 visiblePosition = 0; // 1-based position of the attached JPEG; 0 when none
    SitSoundSource soundSource = SitSoundSource::None;
    qint64 appendedSoundPosition = 0; // 1-based
    QString separateSoundName; // SoundPos "." SoundKind
};

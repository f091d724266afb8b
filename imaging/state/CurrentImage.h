#pragma once

#include "imaging/state/ImageStamp.h"
#include "imaging/state/OpenedFile.h"
#include "imaging/state/SitHeader.h"
#include "imaging/state/Tmp2617Header.h"
#include "imaging/state/TmpHeader.h"

#include <QString>

#include <memory>
#include <vector>

struct RtiRecording;

// One display row of palette indices (0..255), sized to the picture's width.
using RowBuffer = std::vector<int>;

// The one image a Viewer process holds open: what the readers fill and every display and
// window reads. All temperatures are degrees Celsius.
struct CurrentImage
{
    enum Type { Bmp = 0, Tiff = 1, Jpeg = 2, Sit = 3, Txi = 4, Tmp = 5, Rti = 6, Rtv = 7 };

    QString gImagePath; // empty when no image is open
    QString gImageName;
    int gImageType = Sit;
    int gImageWidth = 0;
    int gImageHeight = 0;
    int gBufWidth = 0;
    int gBufHeight = 0;

    std::vector<float> gTemps; // gImageWidth * gImageHeight, row-major
    std::vector<RowBuffer> gRows; // one per image row
    // The raw values of the recording's frame last read from its frame file, whose memory the
    // next frame read takes.
    std::vector<quint16> gFrameValues;

    bool gRadiometric = false;
    bool gIsTmp2617 = false;
    float gLevel = 0;
    float gSens = 0;
    float gEmissivity = 0;
    float gLowerLimit = 0;
    float gUpperLimit = 0;
    float gCamRangeLow = 0;
    float gCamRangeHigh = 0;
    QString gImageDate;
    QString gImageTime;
    qint64 gImageFileLen = 0;
    // The file the SIT and TMP readers read, which a rewrite of the image must still find;
    // unset for other kinds.
    OpenedFile gOpenedFile;

    // SIT header and attachments.
    SitHeader gSitHeader;
    float gFormatVersion = 0;
    bool gHasEmbeddedSound = false; // a sound note follows the pixels
    bool gHasVisible = false; // a visible-light picture is attached
    bool gCanEmbedSound = false; // the file may take an appended sound note
    QString gSoundFile; // the image's sound file, as the header names it
    QString gSoundTempName; // the WAV made from the sound note, and its path
    QString gSoundTempPath;

    // TMP headers, kept for the comment and memo write-back.
    TmpHeader gTmpHeader;
    Tmp2617Header gTmp2617Header;

    // The last RTI recording read, and the frame shown (from 1) of its gFrameCount.
    std::shared_ptr<const RtiRecording> gRecording;
    int gFrameCount = 0;
    int gFrameIndex = 0;

    ImageStamp gStamp;
    ImageStampText gStampText;

    float &temp(int x, int y) { return gTemps[std::size_t(y) * std::size_t(gImageWidth) + std::size_t(x)]; }
    float temp(int x, int y) const { return gTemps[std::size_t(y) * std::size_t(gImageWidth) + std::size_t(x)]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < gImageWidth && y < gImageHeight; }
    bool isOpen() const { return !gImagePath.isEmpty(); }
};

#pragma once

#include "imaging/state/OpenedFile.h"
#include "imaging/state/Tmp2617Header.h"
#include "imaging/state/TmpHeader.h"

#include <QString>

#include <vector>

// Everything the TMP reader takes from one file of either kind, ready to be applied to the
// current image. Both kinds are 255 columns wide: the 256th column of the file is never
// used.
struct TmpImageData
{
    static constexpr int Width = 255;
    static constexpr int LargeHeight = 223;
    static constexpr int SmallHeight = 207;

    bool isSmallKind = false; // the "2617 Image" kind
    TmpHeader header; // large kind
    Tmp2617Header header2617; // small kind

    int width = Width;
    int height = LargeHeight;

    float lowerLimit = 0; // large kind: measuring limits; small kind: not given
    float upperLimit = 0;
    float camRangeLow = 0; // °C: the measuring limits, or −40 … 120 for the small kind
    float camRangeHigh = 0;
    float level = 0;
    float sens = 0; // large kind: °C per count; small kind: the span
    float emissivity = 0;

    std::vector<float> temps; // width × height, row-major, °C
    float dataMin = 9999; // over every stored pixel
    float dataMax = -9999;
    float viewLow = 0; // the default shown range
    float viewHigh = 0;

    QString date; // shown forms, "m/dd/yyyy" and "h:nn:ss AM/PM"
    QString time;
    QString comment;
    QString memo;

    OpenedFile opened; // the file as read from disk; unset for bytes read elsewhere
};

struct TmpReadResult
{
    bool ok = false;
    QString error; // why the file cannot be opened, for the user
    TmpImageData image;
};

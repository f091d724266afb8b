#pragma once

// The image's data range and the stored shown range, degrees Celsius. SIT (and BIN) images
// keep theirs in the Sit half; every other kind in the plain half.
struct TemperatureRangeSet
{
    float gDataMin = 0;
    float gDataMax = 0;
    float gViewLow = 0;
    float gViewHigh = 0;
    float gSitDataMin = 0;
    float gSitDataMax = 0;
    float gSitViewLow = 0;
    float gSitViewHigh = 0;
};

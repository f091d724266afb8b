#pragma once

#include "viewer/state/CurrentImage.h"
#include "viewer/state/TemperatureRangeSet.h"

#include <QString>

#include <array>

// Process-wide state of Viewer, one object per process (tests make a fresh one). Members
// keep the names the windows and readers share. Each group is owned by the code named
// above it; others only read it.
struct ViewerState
{
    // Current image and its ranges (image readers and the open pipeline).
    CurrentImage image;
    TemperatureRangeSet ranges;

    // Settings (start-up, preferences).
    QString gSourcePath;
    QString gTargetPath;
    int gDefaultImageType = 3;
    int gDefaultPalette = 0;
    QString gDefaultUnit = QStringLiteral("C");
    int gImageTypeFilter = 4;
    int gLangIndex = 0;
    int gLangOffset = 0;

    // Display state (temperature display, view window).
    QString gTempUnit = QStringLiteral("C");
    QString gScaleTopText = QStringLiteral("255");
    QString gScaleBottomText = QStringLiteral("0");
    std::array<quint32, 256> gPalette{};
    bool gPaletteInverted = false;

    // Re-entry flags.
    bool gOpenBusy = false;
    bool gLoading = false;
    bool gBusy = false;
    int gBrowserState = -1; // 99 browser open, 0 file chosen, -1 closed
    bool gSkipActivate = false;
    bool gClosing = false;
};

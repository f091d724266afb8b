#pragma once

#include "imaging/state/CurrentImage.h"
#include "imaging/state/TemperatureRangeSet.h"

#include <QString>
#include <QStringList>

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
    int gOpenButtonType = -1; // the kind the open button offers; -1: the image's type
    int gLangIndex = 0;
    int gLangOffset = 0;

    // Display state (temperature display, view window).
    QString gTempUnit = QStringLiteral("C");
    QString gScaleTopText = QStringLiteral("255");
    QString gScaleBottomText = QStringLiteral("0");
    std::array<quint32, 256> gPalette{};
    bool gPaletteInverted = false;
    // The palette table: palettes 0..17 from palette.dta, 18 "ISOTHERM" a copy of 0.
    std::array<std::array<quint32, 256>, 19> gPalettes{};
    // The palettes that Black Hot / White Hot has reversed in the table since it was read.
    std::array<bool, 19> gPalettesReversed{};
    QStringList gPaletteNames;
    int gIsothermIndex = 18;
    bool gPalettesLoaded = false; // a good palette.dta has been read
    bool gPaletteFileFailed = false; // the last load failed (said once)
    // Zoom of the view and the marks the open resets.
    int gZoom = 2; // set to 2 when the view loads
    int gZoomMin = 1;
    int gZoomMax = 15;
    float gViewScale = 1.0f;
    int gZoomX = -1; // −1: the picture's middle
    int gZoomY = -1;
    bool gZoomHold = false;
    int gActiveField = 3; // 3 zoom slider, 4 low box and limit boxes, 5 high box
    int gScreenW = 15; // twips per pixel
    int gScreenH = 15;
    float gSpotTemp1 = 0;
    float gSpotTemp2 = 0;
    int gSpotFlag1 = 999; // 999: not set
    int gSpotFlag2 = 999;
    float gScaleMark1 = 0;
    float gScaleMark2 = 0;

    // Start-up, frame and view window (splash, MainMDI, ViewPict).
    QString gStartFile; // the image named on the command line, until it is opened
    QString gPrevUnit; // the unit before the last switch
    double gViewportWidth = 6200; // twips: the view's picture area
    double gViewportHeight = 4650;
    int gCaptionHeight = 0; // twips
    int gMenuHeight = 0;
    int gFrameWidth = 0;
    int gFrameHeight = 0;
    QString gBrowserFolder;
    int gBrowserPage = 0;
    // The image browser's last clicked thumbnail (path and listed name) and the cell and
    // list index under its pop-up menu.
    QString gClickedPath;
    QString gClickedName;
    int gPopupSlot = 0;
    int gPopupItem = 0;
    quint32 gButtonFaceColor = 0xC0C0C0; // red in the lowest byte
    float gColorCount = 0; // display colours, measured when the view loads
    int gLastPointerX = -1;
    int gLastPointerY = -1;
    QString gActiveChild;
    QString gPrinterName; // the printer chosen in the printer choice dialog; empty when none

    // Re-entry flags.
    bool gOpenBusy = false;
    bool gLoading = false;
    bool gBusy = false;
    int gBrowserState = -1; // 99 browser open, 0 file chosen, -1 closed
    bool gSkipActivate = false;
    bool gClosing = false;
    bool gInfoFilling = false; // the image information dialog is being filled
    bool gSoundPlaying = false; // a sound note plays, on either device
    bool gVisibleShown = false; // the visible-light window is open
};

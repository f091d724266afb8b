#pragma once

#include <QString>
#include <QStringList>

class ReportSheet;

// Positions of the two unit lists; the calculation branches on the position, not the text.
enum UnitPosition { Inches = 0, Feet = 1, Millimeters = 2, Meters = 3 };

// The calculator's inputs as the window reads them (numbers already parsed from the text
// boxes, units as list positions with the lists' texts in the interface language).
struct LensCalculationInputs
{
    QString lensName;
    double horizontalFov = 0.0; // degrees
    double verticalFov = 0.0;
    double distance = 0.0; // in the distance unit
    double targetWidth = 0.0; // in the target unit
    double targetHeight = 0.0;
    double detectorWidth = 0.0; // pixels
    double detectorHeight = 0.0;
    int distanceUnit = -1;
    int targetUnit = -1;
    QStringList unitTexts; // the four list texts, positions 0 to 3
};

// Fills the report sheet: field of view at the distance, IFOV and MFOV per pixel (in
// inches for US distances, millimetres for metric ones), and the pixels the target covers
// with their share of the detector. Works in the 32-bit precision the report has always
// shown; a step that would divide by zero or overflow leaves its value at 0.
void CalculateLensReport(const LensCalculationInputs &inputs, ReportSheet &sheet);

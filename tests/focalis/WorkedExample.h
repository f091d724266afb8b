#pragma once

#include "focalis/LensCalculation.h"

#include <QStringList>

// The first worked example of the calculator: the standard 24 x 18 lens, 10 feet from a
// one-foot-square target, on a 320 x 240 detector.
namespace WorkedExample {

inline const QStringList englishUnits{"Inches", "Feet", "Millimeters", "Meters"};

inline LensCalculationInputs firstWorkedExample()
{
    LensCalculationInputs in;
    in.lensName = "Standard Lens 24 x 18";
    in.horizontalFov = 24;
    in.verticalFov = 18;
    in.distance = 10;
    in.distanceUnit = Feet;
    in.detectorWidth = 320;
    in.detectorHeight = 240;
    in.targetWidth = 1;
    in.targetHeight = 1;
    in.targetUnit = Feet;
    in.unitTexts = englishUnits;
    return in;
}

} // namespace WorkedExample

#pragma once

#include <QString>

// The scale texts hold the shown range's ends as fixed texts of 6 characters, one decimal,
// in the display unit: shorter texts padded with blanks, longer ones cut.
QString ScaleText(double value);

// A value of the display in one decimal ("0.0"), converted from °C when the unit is "F".
QString DisplayTemperatureText(double celsius, const QString &unit);

// "Range: -40.0 to 120.0", the camera range of status panel 5, in the display unit.
QString CameraRangeText(float lowCelsius, float highCelsius, const QString &unit);

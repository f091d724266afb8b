/*
 * Formats temperatures for the legend's scale texts and the status bar. Values are shown to one
 * decimal and converted to °F for any unit other than "C". The camera range caption comes from the
 * language strings.
 */
#include "imaging/display/ScaleTexts.h"

#include "common/LangStrings.h"
#include "common/NumberFormat.h"
#include "common/TemperatureUnits.h"

QString ScaleText(double value)
{
    // The third argument cuts longer texts to exactly six characters, so "-1234.5" becomes
    // "-1234.".
    return FormatNumber(value, 1).leftJustified(6, QLatin1Char(' '), true);
}

QString DisplayTemperatureText(double celsius, const QString &unit)
{
    return FormatNumber(unit == QLatin1String("C") ? celsius : CToF(celsius), 1);
}

QString CameraRangeText(float lowCelsius, float highCelsius, const QString &unit)
{
    return GetLangString(213, QStringLiteral("Range")) + QStringLiteral(": ") + DisplayTemperatureText(lowCelsius, unit)
           + QLatin1Char(' ') + GetLangString(265, QStringLiteral("to")) + QLatin1Char(' ')
           + DisplayTemperatureText(highCelsius, unit);
}

#include "platform/Language.h"

#include "common/RegionalSettings.h"
#include "common/Rounding.h"
#include "platform/SettingsStore.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

const short settingMissing = -999;

// The stored text as a 16-bit number, fractions rounded half to even; 0 for a text that
// is no number or lies outside the 16-bit range.
short languageSettingValue(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return 0;
    const double rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<short>::min() || rounded > std::numeric_limits<short>::max())
        return 0;
    return short(rounded);
}

short languageOfLocale(const QString &englishLanguageName)
{
    const QString name = englishLanguageName.trimmed().toUpper();
    if (name == QLatin1String("GERMAN"))
        return 1;
    if (name == QLatin1String("SPANISH"))
        return 2;
    return 0;
}

} // namespace

short GetLanguage()
{
    const QString stored = SettingsStore::GetSetting(QStringLiteral("VELNOR"), QStringLiteral("SOFTWARE"),
                                                     QStringLiteral("Language"), QStringLiteral("-999"));
    const short value = languageSettingValue(stored);
    if (value != settingMissing)
        return value;
    return languageOfLocale(RegionalSettings::current().languageName());
}

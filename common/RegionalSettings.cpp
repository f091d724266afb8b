/*
 * Reads the number separators and the language name from the POSIX locale variables through
 * QLocale, and keeps the settings in force in one static optional: current() fills it from the
 * environment on first use, setCurrent() replaces it and resetCurrent() empties it for a fresh
 * read.
 */
#include "common/RegionalSettings.h"

#include <QLocale>
#include <QRegularExpression>

#include <optional>
#include <utility>

namespace {

// "de_DE.UTF-8@euro" -> "de_DE": QLocale knows names without codeset and modifier.
QLocale localeFromPosixName(const QString &posixName)
{
    QString name = posixName;
    // Cuts at the first '.' or '@', whichever comes first: "es_ES@euro" gives "es_ES".
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (cut >= 0)
        name.truncate(cut);
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return QLocale::c();
    return QLocale(name);
}

QString firstSetVariable(std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        // An empty variable counts as unset; when none is set the name is empty, which reads as
        // the C locale.
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

std::optional<RegionalSettings> &replacement()
{
    static std::optional<RegionalSettings> settings;
    return settings;
}

} // namespace

RegionalSettings::RegionalSettings(QString decimalSeparator, QString groupSeparator, QString languageName)
    : m_decimalSeparator(std::move(decimalSeparator))
    , m_groupSeparator(std::move(groupSeparator))
    , m_languageName(std::move(languageName))
{
}

RegionalSettings RegionalSettings::fromLocaleName(const QString &localeName)
{
    const QLocale locale = localeFromPosixName(localeName);
    return RegionalSettings(locale.decimalPoint(), locale.groupSeparator(),
                            QLocale::languageToString(locale.language()));
}

RegionalSettings RegionalSettings::fromEnvironment()
{
    const RegionalSettings numbers = fromLocaleName(firstSetVariable({"LC_ALL", "LC_NUMERIC", "LANG"}));
    const RegionalSettings language = fromLocaleName(firstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"}));
    // Numbers and language are read separately, so LC_NUMERIC=de_DE with LANG=en_US gives "," as
    // the decimal separator and "English" as the language.
    return RegionalSettings(numbers.decimalSeparator(), numbers.groupSeparator(), language.languageName());
}

const RegionalSettings &RegionalSettings::current()
{
    std::optional<RegionalSettings> &settings = replacement();
    if (!settings)
        settings = fromEnvironment();
    return *settings;
}

void RegionalSettings::setCurrent(const RegionalSettings &settings)
{
    replacement() = settings;
}

void RegionalSettings::resetCurrent()
{
    replacement().reset();
}

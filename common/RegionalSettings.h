#pragma once

#include <QString>

// The user's regional settings that the programs depend on: the decimal separator and
// digit-grouping character of numbers the user types and sees, and the English name of
// the user locale's language. Read from the POSIX locale; tests replace the current
// object with setCurrent().
class RegionalSettings
{
public:
    RegionalSettings(QString decimalSeparator, QString groupSeparator, QString languageName);

    // Settings of a POSIX locale name such as "de_DE.UTF-8" or "es_ES@euro"; "C", "POSIX"
    // and unknown names give English number rules and the language name "C".
    static RegionalSettings fromLocaleName(const QString &localeName);

    // Numbers follow LC_ALL, else LC_NUMERIC, else LANG; the language follows LC_ALL,
    // else LC_MESSAGES, else LANG.
    static RegionalSettings fromEnvironment();

    // The settings in force: read from the environment on first use unless replaced.
    // Read it where needed; do not keep the reference across setCurrent().
    static const RegionalSettings &current();
    static void setCurrent(const RegionalSettings &settings);
    // Drops a replacement; the next current() reads the environment again.
    static void resetCurrent();

    const QString &decimalSeparator() const { return m_decimalSeparator; }
    const QString &groupSeparator() const { return m_groupSeparator; }
    // English name of the language, e.g. "German"; "C" when the locale names none.
    const QString &languageName() const { return m_languageName; }

private:
    QString m_decimalSeparator;
    QString m_groupSeparator;
    QString m_languageName;
};

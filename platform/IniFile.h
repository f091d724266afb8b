#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The settings store's file in the INI dialect that Qt's QSettings writes, read from bytes and
// written back as bytes, so that the file is read and written whole by the suite's own rule:
// "[section]" lines, then "key=value" lines, a "/" in a key stored as "\", other characters
// of a key beyond letters, digits, "_", "-" and "." as "%XX" or "%UXXXX"; values in UTF-8,
// quoted where they hold ",", ";" or "=" or start or end with a blank, with "\" escapes for
// quotes, backslashes and control characters, and a leading "@" doubled. Entries this class
// does not change are written back as they stood.
class IniFile
{
public:
    static IniFile parse(const QByteArray &bytes);
    QByteArray bytes() const;

    // The value under a key whose first part names its section ("VELNOR/SOFTWARE/Language"
    // is "SOFTWARE\Language" in "[VELNOR]"); a key without "/" lies in "[General]".
    bool contains(const QString &key) const;
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    // False when there was no such key (nothing changed).
    bool remove(const QString &key);

private:
    struct Entry
    {
        QString key;   // within its section, with "/"
        QByteArray raw; // the value as the file holds it
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };

    Section *section(const QString &name);
    const Entry *find(const QString &key) const;
    Entry *entry(const QString &key);

    QList<Section> m_sections;
};

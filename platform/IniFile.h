#pragma once

#include "platform/IniSyntax.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The settings store's file in the INI dialect that Qt's QSettings writes (see IniSyntax),
// read from bytes and written back as bytes, so that the file is read and written whole by
// the suite's own rule. It reads as QSettings reads it, a byte-order mark, CR or CR LF line
// ends, comments and lines that hold no setting included. A change touches the lines of its
// own key only (or adds one to its section): every other byte stays as it stood.
class IniFile
{
public:
    static IniFile parse(const QByteArray &bytes);
    const QByteArray &bytes() const { return m_bytes; }

    // The value under a key whose first part names its section ("VELNOR/SOFTWARE/Language"
    // is "SOFTWARE\Language" in "[VELNOR]"); a key without "/" lies in "[General]". A key
    // given more than once counts with its last value, as for QSettings.
    bool contains(const QString &key) const;
    QString value(const QString &key) const;
    // Every key that holds a value, as QSettings::allKeys() names it.
    QStringList keys() const;
    void setValue(const QString &key, const QString &value);
    // False when there was no such key (nothing changed).
    bool remove(const QString &key);

private:
    // A line of the file with what it says.
    struct Row
    {
        IniSyntax::Line text;
        QString section; // what its section puts before its keys: "name/", or nothing for [General]
        QString key;     // an entry's key, with its section
    };

    const Row *lastRowOf(const QString &key) const;
    QByteArrayView writtenValue(const Row &row) const;
    void replace(qsizetype from, qsizetype to, const QByteArray &with);
    QByteArray ending(const Row &last, const QByteArray &lineEnd) const;
    qsizetype before(const Row &row) const;
    void add(const QString &key, const QString &value);

    QByteArray m_bytes;
    QList<Row> m_rows;
    QHash<QString, qsizetype> m_lastRowOfKey;
    // The last row of each section that holds its header or one of its entries.
    QHash<QString, qsizetype> m_lastRowOfSection;
};

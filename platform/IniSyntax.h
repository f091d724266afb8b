#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The INI dialect of Qt's QSettings, piece by piece: how its files fall into lines, and how
// section names, keys and string values are written and read in them. A file may have been
// written by QSettings, by the settings store or by hand: every piece is read as QSettings
// reads it, and every piece written reads back in QSettings as the text it was given.
namespace IniSyntax {

// UTF-8's byte-order mark, which may start the file.
inline constexpr QByteArrayView byteOrderMark("\xef\xbb\xbf");

// One line of the file as QSettings reads it: a "[section]" line, a "key=value" entry or
// anything else (a comment, a line without "="). A quote left open or a "\" before the line
// end carries it on over the next physical lines; a ";" outside quotes starts a comment that
// runs to the line end.
struct Line
{
    enum class Kind { Section, Entry, Other };

    Kind kind = Kind::Other;
    qsizetype start = 0;      // where its first physical line starts
    qsizetype first = 0;      // its first character that is no blank
    qsizetype equals = -1;    // an entry's "=" between its key and its value
    qsizetype contentEnd = 0; // where its comment or its line end starts
    qsizetype lineEndAt = 0;  // where its line end starts
    qsizetype end = 0;        // after its line end; the file's length for a line without one
    // The file ends in its open quote or in a "\" escaping nothing: a line added after it
    // would be read as a part of it.
    bool open = false;

    bool endsWithLineEnd() const { return end > lineEndAt; }
};

// The lines of bytes, from its start or, after a UTF-8 byte-order mark, behind it.
QList<Line> lines(QByteArrayView bytes);
// The line ends the file already uses (LF, CR LF or CR), for lines added to it; LF for a file
// without any.
QByteArray lineEnd(QByteArrayView bytes);

// What the text between "[" and "]" puts before the keys of its section: its name and "/";
// nothing for the keys without a section ("[General]").
QString sectionPrefix(QByteArrayView inside);
// The line that opens the section of that name; "[General]" for the keys without one.
QByteArray sectionLine(const QString &name);

QString key(QByteArrayView written);
QByteArray writtenKey(const QString &key);

// A string value as written after "="; nothing for QSettings' "no value" (@Invalid()).
std::optional<QString> value(QByteArrayView written);
QByteArray writtenValue(const QString &value);

} // namespace IniSyntax

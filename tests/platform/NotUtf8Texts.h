#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

// A settings text in the forms that are not valid UTF-8, for the tests that a settings file so
// written is refused and never saved over: the other encodings a user's editor may have saved
// it in, and UTF-8 with a sequence cut short. The text must hold an "é".
struct NotUtf8Text
{
    const char *name;
    QByteArray (*bytesOf)(const QString &text);
};

template<QStringConverter::Encoding encoding, QStringConverter::Flag flags = QStringConverter::Flag::Default>
QByteArray encodedAs(const QString &text)
{
    QStringEncoder encoder(encoding, flags);
    return encoder(text);
}

inline QByteArray utf8CutShort(const QString &text)
{
    // "é" is C3 A9: its first byte alone begins a sequence that the line end breaks.
    return text.toUtf8().replace("\xc3\xa9", "\xc3");
}

inline constexpr NotUtf8Text notUtf8Texts[] = {
    {"Utf16LittleEndianWithByteOrderMark", encodedAs<QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom>},
    {"Utf16BigEndianWithByteOrderMark", encodedAs<QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom>},
    {"Utf16LittleEndian", encodedAs<QStringConverter::Utf16LE>},
    {"Utf16BigEndian", encodedAs<QStringConverter::Utf16BE>},
    {"Utf32LittleEndian", encodedAs<QStringConverter::Utf32LE>},
    {"Latin1", encodedAs<QStringConverter::Latin1>},
    {"Utf8CutShort", utf8CutShort},
};

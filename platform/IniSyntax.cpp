#include "platform/IniSyntax.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <utility>

namespace IniSyntax {
namespace {

// The section that holds the keys without one.
const QString topLevelSection = QStringLiteral("General");

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// What QSettings passes over before a value and after a quoted part of one.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// What it passes over before a line.
bool isBlankOrLineEnd(char c)
{
    return isBlank(c) || isLineEnd(c);
}

// What it trims around a key or a section's name.
bool isSpace(char c)
{
    return isBlankOrLineEnd(c) || c == '\f' || c == '\v';
}

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isHexDigit(char16_t c)
{
    return c < 0x80 && hexDigitValue(char(c)) >= 0;
}

// A "\" followed by a line end (LF, CR, or the two in either order) joins the next line.
qsizetype afterLineEnd(QByteArrayView bytes, qsizetype at)
{
    if (at + 1 < bytes.size() && isLineEnd(bytes[at + 1]) && bytes[at + 1] != bytes[at])
        return at + 2;
    return at + 1;
}

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isSpace(text[from]))
        ++from;
    while (to > from && isSpace(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

Line readLine(QByteArrayView bytes, qsizetype start, qsizetype first)
{
    Line line;
    line.start = start;
    line.first = first;
    bool quoted = false;
    qsizetype at = first;
    while (at < bytes.size()) {
        const char c = bytes[at];
        if (c == '\\') {
            if (at + 1 == bytes.size()) {
                line.open = true;
                ++at;
                break;
            }
            at = isLineEnd(bytes[at + 1]) ? afterLineEnd(bytes, at + 1) : at + 2;
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            if (isLineEnd(c) || c == ';')
                break;
            if (c == '=' && line.equals < 0)
                line.equals = at;
        }
        ++at;
    }
    line.open = line.open || quoted;
    line.contentEnd = at;
    while (at < bytes.size() && !isLineEnd(bytes[at]))
        ++at; // a comment
    line.lineEndAt = line.end = at;
    if (at < bytes.size())
        line.end += bytes.sliced(at).startsWith("\r\n") ? 2 : 1;
    if (bytes[first] == '[')
        line.kind = Line::Kind::Section;
    else if (line.equals >= 0)
        line.kind = Line::Kind::Entry;
    return line;
}

void appendEscape(QString &text, QByteArrayView written, qsizetype &at)
{
    static constexpr std::pair<char, char> simple[] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                      {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                                      {'?', '?'}, {'\'', '\''}, {'\\', '\\'}};
    const char code = written[at];
    ++at;
    for (const auto &[letter, meaning] : simple) {
        if (code == letter) {
            text += QLatin1Char(meaning);
            return;
        }
    }
    if (isLineEnd(code)) {
        at = afterLineEnd(written, at - 1); // the value goes on on the next line
        return;
    }
    const bool hex = code == 'x';
    if (!hex && !isOctalDigit(code))
        return; // an escape QSettings does not know stands for nothing
    char16_t number = hex ? 0 : char16_t(code - '0');
    qsizetype digits = hex ? 0 : 1;
    for (; at < written.size() && (hex ? isHexDigit(uchar(written[at])) : isOctalDigit(written[at])); ++at, ++digits)
        number = char16_t(number * (hex ? 16 : 8) + hexDigitValue(written[at]));
    if (digits > 0)
        text += QChar(number);
}

// The text of a value as QSettings reads a string: blanks before the value and after each
// quoted part passed over, "\" escapes, and blanks at the end dropped unless the value is
// quoted. A list (unquoted commas) is kept as the text it stands for.
QString unescapedText(QByteArrayView written)
{
    QString text;
    // One decoder for the whole value, as QSettings decodes it: a UTF-8 sequence broken by an
    // escape goes on after it.
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    bool quoted = false;
    bool anyQuotes = false;
    qsizetype keep = 0; // blanks before this stay
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < written.size() && isBlank(written[at]))
            ++at;
    };
    skipBlanks();
    while (at < written.size()) {
        const char c = written[at];
        if (c == '\\') {
            ++at;
            if (at < written.size())
                appendEscape(text, written, at);
            keep = text.size();
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
            anyQuotes = true;
            ++at;
            keep = text.size();
            if (!quoted)
                skipBlanks();
            continue;
        }
        // The pieces between escapes, quotes and commas go to the decoder one by one, as QSettings
        // hands them to its own: an invalid sequence at a piece's end swallows what follows.
        qsizetype end = at + 1;
        while (end < written.size() && written[end] != '\\' && written[end] != '"' && written[end] != ',')
            ++end;
        text += fromUtf8(written.sliced(at, end - at));
        at = end;
    }
    if (!anyQuotes) {
        while (text.size() > keep && (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\t'))))
            text.chop(1);
    }
    return text;
}

} // namespace

QList<Line> lines(QByteArrayView bytes)
{
    QList<Line> found;
    qsizetype at = bytes.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    qsizetype start = at;
    while (true) {
        for (; at < bytes.size() && isBlankOrLineEnd(bytes[at]); ++at) {
            if (isLineEnd(bytes[at]))
                start = at + 1;
        }
        if (at == bytes.size())
            return found;
        found.append(readLine(bytes, start, at));
        start = at = found.last().end;
    }
}

QByteArray lineEnd(QByteArrayView bytes)
{
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\n')
            return "\n";
        if (bytes[at] == '\r')
            return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? "\r\n" : "\r";
    }
    return "\n";
}

QString sectionPrefix(QByteArrayView inside)
{
    const QByteArrayView name = trimmed(inside);
    if (name.compare(topLevelSection.toLatin1(), Qt::CaseInsensitive) == 0)
        return {};
    if (name.compare('%' + topLevelSection.toLatin1(), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1)) + QLatin1Char('/');
    // "[]" too is a section of its own, whose keys no look-up reaches.
    return key(name) + QLatin1Char('/');
}

QByteArray sectionLine(const QString &name)
{
    if (name.isEmpty())
        return '[' + topLevelSection.toLatin1() + ']';
    // A section of that very name must not be taken for the keys without one.
    if (name.compare(topLevelSection, Qt::CaseInsensitive) == 0)
        return "[%" + name.toLatin1() + ']';
    return '[' + writtenKey(name) + ']';
}

QString key(QByteArrayView written)
{
    // Decoded whole before its escapes are read, as QSettings does: a byte-order mark at its
    // start is dropped, one inside it stays.
    const QString text = QString::fromUtf8(trimmed(written));
    QString key;
    key.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == QLatin1Char('\\')) {
            key += QLatin1Char('/');
            continue;
        }
        if (c == QLatin1Char('%') && at + 1 < text.size()) {
            const bool wide = text[at + 1] == QLatin1Char('U');
            const qsizetype first = at + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            bool ok = false;
            const ushort number = first + digits <= text.size() ? text.sliced(first, digits).toUShort(&ok, 16) : 0;
            if (ok) {
                key += QChar(number);
                at = first + digits - 1;
                continue;
            }
        }
        key += c;
    }
    return key;
}

QByteArray writtenKey(const QString &key)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    QByteArray escaped;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == '/') {
            escaped += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
                   || c == '.') {
            escaped += char(c);
        } else if (c <= 0xFF) {
            escaped += '%';
            escaped += hexDigits[c / 16];
            escaped += hexDigits[c % 16];
        } else {
            escaped += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                escaped += hexDigits[(c >> shift) & 0xF];
        }
    }
    return escaped;
}

std::optional<QString> value(QByteArrayView written)
{
    const QString text = unescapedText(written);
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    if (text == QLatin1String("@Invalid()"))
        return std::nullopt;
    if (text.startsWith(QLatin1String("@String(")) && text.endsWith(QLatin1Char(')')))
        return text.sliced(8, text.size() - 9);
    return text;
}

QByteArray writtenValue(const QString &value)
{
    QByteArray escaped = value.startsWith(QLatin1Char('@')) ? QByteArray("@") : QByteArray();
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar qc = value[i];
        const char16_t c = qc.unicode();
        // Half of a pair alone has no UTF-8, and a byte-order mark first in a piece of text
        // would be dropped by the reader's decoder: each is kept as an escape of its own.
        const bool loneHalf = (qc.isHighSurrogate() && !(i + 1 < value.size() && value[i + 1].isLowSurrogate()))
            || (qc.isLowSurrogate() && !(i > 0 && value[i - 1].isHighSurrogate()));
        const bool byteOrderMark = c == 0xFEFF;
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        if (escapeNextIfDigit && isHexDigit(c)) {
            escaped += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
        case '\0': escaped += "\\0"; escapeNextIfDigit = true; break;
        case '\a': escaped += "\\a"; break;
        case '\b': escaped += "\\b"; break;
        case '\f': escaped += "\\f"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\t': escaped += "\\t"; break;
        case '\v': escaped += "\\v"; break;
        case '"':
        case '\\':
            escaped += '\\';
            escaped += char(c);
            break;
        default:
            if (c <= 0x1F || loneHalf || byteOrderMark) {
                escaped += "\\x" + QByteArray::number(c, 16);
                escapeNextIfDigit = true;
            } else {
                escaped += toUtf8(QStringView(&qc, 1));
            }
        }
    }
    if (needsQuotes || escaped.startsWith(' ') || escaped.endsWith(' '))
        escaped = '"' + escaped + '"';
    return escaped;
}

} // namespace IniSyntax

#include "platform/IniFile.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>
#include <utility>

namespace {

// The section that holds the keys without one.
const QString topLevelSection = QStringLiteral("General");

bool isHexDigit(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

QByteArray escapedKey(const QString &key)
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

QString unescapedKey(QByteArrayView key)
{
    QString text;
    qsizetype i = 0;
    while (i < key.size()) {
        const char c = key[i];
        if (c == '\\') {
            text += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c == '%' && i + 1 < key.size()) {
            const bool wide = key[i + 1] == 'U';
            const qsizetype first = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            bool ok = false;
            const ushort value = first + digits <= key.size() ? key.sliced(first, digits).toByteArray().toUShort(&ok, 16) : 0;
            if (ok) {
                text += QChar(value);
                i = first + digits;
                continue;
            }
        }
        qsizetype end = i + 1;
        while (end < key.size() && key[end] != '\\' && key[end] != '%')
            ++end;
        text += QString::fromUtf8(key.sliced(i, end - i));
        i = end;
    }
    return text;
}

QByteArray escapedValue(const QString &value)
{
    QByteArray escaped = value.startsWith(QLatin1Char('@')) ? QByteArray("@") : QByteArray();
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar qc = value[i];
        const char16_t c = qc.unicode();
        // Half of a pair alone has no UTF-8: it is kept as an escape of its own.
        const bool loneHalf = (qc.isHighSurrogate() && !(i + 1 < value.size() && value[i + 1].isLowSurrogate()))
            || (qc.isLowSurrogate() && !(i > 0 && value[i - 1].isHighSurrogate()));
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
            if (c <= 0x1F || loneHalf) {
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

void chopTrailingBlanks(QString &text, qsizetype limit)
{
    while (text.size() > limit && (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\t'))))
        text.chop(1);
}

// The text of a value as QSettings reads a string: quotes group, "\" escapes, blanks around an
// unquoted value dropped. A list (unquoted commas) is kept as the text it stands for.
QString unescapedText(QByteArrayView raw)
{
    static constexpr std::pair<char, char> escapes[] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                       {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                                       {'?', '?'}, {'\'', '\''}, {'\\', '\\'}};
    QString text;
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    bool quoted = false;
    bool anyQuotes = false;
    qsizetype keep = 0; // blanks before this stay
    qsizetype i = 0;
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
        ++i;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\' && i + 1 < raw.size()) {
            const char code = raw[i + 1];
            i += 2;
            bool known = false;
            for (const auto &[letter, meaning] : escapes) {
                if (code == letter) {
                    text += QLatin1Char(meaning);
                    known = true;
                }
            }
            if (!known && (code == 'x' || (code >= '0' && code <= '7'))) {
                const int base = code == 'x' ? 16 : 8;
                char16_t value = code == 'x' ? 0 : char16_t(code - '0');
                while (i < raw.size() && (base == 16 ? isHexDigit(uchar(raw[i])) : (raw[i] >= '0' && raw[i] <= '7'))) {
                    value = char16_t(value * base + QByteArray(1, raw[i]).toUShort(nullptr, 16));
                    ++i;
                }
                text += QChar(value);
            }
            keep = text.size();
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
            anyQuotes = true;
            keep = text.size();
            ++i;
            continue;
        }
        if (c == ';' && !quoted)
            break; // a comment
        qsizetype end = i + 1;
        while (end < raw.size() && raw[end] != '\\' && raw[end] != '"' && raw[end] != ';')
            ++end;
        text += fromUtf8(raw.sliced(i, end - i));
        i = end;
    }
    if (!anyQuotes)
        chopTrailingBlanks(text, keep);
    return text;
}

// A value as a string setting: "@@" stands for "@"; "@Invalid()" for no value at all.
std::optional<QString> unescapedValue(QByteArrayView raw)
{
    const QString text = unescapedText(raw);
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    if (text == QLatin1String("@Invalid()"))
        return std::nullopt;
    return text;
}

QByteArray sectionLine(const QString &name)
{
    if (name.isEmpty())
        return '[' + topLevelSection.toLatin1() + ']';
    // A section of that very name must not be taken for the keys without one.
    if (name.compare(topLevelSection, Qt::CaseInsensitive) == 0)
        return "[%" + name.toLatin1() + ']';
    return '[' + escapedKey(name) + ']';
}

QString sectionName(QByteArrayView inside)
{
    const QByteArray trimmed = inside.toByteArray().trimmed();
    if (trimmed.compare(topLevelSection.toLatin1(), Qt::CaseInsensitive) == 0)
        return {};
    if (trimmed.compare('%' + topLevelSection.toLatin1(), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(trimmed.mid(1));
    return unescapedKey(trimmed);
}

std::pair<QString, QString> splitKey(const QString &key)
{
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {QString(), key};
    return {key.left(slash), key.mid(slash + 1)};
}

} // namespace

IniFile IniFile::parse(const QByteArray &bytes)
{
    // Sections and keys are found by hash while the file is read: a file of its full length
    // may hold a hundred thousand of either, and is read at each look-up.
    IniFile file;
    QHash<QString, qsizetype> sectionRows;
    QList<QHash<QString, qsizetype>> entryRows;
    qsizetype current = -1;
    const auto sectionRow = [&](const QString &name) {
        if (const auto found = sectionRows.constFind(name); found != sectionRows.cend())
            return found.value();
        file.m_sections.append({name, {}});
        entryRows.emplaceBack();
        return sectionRows.insert(name, file.m_sections.size() - 1).value();
    };
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#'))
            continue;
        if (trimmed.startsWith('[')) {
            const qsizetype close = trimmed.indexOf(']');
            current = sectionRow(sectionName(QByteArrayView(trimmed).sliced(1, (close < 0 ? trimmed.size() : close) - 1)));
            continue;
        }
        const qsizetype equals = trimmed.indexOf('=');
        if (equals <= 0)
            continue;
        if (current < 0)
            current = sectionRow(QString());
        const QString key = unescapedKey(trimmed.left(equals).trimmed());
        const QByteArray raw = trimmed.mid(equals + 1).trimmed();
        QList<Entry> &entries = file.m_sections[current].entries;
        QHash<QString, qsizetype> &rows = entryRows[current];
        if (const auto found = rows.constFind(key); found != rows.cend()) {
            entries[found.value()].raw = raw; // the last one counts, as for QSettings
        } else {
            rows.insert(key, entries.size());
            entries.append({key, raw});
        }
    }
    return file;
}

QByteArray IniFile::bytes() const
{
    QByteArray bytes;
    for (const Section &section : m_sections) {
        if (section.entries.isEmpty())
            continue;
        if (!bytes.isEmpty())
            bytes += '\n';
        bytes += sectionLine(section.name) + '\n';
        for (const Entry &entry : section.entries)
            bytes += escapedKey(entry.key) + '=' + entry.raw + '\n';
    }
    return bytes;
}

IniFile::Section *IniFile::section(const QString &name)
{
    for (Section &section : m_sections) {
        if (section.name == name)
            return &section;
    }
    m_sections.append({name, {}});
    return &m_sections.last();
}

const IniFile::Entry *IniFile::find(const QString &key) const
{
    const auto [sectionPart, keyPart] = splitKey(key);
    for (const Section &section : m_sections) {
        if (section.name != sectionPart)
            continue;
        for (const Entry &entry : section.entries) {
            if (entry.key == keyPart)
                return &entry;
        }
    }
    return nullptr;
}

IniFile::Entry *IniFile::entry(const QString &key)
{
    return const_cast<Entry *>(std::as_const(*this).find(key));
}

bool IniFile::contains(const QString &key) const
{
    const Entry *found = find(key);
    return found && unescapedValue(found->raw).has_value();
}

QString IniFile::value(const QString &key) const
{
    const Entry *found = find(key);
    return found ? unescapedValue(found->raw).value_or(QString()) : QString();
}

void IniFile::setValue(const QString &key, const QString &value)
{
    if (Entry *found = entry(key)) {
        found->raw = escapedValue(value);
        return;
    }
    const auto [sectionPart, keyPart] = splitKey(key);
    section(sectionPart)->entries.append({keyPart, escapedValue(value)});
}

bool IniFile::remove(const QString &key)
{
    const auto [sectionPart, keyPart] = splitKey(key);
    const QString name = keyPart;
    for (Section &section : m_sections) {
        if (section.name == sectionPart && section.entries.removeIf([&name](const Entry &e) { return e.key == name; }) > 0)
            return true;
    }
    return false;
}

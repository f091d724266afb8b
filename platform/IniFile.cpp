#include "platform/IniFile.h"

#include <algorithm>
#include <utility>

using Kind = IniSyntax::Line::Kind;

namespace {

// A key's section and the rest of it.
std::pair<QString, QString> splitKey(const QString &key)
{
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {QString(), key};
    return {key.left(slash), key.mid(slash + 1)};
}

QString sectionPrefix(const QString &name)
{
    return name.isEmpty() ? QString() : name + QLatin1Char('/');
}

// The line that opens the section whose keys start with prefix; "[]" names a section too.
QByteArray sectionLineFor(const QString &prefix)
{
    if (prefix == QLatin1String("/"))
        return "[]";
    return IniSyntax::sectionLine(prefix.isEmpty() ? prefix : prefix.chopped(1));
}

bool sharesTheByteOrderMarksLine(QByteArrayView bytes, const IniSyntax::Line &line)
{
    return line.start == IniSyntax::byteOrderMark.size() && bytes.startsWith(IniSyntax::byteOrderMark);
}

} // namespace

IniFile IniFile::parse(const QByteArray &bytes)
{
    // Keys and sections are found by hash: a file of its full length may hold a hundred
    // thousand of either, and is read at each look-up.
    IniFile file;
    file.m_bytes = bytes;
    const QList<IniSyntax::Line> lines = IniSyntax::lines(bytes);
    file.m_rows.reserve(lines.size());
    QString section;
    for (const IniSyntax::Line &text : lines) {
        QString key;
        if (text.kind == Kind::Section) {
            const QByteArrayView inside = QByteArrayView(bytes).sliced(text.first + 1, text.contentEnd - text.first - 1);
            const qsizetype close = inside.indexOf(']');
            section = IniSyntax::sectionPrefix(close < 0 ? inside : inside.first(close));
            file.m_lastRowOfSection.insert(section, file.m_rows.size());
        } else if (text.kind == Kind::Entry) {
            // QSettings takes the key of a line that shares the first line with the file's
            // byte-order mark from the start of the file, the mark with it.
            const qsizetype keyStart = sharesTheByteOrderMarksLine(bytes, text) ? 0 : text.first;
            key = section + IniSyntax::key(QByteArrayView(bytes).sliced(keyStart, text.equals - keyStart));
            file.m_lastRowOfKey.insert(key, file.m_rows.size());
            file.m_lastRowOfSection.insert(section, file.m_rows.size());
        }
        file.m_rows.append({text, section, key});
    }
    return file;
}

const IniFile::Row *IniFile::lastRowOf(const QString &key) const
{
    const auto found = m_lastRowOfKey.constFind(key);
    return found == m_lastRowOfKey.cend() ? nullptr : &m_rows[found.value()];
}

QByteArrayView IniFile::writtenValue(const Row &row) const
{
    const qsizetype from = row.text.equals + 1;
    return QByteArrayView(m_bytes).sliced(from, row.text.contentEnd - from);
}

bool IniFile::contains(const QString &key) const
{
    const Row *row = lastRowOf(key);
    return row && IniSyntax::value(writtenValue(*row)).has_value();
}

QString IniFile::value(const QString &key) const
{
    const Row *row = lastRowOf(key);
    return row ? IniSyntax::value(writtenValue(*row)).value_or(QString()) : QString();
}

QStringList IniFile::keys() const
{
    QStringList keys;
    for (auto each = m_lastRowOfKey.cbegin(); each != m_lastRowOfKey.cend(); ++each) {
        if (contains(each.key()))
            keys << each.key();
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void IniFile::replace(qsizetype from, qsizetype to, const QByteArray &with)
{
    QByteArray bytes = m_bytes;
    bytes.replace(from, to - from, with);
    *this = parse(bytes);
}

void IniFile::setValue(const QString &key, const QString &value)
{
    const Row *row = lastRowOf(key);
    if (!row) {
        add(key, value);
        return;
    }
    // The key, the "=" and the blanks after it stay; so does a comment after the value, with
    // the blanks before it.
    const auto isBlank = [this](qsizetype at) { return m_bytes[at] == ' ' || m_bytes[at] == '\t'; };
    qsizetype from = row->text.equals + 1;
    while (from < row->text.contentEnd && isBlank(from))
        ++from;
    qsizetype to = row->text.contentEnd;
    if (to < m_bytes.size() && m_bytes[to] == ';') {
        while (to > from && isBlank(to - 1))
            --to;
    }
    replace(from, to, IniSyntax::writtenValue(value));
}

// What ends the file's last line before a line is added after it: nothing when it ends in a
// line end of its own. A line end that a "\" took to carry the line on is followed by one
// of the same kind, which the two cannot be taken for a pair.
QByteArray IniFile::ending(const Row &last, const QByteArray &lineEnd) const
{
    if (last.text.endsWithLineEnd())
        return {};
    if (m_bytes.endsWith('\n') || m_bytes.endsWith('\r'))
        return m_bytes.last(1);
    return lineEnd;
}

// A new key goes after the last line of its section, or in a new section at the end of the
// file. A file that ends in an open quote (or a "\" escaping nothing) would take what follows
// as a part of its last line: there the new lines go before that line instead.
void IniFile::add(const QString &key, const QString &value)
{
    const auto [section, keyInSection] = splitKey(key);
    const QByteArray lineEnd = IniSyntax::lineEnd(m_bytes);
    const QByteArray entry = IniSyntax::writtenKey(keyInSection) + '=' + IniSyntax::writtenValue(value) + lineEnd;
    if (const auto found = m_lastRowOfSection.constFind(sectionPrefix(section)); found != m_lastRowOfSection.cend()) {
        const Row &after = m_rows[found.value()];
        if (!after.text.open) {
            replace(after.text.end, after.text.end, ending(after, lineEnd) + entry);
            return;
        }
        if (after.text.kind != Kind::Section) {
            replace(before(after), before(after), entry);
            return;
        }
    }
    const QByteArray block = IniSyntax::sectionLine(section) + lineEnd + entry;
    if (m_rows.isEmpty()) {
        replace(m_bytes.size(), m_bytes.size(), block);
        return;
    }
    const Row &last = m_rows.last();
    if (!last.text.open) {
        // A blank line between sections, as QSettings writes them.
        replace(m_bytes.size(), m_bytes.size(), ending(last, lineEnd) + lineEnd + block);
        return;
    }
    // The open line goes on in its own section.
    const QByteArray reopened = last.text.kind == Kind::Section ? QByteArray() : sectionLineFor(last.section) + lineEnd;
    replace(before(last), before(last), block + reopened);
}

// Where lines go in before a row. An entry that shares its line with the file's byte-order
// mark takes its key from the start of the file: lines go before the mark, so that it keeps it.
qsizetype IniFile::before(const Row &row) const
{
    return row.text.kind == Kind::Entry && sharesTheByteOrderMarksLine(m_bytes, row.text) ? 0 : row.text.start;
}

bool IniFile::remove(const QString &key)
{
    if (!lastRowOf(key))
        return false;
    // Every line of the key goes: an earlier one would count once the last one is gone. The
    // line that shares the byte-order mark's keeps its line end, so that the next line, whose
    // key would then be read from the start of the file, stays a line of its own.
    QByteArray bytes = m_bytes;
    for (auto row = m_rows.crbegin(); row != m_rows.crend(); ++row) {
        if (row->text.kind != Kind::Entry || row->key != key)
            continue;
        const qsizetype end = sharesTheByteOrderMarksLine(m_bytes, row->text) ? row->text.lineEndAt : row->text.end;
        bytes.remove(row->text.start, end - row->text.start);
    }
    // A byte-order mark that a removal brings to the start of the file would become the file's.
    if (bytes.startsWith(IniSyntax::byteOrderMark) && !m_bytes.startsWith(IniSyntax::byteOrderMark))
        bytes.prepend(IniSyntax::lineEnd(m_bytes));
    *this = parse(bytes);
    return true;
}

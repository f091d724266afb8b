/*
 * Splits the lens table text into items with one cursor, m_pos, over the text. next skips blanks
 * and line ends, then reads either a quoted or a plain item. Each read ends by consuming one
 * separator.
 */
#include "focalis/LensTableItems.h"

namespace {
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
} // namespace

LensTableItems::LensTableItems(QString text)
    : m_text(std::move(text))
{
    // An old DOS end-of-file mark ends the table.
    const qsizetype eof = m_text.indexOf(QChar(0x1A));
    if (eof >= 0)
        m_text.truncate(eof);
}

bool LensTableItems::atLineEnd() const
{
    return !atEnd() && (m_text.at(m_pos) == QLatin1Char('\n') || m_text.at(m_pos) == QLatin1Char('\r'));
}

void LensTableItems::skipSeparator()
{
    if (atEnd())
        return;
    // One comma, or one line end (CR, LF or CRLF), counts as the separator; blanks and empty lines
    // after it are left for next to skip.
    if (m_text.at(m_pos) == QLatin1Char(',')) {
        ++m_pos;
        return;
    }
    if (m_text.at(m_pos) == QLatin1Char('\r'))
        ++m_pos;
    if (!atEnd() && m_text.at(m_pos) == QLatin1Char('\n'))
        ++m_pos;
}

QString LensTableItems::readQuoted()
{
    ++m_pos; // opening quote
    // Without a closing quote the item runs to the end of the text.
    const qsizetype close = m_text.indexOf(QLatin1Char('"'), m_pos);
    const qsizetype end = close < 0 ? m_text.size() : close;
    QString item = m_text.mid(m_pos, end - m_pos);
    m_pos = close < 0 ? end : close + 1;
    // Text between the closing quote and the separator is dropped: "Lens, A"x,5 gives Lens, A and
    // then 5.
    while (!atEnd() && m_text.at(m_pos) != QLatin1Char(',') && !atLineEnd())
        ++m_pos;
    skipSeparator();
    return item;
}

QString LensTableItems::readPlain()
{
    const qsizetype start = m_pos;
    while (!atEnd() && m_text.at(m_pos) != QLatin1Char(',') && !atLineEnd())
        ++m_pos;
    QString item = m_text.mid(start, m_pos - start);
    // Leading blanks were already skipped by next, so "  24.5 ," gives 24.5.
    while (!item.isEmpty() && isBlank(item.back()))
        item.chop(1);
    skipSeparator();
    return item;
}

std::optional<QString> LensTableItems::next()
{
    // Only blanks and line ends are skipped, so two commas in a row give an empty item, while
    // empty lines give none.
    while (!atEnd() && (isBlank(m_text.at(m_pos)) || atLineEnd()))
        ++m_pos;
    if (atEnd())
        return std::nullopt;
    if (m_text.at(m_pos) == QLatin1Char('"'))
        return readQuoted();
    return readPlain();
}

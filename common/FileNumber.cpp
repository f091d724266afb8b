#include "common/FileNumber.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>

namespace {

// Only blanks, tabs and line feeds: a carriage return ends the number like any other character.
bool isSkippedBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The C text of a number; numbers as files hold them fit without allocating.
using NumberText = QVarLengthArray<char, 64>;

// Collects the leading number as plain C text ("-12.5E3"), dropping the blanks inside it.
class LeadingNumberScanner
{
public:
    explicit LeadingNumberScanner(QStringView text) : m_text(text) {}

    NumberText scan()
    {
        if (accept(QLatin1Char('-')))
            m_number += '-';
        else
            accept(QLatin1Char('+'));
        const int integerDigits = takeDigits();
        int fractionDigits = 0;
        if (accept(QLatin1Char('.'))) {
            m_number += '.';
            fractionDigits = takeDigits();
        }
        if (integerDigits + fractionDigits == 0)
            return {};
        takeExponent();
        return m_number;
    }

private:
    QChar peek()
    {
        while (m_pos < m_text.size() && isSkippedBlank(m_text[m_pos]))
            ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos] : QChar();
    }

    bool accept(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    int takeDigits()
    {
        int count = 0;
        while (isDigit(peek())) {
            m_number += char(m_text[m_pos].unicode());
            ++m_pos;
            ++count;
        }
        return count;
    }

    void takeExponent()
    {
        const qsizetype markPos = m_pos;
        const QChar marker = peek().toUpper();
        if (marker != QLatin1Char('E') && marker != QLatin1Char('D'))
            return;
        ++m_pos;
        const bool negative = accept(QLatin1Char('-'));
        if (!negative)
            accept(QLatin1Char('+'));
        const qsizetype digitsStart = m_number.size();
        if (takeDigits() == 0) {
            // "12E" or "12E+" ends the number before the letter.
            m_pos = markPos;
            return;
        }
        if (negative)
            m_number.insert(m_number.cbegin() + digitsStart, '-');
        m_number.insert(m_number.cbegin() + digitsStart, 'e');
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    NumberText m_number;
};

} // namespace

double ParseFileNumber(QStringView text)
{
    const NumberText number = LeadingNumberScanner(text).scan();
    if (number.isEmpty())
        return 0.0;
    // from_chars ignores the C library's locale, which the application object sets
    // from the environment.
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.constData(), number.constData() + number.size(), value);
    Q_UNUSED(end);
    if (error != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

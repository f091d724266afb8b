/*
 * Reads a number the user typed. Everything from the first degree sign on is dropped. The rest
 * must be a complete number in the regional format; when it is not, the leading number is read in
 * file form with "." instead. RegionalNumberReader builds plain C text with "." and an optional
 * exponent and converts it with from_chars.
 */
#include "common/ParseNumber.h"

#include "common/FileNumber.h"
#include "common/RegionalSettings.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <optional>

namespace {

const QChar degreeSign(0x00B0);

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads a whole text as a number of the regional format, or gives nothing.
class RegionalNumberReader
{
public:
    RegionalNumberReader(QStringView text, const RegionalSettings &regional)
        : m_text(text.trimmed())
        , m_decimal(regional.decimalSeparator())
        , m_group(regional.groupSeparator())
    {
    }

    std::optional<double> read()
    {
        if (m_text.isEmpty())
            return std::nullopt;
        // Only a minus is copied, since from_chars takes no leading plus.
        if (m_text.front() == QLatin1Char('-') || m_text.front() == QLatin1Char('+')) {
            if (m_text.front() == QLatin1Char('-'))
                m_number += '-';
            ++m_pos;
        }
        const int integerDigits = takeDigits(true);
        int fractionDigits = 0;
        if (acceptText(m_decimal)) {
            m_number += '.';
            fractionDigits = takeDigits(false);
        }
        if (integerDigits + fractionDigits == 0)
            return std::nullopt;
        // The whole trimmed text must be used: "12 kg" or "12E" fails here, and the caller's file
        // reading then gives 12.
        if (!takeExponent() || m_pos != m_text.size())
            return std::nullopt;
        double value = 0.0;
        const auto [end, error] = std::from_chars(m_number.constData(), m_number.constData() + m_number.size(), value);
        Q_UNUSED(end);
        if (error != std::errc() || !std::isfinite(value))
            return 0.0; // a number, but beyond what a double holds
        return value;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }

    bool acceptText(const QString &expected)
    {
        // An empty separator never matches, so a region without grouping accepts none.
        if (expected.isEmpty() || !m_text.sliced(m_pos).startsWith(expected))
            return false;
        m_pos += expected.size();
        return true;
    }

    // Blank-like grouping characters (French, for one) also match a typed space.
    bool acceptGroupSeparator()
    {
        if (acceptText(m_group))
            return true;
        if (m_group.size() == 1 && m_group.front().isSpace() && !atEnd() && m_text[m_pos].isSpace()) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Grouping characters are accepted anywhere after the first digit of the whole part,
    // as the regional rules of the desktop have always done ("3.1" is 31 in German).
    int takeDigits(bool allowGrouping)
    {
        int count = 0;
        while (!atEnd()) {
            if (isDigit(m_text[m_pos])) {
                m_number += char(m_text[m_pos].unicode());
                ++m_pos;
                ++count;
            } else if (!(allowGrouping && count > 0 && acceptGroupSeparator())) {
                break;
            }
        }
        return count;
    }

    bool takeExponent()
    {
        if (atEnd() || (m_text[m_pos] != QLatin1Char('E') && m_text[m_pos] != QLatin1Char('e')))
            return true;
        ++m_pos;
        m_number += 'e';
        if (!atEnd() && (m_text[m_pos] == QLatin1Char('-') || m_text[m_pos] == QLatin1Char('+'))) {
            if (m_text[m_pos] == QLatin1Char('-'))
                m_number += '-';
            ++m_pos;
        }
        // An "E" with no digits after it fails the whole reading.
        return takeDigits(false) > 0;
    }

    QStringView m_text;
    // Bound to the regional settings' strings; the reader lives only within one call of
    // ParseNumber.
    const QString &m_decimal;
    const QString &m_group;
    qsizetype m_pos = 0;
    QVarLengthArray<char, 64> m_number; // plain C text; typed numbers fit without allocating
};

} // namespace

double ParseNumber(const QString &text)
{
    if (text.isEmpty())
        return 0.0;
    QStringView rest(text);
    const qsizetype degree = rest.indexOf(degreeSign);
    // "45°30'" reads 45.
    if (degree >= 0)
        rest.truncate(degree);
    if (const std::optional<double> regional = RegionalNumberReader(rest, RegionalSettings::current()).read())
        return *regional;
    // German "3,5 kg" fails the regional reading, and the file reading stops at the comma, giving
    // 3.
    return ParseFileNumber(rest);
}

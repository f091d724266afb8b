/*
 * Keeps a sparse worksheet as a map from (row, column) to cells holding text or a number, a format
 * and bold, erasing any cell left with none of these so that usedRange spans only cells that
 * matter. Every writer goes through cellForWriting, which refuses places outside the sheet and
 * creates the entry, then dropIfBlank and a cellChanged signal; sheet-wide settings emit
 * layoutChanged. Numbers are shown through formatNumber, with fixed decimals for "0.00"-style
 * formats and ten significant digits otherwise. A1 text is parsed into ranges, and column numbers
 * are written back as letters.
 */
#include "platform/ReportSheet.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Column letters "A".."IV" to 1..256; 0 when the text is no column.
int columnFromLetters(QStringView letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int column = 0;
    for (QChar c : letters)
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    return column;
}

std::optional<std::pair<int, int>> cellFromA1(const QString &text)
{
    // Accepts a $ before the letters and before the digits, and surrounding space: "$b$2" gives
    // row 2, column 2.
    static const QRegularExpression pattern(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,6})$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int column = columnFromLetters(match.capturedView(1));
    const int row = match.captured(2).toInt();
    // Row 0 and columns past IV fail here even though the pattern matched.
    if (row < 1 || row > ReportSheet::maxRows || column < 1 || column > ReportSheet::maxColumns)
        return std::nullopt;
    return std::pair{row, column};
}

// Number of decimals of a "0", "0.0", "0.00" ... format; nullopt for the general format.
std::optional<int> fixedDecimals(const QString &format)
{
    static const QRegularExpression pattern(QStringLiteral("^0(?:\\.(0+))?$"));
    const auto match = pattern.match(format);
    if (!match.hasMatch())
        return std::nullopt;
    // Counts the zeros after the point: "0" gives 0 decimals, "0.00" gives 2; "General", an empty
    // format or any other gives nullopt.
    return int(match.capturedLength(1));
}

// Rounds to the given decimals with halves away from zero, working on the number's
// 15 significant decimal digits so that 1.005 shows as 1.01, as a reader expects.
QString formatFixed(double value, int decimals, QChar separator)
{
    const bool negative = value < 0;
    // The magnitude in exponent form with 14 decimals gives exactly 15 significant digits and the
    // power of ten; the rounding below works on that digit string, not on the binary value.
    const QString scientific = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const int ePos = scientific.indexOf(QLatin1Char('e'));
    QString digits = scientific.left(1) + scientific.mid(2, ePos - 2);
    int exponent = scientific.mid(ePos + 1).toInt();

    // Example: 1.005 with 2 decimals gives digits "100500000000000", exponent 0 and keep 3; digit
    // 3 is '5', so "100" becomes "101" and shows as 1.01.
    const int keep = exponent + 1 + decimals; // digits before the rounding position
    // A negative keep means the value lies below the last shown place by more than a digit, as
    // 0.0001 at 2 decimals does, so it shows as zero.
    if (keep < 0) {
        digits = QStringLiteral("0");
        exponent = 0;
    } else if (keep < digits.size()) {
        const bool roundUp = digits.at(keep) >= QLatin1Char('5');
        digits.truncate(keep);
        if (roundUp) {
            // Carries through trailing nines; when every kept digit was 9 a leading 1 is added and
            // the exponent grows, so 9.996 at 2 decimals becomes "1000" at exponent 1 and shows
            // 10.00. With keep 0, as for 0.005 at 2 decimals, the empty string gains a 1 at
            // exponent -2 and shows 0.01.
            int i = keep - 1;
            for (; i >= 0 && digits.at(i) == QLatin1Char('9'); --i)
                digits[i] = QLatin1Char('0');
            if (i >= 0) {
                digits[i] = QChar(digits.at(i).unicode() + 1);
            } else {
                digits.prepend(QLatin1Char('1'));
                ++exponent;
            }
        }
        if (digits.isEmpty()) { // nothing kept and nothing rounded up: the value shows as zero
            digits = QStringLiteral("0");
            exponent = 0;
        }
    }

    // Lay the digits out around the decimal point.
    const int integerDigits = exponent + 1;
    QString integerPart;
    QString fraction;
    // A value below 1 gets zeros after the point before its digits: digits "1" at exponent -2 give
    // integer "0" and fraction "01".
    if (integerDigits <= 0) {
        integerPart = QStringLiteral("0");
        fraction = QString(-integerDigits, QLatin1Char('0')) + digits;
    } else {
        // A large number keeps fewer than integerDigits digits, so zeros fill the integer part:
        // 1e20 shows with 21 digits.
        integerPart = digits.left(integerDigits).leftJustified(integerDigits, QLatin1Char('0'));
        fraction = digits.mid(integerDigits);
    }
    // Pads the fraction with zeros, or cuts it, to exactly decimals characters.
    fraction = fraction.leftJustified(decimals, QLatin1Char('0'), true);

    const bool allZero = !integerPart.contains(QRegularExpression(QStringLiteral("[1-9]")))
                         && !fraction.contains(QRegularExpression(QStringLiteral("[1-9]")));
    // No minus sign on a value that rounds to all zeros, so -0.001 at 2 decimals shows 0.00.
    QString shown = (negative && !allZero) ? QStringLiteral("-") : QString();
    shown += integerPart;
    if (decimals > 0)
        shown += separator + fraction;
    return shown;
}

QString formatGeneral(double value, QChar separator)
{
    // Qt's 'g' form with ten significant digits may use an exponent; only the point is swapped for
    // the separator.
    QString shown = QString::number(value, 'g', 10);
    shown.replace(QLatin1Char('.'), separator);
    return shown;
}

} // namespace

bool CellRange::isValid() const
{
    return firstRow >= 1 && firstColumn >= 1 && lastRow >= firstRow && lastColumn >= firstColumn
           && lastRow <= ReportSheet::maxRows && lastColumn <= ReportSheet::maxColumns;
}

bool CellRange::contains(int row, int column) const
{
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
}

std::optional<CellRange> CellRange::fromA1(const QString &text)
{
    // A single cell gives one corner used as both first and last, and more than one colon fails.
    // The corners are ordered, so "D4:B2" becomes B2:D4.
    const QStringList corners = text.split(QLatin1Char(':'));
    if (corners.size() > 2)
        return std::nullopt;
    const auto first = cellFromA1(corners.first());
    const auto last = cellFromA1(corners.last());
    if (!first || !last)
        return std::nullopt;
    CellRange range{std::min(first->first, last->first), std::min(first->second, last->second),
                    std::max(first->first, last->first), std::max(first->second, last->second)};
    return range;
}

QString CellRange::columnName(int column)
{
    QString name;
    // Bijective base 26: 28 gives (27 % 26) as 'B', then 1 as 'A', so "AB"; a column of 0 or below
    // gives an empty name.
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.prepend(QChar('A' + (c - 1) % 26));
    return name;
}

QString CellRange::toA1() const
{
    // Always writes two corners, so a single cell reads back as "B2:B2".
    return columnName(firstColumn) + QString::number(firstRow) + QLatin1Char(':') + columnName(lastColumn)
           + QString::number(lastRow);
}

ReportSheet::ReportSheet(QObject *parent)
    : QObject(parent)
    , m_font(QStringLiteral("Arial"), 10)
{
}

bool ReportSheet::isInside(int row, int column)
{
    return row >= 1 && row <= maxRows && column >= 1 && column <= maxColumns;
}

const ReportSheet::Cell *ReportSheet::cell(int row, int column) const
{
    const auto it = m_cells.constFind({row, column});
    return it == m_cells.cend() ? nullptr : &it.value();
}

ReportSheet::Cell *ReportSheet::cellForWriting(int row, int column)
{
    if (!isInside(row, column))
        return nullptr;
    // operator[] inserts an empty cell when none exists; each writer drops it again through
    // dropIfBlank when the write leaves it blank.
    return &m_cells[{row, column}];
}

void ReportSheet::dropIfBlank(int row, int column)
{
    const auto it = m_cells.find({row, column});
    // A cell is kept while it has content, a format or bold; erasing the rest keeps usedRange to
    // the cells that matter.
    if (it != m_cells.end() && std::holds_alternative<std::monostate>(it->content) && it->format.isEmpty()
        && !it->bold)
        m_cells.erase(it);
}

void ReportSheet::setText(int row, int column, const QString &text)
{
    Cell *target = cellForWriting(row, column);
    if (!target)
        return;
    if (text.isEmpty())
        target->content = std::monostate{};
    else
        target->content = text;
    dropIfBlank(row, column);
    emit cellChanged(row, column);
}

void ReportSheet::setNumber(int row, int column, double value)
{
    Cell *target = cellForWriting(row, column);
    if (!target)
        return;
    // A number never leaves the cell blank, so no dropIfBlank follows.
    target->content = value;
    emit cellChanged(row, column);
}

void ReportSheet::clearCell(int row, int column)
{
    setText(row, column, QString());
}

void ReportSheet::clearContents()
{
    // Formats and bold survive. keys() is a copied list, so erasing in the second loop does not
    // disturb it, and one layoutChanged stands for all the cells.
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it)
        it->content = std::monostate{};
    for (const auto &key : m_cells.keys())
        dropIfBlank(key.first, key.second);
    emit layoutChanged();
}

bool ReportSheet::hasNumber(int row, int column) const
{
    const Cell *c = cell(row, column);
    return c && std::holds_alternative<double>(c->content);
}

bool ReportSheet::isEmpty(int row, int column) const
{
    const Cell *c = cell(row, column);
    return !c || std::holds_alternative<std::monostate>(c->content);
}

double ReportSheet::number(int row, int column) const
{
    const Cell *c = cell(row, column);
    if (!c)
        return 0.0;
    if (const double *value = std::get_if<double>(&c->content))
        return *value;
    return 0.0;
}

QString ReportSheet::text(int row, int column) const
{
    const Cell *c = cell(row, column);
    if (!c)
        return {};
    if (const QString *text = std::get_if<QString>(&c->content))
        return *text;
    if (const double *value = std::get_if<double>(&c->content))
        return formatGeneral(*value, m_decimalSeparator);
    return {};
}

QString ReportSheet::shownText(int row, int column) const
{
    const Cell *c = cell(row, column);
    if (!c)
        return {};
    if (const double *value = std::get_if<double>(&c->content))
        return formatNumber(*value, c->format, m_decimalSeparator);
    return text(row, column);
}

void ReportSheet::setNumberFormat(int row, int column, const QString &format)
{
    Cell *target = cellForWriting(row, column);
    if (!target)
        return;
    // "General" in any case is stored as empty, so a cell with only that format counts as blank;
    // numberFormat answers "General" for it.
    target->format = format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ? QString() : format;
    dropIfBlank(row, column);
    emit cellChanged(row, column);
}

void ReportSheet::setNumberFormat(const CellRange &range, const QString &format)
{
    if (!range.isValid())
        return;
    for (int row = range.firstRow; row <= range.lastRow; ++row)
        for (int column = range.firstColumn; column <= range.lastColumn; ++column)
            setNumberFormat(row, column, format);
}

QString ReportSheet::numberFormat(int row, int column) const
{
    const Cell *c = cell(row, column);
    return (c && !c->format.isEmpty()) ? c->format : QStringLiteral("General");
}

void ReportSheet::setBold(int row, int column, bool bold)
{
    Cell *target = cellForWriting(row, column);
    if (!target)
        return;
    target->bold = bold;
    dropIfBlank(row, column);
    emit cellChanged(row, column);
}

bool ReportSheet::isBold(int row, int column) const
{
    const Cell *c = cell(row, column);
    return c && c->bold;
}

void ReportSheet::setColumnWidth(int column, double characters)
{
    // The !(characters >= 0) form also refuses NaN; widths run from 0 to 255 characters.
    if (column < 1 || column > maxColumns || !(characters >= 0) || characters > 255)
        return;
    m_columnWidths[column] = characters;
    emit layoutChanged();
}

double ReportSheet::columnWidth(int column) const
{
    // A column never set answers defaultColumnWidth.
    return m_columnWidths.value(column, defaultColumnWidth);
}

void ReportSheet::setFont(const QFont &font)
{
    m_font = font;
    emit layoutChanged();
}

void ReportSheet::setDecimalSeparator(QChar separator)
{
    m_decimalSeparator = separator;
    emit layoutChanged();
}

void ReportSheet::setShowGridLines(bool show)
{
    m_showGridLines = show;
    emit layoutChanged();
}

void ReportSheet::setShowHeadings(bool show)
{
    m_showHeadings = show;
    emit layoutChanged();
}

bool ReportSheet::setPrintArea(const QString &a1Range)
{
    const auto range = CellRange::fromA1(a1Range);
    if (!range)
        return false;
    m_printArea = range;
    emit layoutChanged();
    return true;
}

void ReportSheet::clearPrintArea()
{
    m_printArea.reset();
    emit layoutChanged();
}

std::optional<CellRange> ReportSheet::usedRange() const
{
    if (m_cells.isEmpty())
        return std::nullopt;
    // Starts at A1 wherever the first stored cell is, then stretches to the largest row and column
    // among the stored cells.
    CellRange range{1, 1, 1, 1};
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        range.lastRow = std::max(range.lastRow, it.key().first);
        range.lastColumn = std::max(range.lastColumn, it.key().second);
    }
    return range;
}

std::optional<CellRange> ReportSheet::rangeToPrint() const
{
    return m_printArea ? m_printArea : usedRange();
}

void ReportSheet::setPrintSettings(const SheetPrintSettings &settings)
{
    m_printSettings = settings;
    emit layoutChanged();
}

QString ReportSheet::formatNumber(double value, const QString &format, QChar decimalSeparator)
{
    // Infinity and NaN show as #NUM! whatever the format.
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (const auto decimals = fixedDecimals(format))
        return formatFixed(value, *decimals, decimalSeparator);
    return formatGeneral(value, decimalSeparator);
}

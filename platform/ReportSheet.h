#pragma once

#include <QChar>
#include <QFont>
#include <QMap>
#include <QMarginsF>
#include <QObject>
#include <QString>

#include <optional>
#include <variant>

// A rectangle of cells, rows and columns numbered from 1 (column 1 is "A").
struct CellRange
{
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;

    bool isValid() const;
    bool contains(int row, int column) const;
    int rowCount() const { return lastRow - firstRow + 1; }
    int columnCount() const { return lastColumn - firstColumn + 1; }

    // "A1:E30", "$B$2", "b2:d4"; nullopt for anything else.
    static std::optional<CellRange> fromA1(const QString &text);
    QString toA1() const;
    static QString columnName(int column);

    friend bool operator==(const CellRange &, const CellRange &) = default;
};

// How the sheet goes onto paper: no page header or footer, no row or column headings.
struct SheetPrintSettings
{
    QMarginsF marginsInches{0.75, 1.0, 0.75, 1.0}; // left, top, right, bottom
    bool centerHorizontally = false;
    bool centerVertically = false;
    bool printGridLines = false;
};

// A small worksheet: cells hold a text or a number, each cell may carry a number format
// ("General", "0", "0.0", "0.00", "0.0000" ...) and bold type; columns have widths in
// characters of the sheet's font; a print area says what goes onto paper. It knows no
// widgets: a view shows it, a printer prints it.
class ReportSheet : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxRows = 65536;
    static constexpr int maxColumns = 256;
    static constexpr double defaultColumnWidth = 9.14;

    explicit ReportSheet(QObject *parent = nullptr);

    // Writes outside the sheet are ignored, reads outside it answer an empty cell.
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);
    void clearCell(int row, int column);
    void clearContents();

    bool hasNumber(int row, int column) const;
    bool isEmpty(int row, int column) const;
    // The number last set in the cell; 0 for a text or an empty cell.
    double number(int row, int column) const;
    // What the cell holds as typed: its text, or its number in general form.
    QString text(int row, int column) const;
    // What the cell shows: a number in the cell's format with the sheet's decimal separator.
    QString shownText(int row, int column) const;

    void setNumberFormat(int row, int column, const QString &format);
    void setNumberFormat(const CellRange &range, const QString &format);
    QString numberFormat(int row, int column) const;
    void setBold(int row, int column, bool bold);
    bool isBold(int row, int column) const;

    void setColumnWidth(int column, double characters);
    double columnWidth(int column) const;

    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QChar decimalSeparator() const { return m_decimalSeparator; }
    void setDecimalSeparator(QChar separator);

    bool showGridLines() const { return m_showGridLines; }
    void setShowGridLines(bool show);
    bool showHeadings() const { return m_showHeadings; }
    void setShowHeadings(bool show);

    // False (and the area unchanged) when the text is no range.
    bool setPrintArea(const QString &a1Range);
    void clearPrintArea();
    std::optional<CellRange> printArea() const { return m_printArea; }
    // The print area, or the used range when none is set (nullopt for an empty sheet).
    std::optional<CellRange> rangeToPrint() const;
    // The smallest range from A1 that holds every cell with content or format.
    std::optional<CellRange> usedRange() const;

    SheetPrintSettings printSettings() const { return m_printSettings; }
    void setPrintSettings(const SheetPrintSettings &settings);

    // Number formatting as the sheet shows it: "0.00"-style formats round halves away
    // from zero; "General" shows up to ten significant digits.
    static QString formatNumber(double value, const QString &format, QChar decimalSeparator);

signals:
    void cellChanged(int row, int column);
    // Widths, fonts, formats or the sheet's extent changed.
    void layoutChanged();

private:
    struct Cell
    {
        std::variant<std::monostate, QString, double> content;
        QString format;
        bool bold = false;
    };
    using CellKey = std::pair<int, int>;

    static bool isInside(int row, int column);
    const Cell *cell(int row, int column) const;
    Cell *cellForWriting(int row, int column);
    void dropIfBlank(int row, int column);

    QMap<CellKey, Cell> m_cells;
    QMap<int, double> m_columnWidths;
    QFont m_font;
    QChar m_decimalSeparator = QLatin1Char('.');
    bool m_showGridLines = true;
    bool m_showHeadings = true;
    std::optional<CellRange> m_printArea;
    SheetPrintSettings m_printSettings;
};

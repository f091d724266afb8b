#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

#include <map>

class QTableView;

// The report sheet's view as screen readers see it: a table of its cells, with the headings
// and their corner before them as Qt places them. It differs from Qt's own table in its
// cells (ReportSheetCellAccessible): a blank cell offers no action. The view only reads, so
// rows and columns are never chosen whole.
class ReportSheetAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit ReportSheetAccessible(QTableView *view);
    ~ReportSheetAccessible() override;
    ReportSheetAccessible(const ReportSheetAccessible &) = delete;
    ReportSheetAccessible &operator=(const ReportSheetAccessible &) = delete;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    QTableView *view() const;
    // The place of a cell (or, at -1, of a heading) among the children.
    int childIndex(int row, int column) const;
    void forgetChildren();

    // Places made the first time a screen reader asks for them, until the sheet changes shape.
    mutable std::map<int, QAccessible::Id> m_children;
};

#pragma once

#include "platform/widgets/AccessibleLeaf.h"

#include <QAccessibleActionInterface>
#include <QPointer>

class QHeaderView;
class QModelIndex;
class QTableView;

// One place of the report sheet's grid as screen readers see it: a cell, a column or row
// heading (row or column -1), or the corner between the headings (both -1), placed as Qt
// places them, so that the view's own focus and selection events name the right one. A cell
// reads its shown text; only a cell that says something can be chosen, and only such a cell
// offers an action (Toggle, which chooses it as a click does): the blank cells between the
// report's entries offer none. Headings, and their corner, are hidden with the sheet's
// headings.
class ReportSheetCellAccessible : public AccessibleLeaf,
                                  public QAccessibleTableCellInterface,
                                  public QAccessibleActionInterface
{
public:
    ReportSheetCellAccessible(QTableView *view, int row, int column);

    bool isValid() const override;
    QObject *object() const override;
    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface *table() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    const QTableView *view() const { return m_view; }
    int row() const { return m_row; }
    int column() const { return m_column; }

private:
    bool isCell() const { return m_row >= 0 && m_column >= 0; }
    QModelIndex index() const;
    bool isChoosable() const;
    QHeaderView *heading() const;
    QAccessible::State cellState() const;
    QRect headingRect() const;

    QPointer<QTableView> m_view;
    int m_row;
    int m_column;
};

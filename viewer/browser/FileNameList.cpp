/*
 * Keeps names and selection apart: a ListedNamesModel holds the names, and the view's selection
 * model records which rows are chosen. Row accessors check holds before reaching the selection
 * model.
 */
#include "viewer/browser/FileNameList.h"

#include "viewer/browser/ListedNamesModel.h"

#include <QItemSelectionModel>

FileNameList::FileNameList(QWidget *parent) : QListView(parent), m_names(new ListedNamesModel(this))
{
    setModel(m_names);
    setSelectionMode(QAbstractItemView::MultiSelection);
}

void FileNameList::setNames(const ListedNames &names)
{
    m_names->setNames(names);
    // The model reset alone may not empty the selection the caller sees, so it is cleared
    // explicitly.
    selectionModel()->clear();
}

int FileNameList::count() const
{
    return m_names->rowCount();
}

QString FileNameList::name(int row) const
{
    return m_names->names().at(row);
}

bool FileNameList::isSelected(int row) const
{
    // A row out of range reads as unselected and never reaches the selection model.
    return holds(row) && selectionModel()->isSelected(m_names->index(row));
}

void FileNameList::setSelected(int row, bool selected)
{
    // A row out of range is ignored.
    if (holds(row))
        selectionModel()->select(m_names->index(row),
                                 selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int FileNameList::selectedCount() const
{
    // Counts the rows whose single column is selected.
    return int(selectionModel()->selectedRows().size());
}

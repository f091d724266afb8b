#include "viewer/browser/FileNameList.h"

#include <QItemSelectionModel>
#include <QStringListModel>

FileNameList::FileNameList(QWidget *parent) : QListView(parent), m_names(new QStringListModel(this))
{
    setModel(m_names);
    setSelectionMode(QAbstractItemView::MultiSelection);
}

void FileNameList::setNames(const QStringList &names)
{
    m_names->setStringList(names);
    selectionModel()->clear();
}

int FileNameList::count() const
{
    return m_names->rowCount();
}

QString FileNameList::name(int row) const
{
    return holds(row) ? m_names->stringList().at(row) : QString();
}

bool FileNameList::isSelected(int row) const
{
    return holds(row) && selectionModel()->isSelected(m_names->index(row));
}

void FileNameList::setSelected(int row, bool selected)
{
    if (holds(row))
        selectionModel()->select(m_names->index(row),
                                 selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int FileNameList::selectedCount() const
{
    return int(selectionModel()->selectedRows().size());
}

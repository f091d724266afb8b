/*
 * A flat list model over a ListedNames copy; the reset around the replacement makes attached views
 * drop their old rows.
 */
#include "viewer/browser/ListedNamesModel.h"

void ListedNamesModel::setNames(const ListedNames &names)
{
    beginResetModel();
    m_names = names;
    endResetModel();
}

int ListedNamesModel::rowCount(const QModelIndex &parent) const
{
    // Only the root has children, so the model stays a flat list.
    return parent.isValid() ? 0 : m_names.count();
}

QVariant ListedNamesModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes and roles other than display and edit read as an empty variant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_names.at(index.row());
}

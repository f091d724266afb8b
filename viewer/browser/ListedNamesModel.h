#pragma once

#include "viewer/thumbnails/ListedNames.h"

#include <QAbstractListModel>

// A listing's names as rows of one column, for the browser's hidden file list: the listing is
// taken whole, and a name becomes a string of its own only when a row is read.
class ListedNamesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    const ListedNames &names() const { return m_names; }
    void setNames(const ListedNames &names);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    ListedNames m_names;
};

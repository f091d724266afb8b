#pragma once

#include "viewer/thumbnails/ListedNames.h"

#include <QListView>

class ListedNamesModel;

// The browser's hidden list of the listed file names, in listing order, and which of them
// are selected. A listing of thousands of names is taken whole: the names are not copied
// into an item each.
class FileNameList : public QListView
{
    Q_OBJECT

public:
    explicit FileNameList(QWidget *parent = nullptr);

    // The new listing, none of it selected.
    void setNames(const ListedNames &names);

    int count() const;
    bool holds(int row) const { return row >= 0 && row < count(); }
    // The name in row, or an empty text for a row that is not there.
    QString name(int row) const;

    bool isSelected(int row) const;
    void setSelected(int row, bool selected);
    int selectedCount() const;

private:
    ListedNamesModel *m_names;
};

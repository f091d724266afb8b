#pragma once

#include <QCollator>
#include <QString>

// The order of folder names in a folder tree: as the desktop's file dialogs sort them, letters
// without regard to case and runs of digits by their value ("run2" before "run10"). Names
// the collation finds equal are ordered by their text, so that the order is total.
class FolderNameOrder
{
public:
    FolderNameOrder();

    bool operator()(const QString &first, const QString &second) const;

private:
    QCollator m_collator;
};

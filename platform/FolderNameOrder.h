#pragma once

#include <QCollator>
#include <QString>

// The order of folder names in a folder tree, as Qt's file dialogs sort them: by the collation
// of the user's language, letters without regard to case and runs of digits by their value
// ("run2" before "run10"; the C locale knows no collation and compares character codes).
// Names the collation finds equal are ordered by their text, so that the order is total.
class FolderNameOrder
{
public:
    FolderNameOrder();

    bool operator()(const QString &first, const QString &second) const;

private:
    QCollator m_collator;
};

/*
 * Fills a combo box with the FolderPlaces places, each item's text and data alike, and raises
 * Change on every index change; Refresh refills it quietly and raises Change only when the chosen
 * place ends up different.
 */
#include "platform/widgets/DriveList.h"

#include "platform/FolderPlaces.h"

#include <QSignalBlocker>

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    fill(FolderPlaces::list());
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::Change);
}

QString DriveList::Drive() const
{
    return currentData().toString();
}

void DriveList::setDrive(const QString &path)
{
    QStringList places;
    for (int i = 0; i < count(); ++i)
        places << itemData(i).toString();
    const int index = findData(FolderPlaces::placeHolding(path, places));
    if (index >= 0)
        setCurrentIndex(index);
}

void DriveList::Refresh()
{
    const QString chosen = Drive();
    {
        const QSignalBlocker quiet(this);
        clear();
        fill(FolderPlaces::list());
        const int index = findData(chosen);
        setCurrentIndex(index >= 0 ? index : 0);
    }
    // Signals were blocked while refilling, so a choice that fell back to the first place is told
    // here, once.
    if (Drive() != chosen)
        emit Change();
}

void DriveList::fill(const QStringList &places)
{
    for (const QString &place : places)
        addItem(place, place);
}

#include "viewer/mainwindow/PaletteComboList.h"

#include <QComboBox>
#include <QSignalBlocker>

int PaletteComboList::currentIndex() const
{
    return m_combo.currentIndex();
}

void PaletteComboList::clear()
{
    const QSignalBlocker quiet(&m_combo);
    m_combo.clear();
}

void PaletteComboList::addItem(const QString &name, int itemData)
{
    const QSignalBlocker quiet(&m_combo);
    m_combo.addItem(name, itemData);
    // A combo box selects its first item by itself; the list keeps none until one is chosen.
    m_combo.setCurrentIndex(-1);
}

void PaletteComboList::setCurrentIndex(int index)
{
    m_combo.setCurrentIndex(index);
}

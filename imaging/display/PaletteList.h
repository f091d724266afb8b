#pragma once

#include <QString>

// The main window's palette list (MainMDI.Combo1) as the palette code uses it. Setting
// the current index raises the list's click handler, as selecting an item does.
class PaletteList
{
public:
    virtual ~PaletteList() = default;
    virtual int currentIndex() const = 0; // −1 when nothing is selected
    virtual void clear() = 0;
    virtual void addItem(const QString &name, int itemData) = 0;
    virtual void setCurrentIndex(int index) = 0;
};

#pragma once

#include "imaging/display/PaletteList.h"

class QComboBox;

// The frame's palette list (MainMDI.Combo1) as the palette code fills and reads it. Only
// setting the selected position raises the list's click handler; clearing and adding items
// raise nothing and leave no entry selected.
class PaletteComboList : public PaletteList
{
public:
    explicit PaletteComboList(QComboBox &combo) : m_combo(combo) {}

    int currentIndex() const override;
    void clear() override;
    void addItem(const QString &name, int itemData) override;
    void setCurrentIndex(int index) override;

private:
    QComboBox &m_combo;
};

#pragma once

#include <QWidget>

// The calculator's windows are laid out for an 8.25-point sans font: the desktop's own
// sans family at that size keeps every caption inside its control.
inline void UseWindowFont(QWidget *window)
{
    QFont font = window->font();
    font.setPointSizeF(8.25);
    window->setFont(font);
}

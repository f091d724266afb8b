#pragma once

#include <QString>

// What screen readers call a bar of colours in the user's language: by the name of the palette
// it shows, or a colour scale where it shows no palette the user chose.
QString PaletteBarName(const QString &paletteName);

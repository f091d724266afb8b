#pragma once

#include <QString>

// What screen readers call a bar of colours in the user's language: by the name of the palette
// it shows, and whether it shows it reversed, or a colour scale where it shows no palette the
// user chose.
QString PaletteBarName(const QString &paletteName, bool reversed = false);

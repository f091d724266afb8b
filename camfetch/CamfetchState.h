#pragma once

#include <QString>

#include <array>

// The download program's process-wide state, set once at start-up and read by its window.
struct CamfetchState
{
    static constexpr int PaletteCount = 19; // 0..17 from palette.dta; 18 is never filled
    using Palette = std::array<quint32, 256>;

    qint16 gLangIndex = 0;  // 0 English, 1 German, 2 Spanish
    qint16 gLangOffset = 0; // gLangIndex x 1000, added to every string id
    QString gDateFmt = QStringLiteral("m/dd/yyyy"); // date pattern of the text band
    std::array<Palette, PaletteCount> gPalettes{};
    bool gPaletteFileTold = false; // the user has heard that palette.dta cannot be read
};

// Fills palettes 0..17 from palette.dta at path (shipped beside the program when empty) and
// answers whether it could. A file that cannot be read whole (missing, no regular file, too
// short) leaves the table as it was and is told once in a message: every picture would come
// out black, so none that needs the palette is made.
bool LoadPaletteFile(CamfetchState &state, const QString &path = {});

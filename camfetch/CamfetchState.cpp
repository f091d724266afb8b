#include "camfetch/CamfetchState.h"

#include "imaging/display/PaletteFile.h"
#include "platform/AppFolders.h"
#include "platform/RegularFile.h"

void LoadPaletteFile(CamfetchState &state, const QString &path)
{
    const RegularFile file =
        RegularFile::open(path.isEmpty() ? AppFolders::shippedDataFile(QStringLiteral("palette.dta")) : path);
    QByteArray bytes = file.readAt(0, PaletteFile::Size);
    // A short file leaves the colours it does not hold black.
    bytes.append(QByteArray(PaletteFile::Size - bytes.size(), '\0'));
    const auto palettes = PaletteFile::decode(bytes);
    if (!palettes)
        return;
    for (int p = 0; p < PaletteFile::PaletteCount; ++p)
        state.gPalettes[p] = (*palettes)[p];
}

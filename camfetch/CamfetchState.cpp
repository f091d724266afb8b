#include "camfetch/CamfetchState.h"

#include "platform/AppFolders.h"
#include "viewer/display/PaletteFile.h"

#include <QFile>

void LoadPaletteFile(CamfetchState &state, const QString &path)
{
    QFile file(path.isEmpty() ? AppFolders::shippedDataFile(QStringLiteral("palette.dta")) : path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(PaletteFile::Size);
    // A short file leaves the colours it does not hold black.
    bytes.append(QByteArray(PaletteFile::Size - bytes.size(), '\0'));
    const auto palettes = PaletteFile::decode(bytes);
    if (!palettes)
        return;
    for (int p = 0; p < PaletteFile::PaletteCount; ++p)
        state.gPalettes[p] = (*palettes)[p];
}

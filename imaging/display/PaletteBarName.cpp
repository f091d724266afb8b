#include "imaging/display/PaletteBarName.h"

#include "common/PlatformMessage.h"

QString PaletteBarName(const QString &paletteName)
{
    if (paletteName.isEmpty())
        return PlatformText(PlatformMessage::ColourScale);
    return PlatformText(PlatformMessage::PaletteBar, {paletteName});
}

/*
 * An empty palette name gives the plain colour-scale text; otherwise the name fills the palette or
 * reversed-palette message.
 */
#include "imaging/display/PaletteBarName.h"

#include "common/PlatformMessage.h"

QString PaletteBarName(const QString &paletteName, bool reversed)
{
    if (paletteName.isEmpty())
        return PlatformText(PlatformMessage::ColourScale);
    return PlatformText(reversed ? PlatformMessage::ReversedPaletteBar : PlatformMessage::PaletteBar, {paletteName});
}

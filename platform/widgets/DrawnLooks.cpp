#include "platform/widgets/DrawnLooks.h"

#include <QStyleOption>

StyledLook StyledLook::of(const QWidget &control, const QStyleOption &option, const QString &caption, int features)
{
    StyledLook look;
    look.size = control.size();
    look.pixelRatio = control.devicePixelRatioF();
    look.state = option.state;
    look.direction = option.direction;
    look.paletteKey = option.palette.cacheKey();
    look.colourGroup = option.palette.currentColorGroup();
    look.font = control.font();
    look.caption = caption;
    look.features = features;
    return look;
}

bool DrawsLooksAlike(const QStyle &style)
{
    const QString name = style.name();
    return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

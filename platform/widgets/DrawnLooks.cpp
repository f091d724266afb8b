/*
 * Supplies what DrawnLooks rests on: which parts of a control and its style option make up its
 * look, which styles draw one look the same each time, and whether a kept picture would land on
 * the screen pixel for pixel.
 */
#include "platform/widgets/DrawnLooks.h"

#include <QPaintEngine>
#include <QStyleOption>
#include <QTransform>

#include <cmath>

StyledLook StyledLook::of(const QWidget &control, const QStyleOption &option, const QString &caption, int features)
{
    StyledLook look;
    look.size = control.size();
    look.state = option.state;
    look.direction = option.direction;
    // The palette is compared by its cache key, so two palettes of equal colours but different
    // keys count as two looks.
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

bool ShowsPicturesAsDrawn(const QWidget &control, const QPainter &painter)
{
    // The style picks a picture's icons by the control's own pixel ratio.
    if (control.devicePixelRatioF() != 1)
        return false;
    const QTransform placement = painter.deviceTransform();
    // Only a shift by whole pixels is allowed: an offset such as 10.5 would resample the picture.
    if (placement.type() > QTransform::TxTranslate || placement.dx() != std::round(placement.dx())
        || placement.dy() != std::round(placement.dy()))
        return false;
    const QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *target = engine ? engine->paintDevice() : nullptr;
    if (!target || target->devType() != QInternal::Image || target->devicePixelRatioF() != 1)
        return false;
    const QImage::Format format = static_cast<const QImage *>(target)->format();
    // Only these two 32-bit formats; on fewer colours the style rounds each layer, not the
    // finished picture.
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

#include "platform/widgets/ZoomSlider.h"

ZoomSlider::ZoomSlider(QWidget *parent) : QSlider(Qt::Vertical, parent)
{
    // The value follows the thumb only when it is let go, so a drag raises Scroll while it
    // lasts and one Change at its end.
    setTracking(false);
    setTickPosition(QSlider::TicksRight);
    setTickInterval(1);
    setPageStep(1);
    setSingleStep(1);
    connect(this, &QSlider::valueChanged, this, &ZoomSlider::Change);
    connect(this, &QSlider::sliderMoved, this, &ZoomSlider::Scroll);
}

#include "platform/widgets/ThreeDFrame.h"

#include <QEvent>
#include <QStyleOptionGroupBox>

ThreeDFrame::ThreeDFrame(QWidget *parent)
    : QGroupBox(parent)
{
}

// The group box makes up its whole style option for every event it is sent, though it takes
// only its shortcut, hovering and keys from them: the paints beneath buttons pressed in it and
// the layout requests of its counter, sent at every frame step, go straight to the widget.
bool ThreeDFrame::event(QEvent *event)
{
    if (event->type() == QEvent::Paint || event->type() == QEvent::LayoutRequest)
        return QWidget::event(event);
    return QGroupBox::event(event);
}

void ThreeDFrame::changeEvent(QEvent *event)
{
    m_drawn.follow(*event);
    QGroupBox::changeEvent(event);
}

void ThreeDFrame::paintEvent(QPaintEvent *)
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    m_drawn.paint(*this, lookOf(option),
                  [&option](QStylePainter &painter) { painter.drawComplexControl(QStyle::CC_GroupBox, option); });
}

ThreeDFrame::Look ThreeDFrame::lookOf(const QStyleOptionGroupBox &option) const
{
    return {StyledLook::of(*this, option, option.text, int(option.features)), int(option.textAlignment), option.textColor,
            option.subControls, option.activeSubControls};
}

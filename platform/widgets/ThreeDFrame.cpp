#include "platform/widgets/ThreeDFrame.h"

#include <QEvent>
#include <QStyleOptionGroupBox>

ThreeDFrame::ThreeDFrame(QWidget *parent)
    : QGroupBox(parent)
{
}

void ThreeDFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        m_drawn.forget();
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
    Look look;
    look.styled = StyledLook::of(*this, option);
    look.caption = option.text;
    look.captionAlignment = int(option.textAlignment);
    look.captionColour = option.textColor;
    look.features = int(option.features);
    look.parts = option.subControls;
    look.activeParts = option.activeSubControls;
    return look;
}

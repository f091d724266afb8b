#include "platform/widgets/ThreeDFrame.h"

#include <QEvent>
#include <QStyleOptionGroupBox>

ThreeDFrame::ThreeDFrame(QWidget *parent)
    : QGroupBox(parent)
{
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

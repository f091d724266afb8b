/*
 * A push button with a settable picture and a 32-bit text colour, painted through DrawnLooks.
 * Every event is shown to m_drawn before the button handles it. paintEvent hands over the current
 * Look, built from the style option, so a change of styled state, icon or icon size counts as a
 * different look. Enter or Return clicks it, and a tool-tip change names a button that has no
 * text.
 */
#include "platform/widgets/ThreeDButton.h"

#include "platform/ColorValue.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStyleOptionButton>

ThreeDButton::ThreeDButton(QWidget *parent)
    : QPushButton(parent)
{
}

void ThreeDButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    setIcon(QIcon(picture));
    if (!picture.isNull())
        setIconSize(picture.deviceIndependentSize().toSize());
}

void ThreeDButton::setForeColor(quint32 color)
{
    m_foreColor = color;
    QPalette colors = palette();
    const QColor text = ColorValue::toQColor(color);
    // An invalid converted colour falls back to the default palette's button text. m_foreColor
    // keeps the raw value either way, so foreColor() reads back exactly what was set.
    colors.setColor(QPalette::ButtonText, text.isValid() ? text : QPalette().color(QPalette::ButtonText));
    setPalette(colors);
}

bool ThreeDButton::event(QEvent *event)
{
    m_drawn.follow(*event);
    const bool handled = QPushButton::event(event);
    // The tool-tip is read after QPushButton has processed the event, so toolTip() already holds
    // the new text.
    if (event->type() == QEvent::ToolTipChange)
        nameFromToolTip();
    return handled;
}

void ThreeDButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    m_drawn.paint(*this, lookOf(option),
                  [&option](QStylePainter &painter) { painter.drawControl(QStyle::CE_PushButton, option); });
}

ThreeDButton::Look ThreeDButton::lookOf(const QStyleOptionButton &option) const
{
    return {StyledLook::of(*this, option, option.text, int(option.features)), option.icon.cacheKey(), option.iconSize};
}

void ThreeDButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad modifier is ignored so keypad Enter also counts. Any other modifier, or an
    // auto-repeat, goes to the normal handling, so a held key clicks only once.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == 0 && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ThreeDButton::nameFromToolTip()
{
    // A picture-only button has no text to read aloud; its tool-tip says what it does.
    if (text().isEmpty())
        setAccessibleName(toolTip());
}

/*
 * Links controls into a tab chain, and makes Escape in a button's window click that button.
 */
#include "platform/widgets/WindowKeys.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QWidget>

namespace WindowKeys {

void SetTabOrder(const QList<QWidget *> &order)
{
    // Each adjacent pair is linked, so a list of one control or none changes nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void SetCancelButton(QAbstractButton *button)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), button->window());
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
}

} // namespace WindowKeys

/*
 * Wraps a check box or option so that screen readers read its caption and check mark and act on it
 * through click(), the path mouse and keyboard take. Action names are offered only while the
 * button is enabled, and doAction checks again, as a reader may use a name it read earlier.
 */
#include "platform/widgets/ClickingButtonAccessible.h"

#include "platform/widgets/MnemonicText.h"

#include <QAbstractButton>
#include <QCheckBox>

ClickingButtonAccessible::ClickingButtonAccessible(QAbstractButton *button, QAccessible::Role role)
    : QAccessibleWidget(button, role)
{
}

QAbstractButton *ClickingButtonAccessible::button() const
{
    return static_cast<QAbstractButton *>(widget());
}

QString ClickingButtonAccessible::text(QAccessible::Text kind) const
{
    // A set accessible name wins; otherwise the caption, without its access-key marker, names it.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
        return withoutMnemonic(button()->text());
    return QAccessibleWidget::text(kind);
}

QAccessible::State ClickingButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = button()->isCheckable();
    state.checked = button()->isChecked();
    state.pressed = button()->isDown();
    // Only a check box has a partial state; for an option the flag is left as the base state gave
    // it.
    if (const auto *box = qobject_cast<const QCheckBox *>(button()))
        state.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
    return state;
}

QStringList ClickingButtonAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << (button()->isCheckable() ? toggleAction() : pressAction());
    return names + QAccessibleWidget::actionNames();
}

void ClickingButtonAccessible::doAction(const QString &actionName)
{
    if (!widget()->isEnabled())
        return;
    if (actionName == toggleAction() || actionName == pressAction())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

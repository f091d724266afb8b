#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

// A check box or option as screen readers see it: its caption as its name, its check mark as
// its state, and a Toggle (or Press) action that clicks it, so that the same handler runs as
// for the mouse, the space bar or an access key.
class ClickingButtonAccessible : public QAccessibleWidget
{
public:
    ClickingButtonAccessible(QAbstractButton *button, QAccessible::Role role);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QAbstractButton *button() const;
};

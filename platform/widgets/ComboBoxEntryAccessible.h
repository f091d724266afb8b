#pragma once

#include "platform/widgets/AccessibleLeaf.h"

#include <QAccessibleActionInterface>
#include <QPointer>

class QComboBox;

// One entry of a list box as screen readers see it: its text as its name, chosen while it is
// the list's choice. Press or Toggle chooses it as a click on it in the opened list does, so
// the window acts on the choice at once.
class ComboBoxEntryAccessible : public AccessibleLeaf, public QAccessibleActionInterface
{
public:
    ComboBoxEntryAccessible(QComboBox *combo, int row);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    bool isChoosable() const;
    bool isListOpen() const;

    QPointer<QComboBox> m_combo;
    int m_row;
};

#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QWidget;

// A menu item (a command of a menu bar or of a menu) as screen readers see it: as Qt's own,
// except that Press answers the reader at once. It closes the open menus, as a click on the
// item does, and runs the command from the event loop afterwards, as a click on a toolbar
// button does: a command that opens a window and waits for it to close would otherwise keep
// the reader waiting for its answer until the window closed.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit MenuItemAccessible(QAction *action);

    // The item of an action that a menu or menu bar holds; nullptr for any other action.
    static MenuItemAccessible *forAction(QAction *action);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QWidget *owner() const;
    void press();
    void showMenu();

    QPointer<QAction> m_action;
};

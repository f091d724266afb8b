/*
 * Presents a menu action to accessibility clients as an item whose parent is the menu or menu bar
 * holding it, with its sub-menu, if any, as its only child. The owner is found again on each call
 * through the action's associated objects, so an action no menu holds reports invalid, and
 * geometry, focus and visibility are read from that owner. The item offers press for a command or
 * show-menu for a sub-menu; press closes open pop-up menus and queues the trigger, which checks
 * again that the action exists and is enabled.
 */
#include "platform/widgets/MenuItemAccessible.h"

#include "platform/widgets/MnemonicText.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

namespace {

bool isMenuWidget(const QObject *object)
{
    return qobject_cast<const QMenu *>(object) || qobject_cast<const QMenuBar *>(object);
}

// The menu or menu bar that holds the action; the first one, where several do.
QWidget *menuHolding(const QAction &action)
{
    // Being associated is not enough: the holder must also list the action among its own actions.
    for (QObject *holder : action.associatedObjects()) {
        if (isMenuWidget(holder) && static_cast<QWidget *>(holder)->actions().contains(&action))
            return static_cast<QWidget *>(holder);
    }
    return nullptr;
}

// The menus that are open, from the innermost out, as a click on one of their items closes
// them before its command runs.
void closeOpenMenus()
{
    // Stops at the first pop-up that is not a menu, and when hiding leaves the same pop-up active,
    // which would otherwise loop for ever.
    while (QWidget *popup = QApplication::activePopupWidget()) {
        if (!qobject_cast<QMenu *>(popup))
            return;
        popup->hide();
        if (QApplication::activePopupWidget() == popup)
            return;
    }
}

} // namespace

MenuItemAccessible::MenuItemAccessible(QAction *action) : m_action(action) {}

MenuItemAccessible *MenuItemAccessible::forAction(QAction *action)
{
    return action && menuHolding(*action) ? new MenuItemAccessible(action) : nullptr;
}

QWidget *MenuItemAccessible::owner() const
{
    return m_action ? menuHolding(*m_action) : nullptr;
}

bool MenuItemAccessible::isValid() const
{
    return owner() != nullptr;
}

QObject *MenuItemAccessible::object() const
{
    return m_action;
}

QWindow *MenuItemAccessible::window() const
{
    const QWidget *menu = owner();
    return menu ? menu->window()->windowHandle() : nullptr;
}

QAccessibleInterface *MenuItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(owner());
}

// A sub-menu's item holds the sub-menu.
QAccessibleInterface *MenuItemAccessible::child(int index) const
{
    if (index == 0 && m_action && m_action->menu())
        return QAccessible::queryAccessibleInterface(m_action->menu());
    return nullptr;
}

int MenuItemAccessible::childCount() const
{
    return m_action && m_action->menu() ? 1 : 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child && m_action && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
}

QAccessibleInterface *MenuItemAccessible::childAt(int x, int y) const
{
    QAccessibleInterface *menu = child(0);
    return menu && menu->rect().contains(x, y) ? menu : nullptr;
}

QString MenuItemAccessible::text(QAccessible::Text kind) const
{
    if (!m_action)
        return {};
    if (kind == QAccessible::Name)
        return withoutMnemonic(m_action->text());
    if (kind == QAccessible::Accelerator) {
        // Without a shortcut the mnemonic in the text stands in: "&Open" gives Alt+O, written as
        // the platform writes keys.
        const QKeySequence keys = m_action->shortcut().isEmpty() ? QKeySequence::mnemonic(m_action->text())
                                                                 : m_action->shortcut();
        return keys.toString(QKeySequence::NativeText);
    }
    return {};
}

void MenuItemAccessible::setText(QAccessible::Text, const QString &) {}

QRect MenuItemAccessible::rect() const
{
    QWidget *menu = owner();
    QRect area;
    if (auto *bar = qobject_cast<QMenuBar *>(menu))
        area = bar->actionGeometry(m_action);
    else if (auto *popup = qobject_cast<QMenu *>(menu))
        area = popup->actionGeometry(m_action);
    // Action geometry is relative to its owner; moving it by the owner's global origin gives
    // screen coordinates, and with no owner the empty area comes back unmoved.
    return menu ? area.translated(menu->mapToGlobal(QPoint(0, 0))) : area;
}

QAccessible::Role MenuItemAccessible::role() const
{
    return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const
{
    QAccessible::State state;
    QWidget *menu = owner();
    if (!menu)
        return state;
    state.invisible = !menu->testAttribute(Qt::WA_WState_Visible) || !m_action->isVisible();
    if (auto *bar = qobject_cast<QMenuBar *>(menu))
        state.focused = bar->activeAction() == m_action;
    else if (auto *popup = qobject_cast<QMenu *>(menu))
        state.focused = popup->activeAction() == m_action;
    state.hotTracked = menu->style()->styleHint(QStyle::SH_Menu_MouseTracking);
    // Separators are reported disabled, in line with the empty action list they get.
    state.disabled = m_action->isSeparator() || !m_action->isEnabled();
    state.checkable = m_action->isCheckable();
    state.checked = m_action->isChecked();
    return state;
}

void *MenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList MenuItemAccessible::actionNames() const
{
    if (!m_action || m_action->isSeparator())
        return {};
    return {m_action->menu() ? showMenuAction() : pressAction()};
}

void MenuItemAccessible::doAction(const QString &actionName)
{
    // A name this item does not offer, such as press on a sub-menu item, is ignored.
    if (!m_action || !m_action->isEnabled() || !actionNames().contains(actionName))
        return;
    if (actionName == pressAction())
        press();
    else
        showMenu();
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}

// The command runs once the reader has its answer, as it would after a click: on its own,
// not inside the reader's call.
void MenuItemAccessible::press()
{
    // Only a shown pop-up menu leads to closing; a press on a menu-bar item leaves the open menus
    // as they are.
    if (qobject_cast<QMenu *>(owner()) && owner()->isVisible())
        closeOpenMenus();
    // The lambda holds its own guarded pointer, so an action deleted before the queued call runs
    // is skipped; the action is also the call's context.
    QMetaObject::invokeMethod(
        m_action.data(),
        [action = m_action] {
            if (action && action->isEnabled())
                action->trigger();
        },
        Qt::QueuedConnection);
}

// Opens the sub-menu, or closes it where it is open.
void MenuItemAccessible::showMenu()
{
    // Reached only from doAction after its checks, so the action and its sub-menu exist here.
    QMenu *menu = m_action->menu();
    if (menu->isVisible()) {
        menu->hide();
        return;
    }
    if (auto *bar = qobject_cast<QMenuBar *>(owner()))
        bar->setActiveAction(m_action);
    else if (auto *popup = qobject_cast<QMenu *>(owner()))
        popup->setActiveAction(m_action);
}

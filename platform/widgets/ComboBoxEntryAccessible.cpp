/*
 * Stands for one row of a QComboBox, holding only a guarded pointer to the list and the row
 * number, so all it reports is read from the list when asked. A destroyed list or a row past the
 * list's count makes it invalid. Its place and visibility come from the popup view, which exists
 * only while the list is open. Choosing it replays a click in the popup: close, set the index,
 * emit activated and textActivated.
 */
#include "platform/widgets/ComboBoxEntryAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

ComboBoxEntryAccessible::ComboBoxEntryAccessible(QComboBox *combo, int row) : m_combo(combo), m_row(row) {}

// An entry outlives a shortened list only as an invalid one, which screen readers skip.
bool ComboBoxEntryAccessible::isValid() const
{
    // m_row is fixed when the entry is made, so rows removed before it change which text it reads;
    // only a row past the end makes it invalid.
    return m_combo && m_row < m_combo->count();
}

QObject *ComboBoxEntryAccessible::object() const
{
    return nullptr;
}

QWindow *ComboBoxEntryAccessible::window() const
{
    // An entry is shown within the list's top-level window, so it reports that window's handle.
    return m_combo ? m_combo->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ComboBoxEntryAccessible::parent() const
{
    return m_combo ? QAccessible::queryAccessibleInterface(m_combo.data()) : nullptr;
}

QString ComboBoxEntryAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name || !isValid())
        return {};
    return m_combo->itemText(m_row);
}

QRect ComboBoxEntryAccessible::rect() const
{
    // A closed list shows no rows, so each of its entries has an empty rectangle.
    if (!isListOpen())
        return {};
    const QAbstractItemView *view = m_combo->view();
    const QModelIndex index = m_combo->model()->index(m_row, m_combo->modelColumn(), m_combo->rootModelIndex());
    const QRect area = view->visualRect(index);
    // visualRect is in viewport coordinates; mapping its corner to global gives the screen
    // position readers expect.
    return QRect(view->viewport()->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::Role ComboBoxEntryAccessible::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State ComboBoxEntryAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    // selected follows the list's current index, so it changes with the choice without any notice
    // from this entry.
    state.selected = m_combo->currentIndex() == m_row;
    state.disabled = !isChoosable();
    // Only the opened list shows its entries.
    state.invisible = !isListOpen();
    state.offscreen = state.invisible;
    return state;
}

void *ComboBoxEntryAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the action interface is offered; any other type gives null, as the text comes through
    // text().
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList ComboBoxEntryAccessible::actionNames() const
{
    // A disabled list or a disabled row offers no actions, so a reader cannot choose what a click
    // could not.
    if (!isChoosable())
        return {};
    return {pressAction(), toggleAction()};
}

// What a click on the entry in the opened list does: the list closes, the entry becomes its
// choice, and the list reports it as activated.
void ComboBoxEntryAccessible::doAction(const QString &actionName)
{
    if (!isChoosable() || (actionName != pressAction() && actionName != toggleAction()))
        return;
    // Locals rather than members are used from here on: a handler run by these calls may destroy
    // the list, and this entry with it.
    const QPointer<QComboBox> combo = m_combo;
    const int row = m_row;
    combo->hidePopup();
    // Qt signals a changed index only when the row differs; activated below is emitted every time,
    // as for a click.
    combo->setCurrentIndex(row);
    if (combo) // a handler may have closed the window
        emit combo->activated(row);
    if (combo)
        emit combo->textActivated(combo->itemText(row));
}

QStringList ComboBoxEntryAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}

bool ComboBoxEntryAccessible::isChoosable() const
{
    if (!isValid() || !m_combo->isEnabled())
        return false;
    const QModelIndex index = m_combo->model()->index(m_row, m_combo->modelColumn(), m_combo->rootModelIndex());
    // A model can disable single rows; such a row cannot be chosen even in an enabled list.
    return index.flags().testFlag(Qt::ItemIsEnabled);
}

bool ComboBoxEntryAccessible::isListOpen() const
{
    return m_combo && m_combo->view() && m_combo->view()->isVisible();
}

/*
 * Presents a QComboBox to screen readers: named from a label where it has no name, its current
 * text as both value and read-only text, and one child per entry. Entry interfaces are made in
 * child() the first time each is asked for, registered with QAccessible so their ids stay fixed,
 * and deleted in the destructor. indexOfChild looks only at entries already made, so an entry
 * never fetched through child() has no index.
 */
#include "platform/widgets/ComboBoxAccessible.h"

#include "platform/widgets/ComboBoxEntryAccessible.h"
#include "platform/widgets/LabelBeside.h"
#include "platform/widgets/MnemonicText.h"

#include <QAbstractItemView>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLabel>

ComboBoxAccessible::ComboBoxAccessible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

ComboBoxAccessible::~ComboBoxAccessible()
{
    // A zero slot was never made; every other id was registered by child() and is deleted here.
    for (const QAccessible::Id entry : m_entries) {
        if (entry != 0)
            QAccessible::deleteAccessibleInterface(entry);
    }
}

QComboBox *ComboBoxAccessible::combo() const
{
    return static_cast<QComboBox *>(widget());
}

QString ComboBoxAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return readText();
    const QString text = QAccessibleWidget::text(kind);
    // Only an empty name falls back to the label; other kinds and a set name pass through.
    if (kind != QAccessible::Name || !text.isEmpty())
        return text;
    const QLabel *label = LabelBeside::of(*combo());
    return label ? withoutMnemonic(label->text()) : QString();
}

QString ComboBoxAccessible::readText() const
{
    return combo()->currentText();
}

void *ComboBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Handing out the text interface is what lets readers ask the list's text for its choice.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ComboBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // A list with no view yet counts as closed.
    state.expanded = combo()->view() && combo()->view()->isVisible();
    state.editable = combo()->isEditable();
    return state;
}

int ComboBoxAccessible::childCount() const
{
    return combo()->count();
}

QAccessibleInterface *ComboBoxAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Growing fills new slots with 0: asking first for entry 5 makes the vector 6 long with
    // entries 0 to 4 still unmade.
    if (m_entries.size() <= size_t(index))
        m_entries.resize(size_t(index) + 1, 0);
    QAccessible::Id &entry = m_entries[size_t(index)];
    if (entry == 0)
        entry = QAccessible::registerAccessibleInterface(new ComboBoxEntryAccessible(combo(), index));
    return QAccessible::accessibleInterface(entry);
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Bounded by childCount as well, so an entry past the end of a shortened list is not reported
    // as a child though its id lives on.
    for (size_t index = 0; index < m_entries.size() && int(index) < childCount(); ++index) {
        if (m_entries[index] != 0 && QAccessible::accessibleInterface(m_entries[index]) == child)
            return int(index);
    }
    return -1;
}

QAccessibleInterface *ComboBoxAccessible::childAt(int, int) const
{
    return nullptr;
}

// Open or close the list, as Qt's own list box does.
QStringList ComboBoxAccessible::actionNames() const
{
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void ComboBoxAccessible::doAction(const QString &actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Both actions toggle: a closed list opens, an open one closes.
    if (combo()->view() && combo()->view()->isVisible())
        combo()->hidePopup();
    else
        combo()->showPopup();
}

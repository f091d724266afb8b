#pragma once

#include "platform/widgets/ReadOnlyAccessibleText.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <vector>

class QComboBox;

// A list box (combo box) as screen readers see it: named by its purpose (its accessible name,
// the label it is the buddy of, or else the label beside it, as in Qt's own dialogs), with
// its choice as its value and as its text, and its entries as children that a Press or
// Toggle chooses as a click does. Qt's own names a list by its current text on Linux, so
// every list would be heard by its choice alone; readers ask a list's text for its choice.
class ComboBoxAccessible : public QAccessibleWidget, public ReadOnlyAccessibleText
{
public:
    explicit ComboBoxAccessible(QComboBox *combo);
    ~ComboBoxAccessible() override;
    ComboBoxAccessible(const ComboBoxAccessible &) = delete;
    ComboBoxAccessible &operator=(const ComboBoxAccessible &) = delete;

    QString text(QAccessible::Text kind) const override;
    using ReadOnlyAccessibleText::text;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    void *interface_cast(QAccessible::InterfaceType type) override;

protected:
    QString readText() const override;

private:
    QComboBox *combo() const;

    // Entries made the first time a screen reader asks for them, kept while the list lives.
    mutable std::vector<QAccessible::Id> m_entries;
};

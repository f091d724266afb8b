#pragma once

#include <QAccessibleInterface>

// What every screen-reader item without children of its own shares (a list's entry, a cell
// of a report): it holds nothing, and readers cannot change its text.
class AccessibleLeaf : public QAccessibleInterface
{
public:
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
};

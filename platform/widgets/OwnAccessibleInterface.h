#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>

// Gives every widget of the class Widget the screen-reader interface that makeInterface
// makes, in place of Qt's. Each widget calls it when it is made, so the factory is in place
// before anything asks for the interface.
template<typename Widget, QAccessibleInterface *(*makeInterface)(Widget *)>
void useOwnAccessibleInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
            if (className == QLatin1String(Widget::staticMetaObject.className()) && object && object->isWidgetType())
                return makeInterface(static_cast<Widget *>(object));
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

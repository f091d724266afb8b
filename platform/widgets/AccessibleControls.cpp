#include "platform/widgets/AccessibleControls.h"

#include "platform/widgets/ClickingButtonAccessible.h"

#include <QAccessible>
#include <QCheckBox>
#include <QRadioButton>

namespace {

// Asked before Qt's own factory, which was installed earlier.
QAccessibleInterface *clickingButtons(const QString &className, QObject *object)
{
    if (className == QLatin1String("QCheckBox"))
        return new ClickingButtonAccessible(static_cast<QCheckBox *>(object), QAccessible::CheckBox);
    if (className == QLatin1String("QRadioButton"))
        return new ClickingButtonAccessible(static_cast<QRadioButton *>(object), QAccessible::RadioButton);
    return nullptr;
}

} // namespace

namespace AccessibleControls {

void Install()
{
    QAccessible::installFactory(clickingButtons);
}

} // namespace AccessibleControls

#include "platform/widgets/AccessibleControls.h"

#include "platform/widgets/ClickingButtonAccessible.h"
#include "platform/widgets/ComboBoxAccessible.h"
#include "platform/widgets/MenuItemAccessible.h"
#include "platform/widgets/WindowAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>

namespace {

// Asked before Qt's own factory, which was installed earlier.
QAccessibleInterface *ownControls(const QString &className, QObject *object)
{
    if (className == QLatin1String("QCheckBox"))
        return new ClickingButtonAccessible(static_cast<QCheckBox *>(object), QAccessible::CheckBox);
    if (className == QLatin1String("QRadioButton"))
        return new ClickingButtonAccessible(static_cast<QRadioButton *>(object), QAccessible::RadioButton);
    if (className == QLatin1String("QComboBox"))
        return new ComboBoxAccessible(static_cast<QComboBox *>(object));
    // Qt's menus ask for their items' interfaces before they make their own.
    if (className == QLatin1String("QAction"))
        return MenuItemAccessible::forAction(static_cast<QAction *>(object));
    // Reached only by widgets that no more particular interface claimed.
    if (className == QLatin1String("QDialog"))
        return new WindowAccessible(static_cast<QDialog *>(object));
    if (className == QLatin1String("QWidget"))
        return new WindowAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

namespace AccessibleControls {

void Install()
{
    QAccessible::installFactory(ownControls);
}

} // namespace AccessibleControls

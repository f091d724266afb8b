#pragma once

#include <QString>

class QWidget;

// Creates a control under the name its window knows it by, which is also the name tests and
// screen-reader tools find it under.
template<typename Control>
Control *namedControl(QWidget *parent, const char *name)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

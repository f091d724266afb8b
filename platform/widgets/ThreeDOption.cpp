#include "platform/widgets/ThreeDOption.h"

ThreeDOption::ThreeDOption(QWidget *parent)
    : QRadioButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (isChecked())
            emit optionClicked(true);
    });
}

void ThreeDOption::setValue(bool value)
{
    if (value) {
        setChecked(true);
        emit optionClicked(true);
        return;
    }
    // Qt keeps the one checked option of a group checked; code may clear it all the same.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

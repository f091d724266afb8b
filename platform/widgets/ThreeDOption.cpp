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
        m_settingValue = true;
        setChecked(true);
        m_settingValue = false;
        emit optionClicked(true);
        return;
    }
    // Qt keeps the one checked option of a group checked; code may clear it all the same.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

// Runs for every selection that is not a click: setValue raises the handler itself; any
// other (a screen reader's Toggle action) raises it here.
void ThreeDOption::checkStateSet()
{
    QRadioButton::checkStateSet();
    if (isChecked() && !m_settingValue)
        emit optionClicked(true);
}

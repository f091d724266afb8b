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
        m_selecting = true;
        setChecked(true);
        m_selecting = false;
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
    if (isChecked() && !m_selecting)
        emit optionClicked(true);
}

// Every click, also click() from code or a screen reader, checks the option here and raises
// the handler through clicked, once.
void ThreeDOption::nextCheckState()
{
    m_selecting = true;
    QRadioButton::nextCheckState();
    m_selecting = false;
}

#pragma once

#include <QRadioButton>

// The 3-D option button. Options with the same parent exclude each other. Setting Value to
// true from code raises optionClicked as the user's click does, so that the window's
// handler runs either way (the window guards it with its own busy flag where it must not).
// A screen reader's Toggle action selects the option as a click does, handler included.
class ThreeDOption : public QRadioButton
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE setValue)

public:
    explicit ThreeDOption(QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

    bool value() const { return isChecked(); }
    void setValue(bool value);

protected:
    void checkStateSet() override;
    void nextCheckState() override;

signals:
    // Raised when the option is selected, by the user or by setValue(true); value is the
    // option's new value.
    void optionClicked(bool value);

private:
    bool m_selecting = false; // setValue or a click selects it and raises the handler itself
};

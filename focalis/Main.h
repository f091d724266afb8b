#pragma once

#include <QWidget>

class QLabel;
class QTimer;
class ThreeDPanel;
struct FocalisState;

// The calculator's splash window and start object: fixes the interface language, reads
// the lens table, and after 2500 ms opens the calculator and closes itself.
class Main : public QWidget
{
    Q_OBJECT

public:
    static constexpr int revisionNumber = 104;
    static constexpr int splashMilliseconds = 2500;

    // lensTablePath: where LENSINFO.DTA is looked for (empty: no table).
    Main(FocalisState &state, const QString &lensTablePath, QWidget *parent = nullptr);

    void SetWindowLanguage();
    void Timer1_Timer();

    ThreeDPanel *SSPanel1;
    ThreeDPanel *SSPanel2;
    ThreeDPanel *SSPanel3;
    ThreeDPanel *SSPanel4;
    ThreeDPanel *SSPanel5;
    ThreeDPanel *SSPanel6;
    QLabel *Label1;
    QLabel *Image11;
    QTimer *Timer1;

signals:
    // The calculator window has been created and shown.
    void calculatorShown(QWidget *calculator);

private:
    void createControls();
    void Form_Load(const QString &lensTablePath);

    FocalisState &m_state;
};

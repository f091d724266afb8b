#pragma once

#include <QWidget>

class MainMDI;
class QLabel;
class QTimer;
class ThreeDPanel;
struct ViewerState;

// The splash window that starts Viewer: it fixes the language, reads the settings and the
// start-up file, and after two seconds shows the frame window and closes itself.
class Main : public QWidget
{
    Q_OBJECT

public:
    static constexpr int splashMilliseconds = 2000;

    // argumentText: everything after the program name on the command line.
    Main(ViewerState &state, MainMDI &frame, const QString &argumentText);

    void Form_Load();
    void Form_Activate();
    void SetWindowLanguage();
    void FixMainLogoPict();
    void LoadINI();
    void Timer1_Timer();

    // The start-up file named by the command-line text: without its quotes when the text
    // both starts and ends with one, else the text as it stands.
    static QString StartFileFromCommandLine(const QString &argumentText);

    ThreeDPanel *SSPanel1 = nullptr;
    QLabel *Label1 = nullptr;
    ThreeDPanel *SSPanel3 = nullptr;
    ThreeDPanel *SSPanel4 = nullptr;
    QLabel *Image11 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    ViewerState &m_state;
    MainMDI &m_frame;
    QString m_argumentText;
    bool m_timerFired = false;
};

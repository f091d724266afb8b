#pragma once

#include <QDialog>

class MainMDI;
class QLabel;
class ThreeDButton;
class ThreeDPanel;
struct ViewerState;

// The About box: product title, version, the maker's notice and contact lines. Modal; on
// displays of 256 colours or fewer it shows the view in the first palette while it is open.
class About : public QDialog
{
    Q_OBJECT

public:
    About(ViewerState &state, MainMDI &frame);

    void SetWindowLanguage();
    void Form_Load();
    void Command1_Click();

    ThreeDPanel *SSPanel11 = nullptr;
    ThreeDPanel *SSPanel7 = nullptr;
    ThreeDPanel *SSPanel4 = nullptr;
    QLabel *Image1 = nullptr;
    ThreeDButton *Command1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Activate();
    void Form_Unload();

    ViewerState &m_state;
    MainMDI &m_frame;
    bool m_unloaded = false;
};

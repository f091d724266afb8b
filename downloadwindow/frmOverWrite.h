#pragma once

#include "downloadwindow/DownloadTexts.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The question a download asks before it replaces a local file: the prompt with the file
// name, and five answers. Each button writes its answer (1 Yes .. 5 Cancel) into the download
// window's answer box and closes the dialog; the close box writes nothing, leaving the "-1"
// the caller set.
class frmOverWrite : public QWidget
{
    Q_OBJECT

public:
    static constexpr int GapTwips = 30;

    frmOverWrite(DownloadProgram program, QLineEdit &answerBox, QWidget *parent = nullptr);

    void SetWindowLanguage();
    // Sets the file name's caption and lays the prompt line out again.
    void SetFileName(const QString &name);

    void cmdYes_Click();
    void cmdYesAll_Click();
    void cmdNo_Click();
    void cmdNoAll_Click();
    void cmdCancel_Click();

    QLabel *Image1;
    QLabel *Label2;
    QLabel *lblFName;
    QLabel *Label1;
    QPushButton *cmdYes;
    QPushButton *cmdYesAll;
    QPushButton *cmdNo;
    QPushButton *cmdNoAll;
    QPushButton *cmdCancel;

private:
    void createControls();
    void answer(int value);
    void lblFName_Change();
    void layOutPromptLine();
    int measureTwips(const QString &text) const;

    DownloadProgram m_program;
    QLineEdit &m_answerBox;
};

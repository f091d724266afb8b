#pragma once

#include <QDialog>

class Printers;
class QListWidget;
class QPushButton;
struct ViewerState;

// The printer choice dialog: lists the installed printers with the program's current one
// selected and hands the chosen device name to its caller in gPrinterName (empty when
// none). Modal, made afresh for each showing.
class frmPrinter : public QDialog
{
    Q_OBJECT

public:
    frmPrinter(ViewerState &state, Printers &printers, QWidget *parent = nullptr);

    void SetWindowLanguage();
    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

private:
    void centreOnScreen();

    ViewerState &m_state;
    Printers &m_printers;
};

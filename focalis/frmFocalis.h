#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class ReportSheet;
class ReportSheetView;
class ThreeDButton;
class ThreeDFrame;
struct FocalisState;

// The lens calculator: lens, detector, distance and target inputs on the left, the report
// sheet on the right. Calculate and Print are enabled only while the inputs are complete;
// Enter moves along a fixed chain of inputs; F5 calculates and F8 prints.
class frmFocalis : public QWidget
{
    Q_OBJECT

public:
    explicit frmFocalis(const FocalisState &state, QWidget *parent = nullptr);

    // Whether a printer is installed; where none is, Print writes a PDF file. Tests replace it.
    std::function<bool()> printersInstalled;

    ReportSheet &sheet() const;

    void SetWindowLanguage();
    void BuildLens();
    void CheckButtons();
    static void SetText(QLineEdit *box);

    void Combo1_Click();
    void Combo2_Click();
    void Combo4_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // Controls, named as the window has always named them.
    ThreeDFrame *Frame1;
    QComboBox *Combo1;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLabel *Label6;
    QLabel *Label7;
    QLabel *Label8;
    QLabel *lblFocusUS;
    QLabel *lblFocusMetric;
    ThreeDFrame *Frame5;
    QLineEdit *txtDetectorW;
    QLineEdit *txtDetectorH;
    QLabel *Label1;
    QLabel *Label2;
    ThreeDFrame *Frame2;
    QLineEdit *txtDistTarget;
    QComboBox *Combo2;
    ThreeDFrame *Frame3;
    QLineEdit *txtTargetWidth;
    QLineEdit *txtTargetHeight;
    QComboBox *Combo4;
    QLabel *Label5;
    QLabel *Label4;
    ThreeDButton *Command1;
    ThreeDButton *Command3;
    ThreeDButton *Command2;
    ReportSheetView *F1Book1;
    QLabel *Image1;
    QLabel *Label3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void placeControls();
    void setTabOrder();
    void connectHandlers();
    void nameControlsForScreenReaders();
    void Form_Load();

    bool handleEnter(QObject *from);
    bool handleFunctionKey(int key);
    void moveFocus(QWidget *to);
    void lockLensFields(bool locked);
    void PrintReport();
    void PrintToPdf();

    const FocalisState &m_state;
    bool m_shownOnce = false;
};

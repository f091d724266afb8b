#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Finds the texts that a window cannot show whole: the caption of a label, panel, frame,
// button or option, every entry of a combo box, a status-bar panel and every cell of a
// sheet, each measured in its control's own font against the room that the control, and
// every container around it, gives the text. Only controls that the user can see count.
namespace TextFit {

struct CutText
{
    QString control; // object name, with the index of a control array: Label1(3); a sheet cell: F1Book1!D26
    QString text;
    int needed = 0; // pixels the text needs
    int room = 0; // pixels the control gives it
};

QList<CutText> cutTexts(const QWidget &window);

// A control as failures name it: its object name, with the index of a control array.
QString controlName(const QWidget &control);

// Qt's own parts of a control (a spin box's line edit, a list's scroll bars) belong to the
// control, which names them and acts for them.
bool isPartOfQtControl(const QWidget &control);

// The object names of the shown controls that the user can reach or work (by the Tab key, a
// click or a screen-reader action), and of the shown pictures, that screen readers find
// without a name: neither a caption nor an accessible name nor a tool-tip.
QStringList unnamedControls(const QWidget &window);

// The controls that share a frame or panel and a name, so that a screen reader cannot tell
// them apart: "Text1, Text2: "Lens"".
QStringList sameNamedControls(const QWidget &window);

// "window MainMDI, control Combo1, language German: "HOT IRON" needs 52 pixels, has 44"
QString describe(const QString &window, const QString &language, const CutText &cut);

// One test failure for each cut text of the window, naming window, control, language and
// text, and one for each unnamed control. The window must be shown so that its layouts have
// placed every control.
void ExpectTextsFit(const QWidget &window, const QString &language);

} // namespace TextFit

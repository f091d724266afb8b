/*
 * Runs the lens calculator window. It builds its controls, places them from fixed twip coordinates
 * and fills the lens list from the shared state. Calculate and Print stay enabled only while a
 * lens, both units and positive field-of-view, detector and distance values are present. Choosing
 * a lens fills its detector size, angles and focus text, and locks those boxes unless the last
 * entry is chosen. Calculate writes the parsed inputs into the report sheet, and Print sends the
 * sheet's print area to a printer, or to a PDF file when none is installed. An event filter on
 * every child moves Enter along a fixed chain of inputs and handles F5 and F8 wherever the focus
 * is.
 */
#include "focalis/frmFocalis.h"

#include "common/LangStrings.h"
#include "common/NumberFormat.h"
#include "common/ParseNumber.h"
#include "focalis/FocalisLogo.h"
#include "focalis/FocalisState.h"
#include "focalis/LensCalculation.h"
#include "focalis/ReportLayout.h"
#include "platform/Dialogs.h"
#include "platform/widgets/NamedControl.h"
#include "common/RegionalSettings.h"
#include "platform/ReportSheet.h"
#include "platform/WholeFileWriter.h"
#include "platform/widgets/PdfOutput.h"
#include "platform/widgets/ReportPrinter.h"
#include "platform/widgets/ReportSheetView.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDFrame.h"
#include "platform/widgets/WindowKeys.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

namespace {

// Control geometry is given in twips, and dividing by 15 gives pixels: 4080 twips is 272 pixels.
constexpr int twipsPerPixel = 15;
// The distance and target units, in the order of their texts in SetWindowLanguage: inches, feet,
// millimeters, meters.
constexpr int unitCount = 4;

// Each value is divided on its own with integer division, so a left of 45 twips gives pixel 3 and
// a height of 300 twips gives 20 pixels.
void placeTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(left / twipsPerPixel, top / twipsPerPixel, width / twipsPerPixel, height / twipsPerPixel);
}

// Both the main Return key and the keypad Enter count as Enter.
bool isEnterKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

frmFocalis::frmFocalis(const FocalisState &state, QWidget *parent)
    : QWidget(parent)
    , printersInstalled(&ReportPrinter::hasInstalledPrinter)
    , m_state(state)
{
    // The order matters: controls must exist before they are placed, ordered and connected.
    // Form_Load comes after connectHandlers, so its lens and unit selections raise the click
    // handlers.
    setObjectName(QStringLiteral("frmFocalis"));
    // The window deletes itself once closed, so Command2_Click ends its life.
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    placeControls();
    setTabOrder();
    connectHandlers();
    Form_Load();
}

ReportSheet &frmFocalis::sheet() const
{
    // Valid only after createControls has made F1Book1; createControls itself calls this just
    // after creating it.
    return *F1Book1->sheet();
}

void frmFocalis::createControls()
{
    Image1 = namedControl<QLabel>(this, "Image1");
    Image1->setPixmap(FocalisLogo());
    Image1->setScaledContents(true);
    Label3 = namedControl<QLabel>(this, "Label3");
    Label3->setAlignment(Qt::AlignCenter);

    Frame1 = namedControl<ThreeDFrame>(this, "Frame1");
    Combo1 = namedControl<QComboBox>(Frame1, "Combo1");
    Text1 = namedControl<QLineEdit>(Frame1, "Text1");
    Text2 = namedControl<QLineEdit>(Frame1, "Text2");
    Label6 = namedControl<QLabel>(Frame1, "Label6");
    Label7 = namedControl<QLabel>(Frame1, "Label7");
    Label8 = namedControl<QLabel>(Frame1, "Label8");
    lblFocusUS = namedControl<QLabel>(Frame1, "lblFocusUS");
    lblFocusMetric = namedControl<QLabel>(Frame1, "lblFocusMetric");

    Frame5 = namedControl<ThreeDFrame>(this, "Frame5");
    txtDetectorW = namedControl<QLineEdit>(Frame5, "txtDetectorW");
    // The detector size reads 320 by 240 until a lens fills it in.
    txtDetectorW->setText(QStringLiteral("320"));
    txtDetectorH = namedControl<QLineEdit>(Frame5, "txtDetectorH");
    txtDetectorH->setText(QStringLiteral("240"));
    Label1 = namedControl<QLabel>(Frame5, "Label1");
    Label2 = namedControl<QLabel>(Frame5, "Label2");

    Frame2 = namedControl<ThreeDFrame>(this, "Frame2");
    txtDistTarget = namedControl<QLineEdit>(Frame2, "txtDistTarget");
    Combo2 = namedControl<QComboBox>(Frame2, "Combo2");

    Frame3 = namedControl<ThreeDFrame>(this, "Frame3");
    txtTargetWidth = namedControl<QLineEdit>(Frame3, "txtTargetWidth");
    txtTargetHeight = namedControl<QLineEdit>(Frame3, "txtTargetHeight");
    Combo4 = namedControl<QComboBox>(Frame3, "Combo4");
    Label5 = namedControl<QLabel>(Frame3, "Label5");
    Label4 = namedControl<QLabel>(Frame3, "Label4");

    // The unit lists hold their four entries from the start, with none selected; the
    // language only replaces their texts.
    for (QComboBox *units : {Combo2, Combo4}) {
        // The blocker keeps filling and clearing the list from raising currentIndexChanged.
        const QSignalBlocker quiet(units);
        for (int i = 0; i < unitCount; ++i)
            units->addItem(QString());
        units->setCurrentIndex(-1);
    }

    Command1 = namedControl<ThreeDButton>(this, "Command1");
    Command3 = namedControl<ThreeDButton>(this, "Command3");
    Command2 = namedControl<ThreeDButton>(this, "Command2");
    // Calculate and Print start disabled, and CheckButtons enables them once the inputs are
    // complete.
    Command1->setEnabled(false);
    Command3->setEnabled(false);
    // No button takes Enter as a default press, which leaves Enter to the event filter.
    for (ThreeDButton *button : {Command1, Command3, Command2})
        button->setAutoDefault(false);

    F1Book1 = namedControl<ReportSheetView>(this, "F1Book1");
    // The template writes the English labels; SetWindowLanguage replaces them with the interface
    // language in Form_Load.
    ReportLayout::applyTemplate(sheet());
    const QString separator = RegionalSettings::current().decimalSeparator();
    // An empty regional separator falls back to a point; otherwise only its first character is
    // used.
    sheet().setDecimalSeparator(separator.isEmpty() ? QLatin1Char('.') : separator.front());
}

void frmFocalis::placeControls()
{
    // 13860 by 7635 twips gives a fixed client area of 924 by 509 pixels.
    const QSize client(13860 / twipsPerPixel, 7635 / twipsPerPixel);
    setFixedSize(client);
    // The window is centred on the primary screen's available area; with no screen, its position
    // is left as it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(client.width() / 2, client.height() / 2));

    placeTwips(Image1, 45, 30, 4080, 1425);
    placeTwips(Label3, 75, 1125, 4020, 300);
    placeTwips(Frame1, 210, 1500, 3705, 2220);
    // Coordinates of controls created inside a frame are relative to that frame, not to the
    // window.
    placeTwips(Combo1, 420, 210, 3195, 315);
    placeTwips(Label6, 405, 630, 1410, 195);
    placeTwips(Label7, 2340, 630, 1275, 195);
    placeTwips(Text1, 765, 900, 735, 330);
    placeTwips(Text2, 2610, 900, 735, 330);
    placeTwips(Label8, 120, 1320, 3435, 165);
    placeTwips(lblFocusUS, 120, 1590, 3435, 225);
    placeTwips(lblFocusMetric, 120, 1890, 3435, 225);
    placeTwips(Frame5, 210, 3750, 3705, 990);
    placeTwips(Label1, 360, 225, 915, 195);
    placeTwips(Label2, 2220, 225, 885, 195);
    placeTwips(txtDetectorW, 270, 540, 1095, 330);
    placeTwips(txtDetectorH, 2115, 540, 1095, 330);
    placeTwips(Frame2, 210, 4755, 3705, 810);
    placeTwips(txtDistTarget, 270, 285, 1095, 330);
    placeTwips(Combo2, 1800, 285, 1455, 315);
    placeTwips(Frame3, 210, 5610, 3705, 1425);
    placeTwips(Label5, 720, 255, 915, 195);
    placeTwips(Label4, 2070, 255, 945, 195);
    placeTwips(txtTargetWidth, 630, 510, 1095, 330);
    placeTwips(txtTargetHeight, 1995, 510, 1095, 330);
    placeTwips(Combo4, 1155, 1035, 1455, 315);
    placeTwips(Command1, 60, 7140, 1305, 465);
    placeTwips(Command3, 1425, 7140, 1305, 465);
    placeTwips(Command2, 2790, 7140, 1305, 465);
    placeTwips(F1Book1, 4170, 0, 9645, 7620);
}

void frmFocalis::setTabOrder()
{
    WindowKeys::SetTabOrder({Command1, Command3, Command2, F1Book1, Text2, Text1, Combo1, txtDetectorH, txtDetectorW,
                             Combo4, txtTargetHeight, txtTargetWidth, Combo2, txtDistTarget});
}

void frmFocalis::connectHandlers()
{
    // A selection made by code raises the same handler as the user's.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmFocalis::Combo1_Click);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &frmFocalis::Combo2_Click);
    connect(Combo4, &QComboBox::currentIndexChanged, this, &frmFocalis::Combo4_Click);
    connect(Command1, &QAbstractButton::clicked, this, &frmFocalis::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &frmFocalis::Command2_Click);
    connect(Command3, &QAbstractButton::clicked, this, &frmFocalis::Command3_Click);
    // Any edit in a numeric box runs CheckButtons again, so the buttons follow every keystroke.
    for (QLineEdit *box : {Text1, Text2, txtDetectorW, txtDetectorH, txtDistTarget, txtTargetWidth, txtTargetHeight})
        connect(box, &QLineEdit::textChanged, this, &frmFocalis::CheckButtons);
    // Enter, F5 and F8 are seen before whichever control has the focus.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
}

void frmFocalis::Form_Load()
{
    SetWindowLanguage();
    BuildLens();

    // An out-of-range or negative default selects the last entry: with 5 entries and gDefaultLens
    // 9, index 4 is chosen. With an empty list, last is -1 and nothing is selected.
    const int last = Combo1->count() - 1;
    const int defaultLens = m_state.gDefaultLens;
    // This selection raises Combo1_Click, which fills the lens fields and runs CheckButtons.
    Combo1->setCurrentIndex((defaultLens < 0 || defaultLens > last) ? last : defaultLens);

    // Any language index other than 0 starts both unit lists on meters, and index 0 on feet. Each
    // selection raises Combo2_Click or Combo4_Click, which set the unit tool tips.
    const int defaultUnit = m_state.gLangIndex != 0 ? Meters : Feet;
    Combo2->setCurrentIndex(defaultUnit);
    Combo4->setCurrentIndex(defaultUnit);
}

// The boxes of a frame would all read as the frame's caption; each gets the caption and what
// tells it apart.
void frmFocalis::nameControlsForScreenReaders()
{
    // Joins a frame caption and a label: "Lens" and "Degrees Horizontal" give "Lens – Degrees
    // Horizontal".
    const auto named = [](const ThreeDFrame *frame, const QLabel *label) {
        return frame->caption() + QStringLiteral(" – ") + label->text();
    };
    Combo1->setAccessibleName(Frame1->caption());
    Text1->setAccessibleName(named(Frame1, Label6));
    Text2->setAccessibleName(named(Frame1, Label7));
    txtDetectorW->setAccessibleName(named(Frame5, Label1));
    txtDetectorH->setAccessibleName(named(Frame5, Label2));
    txtDistTarget->setAccessibleName(Frame2->caption());
    // Combo2 shares Frame2's caption with txtDistTarget, so it is named by its tool tip to tell
    // the two apart.
    Combo2->setAccessibleName(Combo2->toolTip());
    txtTargetWidth->setAccessibleName(named(Frame3, Label5));
    txtTargetHeight->setAccessibleName(named(Frame3, Label4));
    Combo4->setAccessibleName(Combo4->toolTip());
    F1Book1->setAccessibleName(GetLangString(170, QStringLiteral("Lens Report")));
}

void frmFocalis::SetWindowLanguage()
{
    setWindowTitle(GetLangString(130, QStringLiteral("Lens Calculator")));
    Frame1->setCaption(GetLangString(129, QStringLiteral("Lens")));
    Combo1->setToolTip(GetLangString(135, QStringLiteral("Select Camera / Lens")));
    Text1->setToolTip(GetLangString(113, QStringLiteral("Enter Lens Horizontal Field of View in Degrees")));
    Text2->setToolTip(GetLangString(114, QStringLiteral("Enter Lens Vertical Field of View  in Degrees")));
    Label6->setText(GetLangString(105, QStringLiteral("Degrees Horizontal")));
    Label7->setText(GetLangString(106, QStringLiteral("Degrees Vertical")));
    Label8->setText(GetLangString(125, QStringLiteral("Focus Parameters")));
    Frame5->setCaption(GetLangString(107, QStringLiteral("Detector Pixels")));
    txtDetectorW->setToolTip(GetLangString(109, QStringLiteral("Enter Camera Horizontal Detector Size (in pixels)")));
    txtDetectorH->setToolTip(GetLangString(110, QStringLiteral("Enter Camera Vertical Detector Size (in pixels)")));
    Label1->setText(GetLangString(126, QStringLiteral("Horizontal")));
    Label2->setText(GetLangString(141, QStringLiteral("Vertical")));
    Frame2->setCaption(GetLangString(108, QStringLiteral("Distance to Target")));
    txtDistTarget->setToolTip(GetLangString(111, QStringLiteral("Enter Distance to Target in")));
    Combo2->setToolTip(GetLangString(136, QStringLiteral("Select Distance to Target Units")));
    Frame3->setCaption(GetLangString(138, QStringLiteral("Target Size")));
    txtTargetWidth->setToolTip(GetLangString(116, QStringLiteral("Enter Target Horizontal Size")));
    txtTargetHeight->setToolTip(GetLangString(118, QStringLiteral("Enter Target Vertical Size")));
    Combo4->setToolTip(GetLangString(139, QStringLiteral("Target Size Units")));
    Label5->setText(GetLangString(126, QStringLiteral("Horizontal")));
    Label4->setText(GetLangString(141, QStringLiteral("Vertical")));
    // This must follow every caption, label and tool tip it reads; called earlier, it would name
    // the controls with the old texts.
    nameControlsForScreenReaders();
    Command1->setCaption(GetLangString(123, QStringLiteral("F5 - Calculate")));
    Command1->setToolTip(GetLangString(102, QStringLiteral("Calculate Camera / Lens Information")));
    Command3->setCaption(GetLangString(124, QStringLiteral("F8 - Print")));
    Command3->setToolTip(GetLangString(134, QStringLiteral("Print Calculated Results")));
    Command2->setCaption(GetLangString(121, QStringLiteral("Exit")));
    Command2->setToolTip(GetLangString(122, QStringLiteral("Exit Program")));
    // One notice text serves as both the logo's tool tip and Label3's text.
    const QString notice = GetLangString(104, QString());
    Image1->setToolTip(notice);
    Image1->setAccessibleName(GetLangString(193, QStringLiteral("Pyrelle Focalis")));
    Label3->setText(notice);

    // Each unit's position in the list is the unit index that Command1_Click passes to the
    // calculation.
    const std::pair<int, const char *> units[unitCount] = {
        {158, "Inches"}, {159, "Feet"}, {160, "Millimeters"}, {161, "Meters"}};
    for (QComboBox *list : {Combo2, Combo4}) {
        // The count check keeps setItemText within the entries the list holds.
        for (int i = 0; i < unitCount && i < list->count(); ++i)
            list->setItemText(i, GetLangString(units[i].first, QString::fromLatin1(units[i].second)));
    }

    // Rewrites the column B labels and column D units over the template's English texts.
    ReportLayout::writeLabels(sheet(), &GetLangString);
}

void frmFocalis::BuildLens()
{
    // Filling the list selects nothing: the caller chooses the lens, which raises the choice.
    const QSignalBlocker quiet(Combo1);
    Combo1->clear();
    // gLensCount is the last index to add, capped at the table's last index. With gLensCount 7 and
    // a 5-entry table, min(7, 4) adds entries 0 to 4. An empty table gives -1 and adds nothing.
    const int count = std::min<qsizetype>(m_state.gLensCount, m_state.gLensInfo.size() - 1);
    for (int i = 0; i <= count; ++i)
        Combo1->addItem(m_state.gLensInfo[i].Name);
    // Leaves nothing selected, so no choice survives a rebuild.
    Combo1->setCurrentIndex(-1);
}

void frmFocalis::CheckButtons()
{
    // ParseNumber must give a value above zero. The target width and height are not among the
    // checks.
    const auto positive = [](const QLineEdit *box) { return ParseNumber(box->text()) > 0; };
    const bool ok = Combo1->currentIndex() >= 0 && Combo2->currentIndex() >= 0 && Combo4->currentIndex() >= 0
                    && positive(txtDetectorW) && positive(txtDetectorH) && positive(txtDistTarget)
                    && positive(Text1) && positive(Text2);
    Command1->setEnabled(ok);
    Command3->setEnabled(ok);
}

void frmFocalis::SetText(QLineEdit *box)
{
    // Selecting the whole text lets typing replace it; eventFilter calls this on each focus-in of
    // a line edit.
    box->setSelection(0, int(box->text().size()));
}

void frmFocalis::Combo1_Click()
{
    const int i = Combo1->currentIndex();
    // A cleared selection (-1), or an index past the lens table, only refreshes the buttons and
    // leaves the fields as they were.
    if (i < 0 || i >= m_state.gLensInfo.size()) {
        CheckButtons();
        return;
    }
    const LensInfo &lens = m_state.gLensInfo[i];
    txtDetectorW->setText(QString::number(lens.DetW));
    txtDetectorH->setText(QString::number(lens.DetH));
    // A lens with no US focus text shows "Unknown" and no metric text, whatever its metric text
    // holds.
    if (lens.FocusUS.isEmpty()) {
        lblFocusUS->setText(QStringLiteral("Unknown"));
        lblFocusMetric->clear();
    } else {
        lblFocusUS->setText(lens.FocusUS);
        lblFocusMetric->setText(lens.FocusMetric);
    }
    // A zero angle leaves the box empty for the user to fill; any other angle is formatted by
    // FormatNumber with 1.
    Text1->setText(lens.HFov != 0.0f ? FormatNumber(lens.HFov, 1) : QString());
    Text2->setText(lens.VFov != 0.0f ? FormatNumber(lens.VFov, 1) : QString());
    // When setText leaves a text unchanged, no textChanged is raised, so this call keeps the
    // buttons right even then.
    CheckButtons();

    // Only the last entry leaves the angle and detector boxes editable and sends focus to the
    // horizontal angle. Any other lens locks them and moves focus to the distance.
    const bool otherLens = i == Combo1->count() - 1;
    lockLensFields(!otherLens);
    moveFocus(otherLens ? Text1 : txtDistTarget);
}

void frmFocalis::lockLensFields(bool locked)
{
    // Read-only boxes stay enabled, so they still take focus and show their text.
    for (QLineEdit *box : {Text1, Text2, txtDetectorW, txtDetectorH})
        box->setReadOnly(locked);
}

void frmFocalis::Combo2_Click()
{
    // CheckButtons runs first, so a cleared unit also disables the buttons.
    CheckButtons();
    const int position = Combo2->currentIndex();
    // The chosen unit is appended, giving e.g. "Enter Distance to Target in Meters"; with no unit
    // selected, the tool tip is empty.
    txtDistTarget->setToolTip(position >= 0 && position < unitCount
                                  ? GetLangString(111, QStringLiteral("Enter Distance to Target in")) + QLatin1Char(' ')
                                        + Combo2->itemText(position)
                                  : QString());
}

void frmFocalis::Combo4_Click()
{
    CheckButtons();
    const int position = Combo4->currentIndex();
    const bool chosen = position >= 0 && position < unitCount;
    // The leading space belongs to unit, so the prompts read "...Size in Feet" and stay bare when
    // no unit is chosen.
    const QString unit = chosen ? QLatin1Char(' ') + Combo4->itemText(position) : QString();
    txtTargetWidth->setToolTip(chosen ? GetLangString(117, QStringLiteral("Enter Target Horizontal Size in")) + unit
                                      : QString());
    txtTargetHeight->setToolTip(chosen ? GetLangString(119, QStringLiteral("Enter Target Vertical Size in")) + unit
                                       : QString());
}

void frmFocalis::Command1_Click()
{
    // The target width and height are not checked by CheckButtons, so they reach the calculation
    // as ParseNumber returns them.
    LensCalculationInputs inputs;
    inputs.lensName = Combo1->currentText();
    inputs.horizontalFov = ParseNumber(Text1->text());
    inputs.verticalFov = ParseNumber(Text2->text());
    inputs.distance = ParseNumber(txtDistTarget->text());
    inputs.targetWidth = ParseNumber(txtTargetWidth->text());
    inputs.targetHeight = ParseNumber(txtTargetHeight->text());
    inputs.detectorWidth = ParseNumber(txtDetectorW->text());
    inputs.detectorHeight = ParseNumber(txtDetectorH->text());
    // Units go as indexes into the four-entry lists, with the lists' current texts for the report.
    inputs.distanceUnit = Combo2->currentIndex();
    inputs.targetUnit = Combo4->currentIndex();
    // The texts come from Combo2 alone; SetWindowLanguage gives both lists the same four texts.
    for (int i = 0; i < unitCount; ++i)
        inputs.unitTexts << Combo2->itemText(i);
    // The results go into the same sheet that holds the template and labels.
    CalculateLensReport(inputs, sheet());
    // Focus returns to the lens list, ready for the next calculation.
    moveFocus(Combo1);
}

void frmFocalis::Command2_Click()
{
    close();
}

void frmFocalis::Command3_Click()
{
    // The print area is set before every print, so output is limited to ReportLayout::printArea.
    sheet().setPrintArea(QString::fromLatin1(ReportLayout::printArea));
    // An empty printersInstalled counts as no printer and leads to PDF output.
    if (printersInstalled && printersInstalled())
        PrintReport();
    else
        PrintToPdf();
}

void frmFocalis::PrintReport()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    Dialogs::current().showModal(dialog);
    // A cancelled dialog prints nothing and shows no message.
    if (dialog.result() != QDialog::Accepted)
        return;
    if (!ReportPrinter::print(sheet(), printer))
        Dialogs::current().messageBox(GetLangString(171, QStringLiteral("The report could not be printed.")),
                                      MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
}

void frmFocalis::PrintToPdf()
{
    // The suggested file name is the report title in the interface language plus ".pdf".
    const FileDialogResult chosen =
        PdfOutput::askForFile(GetLangString(170, QStringLiteral("Lens Report")) + QStringLiteral(".pdf"));
    if (!chosen.accepted)
        return;
    QString reason;
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    // Success returns quietly; on failure, reason and failure hold what the message needs.
    if (ReportPrinter::printToPdf(sheet(), chosen.filePath, &reason, &failure))
        return;
    // A report in place that the system did not confirm on disk was written, with that doubt.
    Dialogs::current().messageBox(
        failure == WholeFileWriter::Failure::NotConfirmed
            ? WholeFileWriter::notConfirmedMessage(chosen.filePath, reason)
            : GetLangString(194, QStringLiteral("The report could not be written to %1: %2.")).arg(chosen.filePath, reason),
        MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
}

// Disabled targets are skipped, and focus stays where it was.
void frmFocalis::moveFocus(QWidget *to)
{
    // Focus moves asked for before the window is shown have no effect.
    if (isVisible() && to->isEnabled())
        to->setFocus(Qt::OtherFocusReason);
}

bool frmFocalis::handleEnter(QObject *from)
{
    // Each pair sends Enter from one box to the next input. Combo1 and Combo4 are handled first
    // because their targets depend on state.
    const QList<std::pair<QObject *, QWidget *>> chain{
        {Text1, Text2},          {Text2, txtDetectorW},          {txtDetectorW, txtDetectorH},
        {txtDetectorH, txtDistTarget}, {txtDistTarget, Combo2},   {Combo2, txtTargetWidth},
        {txtTargetWidth, txtTargetHeight}, {txtTargetHeight, Combo4},
    };
    if (from == Combo1) {
        // Mirrors Combo1_Click: the last entry goes to the editable angle box, any other lens to
        // the distance.
        moveFocus(Combo1->currentIndex() == Combo1->count() - 1 ? static_cast<QWidget *>(Text1) : txtDistTarget);
        return true;
    }
    if (from == Combo4) {
        // From the last input, Enter goes to Calculate when it is enabled, else back to the lens
        // list.
        moveFocus(Command1->isEnabled() ? static_cast<QWidget *>(Command1) : Combo1);
        return true;
    }
    for (const auto &[source, target] : chain) {
        if (from == source) {
            moveFocus(target);
            return true;
        }
    }
    // Returning false lets Enter reach the control itself, as for the buttons and the sheet.
    return false;
}

bool frmFocalis::handleFunctionKey(int key)
{
    // F5 and F8 are consumed even while the buttons are disabled, so no control sees them.
    if (key != Qt::Key_F5 && key != Qt::Key_F8)
        return false;
    // Command1's state gates both keys; CheckButtons always enables and disables Command3 together
    // with it.
    if (Command1->isEnabled()) {
        if (key == Qt::Key_F5)
            Command1_Click();
        else
            Command3_Click();
    }
    return true;
}

bool frmFocalis::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (handleFunctionKey(key->key()))
            return true;
        // Function keys are checked before Enter, so F5 and F8 work in every filtered control.
        if (isEnterKey(key) && handleEnter(watched))
            return true;
    } else if (event->type() == QEvent::FocusIn) {
        // Every line edit selects its whole text whenever it gains focus.
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            SetText(box);
    }
    // All other events pass on unchanged.
    return QWidget::eventFilter(watched, event);
}

void frmFocalis::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show sets the focus; later shows keep whatever had it.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The first control of the tab order that can take the focus.
    (Command1->isEnabled() ? Command1 : Command2)->setFocus(Qt::TabFocusReason);
}

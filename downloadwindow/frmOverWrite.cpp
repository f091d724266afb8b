/*
 * Shows the replace-file question as a fixed-size tool window, centred on the primary screen. The
 * window holds a question icon, a prompt line made of a caption and the file name, a wrapped
 * question and a row of five answer buttons. The constructor builds the controls and then fills
 * their texts in the download program's language. SetFileName puts the name in, and each text
 * change re-centres the prompt line. A click writes the button's answer number into the caller's
 * answer box and closes the window; the window is not deleted on close.
 */
#include "downloadwindow/frmOverWrite.h"

#include "downloadwindow/OverwriteAnswer.h"
#include "downloadwindow/WindowGeometry.h"
#include "platform/widgets/NamedControl.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <cmath>

frmOverWrite::frmOverWrite(DownloadProgram program, QLineEdit &answerBox, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_program(program)
    , m_answerBox(answerBox)
{
    setObjectName(QStringLiteral("frmOverWrite"));
    // Closing only hides the window, so the caller can read the answer box afterwards; the box is
    // held by reference and must outlive the window.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The controls must exist first: SetWindowLanguage writes into every label and button and
    // measures Label2.
    createControls();
    SetWindowLanguage();
}

void frmOverWrite::createControls()
{
    // The client area is given in twips, like every later geometry in this window, and converted
    // once here.
    const QSize client = TwipsToPixels(QSize(8610, 2535));
    setFixedSize(client);
    // Without a primary screen the window keeps the position Qt gives it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(client.width() / 2, client.height() / 2));

    Image1 = namedControl<QLabel>(this, "Image1");
    Image1->setGeometry(TwipsToPixels(QRect(120, 150, 480, 480)));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Label2 = namedControl<QLabel>(this, "Label2");
    // Only the top and height of Label2 and lblFName stay as set here; their left edges and widths
    // are reset from the measured text in layOutPromptLine.
    Label2->setGeometry(TwipsToPixels(QRect(870, 240, 4680, 315)));
    lblFName = namedControl<QLabel>(this, "lblFName");
    lblFName->setGeometry(TwipsToPixels(QRect(5610, 240, 2925, 315)));
    Label1 = namedControl<QLabel>(this, "Label1");
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setGeometry(TwipsToPixels(QRect(1493, 1050, 5655, 375)));

    // Every button has the same size and row and differs only in its left edge and its handler.
    auto button = [this](const char *name, int left, void (frmOverWrite::*handler)()) {
        auto *created = namedControl<QPushButton>(this, name);
        created->setGeometry(TwipsToPixels(QRect(left, 1770, 1035, 405)));
        // Enter presses the focused button, as in every other window. The window is no dialog,
        // so no button becomes its default.
        created->setAutoDefault(true);
        connect(created, &QPushButton::clicked, this, handler);
        return created;
    };
    cmdYes = button("cmdYes", 1433, &frmOverWrite::cmdYes_Click);
    cmdYesAll = button("cmdYesAll", 2610, &frmOverWrite::cmdYesAll_Click);
    cmdNo = button("cmdNo", 3787, &frmOverWrite::cmdNo_Click);
    cmdNoAll = button("cmdNoAll", 4964, &frmOverWrite::cmdNoAll_Click);
    cmdCancel = button("cmdCancel", 6143, &frmOverWrite::cmdCancel_Click);
    // Cancel first, so that it has the focus when the question opens.
    setTabOrder(cmdCancel, cmdYes);
    setTabOrder(cmdYes, cmdYesAll);
    setTabOrder(cmdYesAll, cmdNo);
    setTabOrder(cmdNo, cmdNoAll);
    cmdCancel->setFocus();
}

void frmOverWrite::SetWindowLanguage()
{
    setWindowTitle(GetDownloadText(m_program, DownloadText::ConfirmReplace));
    Label2->setText(GetDownloadText(m_program, DownloadText::AlreadyContains) + QLatin1Char(':'));
    Label1->setText(GetDownloadText(m_program, DownloadText::WouldYouReplace));
    cmdYes->setText(GetDownloadText(m_program, DownloadText::Yes));
    cmdYesAll->setText(GetDownloadText(m_program, DownloadText::YesToAll));
    cmdNo->setText(GetDownloadText(m_program, DownloadText::No));
    cmdNoAll->setText(GetDownloadText(m_program, DownloadText::NoToAll));
    cmdCancel->setText(GetDownloadText(m_program, DownloadText::Cancel));
    Image1->setAccessibleName(GetDownloadText(m_program, DownloadText::Question));
    // Label2 is sized to its translated text plus ":", so the name can follow it closely on the
    // centred line.
    Label2->resize(PixelsFromTwips(measureTwips(Label2->text())), Label2->height());
    layOutPromptLine();
}

void frmOverWrite::SetFileName(const QString &name)
{
    lblFName->setText(name);
    lblFName_Change();
}

void frmOverWrite::lblFName_Change()
{
    lblFName->resize(PixelsFromTwips(measureTwips(lblFName->text())), lblFName->height());
    layOutPromptLine();
}

// The prompt and the name form one line, centred as a whole, 30 twips apart.
void frmOverWrite::layOutPromptLine()
{
    const int windowWidth = width();
    const int gap = PixelsFromTwips(GapTwips);
    // Example: with a window 574 pixels wide, Label2 200, lblFName 100 and a 2-pixel gap, left is
    // (574 - 302) / 2 = 136 and the name starts at 338. A line wider than the window gives a
    // negative left and runs past both edges equally.
    const int left = (windowWidth - (Label2->width() + lblFName->width() + gap)) / 2;
    Label2->move(left, Label2->y());
    lblFName->move(left + Label2->width() + gap, lblFName->y());
}

int frmOverWrite::measureTwips(const QString &text) const
{
    // Both labels are measured in Label2's font. The advance gets 2 pixels added and is rounded up
    // to whole pixels before the twip conversion: an advance of 57.3 becomes 60 pixels.
    return int(std::ceil(QFontMetricsF(Label2->font()).horizontalAdvance(text) + 2)) * TwipsPerPixel;
}

void frmOverWrite::answer(int value)
{
    // The answer goes in as decimal text, for example "3" for No, replacing what the caller left
    // in the box.
    m_answerBox.setText(QString::number(value));
    close();
}

// Each handler passes one answer constant to answer().
void frmOverWrite::cmdYes_Click() { answer(AnswerYes); }
void frmOverWrite::cmdYesAll_Click() { answer(AnswerYesToAll); }
void frmOverWrite::cmdNo_Click() { answer(AnswerNo); }
void frmOverWrite::cmdNoAll_Click() { answer(AnswerNoToAll); }
void frmOverWrite::cmdCancel_Click() { answer(AnswerCancel); }

/*
 * Builds and runs the modal dialog that writes frames of the open recording as numbered BMP or TXI
 * files into the source folder. buildControls creates the controls at twip positions and
 * connectHandlers wires them. The list and the Convert, Select All and Reset buttons stay hidden
 * until Enter in the prefix box lists one file name per frame. Convert pairs each selected entry
 * with its frame number and asks once before replacing existing files. It then loads and writes
 * each frame through the shared view, collecting failures, reloads the frame shown before, reports
 * all problems in one message and closes. The ViewerState, ViewPict and ImageView are held by
 * reference, so they must outlive the dialog.
 */
#include "viewer/mainwindow/frmSaveSeq.h"

#include "common/CountedText.h"
#include "common/LangStrings.h"
#include "imaging/imagefiles/ImageView.h"
#include "imaging/imagefiles/RtiImageLoader.h"
#include "imaging/state/ViewerState.h"
#include "platform/Dialogs.h"
#include "platform/FileFacts.h"
#include "platform/PictureBuffer.h"
#include "platform/widgets/NamedControl.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDFrame.h"
#include "platform/widgets/WindowKeys.h"
#include "viewer/mainwindow/TxiFile.h"
#include "viewer/view/Twips.h"
#include "viewer/view/ViewPict.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

// Longest prefix Text1 accepts; each entry appends a zero-padded frame number and an extension to
// it.
constexpr int PrefixLength = 64;
// Character code that Text1_KeyPress treats as Enter; eventFilter passes it in for both the Return
// key and the keypad Enter key.
constexpr int EnterKey = 13;

// Sets a child's geometry, relative to its parent, from measures in twips converted by
// Twips::rect.
void place(QWidget *widget, double left, double top, double width, double height)
{
    widget->setGeometry(Twips::rect(left, top, width, height));
}

} // namespace

frmSaveSeq::frmSaveSeq(ViewerState &state, ViewPict &view, ImageView &imageView, QWidget *parent)
    : QDialog(parent), m_state(state), m_view(view), m_imageView(imageView)
{
    setObjectName(QStringLiteral("frmSaveSeq"));
    setWindowTitle(QStringLiteral("Save Sequence Frames"));
    setModal(true);
    // The controls must exist before connectHandlers wires their signals and installs the filter
    // on Text1.
    buildControls();
    connectHandlers();
}

void frmSaveSeq::buildControls()
{
    SSFrame1 = namedControl<ThreeDFrame>(this, "SSFrame1");
    SSFrame1->setCaption(QStringLiteral("New Sequence Name Prefix"));
    place(SSFrame1, 120, 120, 4260, 1260);
    Text1 = namedControl<QLineEdit>(SSFrame1, "Text1");
    Text1->setMaxLength(PrefixLength);
    Text1->setAccessibleName(SSFrame1->title());
    place(Text1, 120, 300, 4020, 360);
    Option1 = namedControl<QRadioButton>(SSFrame1, "Option1");
    Option1->setText(QStringLiteral("Convert to BMP"));
    // BMP is the default; whether Option1 is checked decides the extension in BuildFrameFileList
    // and the writer used in convertFrame.
    Option1->setChecked(true);
    place(Option1, 120, 780, 1980, 330);
    Option2 = namedControl<QRadioButton>(SSFrame1, "Option2");
    Option2->setText(QStringLiteral("Convert to TXI"));
    place(Option2, 2160, 780, 1980, 330);
    List1 = namedControl<QListWidget>(this, "List1");
    // Extended selection lets the user pick any subset of frames with Shift and Ctrl; Convert
    // writes only the selected rows.
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setAccessibleName(GetLangString(952, QStringLiteral("Frame files")));
    place(List1, 120, 1500, 4260, 2400);
    // The list stays hidden until a prefix has been confirmed with Enter.
    List1->hide();
    Frame1 = namedControl<ThreeDFrame>(this, "Frame1");
    Frame1->setCaption(QStringLiteral("Status"));
    place(Frame1, 120, 4020, 4260, 660);
    Label1 = namedControl<QLabel>(Frame1, "Label1");
    place(Label1, 120, 270, 4020, 285);
    // Each button member's address is paired with its object name so the loop can create, caption
    // and place all four. The index also picks the caption and the left edge: i = 2 (Reset) sits
    // at 120 + 2 * 1080 = 2280 twips.
    const std::pair<ThreeDButton **, const char *> buttons[] = {
        {&SSCommand9, "SSCommand9"}, {&SSCommand2, "SSCommand2"}, {&SSCommand3, "SSCommand3"}, {&SSCommand1, "SSCommand1"}};
    const char *const captions[] = {"&Convert", "&Select All", "&Reset", "Close"};
    for (int i = 0; i < 4; ++i) {
        *buttons[i].first = namedControl<ThreeDButton>(this, buttons[i].second);
        (*buttons[i].first)->setCaption(QLatin1String(captions[i]));
        (*buttons[i].first)->setAutoDefault(false);
        place(*buttons[i].first, 120 + i * 1080, 4800, 1020, 375);
    }
    // Only Close shows at first; the others appear once a list is built or a selection is made.
    SSCommand9->hide();
    SSCommand2->hide();
    SSCommand3->hide();
    WindowKeys::SetTabOrder({Text1, Option1, Option2, List1, SSCommand9, SSCommand2, SSCommand3, SSCommand1});
    WindowKeys::SetCancelButton(SSCommand1); // Escape closes, as Close does
    setFixedSize(Twips::toPixels(4500), Twips::toPixels(5310));
}

void frmSaveSeq::connectHandlers()
{
    // The filter routes Return and Enter in Text1 to Text1_KeyPress.
    Text1->installEventFilter(this);
    connect(Option1, &QRadioButton::clicked, this, &frmSaveSeq::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmSaveSeq::Option2_Click);
    // List1_Click runs on every selection change, including those made by Select All, Reset and
    // clearing the list.
    connect(List1, &QListWidget::itemSelectionChanged, this, &frmSaveSeq::List1_Click);
    connect(SSCommand2, &QAbstractButton::clicked, this, &frmSaveSeq::SSCommand2_Click);
    connect(SSCommand3, &QAbstractButton::clicked, this, &frmSaveSeq::SSCommand3_Click);
    connect(SSCommand9, &QAbstractButton::clicked, this, &frmSaveSeq::SSCommand9_Click);
    connect(SSCommand1, &QAbstractButton::clicked, this, &frmSaveSeq::SSCommand1_Click);
}

bool frmSaveSeq::eventFilter(QObject *watched, QEvent *event)
{
    // Every Enter comes back with keyAscii cleared, so the event is consumed and never reaches the
    // dialog. Other keys and events go on to QDialog's filter.
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int keyAscii = EnterKey;
            Text1_KeyPress(keyAscii);
            return keyAscii == 0;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSaveSeq::Text1_KeyPress(int &keyAscii)
{
    if (keyAscii != EnterKey)
        return;
    // The key is swallowed before the check, so a rejected prefix still leaves Enter unused. An
    // empty prefix passes and makes BuildFrameFileList hide the list. A prefix that
    // FileFacts::isPlainName refuses brings a message and leaves any shown list as it was.
    keyAscii = 0;
    // The prefix becomes part of file names in the source folder: one plain name only.
    if (!Text1->text().isEmpty() && !FileFacts::isPlainName(Text1->text())) {
        Dialogs::current().messageBox(GetLangString(906, QStringLiteral("The name prefix must be a plain file name, "
                                                                        "without folders.")),
                                      MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
        return;
    }
    BuildFrameFileList();
}

void frmSaveSeq::Option1_Click()
{
    // Changing the format rebuilds the list with the new extension only while a list is shown, or
    // hides everything when the prefix is empty. Text typed but not yet confirmed waits for Enter.
    if (List1->count() > 0 || Text1->text().isEmpty())
        BuildFrameFileList();
}

void frmSaveSeq::Option2_Click()
{
    // Both options follow one rule; by the time clicked fires, the checked state has already
    // changed.
    Option1_Click();
}

void frmSaveSeq::BuildFrameFileList()
{
    // An empty prefix hides the list and every button but Close.
    if (Text1->text().isEmpty()) {
        List1->hide();
        SSCommand9->hide();
        SSCommand2->hide();
        SSCommand3->hide();
        List1->clear();
        return;
    }
    // Clearing the list drops any selection; Convert is hidden again at the end, since nothing is
    // selected.
    List1->clear();
    const QString extension = Option1->isChecked() ? QStringLiteral(".BMP") : QStringLiteral(".TXI");
    for (int n = 1; n <= m_state.image.gFrameCount; ++n)
        List1->addItem(Text1->text() + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) + extension);
    List1->show();
    SSCommand2->show();
    SSCommand3->show();
    SSCommand9->hide();
}

void frmSaveSeq::List1_Click()
{
    // Convert is offered only while at least one entry is selected.
    SSCommand9->setVisible(!List1->selectedItems().isEmpty());
}

void frmSaveSeq::SSCommand2_Click()
{
    List1->selectAll();
    SSCommand9->show();
}

void frmSaveSeq::SSCommand3_Click()
{
    List1->clearSelection();
    SSCommand9->hide();
}

void frmSaveSeq::SSCommand1_Click()
{
    close();
}

QString frmSaveSeq::targetPath(const QString &entry) const
{
    // Entries are joined to the source folder with one slash: /data and /data/ both give
    // /data/RUN001.BMP.
    QString folder = m_state.gSourcePath;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + entry;
}

// Frame files of an earlier conversion are replaced only after one question for them all.
bool frmSaveSeq::mayReplaceExisting(const QStringList &entries) const
{
    // Only entries whose file exists are named in the prompt, and no question is asked when none
    // exists. Answering No cancels the whole conversion.
    QStringList existing;
    for (const QString &entry : entries) {
        if (FileFacts::exists(targetPath(entry)))
            existing.append(entry);
    }
    if (existing.isEmpty())
        return true;
    const QString prompt = GetLangString(907, QStringLiteral("These frame files already exist. Replace them?"))
                           + QStringLiteral("\n\n") + existing.join(QLatin1Char('\n'));
    return Dialogs::current().messageBox(prompt, MsgBoxButtons::YesNo, MsgBoxIcon::Question) == MsgBoxAnswer::Yes;
}

// The open button and the browser's type list offer the kind just written; the open
// recording stays what it is, so its info, legend and frames are untouched.
void frmSaveSeq::offerKindWritten(int imageType)
{
    m_imageView.setOpenButtonTip(imageType);
    // The browser's type filter index is the image type plus one.
    m_state.gImageTypeFilter = imageType + 1;
}

QString frmSaveSeq::FramesNotWrittenText(int count)
{
    // Both the singular and the plural text go to CountedText with the count; the %1 in the text
    // it returns is then replaced by count.
    return CountedText(count, GetLangString(909, QStringLiteral("%1 Frame Not Written")),
                       GetLangString(912, QStringLiteral("%1 Frames Not Written")))
        .arg(count);
}

void frmSaveSeq::showStatus(const QString &text)
{
    Label1->setText(text);
    // repaint paints the label at once, because the conversion loop never returns to the event
    // loop and a queued update would show only at the end.
    Label1->repaint();
}

// Loads the frame into the view and writes the view's picture whole; a frame that cannot be
// loaded is not written, so no file ever holds another frame under its name. *failure tells
// a frame file in place that the system did not confirm on disk (*error its reason).
bool frmSaveSeq::convertFrame(const QString &entry, int frameNumber, QString *error, WholeFileWriter::Failure *failure)
{
    *failure = WholeFileWriter::Failure::NotCreated;
    // Failure is left at NotCreated here, so a frame that cannot be loaded counts among the files
    // not written.
    if (!LoadAPDFrame(m_state, m_imageView, frameNumber, RangeBoxTexts{m_view.Text1->text(), m_view.Text2->text()},
                      error))
        return false;
    PictureBuffer &picture = m_view.Picbuf1->Picture();
    // BMP is set for both choices; for TXI the same picture is handed to TxiFile::Write.
    picture.SetFileFormat(PictureBuffer::BmpFormat);
    picture.SetFileName(targetPath(entry));
    showStatus(QStringLiteral("Saving ") + entry);
    if (Option1->isChecked()) {
        if (picture.SaveFile())
            return true;
        *error = picture.ErrorText();
        // A failed save that still left a file the system did not confirm is reported apart from
        // the frames not written.
        if (picture.SaveNotConfirmed())
            *failure = WholeFileWriter::Failure::NotConfirmed;
        return false;
    }
    // This runs before each TXI write, after the BMP offer made once before the loop. The kind
    // offered afterwards is therefore TXI as soon as one frame gets this far.
    offerKindWritten(CurrentImage::Txi);
    // The scale texts and unit in effect now are written into every frame file.
    const TxiFile::Words words = TxiFile::WordsFor(m_state.gScaleBottomText, m_state.gScaleTopText, m_state.gTempUnit);
    return TxiFile::Write(picture, targetPath(entry), words, error, failure);
}

void frmSaveSeq::SSCommand9_Click()
{
    // Entries and frame numbers are filled in step, with frame number equal to row plus one, so
    // entries[i] is written from frames[i].
    QStringList entries;
    QList<int> frames;
    for (int k = 0; k < List1->count(); ++k) {
        if (List1->item(k)->isSelected()) {
            entries.append(List1->item(k)->text());
            frames.append(k + 1);
        }
    }
    if (!mayReplaceExisting(entries))
        return;
    // Each chosen frame gets loaded into the view, so the one shown now is remembered and restored
    // afterwards.
    const int remembered = m_state.image.gFrameIndex;
    offerKindWritten(CurrentImage::Bmp);
    QStringList failures; // one line a frame file not written
    QStringList notConfirmed; // frame files in place, which the system did not confirm on disk
    for (qsizetype i = 0; i < entries.size(); ++i) {
        showStatus(QStringLiteral("Converting ") + entries[i]);
        QString error;
        WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
        // There are three outcomes. Written frames go unlisted. Frames in place but unconfirmed
        // are listed apart and not counted as unwritten. The rest are not written.
        if (convertFrame(entries[i], frames[i], &error, &failure))
            continue;
        if (failure == WholeFileWriter::Failure::NotConfirmed) {
            notConfirmed.append(entries[i] + QStringLiteral(": ") + error);
            continue;
        }
        failures.append(entries[i] + QStringLiteral(": ") + error);
    }
    showStatus(QStringLiteral("Loading Frame ") + QString::number(remembered));
    QString notShownAgain;
    // The remembered frame is reloaded even when every conversion failed; a failed reload is
    // reported but not counted in the status.
    const bool shownAgain = LoadAPDFrame(m_state, m_imageView, remembered,
                                         RangeBoxTexts{m_view.Text1->text(), m_view.Text2->text()}, &notShownAgain);
    // A conversion that left frames unwritten is no complete one.
    showStatus(failures.isEmpty() ? QStringLiteral("Conversion Complete") : FramesNotWrittenText(int(failures.size())));
    // All problems go into one message, each heading with its list and separated by blank lines;
    // with no problems no message appears.
    QStringList told;
    if (!failures.isEmpty())
        told << GetLangString(908, QStringLiteral("These frame files were not written:")) + QStringLiteral("\n\n")
                    + failures.join(QLatin1Char('\n'));
    if (!notConfirmed.isEmpty())
        told << GetLangString(884, QStringLiteral("These files were written; the system could not confirm that they "
                                                  "are safe on disk:"))
                    + QStringLiteral("\n\n") + notConfirmed.join(QLatin1Char('\n'));
    // A frame shown before that does not come back is no frame file left unwritten.
    if (!shownAgain)
        told << GetLangString(995, QStringLiteral("Frame %1, shown before, could not be shown again:")).arg(remembered)
                    + QStringLiteral("\n\n") + notShownAgain;
    if (!told.isEmpty())
        Dialogs::current().messageBox(told.join(QStringLiteral("\n\n")), MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
    // The dialog closes after any conversion, whatever its outcome; only a No to replacing files
    // keeps it open.
    close();
}

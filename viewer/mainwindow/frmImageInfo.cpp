/*
 * Builds and runs the modal image information dialog. Controls are placed at fixed twip positions,
 * captions are translated in Form_Load, and then either FillFromCurrentImage (viewer state plus
 * the main frame's captions) or FillFromThumbnail (one browser cell) fills it. The hidden Text1
 * box carries the save target from filling to saving: "-1" for the current image, a cell index for
 * a thumbnail, and empty when nothing can be saved. Save turns the boxes back into header texts
 * and writes them through HeaderTexts. On success it passes the texts on to the cell, the frame's
 * captions and the state's header copy, which then follow the file.
 */
#include "viewer/mainwindow/frmImageInfo.h"

#include "common/LangStrings.h"
#include "common/NumberFormat.h"
#include "common/ParseNumber.h"
#include "common/Rounding.h"
#include "imaging/imagefiles/AttachedVisual.h"
#include "imaging/imagefiles/AttachmentFiles.h"
#include "imaging/imagefiles/HeaderTexts.h"
#include "imaging/state/ViewerState.h"
#include "platform/Dialogs.h"
#include "platform/FileFacts.h"
#include "platform/PictureBuffer.h"
#include "platform/widgets/MultiLineTextBox.h"
#include "platform/widgets/NamedControl.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDFrame.h"
#include "platform/widgets/ThreeDPanel.h"
#include "platform/widgets/Windows1252Validator.h"
#include "platform/widgets/WindowKeys.h"
#include "viewer/mainwindow/ImageTypeWord.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/mainwindow/MainMDIAttachments.h"
#include "viewer/mainwindow/SaveFailureText.h"
#include "viewer/mainwindow/ThumbnailCells.h"
#include "viewer/view/Twips.h"
#include "viewer/view/ViewPict.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QScreen>

#include <algorithm>
#include <cstring>

namespace {

// Shared geometry of every information row, in twips; each row sits 45 twips above the top it is
// given.
constexpr int rowLeftTwips = 90;
constexpr int rowWidthTwips = 7575;
constexpr int rowHeightTwips = 330;

// Stands in for an empty comment or memo in the boxes; boxText maps it back to empty text before
// saving.
QString noneWord()
{
    return GetLangString(198, QStringLiteral("None"));
}

// For example, id 289 with "Name" gives "Name:" when no translation replaces it.
QString captionWithColon(int id, const char *english)
{
    return GetLangString(id, QString::fromLatin1(english)) + QLatin1Char(':');
}

// One row of the information frame: caption and value pairs side by side, each as wide as
// its text needs.
QWidget *infoRow(QWidget *frame, int topTwips, std::initializer_list<QLabel *> labels)
{
    // The row is a child of the frame, and each label is reparented into it, so the frame owns
    // everything.
    auto *row = new QWidget(frame);
    // For example, topTwips 225 places the row at 90, 180, 7575 by 330 twips.
    row->setGeometry(Twips::rect(rowLeftTwips, topTwips - 45, rowWidthTwips, rowHeightTwips));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Twips::toPixels(90));
    for (QLabel *label : labels) {
        label->setParent(row);
        layout->addWidget(label);
    }
    // The trailing stretch takes the spare width, so the pairs stay packed to the left unless a
    // label has its own stretch factor.
    layout->addStretch(1);
    return row;
}

QLabel *valueLabel(const char *name)
{
    // Created without a parent; infoRow or the caller gives it one. Plain text keeps paths and
    // comments from being read as rich text.
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The text a comment or memo box stands for: the word for none, in any letter case, is the
// empty text.
QString boxText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // With the English word, " none " and "NONE" become empty, while "None yet" is kept as typed.
    return trimmed.toUpper() == noneWord().toUpper() ? QString() : trimmed;
}

// SIT and TMP files carry a comment and memo; a BIN file, shown like a SIT image, does not.
bool namedAsTextKind(const QString &path)
{
    // Judged by extension alone; FillFromCurrentImage uses it to decide whether to explain why a
    // SIT or TMP file cannot be saved.
    return FileFacts::hasExtension(path, QStringLiteral("SIT")) || FileFacts::hasExtension(path, QStringLiteral("TMP"));
}

QString shownText(const QString &text)
{
    return text.isEmpty() ? noneWord() : text;
}

QString withCrLf(QString text)
{
    // Normalising first keeps existing pairs from doubling: "a\r\nb\nc" becomes "a\nb\nc", then
    // "a\r\nb\r\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

} // namespace

// Without a parent the main frame is the parent. The text frames are built before the buttons
// because the tab order needs txtComment and txtMemo. Form_Load runs last because it writes a
// caption into every control.
frmImageInfo::frmImageInfo(ViewerState &state, MainMDI &frame, ThumbnailCells *cells, QWidget *parent)
    : QDialog(parent ? parent : &frame), m_state(state), m_frame(frame), m_cells(cells)
{
    setObjectName(QStringLiteral("frmImageInfo"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(designWidthTwips), Twips::toPixels(designHeightTwips));
    buildInformationFrame();
    buildTextFrames();

    // Command1 is OK. Command2 is Save, hidden and disabled until setEditable offers it.
    Command1 = namedControl<ThreeDButton>(this, "Command1");
    Command1->setGeometry(Twips::rect(7920, 225, 915, 465));
    Command2 = namedControl<ThreeDButton>(this, "Command2");
    Command2->setGeometry(Twips::rect(7920, 1125, 915, 465));
    Command2->hide();
    Command2->setEnabled(false);
    // Text1 is never shown; it only holds the save target that Command2_Click reads.
    Text1 = namedControl<QLineEdit>(this, "Text1");
    Text1->hide();
    lblNotSaved = valueLabel("lblNotSaved");
    lblNotSaved->setParent(this);
    lblNotSaved->setWordWrap(true);
    // Placed just below the design height, so it can only be seen once explainNotSaved grows the
    // dialog.
    lblNotSaved->setGeometry(Twips::rect(90, designHeightTwips, designWidthTwips - 180, notSavedHeightTwips));
    lblNotSaved->hide();

    // Enter in a text box never closes the dialog; Escape is OK.
    for (ThreeDButton *button : {Command1, Command2})
        button->setAutoDefault(false);
    WindowKeys::SetTabOrder({txtComment, txtMemo, Command1, Command2});
    // Escape clicks OK, which accepts the dialog without saving.
    WindowKeys::SetCancelButton(Command1);
    connect(Command1, &QAbstractButton::clicked, this, &frmImageInfo::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &frmImageInfo::Command2_Click);
    connect(txtComment, &MultiLineTextBox::Change, this, &frmImageInfo::txtComment_Change);
    // Memo edits go through the same handler as comment edits.
    connect(txtMemo, &QLineEdit::textChanged, this, &frmImageInfo::txtMemo_Change);
    Form_Load();
}

void frmImageInfo::buildInformationFrame()
{
    Frame3 = namedControl<ThreeDFrame>(this, "Frame3");
    Frame3->setGeometry(Twips::rect(45, 45, 7755, 1725));
    Label1 = valueLabel("Label1");
    lblFilename = valueLabel("lblFilename");
    Label5 = valueLabel("Label5");
    lblSoundFile = valueLabel("lblSoundFile");
    Label2 = valueLabel("Label2");
    lblType = valueLabel("lblType");
    Label3 = valueLabel("Label3");
    lblSize = valueLabel("lblSize");
    Label6 = valueLabel("Label6");
    lblEmissivity = valueLabel("lblEmissivity");
    Label9 = valueLabel("Label9");
    lblDate = valueLabel("lblDate");
    Label7 = valueLabel("Label7");
    lblTime = valueLabel("lblTime");
    lblFrameslbl = valueLabel("lblFrameslbl");
    lblFrames = valueLabel("lblFrames");
    // The rows start at 225, 585, 945 and 1305 twips, 360 apart.
    infoRow(Frame3, 225, {Label1, lblFilename});
    // A long path is shown from its start; the whole path is its tool-tip.
    lblFilename->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    infoRow(Frame3, 585, {Label5, lblSoundFile});
    infoRow(Frame3, 945, {Label2, lblType, Label3, lblSize, Label6, lblEmissivity});
    infoRow(Frame3, 1305, {Label9, lblDate, Label7, lblTime, lblFrameslbl, lblFrames});
    // These stay hidden until a filler shows them through showRow.
    for (QLabel *hidden : {Label5, lblSoundFile, Label6, lblEmissivity, lblFrameslbl, lblFrames})
        hidden->hide();
    // Stretch factor 1 gives the file name all the spare width of its row. The cast relies on
    // infoRow having given the row a QHBoxLayout.
    qobject_cast<QHBoxLayout *>(lblFilename->parentWidget()->layout())->setStretchFactor(lblFilename, 1);
}

void frmImageInfo::buildTextFrames()
{
    Frame1 = namedControl<ThreeDFrame>(this, "Frame1");
    Frame1->setGeometry(Twips::rect(90, 1890, 4560, 2310));
    txtComment = namedControl<MultiLineTextBox>(Frame1, "txtComment");
    txtComment->setGeometry(Twips::rect(90, 225, 4335, 1995));
    // A default only; both fillers replace it with the comment length of the header kind.
    txtComment->setMaxLength(700);
    // The image headers hold their texts in Windows-1252.
    txtComment->setWindows1252Only(true);
    Frame2 = namedControl<ThreeDFrame>(this, "Frame2");
    Frame2->setGeometry(Twips::rect(90, 4275, 4560, 690));
    txtMemo = namedControl<QLineEdit>(Frame2, "txtMemo");
    txtMemo->setGeometry(Twips::rect(90, 225, 4335, 375));
    // The validator is parented to txtMemo, so the box owns it; it is given memoLength.
    new Windows1252Validator(memoLength, txtMemo);
    Frame4 = namedControl<ThreeDFrame>(this, "Frame4");
    Frame4->setGeometry(Twips::rect(4860, 1890, 3930, 3075));
    Picbuf1 = namedControl<PictureView>(Frame4, "Picbuf1");
    Picbuf1->setGeometry(Twips::rect(90, 225, 3720, 2790));
    // Shown only by showVisiblePicture.
    Frame4->hide();
}

void frmImageInfo::Form_Load()
{
    SetWindowLanguage();
    // Centred on the primary screen's whole geometry; with no screen the dialog stays where it is.
    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // For example, a 1920-pixel-wide screen and a 600-pixel dialog give x = 660.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void frmImageInfo::SetWindowLanguage()
{
    setWindowTitle(GetLangString(175, QStringLiteral("Image Information")));
    Label1->setText(captionWithColon(289, "Name"));
    Label5->setText(captionWithColon(243, "Sound File"));
    Label2->setText(captionWithColon(272, "Type"));
    Label3->setText(captionWithColon(240, "Size"));
    Label6->setText(captionWithColon(160, "Emissivity"));
    Label9->setText(captionWithColon(137, "Date"));
    Label7->setText(captionWithColon(263, "Time"));
    lblFrameslbl->setText(captionWithColon(290, "Frame Count"));
    Frame1->setCaption(GetLangString(116, QStringLiteral("Comment")));
    // Accessible names copy the translated captions, so they must be set after the captions.
    txtComment->setAccessibleName(Frame1->caption());
    txtComment->verticalScrollBar()->setAccessibleName(
        Frame1->caption() + QStringLiteral(" – ") + GetLangString(946, QStringLiteral("Vertical Position")));
    Frame2->setCaption(GetLangString(187, QStringLiteral("Memo")));
    txtMemo->setAccessibleName(Frame2->caption());
    Frame4->setCaption(GetLangString(277, QStringLiteral("Visible Light Image")));
    Picbuf1->setAccessibleName(Frame4->caption());
    Command1->setCaption(GetLangString(200, QStringLiteral("Ok")));
    Command2->setCaption(GetLangString(223, QStringLiteral("Save")));
}

// The boxes of an editable image can be changed and saved into its file; Save is offered
// and enabled by the first change.
void frmImageInfo::setEditable(bool editable, const QString &saveTarget)
{
    // When not editable the boxes are locked but still show their texts. Save stays disabled even
    // when shown, until txtComment_Change sees an edit.
    txtComment->setLocked(!editable);
    txtMemo->setReadOnly(!editable);
    Text1->setText(editable ? saveTarget : QString());
    Command2->setVisible(editable);
    Command2->setEnabled(false);
}

// A line below the boxes says why an editable kind of image cannot be saved; the dialog
// grows by that line while it shows.
void frmImageInfo::explainNotSaved(const QString &why)
{
    lblNotSaved->setText(why);
    lblNotSaved->setVisible(!why.isEmpty());
    // For example, a reason makes the height 5010 + 480 + 45 = 5535 twips; an empty reason
    // restores 5010.
    const int heightTwips = designHeightTwips + (why.isEmpty() ? 0 : notSavedHeightTwips + 45);
    setFixedSize(Twips::toPixels(designWidthTwips), Twips::toPixels(heightTwips));
}

void frmImageInfo::setDateRow(const QString &date, const QString &time)
{
    // With no date the frame shrinks to 1275 twips, which ends where the date row begins at 1260,
    // and the row's texts are blanked.
    const bool shown = !date.isEmpty();
    Frame3->setFixedHeight(Twips::toPixels(shown ? frameHeightWithDate : frameHeightWithoutDate));
    lblDate->setText(shown ? date : QString());
    lblTime->setText(shown ? time : QString());
}

void frmImageInfo::showRow(QLabel *caption, QLabel *value, bool shown, const QString &text)
{
    caption->setVisible(shown);
    value->setVisible(shown);
    // A hidden value is blanked too, so no old text lingers behind it.
    value->setText(shown ? text : QString());
}

void frmImageInfo::showVisiblePicture(const PictureBuffer &picture)
{
    Frame4->show();
    // The picture is copied into the dialog's own view, so the source buffer may be cleared
    // afterwards.
    Picbuf1->Picture().CopyFrom(false, picture, false);
}

void frmImageInfo::setTypeAndPath(const QString &typeLabel, const QString &path)
{
    lblType->setText(typeLabel);
    lblFilename->setText(path);
    // The label can be narrower than the path, so the tool-tip carries the whole path.
    lblFilename->setToolTip(path);
}

void frmImageInfo::FillFromCurrentImage()
{
    const CurrentImage &image = m_state.image;
    const QString path = image.gImagePath;
    // The type word chooses the header kind used for the comment limit: "2617" is SmallTmp, "SIT"
    // is Sit, and any other word is LargeTmp.
    const QString word = ImageTypeWord::forCurrentImage(path, image.gRadiometric, image.gIsTmp2617);
    const bool cameraKind = image.gImageType == CurrentImage::Sit || image.gImageType == CurrentImage::Tmp;
    const bool recording = image.gImageType == CurrentImage::Rti || image.gImageType == CurrentImage::Rtv;
    // A BIN file is shown as a SIT image, but its file has no comment or memo to write.
    const std::optional<HeaderTexts::Kind> kind = HeaderTexts::kindOf(path, FileFacts::size(path));
    const HeaderTexts::Kind fieldsKind = word == QLatin1String("2617") ? HeaderTexts::Kind::SmallTmp
                                         : word == QLatin1String("SIT") ? HeaderTexts::Kind::Sit
                                                                         : HeaderTexts::Kind::LargeTmp;
    // The limit is set before the texts, so it applies to whatever the filler puts in the box.
    txtComment->setMaxLength(HeaderTexts::fieldsOf(fieldsKind).commentLength);

    if (cameraKind) {
        if (!image.gSoundFile.isEmpty()) {
            // The embedded flag is checked first, then a WAV suffix; for example "note.wav" shows
            // the embedded-wave words, while any other name shows as it is.
            const QString sound = image.gHasEmbeddedSound ? GetLangString(158, QStringLiteral("Embedded Sound File"))
                                  : image.gSoundFile.right(3).toUpper() == QLatin1String("WAV")
                                      ? GetLangString(159, QStringLiteral("Embedded Wave File"))
                                      : image.gSoundFile;
            showRow(Label5, lblSoundFile, true, sound);
        } else {
            showRow(Label5, lblSoundFile, false);
        }
        // The visible picture appears only when the frame has attachments loaded.
        if (image.gHasVisible && m_frame.attachments())
            showVisiblePicture(m_frame.attachments()->Picbuf3);
        // "-1" marks the current image as the save target.
        setEditable(kind.has_value() && ImageTypeWord::isEditableWord(word), QStringLiteral("-1"));
        // Only for a SIT or TMP name the header check rejected: an existing file has changed, and
        // a missing one is gone.
        if (!kind && namedAsTextKind(path))
            explainNotSaved(FileFacts::exists(path)
                                ? GetLangString(911, QStringLiteral("The file has changed since it was opened: its "
                                                                    "comment and memo cannot be saved."))
                                : GetLangString(910, QStringLiteral("The file no longer exists: its comment and "
                                                                    "memo cannot be saved.")));
        setDateRow(image.gImageDate, image.gImageTime);
    } else if (recording) {
        // Recordings always show the date row, and their frame count comes from the frame's memo
        // caption.
        Frame3->setFixedHeight(Twips::toPixels(frameHeightWithDate));
        lblDate->setText(image.gImageDate);
        lblTime->setText(image.gImageTime);
        showRow(lblFrameslbl, lblFrames, true, m_frame.ssMemo->caption());
        setEditable(false, {});
    } else {
        setDateRow({}, {});
        setEditable(false, {});
    }
    txtComment->setText(shownText(m_frame.ssComment->caption()));
    // For a recording the memo caption holds the frame count, so the memo box shows the none word
    // instead.
    txtMemo->setText(recording ? noneWord() : shownText(m_frame.ssMemo->caption()));
    // Emissivity shows with two decimals, for editable words and SnapShot only.
    const bool hasEmissivity = ImageTypeWord::isEditableWord(word) || word == QLatin1String("SnapShot");
    showRow(Label6, lblEmissivity, hasEmissivity, FormatNumber(image.gEmissivity, 2));
    setTypeAndPath(ImageTypeWord::label(word), path);
    // The size comes from the view's picture; with no view it reads "0 x 0".
    const PictureBuffer *picture = m_frame.viewPict() ? &m_frame.viewPict()->Picbuf1->Picture() : nullptr;
    const int width = picture ? picture->ImageWidth() : 0;
    const int height = picture ? picture->ImageHeight() : 0;
    lblSize->setText(QStringLiteral("%1 x %2 ").arg(width).arg(height) + GetLangString(206, QStringLiteral("Pixels")));
}

void frmImageInfo::FillFromThumbnail(int cellIndex)
{
    // Without a browser page, an empty default cell is used.
    const ThumbnailCell cell = m_cells ? m_cells->cell(cellIndex) : ThumbnailCell();
    const QString word = ImageTypeWord::forThumbnail(cell.path, cell.pictureHeight);
    // A cell with no comment is treated as having no header texts: none words in the boxes and no
    // Save.
    if (cell.comment.isEmpty()) {
        setEditable(false, {});
        txtComment->setText(noneWord());
        txtMemo->setText(noneWord());
    } else {
        if (ImageTypeWord::isEditableWord(word)) {
            const HeaderTexts::Kind fieldsKind = word == QLatin1String("2617") ? HeaderTexts::Kind::SmallTmp
                                                 : word == QLatin1String("SIT") ? HeaderTexts::Kind::Sit
                                                                                 : HeaderTexts::Kind::LargeTmp;
            txtComment->setMaxLength(HeaderTexts::fieldsOf(fieldsKind).commentLength);
            setEditable(true, QString::number(cellIndex));
            setDateRow(cell.date, cell.time);
            // The offset is parsed and rounded half to even, and must be at least 1. For example,
            // "1024.5" gives 1024, and "0.4" gives 0 and shows no picture.
            const double offset = RoundHalfEven(ParseNumber(cell.visibleOffset));
            if (!cell.visibleOffset.isEmpty() && m_cells && offset >= 1
                && LoadVisualThumb(cell.path, qint64(offset), m_cells->visibleThumbnail(),
                                   m_cells->visibleThumbnailLoading())) {
                // The order matters: the picture is copied into the dialog first, and only then
                // are the page's buffer and the working file cleared away.
                showVisiblePicture(m_cells->visibleThumbnail());
                m_cells->visibleThumbnail().ClearImage();
                AttachmentFiles::removeWorkingFile(
                    AttachmentFiles::workingPath(QLatin1String(AttachmentFiles::ThumbnailVisiblePicture)));
            }
        } else if (word == QLatin1String("SnapShot")) {
            Frame3->setFixedHeight(Twips::toPixels(frameHeightWithDate));
            lblDate->setText(cell.date);
            lblTime->setText(cell.time);
            setEditable(false, {});
        } else {
            setDateRow({}, {});
            setEditable(false, {});
        }
        // Other sound kinds show the cell's own sound text.
        const QString sound = cell.soundKind == 4   ? GetLangString(158, QStringLiteral("Embedded Sound File"))
                              : cell.soundKind == 2 ? GetLangString(159, QStringLiteral("Embedded Wave File"))
                                                    : cell.sound;
        // The sound row is shown only when the cell has a sound text.
        showRow(Label5, lblSoundFile, !cell.sound.isEmpty(), sound);
        showRow(Label6, lblEmissivity, !cell.emissivity.isEmpty(), cell.emissivity);
        txtComment->setText(cell.comment);
        txtMemo->setText(cell.memo);
    }
    setTypeAndPath(ImageTypeWord::label(word), cell.path);
    lblSize->setText(QStringLiteral("%1 x %2 Pixels").arg(cell.pictureWidth).arg(cell.pictureHeight));
}

void frmImageInfo::Command1_Click()
{
    accept();
}

void frmImageInfo::txtComment_Change()
{
    // Save is enabled only when it is offered and the state is not in the middle of filling, so
    // texts set by a filler leave it disabled.
    if (!m_state.gInfoFilling && !Command2->isHidden())
        Command2->setEnabled(true);
}

void frmImageInfo::txtMemo_Change()
{
    txtComment_Change();
}

void frmImageInfo::Command2_Click()
{
    // The path is read back from the label that setTypeAndPath filled.
    const QString path = lblFilename->text();
    const QString comment = boxText(txtComment->Text());
    const QString memo = boxText(txtMemo->text());
    // An empty target means the shown image was not editable, so nothing is written.
    if (Text1->text().isEmpty())
        return;
    // The file as the view or the browser's page read it: a save writes only into that file.
    const bool fromView = Text1->text() == QLatin1String("-1");
    // For "-1" this gives -1, which goes unused because fromView is true.
    const int cellIndex = int(ParseNumber(Text1->text()));
    // Without a browser page, a default OpenedFile is used.
    OpenedFile opened = fromView ? m_state.image.gOpenedFile
                                 : m_cells ? m_cells->cell(cellIndex).opened : OpenedFile();
    // The current image is the file written only when it was read as the same file.
    const bool writesCurrentImage =
        fromView || (path == m_state.image.gImagePath && m_state.image.gOpenedFile == opened);
    // On failure the dialog stays open with its texts, so the user can try again or press OK.
    if (!saveTexts(path, comment, memo, opened, writesCurrentImage))
        return;
    showSavedTexts(comment, memo, opened, writesCurrentImage);
    accept();
}

// Writes the two texts into the file; a failure is told and changes nothing. A file written
// whose place on disk was not confirmed is told too, and counts as saved.
bool frmImageInfo::saveTexts(const QString &path, const QString &comment, const QString &memo, OpenedFile &opened,
                             bool writesCurrentImage)
{
    // The kind is chosen from the type label first, then the extension: a 2617 label gives
    // SmallTmp, a .TMP path gives LargeTmp, and anything else gives Sit.
    const HeaderTexts::Kind expected = ImageTypeWord::isTmp2617Label(lblType->text()) ? HeaderTexts::Kind::SmallTmp
                                       : path.right(3).toUpper() == QLatin1String("TMP") ? HeaderTexts::Kind::LargeTmp
                                                                                         : HeaderTexts::Kind::Sit;
    // opened goes in by reference; whatever it holds afterwards is what the state and the cell
    // receive.
    const HeaderTexts::WriteOutcome outcome = HeaderTexts::write(path, expected, comment, memo, opened);
    if (!outcome.ok())
        Dialogs::current().messageBox(SaveFailureText::commentAndMemo(path, outcome.failure, outcome.systemReason),
                                      MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
    // A message is shown for any outcome that is not ok, but false is returned only when nothing
    // was written.
    if (!outcome.written())
        return false;
    // The current image's copy of its header follows its file.
    if (writesCurrentImage) {
        m_state.image.gOpenedFile = opened;
        const QByteArray &header = outcome.header;
        // The header is copied only when its size matches the chosen kind's header; otherwise the
        // state's copy stays as it was.
        if (expected == HeaderTexts::Kind::Sit && header.size() == SitHeader::Size)
            std::memcpy(m_state.image.gSitHeader.bytes.data(), header.constData(), SitHeader::Size);
        else if (expected == HeaderTexts::Kind::LargeTmp && header.size() == TmpHeader::Size)
            std::memcpy(m_state.image.gTmpHeader.bytes.data(), header.constData(), TmpHeader::Size);
        else if (expected == HeaderTexts::Kind::SmallTmp && header.size() == Tmp2617Header::Size)
            std::memcpy(m_state.image.gTmp2617Header.bytes.data(), header.constData(), Tmp2617Header::Size);
    }
    return true;
}

void frmImageInfo::showSavedTexts(const QString &comment, const QString &memo, const OpenedFile &opened,
                                  bool writesCurrentImage)
{
    // The comment is shown with CRLF line ends, and empty texts show as the none word.
    const QString shownComment = shownText(withCrLf(comment));
    const QString shownMemo = shownText(memo);
    const QString target = Text1->text();
    // Only a thumbnail target updates its cell; "-1" has no cell.
    if (target != QLatin1String("-1") && m_cells)
        m_cells->setCellTexts(int(ParseNumber(target)), shownComment, shownMemo, opened);
    // The frame's captions change only when the current image's own file was written.
    if (writesCurrentImage) {
        m_frame.ssComment->setCaption(shownComment);
        m_frame.ssMemo->setCaption(shownMemo);
    }
}

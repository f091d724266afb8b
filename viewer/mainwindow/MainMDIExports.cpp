// The Save menu: the shown picture as BMP, JPEG and TXI, and the composites.
#include "viewer/mainwindow/MainMDI.h"

#include "common/LangStrings.h"
#include "imaging/imagefiles/ImageView.h"
#include "imaging/state/ViewerState.h"
#include "platform/Dialogs.h"
#include "platform/FileFacts.h"
#include "platform/FolderPlaces.h"
#include "platform/PictureBuffer.h"
#include "platform/WholeFileWriter.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDButton.h"
#include "viewer/mainwindow/MainMDIAttachments.h"
#include "viewer/mainwindow/SaveFailureText.h"
#include "viewer/mainwindow/TxiFile.h"
#include "viewer/view/ViewPict.h"

#include <QAction>
#include <QLabel>

#include <algorithm>

namespace {

constexpr int ExportJpegQuality = 95;

QString withoutLast(const QString &path, int count)
{
    return path.chopped(std::min<qsizetype>(count, path.size()));
}

QString bitmapFilter()
{
    return QStringLiteral("Bitmap ") + GetLangString(168, QStringLiteral("File")) + QStringLiteral(" (*.BMP)|*.BMP|")
           + GetLangString(291, QStringLiteral("All Images")) + QStringLiteral(" *.*|*.*");
}

QString jpegFilter()
{
    return QStringLiteral("JPEG Files (*.JPG)|*.JPG|All Files *.*|*.*");
}

} // namespace

void MainMDI::connectExportCommands()
{
    connect(btnSaveBMP, &QAbstractButton::clicked, this, &MainMDI::btnSaveBMP_Click);
    connect(mnuSave, &QAction::triggered, this, &MainMDI::mnuSave_Click);
    connect(mnuSaveJPG, &QAction::triggered, this, &MainMDI::mnuSaveJPG_Click);
    connect(mnuSaveTXI, &QAction::triggered, this, &MainMDI::mnuSaveTXI_Click);
    connect(mnuSaveCompBMP, &QAction::triggered, this, &MainMDI::mnuSaveCompBMP_Click);
    connect(mnuSaveCompJPG, &QAction::triggered, this, &MainMDI::mnuSaveCompJPG_Click);
}

void MainMDI::btnSaveBMP_Click()
{
    if (!m_state.gOpenBusy)
        mnuSave_Click();
}

// The save dialog; the chosen file, or the empty text when the user cancelled.
QString MainMDI::askSavePath(const QString &filter, const QString &proposal, const QString &extension,
                             const QString &initialFolder)
{
    FileDialogRequest request;
    request.filter = filter;
    request.fileName = proposal;
    request.defaultExtension = extension;
    request.initialFolder = initialFolder;
    request.confirmOverwrite = true;
    const FileDialogResult result = Dialogs::current().saveFile(request);
    return result.accepted ? result.filePath : QString();
}

// Writing over the open image would destroy the file the picture and its temperatures came
// from, so such a target is refused.
bool MainMDI::refusesOwnImage(const QString &target)
{
    if (!FileFacts::isSameFile(target, m_state.image.gImagePath))
        return false;
    Dialogs::current().messageBox(
        GetLangString(954, QStringLiteral("%1 is the open image. Save the picture under another name.")).arg(target), MsgBoxButtons::Ok,
        MsgBoxIcon::Exclamation);
    return true;
}

void MainMDI::reportWriteFailure(const QString &target, const QString &why, bool notConfirmed)
{
    Dialogs::current().messageBox(SaveFailureText::pictureNotSaved(target, why, notConfirmed), MsgBoxButtons::Ok,
                                  MsgBoxIcon::Exclamation);
}

// The buffer writes its picture under target in its file format; the buffer keeps the name.
// True when the picture is in place.
bool MainMDI::savePicture(PictureBuffer &buffer, const QString &target)
{
    if (refusesOwnImage(target))
        return false;
    buffer.SetFileName(target);
    if (buffer.SaveFile())
        return true;
    reportWriteFailure(target, buffer.ErrorText(), buffer.SaveNotConfirmed());
    return buffer.SaveNotConfirmed();
}

// A JPEG save leaves the buffer as a bitmap buffer again, without a name or quality.
bool MainMDI::saveJpeg(PictureBuffer &buffer, const QString &target, bool setSaveQuality)
{
    buffer.SetFileFormat(PictureBuffer::JpegFormat);
    buffer.SetJpegQuality(ExportJpegQuality);
    if (setSaveQuality)
        buffer.SetSaveQuality(ExportJpegQuality);
    const bool saved = savePicture(buffer, target);
    buffer.SetJpegQuality(0);
    if (setSaveQuality)
        buffer.SetSaveQuality(0);
    buffer.SetFileName(QString());
    buffer.SetFileFormat(PictureBuffer::BmpFormat);
    return saved;
}

// The picture the palette-bar question chose: with the bar it is built now, before the
// dialog, and stays built in Picbuf3 whatever the dialog answers.
PictureBuffer *MainMDI::pictureForExport(MsgBoxAnswer paletteBarAnswer)
{
    if (paletteBarAnswer == MsgBoxAnswer::Cancel)
        return nullptr;
    if (paletteBarAnswer != MsgBoxAnswer::Yes)
        return &m_view->Picbuf1->Picture();
    m_view->BuildPaletteBarImage();
    return m_view->Picbuf3;
}

// The composite of the shown picture, its palette bar and the visible-light picture, into
// the view's Picbuf3; without a visible-light picture that part stays white.
void MainMDI::buildComposite()
{
    const PictureBuffer noVisiblePicture;
    m_view->BuildComposite(m_attachments ? m_attachments->Picbuf3 : noVisiblePicture);
}

void MainMDI::mnuSave_Click()
{
    if (!m_state.image.isOpen() || !m_view)
        return;
    PictureBuffer *picture = pictureForExport(Dialogs::current().messageBox(
        GetLangString(154, QStringLiteral("Do You Wish To Save Temperature Data In The BITMAP")),
        MsgBoxButtons::YesNoCancel));
    if (!picture)
        return;
    const QString target =
        askSavePath(bitmapFilter(), withoutLast(m_state.image.gImagePath, 3) + QStringLiteral("BMP"), QStringLiteral("BMP"));
    if (target.isEmpty())
        return;
    picture->SetFileFormat(PictureBuffer::BmpFormat);
    savePicture(*picture, target);
    if (picture == m_view->Picbuf3)
        m_view->Picture2->clear();
}

void MainMDI::mnuSaveJPG_Click()
{
    if (!m_state.image.isOpen() || !m_view)
        return;
    PictureBuffer *picture = pictureForExport(Dialogs::current().messageBox(
        QStringLiteral("Do You Wish To Include the Palette Bar In The JPEG"), MsgBoxButtons::YesNoCancel));
    if (!picture)
        return;
    const QString target =
        askSavePath(jpegFilter(), withoutLast(m_state.image.gImagePath, 3) + QStringLiteral("JPG"), QStringLiteral("JPG"));
    if (target.isEmpty())
        return;
    saveJpeg(*picture, target, false);
    if (picture == m_view->Picbuf3)
        m_view->Picture2->clear();
}

void MainMDI::mnuSaveCompBMP_Click()
{
    if (!m_state.image.isOpen() || !m_view)
        return;
    const QString target = askSavePath(QStringLiteral("Bitmap Files (*.BMP)|*.BMP"),
                                       withoutLast(m_state.image.gImagePath, 4) + QStringLiteral("-COMP.BMP"),
                                       QStringLiteral("BMP"));
    if (target.isEmpty())
        return;
    imageView().setBusyPointer(true);
    buildComposite();
    PictureBuffer &picture = *m_view->Picbuf3;
    picture.SetFileFormat(PictureBuffer::BmpFormat);
    imageView().setBusyPointer(false);
    savePicture(picture, target);
    picture.SetFileName(QString());
}

void MainMDI::mnuSaveCompJPG_Click()
{
    if (!m_state.image.isOpen() || !m_view)
        return;
    const QString target = askSavePath(QStringLiteral("JPEG Files (*.JPG)|*.JPG"),
                                       withoutLast(m_state.image.gImagePath, 4) + QStringLiteral("-COMP.JPG"),
                                       QStringLiteral("JPG"));
    if (target.isEmpty())
        return;
    imageView().setBusyPointer(true);
    buildComposite();
    imageView().setBusyPointer(false);
    saveJpeg(*m_view->Picbuf3, target, true);
}

// The shown picture as a bitmap whose header carries the shown range; offered for the
// kinds whose pictures map indices linearly to temperatures: recordings and calibrated
// bitmaps. The file is built whole in memory and written once.
void MainMDI::mnuSaveTXI_Click()
{
    const CurrentImage &image = m_state.image;
    const bool recording = image.gImageType == CurrentImage::Rti;
    const bool calibratedBitmap = image.gImageType == CurrentImage::Bmp && image.gRadiometric;
    if (!image.isOpen() || !(recording || calibratedBitmap) || !m_view)
        return;
    const QString remembered = image.gImagePath;
    QString proposal;
    if (recording) {
        proposal = QStringLiteral("Frame") + QString::number(image.gFrameIndex) + QStringLiteral(".TXI");
    } else {
        proposal = withoutLast(image.gImagePath, 4) + QStringLiteral(".TXI");
        proposal = proposal.mid(proposal.lastIndexOf(QLatin1Char('/')) + 1);
    }
    const QString target = askSavePath(QStringLiteral("TXI Files (*.TXI)|*.TXI"), proposal, QStringLiteral("TXI"),
                                       FolderPlaces::usableOrHome(m_state.gSourcePath));
    if (target.isEmpty() || refusesOwnImage(target))
        return;
    PictureBuffer &buffer = m_view->Picbuf1->Picture();
    const TxiFile::Words words = TxiFile::WordsFor(m_state.gScaleBottomText, m_state.gScaleTopText, m_state.gTempUnit);
    QString error;
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    if (!TxiFile::Write(buffer, target, words, &error, &failure))
        reportWriteFailure(target, error, failure == WholeFileWriter::Failure::NotConfirmed);
    buffer.SetFileName(remembered);
}

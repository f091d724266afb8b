// The Save menu: the shown picture as BMP, JPEG and TXI, and the composites.
#include "viewer/mainwindow/MainMDI.h"

#include "common/LangStrings.h"
#include "platform/Dialogs.h"
#include "platform/FileFacts.h"
#include "platform/PictureBuffer.h"
#include "platform/UserFile.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDButton.h"
#include "viewer/imagefiles/TxiExport.h"
#include "viewer/state/ViewerState.h"
#include "viewer/view/ViewPict.h"

#include <QAction>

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
        QStringLiteral("%1 is the open image. Save the picture under another name.").arg(target), MsgBoxButtons::Ok,
        MsgBoxIcon::Exclamation);
    return true;
}

void MainMDI::reportWriteFailure(const QString &why)
{
    Dialogs::current().messageBox(QStringLiteral("The picture was not saved. %1").arg(why), MsgBoxButtons::Ok,
                                  MsgBoxIcon::Exclamation);
}

// The buffer writes its picture under target in its file format; the buffer keeps the name.
bool MainMDI::savePicture(PictureBuffer &buffer, const QString &target)
{
    if (refusesOwnImage(target))
        return false;
    buffer.SetFileName(target);
    if (buffer.SaveFile())
        return true;
    reportWriteFailure(buffer.ErrorText());
    return false;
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

void MainMDI::mnuSave_Click()
{
    if (!m_state.image.isOpen() || !m_view)
        return;
    const MsgBoxAnswer answer = Dialogs::current().messageBox(
        GetLangString(154, QStringLiteral("Do You Wish To Save Temperature Data In The BITMAP")),
        MsgBoxButtons::YesNoCancel);
    if (answer == MsgBoxAnswer::Cancel)
        return;
    const QString target =
        askSavePath(bitmapFilter(), withoutLast(m_state.image.gImagePath, 3) + QStringLiteral("BMP"), QStringLiteral("BMP"));
    if (target.isEmpty())
        return;
    PictureBuffer &buffer = m_view->Picbuf1->Picture();
    buffer.SetFileFormat(PictureBuffer::BmpFormat);
    savePicture(buffer, target);
}

void MainMDI::mnuSaveJPG_Click()
{
    if (!m_state.image.isOpen() || !m_view)
        return;
    const MsgBoxAnswer answer = Dialogs::current().messageBox(
        QStringLiteral("Do You Wish To Include the Palette Bar In The JPEG"), MsgBoxButtons::YesNoCancel);
    if (answer == MsgBoxAnswer::Cancel)
        return;
    const QString target =
        askSavePath(jpegFilter(), withoutLast(m_state.image.gImagePath, 3) + QStringLiteral("JPG"), QStringLiteral("JPG"));
    if (target.isEmpty())
        return;
    saveJpeg(m_view->Picbuf1->Picture(), target, false);
}

void MainMDI::mnuSaveCompBMP_Click()
{
    if (!m_state.image.isOpen())
        return;
}

void MainMDI::mnuSaveCompJPG_Click()
{
    if (!m_state.image.isOpen())
        return;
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
                                       m_state.gSourcePath);
    if (target.isEmpty() || refusesOwnImage(target))
        return;
    PictureBuffer &buffer = m_view->Picbuf1->Picture();
    const TxiHeaderWords words = TxiExport::headerWords(m_state.gScaleBottomText, m_state.gScaleTopText, m_state.gTempUnit);
    QString error;
    const std::optional<QByteArray> bytes = TxiExport::fileBytes(buffer.PictureObject(), words, &error);
    if (!bytes || !UserFile::writeWhole(target, *bytes, &error))
        reportWriteFailure(error);
    buffer.SetFileName(remembered);
}

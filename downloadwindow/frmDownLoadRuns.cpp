// Download Selected and Download All: each file of a folder is transferred into the target
// folder, asked about when a local file exists, and converted into BMP and JPEG pictures.
// The run stays on the window's thread and lets events through at the start and end of each
// file, after each conversion, in its pauses and while the control waits on the camera, which
// is how Abort, the overwrite question, repainting and screen readers reach the window. A
// click on Download or Close meanwhile starts nothing: Abort takes effect where the run checks.

#include "downloadwindow/DownloadIni.h"
#include "downloadwindow/DownloadRules.h"
#include "downloadwindow/OverwriteAnswer.h"
#include "downloadwindow/frmDownLoad.h"
#include "downloadwindow/frmOverWrite.h"
#include "common/Delay.h"
#include "common/ParseNumber.h"
#include "common/PlatformMessage.h"
#include "platform/Dialogs.h"
#include "platform/FileFacts.h"
#include "platform/NativePath.h"
#include "platform/PartialFiles.h"
#include "platform/PictureBuffer.h"
#include "platform/WholeFileWriter.h"
#include "platform/widgets/FolderList.h"
#include "platform/widgets/PictureView.h"
#include "platform/widgets/ThreeDOption.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <algorithm>
#include <vector>

using namespace DownloadRules;

namespace {

constexpr int ThermalPictureWidth = 320;
constexpr float FinalPause = 0.5f;

void letEventsThrough()
{
    QCoreApplication::processEvents();
}

// Why no file can be written at path, whose name is taken: a folder, or a device or pipe,
// stands there, which is no file to offer for replacing. Empty when a file does.
QString whyNoFileGoes(const QString &path)
{
    if (FileFacts::isFile(path))
        return {};
    return PlatformText(FileFacts::isFolder(path) ? PlatformMessage::FolderInPlace : PlatformMessage::NotARegularFile);
}

// How far a failed download reaches. A camera that failed, and bytes the disk did not take (a
// full or failing disk), meet every later file of the run; a folder that takes no new file
// (gone, no folder, not writable), every later file of that folder. Any other refusal of the
// disk concerns the file's name alone (a read-only file, another user's link or file under it
// in a folder open to all, links that lead round or where no file can be made), and the next
// file may well be saved.
enum class Reach { TheFile, TheFolder, TheRun };

Reach reachOf(CameraControlHost::LocalFailure failure, const QString &folder)
{
    if (failure != CameraControlHost::LocalFailure::NotMade)
        return Reach::TheRun;
    return FileFacts::takesNewFiles(folder) ? Reach::TheFile : Reach::TheFolder;
}

} // namespace

struct frmDownLoad::Run
{
    int sitAnswer = NothingAsked;
    int conversionAnswer = NothingAsked;
    bool convert = false;
    int bandLines = 0;
    QString target;
    QString subfolder;
    // Why no file of the folder can be saved: a file has the folder's name, or the folder takes
    // no new file
    QString folderInTheWay;
    QStringList folders; // every target folder of the run
    bool wholeCard = false;
    int filesInFolder = 0;
    float done = 0;
    float total = 0;
    int imagesNotConverted = 0;
    QStringList keptWithoutPalette; // images whose pictures were not made for want of palette.dta
    // Each file the run could not write, with the reason; the files among them that the run
    // passed over to go on with the next (a refusal that concerns that file alone, or its
    // folder alone)
    QStringList filesNotSaved;
    int filesPassedOver = 0;
    // The same for pictures, and the images they belong to
    QStringList picturesInTheWay;
    QStringList imagesWithPicturesInTheWay;
    std::vector<PictureSaveQueue::NotConverted> notConverted; // what kept each image from its pictures
    // Downloads in place that the system did not confirm on disk, each with the reason; the
    // same for pictures
    QStringList downloadsNotConfirmed;
    std::vector<PictureSaveQueue::NotConfirmed> picturesNotConfirmed;
};

bool frmDownLoad::abortAsked() const
{
    return chkAbort->isChecked();
}

void frmDownLoad::cmdDownload_Click()
{
    const int folder = cboCamFolders->currentIndex();
    const int count = folder >= 0 ? cboCamFolders->itemData(folder).toInt() : 0;
    if (m_running || m_camera.Calling() || count <= 0 || !targetChosenOrAsk())
        return;
    Run run;
    run.filesInFolder = count;
    runStart(run);
    if (folderStart(run, folder)) {
        for (int file = 0; file < count; ++file) {
            if (!fileBody(run, folder, file))
                break;
            if (file == count - 1)
                Delay(FinalPause, m_setup.clock);
        }
    }
    runEnd(run);
}

void frmDownLoad::cmdDownloadAll_Click()
{
    if (m_running || m_camera.Calling() || !targetChosenOrAsk())
        return;
    Run run;
    run.wholeCard = true;
    runStart(run);
    run.total = float(ParseNumber(sspImgCount->caption()));
    bool going = true;
    for (int folder = 0; going && folder < cboCamFolders->count(); ++folder) {
        const int count = cboCamFolders->itemData(folder).toInt();
        going = folderStart(run, folder);
        for (int file = 0; going && file < count; ++file)
            going = fileBody(run, folder, file);
    }
    if (run.done > 0)
        Delay(FinalPause, m_setup.clock);
    runEnd(run);
}

void frmDownLoad::runStart(Run &run)
{
    m_running = true;
    cmdDownload->setEnabled(false);
    cmdDownloadAll->setEnabled(false);
    sspStatus->setForeColor(0);
    sspStatusPct->setFloodPercent(0);
    sspStatusPct->show();
    cmdAbort->show();
    letEventsThrough();
    run.convert = chkBMP->isChecked() || chkJPEG->isChecked();
    run.bandLines = bandLines(run.convert, chkOvlOptions[0]->isChecked(), chkOvlOptions[1]->isChecked(),
                              chkOvlOptions[2]->isChecked(), chkOvlOptions[3]->isChecked(),
                              chkOvlOptions[4]->isChecked());
}

bool frmDownLoad::folderStart(Run &run, int folder)
{
    QString target = Dir2->Path();
    run.subfolder.clear();
    run.folderInTheWay.clear();
    // The chosen folder went during the run: nothing lands anywhere the user did not choose.
    if (target.isEmpty()) {
        run.sitAnswer = TransferFailed;
        return false;
    }
    if (folder > 0) {
        const QString name = folder < mFolderNames.size() ? mFolderNames[folder] : QString();
        // A folder name from the camera must stay one folder inside the target.
        if (!FileFacts::isPlainName(name)) {
            run.sitAnswer = TransferFailed;
            return false;
        }
        run.subfolder = name + QLatin1Char('/');
        target += name;
        if (!FileFacts::exists(target))
            WholeFileWriter::makeFolder(NativePath::encode(target), PathWalk::Making::LastFolder);
        // A file under the folder's name leaves no place for the folder's files: each is told
        // when its turn comes, and the run goes on with the next folder.
        if (FileFacts::exists(target) && !FileFacts::isFolder(target))
            run.folderInTheWay = text(DownloadText::FileInPlaceOfFolder);
    }
    if (!target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');
    run.target = target;
    if (run.folderInTheWay.isEmpty()) {
        // What a killed run left here goes before this run writes its own.
        PartialFiles::removeLeftovers(target);
        run.folders.append(target);
    }
    return true;
}

bool frmDownLoad::fileBody(Run &run, int folder, int file)
{
    letEventsThrough();
    if (abortAsked()) {
        run.sitAnswer = AnswerCancel;
        return false;
    }
    const QString name = m_camera.GetFileName(folder, file);
    if (!FileFacts::isPlainName(name)) {
        run.sitAnswer = TransferFailed;
        return false;
    }
    const QString localPath = run.target + name;
    setStatus(fileStatus(text(DownloadText::Downloading), run.subfolder, name,
                         extensionMark(chkSIT->isChecked(), chkBMP->isChecked(), chkJPEG->isChecked())));
    const bool existed = FileFacts::exists(localPath);
    // A folder (or pipe) under the file's name is no file to replace, and a file where its
    // folder goes leaves it no place: that file is told at the run's end, and the run goes on.
    const QString inTheWay = !run.folderInTheWay.isEmpty() ? run.folderInTheWay
                             : existed                     ? whyNoFileGoes(localPath)
                                                           : QString();
    if (!inTheWay.isEmpty()) {
        run.filesNotSaved << localPath + QStringLiteral("\r\n") + inTheWay;
        ++run.filesPassedOver;
    } else if (existed && asks(run.sitAnswer)) {
        run.sitAnswer = askOverwrite(name);
        if (run.sitAnswer == NoAnswer)
            run.sitAnswer = AnswerCancel;
    }
    if (run.sitAnswer == AnswerCancel)
        return false;
    if (inTheWay.isEmpty() && transfers(run.sitAnswer, existed)) {
        if (existed && FileFacts::isReadOnly(localPath)) {
            // A read-only file is the user's mark that it must not change: it stays, is told,
            // and the run goes on.
            run.filesNotSaved << PlatformText(PlatformMessage::ReadOnlyFile, {localPath});
            ++run.filesPassedOver;
        } else if (!transferFile(run, folder, file, name, localPath)) {
            return false;
        }
    }
    letEventsThrough();
    run.sitAnswer = forNextFile(run.sitAnswer);
    run.conversionAnswer = forNextFile(run.conversionAnswer);
    if (abortAsked()) {
        run.sitAnswer = AnswerCancel;
        return false;
    }
    if (run.wholeCard) {
        run.done += 1;
        sspStatusPct->setFloodPercent(run.total > 0 ? run.done / run.total * 100 : 0);
    } else {
        sspStatusPct->setFloodPercent(double(file + 1) / run.filesInFolder * 100);
    }
    return true;
}

// Downloads one file and converts it; false when the run ends. The control writes beside the
// local file and replaces it only when the whole file has arrived, so a failed transfer leaves
// an existing file as it was. A failure that concerns that file alone fails the file, and the
// run goes on; one that meets every later file of a camera folder fails the rest of that
// folder; one that meets every later file of the run ends it.
bool frmDownLoad::transferFile(Run &run, int folder, int file, const QString &name, const QString &localPath)
{
    if (m_camera.DownloadFile(folder, file, localPath)) {
        if (const QString doubt = m_camera.NotConfirmedReason(); !doubt.isEmpty())
            run.downloadsNotConfirmed << localPath + QStringLiteral("\r\n") + doubt;
        return !run.convert || !isConvertible(name) || convertFile(run, name, localPath);
    }
    const QString why = m_camera.WriteFailureReason();
    if (!why.isEmpty())
        run.filesNotSaved << localPath + QStringLiteral("\r\n") + why;
    // The chosen folder holds the camera folders: what meets all its files meets the run's.
    const Reach reach = why.isEmpty() ? Reach::TheRun : reachOf(m_camera.LastLocalFailure(), run.target);
    if (reach == Reach::TheRun || (reach == Reach::TheFolder && run.subfolder.isEmpty())) {
        run.sitAnswer = TransferFailed;
        return false;
    }
    // The folder's other files are told as their turn comes.
    if (reach == Reach::TheFolder)
        run.folderInTheWay = why;
    ++run.filesPassedOver;
    return true;
}

// Answers whether the picture at path is to be written: always when there is none, never when
// a folder stands there (told at the run's end), else as the standing or the newly given
// conversion answer says.
bool frmDownLoad::decidePicture(Run &run, const QString &path, const QString &shownName)
{
    if (!FileFacts::exists(path))
        return true;
    if (const QString inTheWay = whyNoFileGoes(path); !inTheWay.isEmpty()) {
        run.picturesInTheWay << PlatformText(PlatformMessage::CannotWrite, {path, inTheWay});
        return false;
    }
    if (asks(run.conversionAnswer)) {
        run.conversionAnswer = askOverwrite(shownName);
        if (run.conversionAnswer == NoAnswer || run.conversionAnswer == AnswerCancel)
            run.sitAnswer = AnswerCancel;
    }
    return replaces(run.conversionAnswer);
}

bool frmDownLoad::convertFile(Run &run, const QString &cameraName, const QString &sitPath)
{
    // Without the palette file every picture would come out black: none is made, and the
    // image keeps its SIT file and counts as not converted.
    if (m_withoutPalettes) {
        run.keptWithoutPalette << sitPath;
        return true;
    }
    const QString bmpPath = picturePath(sitPath, QStringLiteral("bmp"));
    const QString jpegPath = picturePath(sitPath, QStringLiteral("jpg"));
    const qsizetype inTheWayBefore = run.picturesInTheWay.size();
    const bool makeBmp = chkBMP->isChecked() && decidePicture(run, bmpPath, pictureName(cameraName, QStringLiteral("bmp")));
    const bool makeJpeg = chkJPEG->isChecked() && decidePicture(run, jpegPath, pictureName(cameraName, QStringLiteral("jpg")));
    const bool pictureInTheWay = run.picturesInTheWay.size() > inTheWayBefore;
    if (pictureInTheWay)
        run.imagesWithPicturesInTheWay << sitPath;
    // The pictures are made and written while the next image downloads; one that cannot be
    // made counts when the run ends. Without SIT output the downloaded image goes again, but
    // only once its pictures exist.
    const bool removeWhenWritten = !chkSIT->isChecked() && !pictureInTheWay;
    if (makeBmp || makeJpeg) {
        m_saves.add(conversion(run, sitPath, makeBmp ? bmpPath : QString(), makeJpeg ? jpegPath : QString()), sitPath,
                    removeWhenWritten);
        letEventsThrough();
    } else {
        m_saves.add(std::vector<PictureBuffer::SaveOrder>{}, sitPath, removeWhenWritten);
    }
    return run.conversionAnswer != AnswerCancel && run.sitAnswer != AnswerCancel;
}

int frmDownLoad::askOverwrite(const QString &shownName)
{
    txtOvr->setText(QStringLiteral("-1"));
    frmOverWrite question(m_setup.program, *txtOvr, this);
    question.SetFileName(shownName);
    Dialogs::current().showModal(question);
    repaint();
    return DownloadIni::numberValue(txtOvr->text());
}

void frmDownLoad::runEnd(Run &run)
{
    run.imagesNotConverted =
        m_saves.finish(&run.notConverted, &run.picturesNotConfirmed) + int(run.keptWithoutPalette.size());
    // An image whose other picture also failed in the writing counts once.
    for (const QString &image : std::as_const(run.imagesWithPicturesInTheWay)) {
        if (std::none_of(run.notConverted.begin(), run.notConverted.end(),
                         [&](const PictureSaveQueue::NotConverted &failed) { return failed.image == image; }))
            ++run.imagesNotConverted;
    }
    chkAbort->setChecked(false);
    cmdAbort->hide();
    sspStatusPct->hide();
    sspStatusPct->setFloodPercent(0);
    dwnCleanUp();
    for (const QString &folder : run.folders)
        PartialFiles::removeLeftovers(folder);
    tellHowTheRunEnded(run);
    m_running = false;
    const bool anyFormat = chkSIT->isChecked() || chkBMP->isChecked() || chkJPEG->isChecked();
    cmdDownloadAll->setEnabled(anyFormat);
    cmdDownload->setEnabled(anyFormat && ParseNumber(sspSelImgCount->caption()) > 0);
    Command1->setFocus();
}

// Files not downloaded (entries left out of the listing, files the run passed over as they
// could not be saved) and images without their pictures are told in their numbers, as each leaves the user with
// less than the card held.
void frmDownLoad::tellHowTheRunEnded(const Run &run)
{
    const int notDownloaded = m_camera.LeftOutCount() + run.filesPassedOver;
    if (run.sitAnswer == TransferFailed)
        setStatus(text(DownloadText::ErrorAborted), DarkRed);
    else if (run.sitAnswer == AnswerCancel)
        setStatus(text(DownloadText::Aborted), DarkRed);
    else if (notDownloaded > 0 && run.imagesNotConverted > 0)
        setStatus(text(DownloadText::CompleteLeftOutNotConverted).arg(notDownloaded).arg(run.imagesNotConverted),
                  DarkRed);
    else if (notDownloaded > 0)
        setStatus(GetDownloadCountText(m_setup.program, DownloadText::CompleteLeftOut, notDownloaded), DarkRed);
    else if (run.imagesNotConverted > 0)
        setStatus(GetDownloadCountText(m_setup.program, DownloadText::NotConverted, run.imagesNotConverted), DarkRed);
    else
        setStatus(text(DownloadText::Complete), 0);
    showFailures(run);
}

// Every file the run could not save, every image left without its pictures and every file in
// place that the system did not confirm on disk, each with the file and the reason, in one
// message; a list longer than the screen scrolls in it.
void frmDownLoad::showFailures(const Run &run)
{
    QStringList unread;
    QStringList notPrepared;
    QStringList imagesNotPrepared;
    QStringList notSaved;
    for (const PictureSaveQueue::NotConverted &image : run.notConverted) {
        if (!image.whyNotMade.isEmpty()) {
            // The working file is one for every image: its failure is told once.
            if (!notPrepared.contains(image.whyNotMade))
                notPrepared << image.whyNotMade;
            imagesNotPrepared << image.image;
        } else if (image.whyNotWritten.isEmpty()) {
            unread << (image.whyNotRead.isEmpty() ? image.image : image.image + QStringLiteral("\r\n") + image.whyNotRead);
        }
        notSaved << image.whyNotWritten;
    }
    notSaved << run.picturesInTheWay;
    QStringList told;
    const auto tell = [&](DownloadText headingForOne, DownloadText headingForSeveral, const QStringList &entries) {
        if (!entries.isEmpty())
            told << text(entries.size() == 1 ? headingForOne : headingForSeveral) << entries;
    };
    tell(DownloadText::FileNotDownloaded, DownloadText::FilesNotDownloaded, run.filesNotSaved);
    tell(DownloadText::OneKeptWithoutPalette, DownloadText::KeptWithoutPalette, run.keptWithoutPalette);
    tell(DownloadText::ImageNotRead, DownloadText::ImagesNotRead, unread);
    tell(DownloadText::VisibleNotPrepared, DownloadText::VisibleNotPrepared, notPrepared);
    tell(DownloadText::ImageNotConverted, DownloadText::ImagesNotConverted, imagesNotPrepared);
    tell(DownloadText::PictureNotSaved, DownloadText::PicturesNotSaved, notSaved);
    if (!run.downloadsNotConfirmed.isEmpty())
        told << text(DownloadText::FilesNotConfirmed) << run.downloadsNotConfirmed;
    bool imagesKept = false;
    QStringList picturesNotConfirmed;
    for (const PictureSaveQueue::NotConfirmed &image : run.picturesNotConfirmed) {
        picturesNotConfirmed << image.pictures;
        imagesKept = imagesKept || image.imageKept;
    }
    if (!picturesNotConfirmed.isEmpty())
        told << text(DownloadText::PicturesNotConfirmed) << picturesNotConfirmed;
    if (imagesKept)
        told << text(DownloadText::ImagesKeptForPictures);
    if (!told.isEmpty())
        Dialogs::current().messageBox(told.join(QStringLiteral("\r\n")), MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
}

void frmDownLoad::dwnCleanUp()
{
    letEventsThrough();
}

PictureConversion frmDownLoad::conversion(const Run &run, const QString &sitPath, const QString &bmpPath,
                                          const QString &jpegPath) const
{
    PictureConversion made;
    made.sitPath = sitPath;
    made.bmpPath = bmpPath;
    made.jpegPath = jpegPath;
    made.jpegQuality = jpegQuality(txtJPGQuality->text());
    made.choices = exportChoices();
    auto strip = std::make_shared<PictureBuffer>();
    strip->CopyFrom(false, Picbuf1->Picture(), false);
    made.paletteStrip = std::move(strip);
    made.band.lineCount = run.bandLines;
    made.band.rightEdge = ThermalPictureWidth;
    made.band.captions = bandCaptions();
    made.band.datePattern = m_setup.datePattern;
    made.band.date = chkOvlOptions[0]->isChecked();
    made.band.time = chkOvlOptions[1]->isChecked();
    made.band.emissivity = chkOvlOptions[2]->isChecked();
    made.band.minMax = chkOvlOptions[3]->isChecked();
    made.band.memo = chkOvlOptions[4]->isChecked();
    made.tooShortReason = text(DownloadText::ImageTooShort);
    return made;
}

ExportChoices frmDownLoad::exportChoices() const
{
    ExportChoices choices;
    for (int i = 0; i < 3; ++i) {
        if (optGain[i]->value())
            choices.scale = i;
    }
    choices.fahrenheit = !Option1[0]->value();
    choices.manualMinimum = txtMinTemp->text();
    choices.manualMaximum = txtMaxTemp->text();
    choices.paletteBar = chkPalBar->isChecked();
    choices.visibleLight = chkOvlOptions[5]->isChecked();
    choices.palette = mPalette;
    return choices;
}

BandCaptions frmDownLoad::bandCaptions() const
{
    return {text(DownloadText::MinTemp), text(DownloadText::MaxTemp), text(DownloadText::Date),
            text(DownloadText::Time), text(DownloadText::Emissivity), text(DownloadText::Memo)};
}

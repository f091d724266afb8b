#include "viewer/mainwindow/MainMDI.h"

#include "common/LangStrings.h"
#include "common/ParseNumber.h"
#include "imaging/imagefiles/SoundEmbedding.h"
#include "imaging/imagefiles/ThumbnailSound.h"
#include "imaging/state/ViewerState.h"
#include "platform/Dialogs.h"
#include "platform/WaveDevice.h"
#include "platform/widgets/ThreeDButton.h"
#include "viewer/mainwindow/MainMDIAttachments.h"
#include "viewer/mainwindow/SaveFailureText.h"
#include "viewer/mainwindow/ThumbnailCells.h"
#include "viewer/mainwindow/WorkingFileText.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>

#include <cstring>

namespace {

// The sound texts of the buttons and the pop-up item are the same in every language.
const QString playTip = QStringLiteral("Playback Sound File");
const QString stopTip = QStringLiteral("Stop Playback");
const QString playCaption = QStringLiteral("Play Sound");

} // namespace

void MainMDI::useAttachments(MainMDIAttachments &attachments)
{
    m_attachments = &attachments;
    connect(&attachments.imageSoundDevice(), &WaveDevice::done, this, &MainMDI::ImageSound_Done,
            Qt::UniqueConnection);
}

void MainMDI::useThumbnailSound(WaveDevice &device)
{
    MMControl1 = &device;
    connect(&device, &WaveDevice::done, this, &MainMDI::MMControl1_Done, Qt::UniqueConnection);
}

WaveDevice *MainMDI::imageSound() const
{
    return m_attachments ? &m_attachments->imageSoundDevice() : nullptr;
}

// While a note plays, the pointer shows the picture of the button that started it. However
// the playing ends (the button, the note's own end, an open or a close), the play button
// offers to play again.
void MainMDI::setSoundPlaying(const QPixmap *picture)
{
    if (m_state.gSoundPlaying)
        QApplication::restoreOverrideCursor();
    m_state.gSoundPlaying = picture != nullptr;
    if (picture) {
        m_soundPointer = picture->isNull() ? QCursor(Qt::BusyCursor) : QCursor(*picture);
        QApplication::setOverrideCursor(m_soundPointer);
    } else if (btnPlaysound->toolTip() == stopTip) {
        btnPlaysound->setToolTip(playTip);
    }
}

void MainMDI::RestoreDefaultPointer()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (m_state.gSoundPlaying)
        QApplication::setOverrideCursor(m_soundPointer);
}

void MainMDI::btnPlaysound_Click()
{
    WaveDevice *device = imageSound();
    if (m_state.gSoundPlaying) {
        if (device)
            device->stop();
        // A stopped note ends as one played to its end: rewound, and no longer playing.
        ImageSound_Done();
        return;
    }
    const QPixmap picture = btnPlaysound->picture();
    setSoundPlaying(&picture);
    btnPlaysound->setToolTip(stopTip);
    if (!device || !device->play())
        setSoundPlaying(nullptr);
}

void MainMDI::ImageSound_Done()
{
    if (WaveDevice *device = imageSound()) {
        device->stop();
        device->rewind();
    }
    setSoundPlaying(nullptr);
}

void MainMDI::btnEmbedSound_Click()
{
    CurrentImage &image = m_state.image;
    const QPixmap picture = btnEmbedSound->picture();
    setSoundPlaying(&picture);
    const SoundEmbedding::Outcome outcome =
        SoundEmbedding::embed(image.gImagePath, image.gOpenedFile, image.gSoundTempPath);
    setSoundPlaying(nullptr);
    if (!outcome.ok()) {
        Dialogs::current().messageBox(
            SaveFailureText::soundIntoImage(image.gImagePath, outcome.failure, outcome.systemReason), MsgBoxButtons::Ok,
            MsgBoxIcon::Exclamation);
        // A file in place that the disk did not confirm holds the sound all the same.
        if (!outcome.written())
            return;
    }
    btnEmbedSound->hide();
    image.gCanEmbedSound = false;
    for (const auto &[offset, length] : {std::pair{SitHeader::SoundPosOffset, SitHeader::SoundPosLength},
                                         std::pair{SitHeader::SoundKindOffset, SitHeader::SoundKindLength}})
        std::memcpy(image.gSitHeader.bytes.data() + offset, outcome.header.constData() + offset, std::size_t(length));
    image.gSoundFile = image.gSoundTempPath;
}

void MainMDI::mnuPUPlaysound_Click()
{
    if (!MMControl1)
        return;
    if (m_state.gSoundPlaying) {
        MMControl1->stop();
        MMControl1_Done();
        return;
    }
    if (!m_thumbnailCells)
        return;
    const QPixmap picture = m_thumbnailCells->playButtonPicture();
    setSoundPlaying(&picture);
    const ThumbnailCell cell = m_thumbnailCells->cell(m_thumbnailCells->popupCell());
    bool opened = false;
    AttachmentFiles::WriteFailure notWritten;
    switch (cell.soundKind) {
    case 4:
        opened = OpenEmbeddedSoundRecord(*MMControl1, cell.path, &notWritten);
        break;
    case 2:
        opened = OpenEmbeddedWave(*MMControl1, qint64(ParseNumber(cell.sound)), cell.path, &notWritten);
        break;
    case 1:
        opened = OpenSoundRecord(*MMControl1, cell.sound, cell.path, &notWritten);
        break;
    default:
        break;
    }
    if (!opened) {
        setSoundPlaying(nullptr);
        if (notWritten.happened())
            Dialogs::current().messageBox(WorkingFileText::soundNote(notWritten), MsgBoxButtons::Ok,
                                          MsgBoxIcon::Exclamation);
        return;
    }
    QCoreApplication::processEvents();
    mnuPUPlaysound->setText(stopTip);
    m_thumbnailCells->showPlayButton(true, stopTip);
    if (!MMControl1->play())
        MMControl1_Done();
}

void MainMDI::MMControl1_Done()
{
    if (MMControl1) {
        MMControl1->stop();
        MMControl1->rewind();
        MMControl1->close();
    }
    mnuPUPlaysound->setText(playCaption);
    if (m_thumbnailCells)
        m_thumbnailCells->showPlayButton(false, {});
    setSoundPlaying(nullptr);
}

void MainMDI::closeThumbnailSound()
{
    if (!MMControl1)
        return;
    const bool wasPlaying = MMControl1->isPlaying();
    MMControl1->close();
    // The item keeps its caption in the user's language unless a playback had changed it.
    if (mnuPUPlaysound->text() == stopTip)
        mnuPUPlaysound->setText(GetLangString(208, playCaption));
    // Otherwise the pointer would keep the note's picture and the next Play Sound would
    // take itself for a Stop.
    if (wasPlaying)
        setSoundPlaying(nullptr);
}

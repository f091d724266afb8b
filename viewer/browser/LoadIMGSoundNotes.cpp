// The sound notes of the browser: separate note files of older SIT images, and the play
// and stop button of the note that the frame's pop-up menu plays.
#include "viewer/browser/LoadIMG.h"

#include "imaging/imagefiles/BrowserSoundNotes.h"
#include "imaging/state/ViewerState.h"
#include "platform/WaveDevice.h"
#include "platform/widgets/ThreeDButton.h"
#include "viewer/mainwindow/MainMDI.h"

#include <QApplication>

QString LoadIMG::GetSoundName(const QString &imagePath) const
{
    return BrowserSoundNotes::notePath(imagePath, sourceFolder());
}

bool LoadIMG::CreateWave(const QString &notePath, quint32 rate)
{
    return BrowserSoundNotes::createWave(notePath, rate);
}

bool LoadIMG::EmbedSound(const QString &targetPath, const QString &notePath)
{
    return BrowserSoundNotes::embedSound(targetPath, notePath);
}

// The browser opens, hands an image over, closes and resets with the frame's device closed.
void LoadIMG::closeFrameSound()
{
    m_frame.closeThumbnailSound();
    Command13->hide();
}

void LoadIMG::Command13_Click()
{
    WaveDevice *device = m_frame.MMControl1;
    if (!device)
        return;
    if (m_state.gSoundPlaying) {
        device->stop();
        Command13->setToolTip(QStringLiteral("Playback Sound File"));
        m_frame.setSoundPlaying(nullptr);
        return;
    }
    const QPixmap picture = Command13->picture();
    m_frame.setSoundPlaying(&picture);
    device->open(device->fileName());
    QApplication::processEvents();
    Command13->setToolTip(QStringLiteral("Stop Playback"));
    // A note that cannot play again ends as a finished playback does, not as a playing one.
    if (!device->play())
        m_frame.MMControl1_Done();
}

/*
 * Each command sets lastCommand and joins the commands log before any check, so refused commands
 * are logged too.
 */
#include "platform/testing/FakeWaveDevice.h"

#include <QFileInfo>

bool FakeWaveDevice::open(const QString &path)
{
    // Opening closes first, so a refused open leaves no file open and the log shows Close before
    // Open.
    close();
    setLastCommand(Command::Open);
    commands << QStringLiteral("Open ") + path;
    if (refuseOpen)
        return refuse(QStringLiteral("No sound output is available."));
    if (!QFileInfo(path).isFile())
        return refuse(QStringLiteral("%1 cannot be read.").arg(path));
    clearError();
    m_fileName = path;
    return true;
}

bool FakeWaveDevice::play()
{
    setLastCommand(Command::Play);
    commands << QStringLiteral("Play");
    if (!isOpen() || refusePlay)
        return refuse(QStringLiteral("The sound cannot be played."));
    m_playing = true;
    return true;
}

bool FakeWaveDevice::stop()
{
    setLastCommand(Command::Stop);
    commands << QStringLiteral("Stop");
    m_playing = false;
    // Playing stops even without an open file, but the call then goes through refuse.
    return isOpen() || refuse(QStringLiteral("No sound file is open."));
}

bool FakeWaveDevice::rewind()
{
    setLastCommand(Command::Prev);
    commands << QStringLiteral("Prev");
    m_playing = false;
    return isOpen() || refuse(QStringLiteral("No sound file is open."));
}

void FakeWaveDevice::close()
{
    setLastCommand(Command::Close);
    commands << QStringLiteral("Close");
    m_playing = false;
    m_fileName.clear();
}

void FakeWaveDevice::finishPlayback()
{
    // done comes only while playing, and clearing the flag first keeps a second call from sending
    // it again.
    if (!m_playing)
        return;
    m_playing = false;
    emit done();
}

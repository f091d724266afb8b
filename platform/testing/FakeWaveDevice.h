#pragma once

#include "platform/WaveDevice.h"

#include <QStringList>

// A wave device for tests: it plays nothing, records the commands it was given ("Open
// <path>", "Play", "Stop", "Prev", "Close") and refuses what the test tells it to. open()
// checks only that the file exists, unless refuseOpen is set.
class FakeWaveDevice : public WaveDevice
{
    Q_OBJECT

public:
    using WaveDevice::WaveDevice;

    bool open(const QString &path) override;
    bool play() override;
    bool stop() override;
    bool rewind() override;
    void close() override;

    bool hasOutput() const override { return !noOutput; }
    bool isOpen() const override { return !m_fileName.isEmpty(); }
    bool isPlaying() const override { return m_playing; }
    QString fileName() const override { return m_fileName; }

    // The end of playback, as the sound output would report it.
    void finishPlayback();

    QStringList commands;
    bool refuseOpen = false; // as on a machine without a sound output
    bool noOutput = false;   // the machine has no sound output at all
    bool refusePlay = false;

private:
    QString m_fileName;
    bool m_playing = false;
};

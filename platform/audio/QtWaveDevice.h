#pragma once

#include "platform/WaveDevice.h"

#include <QAudioDevice>
#include <QAudio>
#include <QBuffer>
#include <QByteArray>

#include <memory>

class QAudioSink;

// The wave-audio device on Qt Multimedia: the WAV file is read whole when it is opened and
// its samples are played on the sound output. Without a sound output, or with a file the
// output cannot play, open() refuses and nothing else changes.
class QtWaveDevice : public WaveDevice
{
    Q_OBJECT

public:
    // Plays on the system's default sound output, looked up at each open.
    explicit QtWaveDevice(QObject *parent = nullptr);
    // Plays on the given output; a null output refuses every file.
    explicit QtWaveDevice(const QAudioDevice &output, QObject *parent = nullptr);
    ~QtWaveDevice() override;

    bool open(const QString &path) override;
    bool play() override;
    bool stop() override;
    bool rewind() override;
    void close() override;

    bool hasOutput() const override { return !outputDevice().isNull(); }
    bool isOpen() const override;
    bool isPlaying() const override;
    QString fileName() const override { return m_fileName; }

private:
    QAudioDevice outputDevice() const;
    void onStateChanged(QAudio::State state);
    void releaseSink();

    bool m_useDefaultOutput = true;
    QAudioDevice m_output;
    QString m_fileName;
    QByteArray m_samples;
    QBuffer m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
    bool m_playing = false;
};

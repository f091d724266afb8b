/*
 * Plays a WAV file on a Qt sound output. open reads the file whole, checks that the output takes
 * its format, and gives a new sink a buffer of the sample bytes to pull from. play starts or
 * resumes the sink, stop suspends it, and rewind stops it at the buffer's start. Each command
 * records itself through setLastCommand, and failures go through refuse.
 */
#include "platform/audio/QtWaveDevice.h"

#include "common/PlatformMessage.h"
#include "platform/WaveFileFormat.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>

namespace {

// Only 8 and 32 bits get their own sample formats; any other width, 24 for one, asks for 16-bit
// signed.
QAudioFormat audioFormatOf(const WaveFileFormat &wave)
{
    QAudioFormat format;
    format.setSampleRate(wave.sampleRate);
    format.setChannelCount(wave.channels);
    switch (wave.bitsPerSample) {
    case 8:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case 32:
        format.setSampleFormat(QAudioFormat::Int32);
        break;
    default:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    }
    return format;
}

} // namespace

QtWaveDevice::QtWaveDevice(QObject *parent) : WaveDevice(parent) {}

QtWaveDevice::QtWaveDevice(const QAudioDevice &output, QObject *parent)
    : WaveDevice(parent), m_useDefaultOutput(false), m_output(output)
{
}

QtWaveDevice::~QtWaveDevice()
{
    releaseSink();
}

QAudioDevice QtWaveDevice::outputDevice() const
{
    return m_useDefaultOutput ? QMediaDevices::defaultAudioOutput() : m_output;
}

bool QtWaveDevice::open(const QString &path)
{
    // Closing first drops any earlier sink and samples, so the previous file is closed even when
    // this open is refused.
    close();
    setLastCommand(Command::Open);
    clearError();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(PlatformText(PlatformMessage::SoundFileUnreadable, {path, file.errorString()}));
    const QByteArray bytes = file.readAll();
    QString why;
    const std::optional<WaveFileFormat> wave = WaveFileFormat::read(bytes, &why);
    if (!wave)
        return refuse(why);

    const QAudioDevice output = outputDevice();
    if (output.isNull())
        return refuse(PlatformText(PlatformMessage::NoSoundOutput));
    const QAudioFormat format = audioFormatOf(*wave);
    if (!output.isFormatSupported(format))
        return refuse(PlatformText(PlatformMessage::SoundFormatUnplayable));

    // The buffer gets just the data chunk at dataOffset, so the header's bytes are never played.
    m_samples = bytes.mid(wave->dataOffset, wave->dataSize);
    m_buffer.setData(m_samples);
    m_buffer.open(QIODevice::ReadOnly);
    // The sink is made only once every check has passed, and isOpen reports just whether it
    // exists.
    m_sink = std::make_unique<QAudioSink>(output, format);
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &QtWaveDevice::onStateChanged);
    m_fileName = path;
    return true;
}

bool QtWaveDevice::play()
{
    setLastCommand(Command::Play);
    if (!m_sink)
        return refuse(PlatformText(PlatformMessage::NoSoundFileOpen));
    // A buffer played to its end starts over, so play after done plays the file again.
    if (m_buffer.atEnd())
        m_buffer.seek(0);
    m_playing = true;
    // A sink that stop suspended resumes where it was; otherwise start pulls from the buffer's
    // current position.
    if (m_sink->state() == QAudio::SuspendedState)
        m_sink->resume();
    else
        m_sink->start(&m_buffer);
    // A failure to open the output shows in error() right after start; the sink is stopped and
    // play refused.
    if (m_sink->error() == QAudio::OpenError || m_sink->error() == QAudio::FatalError) {
        m_playing = false;
        m_sink->stop();
        return refuse(PlatformText(PlatformMessage::SoundOutputUnopenable));
    }
    return true;
}

bool QtWaveDevice::stop()
{
    setLastCommand(Command::Stop);
    if (!m_sink)
        return refuse(PlatformText(PlatformMessage::NoSoundFileOpen));
    m_playing = false;
    // A stopped sink, after rewind or before the first play, stays stopped, so the next play
    // starts it afresh.
    if (m_sink->state() == QAudio::ActiveState || m_sink->state() == QAudio::IdleState)
        m_sink->suspend();
    return true;
}

bool QtWaveDevice::rewind()
{
    setLastCommand(Command::Prev);
    if (!m_sink)
        return refuse(PlatformText(PlatformMessage::NoSoundFileOpen));
    m_playing = false;
    m_sink->stop();
    m_buffer.seek(0);
    return true;
}

void QtWaveDevice::close()
{
    setLastCommand(Command::Close);
    releaseSink();
    m_buffer.close();
    m_samples.clear();
    m_fileName.clear();
}

bool QtWaveDevice::isOpen() const
{
    return m_sink != nullptr;
}

bool QtWaveDevice::isPlaying() const
{
    return m_playing;
}

void QtWaveDevice::onStateChanged(QAudio::State state)
{
    // A pull-mode sink falls idle when the buffer runs dry: the file has been played.
    if (state == QAudio::IdleState && m_playing && m_buffer.atEnd()) {
        // Cleared before done is emitted, so a later idle state cannot emit done a second time.
        m_playing = false;
        emit done();
    }
}

void QtWaveDevice::releaseSink()
{
    m_playing = false;
    if (m_sink) {
        // Disconnecting before stop keeps the stop's state change from reaching onStateChanged
        // while the sink is torn down.
        m_sink->disconnect(this);
        m_sink->stop();
        m_sink.reset();
    }
}

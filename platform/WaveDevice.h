#pragma once

#include <QObject>
#include <QString>

// The wave-audio device a window plays sound notes on. It holds one WAV file at a time:
// opened, played, stopped (keeping its place), rewound and closed. done() is emitted when
// playback reaches the end of the file. Every command answers whether the device carried
// it out; one it refuses leaves errorText() saying why and changes nothing else.
class WaveDevice : public QObject
{
    Q_OBJECT

public:
    // The last command given, as the windows read it back ("is it playing?").
    enum class Command { None, Open, Play, Stop, Prev, Close };

    using QObject::QObject;

    // Closes what was open, then opens the file; false when the device cannot play it.
    virtual bool open(const QString &path) = 0;
    virtual bool play() = 0;
    // Stops playback where it is; play() goes on from there.
    virtual bool stop() = 0;
    // Back to the start of the file ("Prev").
    virtual bool rewind() = 0;
    // Releases the file; closing a closed device does nothing.
    virtual void close() = 0;

    // Whether the machine has a sound output to play on at all.
    virtual bool hasOutput() const = 0;
    virtual bool isOpen() const = 0;
    virtual bool isPlaying() const = 0;
    virtual QString fileName() const = 0;

    Command lastCommand() const { return m_lastCommand; }
    QString errorText() const { return m_errorText; }

signals:
    void done();

protected:
    void setLastCommand(Command command) { m_lastCommand = command; }
    bool refuse(const QString &why)
    {
        m_errorText = why;
        return false;
    }
    void clearError() { m_errorText.clear(); }

private:
    Command m_lastCommand = Command::None;
    QString m_errorText;
};

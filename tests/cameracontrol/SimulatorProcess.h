#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the camera simulator on a card folder for one test and points the transport library
// at its pseudo-terminal (PORTLINK_DEVICE) with a read time-out (PORTLINK_TIMEOUT_MS).
class SimulatorProcess {
public:
    // For a camera made to fall silent or break off: the test waits out the time-out.
    static constexpr int TimeoutMs = 300;
    // For a camera that answers every line: a busy machine may hold the simulator back for
    // longer than the short time-out, never this long.
    static constexpr int PatientTimeoutMs = 20000;
    // Whether the simulator keeps its trace and state files: each is written whole at every
    // change, a cost that a benchmark of the line's speed must not carry.
    enum class Records { Kept, None };

    explicit SimulatorProcess(const QString& cardFolder, const QStringList& extraArguments = {},
                              Records records = Records::Kept, int timeoutMs = PatientTimeoutMs);
    ~SimulatorProcess();

    bool started() const { return !m_device.isEmpty(); }
    QString device() const { return m_device; }
    QString tracePath() const { return m_tracePath; }
    // The simulator's process, as the system names it; 0 when it is not running.
    qint64 processId() const { return m_process.processId(); }
    // The command lines the simulator received, in order.
    QStringList receivedLines() const;
    // The camera path of the file the camera holds open; empty when none.
    QString openFileOnCamera() const;
    // Lets a camera made to hold a reply (the fault "hold") send it; sent before the command
    // came, the release waits for it.
    void releaseHeldReply();

    static QString binaryDir();

private:
    QProcess m_process;
    QString m_device;
    QString m_tracePath;
    QString m_statePath;
};

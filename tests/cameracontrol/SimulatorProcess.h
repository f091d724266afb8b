#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the camera simulator on a card folder for one test and points the transport library
// at its pseudo-terminal (PORTLINK_DEVICE), with a short read time-out.
class SimulatorProcess {
public:
    static constexpr int TimeoutMs = 300;
    // Whether the simulator keeps its trace and state files: each is written whole and synced
    // at every change, a cost that a benchmark of the line's speed must not carry.
    enum class Records { Kept, None };

    explicit SimulatorProcess(const QString& cardFolder, const QStringList& extraArguments = {},
                              Records records = Records::Kept);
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

    static QString binaryDir();

private:
    QProcess m_process;
    QString m_device;
    QString m_tracePath;
    QString m_statePath;
};

/*
 * Runs the camera simulator binary as a child process for one test. The binary is found through
 * binaryDir, which is the environment override or else the build folder. When records are kept,
 * trace and state files are placed beside the card folder. The first line the simulator prints is
 * taken as its device path. That path and the time-out are exported for the transport library, so
 * the object must be built before anything opens the transport. The accessors read the trace and
 * state files back, and the destructor kills the process.
 */
#include "SimulatorProcess.h"

#include <QFile>
#include <QtDebug>
#include <QTemporaryFile>

#include <csignal>
#include <cstdlib>

QString SimulatorProcess::binaryDir()
{
    const QString fromEnvironment = qEnvironmentVariable("PYRELLE_BINARY_DIR");
    // An empty or unset variable falls back to the build folder compiled into the tests.
    return fromEnvironment.isEmpty() ? QStringLiteral(PYRELLE_BUILD_DIR) : fromEnvironment;
}

SimulatorProcess::SimulatorProcess(const QString& cardFolder, const QStringList& extraArguments, Records records,
                                   int timeoutMs)
{
    QStringList arguments{QStringLiteral("--card"), cardFolder};
    if (records == Records::Kept) {
        // The file names derive from the card folder: "/tmp/x/card" gives "/tmp/x/card.trace" and
        // "/tmp/x/card.state".
        m_tracePath = cardFolder + QStringLiteral(".trace");
        m_statePath = cardFolder + QStringLiteral(".state");
        arguments += {QStringLiteral("--trace"), m_tracePath, QStringLiteral("--state"), m_statePath};
    }
    arguments += extraArguments;
    m_process.start(binaryDir() + QStringLiteral("/bin/camsim"), arguments);
    // If the process fails to start or prints nothing in time, m_device stays empty, so started()
    // answers false and no variables are set.
    if (!m_process.waitForStarted(PatientTimeoutMs) || !m_process.waitForReadyRead(PatientTimeoutMs)) {
        qWarning() << "camera simulator did not start:" << m_process.errorString()
                   << m_process.readAllStandardError();
        return;
    }
    // The first line of output is the device path; trimming drops its line end.
    m_device = QString::fromUtf8(m_process.readLine()).trimmed();
    qputenv("PORTLINK_DEVICE", m_device.toUtf8());
    qputenv("PORTLINK_TIMEOUT_MS", QByteArray::number(timeoutMs));
}

SimulatorProcess::~SimulatorProcess()
{
    m_process.kill();
    m_process.waitForFinished(-1); // a killed process always ends
    qunsetenv("PORTLINK_DEVICE");
}

QStringList SimulatorProcess::receivedLines() const
{
    QFile trace(m_tracePath);
    if (!trace.open(QIODevice::ReadOnly))
        return {};
    // A trailing newline yields an empty last element, which is dropped: "a\nb\n" splits to "a",
    // "b", "" and leaves "a", "b".
    QStringList lines = QString::fromLatin1(trace.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString SimulatorProcess::openFileOnCamera() const
{
    QFile state(m_statePath);
    if (!state.open(QIODevice::ReadOnly))
        return {};
    // With no records kept, m_statePath is empty, the open fails and the result is empty.
    return QString::fromLatin1(state.readAll());
}

void SimulatorProcess::releaseHeldReply()
{
    // A process id of 0 means no running simulator, so no signal is sent.
    if (m_process.processId() > 0)
        ::kill(static_cast<pid_t>(m_process.processId()), SIGUSR1);
}

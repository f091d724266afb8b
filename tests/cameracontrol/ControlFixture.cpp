/*
 * Gives each test its own card, target and config folders under one temporary root, and points
 * XDG_CONFIG_HOME at the config folder so that registering and finding the control stay inside the
 * test. A test runs SetUp, writes its card, starts the simulator on that card, registers and
 * creates the control through DispatchHost, then calls it by dispatch ID. Because the simulator is
 * started with its records kept, sentLines and commandsSent can check what the control sent.
 * TearDown releases the host before the simulator and puts the environment variable back.
 */
#include "ControlFixture.h"

#include "cameracontrol/ControlIdentity.h"
#include "tools/camsim/CardFolderWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>

void ControlFixture::SetUp()
{
    // An invalid temporary root ends SetUp here, before any folder path is set.
    ASSERT_TRUE(m_root.isValid());
    m_card = m_root.filePath(QStringLiteral("card"));
    m_target = m_root.filePath(QStringLiteral("target"));
    m_config = m_root.filePath(QStringLiteral("config"));
    QDir().mkpath(m_card);
    QDir().mkpath(m_target);
    QDir().mkpath(m_config);
    // Saved so that TearDown can restore the value this process had before the test.
    m_previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_config.toUtf8());
}

void ControlFixture::TearDown()
{
    // The control goes first, while the simulator it may still be talking to is alive.
    m_host.reset();
    m_simulator.reset();
    qputenv("XDG_CONFIG_HOME", m_previousConfig);
}

void ControlFixture::writeCard(const std::vector<CardFile>& files)
{
    // Each file gets the next seed, so IMG0001.SIT is written with seed 1 and the second file with
    // seed 2, and no two files share a seed.
    std::uint32_t seed = 1;
    for (const auto& file : files) {
        const QString path = cardPath(file.relativePath);
        // Creates the parent folder for nested paths such as DIR1/IMG0003.SIT.
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(CardFolderWriter::writeFile(path.toStdString(), file.size, seed++));
    }
}

bool ControlFixture::startSimulator(const QStringList& faults, int timeoutMs)
{
    QStringList arguments;
    for (const auto& fault : faults)
        arguments << QStringLiteral("--fault") << fault;
    m_simulator.reset(); // its end clears the device of the next one otherwise
    // A timeoutMs of zero or less picks the default: the patient time-out without faults, the
    // short one with faults.
    if (timeoutMs <= 0)
        timeoutMs = faults.isEmpty() ? SimulatorProcess::PatientTimeoutMs : SimulatorProcess::TimeoutMs;
    m_simulator = std::make_unique<SimulatorProcess>(m_card, arguments, SimulatorProcess::Records::Kept, timeoutMs);
    return m_simulator->started();
}

QString controlLibrary()
{
    return SimulatorProcess::binaryDir() + QStringLiteral("/bin/") + QLatin1String(ControlIdentity::LibraryFileName);
}

int regcontrol(const QStringList& arguments)
{
    return QProcess::execute(SimulatorProcess::binaryDir() + QStringLiteral("/bin/regcontrol"), arguments);
}

RegcontrolRun runRegcontrol(const QStringList& arguments)
{
    QProcess process;
    process.start(SimulatorProcess::binaryDir() + QStringLiteral("/bin/regcontrol"), arguments);
    // waitForFinished(-1) waits with no limit; a process that never started or crashed gives the
    // default run, exit code -1 with no text.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

bool ControlFixture::createControl()
{
    // A failed registration returns false without a test failure of its own; the caller's ASSERT
    // reports it.
    if (regcontrol({controlLibrary()}) != 0)
        return false;
    QString error;
    m_host = DispatchHost::create(QLatin1String(ControlIdentity::ProgId), &error);
    if (!m_host) {
        ADD_FAILURE() << error.toStdString();
        return false;
    }
    m_host->setMessageHandler([this](const QString&, const QString& text) { m_messages << text; });
    return true;
}

bool ControlFixture::connectAndReadCard()
{
    // GetCF is called only when Init returned true.
    return call(ControlDispatch::Init).toBool() && call(ControlDispatch::GetCF).toBool();
}

QByteArray ControlFixture::cardBytes(const QString& relative) const
{
    QFile file(cardPath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList ControlFixture::targetEntries() const
{
    // Hidden files are listed too, so a leftover temporary file in the target would make a test
    // that expects an empty folder fail.
    return QDir(m_target).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

int ControlFixture::commandsSent(const QString& word) const
{
    int count = 0;
    for (const QString& line : sentLines())
        count += line.startsWith(word + QLatin1Char(' ')) || line == word ? 1 : 0;
    return count;
}

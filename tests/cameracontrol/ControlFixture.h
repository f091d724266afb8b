#pragma once

#include "SimulatorProcess.h"

#include "cameracontrol/ControlDispatch.h"
#include "cameracontrol/host/DispatchHost.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// A card folder, a target folder and a config home of the test's own; the control
// registered there and created by its ProgID through the dispatch host.
// The control's library as the build writes it.
QString controlLibrary();
// Runs regcontrol with the arguments and gives its exit code.
int regcontrol(const QStringList& arguments);
// What regcontrol said and how it ended.
struct RegcontrolRun {
    int exitCode = -1;
    QString out;
    QString err;
};
RegcontrolRun runRegcontrol(const QStringList& arguments);

class ControlFixture : public ::testing::Test {
protected:
    struct CardFile {
        QString relativePath; // "IMG0001.SIT" or "DIR1/IMG0003.SIT"
        qint64 size;
    };

    void SetUp() override;
    void TearDown() override;

    void writeCard(const std::vector<CardFile>& files);
    // The transport waits the short time-out for a camera with faults, the patient one for a
    // camera without; timeoutMs, when given, in either case.
    bool startSimulator(const QStringList& faults = {}, int timeoutMs = 0);
    // Registers the control and creates it by its ProgID.
    bool createControl();

    QVariant call(int dispId, const QVariantList& args = {}) { return m_host->invoke(dispId, args); }
    int lastError() { return call(ControlDispatch::GetLastError).toInt(); }
    bool connectAndReadCard();

    QString cardPath(const QString& relative) const { return m_card + QLatin1Char('/') + relative; }
    QString targetPath(const QString& name) const { return m_target + QLatin1Char('/') + name; }
    QByteArray cardBytes(const QString& relative) const;
    QStringList targetEntries() const;
    QStringList sentLines() const { return m_simulator ? m_simulator->receivedLines() : QStringList(); }
    // How many command lines with that word the simulator received.
    int commandsSent(const QString& word) const;

    QTemporaryDir m_root;
    QString m_card;
    QString m_target;
    QString m_config;
    QByteArray m_previousConfig;
    std::unique_ptr<SimulatorProcess> m_simulator;
    std::unique_ptr<DispatchHost> m_host;
    QStringList m_messages;
};

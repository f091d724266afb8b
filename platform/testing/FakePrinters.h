#pragma once

#include "platform/Printers.h"

// Printers for tests: the installed names and the current one are what the test sets.
class FakePrinters : public Printers
{
public:
    FakePrinters(QStringList names, QString current) : m_names(std::move(names)), m_current(std::move(current)) {}

    QStringList deviceNames() const override { return m_names; }
    QString currentName() const override { return m_current; }
    bool makeCurrent(const QString &deviceName) override
    {
        if (!m_names.contains(deviceName))
            return false;
        m_current = deviceName;
        return true;
    }

private:
    QStringList m_names;
    QString m_current;
};

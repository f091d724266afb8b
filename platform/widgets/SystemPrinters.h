#pragma once

#include "platform/Printers.h"

// The system's printers through Qt's print support, with one current printer per process.
class SystemPrinters : public Printers
{
public:
    static SystemPrinters &instance();

    QStringList deviceNames() const override;
    QString currentName() const override;
    bool makeCurrent(const QString &deviceName) override;

private:
    SystemPrinters() = default;

    QString m_chosen; // empty: the system's default printer
};

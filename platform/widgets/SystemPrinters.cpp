#include "platform/widgets/SystemPrinters.h"

#include <QPrinterInfo>

SystemPrinters &SystemPrinters::instance()
{
    static SystemPrinters printers;
    return printers;
}

QStringList SystemPrinters::deviceNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinters::currentName() const
{
    // A chosen printer that has since been removed gives way to the default again.
    if (!m_chosen.isEmpty() && deviceNames().contains(m_chosen))
        return m_chosen;
    return QPrinterInfo::defaultPrinterName();
}

bool SystemPrinters::makeCurrent(const QString &deviceName)
{
    if (deviceName.isEmpty() || !deviceNames().contains(deviceName))
        return false;
    m_chosen = deviceName;
    return true;
}

#pragma once

#include <QString>
#include <QStringList>

// The printers installed on the system and the program's current printer, by device name.
// The current printer is the system's default one until the program makes another current.
class Printers
{
public:
    virtual ~Printers() = default;

    // Device names in the order in which the system lists them; empty when none is installed.
    virtual QStringList deviceNames() const = 0;
    // The current printer's device name; empty when there is none.
    virtual QString currentName() const = 0;
    // Makes the installed printer with exactly this device name current; false, changing
    // nothing, when no such printer is installed.
    virtual bool makeCurrent(const QString &deviceName) = 0;
};

#pragma once

#include "focalis/LensInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The lens table as read from LENSINFO.DTA: the file's lenses in file order, then the
// Other entry, and the list position to select when the calculator opens.
struct LensTable
{
    QList<LensInfo> lenses{LensInfo::other()}; // indices 0 to lensCount
    qint16 lensCount = 0;                      // lenses read from the file; index of the Other entry
    qint16 defaultLens = -1;                   // -1: none

    // Reads the table from the file's bytes. defaultLens is kept where the file gives no
    // number for it. Never fails: whatever the bytes, the table ends with the Other entry.
    static LensTable parse(const QByteArray &bytes, qint16 defaultLens = -1);
    // The same from a file; a missing or unreadable file gives the Other entry alone. A file
    // that is no lens table (a pipe, a device, a folder, a link loop, a file far too long)
    // is not read, and *refusal says why (empty otherwise, also for a missing file).
    static LensTable read(const QString &path, qint16 defaultLens = -1, QString *refusal = nullptr);
};

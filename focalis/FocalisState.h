#pragma once

#include "focalis/LensInfo.h"

#include <QList>
#include <QString>

// The calculator's process-wide state, set once at start-up and read by its windows.
struct FocalisState
{
    qint16 gLangIndex = 0;  // 0 English, 1 German, 2 Spanish
    qint16 gLangOffset = 0; // gLangIndex x 1000, added to every string id
    QList<LensInfo> gLensInfo{LensInfo::other()};
    qint16 gLensCount = 0;
    qint16 gDefaultLens = -1;
};

// Reads the lens table at path into the state (gDefaultLens is replaced only where the
// file gives a number). A missing file leaves the Other entry alone, without a word; a file
// that is no lens table too, and the answer is the message that tells the user (empty
// otherwise).
QString LoadLensInfo(FocalisState &state, const QString &path);

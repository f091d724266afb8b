/*
 * Keeps one process-wide Dialogs pointer that setCurrent swaps and current hands out; a Dialogs
 * being destroyed while installed uninstalls itself first.
 */
#include "platform/Dialogs.h"

#include <QtGlobal>

namespace {
Dialogs *installedDialogs = nullptr;
}

Dialogs::~Dialogs()
{
    if (installedDialogs == this)
        installedDialogs = nullptr;
}

Dialogs &Dialogs::current()
{
    if (!installedDialogs)
        qFatal("No dialogs installed: call Dialogs::setCurrent before the first window asks anything");
    return *installedDialogs;
}

bool Dialogs::hasCurrent()
{
    return installedDialogs != nullptr;
}

Dialogs *Dialogs::setCurrent(Dialogs *dialogs)
{
    Dialogs *previous = installedDialogs;
    installedDialogs = dialogs;
    return previous;
}

/*
 * Points XDG_CONFIG_HOME at a fresh temporary folder while the object lives, then restores the
 * earlier value, or unsets the variable when none was set.
 */
#include "platform/testing/TemporaryConfigHome.h"

#include <QFile>

TemporaryConfigHome::TemporaryConfigHome()
    : m_previous(qgetenv("XDG_CONFIG_HOME"))
    , m_hadPrevious(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
}

TemporaryConfigHome::~TemporaryConfigHome()
{
    if (m_hadPrevious)
        qputenv("XDG_CONFIG_HOME", m_previous);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

/*
 * Opens a pseudo-terminal pair and keeps both descriptors. It sets the slave side to raw mode so
 * that bytes pass through unchanged. hangUp closes both, and the destructor calls it.
 */
#include "tools/camsim/PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::~PseudoTerminal()
{
    hangUp();
}

bool PseudoTerminal::open(std::string* error)
{
    // error must be non-null when a step fails; descriptors opened before the failure stay open
    // until hangUp.
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        *error = std::string("no pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    const char* name = ptsname(m_master);
    if (!name) {
        *error = "no pseudo-terminal name";
        return false;
    }
    m_slavePath = name;
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0) {
        *error = std::string("cannot open ") + name + ": " + std::strerror(errno);
        return false;
    }
    termios tio{};
    tcgetattr(m_slave, &tio);
    // Raw mode turns off echo and CR or LF translation, so the CR LF line ends reach the simulator
    // as sent.
    cfmakeraw(&tio);
    tcsetattr(m_slave, TCSANOW, &tio);
    return true;
}

void PseudoTerminal::hangUp()
{
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    // Resetting to -1 makes a later hangUp, such as the destructor's after a disconnect, do
    // nothing.
    m_master = m_slave = -1;
}

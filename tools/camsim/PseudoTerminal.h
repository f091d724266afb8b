#pragma once

#include <string>

// A pseudo-terminal pair in raw mode. The simulator talks on the master side; the camera
// link opens the slave by its path. The simulator keeps a slave descriptor of its own open
// so the line survives a client that closes and reopens it between connections.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool open(std::string* error);
    int masterFd() const { return m_master; }
    const std::string& slavePath() const { return m_slavePath; }
    // Hangs up: the client's next read fails at once.
    void hangUp();

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
};

#pragma once

#include "tools/camsim/SimCard.h"
#include "tools/camsim/SimFaults.h"
#include "tools/camsim/SimRecordFile.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class PseudoTerminal;

struct SimOptions {
    int runsStatus = 0;     // status answered to RUNS
    int parameterRows = 1;  // rows in the RMPA reply
    std::string tracePath;  // every command line received this run, one a line
    std::string statePath;  // holds the camera path of the open file, empty when none
};

// Answers the camera's command lines on the master side of a pseudo-terminal: the key
// lock, events and status of the greeting, the card directory, file transfer and format,
// and the other camera commands with fixed values. "XDMP" is the simulator's own: it sends
// every file of the card back to back, for measuring the bare line speed.
class CameraSimulator {
public:
    CameraSimulator(SimCard card, SimFaults faults, SimOptions options);

    // Writes the trace and the state of a camera that has received nothing yet: 0, or the
    // exit code of a refused file (told on the standard error), before anything is served.
    int startRecords();

    // Serves until the client side hangs up for good or the simulator hangs up itself.
    void serve(PseudoTerminal& terminal);

private:
    using Args = std::vector<std::string>;

    void handleLine(const std::string& line);
    void reply(const std::string& word, int status, const std::string& dataLine = {});
    void replyStatus(const std::string& word, int status);
    bool sendBytes(const char* bytes, std::size_t length);
    void sleepIfSlow(const std::string& word, std::chrono::steady_clock::time_point arrived);
    void waitIfHeld(const std::string& word);

    void changeDirectory(const Args& args);
    void listDirectory(const Args& args);
    void openFile(const Args& args);
    void readFileData(const Args& args);
    void closeFile();
    void recordOpenFile();
    void dumpCard();
    void sendCameraBlock();

    std::string listingLine(const std::string& name, int type, std::int64_t size) const;
    std::vector<std::string> hostileNames() const;

    SimCard m_card;
    SimFaults m_faults;
    SimOptions m_options;
    SimRecordFile m_trace;
    SimRecordFile m_state;
    PseudoTerminal* m_terminal = nullptr;
    int m_fd = -1;
    bool m_hungUp = false;
    bool m_live = false;
    std::string m_currentDir = "CF:\\";
    const SimFile* m_openFile = nullptr;
    std::string m_openPath;
    int m_openFd = -1;
    std::int64_t m_openPosition = 0;
};

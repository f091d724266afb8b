// camsim: serves a folder as the camera's memory card through a pseudo-terminal.
//
//   camsim --card FOLDER [--fault KIND[=VALUE][@WORD]]... [--trace FILE] [--state FILE] [--runs-status N] [--rmpa-rows N]
//
// Prints the device path of the pseudo-terminal on the first line of standard output and
// serves until it is stopped. Formatting the card (CFMT) empties only the simulator's copy
// of the card; the folder is never changed. The faults are listed in SimFaults.h. --trace
// names a file that holds every command line received, --state one that always holds the
// camera path of the file the camera has open (empty when none); both are written whole at
// each change, and a path that is no regular file is refused before anything is served.

#include "tools/camsim/CameraSimulator.h"
#include "tools/camsim/PseudoTerminal.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

int usage(const char* message)
{
    std::fprintf(stderr, "camsim: %s\nusage: camsim --card FOLDER [--fault KIND[=VALUE][@WORD]]... "
                         "[--trace FILE] [--state FILE] [--runs-status N] [--rmpa-rows N]\n", message);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // A held reply is released by SIGUSR1 (SimFaults.h); blocked, a signal that comes before
    // its command is kept until the reply takes it.
    sigset_t release;
    sigemptyset(&release);
    sigaddset(&release, SIGUSR1);
    sigprocmask(SIG_BLOCK, &release, nullptr);
    std::string cardFolder;
    SimFaults faults;
    SimOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--card" && hasValue)
            cardFolder = argv[++i];
        else if (arg == "--trace" && hasValue)
            options.tracePath = argv[++i];
        else if (arg == "--state" && hasValue)
            options.statePath = argv[++i];
        else if (arg == "--runs-status" && hasValue)
            options.runsStatus = std::atoi(argv[++i]);
        else if (arg == "--rmpa-rows" && hasValue)
            options.parameterRows = std::atoi(argv[++i]);
        else if (arg == "--fault" && hasValue) {
            std::string error;
            if (!faults.add(argv[++i], &error))
                return usage(error.c_str());
        } else
            return usage(("unexpected argument " + arg).c_str());
    }
    std::error_code notAFolder;
    if (cardFolder.empty() || !std::filesystem::is_directory(cardFolder, notAFolder))
        return usage("--card must name a folder");

    CameraSimulator simulator(SimCard::fromFolder(cardFolder), std::move(faults), std::move(options));
    if (const int refused = simulator.startRecords())
        return refused;
    PseudoTerminal terminal;
    std::string error;
    if (!terminal.open(&error))
        return usage(error.c_str());
    std::printf("%s\n", terminal.slavePath().c_str());
    std::fflush(stdout);
    simulator.serve(terminal);
    return 0;
}

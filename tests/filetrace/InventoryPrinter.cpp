// Prints the suite's inventory of its own files (common/SuiteFiles.h) and the names of the
// folders it keeps them in, for the check of what the programs really open: one record a
// line, fields separated by tabs.
//
//   folder <TAB> config <TAB> <the config folder's name in the config home>
//   folder <TAB> private-temp <TAB> <the start of a private working folder's name>
//   folder <TAB> shared-data <TAB> <where shipped data lies, from the executable's folder>
//   file <TAB> <id> <TAB> <name> <TAB> <place> <TAB> <use> <TAB> <longest> <TAB> <used by>
#include "common/SuiteFiles.h"
#include "platform/AppInfo.h"

#include <cstdio>

namespace {

const char *placeName(SuiteFiles::Place place)
{
    switch (place) {
    case SuiteFiles::Place::ConfigFolder: return "config";
    case SuiteFiles::Place::BesideProgram: return "beside-program";
    case SuiteFiles::Place::ProgramFolder: return "program-folder";
    case SuiteFiles::Place::PrivateTemp: return "private-temp";
    case SuiteFiles::Place::Named: return "named";
    }
    return "unknown";
}

const char *useName(SuiteFiles::Use use)
{
    switch (use) {
    case SuiteFiles::Use::Read: return "read";
    case SuiteFiles::Use::ReadAndSave: return "read-and-save";
    case SuiteFiles::Use::Save: return "save";
    case SuiteFiles::Use::Load: return "load";
    case SuiteFiles::Use::Device: return "device";
    }
    return "unknown";
}

} // namespace

int main()
{
    std::printf("folder\tconfig\t%s\n", AppInfo::configFolderName);
    std::printf("folder\tprivate-temp\t%s\n", AppInfo::privateTempPrefix);
    std::printf("folder\tshared-data\t%s\n", AppInfo::sharedDataFolder);
    for (const SuiteFiles::File &file : SuiteFiles::all)
        std::printf("file\t%s\t%s\t%s\t%s\t%lld\t%s\n", file.id, file.name, placeName(file.place), useName(file.use),
                    file.longest, file.usedBy);
    return 0;
}

#include "common/strings/ProgramStringTables.h"

namespace {
const StringEntry entries[] = {
    {0, ""},
};
} // namespace

const StringTable &viewerStringTable()
{
    static const StringTable table(entries);
    return table;
}

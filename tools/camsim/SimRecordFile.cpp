#include "tools/camsim/SimRecordFile.h"

#include "platform/DiskCalls.h"
#include "platform/NativePath.h"
#include "tools/writercommandline/WriterOutput.h"

#include <utility>

namespace {

// The records are read by the test while the simulator runs and end with it: whole at every
// change (the rename), they need not survive a power cut. Waiting for the disk before each
// reply would make the simulated camera as late as the machine's busiest disk, and a read
// time-out of the control would then end a run that no camera fault ended.
class UnsyncedRecords final : public DiskCalls
{
public:
    int fsync(int) override { return 0; }
};

class UnsyncedWhile
{
public:
    UnsyncedWhile() : m_replaced(DiskCalls::setCurrent(&m_calls)) {}
    ~UnsyncedWhile() { DiskCalls::setCurrent(m_replaced); }
    UnsyncedWhile(const UnsyncedWhile &) = delete;
    UnsyncedWhile &operator=(const UnsyncedWhile &) = delete;

private:
    UnsyncedRecords m_calls;
    DiskCalls *m_replaced;
};

} // namespace

SimRecordFile::SimRecordFile(std::string path)
    : m_path(std::move(path))
{
}

int SimRecordFile::replace(const std::string &contents)
{
    m_contents = contents;
    if (m_path.empty())
        return 0;
    const UnsyncedWhile unsynced;
    return WriterOutput::writeFile("camsim", NativePath::decode(QByteArray::fromStdString(m_path)),
                                   QByteArray::fromStdString(m_contents));
}

int SimRecordFile::append(const std::string &line)
{
    return replace(m_contents + line + '\n');
}

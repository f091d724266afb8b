#include "tools/camsim/SimRecordFile.h"

#include "platform/NativePath.h"
#include "tools/writercommandline/WriterOutput.h"

#include <utility>

SimRecordFile::SimRecordFile(std::string path)
    : m_path(std::move(path))
{
}

int SimRecordFile::replace(const std::string &contents)
{
    m_contents = contents;
    if (m_path.empty())
        return 0;
    return WriterOutput::writeFile("camsim", NativePath::decode(QByteArray::fromStdString(m_path)),
                                   QByteArray::fromStdString(m_contents));
}

int SimRecordFile::append(const std::string &line)
{
    return replace(m_contents + line + '\n');
}

#include "tools/writercommandline/WriterOutput.h"

#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "platform/FileFacts.h"
#include "platform/NativePath.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace WriterOutput {
namespace {

// The tools speak English; the platform's reasons are worded in it too.
void speakEnglish()
{
    ProgramLanguage::Use(viewerStringTable());
    ProgramLanguage::SetOffset(0);
}

int refuse(const char *tool, const QString &path, const QString &reason)
{
    std::fprintf(stderr, "%s: cannot write %s: %s\n", tool, NativePath::encode(path).constData(),
                 reason.toLocal8Bit().constData());
    return 1;
}

// Writes and commits a begun file. A file in place that the system did not confirm on disk is
// written: said, not failed.
int finish(const char *tool, const QString &path, WholeFileWriter &writer, const QByteArray &bytes)
{
    if (writer.write(bytes) && writer.commit())
        return 0;
    if (writer.failure() != WholeFileWriter::Failure::NotConfirmed)
        return refuse(tool, path, writer.errorText());
    std::fprintf(stderr, "%s: wrote %s; the system could not confirm that it is safe on disk: %s\n", tool,
                 NativePath::encode(path).constData(), writer.errorText().toLocal8Bit().constData());
    return 0;
}

// Why the folders of path could not be made, or nothing when they are there now.
std::optional<QString> makeFolders(const QByteArray &path)
{
    std::error_code error;
    std::filesystem::create_directories(path.toStdString(), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    return std::nullopt;
}

// Makes the folder that files are written into, when it is missing; why it cannot hold them,
// or nothing when it is a folder now. A link is written through like a file, by the same
// rule: the folder is made where the link points, and only in a folder that is there; a path
// without a link has its missing folders made.
std::optional<QString> readyFolder(const QString &path)
{
    if (path.isEmpty())
        return FileFacts::systemReason(ENOENT);
    const QByteArray name = NativePath::encode(path);
    QString refusal;
    const std::optional<QByteArray> end = WholeFileWriter::endOfLinks(name, &refusal);
    if (!end)
        return refusal;
    struct stat facts {};
    if (::stat(end->constData(), &facts) == 0)
        return S_ISDIR(facts.st_mode) ? std::nullopt : std::optional(FileFacts::systemReason(ENOTDIR));
    if (errno != ENOENT)
        return FileFacts::systemReason(errno);
    if (*end == name)
        return makeFolders(name);
    if (::mkdir(end->constData(), 0777) != 0)
        return FileFacts::systemReason(errno);
    return std::nullopt;
}

} // namespace

int writeFile(const char *tool, const QString &path, const QByteArray &bytes)
{
    speakEnglish();
    // A name that ends in "/" is a folder's: refused before its folder is made.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return refuse(tool, path, FileFacts::systemReason(EISDIR));
    if (const std::optional<QString> failure = readyFolder(QFileInfo(path).path()))
        return refuse(tool, path, *failure);
    WholeFileWriter writer(path);
    if (!writer.begin())
        return refuse(tool, path, writer.errorText());
    return finish(tool, path, writer, bytes);
}

int writeFolder(const char *tool, const QString &folder, const QList<NamedFile> &files)
{
    speakEnglish();
    if (const std::optional<QString> refusal = readyFolder(folder))
        return refuse(tool, folder, *refusal);
    // Every file is begun, its target checked as its write will find it, before the first is
    // written: one refused target leaves them all unwritten.
    const QDir dir(folder);
    std::vector<std::unique_ptr<WholeFileWriter>> writers;
    for (const auto &[name, bytes] : files) {
        writers.push_back(std::make_unique<WholeFileWriter>(dir.filePath(name)));
        if (!writers.back()->begin())
            return refuse(tool, dir.filePath(name), writers.back()->errorText());
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (const int failed = finish(tool, dir.filePath(files[i].first), *writers[std::size_t(i)], files[i].second))
            return failed;
    }
    return 0;
}

} // namespace WriterOutput

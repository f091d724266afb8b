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

// Why the folder could not be made, or nothing when it is there now.
std::optional<QString> makeFolder(const QString &folder)
{
    std::error_code error;
    std::filesystem::create_directories(NativePath::encode(folder).toStdString(), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    return std::nullopt;
}

// Why path cannot hold the files, or nothing when it is a folder or nothing yet.
std::optional<QString> refusalOfFolder(const QString &path)
{
    if (path.isEmpty())
        return FileFacts::systemReason(ENOENT);
    const QByteArray name = NativePath::encode(path);
    struct stat facts {};
    if (::lstat(name.constData(), &facts) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(FileFacts::systemReason(errno));
    // A link that loops or leads nowhere names no folder to write into.
    if (::stat(name.constData(), &facts) != 0)
        return FileFacts::systemReason(errno);
    if (!S_ISDIR(facts.st_mode))
        return FileFacts::systemReason(ENOTDIR);
    return std::nullopt;
}

} // namespace

int writeFile(const char *tool, const QString &path, const QByteArray &bytes)
{
    speakEnglish();
    // A name that ends in "/" is a folder's: refused before its folder is made.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return refuse(tool, path, FileFacts::systemReason(EISDIR));
    if (const std::optional<QString> failure = makeFolder(QFileInfo(path).path()))
        return refuse(tool, path, *failure);
    WholeFileWriter writer(path);
    if (!writer.begin())
        return refuse(tool, path, writer.errorText());
    return finish(tool, path, writer, bytes);
}

int writeFolder(const char *tool, const QString &folder, const QList<NamedFile> &files)
{
    speakEnglish();
    if (const std::optional<QString> refusal = refusalOfFolder(folder))
        return refuse(tool, folder, *refusal);
    if (const std::optional<QString> failure = makeFolder(folder))
        return refuse(tool, folder, *failure);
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

#include "tools/writercommandline/WriterOutput.h"

#include "common/LangStrings.h"
#include "common/PlatformMessage.h"
#include "common/strings/ProgramStringTables.h"
#include "platform/NativePath.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

namespace WriterOutput {
namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What the name leads to after every link; nothing when the name is not taken.
std::optional<struct stat> leadsTo(const QString &path, QString *refusal)
{
    const QByteArray name = NativePath::encode(path);
    struct stat facts {};
    if (::lstat(name.constData(), &facts) != 0) {
        if (errno != ENOENT)
            *refusal = systemReason(errno);
        return std::nullopt;
    }
    // A link that loops or leads nowhere names no file that could be replaced.
    if (::stat(name.constData(), &facts) != 0) {
        *refusal = systemReason(errno);
        return std::nullopt;
    }
    return facts;
}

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

// A file in place that the system did not confirm on disk is written: said, not failed.
int writeChecked(const char *tool, const QString &path, const QByteArray &bytes)
{
    QString error;
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    if (WholeFileWriter::writeWhole(path, bytes, &error, std::nullopt, &failure))
        return 0;
    if (failure != WholeFileWriter::Failure::NotConfirmed)
        return refuse(tool, path, error);
    std::fprintf(stderr, "%s: wrote %s; the system could not confirm that it is safe on disk: %s\n", tool,
                 NativePath::encode(path).constData(), error.toLocal8Bit().constData());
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

} // namespace

std::optional<QString> refusalOfFile(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return systemReason(EISDIR);
    QString refusal;
    const std::optional<struct stat> facts = leadsTo(path, &refusal);
    if (!refusal.isEmpty())
        return refusal;
    if (!facts || S_ISREG(facts->st_mode))
        return std::nullopt;
    return S_ISDIR(facts->st_mode) ? systemReason(EISDIR) : PlatformText(PlatformMessage::NotARegularFile);
}

std::optional<QString> refusalOfFolder(const QString &path)
{
    if (path.isEmpty())
        return systemReason(ENOENT);
    QString refusal;
    const std::optional<struct stat> facts = leadsTo(path, &refusal);
    if (!refusal.isEmpty())
        return refusal;
    if (facts && !S_ISDIR(facts->st_mode))
        return systemReason(ENOTDIR);
    return std::nullopt;
}

int writeFile(const char *tool, const QString &path, const QByteArray &bytes)
{
    speakEnglish();
    if (const std::optional<QString> refusal = refusalOfFile(path))
        return refuse(tool, path, *refusal);
    if (const std::optional<QString> failure = makeFolder(QFileInfo(path).path()))
        return refuse(tool, path, *failure);
    return writeChecked(tool, path, bytes);
}

int writeFolder(const char *tool, const QString &folder, const QList<NamedFile> &files)
{
    speakEnglish();
    if (const std::optional<QString> refusal = refusalOfFolder(folder))
        return refuse(tool, folder, *refusal);
    const QDir dir(folder);
    for (const auto &[name, bytes] : files) {
        if (const std::optional<QString> refusal = refusalOfFile(dir.filePath(name)))
            return refuse(tool, dir.filePath(name), *refusal);
    }
    if (const std::optional<QString> failure = makeFolder(folder))
        return refuse(tool, folder, *failure);
    for (const auto &[name, bytes] : files) {
        if (const int failed = writeChecked(tool, dir.filePath(name), bytes))
            return failed;
    }
    return 0;
}

} // namespace WriterOutput

#include "tools/writercommandline/WriterOutput.h"

#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "platform/FileFacts.h"
#include "platform/NativePath.h"
#include "platform/WholeFileWriter.h"

#include <QDir>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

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

} // namespace

int writeFile(const char *tool, const QString &path, const QByteArray &bytes)
{
    speakEnglish();
    // A name that ends in "/" is a folder's: refused before its folder is made.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return refuse(tool, path, FileFacts::systemReason(EISDIR));
    // The folders are made on the way to the file, each in the folder opened before it.
    WholeFileWriter writer(path);
    writer.setFolderMaking(PathWalk::Making::MissingFolders);
    if (!writer.begin())
        return refuse(tool, path, writer.errorText());
    return finish(tool, path, writer, bytes);
}

int writeFolder(const char *tool, const QString &folder, const QList<NamedFile> &files)
{
    speakEnglish();
    if (folder.isEmpty())
        return refuse(tool, folder, FileFacts::systemReason(ENOENT));
    // The folder is made where missing and opened once: every file goes into that very folder.
    const PathWalk::Landing landing =
        PathWalk::toFolder(NativePath::encode(folder).toStdString(), PathWalk::Making::MissingFolders);
    if (!landing.reached())
        return refuse(tool, folder, WholeFileWriter::refusalOf(landing));
    // Every file is begun, its target checked as its write will find it, before the first is
    // written: one refused target leaves them all unwritten.
    const QDir dir(folder);
    const QByteArray folderPath = QByteArray::fromStdString(landing.path);
    std::vector<std::unique_ptr<WholeFileWriter>> writers;
    for (const auto &[name, bytes] : files) {
        writers.push_back(std::make_unique<WholeFileWriter>(landing.folder.get(), folderPath, NativePath::encode(name)));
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

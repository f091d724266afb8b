#include "platform/widgets/PdfOutput.h"

#include "platform/FileFacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace PdfOutput {
namespace {

bool syncPath(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool renameOver(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    return !error;
}

// A temporary file is private to its owner; the finished PDF gets the permissions of the
// file it replaces, or those a new file of the user's would have.
void giveUsualPermissions(QTemporaryFile &partial, const QString &path)
{
    struct stat existing {};
    if (::stat(QFile::encodeName(path).constData(), &existing) == 0) {
        ::fchmod(partial.handle(), existing.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(partial.handle(), 0666 & ~mask);
}

} // namespace

FileDialogResult askForFile(const QString &proposedName)
{
    FileDialogRequest request;
    request.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
    request.initialFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (request.initialFolder.isEmpty() || !QDir(request.initialFolder).exists())
        request.initialFolder = QDir::homePath();
    request.fileName = proposedName;
    request.defaultExtension = QStringLiteral("pdf");
    return Dialogs::current().saveFile(request);
}

bool write(const QString &path, const std::function<bool(QPrinter &)> &print)
{
    if (path.isEmpty() || FileFacts::isReadOnly(path))
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    QTemporaryFile partial(folder + QStringLiteral("/.pdf-XXXXXX.pdf"));
    if (!partial.open())
        return false;
    giveUsualPermissions(partial, path);
    partial.close();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(partial.fileName());
    if (!print(printer) || QFileInfo(partial.fileName()).size() == 0)
        return false;
    if (!syncPath(partial.fileName(), O_RDONLY) || !renameOver(partial.fileName(), path))
        return false;
    partial.setAutoRemove(false);
    syncPath(folder, O_RDONLY | O_DIRECTORY);
    return true;
}

} // namespace PdfOutput

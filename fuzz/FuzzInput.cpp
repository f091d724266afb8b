/*
 * Hands the fuzzer's input on as a QByteArray or as a file in one temporary folder made on first
 * use; each asFile call truncates and rewrites the same path for a given name.
 */
#include "fuzz/FuzzInput.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace FuzzInput {
namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

QByteArray bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString asFile(const std::uint8_t *data, std::size_t size, const QString &fileName)
{
    const QString path = folder().filePath(fileName);
    QFile file(path);
    // A file that cannot be opened ends the whole run through qFatal.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("fuzz input: cannot write %s", qPrintable(path));
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

void silenceMessages()
{
    qInstallMessageHandler(dropMessage);
}

} // namespace FuzzInput

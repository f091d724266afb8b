/*
 * Turns file-name bytes into text and back without loss: decode keeps valid UTF-8 runs and maps
 * each other byte b to U+DC00 + b, encode writes each such character back as its byte, and
 * openForReading bypasses Qt's naming only when the text holds one.
 */
#include "platform/NativePath.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace NativePath {
namespace {

constexpr char16_t RawByteBase = 0xDC00;

bool isRawByte(QChar c)
{
    // Bytes below 0x80 are always valid UTF-8 on their own, so only 0x80 to 0xFF ever get this
    // form.
    return c.unicode() >= RawByteBase + 0x80 && c.unicode() <= RawByteBase + 0xFF;
}

// The length of the valid UTF-8 sequence at the start of bytes, or 0 when there is none.
qsizetype validSequence(QByteArrayView bytes)
{
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // The lead byte gives the length: 0xC0, 0xC1 and anything above 0xF4 never start a valid
    // sequence, so they count as raw.
    const qsizetype length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4                  ? 4
                                                                           : 0;
    if (length == 0 || length > bytes.size())
        return 0;
    return QByteArrayView(bytes.first(length)).isValidUtf8() ? length : 0;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        const qsizetype length = validSequence(bytes);
        if (length > 0) {
            text += QString::fromUtf8(bytes.first(length));
            bytes = bytes.sliced(length);
        } else {
            // For example the lone byte 0xFF becomes U+DCFF, which encode turns back into 0xFF.
            text += QChar(char16_t(RawByteBase + static_cast<unsigned char>(bytes[0])));
            bytes = bytes.sliced(1);
        }
    }
    return text;
}

QByteArray encode(QStringView path)
{
    if (!holdsRawBytes(path))
        return path.toUtf8();
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isRawByte(path[i]))
            continue;
        bytes += path.sliced(start, i - start).toUtf8();
        bytes += char(path[i].unicode() - RawByteBase);
        start = i + 1;
    }
    return bytes + path.sliced(start).toUtf8();
}

bool holdsRawBytes(QStringView path)
{
    for (const QChar c : path) {
        if (isRawByte(c))
            return true;
    }
    return false;
}

bool openForReading(QFile &file, const QString &path)
{
    if (!holdsRawBytes(path)) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly);
    }
    const int descriptor = ::open(encode(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    if (file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(descriptor);
    return false;
}

} // namespace NativePath

#pragma once

#include "platform/WholeFileWriter.h"

#include <QImage>
#include <QString>

#include <optional>
#include <span>
#include <vector>

// Reading and writing the three picture file kinds the suite exchanges: TIFF (code 1),
// BMP (code 3) and JPEG (code 7). The code, not the file's content, decides the decoder,
// so a file that is not what its kind says fails instead of being guessed at.
namespace PictureFile {

inline constexpr int TiffCode = 1;
inline constexpr int BmpCode = 3;
inline constexpr int JpegCode = 7;

bool isKnownCode(int code);

// The decoded picture, or nothing with a reason in *error.
std::optional<QImage> read(const QString &path, int code, QString *error);

// The bytes of the picture's file, built in memory.
std::optional<QByteArray> encode(const QImage &picture, int code, int quality, QString *error);

// Writes bytes through a temporary file beside the target that replaces it only when
// complete; a read-only target is refused. *failure tells a file that is in place but that
// the system did not confirm on disk (NotConfirmed) from one not written: *error is then the
// system's reason alone, else the whole message.
bool writeWhole(const QByteArray &bytes, const QString &path, QString *error,
                WholeFileWriter::Failure *failure = nullptr);

// What writing one of several files together came to: *error and *failure as writeWhole
// leaves them.
struct WriteOutcome
{
    bool written = false;
    QString error;
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::NotCreated;
};

// A picture's file to write with others: its bytes and its path.
struct FileBytes
{
    QByteArrayView bytes;
    QString path;
};

// Writes each file as writeWhole does, all together (see WholeFileBatch), so that a picture
// saved in two forms costs the disk little more than one; each is written whole or not at all
// on its own. One outcome a file, in their order.
std::vector<WriteOutcome> writeWholeTogether(std::span<const FileBytes> files);

// Writes through a temporary file beside the target that replaces it only when complete,
// so a failed write leaves an existing file as it was. A read-only target is refused.
// quality (1 to 100) is used by JPEG only. *failure and *error as for writeWhole.
bool write(const QImage &picture, const QString &path, int code, int quality, QString *error,
           WholeFileWriter::Failure *failure = nullptr);

} // namespace PictureFile

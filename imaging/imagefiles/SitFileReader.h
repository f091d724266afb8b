#pragma once

#include "imaging/imagefiles/SitImageData.h"
#include "imaging/state/OpenedFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

struct SitReadResult
{
    bool ok = false;
    QString error; // why the file cannot be opened, for the user
    SitImageData image;
};

// Reads a SIT image file into a SitImageData. Knows no window: the open road applies
// the result to the current image.
namespace SitFileReader {

constexpr qint64 PixelBlockOffset = SitHeader::Size;
constexpr qint64 PixelBlockSize = qint64(SitImageData::Width) * SitImageData::Height * 2;
constexpr qint64 MinimumLength = PixelBlockOffset + PixelBlockSize;

using RowProgress = std::function<void(int rowsDone, int rows)>;

SitReadResult readFile(const QString &path, const RowProgress &progress = {});
// The whole file as bytes; name serves the messages only.
SitReadResult readBytes(const QByteArray &file, const QString &name, const RowProgress &progress = {});

// The memory that reading takes, kept from one read to the next so that opening one image
// after another reuses it instead of asking the system for fresh pages each time.
struct Workspace
{
    QByteArray file;
    SitReadResult result;
};

// Reads the file with one read into workspace.file and the image into workspace.result,
// which it returns. Whatever the workspace held before is replaced; only its memory stays.
SitReadResult &readFile(const QString &path, Workspace &workspace, const RowProgress &progress = {});
// As readFile, but the pixel block is left as it is in the file: image.temps stays empty and
// dataMin and dataMax at their values for no pixel. For a picture made straight from the
// counts of pixelBlock().
SitReadResult &readWithoutTemperatures(const QString &path, Workspace &workspace);
// The pixel block of the file that the last read into workspace read; empty when that read
// failed.
QByteArrayView pixelBlock(const Workspace &workspace);
// The file that the last successful read into workspace read, for a later rewrite of
// it. Made only when asked for: opening an image only to show it spends nothing on it.
OpenedFile openedFile(const Workspace &workspace);
// readBytes into result, reusing the memory of its temperatures.
void readBytes(const QByteArray &file, const QString &name, SitReadResult &result, const RowProgress &progress = {});

} // namespace SitFileReader

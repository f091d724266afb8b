#pragma once

#include "imaging/imagefiles/ImageFileRewrite.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The comment and memo fields of the three headers that hold them, and their write-back
// into an image file.
namespace HeaderTexts {

enum class Kind { Sit, LargeTmp, SmallTmp };

struct Fields
{
    int recordSize;
    int commentOffset;
    int commentLength;
    int memoOffset;
    int memoLength;
};

Fields fieldsOf(Kind kind);

// The kind the image readers would choose for the file: a SIT file by its ending, a TMP
// file by its ending and length. Nothing for any other file (a BIN file opened as a SIT
// image included) or one too short to hold its kind's header and pixels.
std::optional<Kind> kindOf(const QString &path, qint64 fileLength);

// The file with the two fields replaced: each text encoded as Windows-1252, line breaks as
// CR LF, cut to its field and padded with NUL bytes. Every other byte stays.
QByteArray withTexts(QByteArray file, Kind kind, const QString &comment, const QString &memo);

// The header record of the kind at the start of the file.
QByteArray headerRecord(const QByteArray &file, Kind kind);

struct WriteOutcome
{
    ImageFileRewrite::Failure failure = ImageFileRewrite::Failure::None;
    QString systemReason; // why the system refused the write, in its own words
    QByteArray header; // the record as written
    bool ok() const { return failure == ImageFileRewrite::Failure::None; }
    // The new file is in place, whether or not the disk confirmed it.
    bool written() const { return ok() || failure == ImageFileRewrite::Failure::NotConfirmed; }
};

// Writes the two texts into the file at path, which must exist, be writable, still be the
// file opened (see OpenedFile) and be of the kind expected (as kindOf finds it now). The
// whole file is replaced as ImageFileRewrite does, and opened follows it; on failure it is
// left as it was.
WriteOutcome write(const QString &path, Kind expected, const QString &comment, const QString &memo,
                   OpenedFile &opened);

} // namespace HeaderTexts

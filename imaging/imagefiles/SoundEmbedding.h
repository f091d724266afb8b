#pragma once

#include "imaging/imagefiles/ImageFileRewrite.h"

#include <QByteArray>
#include <QString>

// Saving a separate sound note into its SIT image: the WAV made from the note is appended
// to the image and the header's sound reference becomes its 1-based position (eight
// digits) with the sound kind "WAV". The image is replaced whole as ImageFileRewrite does.
namespace SoundEmbedding {

// Positions past eight digits cannot be written into the header.
inline constexpr qint64 MaximumPosition = 99999999;

struct Outcome
{
    ImageFileRewrite::Failure failure = ImageFileRewrite::Failure::None;
    QString systemReason; // why the system refused the write, in its own words
    QByteArray header; // the SIT header as written
    qint64 position = 0; // 1-based position of the appended WAV
    bool ok() const { return failure == ImageFileRewrite::Failure::None; }
    // The new file is in place, whether or not the disk confirmed it.
    bool written() const { return ok() || failure == ImageFileRewrite::Failure::NotConfirmed; }
};

// The image with the wave appended and its header pointing at it; empty when the image
// is too short to hold a header or the position does not fit.
QByteArray withWave(const QByteArray &image, const QByteArray &wave);

// The SIT image with the WAV file appended as withWave makes it; empty, with the reason in
// *why, when the image is too short, of format version 4 (its byte 118 is an attachment
// code) or of a version whose reader would take the appended bytes for a camera sound
// note (WrongKind), when the wave is not a RIFF file (Unreadable), or when the image is so
// long that the position does not fit (TooLargeForSound).
QByteArray embedded(const QByteArray &image, const QByteArray &wave, ImageFileRewrite::Failure *why);

// Embeds the WAV file into the SIT image, and opened follows the file. Refused: an image that
// is not a SIT file, that is no longer the file opened (see OpenedFile), that cannot take
// the wave (see embedded), or that would grow past ImageFileRewrite::MaximumLength with it
// (NoRoomForSound).
Outcome embed(const QString &imagePath, OpenedFile &opened, const QString &wavePath);

} // namespace SoundEmbedding

#pragma once

#include "imaging/imagefiles/AttachmentFiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

// The visible-light picture a version-4 SIT file carries: a JPEG stored from a 1-based
// position to the end of the file.
namespace VisibleLightPicture {

constexpr int Width = 640; // the picture is shown stretched to this size, 24 bits per pixel
constexpr int Height = 480;
constexpr int ButtonLeftWithSound = 4155; // btnViewVis beside the play button, twips
constexpr int ButtonLeftAlone = 3570;

// The attachment codes that carry a picture: 2 (picture) and 3 (sound note and picture).
bool codeCarriesPicture(int attachmentCode);

// Where the main window's view button stands for an attachment code.
int viewButtonLeft(int attachmentCode);

// The stored bytes: found when the file is longer than the position and the two bytes there
// are FF D8 (a JPEG's start); nothing else of the JPEG is checked.
std::optional<QByteArray> storedJpeg(QByteArrayView file, qint64 position);

// The same, read from the image file (opened read-only) and written fresh to jpegPath.
// False, with jpegPath untouched, when no picture is stored or the file cannot be written; a
// write the system refused leaves its reason in *notWritten.
bool extractJpeg(const QString &imageFile, qint64 position, const QString &jpegPath,
                 AttachmentFiles::WriteFailure *notWritten = nullptr);

} // namespace VisibleLightPicture

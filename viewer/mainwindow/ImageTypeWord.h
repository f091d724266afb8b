#pragma once

#include <QString>

// The type words of the image information dialog, chosen by the last three characters of
// a path (letter case ignored) and, where one ending stands for two kinds, by what the
// image is.
namespace ImageTypeWord {

// The current image: a calibrated bitmap is "8163", a small TMP file "2617".
QString forCurrentImage(const QString &path, bool radiometric, bool isTmp2617);

// A browser thumbnail: a TMP picture 207 pixels high is "2617"; bitmaps are "BMP" and a
// sequence is unknown.
QString forThumbnail(const QString &path, int pictureHeight);

// The word, a blank and the word for an image ("SIT Image").
QString label(const QString &word);

// Whether a label is the one of the small TMP kind.
bool isTmp2617Label(const QString &typeLabel);

// The kinds whose header holds a comment and a memo.
bool isEditableWord(const QString &word);

} // namespace ImageTypeWord

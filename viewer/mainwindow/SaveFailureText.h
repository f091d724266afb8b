#pragma once

#include "imaging/imagefiles/ImageFileRewrite.h"

#include <QString>

// The messages of the in-place changes to an image file that could not be made: what was
// not saved, the file, why, and the system's own reason when it refused the write; and of
// a picture export that was not saved.
namespace SaveFailureText {

QString reason(ImageFileRewrite::Failure failure);
QString commentAndMemo(const QString &path, ImageFileRewrite::Failure failure, const QString &systemReason);
QString soundIntoImage(const QString &path, ImageFileRewrite::Failure failure, const QString &systemReason);

// A picture exported under target that was not saved, and why; a picture in place whose file
// the system did not confirm on disk was saved, and that doubt is told instead.
QString pictureNotSaved(const QString &target, const QString &why, bool notConfirmed);

} // namespace SaveFailureText

#pragma once

#include "imaging/imagefiles/ImageFileRewrite.h"

#include <QString>

// The messages of the in-place changes to an image file that could not be made: what was
// not saved, the file, why, and the system's own reason when it refused the write.
namespace SaveFailureText {

QString reason(ImageFileRewrite::Failure failure);
QString commentAndMemo(const QString &path, ImageFileRewrite::Failure failure, const QString &systemReason);
QString soundIntoImage(const QString &path, ImageFileRewrite::Failure failure, const QString &systemReason);

} // namespace SaveFailureText

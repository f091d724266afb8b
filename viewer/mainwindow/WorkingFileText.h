#pragma once

#include "imaging/imagefiles/AttachmentFiles.h"

#include <QString>

// The messages of an image's sound note or visible-light picture whose working file the system
// refused to write: what could not be prepared, then the file and the system's reason, as the
// exports say it. Empty for a failure that did not happen.
namespace WorkingFileText {

QString soundNote(const AttachmentFiles::WriteFailure &failure);
QString visiblePicture(const AttachmentFiles::WriteFailure &failure);

} // namespace WorkingFileText

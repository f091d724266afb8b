#pragma once

#include "common/SuiteFiles.h"

#include <QString>

// A shared library is loaded only from a regular file no longer than a library can be:
// the loader would wait for ever on a pipe's writer and map whatever a device hands it. The
// file is asked as the readers ask (RegularFile), before the loader opens it.
namespace LibraryFile {

// Why the file at path must not be loaded as the library of the inventory, in the user's
// words; empty when it may be. A missing file says so as the system does.
QString refusal(const QString &path, const SuiteFiles::File &library);

} // namespace LibraryFile

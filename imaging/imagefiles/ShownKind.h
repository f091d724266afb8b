#pragma once

#include <QString>

// Whether the current image is shown as the given kind ("SIT", "TMP", "BMP" …), judged by
// its path's extension without regard to case. A BIN image keeps its own path but is shown
// as a SIT image, so "SIT" also answers for it. Edits of the file itself ask the path's own
// extension instead, since a BIN file is not a SIT file.
bool IsShownAs(const QString &imagePath, const char *kind);

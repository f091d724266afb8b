#pragma once

#include "platform/FrameImage.h"

#include <QString>

#include <vector>

struct ApdReadResult
{
    bool ok = false;
    QString error; // why the frame cannot be shown, for the user
    bool missing = false; // nothing has the name (nor does a link's end)
    FrameImage frame;
};

// An APD frame file: one frame value record (FrameValueRecord) and nothing else, the
// values in tenths of a kelvin. It stands in for the vision library's file reader.
namespace ApdFrameFile {

// Reads the file at path. It must hold exactly one frame record of width × height values;
// a missing file, a broken record, another size or bytes behind the record are refused.
// The values are read into memory, an earlier frame's values, where it is given: a frame of
// the same size then needs no new memory, nor memory cleared before it is read into.
ApdReadResult readFile(const QString &path, int width, int height, std::vector<quint16> memory = {});

} // namespace ApdFrameFile

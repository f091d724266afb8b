/*
 * Serializes a Tmp2617FileSpec by appending the header fields in file order, then the pixel bytes,
 * and finally pads or cuts the result to the spec's length.
 */
#include "tools/imagewriters/Tmp2617Writer.h"

#include "platform/WholeFileWriter.h"
#include "tools/imagewriters/FileOutput.h"

#include "common/Windows1252.h"

namespace Tmp2617Writer {

QByteArray buildFile(const Tmp2617FileSpec &layout)
{
    QByteArray bytes;
    AppendFixedText(bytes, "2617 IMAGE", 10);
    AppendFixedText(bytes, {}, 2);
    AppendFixedText(bytes, layout.levelText, 6);
    bytes.append(layout.spanCode);
    AppendFixedText(bytes, layout.emissivityText, 4);
    AppendFixedText(bytes, {}, 10);
    AppendFixedText(bytes, layout.dateTime, 12);
    AppendFixedText(bytes, {}, 83);
    // The fields before the comment take 10 + 2 + 6 + 1 + 4 + 10 + 12 + 83 = 128 bytes, so the
    // comment, the memo and the 44-byte gap end at 1024, where the pixels start.
    bytes.append(EncodeFixedText(layout.comment, 832));
    bytes.append(EncodeFixedText(layout.memo, 20));
    bytes.append(44, '\0');
    bytes.append(reinterpret_cast<const char *>(layout.pixels.data()), qsizetype(layout.pixels.size()));
    bytes.resize(layout.length, '\0');
    return bytes;
}

bool writeFile(const QString &path, const Tmp2617FileSpec &layout, QString *error)
{
    return WholeFileWriter::writeWhole(path, buildFile(layout), error);
}

} // namespace Tmp2617Writer

#include "tools/imagewriters/Tmp2617Writer.h"

#include "tools/imagewriters/FileOutput.h"

#include "common/Windows1252.h"

namespace Tmp2617Writer {

QByteArray buildFile(const Tmp2617FileSpec &spec)
{
    QByteArray bytes;
    AppendFixedText(bytes, "2617 IMAGE", 10);
    AppendFixedText(bytes, {}, 2);
    AppendFixedText(bytes, spec.levelText, 6);
    bytes.append(spec.spanCode);
    AppendFixedText(bytes, spec.emissivityText, 4);
    AppendFixedText(bytes, {}, 10);
    AppendFixedText(bytes, spec.dateTime, 12);
    AppendFixedText(bytes, {}, 83);
    bytes.append(EncodeFixedText(spec.comment, 832));
    bytes.append(EncodeFixedText(spec.memo, 20));
    bytes.append(44, '\0');
    bytes.append(reinterpret_cast<const char *>(spec.pixels.data()), qsizetype(spec.pixels.size()));
    bytes.resize(spec.length, '\0');
    return bytes;
}

bool writeFile(const QString &path, const Tmp2617FileSpec &spec, QString *error)
{
    return WriteWholeFile(path, buildFile(spec), error);
}

} // namespace Tmp2617Writer

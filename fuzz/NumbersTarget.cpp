// The number parsers: typed numbers in the regional and the "." form, numbers stored in
// files, camera fixed point and the Windows-1252 texts of headers.

#include "fuzz/FuzzInput.h"

#include "common/FileNumber.h"
#include "common/FixedPoint.h"
#include "common/ParseNumber.h"
#include "common/Windows1252.h"

#include <QtEndian>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = FuzzInput::bytes(data, size);
    const QString latin = DecodeWindows1252(bytes);
    ParseNumber(latin);
    ParseNumber(QString::fromUtf8(bytes));
    ParseFileNumber(latin);
    DecodeFixedText(bytes);
    if (size >= 4)
        ReadFixed16_16(data);
    return 0;
}

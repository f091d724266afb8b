// The bitmap kinds: file and info headers, the TXI range words and the calibration
// trailer, read from a .BMP and from a .TXI path.

#include "fuzz/FuzzInput.h"

#include "imaging/imagefiles/BitmapKinds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    for (const bool isTxi : {false, true}) {
        const QString path = FuzzInput::asFile(data, size, isTxi ? QStringLiteral("FUZZ.TXI") : QStringLiteral("FUZZ.BMP"));
        const BitmapKindResult read = BitmapKinds::readFile(path, isTxi);
        if (read.ok && read.bitmap.calibration) {
            for (const int index : {0, 128, 255})
                read.bitmap.calibration->temperatureOfIndex(index);
        }
    }
    return 0;
}

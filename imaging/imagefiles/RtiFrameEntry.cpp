/*
 * Decodes the fixed entry that precedes each version-3.0 frame and turns its stored range into
 * that frame's lookup table; the stamp helpers split the entry's stamp text.
 */
#include "imaging/imagefiles/RtiFrameEntry.h"

#include "imaging/imagefiles/RtiNumbers.h"

#include "common/Rounding.h"
#include "common/Windows1252.h"

std::optional<RtiFrameEntry> RtiFrameEntry::parse(QByteArrayView bytes)
{
    if (bytes.size() < Size)
        return std::nullopt;
    RtiFrameEntry entry;
    entry.stamp = DecodeWindows1252(bytes.first(StampLength));
    entry.camRangeLowK = RtiNumbers::single(bytes, 22);
    entry.camRangeHighK = RtiNumbers::single(bytes, 26);
    entry.storedLowK = RtiNumbers::single(bytes, 30);
    entry.storedHighK = RtiNumbers::single(bytes, 34);
    return entry;
}

FrameImage::LookupTable RtiFrameEntry::lookupTable() const
{
    FrameImage::LookupTable table{};
    const double low = storedLowK;
    const double high = storedHighK;
    for (int i = 0; i < FrameImage::LookupTableSize; ++i)
        table[std::size_t(i)] = float(RoundHalfEven(((high - low) / 255.0 * i + low) * 10.0));
    return table;
}

namespace RtiStamp {

QString dateOf(const QString &stamp)
{
    return stamp.left(10);
}

QString timeOf(const QString &stamp)
{
    return stamp.right(11);
}

} // namespace RtiStamp

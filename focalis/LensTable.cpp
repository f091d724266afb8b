#include "focalis/LensTable.h"

#include "common/FileNumber.h"
#include "common/Rounding.h"
#include "common/SuiteFiles.h"
#include "common/Windows1252.h"
#include "focalis/LensTableItems.h"
#include "platform/WholeFileRead.h"

#include <QStringDecoder>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The table is an 8-bit (Windows-1252) text file; UTF-8 is taken when the bytes are valid UTF-8.
QString decodeTable(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(bytes);
}

std::optional<qint16> toInt16HalfEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(rounded);
}

// A whole item that is a number (numbers in the file use "." in every locale).
std::optional<qint16> wholeItemNumber(const QString &item)
{
    bool ok = false;
    const double value = item.trimmed().toDouble(&ok);
    return ok ? toInt16HalfEven(value) : std::nullopt;
}

// A field of view is the item's leading number ("." as decimal point); one beyond the
// 32-bit float range counts as no number.
float fieldOfView(const QString &item)
{
    const double value = ParseFileNumber(item);
    return std::fabs(value) <= FLT_MAX ? float(value) : 0.0f;
}

qint16 detectorSize(const QString &item)
{
    return toInt16HalfEven(ParseFileNumber(item)).value_or(0);
}

// Reads the seven items of one record over the values of the record before, so that
// fields the file does not supply keep the values read last.
void readRecord(LensTableItems &items, LensInfo &lens)
{
    if (auto item = items.next())
        lens.Name = *item;
    if (auto item = items.next())
        lens.HFov = fieldOfView(*item);
    if (auto item = items.next())
        lens.VFov = fieldOfView(*item);
    if (auto item = items.next())
        lens.DetW = detectorSize(*item);
    if (auto item = items.next())
        lens.DetH = detectorSize(*item);
    if (auto item = items.next())
        lens.FocusUS = *item;
    if (auto item = items.next())
        lens.FocusMetric = *item;
}

} // namespace

LensTable LensTable::parse(const QByteArray &bytes, qint16 defaultLens)
{
    LensTableItems items(decodeTable(bytes));
    LensTable table;
    table.defaultLens = defaultLens;

    qint16 count = 0;
    if (auto item = items.next())
        count = wholeItemNumber(*item).value_or(count);
    if (auto item = items.next())
        table.defaultLens = wholeItemNumber(*item).value_or(table.defaultLens);
    if (count < 1)
        return table;

    table.lensCount = count;
    table.lenses.clear();
    table.lenses.reserve(count + 1);
    LensInfo lens;
    for (int i = 0; i < count; ++i) {
        readRecord(items, lens);
        table.lenses.append(lens);
    }
    table.lenses.append(LensInfo::other());
    return table;
}

LensTable LensTable::read(const QString &path, qint16 defaultLens, QString *refusal)
{
    QByteArray bytes;
    const WholeFileRead read = WholeFileRead::read(path, bytes, SuiteFiles::LensTable.longest);
    if (refusal)
        *refusal = read.ok() || read.missing() ? QString() : read.errorText();
    if (!read.ok()) {
        LensTable table;
        table.defaultLens = defaultLens;
        return table;
    }
    return parse(bytes, defaultLens);
}

#include "focalis/LensTable.h"

#include "focalis/LensTableItems.h"

#include <QFile>
#include <QStringDecoder>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The table is an 8-bit text file; UTF-8 is taken when the bytes are valid UTF-8.
QString decodeTable(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid())
        return ansi.decode(bytes);
    return QString::fromLatin1(bytes);
}

std::optional<qint16> toInt16HalfEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // the default rounding mode sends halves to even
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

// The item's leading decimal number: blanks are ignored wherever they stand; a sign,
// digits, a decimal part and an exponent are taken up to the first character that cannot
// continue the number; 0 when the item has no leading number.
double leadingNumber(const QString &item)
{
    QByteArray compact;
    for (QChar c : item) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        compact.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    }
    qsizetype i = 0;
    const auto digitsFrom = [&](qsizetype &pos) {
        const qsizetype start = pos;
        while (pos < compact.size() && compact[pos] >= '0' && compact[pos] <= '9')
            ++pos;
        return pos - start;
    };
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-'))
        ++i;
    qsizetype mantissaDigits = digitsFrom(i);
    if (i < compact.size() && compact[i] == '.') {
        ++i;
        mantissaDigits += digitsFrom(i);
    }
    if (mantissaDigits == 0)
        return 0.0;
    if (i < compact.size() && (compact[i] == 'e' || compact[i] == 'E')) {
        qsizetype exponentEnd = i + 1;
        if (exponentEnd < compact.size() && (compact[exponentEnd] == '+' || compact[exponentEnd] == '-'))
            ++exponentEnd;
        if (digitsFrom(exponentEnd) > 0)
            i = exponentEnd;
    }
    bool ok = false;
    const double value = compact.left(i).toDouble(&ok);
    return ok ? value : 0.0;
}

// A field of view: a number beyond the 32-bit float range counts as no number.
float fieldOfView(const QString &item)
{
    const double value = leadingNumber(item);
    return std::fabs(value) <= FLT_MAX ? float(value) : 0.0f;
}

qint16 detectorSize(const QString &item)
{
    return toInt16HalfEven(leadingNumber(item)).value_or(0);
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

LensTable LensTable::read(const QString &path, qint16 defaultLens)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LensTable table;
        table.defaultLens = defaultLens;
        return table;
    }
    return parse(file.readAll(), defaultLens);
}

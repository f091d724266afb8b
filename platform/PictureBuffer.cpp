/*
 * Holds one picture, either as 8-bit palette indices over a palette of PaletteSize colours or as
 * 24-bit colours stored in Qt's RGB32 format, and lets callers fill it, read and write it by rows
 * or pixels, draw on it, stretch it from another buffer, scale it up for display and save it. The
 * palette lives in m_palette and is pushed onto the picture's colour table by
 * applyPaletteToPicture, through a cached table, after every change that alters the palette or the
 * picture. Copies and stretches map each target pixel to the source pixel under its centre, using
 * pixelsCovered and sourcePixels. Text is stamped into a reusable mask and blended in. Saving
 * takes a SaveOrder snapshot that can be written alone or encoded and written with others. Each
 * change of the picture or palette emits PictureChanged.
 */
#include "platform/PictureBuffer.h"

#include "platform/BackgroundWork.h"
#include "platform/ByteClamp.h"
#include "platform/ColorValue.h"
#include "platform/CoverageBlend.h"
#include "platform/PaletteLookup.h"
#include "platform/SuiteFonts.h"
#include "platform/PictureFile.h"
#include "common/PlatformMessage.h"
#include "platform/PixelPlotter.h"
#include "platform/RowStretch.h"
#include "platform/TextShapes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Pixels [first, end) whose centres lie inside [start, start + length), limited to [0, limit).
struct PixelRange
{
    int first = 0;
    int end = 0;
    // Empty whenever end <= first, which includes the default {0, 0} returned for rejected input.
    bool isEmpty() const { return end <= first; }
};

// Pixel i has its centre at i + 0.5, which lies in [start, start + length) exactly when start -
// 0.5 <= i < start + length - 0.5. That gives first = ceil(start - 0.5) and end = ceil(start +
// length - 0.5). Example: start 1.2, length 2 gives first ceil(0.7) = 1 and end ceil(2.7) = 3, so
// pixels 1 and 2, whose centres 1.5 and 2.5 lie in [1.2, 3.2).
PixelRange pixelsCovered(double start, double length, int limit)
{
    // NaN or infinite input, or a length that is zero, negative or NaN (the !(length > 0) form
    // also catches NaN), yields the empty range.
    if (!std::isfinite(start) || !std::isfinite(length) || !(length > 0))
        return {};
    // Clamping to [0, limit] while still a double keeps the int conversion in range, however far
    // off the picture the area lies.
    const double first = std::clamp(std::ceil(start - 0.5), 0.0, double(limit));
    const double end = std::clamp(std::ceil(start + length - 0.5), 0.0, double(limit));
    return {int(first), int(end)};
}

// The same without the picture's limits: where an outline lies even when it leaves the picture.
PixelRange pixelsCoveredUnclipped(double start, double length)
{
    // The bound keeps the int conversion below INT_MAX while still leaving an off-picture outline
    // far enough outside that none of its sides reach the picture.
    constexpr double far = 1.0e9;
    if (!std::isfinite(start) || !std::isfinite(length) || !(length > 0))
        return {};
    return {int(std::clamp(std::ceil(start - 0.5), -far, far)),
            int(std::clamp(std::ceil(start + length - 0.5), -far, far))};
}

// Shifts beyond this bound take the general path below, so int(shift) in the fast path never
// overflows.
constexpr double MaximumShift = 1.0e9;

// For each target pixel of range, the source pixel under its centre, or -1 outside the source.
std::vector<int> sourcePixels(PixelRange range, double targetStart, double targetLength, double sourceStart,
                              double sourceLength, int sourceLimit)
{
    std::vector<int> result;
    result.reserve(std::size_t(std::max(0, range.end - range.first)));
    // Source pixels per target pixel: a target of length 4 over a source of length 2 gives step
    // 0.5.
    const double step = sourceLength / targetLength;
    const double shift = sourceStart - targetStart;
    // The fast path only handles an unscaled copy moved by a whole number of pixels. Then every
    // target pixel's centre falls on the centre of source pixel t + shift, and no per-pixel
    // arithmetic is needed.
    if (step == 1.0 && shift == std::floor(shift) && std::abs(shift) <= MaximumShift) {
        // Unstretched by whole pixels: each source column is the target column moved.
        for (int t = range.first; t < range.end; ++t) {
            const int s = t + int(shift);
            result.push_back(s >= 0 && s < sourceLimit ? s : -1);
        }
        return result;
    }
    for (int t = range.first; t < range.end; ++t) {
        // Truncating a value in [0, sourceLimit) floors it; any other value is outside.
        const double s = sourceStart + (t + 0.5 - targetStart) * step;
        result.push_back(s >= 0 && s < sourceLimit ? int(s) : -1);
    }
    return result;
}

// Builds the Qt colour table from the palette, converting each entry with ColorValue::toQRgb.
QList<QRgb> colourTable(const std::array<quint32, PictureBuffer::PaletteSize> &palette)
{
    QList<QRgb> table;
    table.reserve(PictureBuffer::PaletteSize);
    for (quint32 value : palette)
        table.append(ColorValue::toQRgb(value));
    return table;
}

// Entry i carries i in each of the three low bytes, so index n shows grey level n. For example,
// entry 128 is 0x808080.
std::array<quint32, PictureBuffer::PaletteSize> greyRamp()
{
    std::array<quint32, PictureBuffer::PaletteSize> palette{};
    for (int i = 0; i < PictureBuffer::PaletteSize; ++i)
        palette[std::size_t(i)] = quint32(i) | (quint32(i) << 8) | (quint32(i) << 16);
    return palette;
}

// The colour of every index as the picture's colour table holds it; missing entries are black.
std::array<QRgb, PictureBuffer::PaletteSize> coloursOf(const QImage &picture)
{
    // Zero-initialised, so indices beyond the picture's colour table read as 0.
    std::array<QRgb, PictureBuffer::PaletteSize> colours{};
    const QList<QRgb> table = picture.colorTable();
    for (qsizetype i = 0; i < std::min<qsizetype>(table.size(), PictureBuffer::PaletteSize); ++i)
        colours[std::size_t(i)] = table[i];
    return colours;
}

// The colours Qt's conversion of an 8-bit picture to Format_RGB32 gives each index: every
// entry opaque, an index beyond the table opaque black, no table at all a grey ramp.
std::array<QRgb, PictureBuffer::PaletteSize> opaqueColoursOf(const QImage &picture)
{
    // Setting the top byte to 0xFF makes every entry fully opaque, whatever alpha the table held.
    std::array<QRgb, PictureBuffer::PaletteSize> colours{};
    const QList<QRgb> table = picture.colorTable();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (table.isEmpty())
            colours[i] = qRgb(int(i), int(i), int(i));
        else
            colours[i] = (qsizetype(i) < table.size() ? table[qsizetype(i)] : 0) | 0xFF000000u;
    }
    return colours;
}

// The formats that setPicture turns into Indexed8 while keeping their colour table as the palette.
bool isPaletteFormat(QImage::Format format)
{
    return format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
}

// Each of count values factor times over, one after the other.
template<int Factor, typename Value>
void repeatEach(const Value *values, int count, Value *target)
{
    // Target must hold count * Factor values. The count per value is fixed at compile time for the
    // common small factors.
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < Factor; ++k)
            target[Factor * i + k] = values[i];
    }
}

template<typename Value>
void repeatEach(const Value *values, int count, int factor, Value *target)
{
    switch (factor) {
    case 1:
        // values and target must not overlap, since memcpy is used.
        std::memcpy(target, values, std::size_t(count) * sizeof(Value));
        return;
    case 2:
        return repeatEach<2>(values, count, target);
    case 3:
        return repeatEach<3>(values, count, target);
    case 4:
        return repeatEach<4>(values, count, target);
    default:
        for (int i = 0; i < count; ++i)
            std::fill_n(target + std::size_t(factor) * std::size_t(i), factor, values[i]);
    }
}

// The colours of a row of blocks factor pixels wide, as width target pixels from the
// skipped-th pixel of the first block on.
void writeBlocks(const QRgb *colours, int factor, int skipped, int width, QRgb *line)
{
    // Example: factor 3, skipped 1, width 7. The first block gives rest = min(7, 2) = 2 pixels of
    // colours[0], leaving width 5. Then whole = 1 block of 3 pixels of colours[1], and a partial
    // block of 2 pixels of colours[2]. That fills all 7 pixels and reads 3 colours.
    if (skipped > 0) {
        const int rest = std::min(width, factor - skipped);
        std::fill_n(line, rest, *colours++);
        line += rest;
        width -= rest;
    }
    const int whole = width / factor;
    repeatEach(colours, whole, factor, line);
    if (const int partial = width - whole * factor)
        std::fill_n(line + std::size_t(whole) * std::size_t(factor), partial, colours[whole]);
}

// The same for blocks two pixels wide straight from the palette indices, the most common
// scale: each colour is looked up and written twice in one step, into the second line of
// the blocks too where it is given.
void writePairs(const PaletteLookup &lookup, const uchar *indices, int skipped, int width, QRgb *line,
                QRgb *secondLine)
{
    // With blocks two wide, skipped is at most 1. The half-shown first block is one pixel of the
    // first index.
    if (skipped > 0 && width > 0) {
        *line++ = lookup.palette()[*indices];
        if (secondLine)
            *secondLine++ = lookup.palette()[*indices];
        ++indices;
        --width;
    }
    // Each of the whole indices fills two pixels. Example: skipped 1, width 6. One pixel is
    // written above, leaving width 5; whole = 2 fills four pixels; the odd last pixel, line[4] of
    // the advanced line, takes indices[2]. Six pixels in all.
    const int whole = width / 2;
    if (secondLine)
        lookup.colourPairs(indices, std::size_t(whole), line, secondLine);
    else
        lookup.colourPairs(indices, std::size_t(whole), line);
    if (width % 2) {
        line[width - 1] = lookup.palette()[indices[whole]];
        if (secondLine)
            secondLine[width - 1] = lookup.palette()[indices[whole]];
    }
}

// Squared distance over red, green and blue, with alpha ignored. The largest value, 3 * 255 * 255
// = 195075, fits easily in an int.
int colourDistance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

} // namespace

PictureBuffer::PictureBuffer(QObject *parent)
    : QObject(parent)
{
    // A new buffer starts with the grey-ramp palette, before any picture exists.
    resetPalette();
}

PictureBuffer::~PictureBuffer() = default;

bool PictureBuffer::CreateImage(int bitsPerPixel, int width, int height, quint32 fill)
{
    // Only 8 and 24 bits are accepted, and each side must lie in [1, MaximumSide]. On refusal the
    // current picture is left as it was and nothing is emitted.
    if ((bitsPerPixel != 8 && bitsPerPixel != 24) || width < 1 || height < 1 || width > MaximumSide
        || height > MaximumSide)
        return false;
    const QImage::Format format = bitsPerPixel == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32;
    // A picture rebuilt at the same size keeps its memory (exports rebuild theirs each time).
    if (m_image.format() != format || m_image.width() != width || m_image.height() != height || !m_image.isDetached())
        m_image = QImage(width, height, format);
    if (bitsPerPixel == 8) {
        m_image.setColorTable(colourTableOfPalette());
        // A fill of 0..255 is taken as an index; a larger value is matched to the nearest palette
        // colour.
        m_image.fill(uint(pixelValueForDepth(8, fill)));
    } else {
        m_image.fill(ColorValue::toQRgb(fill));
    }
    emit PictureChanged();
    return true;
}

void PictureBuffer::ClearImage()
{
    // Afterwards BitDepth reports 0 and IsEmpty-guarded operations refuse. The palette also
    // returns to the grey ramp.
    m_image = QImage();
    resetPalette();
    emit PictureChanged();
}

int PictureBuffer::BitDepth() const
{
    if (m_image.isNull())
        return 0;
    // Only two formats are ever stored, so anything that is not Indexed8 is the RGB32 form
    // reported as 24.
    return m_image.format() == QImage::Format_Indexed8 ? 8 : 24;
}

bool PictureBuffer::WriteRow(int y, std::span<const qint32> values)
{
    if (y < 0 || y >= ImageHeight())
        return false;
    // Values beyond the picture's width are ignored. A shorter row leaves the remaining pixels
    // unchanged.
    writeRowValues(y, values);
    emit PictureChanged();
    return true;
}

bool PictureBuffer::WriteRows(int first, std::span<const std::vector<qint32>> rows)
{
    if (first < 0 || first >= ImageHeight())
        return false;
    // Rows past the bottom of the picture are dropped rather than refused.
    const std::size_t count = std::min<std::size_t>(rows.size(), std::size_t(ImageHeight() - first));
    if (BitDepth() == 8) {
        // A picture's rows are written a few at a time while a bar shows the progress: the
        // picture is asked for its memory once for them all.
        uchar *line = m_image.scanLine(first);
        const qsizetype stride = m_image.bytesPerLine();
        const std::size_t width = std::size_t(ImageWidth());
        for (std::size_t i = 0; i < count; ++i, line += stride)
            ByteClamp::clampToBytes(rows[i].data(), int(std::min(rows[i].size(), width)), line);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            writeRowValues(first + int(i), rows[i]);
    }
    emit PictureChanged();
    return true;
}

void PictureBuffer::writeRowValues(int y, std::span<const qint32> values)
{
    const int count = int(std::min<std::size_t>(values.size(), std::size_t(ImageWidth())));
    if (BitDepth() == 8) {
        ByteClamp::clampToBytes(values.data(), count, m_image.scanLine(y));
    } else {
        // 24-bit values are colours. A negative qint32 is reinterpreted as quint32 before
        // conversion.
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        for (int x = 0; x < count; ++x)
            line[x] = ColorValue::toQRgb(quint32(values[std::size_t(x)]));
    }
}

bool PictureBuffer::ReadRow(int y, std::span<qint32> values) const
{
    if (y < 0 || y >= ImageHeight())
        return false;
    const int count = int(std::min<std::size_t>(values.size(), std::size_t(ImageWidth())));
    // The inverse of writeRowValues: palette indices come back as they are, and colours come back
    // through ColorValue::fromQRgb.
    if (BitDepth() == 8) {
        const uchar *line = m_image.constScanLine(y);
        for (int x = 0; x < count; ++x)
            values[std::size_t(x)] = line[x];
    } else {
        const auto *line = reinterpret_cast<const QRgb *>(m_image.constScanLine(y));
        for (int x = 0; x < count; ++x)
            values[std::size_t(x)] = qint32(ColorValue::fromQRgb(line[x]));
    }
    return true;
}

std::optional<quint32> PictureBuffer::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= ImageWidth() || y >= ImageHeight())
        return std::nullopt;
    // The raw stored value: for an 8-bit picture the index, not its colour. PixelColour resolves
    // the index through the palette.
    if (BitDepth() == 8)
        return quint32(m_image.constScanLine(y)[x]);
    return ColorValue::fromQRgb(reinterpret_cast<const QRgb *>(m_image.constScanLine(y))[x]);
}

std::optional<quint32> PictureBuffer::PixelColour(int x, int y) const
{
    const std::optional<quint32> value = Pixel(x, y);
    if (value && BitDepth() == 8)
        return m_palette[*value];
    return value;
}

void PictureBuffer::CreatePalette(std::span<const quint32> colours)
{
    // Extra colours are ignored. With fewer colours, the remaining entries keep their previous
    // values.
    const std::size_t count = std::min<std::size_t>(colours.size(), PaletteSize);
    std::copy_n(colours.begin(), count, m_palette.begin());
    applyPaletteToPicture();
    emit PictureChanged();
}

bool PictureBuffer::SetPaletteEntry(int index, quint32 colour)
{
    if (index < 0 || index >= PaletteSize)
        return false;
    // Only the low 24 bits are kept, so GetPaletteEntry returns what was set.
    m_palette[std::size_t(index)] = colour & 0xFFFFFF;
    applyPaletteToPicture();
    emit PictureChanged();
    return true;
}

quint32 PictureBuffer::GetPaletteEntry(int index) const
{
    if (index < 0 || index >= PaletteSize)
        return 0;
    return m_palette[std::size_t(index)] & 0xFFFFFF;
}

// Thermal pictures saved as colour files carry their scale in their brightness, so the
// reduction keeps brightness: each pixel becomes its grey level over a grey-ramp palette.
bool PictureBuffer::ReduceDepth()
{
    // An 8-bit picture counts as already reduced. An empty one cannot be reduced.
    if (BitDepth() == 8)
        return true;
    if (IsEmpty())
        return false;
    QImage reduced(m_image.size(), QImage::Format_Indexed8);
    // The old palette is replaced, so each index n shows grey n, matching the qGray level written
    // below.
    m_palette = greyRamp();
    reduced.setColorTable(colourTable(m_palette));
    for (int y = 0; y < m_image.height(); ++y) {
        const auto *source = reinterpret_cast<const QRgb *>(m_image.constScanLine(y));
        uchar *target = reduced.scanLine(y);
        // qGray weights red, green and blue as 11, 16 and 5 out of 32. Pure red 255 gives 255 * 11
        // / 32 = 87.
        for (int x = 0; x < m_image.width(); ++x)
            target[x] = uchar(qGray(source[x]));
    }
    m_image = reduced;
    emit PictureChanged();
    return true;
}

bool PictureBuffer::ConvertDepth(int bitsPerPixel)
{
    // Only a change to 24 bits is supported. The picture's colour table, kept equal to m_palette,
    // supplies the colours.
    if (IsEmpty() || bitsPerPixel != 24)
        return false;
    if (BitDepth() == 24)
        return true;
    m_image = m_image.convertToFormat(QImage::Format_RGB32);
    emit PictureChanged();
    return true;
}

bool PictureBuffer::SetFileFormat(int code)
{
    // An unknown code leaves the previous format in place.
    if (!PictureFile::isKnownCode(code))
        return false;
    m_fileFormat = code;
    return true;
}

bool PictureBuffer::LoadFromFile()
{
    std::optional<QImage> picture = PictureFile::read(m_fileName, m_fileFormat, &m_errorText);
    if (!picture)
        return false;
    // Checked after reading, so an oversized file is refused and the current picture and palette
    // stay as they were.
    if (picture->width() > MaximumSide || picture->height() > MaximumSide) {
        m_errorText = PlatformText(PlatformMessage::PictureTooLarge, {m_fileName});
        return false;
    }
    setPicture(*picture);
    m_errorText.clear();
    return true;
}

bool PictureBuffer::SaveFile()
{
    // m_saveFailure records the kind of failure alongside the text.
    if (!PendingSave().write(&m_errorText, &m_saveFailure))
        return false;
    m_errorText.clear();
    return true;
}

PictureBuffer::SaveOrder PictureBuffer::PendingSave() const
{
    // The precedence is a positive m_jpegQuality, then a positive m_saveQuality, then the default.
    int quality = DefaultJpegQuality;
    if (m_jpegQuality > 0)
        quality = m_jpegQuality;
    else if (m_saveQuality > 0)
        quality = m_saveQuality;
    // QImage is implicitly shared, so the order holds the picture as it stands now. Later drawing
    // detaches the buffer's own image and leaves the order untouched.
    return {m_image, m_fileName, m_fileFormat, quality};
}

bool PictureBuffer::SaveOrder::write(QString *error, WholeFileWriter::Failure *failure) const
{
    // A null picture never reaches the encoder. It reports NotCreated, as if the file had been
    // attempted and not made.
    if (picture.isNull()) {
        if (error)
            *error = PlatformText(PlatformMessage::NoPictureToSave);
        if (failure)
            *failure = WholeFileWriter::Failure::NotCreated;
        return false;
    }
    return PictureFile::write(picture, fileName, fileFormat, quality, error, failure);
}

std::vector<PictureFile::WriteOutcome> PictureBuffer::SaveOrder::writeTogether(std::span<const SaveOrder> orders)
{
    // outcomes[i] always belongs to orders[i], whether the order was refused, failed to encode or
    // was written.
    std::vector<PictureFile::WriteOutcome> outcomes(orders.size());
    std::vector<QByteArray> encoded; // each file's bytes, kept until all are written
    encoded.reserve(orders.size());
    std::vector<PictureFile::FileBytes> files;
    std::vector<std::size_t> encodedOrder; // the order of each file
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const SaveOrder &order = orders[i];
        QString &error = outcomes[i].error;
        // Refused before anything is encoded, as write refuses it.
        if (order.picture.isNull() || order.fileName.isEmpty()) {
            order.write(&error);
            continue;
        }
        std::optional<QByteArray> bytes = PictureFile::encode(order.picture, order.fileFormat, order.quality, &error);
        // Lets other work run between encodings, which can take long for several large pictures.
        BackgroundWork::giveWay();
        if (!bytes)
            continue;
        encoded.push_back(std::move(*bytes));
        encodedOrder.push_back(i);
    }
    // files is built only once encoding is finished, so encoded no longer grows and each FileBytes
    // can refer to bytes that stay put until the write.
    for (std::size_t k = 0; k < encoded.size(); ++k)
        files.push_back({encoded[k], orders[encodedOrder[k]].fileName});
    const std::vector<PictureFile::WriteOutcome> written = PictureFile::writeWholeTogether(files);
    // written[k] is taken as the outcome of files[k], which encodedOrder maps back to its order.
    for (std::size_t k = 0; k < written.size(); ++k)
        outcomes[encodedOrder[k]] = written[k];
    return outcomes;
}

void PictureBuffer::SetRect(double left, double top, double width, double height)
{
    // The working rectangle is in picture pixels and may be fractional or lie partly off the
    // picture. CopyFrom, CopyToClipboard, DrawText and DrawFrame read it.
    m_rectLeft = left;
    m_rectTop = top;
    m_rectWidth = width;
    m_rectHeight = height;
}

bool PictureBuffer::CopyFrom(bool intoWorkingRectangle, const PictureBuffer &source, bool fromWorkingRectangle)
{
    if (source.IsEmpty())
        return false;
    // A whole-to-whole copy shares the source's pixels and palette outright instead of stretching
    // them.
    if (!intoWorkingRectangle && !fromWorkingRectangle) {
        m_image = source.m_image;
        m_palette = source.m_palette;
        emit PictureChanged();
        return true;
    }
    const QRectF sourceArea = fromWorkingRectangle ? source.workingRectangle()
                                                   : QRectF(0, 0, source.ImageWidth(), source.ImageHeight());
    // An empty target is created at the size of the pixels the source area covers. Example: a
    // source area left 10.25, width 4 covers pixels 10 to 13, giving 4 columns. A working
    // rectangle cannot be filled in a picture that does not exist, so that case is refused.
    if (IsEmpty()) {
        if (intoWorkingRectangle)
            return false;
        const PixelRange columns = pixelsCovered(sourceArea.left(), sourceArea.width(), MaximumSide);
        const PixelRange rows = pixelsCovered(sourceArea.top(), sourceArea.height(), MaximumSide);
        if (!CreateImage(source.BitDepth(), columns.end - columns.first, rows.end - rows.first, 0))
            return false;
    }
    const QRectF targetArea = intoWorkingRectangle ? workingRectangle() : QRectF(0, 0, ImageWidth(), ImageHeight());
    // Every remaining case goes through the nearest-pixel stretch, even when the two areas have
    // the same size.
    return stretchInto(targetArea, source, sourceArea);
}

void PictureBuffer::TrueColourCopy(QImage &into) const
{
    // A 24-bit picture converts directly; only an indexed one needs the palette lookup below.
    if (m_image.format() != QImage::Format_Indexed8) {
        into = m_image.convertToFormat(QImage::Format_RGB32);
        return;
    }
    // into's memory is reused when it already has the right format and size and shares it with no
    // other image.
    if (into.format() != QImage::Format_RGB32 || into.size() != m_image.size() || !into.isDetached())
        into = QImage(m_image.size(), QImage::Format_RGB32);
    into.setDotsPerMeterX(m_image.dotsPerMeterX());
    into.setDotsPerMeterY(m_image.dotsPerMeterY());
    // Colours come from the picture's colour table, made opaque as Qt's own conversion would make
    // them.
    const PaletteLookup colours(opaqueColoursOf(m_image));
    for (int y = 0; y < m_image.height(); ++y)
        colours.colours(m_image.constScanLine(y), std::size_t(m_image.width()), reinterpret_cast<QRgb *>(into.scanLine(y)));
}

bool PictureBuffer::DrawBlocks(QImage &target, const QRect &area, QPoint corner, int factor) const
{
    if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    factor = std::max(1, factor);
    // Only the part of area that lies on the target and under the scaled picture is drawn. A draw
    // that misses it entirely still counts as success.
    const QRect drawn = area & target.rect() & QRect(corner, m_image.size() * factor);
    if (drawn.isEmpty())
        return true;
    // The colours of the picture's columns under the drawn area, each repeated as often as its
    // block is wide: the first target row of each row of blocks is made from them, and copied
    // into the rest. Each colour is looked up once, not once per pixel of its block.
    const int firstColumn = (drawn.left() - corner.x()) / factor;
    // drawn starts at or right of corner, so these divisions truncate like floors. Example: factor
    // 3, corner.x 5, drawn x 9..20: firstColumn 4 / 3 = 1, columns 15 / 3 - 1 + 1 = 5, skipped 4 -
    // 3 = 1. That is 2 + 9 + 1 = 12 pixels from 5 columns.
    const int columns = (drawn.right() - corner.x()) / factor - firstColumn + 1;
    const int skipped = drawn.left() - corner.x() - firstColumn * factor;
    const bool indexed = m_image.format() == QImage::Format_Indexed8;
    const QImage colourPicture = indexed ? QImage() : m_image.convertToFormat(QImage::Format_RGB32);
    const std::optional<PaletteLookup> lookup =
        indexed ? std::optional<PaletteLookup>(opaqueColoursOf(m_image)) : std::nullopt;
    // Only needed for indexed pictures at factors other than 2, whose colours are looked up a row
    // at a time.
    std::vector<QRgb> rowColours(indexed && factor != 2 ? std::size_t(columns) : 0);
    const auto width = std::size_t(drawn.width());
    const QRgb *firstOfBlocks = nullptr;
    int blockRow = -1;
    // Written in place, never detaching: the target may be a surface a painter is drawing on.
    const auto lineAt = [&target, &drawn](int y) {
        return reinterpret_cast<QRgb *>(const_cast<uchar *>(target.constScanLine(y))) + drawn.left();
    };
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
        QRgb *line = lineAt(y);
        const int row = (y - corner.y()) / factor;
        // Every later target line of the same row of blocks is an exact copy of the first line
        // drawn for it.
        if (row == blockRow) {
            std::memcpy(line, firstOfBlocks, width * sizeof(QRgb));
            continue;
        }
        if (indexed && factor == 2) {
            // Both lines of the row of blocks from the colours in hand, rather than the second
            // copied back from the first.
            const bool both = y < drawn.bottom() && (y + 1 - corner.y()) / factor == row;
            writePairs(*lookup, m_image.constScanLine(row) + firstColumn, skipped, int(width), line,
                       both ? lineAt(y + 1) : nullptr);
            // The line written alongside is skipped. Lines after it in the block are still copied
            // from firstOfBlocks.
            y += both ? 1 : 0;
        } else if (indexed) {
            lookup->colours(m_image.constScanLine(row) + firstColumn, std::size_t(columns), rowColours.data());
            writeBlocks(rowColours.data(), factor, skipped, int(width), line);
        } else {
            writeBlocks(reinterpret_cast<const QRgb *>(colourPicture.constScanLine(row)) + firstColumn, factor, skipped,
                        int(width), line);
        }
        firstOfBlocks = line;
        blockRow = row;
    }
    return true;
}

bool PictureBuffer::CopyToClipboard(int mode) const
{
    // A clipboard needs a GUI application; under a plain QCoreApplication this fails rather than
    // calling into Qt.
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application || IsEmpty())
        return false;
    QImage picture;
    if (mode == ClipboardWholePicture) {
        picture = m_image;
    } else if (mode == ClipboardWorkingRectangle) {
        const PixelRange columns = pixelsCovered(m_rectLeft, m_rectWidth, ImageWidth());
        const PixelRange rows = pixelsCovered(m_rectTop, m_rectHeight, ImageHeight());
        // The rectangle is clipped to the picture. If nothing of it remains, nothing is copied.
        if (columns.isEmpty() || rows.isEmpty())
            return false;
        picture = m_image.copy(columns.first, rows.first, columns.end - columns.first, rows.end - rows.first);
    } else {
        return false;
    }
    // Indexed pictures are placed on the clipboard as RGB32 colours, not as indices.
    QGuiApplication::clipboard()->setImage(picture.convertToFormat(QImage::Format_RGB32));
    return true;
}

QFont PictureBuffer::TextFont()
{
    return SuiteFonts::arialPixels(SuiteFonts::windowPixelSize);
}

bool PictureBuffer::DrawText()
{
    if (!m_textFont)
        m_textFont = TextFont(); // kept: a font keeps what Qt looked up to draw and measure with it
    TextShapes shapes(*m_textFont);
    return DrawText(shapes);
}

bool PictureBuffer::DrawText(TextShapes &shapes)
{
    if (IsEmpty())
        return false;
    // Most texts are one short line: room for a few on the stack.
    QVarLengthArray<QString, 4> lines;
    // Lines split at \n, with \r\n treated as one break. A lone \r stays inside its line.
    if (m_text.contains(QLatin1Char('\n'))) {
        QString text = m_text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const QString &line : text.split(QLatin1Char('\n')))
            lines.append(line);
    } else {
        lines.append(m_text);
    }
    QVarLengthArray<std::pair<const ShapedTextLine *, QPointF>, 4> placed;
    QRectF ink;
    // The first baseline lies one ascent below the rectangle's top. Each further line moves down
    // by lineSpacing.
    double baseline = m_rectTop + shapes.ascent();
    const bool leftAligned = m_textAlignment != AlignCentre && m_textAlignment != AlignRight;
    for (const QString &line : lines) {
        const ShapedTextLine &shape = shapes.line(line);
        double x = m_rectLeft;
        // Left-aligned text needs no advance: its ink alone says where it is drawn.
        const double advance = leftAligned ? 0 : shape.advance();
        // Example: rectangle width 100, line advance 40. Centred, x = left + 30; right-aligned, x
        // = left + 60.
        if (m_textAlignment == AlignCentre)
            x += (m_rectWidth - advance) / 2;
        else if (m_textAlignment == AlignRight)
            x += m_rectWidth - advance;
        const QPointF origin(x, baseline);
        placed.append({&shape, origin});
        const QRectF cell(x, baseline - shapes.ascent(), advance, shapes.height());
        // The area touched is the union of each line's cell and its glyphs' ink, since ink can
        // reach outside the cell.
        ink |= cell | shape.inkRect().translated(origin);
        baseline += shapes.lineSpacing();
    }
    // Only the text's own area is drawn and blended; a margin takes the smoothed edges.
    constexpr int SmoothingMargin = 2;
    const QRect area = ink.toAlignedRect()
                           .adjusted(-SmoothingMargin, -SmoothingMargin, SmoothingMargin, SmoothingMargin)
                           .intersected(m_image.rect());
    if (!area.isEmpty()) {
        // The mask is cleared only to the area's size. Its top-left corner stands for the area's
        // top-left in the picture.
        clearTextMask(area.size());
        // Whole-pixel shifts leave the glyphs' positions within their pixels unchanged.
        for (const auto &[shape, origin] : placed) {
            const QPointF inMask = origin - QPointF(area.topLeft());
            if (!shapes.stamp(*shape, inMask, m_textMask))
                shape->draw(textPainter(), inMask);
        }
        // The text takes the foreground colour, not a colour passed in.
        blendMask(m_textMask, area, m_foreColor);
    }
    emit PictureChanged();
    return true;
}

bool PictureBuffer::DrawFrame(quint32 colour)
{
    if (IsEmpty())
        return false;
    // Unclipped, so a rectangle partly off the picture still puts its sides where they belong.
    // Example: left 2, width 3 gives columns 2 to 4.
    const PixelRange columns = pixelsCoveredUnclipped(m_rectLeft, m_rectWidth);
    const PixelRange rows = pixelsCoveredUnclipped(m_rectTop, m_rectHeight);
    if (columns.isEmpty() || rows.isEmpty())
        return false;
    // For an 8-bit picture the colour becomes an index, as in pixelValueForDepth.
    const quint32 value = pixelValueFor(colour);
    const PixelPlotter plotter(m_image);
    for (int x = columns.first; x < columns.end; ++x) {
        plotter.set(x, rows.first, value);
        plotter.set(x, rows.end - 1, value);
    }
    for (int y = rows.first; y < rows.end; ++y) {
        plotter.set(columns.first, y, value);
        plotter.set(columns.end - 1, y, value);
    }
    emit PictureChanged();
    return true;
}

bool PictureBuffer::DrawPolyline(std::span<const qint32> coordinates, int pointCount)
{
    // Only as many points as there are full x, y pairs are used. Fewer than two means there is no
    // line.
    pointCount = std::min<int>(pointCount, int(coordinates.size() / 2));
    if (IsEmpty() || pointCount < 2)
        return false;
    const quint32 value = pixelValueFor(m_foreColor);
    const PixelPlotter plotter(m_image);
    for (int i = 0; i + 1 < pointCount; ++i) {
        int x = coordinates[std::size_t(2 * i)], y = coordinates[std::size_t(2 * i + 1)];
        const int x1 = coordinates[std::size_t(2 * i + 2)], y1 = coordinates[std::size_t(2 * i + 3)];
        const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
        const int stepX = x < x1 ? 1 : -1, stepY = y < y1 ? 1 : -1;
        // Error-term line stepping over all directions, with dy kept negative. Example (0,0) to
        // (3,1): dx 3, dy -1, error 2. This plots (0,0), (1,0), (2,1) and stops on reaching (3,1).
        int error = dx + dy;
        // Each segment stops before its end point, which is plotted as the start of the next
        // segment.
        while (x != x1 || y != y1) {
            plotter.set(x, y, value);
            const int doubled = 2 * error;
            if (doubled >= dy) {
                error += dy;
                x += stepX;
            }
            if (doubled <= dx) {
                error += dx;
                y += stepY;
            }
        }
    }
    emit PictureChanged();
    return true;
}

bool PictureBuffer::Draw(QPainter &painter) const
{
    // The target rectangle must have positive width and height; a NaN fails these tests too. The
    // painter scales the picture into it.
    if (IsEmpty() || !(m_targetWidth > 0) || !(m_targetHeight > 0))
        return false;
    painter.drawImage(QRectF(m_targetLeft, m_targetTop, m_targetWidth, m_targetHeight), m_image);
    return true;
}

void PictureBuffer::setPicture(const QImage &picture)
{
    // Grey bytes are copied unchanged as indices over a grey ramp, so each level keeps its grey.
    if (picture.format() == QImage::Format_Grayscale8) {
        m_palette = greyRamp();
        QImage indexed(picture.size(), QImage::Format_Indexed8);
        for (int y = 0; y < picture.height(); ++y)
            std::copy_n(picture.constScanLine(y), picture.width(), indexed.scanLine(y));
        m_image = indexed;
    } else if (isPaletteFormat(picture.format())) {
        m_image = picture.convertToFormat(QImage::Format_Indexed8);
        // Indices beyond the file's table get palette entries of 0.
        m_palette.fill(0);
        const QList<QRgb> table = m_image.colorTable();
        for (qsizetype i = 0; i < std::min<qsizetype>(table.size(), PaletteSize); ++i)
            m_palette[std::size_t(i)] = ColorValue::fromQRgb(table[i]);
    } else {
        m_image = picture.convertToFormat(QImage::Format_RGB32);
    }
    // The image's table is rebuilt from m_palette so that picture and palette agree. A 24-bit
    // picture keeps the previous palette untouched.
    applyPaletteToPicture();
    emit PictureChanged();
}

void PictureBuffer::applyPaletteToPicture()
{
    if (BitDepth() == 8)
        m_image.setColorTable(colourTableOfPalette());
}

const QList<QRgb> &PictureBuffer::colourTableOfPalette()
{
    // Pictures are made and given their palette again and again with the same colours.
    if (m_colourTable.size() != PaletteSize || m_colourTablePalette != m_palette) {
        m_colourTable = colourTable(m_palette);
        m_colourTablePalette = m_palette;
    }
    return m_colourTable;
}

void PictureBuffer::resetPalette()
{
    m_palette = greyRamp();
}

quint32 PictureBuffer::pixelValueFor(quint32 valueOrColour) const
{
    return pixelValueForDepth(BitDepth(), valueOrColour);
}

quint32 PictureBuffer::pixelValueForDepth(int bitsPerPixel, quint32 valueOrColour) const
{
    if (bitsPerPixel != 8)
        return ColorValue::toQRgb(valueOrColour);
    // Values up to 255 are always taken as indices, so a colour whose value is at most 255 is used
    // as an index too. Larger values go to the nearest palette colour.
    if (valueOrColour <= 255)
        return valueOrColour;
    return quint32(nearestPaletteIndex(valueOrColour));
}

int PictureBuffer::nearestPaletteIndex(quint32 colour) const
{
    const QRgb wanted = ColorValue::toQRgb(colour);
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // The search stops at an exact match. On a tie the lowest index wins, because only a strictly
    // smaller distance replaces it.
    for (int i = 0; i < PaletteSize && bestDistance > 0; ++i) {
        const int distance = colourDistance(wanted, ColorValue::toQRgb(m_palette[std::size_t(i)]));
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QRectF PictureBuffer::workingRectangle() const
{
    return QRectF(m_rectLeft, m_rectTop, m_rectWidth, m_rectHeight);
}

bool PictureBuffer::stretchInto(const QRectF &targetArea, const PictureBuffer &source, const QRectF &sourceArea)
{
    // Only target pixels whose centres lie in targetArea and on the picture are written. A source
    // area with zero, negative or NaN size refuses the stretch.
    const PixelRange columns = pixelsCovered(targetArea.left(), targetArea.width(), ImageWidth());
    const PixelRange rows = pixelsCovered(targetArea.top(), targetArea.height(), ImageHeight());
    if (columns.isEmpty() || rows.isEmpty() || !(sourceArea.width() > 0) || !(sourceArea.height() > 0))
        return false;
    // Copies first: the source may be this very buffer.
    const QImage from = source.m_image;
    const bool fromPalette = source.BitDepth() == 8;
    if (fromPalette) {
        // The target takes the source's palette even when the target itself is 24-bit, where the
        // picture's colours are left unchanged.
        m_palette = source.m_palette;
        applyPaletteToPicture();
    }
    const std::vector<int> sourceY =
        sourcePixels(rows, targetArea.top(), targetArea.height(), sourceArea.top(), sourceArea.height(), from.height());
    const RowStretch stretch(sourcePixels(columns, targetArea.left(), targetArea.width(), sourceArea.left(),
                                          sourceArea.width(), from.width()),
                             columns.first);
    const bool toPalette = BitDepth() == 8;
    std::optional<PaletteLookup> colours;
    // Indices written into a 24-bit target are resolved through the source picture's own colour
    // table.
    if (fromPalette && !toPalette)
        colours.emplace(coloursOf(from));
    const uchar *sourceBits = from.constBits();
    uchar *targetBits = m_image.bits(); // after the copy above: a source sharing it is left alone
    const qsizetype sourceStride = from.bytesPerLine(), targetStride = m_image.bytesPerLine();
    for (int y = rows.first; y < rows.end; ++y) {
        const int sy = sourceY[std::size_t(y - rows.first)];
        // Target rows whose centre falls outside the source keep their pixels.
        if (sy < 0)
            continue;
        const uchar *sourceLine = sourceBits + sy * sourceStride;
        uchar *targetLine = targetBits + y * targetStride;
        // The four combinations: indices copied, indices turned to colours, colours copied, or
        // colours matched to the nearest palette index.
        if (fromPalette && toPalette)
            stretch.indices(sourceLine, targetLine);
        else if (fromPalette)
            stretch.coloursOfIndices(sourceLine, *colours, reinterpret_cast<QRgb *>(targetLine));
        else if (!toPalette)
            stretch.colours(reinterpret_cast<const QRgb *>(sourceLine), reinterpret_cast<QRgb *>(targetLine));
        else
            stretch.convert(reinterpret_cast<const QRgb *>(sourceLine), targetLine, [this](QRgb colour) {
                return uchar(nearestPaletteIndex(ColorValue::fromQRgb(colour)));
            });
    }
    emit PictureChanged();
    return true;
}

void PictureBuffer::clearTextMask(QSize size)
{
    // One mask serves every text of the picture: it only grows.
    if (m_textMask.width() < size.width() || m_textMask.height() < size.height()) {
        // The painter drawing on the old mask is ended before the mask is replaced. The next
        // textPainter call starts a new one on the new mask.
        m_textPainter.reset();
        m_textMask = QImage(std::max(size.width(), m_textMask.width()), std::max(size.height(), m_textMask.height()),
                            QImage::Format_ARGB32_Premultiplied);
    }
    uchar *bits = m_textMask.bits();
    const qsizetype stride = m_textMask.bytesPerLine();
    for (int y = 0; y < size.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb *>(bits + y * stride), size.width(), QRgb(0));
}

QPainter &PictureBuffer::textPainter()
{
    // Started only for a text the font's stamps cannot draw (most are stamped), and then kept
    // open, since starting a painter costs more than drawing a short text.
    if (!m_textPainter) {
        m_textPainter = std::make_unique<QPainter>(&m_textMask);
        // White ink makes the mask's alpha the coverage that blendMask reads.
        m_textPainter->setPen(Qt::white);
    }
    return *m_textPainter;
}

void PictureBuffer::blendMask(const QImage &mask, const QRect &maskArea, quint32 valueOrColour)
{
    const QPoint at = maskArea.topLeft();
    const QRect area = maskArea.intersected(m_image.rect());
    if (area.isEmpty())
        return;
    // Used only for 8-bit pictures; 24-bit pictures blend the colour ink.
    const auto index = uchar(pixelValueFor(valueOrColour));
    const QRgb ink = ColorValue::toQRgb(valueOrColour);
    const bool toPalette = BitDepth() == 8;
    const int columns = area.width();
    uchar *bits = m_image.bits();
    const uchar *maskBits = mask.constBits();
    const qsizetype stride = m_image.bytesPerLine(), maskStride = mask.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The mask's origin stands at maskArea's top-left, so picture pixel (x, y) reads mask
        // pixel (x - at.x, y - at.y).
        const auto *coverage =
            reinterpret_cast<const QRgb *>(maskBits + (y - at.y()) * maskStride) + (area.left() - at.x());
        uchar *line = bits + y * stride;
        if (!toPalette) {
            CoverageBlend::blendRow(coverage, reinterpret_cast<QRgb *>(line) + area.left(), columns, ink);
            continue;
        }
        // Indices cannot be mixed: a pixel at least half covered takes the ink.
        for (int i = 0; i < columns; ++i) {
            // Example: coverage alpha 127 leaves the pixel unchanged; alpha 128 sets it to the
            // ink's index.
            if (qAlpha(coverage[i]) >= 128)
                line[area.left() + i] = index;
        }
    }
}

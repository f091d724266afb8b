#include "imaging/export/PictureTextMeasure.h"

#include "platform/GlyphMetricsCache.h"
#include "platform/PictureBuffer.h"

#include <QFontMetricsF>

#include <cmath>

namespace PictureTextMeasure {
namespace {

// The metrics of the one font pictures are drawn in, made once for each thread that draws
// (fonts belong to the thread that uses them): a download run measures every picture's texts.
const QFontMetricsF &metrics()
{
    thread_local const QFontMetricsF textMetrics(PictureBuffer::TextFont());
    return textMetrics;
}

} // namespace

int width(const QString &text)
{
    // Numbers and units are placed from the font's glyph metrics as shaping places them: a
    // conversion measures its labels without shaping them once more.
    thread_local GlyphMetricsCache &glyphs = GlyphMetricsCache::of(PictureBuffer::TextFont());
    if (const std::optional<ShapedTextLine> placed = glyphs.place(text))
        return int(std::ceil(placed->advance()));
    return int(std::ceil(metrics().horizontalAdvance(text)));
}

int height(const QString &)
{
    return int(std::ceil(metrics().lineSpacing()));
}

} // namespace PictureTextMeasure

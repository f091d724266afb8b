/*
 * Places lines of digits, signs and unit letters in one font without shaping them, using
 * per-character and per-pair measurements that are each taken by shaping once. of finds the cache
 * for a font within the calling thread. place maps each character to a slot and asks glyph and
 * pair for it; these learn lazily through learnGlyph and learnPair. A character or pair whose
 * shaping is not one plain run on the lone digit's baseline, in that digit's font, is marked
 * unplaceable, so a line holding it returns nothing and is left to shaping.
 */
#include "platform/GlyphMetricsCache.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QList>
#include <QPointF>

#include <memory>
#include <unordered_map>

namespace {

// The characters placed without shaping, each at its slot.
constexpr char16_t Placeable[] = u"0123456789 .,-+%\u00B0CFKPal";

// Builds the text for the given slots, so {0, 1} gives "01".
QString textOf(std::initializer_list<int> characterSlots)
{
    QString text;
    for (int slot : characterSlots)
        text += QChar(Placeable[slot]);
    return text;
}

} // namespace

// Each thread has its own map keyed by font.key(). last stays valid because unique_ptr keeps each
// cache at a fixed address however the map grows.
GlyphMetricsCache &GlyphMetricsCache::of(const QFont &font)
{
    // Fonts and shaping belong to the thread that uses them. Pictures are drawn in one font
    // after another, so the last one asked for is checked first, without making its key.
    thread_local std::unordered_map<QString, std::unique_ptr<GlyphMetricsCache>> caches;
    thread_local GlyphMetricsCache *last = nullptr;
    if (last && last->m_font == font)
        return *last;
    // operator[] adds an empty pointer for a new key, and the next line fills it.
    std::unique_ptr<GlyphMetricsCache> &cache = caches[font.key()];
    if (!cache)
        cache = std::make_unique<GlyphMetricsCache>(font);
    last = cache.get();
    return *cache;
}

GlyphMetricsCache::GlyphMetricsCache(const QFont &font) : m_font(font)
{
    // A digit names the font shaping draws these characters in, and the baseline.
    const ShapedTextLine zero(QStringLiteral("0"), m_font);
    // If "0" shapes into more than one run, m_rawFont stays invalid and learnGlyph refuses every
    // glyph, so place never places a line in this font.
    if (zero.runs().size() == 1) {
        m_rawFont = zero.runs().front().rawFont();
        m_ascent = zero.ascent();
    }
    m_stamps.emplace(m_rawFont);
    const QFontMetricsF metrics(font);
    m_verticalMetrics = {metrics.ascent(), metrics.height(), metrics.lineSpacing(), QFontMetrics(font).height()};
}

int GlyphMetricsCache::slotOf(QChar character)
{
    static_assert(std::size(Placeable) - 1 == CharacterCount);
    // Built once: each of the 256 codes maps to its slot in Placeable or to -1. The degree sign,
    // U+00B0, fits within the table, and codes above 255 give -1.
    static const std::array<qint8, 256> slotByCode = [] {
        std::array<qint8, 256> table;
        table.fill(-1);
        for (int slot = 0; slot < CharacterCount; ++slot)
            table[Placeable[slot]] = qint8(slot);
        return table;
    }();
    const char16_t code = character.unicode();
    return code < slotByCode.size() ? slotByCode[code] : -1;
}

std::optional<ShapedTextLine> GlyphMetricsCache::place(const QString &text)
{
    const qsizetype count = text.size();
    if (count == 0)
        return std::nullopt;
    ShapedTextLine::PlacedGlyphs placed;
    QRectF ink;
    qreal x = 0;
    int previous = -1;
    for (qsizetype i = 0; i < count; ++i) {
        const int slot = slotOf(text[i]);
        if (slot < 0 || !glyph(slot).placeable)
            return std::nullopt;
        // Each glyph starts at the previous one's x plus its advance plus the pair's kerning. With
        // an advance of 7 and kerning of -0.5, "12" puts '2' at 6.5, and the line's advance is 6.5
        // plus the advance of '2'.
        if (previous >= 0) {
            const Pair &kerned = pair(previous, slot);
            if (!kerned.placeable)
                return std::nullopt;
            x += m_glyphs[std::size_t(previous)].advance + kerned.kerning;
        }
        const Glyph &current = m_glyphs[std::size_t(slot)];
        const QPointF position(x, m_ascent);
        placed.glyphs.append(current.index);
        placed.positions.append(position);
        ink |= current.ink.translated(position);
        previous = slot;
    }
    placed.font = m_rawFont;
    // Shifts the ink back by the ascent, so its y is measured from the baseline, as each glyph's
    // ink was.
    ink.translate(0, -m_ascent);
    return ShapedTextLine(std::move(placed), m_ascent, x + m_glyphs[std::size_t(previous)].advance, ink);
}

// learnt is set even when learning fails, so a glyph that cannot be placed is shaped only once.
const GlyphMetricsCache::Glyph &GlyphMetricsCache::glyph(int slot)
{
    Glyph &glyph = m_glyphs[std::size_t(slot)];
    if (!glyph.learnt)
        learnGlyph(slot, glyph);
    return glyph;
}

const GlyphMetricsCache::Pair &GlyphMetricsCache::pair(int first, int second)
{
    Pair &pair = m_pairs[std::size_t(first)][std::size_t(second)];
    if (!pair.learnt)
        learnPair(first, second, pair);
    return pair;
}

// The run must hold exactly glyphCount glyphs and positions, carry no flags and use the digit's
// font.
bool GlyphMetricsCache::isPrimaryRun(const QGlyphRun &run, qsizetype glyphCount) const
{
    return run.glyphIndexes().size() == glyphCount && run.positions().size() == glyphCount
        && run.flags() == QGlyphRun::GlyphRunFlags() && run.rawFont() == m_rawFont;
}

void GlyphMetricsCache::learnGlyph(int slot, Glyph &glyph)
{
    glyph.learnt = true;
    const ShapedTextLine shaped(textOf({slot}), m_font);
    if (shaped.runs().size() != 1)
        return;
    const QGlyphRun &run = shaped.runs().front();
    // A glyph is kept only if shaping it alone puts it at x 0 on the digit's baseline.
    if (!m_rawFont.isValid() || !isPrimaryRun(run, 1) || shaped.ascent() != m_ascent
        || run.positions()[0] != QPointF(0, m_ascent))
        return;
    glyph.index = run.glyphIndexes()[0];
    glyph.advance = shaped.advance();
    glyph.ink = m_rawFont.boundingRect(glyph.index);
    glyph.placeable = true;
}

void GlyphMetricsCache::learnPair(int first, int second, Pair &pair)
{
    pair.learnt = true;
    // Both glyphs are already learnt, because place asks glyph for each slot before it asks pair.
    const Glyph &a = m_glyphs[std::size_t(first)];
    const Glyph &b = m_glyphs[std::size_t(second)];
    const ShapedTextLine shaped(textOf({first, second}), m_font);
    if (shaped.runs().size() != 1 || shaped.ascent() != m_ascent)
        return;
    const QGlyphRun &run = shaped.runs().front();
    if (!isPrimaryRun(run, 2) || run.glyphIndexes()[0] != a.index || run.glyphIndexes()[1] != b.index)
        return;
    const QPointF at = run.positions()[1];
    // The pair's total advance must equal the second glyph's x plus its own advance, which is
    // exactly what place adds up.
    if (run.positions()[0] != QPointF(0, m_ascent) || at.y() != m_ascent || shaped.advance() != at.x() + b.advance)
        return;
    pair.kerning = at.x() - a.advance;
    pair.placeable = true;
}

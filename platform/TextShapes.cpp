/*
 * Keeps one shaped line per distinct text, made on first request and then returned by reference
 * from the map.
 */
#include "platform/TextShapes.h"

TextShapes::TextShapes(const QFont &font)
    : m_font(font)
    , m_glyphs(GlyphMetricsCache::of(font))
{
    m_lines.reserve(32); // a picture's legend, without growing
}

int TextShapes::pixelAdvance(const QString &line)
{
    return qRound(this->line(line).advance());
}

const ShapedTextLine &TextShapes::line(const QString &text)
{
    auto found = m_lines.find(text);
    if (found != m_lines.end())
        return found->second;
    // The glyph metrics place the line when they can; otherwise ShapedTextLine is built from the
    // text and m_font.
    if (std::optional<ShapedTextLine> placed = m_glyphs.place(text))
        return m_lines.try_emplace(text, std::move(*placed)).first->second;
    return m_lines.try_emplace(text, text, m_font).first->second;
}

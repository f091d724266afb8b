#include "platform/TextShapes.h"

#include <QFontMetrics>
#include <QFontMetricsF>

TextShapes::TextShapes(const QFont &font)
    : m_font(font)
    , m_glyphs(GlyphMetricsCache::of(font))
{
    // Each question to the metrics looks the font up again; the texts of a picture ask often.
    const QFontMetricsF metrics(font);
    m_ascent = metrics.ascent();
    m_height = metrics.height();
    m_lineSpacing = metrics.lineSpacing();
    m_pixelHeight = QFontMetrics(font).height();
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
    if (std::optional<ShapedTextLine> placed = m_glyphs.place(text))
        return m_lines.try_emplace(text, std::move(*placed)).first->second;
    return m_lines.try_emplace(text, text, m_font).first->second;
}

#pragma once

#include "platform/GlyphMetricsCache.h"
#include "platform/ShapedTextLine.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>

#include <unordered_map>

// Lines of text in one font, each shaped the first time it is asked for (numbers and units
// placed from the font's glyph metrics, as shaping would place them). Meant for the texts
// of one picture: what measures them and what draws them share the shapes.
class TextShapes
{
public:
    explicit TextShapes(const QFont &font);

    // The font's vertical metrics as QFontMetricsF gives them.
    qreal ascent() const { return m_glyphs.verticalMetrics().ascent; }
    qreal height() const { return m_glyphs.verticalMetrics().height; }
    qreal lineSpacing() const { return m_glyphs.verticalMetrics().lineSpacing; }
    // The line's advance and height in whole pixels, as QFontMetrics gives them.
    int pixelAdvance(const QString &line);
    int pixelHeight() const { return m_glyphs.verticalMetrics().pixelHeight; }
    const ShapedTextLine &line(const QString &text);
    // Draws a line of these shapes into a premultiplied mask as a white pen would, when the
    // font's stamps can; false, with the mask untouched, when the painter must.
    bool stamp(const ShapedTextLine &line, QPointF baselineStart, QImage &mask)
    {
        return m_glyphs.stamps().draw(line, baselineStart, mask);
    }

private:
    QFont m_font;
    GlyphMetricsCache &m_glyphs;
    std::unordered_map<QString, ShapedTextLine> m_lines; // node-based: references stay valid
};

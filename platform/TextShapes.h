#pragma once

#include "platform/GlyphMetricsCache.h"
#include "platform/ShapedTextLine.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>

#include <unordered_map>

// Lines of text in one font, each shaped the first time it is asked for (numbers and units
// placed from the font's glyph metrics, as shaping would place them). Meant for the texts
// of one picture: what measures them and what draws them share the shapes.
class TextShapes
{
public:
    explicit TextShapes(const QFont &font);

    const QFontMetricsF &metrics() const { return m_metrics; }
    // The line's advance and height in whole pixels, as QFontMetrics gives them.
    int pixelAdvance(const QString &line);
    int pixelHeight() const { return m_pixelMetrics.height(); }
    const ShapedTextLine &line(const QString &text);

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    QFontMetrics m_pixelMetrics;
    GlyphMetricsCache &m_glyphs;
    std::unordered_map<QString, ShapedTextLine> m_lines; // node-based: references stay valid
};

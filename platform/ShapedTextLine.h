#pragma once

#include <QGlyphRun>
#include <QList>
#include <QRectF>

class QFont;
class QPainter;
class QString;

// One line of text shaped once in a font: its advance, the area its glyphs ink and its
// glyphs, so that measuring, placing and drawing it need no further shaping. Positions are
// relative to the start of its baseline.
class ShapedTextLine
{
public:
    ShapedTextLine(const QString &text, const QFont &font);
    // A line whose glyphs are placed already: one run with the baseline at y = ascent.
    ShapedTextLine(const QGlyphRun &run, qreal ascent, qreal advance, const QRectF &inkRect);

    // The distance to where text would follow, trailing blanks included.
    qreal advance() const { return m_advance; }
    QRectF inkRect() const { return m_inkRect; }
    qreal ascent() const { return m_ascent; }
    const QList<QGlyphRun> &runs() const { return m_runs; }
    // Draws the glyphs exactly where QPainter::drawText at baselineStart would.
    void draw(QPainter &painter, QPointF baselineStart) const;

private:
    QList<QGlyphRun> m_runs; // glyph positions with the baseline at y = m_ascent
    qreal m_ascent = 0;
    qreal m_advance = 0;
    QRectF m_inkRect;
};

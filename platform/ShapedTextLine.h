#pragma once

#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QVarLengthArray>

#include <optional>

class QFont;
class QPainter;
class QString;

// One line of text shaped once in a font: its advance, the area its glyphs ink and its
// glyphs, so that measuring, placing and drawing it need no further shaping. Positions are
// relative to the start of its baseline.
class ShapedTextLine
{
public:
    // Glyphs placed without shaping, all in one font, with the baseline at y = ascent; as
    // plain numbers, since most such lines are measured and stamped and never need a run.
    struct PlacedGlyphs
    {
        QRawFont font;
        QVarLengthArray<quint32, 16> glyphs;
        QVarLengthArray<QPointF, 16> positions;
    };

    ShapedTextLine(const QString &text, const QFont &font);
    // A line whose glyphs are placed already.
    ShapedTextLine(PlacedGlyphs placed, qreal ascent, qreal advance, const QRectF &inkRect);

    // The distance to where text would follow, trailing blanks included.
    qreal advance() const { return m_advance; }
    QRectF inkRect() const { return m_inkRect; }
    qreal ascent() const { return m_ascent; }
    // The glyphs as placed, for a line made from placed glyphs; otherwise none.
    const PlacedGlyphs *placedGlyphs() const { return m_placed ? &*m_placed : nullptr; }
    // The glyph runs (for placed glyphs, one run made on first use).
    const QList<QGlyphRun> &runs() const;
    // Draws the glyphs exactly where QPainter::drawText at baselineStart would.
    void draw(QPainter &painter, QPointF baselineStart) const;

private:
    mutable QList<QGlyphRun> m_runs; // glyph positions with the baseline at y = m_ascent
    std::optional<PlacedGlyphs> m_placed;
    qreal m_ascent = 0;
    qreal m_advance = 0;
    QRectF m_inkRect;
};

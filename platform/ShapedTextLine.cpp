/*
 * Shapes a string once into glyph runs, keeping its ascent, advance and ink, or takes glyphs
 * already placed and builds their run only when runs() is first asked for; draw offsets runs by
 * the ascent so that callers pass the baseline.
 */
#include "platform/ShapedTextLine.h"

#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

namespace {

QRectF inkOf(const QGlyphRun &run)
{
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QRectF ink;
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
    return ink;
}

} // namespace

ShapedTextLine::ShapedTextLine(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // With no valid line the object stays empty: zero ascent and advance, no ink and no runs.
    if (!line.isValid())
        return;
    m_ascent = line.ascent();
    m_advance = line.horizontalAdvance();
    m_runs = line.glyphRuns();
    for (const QGlyphRun &run : std::as_const(m_runs))
        m_inkRect |= inkOf(run);
    // Run positions put the baseline at y = ascent; moving up by the ascent makes the ink relative
    // to the baseline start.
    m_inkRect.translate(0, -m_ascent);
}

ShapedTextLine::ShapedTextLine(PlacedGlyphs placed, qreal ascent, qreal advance, const QRectF &inkRect)
    : m_placed(std::move(placed))
    , m_ascent(ascent)
    , m_advance(advance)
    , m_inkRect(inkRect)
{
}

const QList<QGlyphRun> &ShapedTextLine::runs() const
{
    if (m_placed && m_runs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(m_placed->font);
        run.setGlyphIndexes(QList<quint32>(m_placed->glyphs.begin(), m_placed->glyphs.end()));
        run.setPositions(QList<QPointF>(m_placed->positions.begin(), m_placed->positions.end()));
        m_runs.append(run);
    }
    return m_runs;
}

void ShapedTextLine::draw(QPainter &painter, QPointF baselineStart) const
{
    const QPointF runOrigin(baselineStart.x(), baselineStart.y() - m_ascent);
    for (const QGlyphRun &run : runs())
        painter.drawGlyphRun(runOrigin, run);
}

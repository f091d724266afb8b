#pragma once

#include "platform/GlyphStamps.h"
#include "platform/ShapedTextLine.h"

#include <QFont>
#include <QRawFont>
#include <QString>

#include <array>
#include <optional>

// What shaping does to the few characters that numbers and units are written with (digits,
// signs, points, blanks, the degree sign, the units' letters) in one font: each one's glyph,
// advance and ink, and each pair's kerning, learnt by shaping the character or the pair the
// first time it is needed. A line made only of such characters is then placed from them
// exactly as shaping places it, without shaping it; any other line is left to shaping.
// It keeps the stamps lines in that font are drawn with, too. One per font for the whole
// process, as the font's own glyph cache is.
class GlyphMetricsCache
{
public:
    static GlyphMetricsCache &of(const QFont &font);

    explicit GlyphMetricsCache(const QFont &font);

    // The line as shaping would make it, or nothing when a character or a pair of it is one
    // this cache does not place.
    std::optional<ShapedTextLine> place(const QString &text);

    // The font's glyphs as drawn, for lines in the font shaping draws these characters in.
    GlyphStamps &stamps() { return *m_stamps; }

    // The font's vertical metrics as QFontMetricsF and QFontMetrics give them, asked once:
    // each question to the metrics looks the font up again.
    struct VerticalMetrics
    {
        qreal ascent = 0;
        qreal height = 0;
        qreal lineSpacing = 0;
        int pixelHeight = 0;
    };
    const VerticalMetrics &verticalMetrics() const { return m_verticalMetrics; }

private:
    static constexpr int CharacterCount = 23;

    struct Glyph
    {
        bool learnt = false;
        bool placeable = false;
        quint32 index = 0;
        qreal advance = 0;
        QRectF ink; // relative to the glyph's own position
    };
    struct Pair
    {
        bool learnt = false;
        bool placeable = false;
        qreal kerning = 0; // added to the first glyph's advance
    };

    static int slotOf(QChar character);
    const Glyph &glyph(int slot);
    const Pair &pair(int first, int second);
    void learnGlyph(int slot, Glyph &glyph);
    void learnPair(int first, int second, Pair &pair);
    bool isPrimaryRun(const QGlyphRun &run, qsizetype glyphCount) const;

    QFont m_font;
    QRawFont m_rawFont; // the font shaping draws these characters in
    qreal m_ascent = 0;
    std::optional<GlyphStamps> m_stamps;
    VerticalMetrics m_verticalMetrics;
    std::array<Glyph, CharacterCount> m_glyphs{};
    std::array<std::array<Pair, CharacterCount>, CharacterCount> m_pairs{};
};

// Stamped lines must be the very pixels the painter draws: alone, over other lines, at every
// place within a pixel; and what stamps cannot follow must be left to the painter untouched.
#include "platform/GlyphMetricsCache.h"
#include "platform/GlyphStamps.h"
#include "platform/PictureBuffer.h"
#include "platform/ShapedTextLine.h"
#include "platform/SuiteFonts.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The same 23 characters as the glyph metrics test.
const QString Characters = QStringLiteral("0123456789 .,-+%\u00B0CFKPal");

// The painter and the stamps both start from this transparent 120 by 48 premultiplied ARGB mask,
// so the images can be compared byte for byte.
QImage clearMask()
{
    QImage mask(120, 48, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    return mask;
}

// Holds a line that the caller owns, without owning it, together with where its baseline starts.
struct Drawn
{
    QPointF baselineStart;
    const ShapedTextLine *line;
};

QImage paintedWithPainter(const std::vector<Drawn> &lines)
{
    QImage mask = clearMask();
    QPainter painter(&mask);
    painter.setPen(Qt::white);
    for (const Drawn &drawn : lines)
        drawn.line->draw(painter, drawn.baselineStart);
    return mask;
}

// Stamps the lines in order into a fresh mask. If any one draw is refused, the whole result is
// empty and lines already stamped are thrown away.
std::optional<QImage> stamped(GlyphStamps &stamps, const std::vector<Drawn> &lines)
{
    QImage mask = clearMask();
    for (const Drawn &drawn : lines) {
        if (!stamps.draw(*drawn.line, drawn.baselineStart, mask))
            return std::nullopt;
    }
    return mask;
}

// Uses the cache's placed line when there is one, else the shaped one, so stamps get tested with
// both kinds of line.
ShapedTextLine lineOf(GlyphMetricsCache &cache, const QString &text, const QFont &font)
{
    std::optional<ShapedTextLine> placed = cache.place(text);
    return placed ? *placed : ShapedTextLine(text, font);
}

// Baseline starts across the 64ths of a pixel, as labels at half rows and kerned glyphs give.
const std::vector<QPointF> &baselineStarts()
{
    // Each fraction is a whole number of 64ths: 20.953125 is 20 + 61/64, 3.25 is 16/64 past 3, and
    // 12.75 is 48/64 past 12.
    static const std::vector<QPointF> starts = {{10, 20},          {10.5, 20.5},      {10 + 1.0 / 64, 20.953125},
                                                {10 + 17.0 / 64, 21}, {10 + 63.0 / 64, 19 + 31.0 / 64},
                                                {3.25, 12.75}};
    return starts;
}

TEST(GlyphStamps, ShortLinesAsThePainterDrawsThem)
{
    for (const QFont &font : {PictureBuffer::TextFont(), SuiteFonts::arialPixels(23), SuiteFonts::window()}) {
        SCOPED_TRACE(font.key().toStdString());
        GlyphMetricsCache &cache = GlyphMetricsCache::of(font);
        int stampedCount = 0, lineCount = 0;
        const auto check = [&](const QString &text, const std::vector<QPointF> &starts) {
            const ShapedTextLine line = lineOf(cache, text, font);
            for (const QPointF &start : starts) {
                ++lineCount;
                // All checks share the cache's stamps, so glyphs learned for one line are reused
                // by the next.
                const std::optional<QImage> stamps = stamped(cache.stamps(), {{start, &line}});
                // A refused line is skipped here but still counted in lineCount, so the check
                // after the loops catches it.
                if (!stamps)
                    continue;
                ++stampedCount;
                ASSERT_EQ(*stamps, paintedWithPainter({{start, &line}})) << text.toStdString() << " at "
                                                                         << start.x() << ", " << start.y();
            }
        };
        for (QChar a : Characters) {
            check(QString(a), baselineStarts());
            for (QChar b : Characters)
                check(QString(a) + b, baselineStarts());
        }
        for (const QString &text : {QStringLiteral("-40.0 "), QStringLiteral("1111.1 "), QStringLiteral("Pal"),
                                    QStringLiteral("\u00B0C"), QStringLiteral("-999999.9 "), QStringLiteral("273.15 K")})
            check(text, baselineStarts());
        // Every line of these characters in this font is stamped.
        EXPECT_EQ(stampedCount, lineCount);
    }
}

// Places no 64th of a pixel names: stamped where learning them is exact, else left to the painter.
TEST(GlyphStamps, PlacesBetweenTheSixtyFourths)
{
    const QFont font = PictureBuffer::TextFont();
    GlyphMetricsCache &cache = GlyphMetricsCache::of(font);
    int stampedCount = 0;
    for (const QString &text : {QStringLiteral("-40.0 "), QStringLiteral("\u00B0C"), QStringLiteral("Pal")}) {
        const ShapedTextLine line = lineOf(cache, text, font);
        // None of these starts is a whole number of 64ths: 0.3, 0.1, 1/3, 2/3, 0.7 and 0.9 of a
        // pixel.
        for (const QPointF &start : {QPointF(10.3, 20.1), QPointF(30 + 1.0 / 3, 20 + 2.0 / 3), QPointF(2.7, 19.9)}) {
            if (const std::optional<QImage> stamps = stamped(cache.stamps(), {{start, &line}})) {
                ++stampedCount;
                EXPECT_EQ(*stamps, paintedWithPainter({{start, &line}})) << text.toStdString() << " at " << start.x();
            }
        }
    }
    // At least 6 of the 3 * 3 = 9 lines must be stamped, and each stamped one must match the
    // painter exactly.
    EXPECT_GE(stampedCount, 6);
}

TEST(GlyphStamps, LinesOverLinesAsThePainterDrawsThem)
{
    const QFont font = PictureBuffer::TextFont();
    GlyphMetricsCache &cache = GlyphMetricsCache::of(font);
    // Lines three rows apart and shifted by a fraction, so their smoothed edges cross.
    for (QChar a : Characters) {
        for (QChar b : Characters) {
            const ShapedTextLine first = lineOf(cache, QString(a) + b + a, font);
            const ShapedTextLine second = lineOf(cache, QString(b) + a + b, font);
            // The second line starts 3.5 rows lower and 37/64 of a pixel further right than the
            // first.
            const std::vector<Drawn> lines = {{{10.5, 20}, &first}, {{11 + 5.0 / 64, 23.5}, &second}};
            const std::optional<QImage> stamps = stamped(cache.stamps(), lines);
            // Every such pair must be stamped; no pair may be left to the painter.
            ASSERT_TRUE(stamps.has_value());
            ASSERT_EQ(*stamps, paintedWithPainter(lines)) << (QString(a) + b).toStdString();
        }
    }
}

TEST(GlyphStamps, EdgesOfTheMaskClipAsThePainterClips)
{
    const QFont font = SuiteFonts::arialPixels(23);
    GlyphMetricsCache &cache = GlyphMetricsCache::of(font);
    const ShapedTextLine line = lineOf(cache, QStringLiteral("-8.0 \u00B0F"), font);
    // These starts touch the left edge at x = 0, run past the right edge from 100.5 in a 120-wide
    // mask, rise above the top from y = 5.25 and reach below the 48 rows from y = 52. Each must be
    // stamped and clipped as the painter clips.
    for (const QPointF &start : {QPointF(0, 20), QPointF(100.5, 30), QPointF(40, 5.25), QPointF(40, 52)}) {
        const std::optional<QImage> stamps = stamped(cache.stamps(), {{start, &line}});
        ASSERT_TRUE(stamps.has_value());
        EXPECT_EQ(*stamps, paintedWithPainter({{start, &line}})) << start.x() << ", " << start.y();
    }
}

TEST(GlyphStamps, LeavesToThePainterWhatItCannotFollow)
{
    const QFont font = PictureBuffer::TextFont();
    GlyphMetricsCache &cache = GlyphMetricsCache::of(font);
    const ShapedTextLine digits = lineOf(cache, QStringLiteral("12.5"), font);
    // This line is shaped in another font than the cache's, so the stamps must refuse it.
    const ShapedTextLine otherFont(QStringLiteral("12.5"), SuiteFonts::arialPixels(23));
    QImage mask = clearMask();
    // A marked pixel lets the check below show that a refused draw writes nothing at all.
    mask.setPixel(5, 5, 0x80808080);
    const QImage before = mask;
    struct Case
    {
        const char *name;
        const ShapedTextLine *line;
        QPointF start;
    };
    // Starting at x = -0.5 must be refused, while x = 0 in the clipping test is accepted.
    for (const Case &c : {Case{"left of the mask", &digits, QPointF(-0.5, 20)},
                          Case{"above the mask", &digits, QPointF(10, -30)},
                          Case{"glyphs of another font", &otherFont, QPointF(10, 20)}}) {
        EXPECT_FALSE(cache.stamps().draw(*c.line, c.start, mask)) << c.name;
        EXPECT_EQ(mask, before) << c.name;
    }
    // A Grayscale8 mask is not in the ARGB32 premultiplied format of clearMask, and draw must
    // refuse it.
    QImage greys(60, 30, QImage::Format_Grayscale8);
    greys.fill(0);
    EXPECT_FALSE(cache.stamps().draw(digits, QPointF(10, 20), greys));
}

} // namespace

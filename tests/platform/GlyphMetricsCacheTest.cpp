// Lines placed from the font's glyph metrics must be the very lines shaping makes: the same
// glyphs at the same positions, the same advance and ink, and the same drawn pixels.
#include "platform/GlyphMetricsCache.h"
#include "platform/PictureBuffer.h"
#include "platform/ShapedTextLine.h"
#include "platform/SuiteFonts.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// There are 23 characters, so every line of one, two or three of them gives 23 + 529 + 12167
// texts.
const QString Characters = QStringLiteral("0123456789 .,-+%\u00B0CFKPal");

// Requires both lines to have exactly one glyph run, then compares glyph indexes, positions, raw
// font, advance, ascent and ink rectangle.
void expectSameLine(const ShapedTextLine &placed, const ShapedTextLine &shaped)
{
    ASSERT_EQ(shaped.runs().size(), 1);
    ASSERT_EQ(placed.runs().size(), 1);
    const QGlyphRun &a = placed.runs().front(), &b = shaped.runs().front();
    EXPECT_EQ(a.glyphIndexes(), b.glyphIndexes());
    EXPECT_EQ(a.positions(), b.positions());
    EXPECT_TRUE(a.rawFont() == b.rawFont());
    EXPECT_EQ(placed.advance(), shaped.advance());
    EXPECT_EQ(placed.ascent(), shaped.ascent());
    EXPECT_EQ(placed.inkRect(), shaped.inkRect());
}

// Draws in white at a fractional x of 10.25 on a transparent 160 by 40 mask, so sub-pixel
// placement shows in the pixels.
QImage drawn(const ShapedTextLine &line)
{
    QImage mask(160, 40, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setPen(Qt::white);
    line.draw(painter, QPointF(10.25, 27));
    painter.end();
    return mask;
}

std::vector<QFont> fonts()
{
    return {PictureBuffer::TextFont(), SuiteFonts::arialPixels(23), SuiteFonts::window()};
}

TEST(GlyphMetricsCache, PlacesEveryShortLineAsShapingDoes)
{
    for (const QFont &font : fonts()) {
        SCOPED_TRACE(font.key().toStdString());
        GlyphMetricsCache cache(font);
        int placedCount = 0;
        const auto check = [&](const QString &text) {
            // When place gives no line, the text is skipped. Only placed lines are compared, and
            // the count below limits how many may be skipped.
            const std::optional<ShapedTextLine> placed = cache.place(text);
            if (!placed)
                return;
            ++placedCount;
            SCOPED_TRACE(text.toStdString());
            expectSameLine(*placed, ShapedTextLine(text, font));
        };
        for (QChar a : Characters) {
            check(QString(a));
            for (QChar b : Characters) {
                check(QString(a) + b);
                for (QChar c : Characters)
                    check(QString(a) + b + c);
            }
        }
        // Nearly every such line is placed; the rest are shaped.
        EXPECT_GT(placedCount, 23 * 23 * 23 * 9 / 10);
        // Stops at the first font with a failure, so a broken font does not repeat thousands of
        // messages for the next ones.
        if (HasFailure())
            return;
    }
}

TEST(GlyphMetricsCache, PlacesLegendTextsAsShapingDoes)
{
    const QString texts[] = {QStringLiteral("35.0 "), QStringLiteral("-12.5 "), QStringLiteral("\u00B0C"),
                             QStringLiteral("\u00B0F"), QStringLiteral("Pal"), QStringLiteral("  -5.0  "),
                             QStringLiteral("1 000,5 "), QStringLiteral("1111.1 "), QStringLiteral("-999999.9 "),
                             QStringLiteral("+47%"), QStringLiteral("273.15 K")};
    for (const QFont &font : fonts()) {
        GlyphMetricsCache cache(font);
        for (const QString &text : texts) {
            SCOPED_TRACE(font.key().toStdString() + " / " + text.toStdString());
            const std::optional<ShapedTextLine> placed = cache.place(text);
            // Unlike the short lines, each legend text must be placed. The drawn pixels are
            // compared too, not only the metrics.
            ASSERT_TRUE(placed.has_value());
            const ShapedTextLine shaped(text, font);
            expectSameLine(*placed, shaped);
            EXPECT_EQ(drawn(*placed), drawn(shaped));
        }
    }
}

TEST(GlyphMetricsCache, LeavesOtherTextsToShaping)
{
    GlyphMetricsCache cache(PictureBuffer::TextFont());
    // Each of these must give no line: the empty string, and texts holding characters outside
    // Characters or control characters.
    for (const QString &text : {QString(), QStringLiteral("Wg"), QStringLiteral("12\u00E9"), QStringLiteral("fi"),
                                QStringLiteral("1\t2"), QStringLiteral("\u0661\u0662"), QStringLiteral("3\r\n4")})
        EXPECT_FALSE(cache.place(text).has_value()) << text.toStdString();
}

TEST(GlyphMetricsCache, OneCachePerFont)
{
    const QFont font = PictureBuffer::TextFont();
    // of must return the same cache for equal fonts and a different one for another font.
    EXPECT_EQ(&GlyphMetricsCache::of(font), &GlyphMetricsCache::of(PictureBuffer::TextFont()));
    EXPECT_NE(&GlyphMetricsCache::of(font), &GlyphMetricsCache::of(SuiteFonts::arialPixels(23)));
}

} // namespace

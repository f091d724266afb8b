// A shaped line measures as QFontMetrics does, so that a layout measured from shapes places
// the texts where one measured by the font's metrics would; its ink area holds every pixel
// drawing it inks; and a shape asked for again is the one made first.
#include "platform/PictureBuffer.h"
#include "platform/TextShapes.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QPointF Origin(20.5, 30.25);

// The pixels QPainter::drawText inks for text with its baseline starting at Origin.
QRect paintedPixels(const QString &text, const QFont &font)
{
    QImage mask(200, 60, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(Origin, text);
    }
    QRect painted;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (qAlpha(mask.pixel(x, y)) != 0)
                painted |= QRect(x, y, 1, 1);
    return painted;
}

TEST(TextShapes, MeasureAsTheFontMetricsDo)
{
    const QFont font = PictureBuffer::TextFont();
    const QFontMetricsF metrics(font);
    const QFontMetrics pixelMetrics(font);
    TextShapes shapes(font);
    const QString texts[] = {QStringLiteral("35.0 "), QStringLiteral("-12.5 "), QStringLiteral("°C"),
                             QStringLiteral("°F"),    QStringLiteral("Pal"),    QStringLiteral("  -5.0  "),
                             QStringLiteral("1 000,5 "), QStringLiteral("Wg|"), QString()};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(shapes.line(text).advance(), metrics.horizontalAdvance(text));
        EXPECT_EQ(shapes.pixelAdvance(text), pixelMetrics.horizontalAdvance(text));
        EXPECT_EQ(shapes.pixelHeight(), pixelMetrics.height());
        const QRect painted = paintedPixels(text, font);
        const QRectF ink = shapes.line(text).inkRect().translated(Origin);
        if (!painted.isEmpty()) {
            EXPECT_TRUE(ink.adjusted(-1, -1, 1, 1).contains(QRectF(painted)));
        }
    }
}

TEST(TextShapes, ShapeEachTextOnce)
{
    TextShapes shapes(PictureBuffer::TextFont());
    const ShapedTextLine &first = shapes.line(QStringLiteral("20.0 "));
    shapes.line(QStringLiteral("30.0 "));
    EXPECT_EQ(&shapes.line(QStringLiteral("20.0 ")), &first);
}

} // namespace

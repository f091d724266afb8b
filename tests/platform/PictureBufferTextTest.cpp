// DrawText draws and blends only the text's own area. Here it must leave every pixel as
// drawing the text over a mask of the whole picture and blending all of it would.
#include "platform/ColorValue.h"
#include "platform/PictureBuffer.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One placement of text: the rectangle in picture pixels, which may be fractional, cross an edge
// or lie wholly off the picture, and the alignment value passed to SetTextAlignment.
struct TextCase
{
    const char *name;
    QString text;
    double left, top, width, height;
    int alignment;
};

// The straightforward way: a coverage mask of the whole picture, blended pixel by pixel.
QImage referenceDrawText(QImage picture, const TextCase &c, quint32 colour)
{
    // The mask covers the whole picture, so glyphs that fall off the picture are clipped by
    // QPainter and never by the code under test; only the mask's alpha, the glyph coverage, is
    // read later as the blend weight.
    QImage mask(picture.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        const QFont font = PictureBuffer::TextFont();
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QFontMetricsF metrics(font);
        QString text = c.text;
        // A "\r\n" pair becomes one break, so no stray "\r" is drawn at a line's end; each piece
        // from split then gets its own baseline, the first at top plus ascent and each next one
        // lineSpacing lower.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        double baseline = c.top + metrics.ascent();
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            double x = c.left;
            // free is the width the line leaves in its rectangle and goes negative when the text
            // is wider, so centred text then starts left of c.left: a 40-pixel line in a 4-pixel
            // rectangle at left 50 starts at 50 + (4 - 40) / 2 = 32.
            const double free = c.width - metrics.horizontalAdvance(line);
            if (c.alignment == PictureBuffer::AlignCentre)
                x += free / 2;
            else if (c.alignment == PictureBuffer::AlignRight)
                x += free;
            painter.drawText(QPointF(x, baseline), line);
            baseline += metrics.lineSpacing();
        }
    }
    const QRgb ink = ColorValue::toQRgb(colour);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = qAlpha(mask.pixel(x, y));
            // Uncovered pixels keep the background exactly, which is where the test expects
            // DrawText to leave the picture alone.
            if (alpha == 0)
                continue;
            // An 8-bit picture is not blended: a pixel covered at least half (alpha 128 of 255)
            // takes the palette index in the colour's low byte, 200 with the colour this test
            // uses, and other pixels are untouched.
            if (picture.format() == QImage::Format_Indexed8) {
                if (alpha >= 128)
                    picture.setPixel(x, y, uint(colour & 0xFF));
                continue;
            }
            const QRgb pixel = picture.pixel(x, y);
            // Rounds to the nearest value by adding 127 before dividing: background 0, ink 255 and
            // alpha 128 give (0 + 32640 + 127) / 255 = 128.
            const auto mix = [alpha](int background, int foreground) {
                return (background * (255 - alpha) + foreground * alpha + 127) / 255;
            };
            picture.setPixel(x, y, qRgb(mix(qRed(pixel), qRed(ink)), mix(qGreen(pixel), qGreen(ink)),
                                        mix(qBlue(pixel), qBlue(ink))));
        }
    }
    return picture;
}

// Entry i has i in all three bytes, so index i stands for grey level i.
std::vector<quint32> greyPalette()
{
    std::vector<quint32> palette(256);
    for (quint32 i = 0; i < 256; ++i)
        palette[i] = i | (i << 8) | (i << 16);
    return palette;
}

// A background that differs from pixel to pixel, so that every blend shows.
void paintBackground(PictureBuffer &picture, int bits)
{
    picture.CreateImage(bits, 120, 60, 0xFFFFFF);
    picture.CreatePalette(greyPalette());
    for (int y = 0; y < 60; ++y) {
        std::vector<qint32> row(120);
        for (int x = 0; x < 120; ++x)
            row[std::size_t(x)] = bits == 8 ? (x * 3 + y * 5) & 0xFF : qint32((x * 2) | ((y * 4) << 8) | (0x80 << 16));
        picture.WriteRow(y, row);
    }
}

const std::vector<TextCase> &textCases()
{
    // Built once; the cases cover half-pixel positions, clipping at each edge, text wider than its
    // rectangle, text wholly outside, empty text and a two-line text.
    static const std::vector<TextCase> cases = {
        {"a label", QStringLiteral("35.0"), 10, 5, 27, 13, PictureBuffer::AlignLeft},
        {"spaces around a label", QStringLiteral("  -5.0  "), 10.5, 40, 27, 13, PictureBuffer::AlignLeft},
        {"centred unit", QStringLiteral("°C"), 40, 20.5, 14, 13, PictureBuffer::AlignCentre},
        {"right aligned", QStringLiteral("-12.5"), 0, 30, 60, 13, PictureBuffer::AlignRight},
        {"half-pixel position", QStringLiteral("Wg|"), 33.5, 4.5, 20, 13, PictureBuffer::AlignLeft},
        {"two lines", QStringLiteral("first\r\nsecond"), 5, 2, 60, 30, PictureBuffer::AlignCentre},
        {"past the right edge", QStringLiteral("999.9 overflow"), 100, 10, 20, 13, PictureBuffer::AlignLeft},
        {"past the left and top edges", QStringLiteral("Edge"), -8, -6, 30, 13, PictureBuffer::AlignLeft},
        {"past the bottom edge", QStringLiteral("jgpq"), 50, 52, 30, 13, PictureBuffer::AlignLeft},
        {"wider than its rectangle, centred", QStringLiteral("a long text"), 50, 25, 4, 13,
         PictureBuffer::AlignCentre},
        {"outside the picture", QStringLiteral("nowhere"), 300, 300, 30, 13, PictureBuffer::AlignLeft},
        {"empty", QString(), 10, 10, 30, 13, PictureBuffer::AlignLeft},
    };
    return cases;
}

TEST(PictureBufferText, DrawsExactlyAsAWholePictureMaskWould)
{
    for (int bits : {8, 24}) {
        for (const TextCase &c : textCases()) {
            SCOPED_TRACE(std::string(c.name) + (bits == 8 ? ", 8 bits" : ", 24 bits"));
            PictureBuffer picture;
            paintBackground(picture, bits);
            const quint32 colour = bits == 8 ? 200 : 0x2040C0;
            // The reference is computed from the background before DrawText; it changes its own
            // by-value QImage, which copy-on-write detaches from the picture's pixels.
            const QImage expected = referenceDrawText(picture.PictureObject(), c, colour);
            picture.SetForeColor(colour);
            picture.SetTextAlignment(c.alignment);
            picture.SetRect(c.left, c.top, c.width, c.height);
            picture.SetText(c.text);
            ASSERT_TRUE(picture.DrawText());
            const QImage drawn = picture.PictureObject();
            ASSERT_EQ(drawn.size(), expected.size());
            // Every pixel is compared; ASSERT stops at the first difference and names its
            // coordinates.
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    ASSERT_EQ(drawn.pixel(x, y), expected.pixel(x, y)) << "pixel " << x << "," << y;
        }
    }
}

} // namespace

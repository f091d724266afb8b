#include "platform/GlyphStamps.h"

#include "platform/ShapedTextLine.h"

#include <QGlyphRun>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr double FarthestPosition = 1 << 24; // pixels; beyond any mask

// channel × a / 255 for bytes, rounded as the painter's premultiplied blending rounds it;
// in 16 bits, so that the loop over a row's channels runs in vector registers.
inline uint scaledByte(uint channel, uint a)
{
    const auto t = quint16(channel * a);
    return quint16(t + (t >> 8) + 0x80) >> 8;
}

// Where the inked pixels of a picture lie; empty when none is.
QRect inkedPixels(const QImage &picture)
{
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (!line[x])
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

GlyphStamps::GlyphStamps(const QRawFont &rawFont) : m_rawFont(rawFont)
{
}

bool GlyphStamps::draw(const ShapedTextLine &line, QPointF baselineStart, QImage &mask)
{
    if (!m_rawFont.isValid() || mask.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    // The run's origin and each glyph's place are added as the painter adds them.
    const QPointF runOrigin(baselineStart.x(), baselineStart.y() - line.ascent());
    QVarLengthArray<Placed, 16> placed;
    const auto place = [&](const auto &glyphs, const auto &positions) {
        if (glyphs.size() != positions.size())
            return false;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            Placed glyph{};
            if (!stampAt(glyphs[i], runOrigin + positions[i], glyph))
                return false;
            placed.append(glyph);
        }
        return true;
    };
    if (const ShapedTextLine::PlacedGlyphs *glyphs = line.placedGlyphs()) {
        if (glyphs->font != m_rawFont || !place(glyphs->glyphs, glyphs->positions))
            return false;
    } else {
        for (const QGlyphRun &run : line.runs()) {
            if (run.rawFont() != m_rawFont || run.flags() != QGlyphRun::GlyphRunFlags()
                || !place(run.glyphIndexes(), run.positions()))
                return false;
        }
    }
    for (const Placed &glyph : placed)
        stampInto(glyph, mask);
    return true;
}

std::size_t GlyphStamps::KeyHash::operator()(const Key &key) const
{
    const quint64 mixed = key.fractionX * 0x9E3779B97F4A7C15ull ^ key.fractionY * 0xC2B2AE3D27D4EB4Full ^ key.glyph;
    return std::size_t(mixed ^ mixed >> 29);
}

const GlyphStamps::Stamp *GlyphStamps::stampAt(quint32 glyph, QPointF position, Placed &placed)
{
    // A glyph moved by whole pixels is its pixels moved: the painter places it by its
    // position in 64ths of a pixel, and the fraction within the pixel is taken exactly.
    const double x = position.x(), y = position.y();
    if (!(x >= 0 && y >= 0 && x < FarthestPosition && y < FarthestPosition))
        return nullptr;
    const double wholeX = std::floor(x), wholeY = std::floor(y);
    const double fractionX = x - wholeX, fractionY = y - wholeY;
    const Key key{glyph, std::bit_cast<quint64>(fractionX), std::bit_cast<quint64>(fractionY)};
    auto found = m_stamps.find(key);
    if (found == m_stamps.end()) {
        if (m_stamps.size() >= MaximumStamps)
            return nullptr;
        found = m_stamps.emplace(key, learn(glyph, fractionX, fractionY)).first;
    }
    if (!found->second.usable)
        return nullptr;
    placed = {&found->second, int(wholeX), int(wholeY)};
    return placed.stamp;
}

GlyphStamps::Stamp GlyphStamps::learn(quint32 glyph, double fractionX, double fractionY) const
{
    Stamp stamp;
    const QRectF bounds = m_rawFont.boundingRect(glyph);
    constexpr int Margin = 4; // room for smoothing beyond the glyph's bounds, and a check of it
    constexpr int LargestSide = 512;
    if (!(std::abs(bounds.left()) < LargestSide && std::abs(bounds.top()) < LargestSide
          && bounds.width() < LargestSide && bounds.height() < LargestSide))
        return stamp;
    const int originX = Margin + std::max(0, int(std::ceil(-bounds.left())));
    const int originY = Margin + std::max(0, int(std::ceil(-bounds.top())));
    const int width = originX + std::max(0, int(std::ceil(bounds.right()))) + 1 + Margin;
    const int height = originY + std::max(0, int(std::ceil(bounds.bottom()))) + 1 + Margin;
    // Drawn from the same fraction of a pixel, which must come out exactly.
    const QPointF position(originX + fractionX, originY + fractionY);
    if (position.x() - originX != fractionX || position.y() - originY != fractionY)
        return stamp;
    QImage scratch(width, height, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QGlyphRun run;
    run.setRawFont(m_rawFont);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    {
        QPainter painter(&scratch);
        painter.setPen(Qt::white);
        painter.drawGlyphRun(position, run);
    }
    const QRect inked = inkedPixels(scratch);
    // Ink at the scratch's edge may have been cut off: such a glyph is left to the painter.
    if (!inked.isEmpty() && !QRect(1, 1, width - 2, height - 2).contains(inked))
        return stamp;
    stamp.left = inked.left() - originX;
    stamp.top = inked.top() - originY;
    stamp.width = inked.width();
    stamp.height = inked.height();
    stamp.pixels.reserve(std::size_t(stamp.width) * std::size_t(stamp.height));
    for (int y = inked.top(); y <= inked.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
        for (int x = inked.left(); x <= inked.right(); ++x) {
            const QRgb pixel = line[x];
            // White in grey levels only: anything else (coloured smoothing) is not stamped.
            if (qRed(pixel) != qAlpha(pixel) || qGreen(pixel) != qAlpha(pixel) || qBlue(pixel) != qAlpha(pixel))
                return Stamp();
            stamp.pixels.push_back(pixel);
        }
    }
    stamp.usable = true;
    return stamp;
}

void GlyphStamps::stampInto(const Placed &placed, QImage &mask)
{
    const Stamp &stamp = *placed.stamp;
    const int left = placed.x + stamp.left, top = placed.y + stamp.top;
    const int firstColumn = std::max(0, -left), endColumn = std::min(stamp.width, mask.width() - left);
    const int firstRow = std::max(0, -top), endRow = std::min(stamp.height, mask.height() - top);
    if (firstColumn >= endColumn)
        return;
    const int channels = 4 * (endColumn - firstColumn);
    uchar *bits = mask.bits();
    const qsizetype stride = mask.bytesPerLine();
    for (int row = firstRow; row < endRow; ++row) {
        uchar *target = bits + (top + row) * stride + 4 * (left + firstColumn);
        const auto *source = reinterpret_cast<const uchar *>(stamp.pixels.data() + row * stamp.width + firstColumn);
        // White over a premultiplied pixel, channel by channel: the stamp's channel, which
        // is its coverage, plus what shows through it.
        for (int i = 0; i < channels; ++i)
            target[i] = uchar(source[i] + scaledByte(target[i], 255 - source[i]));
    }
}

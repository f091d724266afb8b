#pragma once

#include <QImage>
#include <QPointF>
#include <QRawFont>

#include <unordered_map>
#include <vector>

class ShapedTextLine;

// Glyphs of one font as a white pen leaves them on a clear premultiplied mask, each learnt
// by drawing it once at each place within a pixel that it is asked for. A line is then
// stamped glyph after glyph, each over what is there as white drawn over a premultiplied
// pixel, which is what drawing the line with the painter gives, without the painter's work
// per glyph.
class GlyphStamps
{
public:
    explicit GlyphStamps(const QRawFont &rawFont);

    // Draws the line with its baseline starting at baselineStart into mask (premultiplied,
    // white on clear), as a painter with a white pen on it would. Answers false and leaves
    // the mask as it was when a glyph is of another font, or lies left of or above the
    // mask's corner.
    bool draw(const ShapedTextLine &line, QPointF baselineStart, QImage &mask);

private:
    struct Stamp
    {
        bool usable = false;
        int left = 0; // of the inked pixels, from the pixel the glyph's position lies in
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<QRgb> pixels; // width × height, row by row, as drawn on a clear mask
    };
    // A glyph at a place within a pixel: the bits of the place's fractions.
    struct Key
    {
        quint32 glyph;
        quint64 fractionX;
        quint64 fractionY;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key &key) const;
    };
    struct Placed
    {
        const Stamp *stamp;
        int x; // the pixel the glyph's position lies in
        int y;
    };

    const Stamp *stampAt(quint32 glyph, QPointF position, Placed &placed);
    Stamp learn(quint32 glyph, double fractionX, double fractionY) const;
    static void stampInto(const Placed &placed, QImage &mask);

    // Room for the few glyphs numbers are written with at the places within a pixel that
    // labels put them; beyond it the painter draws.
    static constexpr std::size_t MaximumStamps = 4096;

    QRawFont m_rawFont;
    std::unordered_map<Key, Stamp, KeyHash> m_stamps;
};

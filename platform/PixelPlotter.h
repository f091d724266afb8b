#pragma once

#include <QImage>

// Sets single pixels of an 8-bit or 32-bit picture through its memory, taken once: lines and
// frames drawn pixel by pixel would otherwise ask the picture for a row, and whether its
// memory is shared, at every pixel. Pixels outside the picture are left alone.
class PixelPlotter
{
public:
    explicit PixelPlotter(QImage &picture)
        : m_bits(picture.bits())
        , m_bytesPerLine(picture.bytesPerLine())
        , m_width(picture.width())
        , m_height(picture.height())
        , m_eightBit(picture.depth() == 8)
    {
    }

    void set(int x, int y, quint32 value) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        uchar *line = m_bits + qsizetype(y) * m_bytesPerLine;
        if (m_eightBit)
            line[x] = uchar(value);
        else
            reinterpret_cast<quint32 *>(line)[x] = value;
    }

private:
    uchar *m_bits;
    qsizetype m_bytesPerLine;
    int m_width;
    int m_height;
    bool m_eightBit;
};

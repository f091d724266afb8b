#pragma once

#include "platform/PaletteLookup.h"

#include <QRgb>
#include <QtGlobal>

#include <array>
#include <cstring>
#include <vector>

// One row of a nearest-pixel stretch: for each target column from first on, the source
// column under its centre, or -1 where the source has none. A row that maps one to one
// onto a run of source columns (a copy without stretching) is copied as a block.
class RowStretch
{
public:
    RowStretch(std::vector<int> sourceX, int first);

    // 8-bit indices to 8-bit indices.
    void indices(const uchar *source, uchar *target) const;
    // 8-bit indices to their colours.
    void coloursOfIndices(const uchar *source, const PaletteLookup &colours, QRgb *target) const;
    // Colours to colours.
    void colours(const QRgb *source, QRgb *target) const;
    // Any other conversion, one pixel at a time: target[column] = convert(source[sourceColumn]).
    template<typename Source, typename Target, typename Convert>
    void convert(const Source *source, Target *target, Convert convert) const
    {
        // Local copies keep the columns and the target in registers: a store to the target
        // could otherwise change the members as far as the compiler knows.
        const int *sourceX = m_sourceX.data();
        const std::size_t count = m_sourceX.size();
        Target *to = target + m_first;
        for (std::size_t i = 0; i < count; ++i) {
            const int x = sourceX[i];
            if (x >= 0)
                to[i] = convert(source[x]);
        }
    }

private:
    std::vector<int> m_sourceX;
    int m_first = 0;
    int m_runStart = -1; // the first source column when the row is one unstretched run
};

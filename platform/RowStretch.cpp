/*
 * Applies one precomputed row of a nearest-pixel stretch; the constructor finds whether the row is
 * one consecutive source run, so that each conversion can copy it as a block.
 */
#include "platform/RowStretch.h"

RowStretch::RowStretch(std::vector<int> sourceX, int first)
    : m_sourceX(std::move(sourceX))
    , m_first(first)
{
    if (m_sourceX.empty() || m_sourceX.front() < 0)
        return;
    // Each column must follow the first by its index: {4,5,6} sets the run start to 4, while {4,6}
    // or a later -1 keeps the per-pixel path.
    for (std::size_t i = 1; i < m_sourceX.size(); ++i) {
        if (m_sourceX[i] != m_sourceX.front() + int(i))
            return;
    }
    m_runStart = m_sourceX.front();
}

void RowStretch::indices(const uchar *source, uchar *target) const
{
    if (m_runStart >= 0) {
        std::memcpy(target + m_first, source + m_runStart, m_sourceX.size());
        return;
    }
    convert(source, target, [](uchar index) { return index; });
}

void RowStretch::coloursOfIndices(const uchar *source, const PaletteLookup &colours, QRgb *target) const
{
    if (m_runStart >= 0) {
        // The lookup converts the whole run in one call.
        colours.colours(source + m_runStart, m_sourceX.size(), target + m_first);
        return;
    }
    const QRgb *table = colours.palette().data();
    convert(source, target, [table](uchar index) { return table[index]; });
}

void RowStretch::colours(const QRgb *source, QRgb *target) const
{
    if (m_runStart >= 0) {
        std::memcpy(target + m_first, source + m_runStart, m_sourceX.size() * sizeof(QRgb));
        return;
    }
    convert(source, target, [](QRgb colour) { return colour; });
}

#pragma once

#include "imaging/display/DisplayMapping.h"

#include <cstddef>

// The pixel block of a SIT image mapped straight to palette indices, for a picture that shows
// only the indices (a thumbnail): each index is the one DisplayMapping gives the temperature
// SitTemperatures makes of the count, bit for bit, without the temperatures being stored and
// read back on the way.
namespace SitIndices {

// The indices of the first count pixels (two bytes each, as SitTemperatures reads them), the
// temperatures level + sens × count mapped over scale, one byte each.
void map(const unsigned char *pixels, std::size_t count, float level, float sens, const DisplayMapping::Scale &scale,
         unsigned char *indices);

} // namespace SitIndices

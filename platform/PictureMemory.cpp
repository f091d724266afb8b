#include "platform/PictureMemory.h"

#include <cstdlib> // says whether the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace PictureMemory {

void KeepFreedPictures()
{
#if defined(__GLIBC__)
    // A picture of up to 2048 × 2048 true-colour pixels comes from the heap rather than from
    // a mapping of its own, and up to four such pictures stay there once freed. (Setting these
    // ends the allocator's own guessing, which gives back far smaller amounts.)
    constexpr int LargestKept = 16 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, LargestKept);
    mallopt(M_TRIM_THRESHOLD, 4 * LargestKept);
#endif
}

} // namespace PictureMemory

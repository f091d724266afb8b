#pragma once

#include "common/CpuFeatures.h"

#include <gtest/gtest.h>

#include <functional>

// Runs check with the 512-bit, the 256-bit and the baseline forms, as far as the machine
// has them, and allows every width again afterwards.
inline void forEveryVectorWidth(const std::function<void()> &check)
{
    using CpuFeatures::Width;
    for (Width widest : {Width::Avx512, Width::Avx2, Width::Baseline}) {
        SCOPED_TRACE(widest == Width::Avx512 ? "512-bit forms"
                     : widest == Width::Avx2 ? "256-bit forms"
                                             : "baseline forms");
        CpuFeatures::allowUpTo(widest);
        check();
    }
    CpuFeatures::allowUpTo(Width::Avx512);
}

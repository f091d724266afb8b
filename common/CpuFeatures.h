#pragma once

// What the processor offers beyond the instruction set the suite is built for, asked once.
// The per-pixel loops pick their widest form by it.
namespace CpuFeatures {

namespace detail {
inline bool &avx2Allowed()
{
    static bool allowed = true;
    return allowed;
}
} // namespace detail

#if defined(__x86_64__) || defined(__i386__)
inline bool hasAvx2()
{
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2 && detail::avx2Allowed();
}
#else
inline bool hasAvx2()
{
    return false;
}
#endif

// Makes hasAvx2 answer false while allowed is false, so that the narrower forms can be
// checked on a machine that has the wider ones.
inline void allowAvx2(bool allowed)
{
    detail::avx2Allowed() = allowed;
}

} // namespace CpuFeatures

#pragma once

// GCC 12 takes the placeholder operand its 512-bit intrinsics pass as maybe uninitialized;
// these bracket the functions that use them. Other compilers have no such warning.
#if defined(__GNUC__) && !defined(__clang__)
#define PYRELLE_AVX512_WARNINGS_OFF \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wmaybe-uninitialized\"")
#define PYRELLE_AVX512_WARNINGS_ON _Pragma("GCC diagnostic pop")
#else
#define PYRELLE_AVX512_WARNINGS_OFF
#define PYRELLE_AVX512_WARNINGS_ON
#endif

// What the processor offers beyond the instruction set the suite is built for, asked once.
// The per-pixel loops pick their widest form by it.
namespace CpuFeatures {

// Vector widths a loop may choose from, narrowest first.
enum class Width { Baseline, Avx2, Avx512 };

namespace detail {
inline Width &widestAllowed()
{
    static Width widest = Width::Avx512;
    return widest;
}
} // namespace detail

#if defined(__x86_64__) || defined(__i386__)
// The compiler's question takes only a literal name, hence a macro rather than a function.
#define PYRELLE_CPU_SUPPORTS(feature) (__builtin_cpu_init(), __builtin_cpu_supports(feature) != 0)

// AVX2 with the fused multiply-add that every processor of that generation brings.
inline bool hasAvx2()
{
    static const bool avx2 = PYRELLE_CPU_SUPPORTS("avx2") && PYRELLE_CPU_SUPPORTS("fma");
    return avx2 && detail::widestAllowed() >= Width::Avx2;
}

// AVX-512 with 32-, 16- and 8-bit lanes and the shorter registers' forms (F, BW, VL, DQ).
inline bool hasAvx512()
{
    static const bool avx512 = PYRELLE_CPU_SUPPORTS("avx512f") && PYRELLE_CPU_SUPPORTS("avx512bw")
        && PYRELLE_CPU_SUPPORTS("avx512vl") && PYRELLE_CPU_SUPPORTS("avx512dq");
    return avx512 && hasAvx2() && detail::widestAllowed() >= Width::Avx512;
}

// AVX-512 with byte permutes across a whole register (VBMI).
inline bool hasAvx512Vbmi()
{
    static const bool vbmi = PYRELLE_CPU_SUPPORTS("avx512vbmi");
    return vbmi && hasAvx512();
}
#else
inline bool hasAvx2()
{
    return false;
}
inline bool hasAvx512()
{
    return false;
}
inline bool hasAvx512Vbmi()
{
    return false;
}
#endif

// Makes the has… questions answer false for anything wider than widest, so that the
// narrower forms can be checked on a machine that has the wider ones.
inline void allowUpTo(Width widest)
{
    detail::widestAllowed() = widest;
}

inline void allowAvx2(bool allowed)
{
    allowUpTo(allowed ? Width::Avx512 : Width::Baseline);
}

} // namespace CpuFeatures

// The 64 bilinear kernels of each table. A kernel is instantiated from its
// four weights, so cells with the same weights share one routine, and a
// texel of weight 0 is never read.
#include "lib/gfx/filter.h"

#include <array>
#include <cstddef>
#include <utility>

#include "lib/gfx/pixio.h"

// Weights of T0, T1, T2, T3 in eighths (fu across, fv down). The first row
// and column are the exact linear weights; elsewhere the bilinear weights
// brought to eighths, ties settled as the art was tuned.
constexpr uint8_t bilinearweights[FILTER_KERNELS][4] = {
    {8, 0, 0, 0}, {7, 1, 0, 0}, {6, 2, 0, 0}, {5, 3, 0, 0}, {4, 4, 0, 0}, {3, 5, 0, 0}, {2, 6, 0, 0}, {1, 7, 0, 0},
    {7, 0, 1, 0}, {6, 1, 1, 0}, {5, 2, 1, 0}, {4, 3, 1, 0}, {4, 4, 0, 0}, {3, 4, 0, 1}, {2, 5, 0, 1}, {1, 6, 0, 1},
    {6, 0, 2, 0}, {5, 1, 2, 0}, {4, 2, 2, 0}, {4, 2, 1, 1}, {3, 3, 1, 1}, {2, 4, 1, 1}, {2, 4, 0, 2}, {1, 5, 0, 2},
    {5, 0, 3, 0}, {4, 1, 3, 0}, {4, 1, 2, 1}, {3, 2, 2, 1}, {2, 2, 2, 2}, {2, 3, 1, 2}, {1, 4, 1, 2}, {1, 4, 0, 3},
    {4, 0, 4, 0}, {4, 0, 4, 0}, {3, 1, 3, 1}, {2, 2, 2, 2}, {2, 2, 2, 2}, {2, 2, 2, 2}, {1, 3, 1, 3}, {0, 4, 0, 4},
    {3, 0, 5, 0}, {3, 0, 4, 1}, {2, 1, 4, 1}, {2, 1, 3, 2}, {2, 2, 2, 2}, {1, 2, 2, 3}, {1, 2, 1, 4}, {0, 3, 1, 4},
    {2, 0, 6, 0}, {2, 0, 5, 1}, {2, 0, 4, 2}, {1, 1, 4, 2}, {1, 1, 3, 3}, {1, 1, 2, 4}, {0, 2, 2, 4}, {0, 2, 1, 5},
    {1, 0, 7, 0}, {1, 0, 6, 1}, {1, 0, 5, 2}, {1, 0, 4, 3}, {0, 0, 4, 4}, {0, 1, 3, 4}, {0, 1, 2, 5}, {0, 1, 1, 6},
};

// One texel scaled by a weight in eighths, every byte at once: a shift of
// the word and a mask that clears the bits shifted in from the next byte.
template <int W> static inline uint32_t weighted(uint32_t b)
{
    const uint32_t s1 = (b >> 1) & 0x7F7F7F7Fu, s2 = (b >> 2) & 0x3F3F3F3Fu, s3 = (b >> 3) & 0x1F1F1F1Fu;
    if constexpr (W == 1)
        return s3;
    else if constexpr (W == 2)
        return s2;
    else if constexpr (W == 3)
        return s2 + s3;
    else if constexpr (W == 4)
        return s1;
    else if constexpr (W == 5)
        return s1 + s3;
    else if constexpr (W == 6)
        return s1 + s2;
    else if constexpr (W == 7)
        return b - s3;
    else if constexpr (W == 8)
        return b;
    else
        return 0;
}

template <int W0, int W1, int W2, int W3>
static uint32_t kernel32(uint32_t t0, const uint8_t *a, int32_t pitch)
{
    uint32_t r = weighted<W0>(t0);
    if constexpr (W1 != 0)
        r += weighted<W1>(ld32(a + 4));
    if constexpr (W2 != 0)
        r += weighted<W2>(ld32(a + pitch));
    if constexpr (W3 != 0)
        r += weighted<W3>(ld32(a + pitch + 4));
    return r;
}

template <int W0, int W1, int W2, int W3>
static uint32_t kernel8(uint32_t t0, const uint8_t *a, int32_t pitch, const uint32_t *palette)
{
    uint32_t r = weighted<W0>(t0);
    if constexpr (W1 != 0)
        r += weighted<W1>(palette[a[1]]);
    if constexpr (W2 != 0)
        r += weighted<W2>(palette[a[pitch]]);
    if constexpr (W3 != 0)
        r += weighted<W3>(palette[a[pitch + 1]]);
    return r;
}

template <size_t... I> static constexpr std::array<BILINEAR32FUNC, FILTER_KERNELS> table32(std::index_sequence<I...>)
{
    return {kernel32<bilinearweights[I][0], bilinearweights[I][1], bilinearweights[I][2], bilinearweights[I][3]>...};
}
template <size_t... I> static constexpr std::array<BILINEAR8FUNC, FILTER_KERNELS> table8(std::index_sequence<I...>)
{
    return {kernel8<bilinearweights[I][0], bilinearweights[I][1], bilinearweights[I][2], bilinearweights[I][3]>...};
}

static constexpr std::array<BILINEAR32FUNC, FILTER_KERNELS> kernels32 = table32(std::make_index_sequence<FILTER_KERNELS>());
static constexpr std::array<BILINEAR8FUNC, FILTER_KERNELS> kernels8 = table8(std::make_index_sequence<FILTER_KERNELS>());

const BILINEAR32FUNC bilinearkernels32[FILTER_KERNELS] = {
#define K(i) kernels32[i]
#define K8(i) K(i), K(i + 1), K(i + 2), K(i + 3), K(i + 4), K(i + 5), K(i + 6), K(i + 7)
    K8(0), K8(8), K8(16), K8(24), K8(32), K8(40), K8(48), K8(56),
#undef K
};
const BILINEAR8FUNC bilinearkernels8[FILTER_KERNELS] = {
#define K(i) kernels8[i]
    K8(0), K8(8), K8(16), K8(24), K8(32), K8(40), K8(48), K8(56),
#undef K
#undef K8
};

// Bilinear filter kernels: the weighted average of a 2 x 2 block of texels
// (T0 at the position, T1 to its right, T2 below, T3 below and right) in
// eighths, chosen by the three fraction bits of u and v. Each kernel is a
// straight run of per-byte shifts and adds over all four bytes of an ARGB
// word at once, so alpha is filtered like the colours.
#ifndef LIB_GFX_FILTER_H
#define LIB_GFX_FILTER_H

#include <cstdint>

enum { FILTER_KERNELS = 64 };

// (T0's value, T0's address, row pitch in bytes) -> the filtered ARGB word.
typedef uint32_t (*BILINEAR32FUNC)(uint32_t t0, const uint8_t *address, int32_t pitch);
// 8-bit texels: (T0's palette colour, T0's address, row pitch in bytes, the
// 256-entry ARGB palette) -> the filtered ARGB word.
typedef uint32_t (*BILINEAR8FUNC)(uint32_t t0, const uint8_t *address, int32_t pitch,
                                  const uint32_t *palette);

extern const BILINEAR32FUNC bilinearkernels32[FILTER_KERNELS];
extern const BILINEAR8FUNC bilinearkernels8[FILTER_KERNELS];
// The weights of T0..T3 in eighths, by kernel index.
extern const uint8_t bilinearweights[FILTER_KERNELS][4];

// The kernel index of a 16.16 texel position: fu + 8 * fv.
inline int bilinearindex(int32_t u, int32_t v) { return ((u >> 13) & 7) + 8 * ((v >> 13) & 7); }

#endif

// Little-endian loads and stores of pixels and header fields. Shapes are
// used in place inside loaded files, where a field or a pixel row may sit at
// any address, so every multi-byte access goes through these.
#ifndef LIB_GFX_PIXIO_H
#define LIB_GFX_PIXIO_H

#include <cstdint>

inline uint32_t ld16(const uint8_t *p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8; }
inline int32_t lds16(const uint8_t *p) { return (int16_t)ld16(p); }
inline uint32_t ld24(const uint8_t *p) { return ld16(p) | (uint32_t)p[2] << 16; }
inline uint32_t ld32(const uint8_t *p) { return ld16(p) | ld16(p + 2) << 16; }

inline void st16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}
inline void st24(uint8_t *p, uint32_t v)
{
    st16(p, v);
    p[2] = (uint8_t)(v >> 16);
}
inline void st32(uint8_t *p, uint32_t v)
{
    st16(p, v);
    st16(p + 2, v >> 16);
}

#endif

// Memory moves and fills.
#include <cstring>

#include "lib/cmn/mem.h"

// Overlap-safe in both directions; the standard library's move already
// copies from the end when the destination lies inside the source.
void movemem(const void *source, void *destination, long count)
{
    if (count <= 0)
        return;
    memmove(destination, source, (size_t)count);
}

static void storepattern(uint8_t *p, uint32_t pattern, int width)
{
    // Little-endian stores of the pattern's low bytes, as the wide stores
    // of a 32-bit word write them.
    uint8_t bytes[4] = {(uint8_t)pattern, (uint8_t)(pattern >> 8), (uint8_t)(pattern >> 16),
                        (uint8_t)(pattern >> 24)};
    memcpy(p, bytes, (size_t)width);
}

// Each store writes the pattern from its first byte, so a destination that
// is not 8-byte aligned gets the partial stores of the alignment first, and
// the bytes follow the stores rather than one running pattern.
void fillmem(void *destination, long count, uint32_t pattern)
{
    if (count <= 0)
        return;
    uint8_t *p = (uint8_t *)destination;
    if (((uintptr_t)p & 1) && count >= 1) {
        storepattern(p, pattern, 1);
        p += 1;
        count -= 1;
    }
    if (((uintptr_t)p & 2) && count >= 2) {
        storepattern(p, pattern, 2);
        p += 2;
        count -= 2;
    }
    if (((uintptr_t)p & 4) && count >= 4) {
        storepattern(p, pattern, 4);
        p += 4;
        count -= 4;
    }
    uint8_t wide[32];
    for (int i = 0; i < 32; i += 4)
        storepattern(wide + i, pattern, 4);
    while (count >= 32) {
        memcpy(p, wide, 32);
        p += 32;
        count -= 32;
    }
    while (count >= 8) {
        memcpy(p, wide, 8);
        p += 8;
        count -= 8;
    }
    if (count >= 4) {
        storepattern(p, pattern, 4);
        p += 4;
        count -= 4;
    }
    if (count >= 2) {
        storepattern(p, pattern, 2);
        p += 2;
        count -= 2;
    }
    if (count >= 1)
        storepattern(p, pattern, 1);
}

void clearmem(void *destination, long count)
{
    fillmem(destination, count, 0);
}

void fillmem8(void *destination, long count, int byte)
{
    uint32_t b = (uint32_t)byte & 0xFF;
    fillmem(destination, count, b | b << 8 | b << 16 | b << 24);
}

void fillmem16(void *destination, long count, int word)
{
    uint32_t w = (uint32_t)word & 0xFFFF;
    fillmem(destination, count, w | w << 16);
}

void zeromem(void *destination, long count)
{
    if (count <= 0)
        return;
    memset(destination, 0, (size_t)count);
}

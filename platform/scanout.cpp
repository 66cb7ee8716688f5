// What the screen shows, as colours: the scan-out turned into 0xRRGGBB.
#include "platform/display.h"

#include <cstddef>

// The value of a pixel field widened to 8 bits: its bits repeated from the
// top, so that a full field is 255 and an empty one 0.
static uint32_t widen(uint32_t pixel, uint32_t mask)
{
    if (mask == 0)
        return 0;
    int shift = 0, bits = 0;
    while (((mask >> shift) & 1) == 0)
        shift++;
    while (((mask >> (shift + bits)) & 1) != 0)
        bits++;
    uint32_t v = (pixel & mask) >> shift;
    if (bits >= 8)
        return v >> (bits - 8);
    uint32_t out = 0;
    for (int filled = 0; filled < 8; filled += bits)
        out |= filled + bits <= 8 ? v << (8 - filled - bits) : v >> (filled + bits - 8);
    return out & 0xFF;
}

void platddscanoutrgb(const PLATDDSCANOUT *s, int left, int top, int width, int height, uint32_t *out)
{
    int bytes = s->bitcount / 8;
    for (int y = 0; y < height; y++) {
        const uint8_t *row = s->pixels.data() + ((size_t)(top + y) * s->width + left) * bytes;
        uint32_t *to = out + (size_t)y * width;
        for (int x = 0; x < width; x++, row += bytes) {
            if (bytes == 1) {
                const PLATDDPALETTEENTRY &e = s->palette[row[0]];
                to[x] = (uint32_t)e.red << 16 | (uint32_t)e.green << 8 | e.blue;
                continue;
            }
            uint32_t pixel = 0;
            for (int i = 0; i < bytes; i++)
                pixel |= (uint32_t)row[i] << (8 * i);
            to[x] = widen(pixel, s->rmask) << 16 | widen(pixel, s->gmask) << 8 | widen(pixel, s->bmask);
        }
    }
}

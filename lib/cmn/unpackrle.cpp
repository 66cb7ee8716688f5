// The run-length kind of packed data (codes 0x4A/0x4B).
//
// After the header word and the size (always at 2) come commands until the
// size is reached. Each is a byte c, its kind c >> 6 and its count n = c & 0x3F:
//   0  n bytes taken as they are from the stream
//   1  one byte read into the fill byte (0 at the start), then n of it
//   2  n of the fill byte
//   3  a nibble run of n bytes (n >= 1): the next byte is written as
//      it stands and its high nibble kept; each of the other n - 1 bytes is
//      that high nibble over a low nibble from the stream, two per byte,
//      high nibble first
#include <cstring>

#include "lib/cmn/unpack.h"
#include "lib/cmn/unpackio.h"

int rleunpack(const void *source, size_t length, void *destination, size_t room)
{
    const uint8_t *p = (const uint8_t *)source;
    if (p == nullptr || length < 5 || (p[0] & ~PACK_FIELDBIT) != PACK_RLE ||
        (p[1] != PACK_MARKER && p[1] != PACK_MARKER2))
        return 0;
    uint32_t size = (uint32_t)p[2] << 16 | (uint32_t)p[3] << 8 | p[4];
    PACKOUTSTRUCT po;
    if (!packoutinit(&po, source, length, destination, room, size))
        return 0;
    const uint8_t *in = p + 5;
    const uint8_t *inend = p + length;
    uint8_t *out = po.start;
    uint8_t fill = 0;

    while (out < po.end) {
        if (in >= inend)
            return 0;
        unsigned c = *in++;
        size_t n = c & 0x3F;
        size_t avail = (size_t)(inend - in);
        switch (c >> 6) {
        case 0: {
            if (avail < n)
                return 0;
            const uint8_t *from = in;
            in += n;
            if (n > (size_t)(packoutlimit(&po, in) - out))
                return 0;
            memmove(out, from, n);
            break;
        }
        case 1:
            if (avail < 1)
                return 0;
            fill = *in++;
            [[fallthrough]];
        case 2:
            if (n > (size_t)(packoutlimit(&po, in) - out))
                return 0;
            memset(out, fill, n);
            break;
        default: {
            // The run is built aside first: in place, its bytes may land
            // on nibbles not yet read.
            size_t need = 1 + n / 2; // the first byte and (n - 1) nibbles
            if (n == 0 || avail < need)
                return 0;
            uint8_t run[64];
            run[0] = in[0];
            unsigned high = in[0] & 0xF0;
            for (size_t i = 1; i < n; i++) {
                unsigned b = in[1 + (i - 1) / 2];
                run[i] = (uint8_t)(high | ((i & 1) ? b >> 4 : b & 0x0F));
            }
            in += need;
            if (n > (size_t)(packoutlimit(&po, in) - out))
                return 0;
            memcpy(out, run, n);
            break;
        }
        }
        out += n;
    }
    return (int)size;
}

// The LZ kind of packed data (codes 0x10/0x11).
//
// After the header comes a stream of commands. Each copies some literal
// bytes from the stream and then a match from the output already written,
// counted back from the next byte to write (distance 1 repeats the last
// byte), byte by byte so that overlapping matches repeat a pattern:
//
//   first byte  length  literals        match length           distance
//   0x00-0x7F   2       b0 & 3          ((b0 >> 2) & 7) + 3    ((b0 & 0x60) << 3) + b1 + 1
//   0x80-0xBF   3       b1 >> 6         (b0 & 0x3F) + 4        ((b1 & 0x3F) << 8) + b2 + 1
//   0xC0-0xDF   4       b0 & 3          ((b0 & 0x0C) << 6)     ((b0 & 0x10) << 12)
//                                       + b3 + 5               + (b1 << 8) + b2 + 1
//   0xE0-0xFB   1       ((b0 & 0x1F) + 1) * 4, no match
//   0xFC-0xFF   1       b0 & 3, no match; the end of the data
#include <cstring>

#include "lib/cmn/unpack.h"
#include "lib/cmn/unpackio.h"

// Copies a match of n bytes from distance back. Distances of 4 or more go
// four bytes at a time (each group reads only bytes written before it);
// shorter ones byte by byte, which repeats the pattern.
static void copymatch(uint8_t *out, size_t distance, size_t n)
{
    const uint8_t *from = out - distance;
    if (distance >= n) {
        memcpy(out, from, n);
    } else if (distance == 1) {
        memset(out, *from, n);
    } else if (distance >= 4) {
        while (n >= 4) {
            memcpy(out, from, 4);
            out += 4;
            from += 4;
            n -= 4;
        }
        while (n-- > 0)
            *out++ = *from++;
    } else {
        while (n-- > 0)
            *out++ = *from++;
    }
}

int lzunpack(const void *source, size_t length, void *destination, size_t room)
{
    PACKHEADERSTRUCT header;
    if (!readpackheader(source, length, &header) || (header.code & ~PACK_FIELDBIT) != PACK_LZ)
        return 0;
    PACKOUTSTRUCT po;
    if (!packoutinit(&po, source, length, destination, room, header.size))
        return 0;
    const uint8_t *in = (const uint8_t *)source + header.data;
    const uint8_t *inend = (const uint8_t *)source + length;
    uint8_t *out = po.start;

    for (;;) {
        if (in >= inend)
            return 0; // the stream ended without its end command
        size_t avail = (size_t)(inend - in);
        unsigned b0 = in[0];
        size_t command, literals, match = 0, distance = 0;
        bool last = false;
        if (b0 < 0x80) {
            if (avail < 2)
                return 0;
            command = 2;
            literals = b0 & 3;
            match = ((b0 >> 2) & 7) + 3;
            distance = ((b0 & 0x60) << 3) + in[1] + 1;
        } else if (b0 < 0xC0) {
            if (avail < 3)
                return 0;
            command = 3;
            literals = in[1] >> 6;
            match = (b0 & 0x3F) + 4;
            distance = ((size_t)(in[1] & 0x3F) << 8) + in[2] + 1;
        } else if (b0 < 0xE0) {
            if (avail < 4)
                return 0;
            command = 4;
            literals = b0 & 3;
            match = ((size_t)(b0 & 0x0C) << 6) + in[3] + 5;
            distance = ((size_t)(b0 & 0x10) << 12) + ((size_t)in[1] << 8) + in[2] + 1;
        } else if (b0 < 0xFC) {
            command = 1;
            literals = ((b0 & 0x1F) + 1) * 4;
        } else {
            command = 1;
            literals = b0 & 3;
            last = true;
        }
        if (avail < command + literals)
            return 0;
        const uint8_t *from = in + command;
        in = from + literals;
        uint8_t *limit = packoutlimit(&po, in);
        if (literals + match > (size_t)(limit - out))
            return 0; // more than the declared size, or overtaking the input
        memmove(out, from, literals);
        out += literals;
        if (last)
            break;
        if (distance > (size_t)(out - po.start))
            return 0; // a match from before the start of the output
        copymatch(out, distance, match);
        out += match;
    }
    if (out != po.end)
        return 0;
    return (int)header.size;
}

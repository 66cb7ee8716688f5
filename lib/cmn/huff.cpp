// Decoder of the Huffman kinds of packed data (codes 0x30-0x35). The stream
// layout is described in huff.h.
//
// Short codes (up to 8 bits) decode by one look-up in a 256-entry table
// indexed by the next 8 bits; longer ones compare the next 16 bits with each
// length's upper limit. All state lives in the call.
#include "lib/cmn/huff.h"

#include <cstdint>
#include <cstring>

#include "lib/cmn/unpack.h"
#include "lib/cmn/unpackio.h"

enum {
    HUFF_MAXZEROS = 30, // longer zero runs in a number make values no field can hold
};

// The bit window: the next bits of the stream, left-aligned in 64 bits.
// Past the end of the source it is filled with zero bits, counted in
// padding; a decode that has used any of them ran off its data.
struct HUFFBITSSTRUCT {
    const uint8_t *p;
    const uint8_t *end;
    uint64_t window;
    int bits;
    int padding;
};

static inline void refill(HUFFBITSSTRUCT *b)
{
    while (b->bits <= 56) {
        uint64_t byte = 0;
        if (b->p < b->end)
            byte = *b->p++;
        else
            b->padding += 8;
        b->window |= byte << (56 - b->bits);
        b->bits += 8;
    }
}

// n of 1..32 bits.
static inline uint32_t getbits(HUFFBITSSTRUCT *b, int n)
{
    if (b->bits < n)
        refill(b);
    uint32_t v = (uint32_t)(b->window >> (64 - n));
    b->window <<= n;
    b->bits -= n;
    return v;
}

static inline int overrun(const HUFFBITSSTRUCT *b)
{
    return b->bits < b->padding;
}

// One variable-length number; 0 when its zero run is impossibly long.
static int getnum(HUFFBITSSTRUCT *b, uint64_t *value)
{
    refill(b);
    if (b->window >> 63) {
        b->window <<= 1;
        b->bits -= 1;
        *value = getbits(b, 2);
        return 1;
    }
    if (b->window == 0)
        return 0;
    int zeros = __builtin_clzll(b->window);
    if (zeros > HUFF_MAXZEROS)
        return 0;
    b->window <<= zeros + 1;
    b->bits -= zeros + 1;
    uint64_t v = getbits(b, zeros + 2);
    *value = v + ((uint64_t)1 << (zeros + 2)) - 4;
    return 1;
}

struct HUFFCODESTRUCT {
    int clue;
    int maxlength;
    uint32_t first[HUFF_MAXLENGTH + 1]; // first code of each length
    uint32_t count[HUFF_MAXLENGTH + 1];
    uint32_t base[HUFF_MAXLENGTH + 1];  // codes shorter than each length
    uint32_t limit[HUFF_MAXLENGTH + 1]; // (first + count) << (16 - length)
    uint8_t symbols[256];
    uint16_t fast[1 << HUFF_TABLEBITS]; // symbol | length << 8; length 0: longer code
};

// Reads the clue, the length counts and the symbols, and builds the tables.
static int readcode(HUFFBITSSTRUCT *b, HUFFCODESTRUCT *code)
{
    code->clue = (int)getbits(b, 8);
    uint32_t first = 0, total = 0;
    code->maxlength = 0;
    for (int length = 1; length <= HUFF_MAXLENGTH; length++) {
        uint64_t n;
        if (!getnum(b, &n))
            return 0;
        uint32_t space = (uint32_t)1 << length;
        if (n > space - first)
            return 0; // more codes than the length has room for
        code->first[length] = first;
        code->count[length] = (uint32_t)n;
        code->base[length] = total;
        code->limit[length] = (first + (uint32_t)n) << (HUFF_MAXLENGTH - length);
        total += (uint32_t)n;
        if (total > 256)
            return 0;
        if (n != 0 && first + n == space) {
            code->maxlength = length;
            break;
        }
        first = 2 * (first + (uint32_t)n);
    }
    if (code->maxlength == 0 || overrun(b))
        return 0; // the code space never fills

    bool used[256] = {};
    unsigned previous = 255;
    for (uint32_t i = 0; i < total; i++) {
        uint64_t skip;
        if (!getnum(b, &skip))
            return 0;
        // Skipping wraps round the values still free; only the remainder
        // matters, which keeps a huge skip from costing time.
        skip %= 256 - i;
        unsigned v = previous;
        for (;;) {
            v = (v + 1) & 255;
            if (used[v])
                continue;
            if (skip == 0)
                break;
            skip--;
        }
        used[v] = true;
        code->symbols[i] = (uint8_t)v;
        previous = v;
    }
    if (overrun(b))
        return 0;

    memset(code->fast, 0, sizeof code->fast);
    for (int length = 1; length <= code->maxlength && length <= HUFF_TABLEBITS; length++) {
        for (uint32_t i = 0; i < code->count[length]; i++) {
            uint32_t c = code->first[length] + i;
            uint32_t lo = c << (HUFF_TABLEBITS - length), hi = (c + 1) << (HUFF_TABLEBITS - length);
            uint16_t entry = (uint16_t)(code->symbols[code->base[length] + i] | length << 8);
            for (uint32_t e = lo; e < hi; e++)
                code->fast[e] = entry;
        }
    }
    return 1;
}

static inline unsigned getsymbol(HUFFBITSSTRUCT *b, const HUFFCODESTRUCT *code)
{
    uint16_t entry = code->fast[b->window >> (64 - HUFF_TABLEBITS)];
    if (entry >> 8) {
        int length = entry >> 8;
        b->window <<= length;
        b->bits -= length;
        return entry & 0xFF;
    }
    uint32_t w = (uint32_t)(b->window >> 48);
    int length = HUFF_TABLEBITS + 1;
    while (w >= code->limit[length])
        length++; // ends by maxlength: a full code's last limit is 65536
    uint32_t v = (uint32_t)(b->window >> (64 - length));
    b->window <<= length;
    b->bits -= length;
    return code->symbols[v - code->first[length] + code->base[length]];
}

int huffunpack(const void *source, size_t length, void *destination, size_t room)
{
    PACKHEADERSTRUCT header;
    if (!readpackheader(source, length, &header))
        return 0;
    int kind = header.code & ~PACK_FIELDBIT;
    if (kind != PACK_HUFF && kind != PACK_HUFFSUM && kind != PACK_HUFFSUM2)
        return 0;
    PACKOUTSTRUCT po;
    if (!packoutinit(&po, source, length, destination, room, header.size))
        return 0;

    HUFFBITSSTRUCT b = {(const uint8_t *)source + header.data, (const uint8_t *)source + length, 0, 0, 0};
    HUFFCODESTRUCT code;
    if (!readcode(&b, &code))
        return 0;

    uint8_t *out = po.start;
    for (;;) {
        if (b.bits < 32)
            refill(&b);
        if (overrun(&b))
            return 0;
        unsigned symbol = getsymbol(&b, &code);
        if ((int)symbol != code.clue) {
            if (out >= packoutlimit(&po, b.p))
                return 0;
            *out++ = (uint8_t)symbol;
            continue;
        }
        uint64_t n;
        if (!getnum(&b, &n))
            return 0;
        if (n > 0) {
            if (out == po.start)
                return 0; // a run with no byte before it
            if (n > (uint64_t)(packoutlimit(&po, b.p) - out))
                return 0;
            memset(out, out[-1], (size_t)n);
            out += n;
        } else if (getbits(&b, 1)) {
            break;
        } else {
            uint8_t byte = (uint8_t)getbits(&b, 8);
            if (out >= packoutlimit(&po, b.p))
                return 0;
            *out++ = byte;
        }
    }
    if (overrun(&b) || out != po.end)
        return 0;

    if (header.marker == PACK_MARKER && kind != PACK_HUFF) {
        int passes = kind == PACK_HUFFSUM2 ? 2 : 1;
        for (int pass = 0; pass < passes; pass++) {
            uint8_t sum = 0;
            for (uint8_t *q = po.start; q < po.end; q++) {
                sum = (uint8_t)(sum + *q);
                *q = sum;
            }
        }
    }
    return (int)header.size;
}

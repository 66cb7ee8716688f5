// The movie frame decoder: bit reader, code tables, blocks, the fast
// inverse transform and the macroblock output. It keeps its state in
// statics and serves one movie at a time, on the main thread.
#include "lib/gfx/movie.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lib/gfx/pixio.h"

int32_t moviescale[MOVIE_COEFFICIENTS];

// ---------------------------------------------------------------------------
// Tables, made on the first frame.

// A sample byte taken as signed -> the 7-bit range.
static uint8_t clamptable[256];

// Code lookup: the next 8 bits for the short codes; codes beginning with
// six zeros are looked up by the 10 bits after them.
enum : uint8_t { CODE_INVALID, CODE_RUNLEVEL, CODE_ENDOFBLOCK, CODE_ESCAPE, CODE_LONG };
struct CODEENTRYSTRUCT {
    uint8_t kind, length, run, level;
};
static CODEENTRYSTRUCT shortcodes[256];
static CODEENTRYSTRUCT longcodes[1024];
static bool tablesmade;

static void makemovietables(void)
{
    if (tablesmade)
        return;
    for (int i = 0; i < 256; i++) {
        int x = (int8_t)i;
        clamptable[i] = (uint8_t)(std::clamp(x, -64, 63) + 64);
    }
    for (int i = 0; i < 256; i++)
        shortcodes[i] = {CODE_INVALID, 0, 0, 0};
    for (int i = 0; i < 1024; i++)
        longcodes[i] = {CODE_INVALID, 0, 0, 0};
    for (int i = 0; i < 4; i++) {
        shortcodes[i] = {CODE_LONG, 6, 0, 0};             // 000000xx
        shortcodes[4 + i] = {CODE_ESCAPE, 6, 0, 0};       // 000001xx
    }
    for (int i = 0; i < 64; i++)
        shortcodes[0x80 + i] = {CODE_ENDOFBLOCK, 2, 0, 0}; // 10xxxxxx
    for (const MOVIECODESTRUCT &c : moviecodes) {
        if (c.length <= 8) {
            int shift = 8 - c.length;
            for (int i = 0; i < (1 << shift); i++)
                shortcodes[(c.bits << shift) + i] = {CODE_RUNLEVEL, c.length, c.run, c.level};
        } else {
            int shift = 16 - c.length; // within the 10 bits after the zeros
            for (int i = 0; i < (1 << shift); i++)
                longcodes[((c.bits << shift) + i) & 1023] = {CODE_RUNLEVEL, c.length, c.run, c.level};
        }
    }
    // The prescale of the transform.
    double f[8];
    for (int k = 0; k < 8; k++)
        f[k] = k == 0 ? 1.0 : 1.0 / (std::sqrt(2.0) * std::cos(k * std::numbers::pi / 16.0));
    for (int i = 0; i < MOVIE_COEFFICIENTS; i++)
        moviescale[i] = (int32_t)std::lround(8192.0 * f[i / 8] * f[i % 8]);
    tablesmade = true;
}

// ---------------------------------------------------------------------------
// Frame state and the bit reader.

static struct {
    const uint8_t *data;
    int64_t length;   // bytes
    int64_t limit;    // bits: whole words only
    int64_t next;     // byte of the next word to load
    int64_t consumed; // bits taken by the decoder
    uint32_t window;  // next bit at the top
    int bits;         // valid bits in the window
    bool failed;
    int kind;
    int width, height;
    int macroblock; // the next one's number
    int64_t multiplier[MOVIE_COEFFICIENTS];
} frame;

// The data is read as 16-bit little-endian words; past its end the window
// fills with zeros, and taking those bits marks the frame as failed.
static uint32_t loadword(void)
{
    uint32_t w = 0;
    if (frame.next < frame.length)
        w = frame.data[frame.next];
    if (frame.next + 1 < frame.length)
        w |= (uint32_t)frame.data[frame.next + 1] << 8;
    frame.next += 2;
    return w;
}

static inline uint32_t peekbits(int n) { return frame.window >> (32 - n); }

static inline void skipbits(int n)
{
    frame.window <<= n;
    frame.bits -= n;
    frame.consumed += n;
    if (frame.consumed > frame.limit)
        frame.failed = true;
    if (frame.bits < 16) {
        frame.window |= loadword() << (16 - frame.bits);
        frame.bits += 16;
    }
}

static inline uint32_t getbits(int n)
{
    uint32_t v = peekbits(n);
    skipbits(n);
    return v;
}

int startmovieframe(const uint8_t *data, int32_t length, int kind, int quantiser, int width, int height)
{
    makemovietables();
    frame.failed = true;
    if (data == nullptr || length < 0 || quantiser < 0 || quantiser > MOVIE_MAXQUANTISER || width <= 0 ||
        height <= 0 || width % MOVIE_MACROBLOCK != 0 || height % MOVIE_MACROBLOCK != 0 ||
        width > MOVIE_MAXDIMENSION || height > MOVIE_MAXDIMENSION)
        return 0;
    frame.data = data;
    frame.length = length;
    // A word's first bits are in its second byte: a lone last byte holds
    // none that can be read in order.
    frame.limit = (int64_t)(length / 2) * 16;
    frame.next = 0;
    frame.consumed = 0;
    frame.window = loadword() << 16;
    frame.window |= loadword();
    frame.bits = 32;
    frame.failed = false;
    frame.kind = kind;
    frame.width = width;
    frame.height = height;
    frame.macroblock = 0;
    // The DC multiplier is one half; each AC multiplier carries the matrix,
    // the scale and the transform's prescale.
    frame.multiplier[0] = 32768;
    for (int i = 1; i < MOVIE_COEFFICIENTS; i++)
        frame.multiplier[i] = ((int64_t)movieintramatrix[i] * quantiser * 4096 * moviescale[i] + 32768) >> 16;
    return 1;
}

// ---------------------------------------------------------------------------
// The fast inverse transform: the flow graph of Arai, Agui and Nakajima
// run backwards, on coefficients already multiplied by its prescale.

static const double MOVIEBIAS = 6755399441055744.0; // 1.5 x 2^52

static inline int64_t mulsqrthalf(int64_t x)
{
    return (int64_t)(((__int128)x * 0x5A82799A) >> 32) * 2;
}

static inline int64_t mulround(int64_t x, float c)
{
    double p = (double)x * (double)c;
    // Values from hostile data may pass the exact range; keep them finite.
    p = std::clamp(p, -1e15, 1e15);
    return (int64_t)((p + MOVIEBIAS) - MOVIEBIAS);
}

static void idct8(int64_t *d, int stride)
{
    const int64_t z0 = d[0], z1 = d[stride], z2 = d[2 * stride], z3 = d[3 * stride];
    const int64_t z4 = d[4 * stride], z5 = d[5 * stride], z6 = d[6 * stride], z7 = d[7 * stride];
    // Even part.
    const int64_t a10 = z0 + z4, a11 = z0 - z4;
    const int64_t a12 = mulsqrthalf(z2 - z6);
    const int64_t a13 = z2 + z6 + a12;
    const int64_t t0 = a10 + a13, t3 = a10 - a13, t1 = a11 + a12, t2 = a11 - a12;
    // Odd part.
    const int64_t e13 = z5 + z3, e2 = z5 - z3, e11 = z1 + z7, e4 = z1 - z7;
    const int64_t b11 = mulsqrthalf(e11 - e13);
    const int64_t e5 = e4 + e2;
    const int64_t b10 = mulround(e2, 0.5411961f) + mulround(e5, 0.3826834f);
    const int64_t b12 = mulround(e4, 1.3065630f) - mulround(e5, 0.3826834f);
    const int64_t t4 = b10, t5 = b10 + b11, t6 = b11 + b12, t7 = e11 + e13 + b12;
    d[0] = t0 + t7;
    d[7 * stride] = t0 - t7;
    d[stride] = t1 + t6;
    d[6 * stride] = t1 - t6;
    d[2 * stride] = t2 + t5;
    d[5 * stride] = t2 - t5;
    d[3 * stride] = t3 + t4;
    d[4 * stride] = t3 - t4;
}

void movieidct(int64_t block[MOVIE_COEFFICIENTS])
{
    for (int c = 0; c < 8; c++) {
        bool flat = true;
        for (int r = 1; r < 8 && flat; r++)
            flat = block[8 * r + c] == 0;
        if (flat) {
            for (int r = 1; r < 8; r++)
                block[8 * r + c] = block[c];
            continue;
        }
        idct8(block + c, 8);
    }
    for (int r = 0; r < 8; r++)
        idct8(block + 8 * r, 1);
}

// ---------------------------------------------------------------------------
// Blocks.

// Block buffers of 16.16 samples: a 16 x 16 luma area, then U and V.
static int64_t luma[MOVIE_MACROBLOCK][MOVIE_MACROBLOCK];
static int64_t chroma[2][MOVIE_BLOCK][MOVIE_BLOCK];

// The motion component code: 0 is 0; 10 vvvv is v + 1; 11 vvvv is v - 16.
static int motioncode(void)
{
    if (getbits(1) == 0)
        return 0;
    if (getbits(1) == 0)
        return (int)getbits(4) + 1;
    return (int)getbits(4) - 16;
}

// One coded block into an 8 x 8 area of a block buffer.
static void codedblock(int64_t *out, int stride)
{
    int64_t c[MOVIE_COEFFICIENTS] = {};
    c[0] = (int8_t)getbits(8) * frame.multiplier[0];
    bool ac = false;
    for (int position = 1; !frame.failed;) {
        uint32_t peek = peekbits(16);
        CODEENTRYSTRUCT e = shortcodes[peek >> 8];
        if (e.kind == CODE_LONG)
            e = longcodes[peek & 1023];
        int run, level;
        switch (e.kind) {
        case CODE_ENDOFBLOCK: skipbits(2); goto done;
        case CODE_ESCAPE:
            skipbits(6);
            level = (int)getbits(10);
            level -= (level & 512) << 1;
            run = (int)getbits(6);
            break;
        case CODE_RUNLEVEL:
            skipbits(e.length);
            run = e.run;
            level = getbits(1) ? -e.level : e.level;
            break;
        default: frame.failed = true; return;
        }
        // A run past the last coefficient stays on it.
        position = std::min(position + run, MOVIE_COEFFICIENTS - 1);
        const int at = moviezigzag[position];
        c[at] = level * frame.multiplier[at];
        ac = true;
        position++;
    }
done:
    if (ac)
        movieidct(c);
    for (int r = 0; r < 8; r++)
        for (int k = 0; k < 8; k++)
            out[r * stride + k] = ac ? c[8 * r + k] : c[0];
}

// The frame buffer's word of pair p on line y (frame coordinates, held
// inside the frame) relative to the macroblock's own place.
struct MACROBLOCKSTRUCT {
    const uint8_t *reference;
    int rowlength; // pixels
    int x, y;      // the macroblock's place in the frame
};

static inline uint32_t referenceword(const MACROBLOCKSTRUCT &mb, int pair, int line)
{
    pair = std::clamp(pair, 0, frame.width / 2 - 1);
    line = std::clamp(line, 0, frame.height - 1);
    const int64_t offset = ((int64_t)(line - mb.y) * mb.rowlength + 2 * (int64_t)pair - mb.x) * 2;
    return ld32(mb.reference + offset);
}

static inline int64_t copiedsample(int sample, int offset)
{
    return (int64_t)(std::clamp(sample + offset, 0, 127) - 64) * 65536;
}

static void copyblock(const MACROBLOCKSTRUCT &mb, int block, int dx, int dy, int offset)
{
    if (block < 4) {
        const int bx = (block & 1) * 8, by = (block >> 1) * 8;
        for (int j = 0; j < 8; j++)
            for (int i = 0; i < 8; i++) {
                int x = std::clamp(mb.x + bx + i + dx, 0, frame.width - 1);
                uint32_t w = referenceword(mb, x / 2, mb.y + by + j + dy);
                int sample = (int)((x & 1 ? w >> 16 : w >> 24) & 0x7F);
                luma[by + j][bx + i] = copiedsample(sample, offset);
            }
        return;
    }
    // Chroma: one sample per pair from every second line, dx in pairs
    // rounded down.
    const int shift = block == 4 ? 8 : 0; // U is byte 1, V byte 0
    for (int j = 0; j < 8; j++)
        for (int i = 0; i < 8; i++) {
            uint32_t w = referenceword(mb, mb.x / 2 + i + (dx >> 1), mb.y + dy + 2 * j);
            chroma[block - 4][j][i] = copiedsample((int)((w >> shift) & 0x7F), offset);
        }
}

static inline uint32_t samplebyte(int64_t v)
{
    // The integer part as a signed byte; values past it saturate rather
    // than wrap round to the other end of the range.
    return clamptable[(uint8_t)(int8_t)std::clamp<int64_t>(v >> 16, -128, 127)];
}

int decodemacroblock(const uint8_t *reference, uint8_t *output, int rowlength)
{
    if (frame.failed || output == nullptr || rowlength != frame.width)
        return frame.failed = true, 0;
    const int columns = frame.width / MOVIE_MACROBLOCK;
    if (frame.macroblock >= columns * (frame.height / MOVIE_MACROBLOCK))
        return frame.failed = true, 0;
    MACROBLOCKSTRUCT mb{reference, rowlength, frame.macroblock % columns * MOVIE_MACROBLOCK,
                        frame.macroblock / columns * MOVIE_MACROBLOCK};
    int copied = 0, dx = 0, dy = 0;
    if (frame.kind != MOVIE_KEYFRAME) {
        if (getbits(1))
            copied = 63;
        else if (getbits(1))
            copied = (int)getbits(6) | 64; // 64: a header with a vector
        if (copied != 0) {
            dx = motioncode();
            dy = motioncode();
        }
        copied &= 63;
        if (copied != 0 && reference == nullptr)
            return frame.failed = true, 0;
    }
    for (int b = 0; b < 6 && !frame.failed; b++) {
        if (copied & (1 << b))
            copyblock(mb, b, dx, dy, motioncode());
        else if (b < 4)
            codedblock(&luma[(b >> 1) * 8][(b & 1) * 8], MOVIE_MACROBLOCK);
        else
            codedblock(&chroma[b - 4][0][0], MOVIE_BLOCK);
    }
    if (frame.failed)
        return 0;
    for (int line = 0; line < MOVIE_MACROBLOCK; line++) {
        uint8_t *row = output + (int64_t)line * rowlength * 2;
        for (int p = 0; p < MOVIE_MACROBLOCK / 2; p++) {
            uint32_t v = samplebyte(chroma[1][line / 2][p]), u = samplebyte(chroma[0][line / 2][p]);
            uint32_t y1 = samplebyte(luma[line][2 * p + 1]), y0 = samplebyte(luma[line][2 * p]);
            st32(row + 4 * p, v | u << 8 | y1 << 16 | y0 << 24);
        }
    }
    frame.macroblock++;
    return 1;
}

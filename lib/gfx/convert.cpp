// Shape conversion: the step graph between pixel classes, the row
// converters, the indexed-source tables and the three clut forms.
#include "lib/gfx/convert.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/pixio.h"

// Turns shapes of one pixel type into another by following conversionstep, one new block per step,
// until the wanted type is reached. Each step picks a row converter from stepopaque or
// steptransparent by source and target class. Indexed sources that expand past 8 bits need
// buildtables first: it fills convclut and convtable16, which the row converters read as shared
// state, so a later build replaces what an earlier one set up. The clut functions bring the entry
// formats to ARGB or 16-bit forms through clutargb, and setclut loads a clut into the palette. The
// triplet functions at the end stand alone.
#define VPATH "gfx\\convshp"

// Types that share a pixel layout share a class, and the class indexes conversionstep and both
// converter tables. Callers must test for -1 before indexing.
int conversionclass(int type)
{
    switch (type) {
    case SHAPE_4: case SHAPE_4P: return CONV_4;
    case SHAPE_8: case SHAPE_8P: return CONV_8;
    case SHAPE_15: return CONV_15;
    case SHAPE_16: return CONV_16;
    case SHAPE_24: case SHAPE_24P: return CONV_24;
    case SHAPE_32: return CONV_32;
    case SHAPE_4444: return CONV_4444;
    case SHAPE_15SW: return CONV_15SW;
    default: return -1;
    }
}

// Rows: source class; columns: target class (4, 8, 15, 16, 24, 32, 4444,
// 15 swapped). Expanding an index goes through 8 bits and its clut;
// reducing goes through 16 bits.
const uint8_t conversionstep[CONV_CLASSES][CONV_CLASSES] = {
    {0x7A, 0x7B, 0x7E, 0x78, 0x7B, 0x7B, 0x7B, 0x7E},
    {0x7A, 0x7B, 0x7E, 0x78, 0x7F, 0x7D, 0x6D, 0x7E},
    {0x78, 0x78, 0x7E, 0x78, 0x78, 0x7D, 0x7D, 0x42},
    {0x7B, 0x7B, 0x7E, 0x78, 0x7F, 0x7D, 0x6D, 0x7E},
    {0x7D, 0x7D, 0x7D, 0x7D, 0x7F, 0x7D, 0x7D, 0x7D},
    {0x78, 0x78, 0x7E, 0x78, 0x7F, 0x7D, 0x6D, 0x7E},
    {0x7D, 0x7D, 0x7D, 0x7D, 0x7D, 0x7D, 0x6D, 0x7D},
    {0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x42},
};

// Points at the palette copy, or at convclutbuffer once buildtables has expanded a clut or applied
// the remap.
const uint32_t *convclut = argbpalette;
uint16_t convtable16[256];
// Static so that convclut stays valid after buildtables returns and the rows are converted.
static uint32_t convclutbuffer[256];

// ---------------------------------------------------------------------------
// Single-pixel rules.

uint32_t argbto16(uint32_t v) { return ((v & 0xF80000) >> 8) + ((v & 0xFC00) >> 5) + ((v >> 3) & 0x1F); }

uint32_t argbto15(uint32_t v)
{
    // Bit 15 is set for everything but 0, so opaque black becomes 0x8000 and stays distinct from
    // the transparent value.
    return v == 0 ? 0 : 0x8000 + ((v & 0xF80000) >> 9) + ((v & 0xF800) >> 6) + ((v >> 3) & 0x1F);
}

// Alpha below 0x40 is the transparent value 0; any other colour must not
// become 0, which the drawers would skip as transparent.
uint32_t argbto16trans(uint32_t v)
{
    if ((v >> 24) < 0x40)
        return 0;
    uint32_t p = argbto16(v);
    // Opaque black packs to 0 and is stored as 1, the darkest blue.
    return p == 0 ? 1 : p;
}

// No guard against 0 is needed after the alpha test: alpha of 0x40 or more makes v nonzero, and
// argbto15 then sets bit 15.
uint32_t argbto15trans(uint32_t v) { return (v >> 24) < 0x40 ? 0 : argbto15(v); }

uint32_t argbto4444(uint32_t v)
{
    // Keeps the top four bits of each component without rounding: 0xFF804020 gives 0xF842.
    return ((v >> 28) << 12) + (((v >> 20) & 0xF) << 8) + (((v >> 12) & 0xF) << 4) + ((v >> 4) & 0xF);
}

uint32_t rgb16toargb(uint32_t v)
{
    return v == 0 ? 0 : 0xFF000000u + ((v & 0xF800) << 8) + ((v & 0x07E0) << 5) + ((v & 0x1F) << 3);
}

uint32_t rgb15toargb(uint32_t v)
{
    // Bit 15 matters only to the zero test: 0x8000 gives opaque black, and 0x7FFF comes out opaque
    // too.
    return v == 0 ? 0 : 0xFF000000u + ((v & 0x7C00) << 9) + ((v & 0x03E0) << 6) + ((v & 0x1F) << 3);
}

// Bit 15 is dropped and green gains a zero low bit, so 0x7FFF becomes 0xFFDF and 0x8000 becomes 0.
static uint32_t rgb15to16(uint32_t v) { return ((v & 0x7FE0) << 1) + (v & 0x1F); }
// Green loses its lowest bit and bit 15 of the result stays clear: 0xFFFF becomes 0x7FFF.
static uint32_t rgb16to15(uint32_t v) { return ((v & 0xFFC0) >> 1) + (v & 0x1F); }
// Exchanges the two outer 5-bit fields and keeps bit 15 and green: 0x7C00 becomes 0x001F. Applying
// it twice restores the value, so one function serves both directions.
static uint32_t swaprb(uint32_t v) { return ((v >> 10) & 0x1F) | (v & 0x83E0) | ((v & 0x1F) << 10); }

// ---------------------------------------------------------------------------
// Row converters (source row, target row, pixel count).

static void copy4(const uint8_t *s, uint8_t *d, int n) { memcpy(d, s, (size_t)(n + 1) / 2); }
static void copy8(const uint8_t *s, uint8_t *d, int n) { memcpy(d, s, (size_t)n); }
static void copyrow16(const uint8_t *s, uint8_t *d, int n) { memcpy(d, s, (size_t)n * 2); }
static void copy24(const uint8_t *s, uint8_t *d, int n) { memcpy(d, s, (size_t)n * 3); }
static void copyrow32(const uint8_t *s, uint8_t *d, int n) { memcpy(d, s, (size_t)n * 4); }

// The left pixel of a pair sits in the low nibble: byte 0x21 holds pixel 0 = 1 and pixel 1 = 2.
static int nibble(const uint8_t *s, int i) { return i & 1 ? s[i >> 1] >> 4 : s[i >> 1] & 0xF; }

// Only widens the index, so the clut of the original shape still applies to the result. That is
// why 4-bit sources can go on from 8 bits with the same clut.
static void conv4to8(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        d[i] = (uint8_t)nibble(s, i);
}

static void conv8to4(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint8_t &b = d[i >> 1];
        // Merges into the byte so the neighbouring pixel survives. Only the low four bits of the
        // index are kept: 0x23 is stored as 3. With an odd count the last high nibble keeps its
        // former content.
        b = i & 1 ? (uint8_t)((b & 0x0F) | (s[i] << 4)) : (uint8_t)((b & 0xF0) | (s[i] & 0x0F));
    }
}

// The format written is whatever buildtables put into convtable16, so the same loop serves several
// 16-bit target types. The table must have been built for this source first.
void convrow4to16(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, convtable16[nibble(s, i)]);
}

void convrow8to16(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, convtable16[s[i]]);
}

// Reads convclut, which must be set for this source; the alpha of the entry has no place in three
// bytes.
static void conv8to24(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st24(d + 3 * i, convclut[s[i]]);
}

// Copies clut entries whole, so their alpha reaches the target pixel.
void convrow8to32(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st32(d + 4 * i, convclut[s[i]]);
}

// The nearest index of a 5:6:5 colour: through the inverse table when one
// is installed, else by search over the palette.
static void conv16to8(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t v = ld16(s + 2 * i);
        uint32_t r5 = v >> 11, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
        // The table has 32768 cells, so green gives up its sixth bit: 0xFFFF looks up cell 32767.
        // The search keeps all six bits, so the two ways can differ for colours near a boundary
        // between entries.
        if (inversepalette != nullptr)
            d[i] = inversepalette[(r5 << 10) + ((g6 >> 1) << 5) + b5];
        else
            d[i] = (uint8_t)nearestcolour(0xFF000000u + (r5 << 19) + (g6 << 10) + (b5 << 3));
    }
}

// Can turn the visible value 0x0020 into 0, which is why the transparent table uses conv16to15t
// instead.
void convrow16to15(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, rgb16to15(ld16(s + 2 * i)));
}

void convrow15to16(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, rgb15to16(ld16(s + 2 * i)));
}

// Transparent forms: a visible pixel that the rule would turn into the
// transparent value 0 (opaque black 0x8000, or 0x0020 losing its green bit)
// becomes 1 instead.
static void conv16to15t(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t v = ld16(s + 2 * i), p = rgb16to15(v);
        // 0 stays 0, and other values that collapse become 1: 0x0020 loses its only bit and is
        // saved this way.
        st16(d + 2 * i, v != 0 && p == 0 ? 1 : p);
    }
}

static void conv15to16t(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t v = ld16(s + 2 * i), p = rgb15to16(v);
        // 0x8000 is the value at stake here: without bit 15 nothing is left of it.
        st16(d + 2 * i, v != 0 && p == 0 ? 1 : p);
    }
}

static void conv16to24(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t v = ld16(s + 2 * i);
        // Bytes go out as blue, green, red, each shifted up to 8 bits with zeros below. Pixel 0
        // becomes plain black, as there is no alpha to mark it.
        d[3 * i] = (uint8_t)((v & 0x1F) << 3);
        d[3 * i + 1] = (uint8_t)(((v >> 5) & 0x3F) << 2);
        d[3 * i + 2] = (uint8_t)((v >> 11) << 3);
    }
}

static void conv16to32(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st32(d + 4 * i, rgb16toargb(ld16(s + 2 * i)));
}

static void conv15to32(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t v = ld16(s + 2 * i);
        // Same rule as rgb15toargb: 0 stays fully transparent and any other value becomes opaque.
        st32(d + 4 * i, v == 0 ? 0 : 0xFF000000u + ((v & 0x7C00) << 9) + ((v & 0x03E0) << 6) + ((v & 0x1F) << 3));
    }
}

static void conv16to4444(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t v = ld16(s + 2 * i);
        // Takes the top four bits of each field and sets alpha to 15: 0x8204 becomes 0xF842. Only
        // the value 0 gets alpha 0.
        st16(d + 2 * i, v == 0 ? 0 : 0xF000 + ((v >> 12) << 8) + (((v >> 7) & 0xF) << 4) + ((v >> 1) & 0xF));
    }
}

static void conv24to32(const uint8_t *s, uint8_t *d, int n)
{
    // The source has no alpha, so every pixel becomes opaque, black included.
    for (int i = 0; i < n; i++)
        st32(d + 4 * i, 0xFF000000u + ld24(s + 3 * i));
}

static void conv32to24(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st24(d + 3 * i, ld32(s + 4 * i));
}

// Alpha is ignored: 0x00FFFFFF still becomes visible white, where conv32to16t would write 0.
static void conv32to16(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, argbto16(ld32(s + 4 * i)));
}

static void conv32to16t(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, argbto16trans(ld32(s + 4 * i)));
}

static void conv32to15(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, argbto15(ld32(s + 4 * i)));
}

// Pixels with alpha below 0x40 become 0 here, while conv32to15 would set bit 15 on any nonzero
// value.
static void conv32to15t(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, argbto15trans(ld32(s + 4 * i)));
}

static void conv32to4444(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, argbto4444(ld32(s + 4 * i)));
}

static void conv4444to32(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++) {
        uint32_t v = ld16(s + 2 * i);
        // Times 17 repeats the nibble, so 15 reaches the full 255 and 8 gives 0x88: 0xF842 becomes
        // 0xFF884422.
        st32(d + 4 * i, ((v >> 12) * 17) << 24 | (((v >> 8) & 0xF) * 17) << 16 |
                            (((v >> 4) & 0xF) * 17) << 8 | (v & 0xF) * 17);
    }
}

// Only moves bits, so nonzero pixels stay nonzero, and both converter tables can use it.
void convrowswaprb(const uint8_t *s, uint8_t *d, int n)
{
    for (int i = 0; i < n; i++)
        st16(d + 2 * i, swaprb(ld16(s + 2 * i)));
}

// The converter of each step, opaque and transparent; they differ where a
// rule can turn a visible pixel into the transparent value.
static const ROWFUNC stepopaque[CONV_CLASSES][CONV_CLASSES] = {
    {copy4, conv4to8, convrow4to16, convrow4to16, conv4to8, conv4to8, conv4to8, convrow4to16},
    {conv8to4, copy8, convrow8to16, convrow8to16, conv8to24, convrow8to32, convrow8to16, convrow8to16},
    {convrow15to16, convrow15to16, copyrow16, convrow15to16, convrow15to16, conv15to32, conv15to32, convrowswaprb},
    {conv16to8, conv16to8, convrow16to15, copyrow16, conv16to24, conv16to32, conv16to4444, convrow16to15},
    {conv24to32, conv24to32, conv24to32, conv24to32, copy24, conv24to32, conv24to32, conv24to32},
    {conv32to16, conv32to16, conv32to15, conv32to16, conv32to24, copyrow32, conv32to4444, conv32to15},
    {conv4444to32, conv4444to32, conv4444to32, conv4444to32, conv4444to32, conv4444to32, copyrow16, conv4444to32},
    {convrowswaprb, convrowswaprb, convrowswaprb, convrowswaprb, convrowswaprb, convrowswaprb, convrowswaprb, copyrow16},
};
// Entries must match conversionstep position by position: each writes the type named there, not
// the final target. For class 4 towards 32 that is conv4to8, as the step ends at 8 bits. Only the
// 15, 16 and 32 rows differ from stepopaque; the indexed rows need no special forms because
// buildtables applies transparency to convtable16.
static const ROWFUNC steptransparent[CONV_CLASSES][CONV_CLASSES] = {
    {copy4, conv4to8, convrow4to16, convrow4to16, conv4to8, conv4to8, conv4to8, convrow4to16},
    {conv8to4, copy8, convrow8to16, convrow8to16, conv8to24, convrow8to32, convrow8to16, convrow8to16},
    {conv15to16t, conv15to16t, copyrow16, conv15to16t, conv15to16t, conv15to32, conv15to32, convrowswaprb},
    {conv16to8, conv16to8, conv16to15t, copyrow16, conv16to24, conv16to32, conv16to4444, conv16to15t},
    {conv24to32, conv24to32, conv24to32, conv24to32, copy24, conv24to32, conv24to32, conv24to32},
    {conv32to16t, conv32to16t, conv32to15t, conv32to16t, conv32to24, copyrow32, conv32to4444, conv32to15t},
    {conv4444to32, conv4444to32, conv4444to32, conv4444to32, conv4444to32, conv4444to32, copyrow16, conv4444to32},
    {convrowswaprb, convrowswaprb, convrowswaprb, convrowswaprb, convrowswaprb, convrowswaprb, convrowswaprb, copyrow16},
};

// ---------------------------------------------------------------------------
// Cluts.

static uint32_t expand6(uint32_t c) { return (c * 255 + 32) / 63; }

// The ARGB form of a clut record (null: the palette copy itself). At most
// 256 entries and never more than the record holds; the rest are 0.
static uint32_t *clutargb(const SHAPESTRUCT *clut, uint32_t *buffer, const char *caller)
{
    // This is the live palette, not a copy: the caller's buffer stays unfilled, so callers must
    // use the returned pointer.
    if (clut == nullptr)
        return argbpalette;
    int type = clut->type;
    // The width of a clut record is its number of entries.
    int count = shapewidth(clut);
    count = count < 0 ? 0 : count > 256 ? 256 : count;
    const uint8_t *e = shapepixels(clut);
    memset(buffer, 0, 256 * 4);
    for (int i = 0; i < count; i++) {
        uint32_t v;
        switch (type) {
        case CLUT_RGB6:
            // Triplets carry no alpha, so entries become opaque except 255, which gets alpha 0.
            v = (i == 255 ? 0 : 0xFF000000u) + (expand6(e[3 * i]) << 16) + (expand6(e[3 * i + 1]) << 8) +
                expand6(e[3 * i + 2]);
            break;
        case CLUT_RGB8:
            v = (i == 255 ? 0 : 0xFF000000u) + ((uint32_t)e[3 * i] << 16) + ((uint32_t)e[3 * i + 1] << 8) +
                e[3 * i + 2];
            break;
        case CLUT_16:
            v = rgb16toargb(ld16(e + 2 * i));
            break;
        case CLUT_15:
            v = rgb15toargb(ld16(e + 2 * i));
            break;
        case CLUT_15SW:
            v = rgb15toargb(swaprb(ld16(e + 2 * i)));
            break;
        case CLUT_ARGB:
            v = ld32(e + 4 * i);
            break;
        case CLUT_16A:
            v = ld32(e + 4 * i);
            // The entry holds alpha in the top byte and 5:6:5 in the low half. The alpha that
            // rgb16toargb supplies is masked off in favour of the stored one: 0x8000FFFF gives
            // 0x80F8FCF8.
            v = (v & 0xFF000000u) | (rgb16toargb(v & 0xFFFF) & 0xFFFFFF);
            break;
        case CLUT_15A:
            v = ld32(e + 4 * i);
            v = (v & 0xFF000000u) | (rgb15toargb(v & 0xFFFF) & 0xFFFFFF);
            break;
        default:
            // The type is the same for every entry, so this happens at the first one and the
            // returned buffer is all zeros.
            FATAL(VPATH, "%s - UNSUPPORTED CLUT TYPE 0x%x\n", caller, type);
            return buffer;
        }
        buffer[i] = v;
    }
    return buffer;
}

// A null result means the shape brings no clut of its own, and the callers then fall back on the
// palette.
static const SHAPESTRUCT *clutof(const SHAPESTRUCT *shape)
{
    return shape != nullptr && getshapebpp(shape) != 0 ? getshapeclut(shape) : nullptr;
}

// When there is no clut the result is argbpalette, so writing through the returned pointer changes
// the palette copy.
uint32_t *getclutptr(const SHAPESTRUCT *shape, uint32_t *buffer)
{
    return clutargb(clutof(shape), buffer, "getclutptr");
}

// A 15-bit entry through 15 -> 16 without becoming transparent.
static uint16_t entry15to16(uint32_t v)
{
    uint32_t p = rgb15to16(v);
    return (uint16_t)(v != 0 && p == 0 ? 1 : p);
}

// Entries already in a 15-bit or 16-bit form are read from the record directly, which spares them
// the alpha rule of argbto16trans. The remaining formats, and the palette when there is no clut,
// go through ARGB and that rule.
uint16_t *getclut16ptr(const SHAPESTRUCT *shape, uint16_t *buffer)
{
    const SHAPESTRUCT *clut = clutof(shape);
    uint32_t argb[256];
    const uint32_t *c = clutargb(clut, argb, "getclut16ptr");
    int type = clut != nullptr ? clut->type : 0;
    int count = clut != nullptr ? shapewidth(clut) : 256;
    // Keeps the reads below inside the record and the 256 slots of the caller; slots from count on
    // are written as 0.
    count = count < 0 ? 0 : count > 256 ? 256 : count;
    const uint8_t *e = clut != nullptr ? shapepixels(clut) : nullptr;
    for (int i = 0; i < 256; i++) {
        if (i >= count) {
            buffer[i] = 0;
            continue;
        }
        switch (type) {
        case CLUT_16:
            buffer[i] = (uint16_t)ld16(e + 2 * i);
            break;
        case CLUT_16A:
            // The cast keeps the 5:6:5 half and drops alpha, so alpha has no influence on this
            // pixel.
            buffer[i] = (uint16_t)ld32(e + 4 * i);
            break;
        case CLUT_15A:
            buffer[i] = entry15to16(ld32(e + 4 * i) & 0xFFFF);
            break;
        case CLUT_15:
            buffer[i] = entry15to16(ld16(e + 2 * i));
            break;
        case CLUT_15SW:
            buffer[i] = entry15to16(swaprb(ld16(e + 2 * i)));
            break;
        default:
            // Alpha below 0x40 gives 0 and opaque black gives 1, so palette entry 255 of a triplet
            // clut comes out as 0.
            buffer[i] = (uint16_t)argbto16trans(c[i]);
            break;
        }
    }
    return buffer;
}

uint32_t *getclut16aptr(const SHAPESTRUCT *shape, uint32_t *buffer)
{
    const SHAPESTRUCT *clut = clutof(shape);
    // This format is already the wanted one, so entries are copied bit for bit.
    if (clut != nullptr && clut->type == CLUT_16A) {
        int count = shapewidth(clut);
        count = count < 0 ? 0 : count > 256 ? 256 : count;
        memset(buffer, 0, 256 * 4);
        for (int i = 0; i < count; i++)
            buffer[i] = ld32(shapepixels(clut) + 4 * i);
        return buffer;
    }
    uint32_t argb[256];
    const uint32_t *c = clutargb(clut, argb, "getclut16aptr");
    for (int i = 0; i < 256; i++)
        buffer[i] = (c[i] & 0xFF000000u) + argbto16(c[i]);
    return buffer;
}

// Loads a clut record into the palette. The null and type checks come first because everything
// after them reads the record.
void setclut(const SHAPESTRUCT *clut)
{
    if (clut == nullptr) {
        FATAL(VPATH, "setclut - NULL SHAPE POINTER ILLEGAL\n");
        return;
    }
    int type = clut->type;
    if (getshapebpp(clut) == 0 || !isclut(type)) {
        FATAL(VPATH, "setclut - INVALID CLUT TYPE ($%02x)\n", type);
        return;
    }
    // The header gives the first palette entry at byte 10 and the entry count at byte 8, both read
    // as signed 16-bit values. The first entry of the record goes to palette entry first, not to
    // its own index.
    int first = lds16(shapebytes(clut) + 10);
    int count = lds16(shapebytes(clut) + 8);
    // Never more entries than the record holds.
    if (count > shapewidth(clut))
        count = shapewidth(clut);
    // Triplet records go to the palette functions as they stand; the other formats are expanded to
    // ARGB beforehand.
    if (type == CLUT_RGB6) {
        vgapalette(first, count, shapepixels(clut));
    } else if (type == CLUT_RGB8) {
        setpalettergb(first, count, shapepixels(clut));
    } else {
        uint32_t buffer[256];
        const uint32_t *argb = clutargb(clut, buffer, "getclutptr");
        // The expanded buffer has 256 slots, so a longer record must not make setpaletteargb read
        // past its end.
        if (count > 256)
            count = 256;
        setpaletteargb(first, count, argb);
    }
}

// ---------------------------------------------------------------------------
// Tables for indexed sources expanding past 8 bits.

static void buildtables(const SHAPESTRUCT *clut, int palette, int finaltarget, int produced,
                        int transparency, int sourcebits)
{
    // 16 entries for 4-bit sources and 256 for 8-bit ones; later slots of convtable16 keep their
    // old values.
    int n = 1 << sourcebits;
    if (palette) {
        for (int i = 0; i < n; i++)
            convclutbuffer[i] = argbpalette[remaptable[i]];
        convclut = convclutbuffer;
    } else {
        convclut = clutargb(clut, convclutbuffer, "getclutptr");
    }
    // For 24-bit and 32-bit results convtable16 is left as it was, since their converters read
    // convclut.
    int bits = shapetypebpp(produced);
    for (int i = 0; i < n; i++) {
        uint32_t v = convclut[i];
        // This format holds its own alpha, so the transparency flag plays no part.
        if (produced == SHAPE_4444 && finaltarget == SHAPE_4444)
            convtable16[i] = (uint16_t)argbto4444(v);
        else if (bits == 15)
            convtable16[i] = (uint16_t)(transparency ? argbto15trans(v) : argbto15(v));
        else if (bits == 16)
            convtable16[i] = (uint16_t)(transparency ? argbto16trans(v) : argbto16(v));
    }
}

// Returns a converter only when a single step reaches the target: 8 to 32 bits qualifies, 4 to 32
// bits goes through 8 and gives null. For an indexed source that expands, the call also rewrites
// the shared tables, so the rows must be converted before the tables are built again.
ROWFUNC getconverter(const SHAPESTRUCT *shape, int target, int transparency)
{
    int sc = conversionclass(shape->type), tc = conversionclass(target);
    // The class tests must precede the lookup, as -1 is not a valid index.
    if (sc < 0 || tc < 0 || conversionstep[sc][tc] != target)
        return nullptr;
    int sourcebits = shapetypebpp(shape->type);
    if (sourcebits <= 8 && shapetypebpp(target) > 8)
        buildtables(clutof(shape), 0, target, target, transparency, sourcebits);
    return transparency ? steptransparent[sc][tc] : stepopaque[sc][tc];
}

// 15-bit pixels occupy 16 bits in memory, and row sizes need the stored width.
static int pixelbits(int type)
{
    int bits = shapetypebpp(type);
    return bits == 15 ? 16 : bits;
}

// The source shape is left unchanged and the result is a new block for the caller to free, even
// when the type is already the wanted one, as the copy rows then make a plain duplicate. A missing
// block gives null; an invalid type ends the loop with whatever has been made.
SHAPESTRUCT *convertshapetypeopt(const SHAPESTRUCT *shape, int target, int palette, int transparency)
{
    // Taken once from the original shape, because a later step may still need it: 4 to 32 bits
    // first widens the indices and only then looks up colours.
    const SHAPESTRUCT *clut = clutof(shape);
    const SHAPESTRUCT *current = shape;
    SHAPESTRUCT *made = nullptr; // the last shape made here (never the caller's)
    // The bound is generous: the longest route in conversionstep takes four steps, such as 24 to
    // 32, 16, 8 and 4 bits.
    for (int step = 0; step < CONVERT_MAXSTEPS; step++) {
        int type = current->type;
        int sc = conversionclass(type), tc = conversionclass(target);
        if (sc < 0) {
            FATAL(VPATH, "convertshapedepth - INVALID SOURCE SHAPE TYPE ($%02x)\n", type);
            break;
        }
        if (tc < 0) {
            FATAL(VPATH, "convertshapedepth - INVALID DESTINATION SHAPE TYPE SPECIFIED ($%02x)\n", target);
            break;
        }
        int produced = conversionstep[sc][tc];
        if (produced == 0) {
            FATAL(VPATH, "convertshapetype - UNABLE TO CONVERT TO TARGET SHAPE TYPE.\nInitial shape type ($%02x). Target shape type ($%02x)\n",
                  shape->type, target);
            break;
        }
        int w = shapewidth(current), h = shapeheight(current);
        w = w < 0 ? 0 : w;
        h = h < 0 ? 0 : h;
        int sourcebits = shapetypebpp(type), producedbits = shapetypebpp(produced);
        // Rounds up to whole bytes: five 4-bit pixels take (20 + 7) / 8 = 3. The 64-bit type keeps
        // large widths from overflowing.
        int64_t rowbytes = ((int64_t)w * pixelbits(produced) + 7) / 8;
        int sourcestride = typerowbytes(type, w);
        if (sourcebits <= 8 && producedbits > 8) {
            // Must run before the rows, and uses the produced type rather than the target, since
            // that is what this step writes.
            buildtables(clut, palette, target, produced, transparency, sourcebits);
            palette = 0; // the palette option serves the first table only
        }
        char name[32];
        snprintf(name, sizeof name, "%dto%d", sourcebits, producedbits);
        SETREPORT(VPATH);
        // The extra 20 bytes cover the header before the rows and the four-byte sentinel after
        // them. The size is tested in 64 bits before it is narrowed for the reservation.
        uint8_t *block = rowbytes * h + 20 > INT32_MAX ? nullptr
                                                      : (uint8_t *)reservememadr(name, (int32_t)(rowbytes * h + 20), 0);
        if (block == nullptr) {
            // A step that finds no memory ends the conversion with nothing:
            // the shape made so far has the wrong type for the caller.
            if (made != nullptr)
                freememadr(made);
            return nullptr;
        }
        SHAPESTRUCT *out = (SHAPESTRUCT *)block;
        uint8_t *rows = shapepixels(out);
        uint8_t *sentinel = rows + rowbytes * h;
        // Set before the rows are written and compared afterwards, so a converter that runs past
        // the last row shows up.
        st32(sentinel, CONVERT_SENTINEL);
        // The hot spot and position pass from step to step, so the final shape keeps those of the
        // original.
        setshapeheader(out, produced, w, h, shapexhot(current), shapeyhot(current), shapexpos(current),
                       shapeypos(current));
        // conv8to4 merges into existing bytes, so the unused high nibble of an odd row would
        // otherwise hold leftovers of the block.
        memset(rows, 0, (size_t)(rowbytes * h));
        ROWFUNC convert = transparency ? steptransparent[sc][tc] : stepopaque[sc][tc];
        const uint8_t *source = shapepixels(current);
        for (int y = 0; y < h; y++)
            convert(source + (int64_t)y * sourcestride, rows + y * rowbytes, w);
        if (ld32(sentinel) != CONVERT_SENTINEL)
            FATAL(VPATH, "convshp - SENTINAL CORRUPTED. %dx%dx%d->%dx%dx%d\n", w, h, sourcebits, w, h,
                  producedbits);
        // The previous intermediate can go only now, after its rows, hot spot and position have
        // been read. The caller's shape is not affected, as made starts out null.
        if (made != nullptr)
            freememadr(made);
        made = out;
        if (produced == target)
            return made;
        current = made;
    }
    return made;
}

// The usual form: colours come from the shape's own clut, and visible pixels are kept from turning
// into the transparent value.
SHAPESTRUCT *convertshapetype(const SHAPESTRUCT *shape, int target)
{
    return convertshapetypeopt(shape, target, 0, 1);
}

SHAPESTRUCT *convertshapedepth(const SHAPESTRUCT *shape, int depth)
{
    return convertshapetype(shape, depthshapetype(depth));
}

// ---------------------------------------------------------------------------
// Triplets. All divisions truncate.

void rgb6torgb8(const uint8_t *in, uint8_t *out, int count)
{
    for (int i = 0; i < 3 * count; i++)
        out[i] = (uint8_t)expand6(in[i]);
}

void rgb8torgb6(const uint8_t *in, uint8_t *out, int count)
{
    for (int i = 0; i < 3 * count; i++)
        out[i] = (uint8_t)((in[i] * 63 + 128) / 255);
}

// The alpha exception goes by position in this array, so a partial table passed from its middle
// has its own entry 255, if it is that long.
void rgb6toargb(const uint8_t *in, uint32_t *out, int count)
{
    for (int i = 0; i < count; i++)
        out[i] = (i == 255 ? 0 : 0xFF000000u) + (expand6(in[3 * i]) << 16) + (expand6(in[3 * i + 1]) << 8) +
                 expand6(in[3 * i + 2]);
}

void rgb8toargb(const uint8_t *in, uint32_t *out, int count)
{
    for (int i = 0; i < count; i++)
        out[i] = (i == 255 ? 0 : 0xFF000000u) + ((uint32_t)in[3 * i] << 16) + ((uint32_t)in[3 * i + 1] << 8) +
                 in[3 * i + 2];
}

void argbtorgb6(const uint32_t *in, uint8_t *out, int count)
{
    for (int i = 0; i < count; i++)
        for (int c = 0; c < 3; c++)
            out[3 * i + c] = (uint8_t)((((in[i] >> (16 - 8 * c)) & 0xFF) * 63 + 128) / 255);
}

void argbtorgb8(const uint32_t *in, uint8_t *out, int count)
{
    for (int i = 0; i < count; i++)
        for (int c = 0; c < 3; c++)
            out[3 * i + c] = (uint8_t)(in[i] >> (16 - 8 * c));
}

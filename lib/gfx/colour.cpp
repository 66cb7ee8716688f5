// Colours and palettes: ARGB to pixel values and back, the palette copy and
// its loaders, nearest-colour searches, the inverse palette table, colour
// masks, the shade table and remap tables.
#include "lib/gfx/colour.h"

#include <cmath>
#include <cstring>

#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"

// Converts ARGB words to and from pixel values of the current window's depth, and keeps the
// palette copy with its masks, shade table and inverse table. Palette loaders clamp their range,
// write argbpalette and finish in updatepalette, which counts the call and notifies the window
// hook. 8-bit lookups use the installed inverse table if there is one, and otherwise scan
// argbpalette under destcolourmask. That table is a snapshot: loading colours or changing masks
// does not rebuild it, so makeinversepalette has to be called again afterwards.
#define CPATH "gfx\\colour"

uint32_t argbpalette[PALETTE_ENTRIES];
uint8_t destcolourmask[PALETTE_ENTRIES];
uint8_t sourcecolourmask[PALETTE_ENTRIES];
uint8_t *inversepalette;
uint8_t shadetable[PALETTE_ENTRIES];
int palettecount;

// Entries 254 and 255 are the colour effects of 8-bit pictures (shadow and
// transparent): never chosen as a nearest colour by default.
static void defaultmasks(void)
{
    memset(destcolourmask, 1, sizeof destcolourmask);
    destcolourmask[254] = 0;
    destcolourmask[255] = 0;
    memset(sourcecolourmask, 1, sizeof sourcecolourmask);
}

// Load-time state, made before main so that every module sees it.
static int colourinit = (defaultmasks(), memcpy(shadetable, standardshadetable, sizeof shadetable), 1);

// Writes the palette copy directly, so the window hook is not called and the count ends at 0.
void resetcolours(void)
{
    (void)colourinit;
    memset(argbpalette, 0, sizeof argbpalette);
    defaultmasks();
    memcpy(shadetable, standardshadetable, sizeof shadetable);
    if (inversepalette != nullptr)
        freeinversepalette();
    palettecount = 0;
}

// Clamps a palette range (first, count) to the 256 entries; 0 when empty.
static int paletterange(int &first, int &count)
{
    // A first index outside the table rejects the whole range; only the count is ever trimmed, so
    // first 250 with count 10 becomes count 6.
    if (first < 0 || first >= PALETTE_ENTRIES || count <= 0)
        return 0;
    // Comparing with the room left avoids computing first + count, which could overflow for a huge
    // count.
    if (count > PALETTE_ENTRIES - first)
        count = PALETTE_ENTRIES - first;
    return 1;
}

static int channel(uint32_t v, int shift) { return (int)((v >> shift) & 0xFF); }

uint32_t rgbcolour(uint32_t v)
{
    int bpp = windowcurrent.bpp;
    if (bpp <= 8) {
        // The table answers for the centre of the colour's cell, since inversecell drops the low
        // three bits of each channel. The result can therefore differ from the exact search below.
        if (inversepalette != nullptr)
            return inversepalette[inversecell(v)];
        return (uint32_t)nearestcolour(v);
    }
    switch (bpp) {
    case 15:
        // Only the all-zero word becomes pixel 0. Opaque black, 0xFF000000, becomes 0x8000, so bit
        // 15 keeps it apart from transparent.
        return v == 0 ? 0 : 0x8000 + inversecell(v);
    case 16:
        // Packs 5-6-5 and drops alpha: 0xFFFF8040 gives 0xF800 + 0x0400 + 0x08 = 0xFC08.
        return ((v & 0xF80000) >> 8) + ((v & 0xFC00) >> 5) + ((v >> 3) & 0x1F);
    case 24:
    case 32:
        return v;
    default:
        return 0;
    }
}

int nearestcolour(uint32_t v)
{
    int r = channel(v, 16), g = channel(v, 8), b = channel(v, 0);
    // Start above the largest possible distance, so that any allowed entry
    // can win (a smaller start would miss far colours and answer 0).
    int best = COLOUR_MAXDISTANCE + 1;
    // Stays 0 when the mask allows no entry at all.
    int result = 0;
    for (int i = 0; i < PALETTE_ENTRIES; i++) {
        if (!destcolourmask[i])
            continue;
        uint32_t p = argbpalette[i];
        int dg = channel(p, 8) - g, dr = channel(p, 16) - r, db = channel(p, 0) - b;
        int d = dg * dg + dr * dr + db * db;
        // Strictly less, so among equally near entries the lowest index wins, as in buildinverse.
        if (d < best) {
            best = d;
            result = i;
        }
    }
    return result;
}

uint32_t getargb(uint32_t p)
{
    int bpp = windowcurrent.bpp;
    switch (bpp) {
    case 15:
        if (p > 0xFFFF) {
            FATAL(CPATH, "getargb - INVALID 15 BIT COLOUR.\nCURRENT WINDOW BPP %d. REQUESTED ARGB FOR COLOUR %d ($%x).\n",
                  bpp, p, p);
            return 0;
        }
        // Bit 15 alone decides alpha. The low three bits of each channel come back as zero, so
        // 0xFFFF reads as 0xFFF8F8F8.
        return (p & 0x8000 ? 0xFF000000u : 0) + ((p & 0x7C00) << 9) + ((p & 0x03E0) << 6) +
               ((p & 0x1F) << 3);
    case 16:
        if (p > 0xFFFF) {
            FATAL(CPATH, "getargb - INVALID 16 BIT COLOUR.\nCURRENT WINDOW BPP %d. REQUESTED ARGB FOR COLOUR %d ($%x).\n",
                  bpp, p, p);
            return 0;
        }
        // There is no alpha bit here, so pixel 0 reads as fully transparent and any other value as
        // opaque; 0xFFFF gives 0xFFF8FCF8.
        return (p != 0 ? 0xFF000000u : 0) + ((p & 0xF800) << 8) + ((p & 0x07E0) << 5) +
               ((p & 0x1F) << 3);
    case 24:
    case 32:
        return p;
    default:
        if (p > 255) {
            FATAL(CPATH, "getargb - INVALID COLOUR INDEX.\nCURRENT WINDOW BPP %d. REQUESTED ARGB FOR COLOUR INDEX %d ($%x).\n",
                  bpp, p, p);
            return 0;
        }
        return argbpalette[p];
    }
}

// Scales all four bytes, alpha included, which keeps a colour already multiplied by its alpha
// consistent.
uint32_t fadeargb(uint32_t v, int alpha)
{
    if (alpha < 0 || alpha > 255) {
        FATAL(CPATH, "fadeargb - RANGE ERROR FOR ALPHA %d. SHOULD BE 0..255\n", alpha);
        return v;
    }
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (uint32_t)((channel(v, shift) * alpha + 128) / 255) << shift;
    return out;
}

uint32_t lerpargb(uint32_t a, uint32_t b, float t)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        float x = (float)channel(a, shift) * (1.0f - t) + (float)channel(b, shift) * t;
        if (!(x > 0.0f)) // also catches not-a-number
            x = 0.0f;
        // A t outside 0..1 extrapolates, so the value is held to a byte before the shift;
        // otherwise it would spill into the next channel.
        if (x > 255.0f)
            x = 255.0f;
        out |= (uint32_t)std::lrint(x) << shift;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Inverse palette tables.

// Every allowed entry, in index order, updates the cells whose centre lies
// strictly nearer to it than to any earlier entry, so each cell ends with
// the nearest allowed entry and ties keep the lower index. Distances along
// each axis are stepped by differences (the square's increments grow by 2 x
// 8 x 8 per cell), never multiplied out per cell.
static uint8_t *buildinverse(const uint32_t *argb)
{
    SETREPORT(CPATH);
    uint8_t *table = (uint8_t *)reservememadr("inversetbl", INVERSE_ENTRIES, 0);
    if (table == nullptr)
        return nullptr;
    SETREPORT(CPATH);
    uint32_t *distance = (uint32_t *)reservememadr("inversetmp", INVERSE_ENTRIES * 4, 0);
    if (distance == nullptr) {
        // Without the work array nothing can be built, so the table is given back here and the
        // caller sees only null.
        freememadr(table);
        return nullptr;
    }
    memset(table, 0, INVERSE_ENTRIES);
    // Every distance starts at 0xFFFFFFFF, so the first allowed entry claims all cells. If none is
    // allowed, the table keeps its zeros.
    memset(distance, 0xFF, INVERSE_ENTRIES * 4);
    for (int c = 0; c < PALETTE_ENTRIES; c++) {
        if (!destcolourmask[c])
            continue;
        // Offset of the colour from the centre of cell 0 ((x << 3) + 4).
        int r0 = 4 - channel(argb[c], 16), g0 = 4 - channel(argb[c], 8), b0 = 4 - channel(argb[c], 0);
        uint32_t rd = (uint32_t)(r0 * r0);
        // From x to x + 8 the square grows by 16x + 64. For channel 0, r0 is 4: 16 + 128 = 144,
        // which is 12 squared.
        int rinc = 16 * r0 + 64;
        int cell = 0;
        for (int r = 0; r < 32; r++) {
            uint32_t gd = rd + (uint32_t)(g0 * g0);
            int ginc = 16 * g0 + 64;
            for (int g = 0; g < 32; g++) {
                uint32_t bd = gd + (uint32_t)(b0 * b0);
                int binc = 16 * b0 + 64;
                // Blue runs fastest and red slowest, the same order as the index made by
                // inversecell; changing one means changing the other.
                for (int b = 0; b < 32; b++, cell++) {
                    if (bd < distance[cell]) {
                        distance[cell] = bd;
                        table[cell] = (uint8_t)c;
                    }
                    // The increment can be negative, and unsigned wraparound still gives the exact
                    // square: for channel 255 the start is 251 squared, 63001, and 63001 - 3952 =
                    // 59049, which is 243 squared.
                    bd += (uint32_t)binc;
                    binc += 128;
                }
                gd += (uint32_t)ginc;
                ginc += 128;
            }
            rd += (uint32_t)rinc;
            rinc += 128;
        }
    }
    freememadr(distance);
    return table;
}

// The result is not installed in inversepalette; the caller owns the block. destcolourmask applies
// as it stands at the time of the call.
uint8_t *inversetable(const uint32_t *argb) { return buildinverse(argb); }

uint8_t *inversetablevga(const uint8_t *t)
{
    uint32_t argb[PALETTE_ENTRIES];
    for (int i = 0; i < PALETTE_ENTRIES; i++) {
        uint32_t r = t[3 * i], g = t[3 * i + 1], b = t[3 * i + 2];
        // Widens 6 bits to 8 by repeating the top bits below, so 63 becomes 255 and 32 becomes
        // 130. Components must be 0..63, or they run into the neighbouring channel.
        argb[i] = 0xFF000000u + (((r << 2) | (r >> 4)) << 16) + (((g << 2) | (g >> 4)) << 8) +
                  ((b << 2) | (b >> 4));
    }
    return buildinverse(argb);
}

uint8_t *inversetablergb(const uint8_t *t)
{
    uint32_t argb[PALETTE_ENTRIES];
    for (int i = 0; i < PALETTE_ENTRIES; i++)
        argb[i] = 0xFF000000u + ((uint32_t)t[3 * i] << 16) + ((uint32_t)t[3 * i + 1] << 8) + t[3 * i + 2];
    return buildinverse(argb);
}

int makeinversepalette(void)
{
    // The old table goes first, so a failed build leaves null and rgbcolour falls back to the full
    // search.
    freeinversepalette();
    addmemexithook(freeinversepalette); // the table is a block of the pool
    inversepalette = buildinverse(argbpalette);
    return inversepalette != nullptr;
}

void freeinversepalette(void)
{
    if (inversepalette != nullptr)
        freememadr(inversepalette);
    // Clearing the pointer lets this run again, from the exit hook or resetcolours, without
    // freeing the block twice.
    inversepalette = nullptr;
}

// ---------------------------------------------------------------------------
// Palette loading and reading.

void vgapalette(int first, int count, const uint8_t *t)
{
    // The range is clamped in place. The source is read from its own start, so t[0] belongs to
    // entry first, not to entry 0.
    if (!paletterange(first, count))
        return;
    for (int i = 0; i < count; i++) {
        uint32_t r = t[3 * i], g = t[3 * i + 1], b = t[3 * i + 2];
        argbpalette[first + i] = 0xFF000000u + (((r << 2) | (r >> 4)) << 16) +
                                 (((g << 2) | (g >> 4)) << 8) + ((b << 2) | (b >> 4));
    }
    // Called after the copy is complete, so the hook finds the new colours in argbpalette.
    updatepalette(first, count);
}

void setpalettergb(int first, int count, const uint8_t *t)
{
    if (!paletterange(first, count))
        return;
    for (int i = 0; i < count; i++)
        argbpalette[first + i] = 0xFF000000u + ((uint32_t)t[3 * i] << 16) +
                                 ((uint32_t)t[3 * i + 1] << 8) + t[3 * i + 2];
    updatepalette(first, count);
}

void setpaletteargb(int first, int count, const uint32_t *argb)
{
    if (!paletterange(first, count))
        return;
    // Alpha is stored as given, whereas the triplet loaders force it to 255.
    memcpy(argbpalette + first, argb, (size_t)count * 4);
    updatepalette(first, count);
}

void getpalette(int first, int count, uint32_t *out)
{
    if (!paletterange(first, count))
        return;
    memcpy(out, argbpalette + first, (size_t)count * 4);
}

void getpalettergb(int first, int count, uint8_t *out)
{
    if (!paletterange(first, count))
        return;
    for (int i = 0; i < count; i++) {
        uint32_t v = argbpalette[first + i];
        out[3 * i] = (uint8_t)(v >> 16);
        out[3 * i + 1] = (uint8_t)(v >> 8);
        out[3 * i + 2] = (uint8_t)v;
    }
}

void getvgapalette(int first, int count, uint8_t *out)
{
    if (!paletterange(first, count))
        return;
    for (int i = 0; i < count; i++) {
        uint32_t v = argbpalette[first + i];
        // Undoes the widening of vgapalette exactly: 32 was stored as 130, and 130 >> 2 is 32
        // again.
        out[3 * i] = (uint8_t)(channel(v, 16) >> 2);
        out[3 * i + 1] = (uint8_t)(channel(v, 8) >> 2);
        out[3 * i + 2] = (uint8_t)(channel(v, 0) >> 2);
    }
}

void updatepalette(int first, int count)
{
    // Counted before the range check, so a direct call with an empty range still raises the count.
    palettecount++;
    if (!paletterange(first, count))
        return;
    windowhooks.palette(first, count);
}

// ---------------------------------------------------------------------------
// Masks, the shade table and remap tables.

void setcolourmasks(const uint8_t *source, const uint8_t *destination)
{
    // A null pointer leaves that mask as it is, so either can be set alone.
    if (source != nullptr)
        memcpy(sourcecolourmask, source, PALETTE_ENTRIES);
    if (destination != nullptr)
        memcpy(destcolourmask, destination, PALETTE_ENTRIES);
}

void setshadetable(const uint8_t *table) { memcpy(shadetable, table, PALETTE_ENTRIES); }

void getshadetable(uint8_t *out) { memcpy(out, shadetable, PALETTE_ENTRIES); }

void setshadeentries(int first, int count, const uint8_t *bytes)
{
    if (!paletterange(first, count))
        return;
    memcpy(shadetable + first, bytes, (size_t)count);
}

static int scale6(int c, int32_t factor)
{
    // The factor is 16.16 and halves round up: 41 at 0x8000 is 20.5 and gives 21. The product is
    // 64-bit because a large factor would overflow 32 bits.
    int64_t v = ((int64_t)c * factor + 0x8000) >> 16;
    return v < 0 ? 0 : v > 63 ? 63 : (int)v;
}

void buildremaptable(int32_t fr, int32_t fg, int32_t fb, const uint8_t *palette, uint8_t *out)
{
    for (int i = 0; i < PALETTE_ENTRIES; i++) {
        // Skipped entries leave out[i] untouched, so the caller must have filled them beforehand
        // if they are to be read.
        if (!sourcecolourmask[i])
            continue;
        int r = scale6(palette[3 * i], fr), g = scale6(palette[3 * i + 1], fg),
            b = scale6(palette[3 * i + 2], fb);
        // Above the largest weighted distance, so the nearest allowed entry
        // always wins; with none allowed the index maps to 0.
        int best = REMAP_MAXDISTANCE + 1;
        int k = 0;
        for (int j = 0; j < PALETTE_ENTRIES; j++) {
            if (!destcolourmask[j])
                continue;
            int dr = palette[3 * j] - r, dg = palette[3 * j + 1] - g, db = palette[3 * j + 2] - b;
            // Green weighs most and blue least. The weights add up to the 6 in REMAP_MAXDISTANCE,
            // so altering them means altering that limit.
            int d = 2 * dr * dr + 3 * dg * dg + db * db;
            if (d < best) {
                best = d;
                k = j;
            }
        }
        out[i] = (uint8_t)k;
    }
}

void buildfaderemap(int32_t factor, const uint8_t *palette, uint8_t *out)
{
    // One factor for all three channels: 0x8000 halves the brightness, and 0x10000 keeps each
    // colour, though an entry may map to a lower index holding the same one.
    buildremaptable(factor, factor, factor, palette, out);
}

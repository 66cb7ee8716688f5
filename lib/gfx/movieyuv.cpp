// Movie frames to RGB through lookup tables. Each pixel's Y, U and V
// entries add up into one word of three 9-bit fields (red at bits 23-31,
// green 11-19, blue 0-8, each offset by its bias so it never goes below
// 0); a carry out of a field falls into the unused bits between them. The
// fields then index output tables holding a rounded pixel in their low
// half and a truncated one in their high half, so that neighbouring pixels
// alternate and the 5- and 6-bit channels dither.
#include "lib/gfx/movieyuv.h"

#include <algorithm>
#include <cmath>

#include "lib/gfx/pixio.h"
#include "lib/gfx/window.h"

uint8_t yuvvideorange[128];

enum { REDBIAS = 153, GREENBIAS = 131, BLUEBIAS = 177 };
static uint32_t lumatable[128], utable[128], vtable[128];
static uint32_t redtable[2 * REDBIAS + 1], greentable[2 * GREENBIAS + 1], bluetable[2 * BLUEBIAS + 1];
static int tabledepth; // the depth the tables were last built for

static void makevideorange(void)
{
    for (int k = 0; k < 128; k++)
        yuvvideorange[k] = (uint8_t)(16 + (7 * k + 3) / 4);
}

static inline uint32_t field9(long v) { return (uint32_t)v & 0x1FF; }

// An output entry: the channel's bits of a rounded pixel in the low half,
// of a truncated one in the high half.
static uint32_t outputentry(int v, int bits, int position)
{
    int x = std::clamp(2 * v + 129, 0, 255);
    int drop = 8 - bits, top = (1 << bits) - 1;
    uint32_t rounded = (uint32_t)std::min((x + (1 << (drop - 1))) >> drop, top);
    uint32_t truncated = (uint32_t)(x >> drop);
    return rounded << position | truncated << (position + 16);
}

void makeyuvtables(int depth)
{
    if (depth == tabledepth)
        return;
    for (int k = 0; k < 128; k++) {
        int y = k - 64;
        lumatable[k] = field9(y + REDBIAS) << 23 | field9(y + GREENBIAS) << 11 | field9(y + BLUEBIAS);
        // U = V = 64 is half a step above neutral.
        double c = (k - 64) + 0.5;
        utable[k] = field9(std::lround(-0.3441 * c)) << 11 | field9(std::lround(1.772 * c));
        vtable[k] = field9(std::lround(1.402 * c)) << 23 | field9(std::lround(-0.7141 * c)) << 11;
    }
    makevideorange();
    const bool fifteen = depth == 15;
    for (int i = 0; i <= 2 * REDBIAS; i++)
        redtable[i] = outputentry(i - REDBIAS, 5, fifteen ? 10 : 11);
    for (int i = 0; i <= 2 * GREENBIAS; i++)
        greentable[i] = outputentry(i - GREENBIAS, fifteen ? 5 : 6, 5);
    for (int i = 0; i <= 2 * BLUEBIAS; i++)
        bluetable[i] = outputentry(i - BLUEBIAS, 5, 0);
    tabledepth = depth;
}

static inline uint32_t rgbpixels(uint32_t sum)
{
    return redtable[sum >> 23] + greentable[(sum >> 11) & 0x1FF] + bluetable[sum & 0x1FF];
}

// Both pixels of a frame word: each sum's two halves (rounded, truncated).
static inline void convertpair(uint32_t w, uint32_t *left, uint32_t *right)
{
    uint32_t uv = utable[(w >> 8) & 0x7F] + vtable[w & 0x7F];
    *left = rgbpixels(lumatable[(w >> 24) & 0x7F] + uv);
    *right = rgbpixels(lumatable[(w >> 16) & 0x7F] + uv);
}

// The byte-wise average of two words of 7-bit samples.
static inline uint32_t average(uint32_t a, uint32_t b) { return ((a + b) >> 1) & 0x7F7F7F7F; }

void yuvrow(const uint8_t *pairs, uint8_t *target, int count)
{
    for (int i = 0; i < count; i++) {
        uint32_t l, r;
        convertpair(ld32(pairs + 4 * i), &l, &r);
        st32(target + 4 * i, (l & 0xFFFF) | (r & 0xFFFF0000u));
    }
}

void yuvrowdouble(const uint8_t *pairs, uint8_t *target, int count)
{
    for (int i = 0; i < count; i++) {
        uint32_t l, r;
        convertpair(ld32(pairs + 4 * i), &l, &r);
        st32(target + 8 * i, l);
        st32(target + 8 * i + 4, r);
    }
}

void yuvrowaverage(const uint8_t *row, const uint8_t *next, uint8_t *target, int count)
{
    for (int i = 0; i < count; i++) {
        uint32_t l, r;
        convertpair(average(ld32(row + 4 * i), ld32(next + 4 * i)), &l, &r);
        st32(target + 8 * i, l);
        st32(target + 8 * i + 4, r);
    }
}

// A pair (Yl, Yr, U, V) and its right neighbour become (Yl, mid, U, V)
// and (Yr, mid', U", V") with the midpoints between them.
static inline void interpolate(uint32_t w, uint32_t n, uint8_t *out)
{
    w &= 0x7F7F7F7F;
    n &= 0x7F7F7F7F;
    uint32_t yl = w >> 24, yr = (w >> 16) & 0xFF, nl = n >> 24;
    st32(out, (w & 0xFFFF) | ((yl + yr) >> 1) << 16 | yl << 24);
    st32(out + 4, (average(w, n) & 0xFFFF) | ((yr + nl) >> 1) << 16 | yr << 24);
}

void yuvinterpolaterow(const uint8_t *row, uint8_t *out, int count)
{
    for (int i = 0; i < count; i++)
        interpolate(ld32(row + 4 * i), ld32(row + 4 * i + 4), out + 8 * i);
}

void yuvinterpolaterows(const uint8_t *row, const uint8_t *next, uint8_t *out, int count)
{
    for (int i = 0; i < count; i++)
        interpolate(average(ld32(row + 4 * i), ld32(next + 4 * i)),
                    average(ld32(row + 4 * i + 4), ld32(next + 4 * i + 4)), out + 8 * i);
}

void yuvtoyuy2row(const uint8_t *row, uint8_t *target, int pairs)
{
    if (yuvvideorange[127] == 0)
        makevideorange();
    for (int i = 0; i < pairs; i++) {
        uint32_t w = ld32(row + 4 * i);
        target[4 * i] = yuvvideorange[(w >> 24) & 0x7F];
        target[4 * i + 1] = yuvvideorange[(w >> 8) & 0x7F];
        target[4 * i + 2] = yuvvideorange[(w >> 16) & 0x7F];
        target[4 * i + 3] = yuvvideorange[w & 0x7F];
    }
}

// A mode-3 row through the interpolation buffer, in pieces that fit it.
static void interpolatedrow(const uint8_t *row, const uint8_t *next, uint8_t *target, int pairs)
{
    uint8_t buffer[MOVIEDRAW_ROWBUFFER * 4];
    for (int done = 0; done < pairs - 1;) {
        int n = std::min(pairs - 1 - done, (int)MOVIEDRAW_ROWBUFFER / 2);
        if (next == nullptr)
            yuvinterpolaterow(row + 4 * done, buffer, n);
        else
            yuvinterpolaterows(row + 4 * done, next + 4 * done, buffer, n);
        yuvrow(buffer, target + 8 * done, 2 * n);
        done += n;
    }
}

int drawmovieframe(int x, int y, const uint8_t *frame, int width, int height, int mode)
{
    if (mode < MOVIEDRAW_SINGLE || mode > MOVIEDRAW_INTERPOLATE)
        return -1;
    const WINDOWSTRUCT &w = windowcurrent;
    if (w.bpp != 15 && w.bpp != 16)
        return -2;
    if (frame == nullptr || width < 2 || height < 1 || w.width <= 0 || w.height <= 0)
        return 0;
    makeyuvtables(w.bpp);
    const int64_t s = mode == MOVIEDRAW_SINGLE ? 1 : 2;
    const int64_t rowbytes = (int64_t)width * 2;
    // Every target pair is one aligned 32-bit store: an even column, or the
    // odd one when the window's first pixel is not 4-aligned.
    int64_t left = x & ~1;
    if (((uintptr_t)(w.picture + w.rowtable[0] + w.columntable[0]) & 3) != 0)
        left += 1;
    int64_t top = y;
    const int64_t right = std::min(left + s * width, (int64_t)w.maxx);
    const int64_t bottom = std::min(top + s * height, (int64_t)w.maxy);
    int64_t firstpair = 0, firstrow = 0;
    if (left < w.minx) {
        firstpair = (w.minx - left + 2 * s - 1) / (2 * s);
        left += firstpair * 2 * s;
    }
    if (top < w.miny) {
        firstrow = (w.miny - top + s - 1) / s;
        top += firstrow * s;
    }
    const int64_t pairs = std::min((right - left) / (2 * s), (int64_t)width / 2 - firstpair);
    const int64_t rows = std::min((bottom - top + s - 1) / s, (int64_t)height - firstrow);
    if (pairs < 2 || rows <= 0)
        return 0;
    const uint8_t *source = frame + firstrow * rowbytes + 4 * firstpair;
    auto target = [&](int64_t row) { return w.picture + w.rowtable[top + row] + w.columntable[left]; };
    auto sourcerow = [&](int64_t r) { return source + r * rowbytes; };

    for (int64_t r = 0; r < rows; r++) {
        switch (mode) {
        case MOVIEDRAW_SINGLE: yuvrow(sourcerow(r), target(r), (int)pairs); break;
        case MOVIEDRAW_INTERPOLATE: interpolatedrow(sourcerow(r), nullptr, target(2 * r), (int)pairs); break;
        default: yuvrowdouble(sourcerow(r), target(2 * r), (int)pairs); break;
        }
    }
    if (mode < MOVIEDRAW_AVERAGE)
        return 0;
    // The rows between: first let other threads at the display when the
    // picture is large; without the surface back there is no second pass.
    if (4 * pairs * 2 * rows > MOVIEDRAW_YIELDAREA && windowcurrent.surface != nullptr &&
        windowhooks.relock != nullptr && !windowhooks.relock())
        return 0;
    for (int64_t r = 0; r + 1 < rows; r++) {
        if (mode == MOVIEDRAW_AVERAGE)
            yuvrowaverage(sourcerow(r), sourcerow(r + 1), target(2 * r + 1), (int)pairs);
        else
            interpolatedrow(sourcerow(r), sourcerow(r + 1), target(2 * r + 1), (int)pairs);
    }
    return 0;
}

// The test encoder of the movie frame format.
#include "tools/datakit/movie.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "lib/gfx/movie.h"
#include "lib/gfx/pixio.h"

namespace {

// Bits written most significant first into 16-bit little-endian words.
struct BITWRITER {
    std::vector<uint8_t> out;
    uint32_t word = 0;
    int bits = 0;
    void put(uint32_t value, int n)
    {
        for (int i = n - 1; i >= 0; i--) {
            word = word << 1 | ((value >> i) & 1);
            if (++bits == 16) {
                out.push_back((uint8_t)word);
                out.push_back((uint8_t)(word >> 8));
                word = 0;
                bits = 0;
            }
        }
    }
    std::vector<uint8_t> finish()
    {
        if (bits > 0)
            put(0, 16 - bits);
        return out;
    }
};

// A picture's samples, addressed by pixel.
struct PICTURE {
    const uint8_t *p;
    int width;
    uint32_t word(int x, int y) const { return ld32(p + ((int64_t)y * width + (x & ~1)) * 2); }
    int y(int x, int yy) const { return (int)((word(x, yy) >> (x & 1 ? 16 : 24)) & 0x7F); }
    // Chroma of the pair holding pixel column 2 * pair, on line y.
    int u(int pair, int yy) const { return (int)((word(2 * pair, yy) >> 8) & 0x7F); }
    int v(int pair, int yy) const { return (int)(word(2 * pair, yy) & 0x7F); }
};

// An 8 x 8 block of samples.
struct BLOCK {
    int s[8][8];
};

// The six blocks of the macroblock at (mx, my): four luma, U, V; chroma
// from the even line of each line pair, shifted by (dx, dy) when given.
static void macroblocks(const PICTURE &pic, int mx, int my, int dx, int dy, BLOCK out[6])
{
    for (int b = 0; b < 4; b++)
        for (int j = 0; j < 8; j++)
            for (int i = 0; i < 8; i++)
                out[b].s[j][i] = pic.y(mx + (b & 1) * 8 + i + dx, my + (b >> 1) * 8 + j + dy);
    for (int j = 0; j < 8; j++)
        for (int i = 0; i < 8; i++) {
            out[4].s[j][i] = pic.u(mx / 2 + i + (dx >> 1), my + dy + 2 * j);
            out[5].s[j][i] = pic.v(mx / 2 + i + (dx >> 1), my + dy + 2 * j);
        }
}

static void putmotion(BITWRITER &w, int v)
{
    if (v == 0)
        w.put(0, 1);
    else if (v > 0)
        w.put(0x20 | (uint32_t)(v - 1), 6); // 10 vvvv
    else
        w.put(0x30 | (uint32_t)(v + 16), 6); // 11 vvvv
}

// The orthonormal 8 x 8 forward transform of a block, centred on 0 and
// lifted by half a step: the decoder takes the integer part of its
// samples, so the half makes that a rounding.
static void forwarddct(const BLOCK &b, double out[64])
{
    static double basis[8][8];
    static bool made;
    if (!made) {
        for (int k = 0; k < 8; k++)
            for (int x = 0; x < 8; x++)
                basis[k][x] = (k == 0 ? std::sqrt(0.125) : 0.5) * std::cos((2 * x + 1) * k * std::numbers::pi / 16.0);
        made = true;
    }
    for (int v = 0; v < 8; v++)
        for (int u = 0; u < 8; u++) {
            double sum = 0;
            for (int y = 0; y < 8; y++)
                for (int x = 0; x < 8; x++)
                    sum += (b.s[y][x] - 64 + 0.5) * basis[u][x] * basis[v][y];
            out[v * 8 + u] = sum;
        }
}

static void putcodedblock(BITWRITER &w, const BLOCK &b, int quantiser)
{
    double f[64];
    forwarddct(b, f);
    // The decoder's sample is DC / 2 for a flat block, and an AC level
    // stands for level x q x matrix / 16 of the orthonormal coefficient.
    int dc = std::clamp((int)std::lround(f[0] / 4.0), -128, 127);
    w.put((uint32_t)dc & 0xFF, 8);
    int run = 0;
    for (int position = 1; position < MOVIE_COEFFICIENTS; position++) {
        int at = moviezigzag[position];
        int level = quantiser == 0 ? 0 : (int)std::lround(16.0 * f[at] / (quantiser * movieintramatrix[at]));
        level = std::clamp(level, -512, 511);
        if (level == 0) {
            run++;
            continue;
        }
        const MOVIECODESTRUCT *code = nullptr;
        for (const MOVIECODESTRUCT &c : moviecodes)
            if (c.run == run && c.level == std::abs(level))
                code = &c;
        if (code != nullptr) {
            w.put(code->bits, code->length);
            w.put(level < 0 ? 1 : 0, 1);
        } else {
            w.put(1, 6); // escape
            w.put((uint32_t)level & 1023, 10);
            w.put((uint32_t)run, 6);
        }
        run = 0;
    }
    w.put(2, 2); // end of block
}

// The squared error of a block copied with an offset, and the offset that
// suits it best.
static long copyerror(const BLOCK &source, const BLOCK &copy, int *offset)
{
    long sum = 0;
    for (int j = 0; j < 8; j++)
        for (int i = 0; i < 8; i++)
            sum += source.s[j][i] - copy.s[j][i];
    *offset = std::clamp((int)std::lround(sum / 64.0), -16, 16);
    long error = 0;
    for (int j = 0; j < 8; j++)
        for (int i = 0; i < 8; i++) {
            int d = source.s[j][i] - std::clamp(copy.s[j][i] + *offset, 0, 127);
            error += d * d;
        }
    return error;
}

} // namespace

std::vector<uint8_t> KIT_MoviePicture(int width, int height, int t)
{
    std::vector<uint8_t> out((size_t)width * height * 2);
    const int sx = 8 + 2 * t, sy = 6 + t;                    // the square's corner
    const int cx = width - 20 - 3 * t, cy = height / 2 + t; // the disc's centre
    for (int y = 0; y < height; y++)
        for (int pair = 0; pair < width / 2; pair++) {
            int yy[2];
            for (int k = 0; k < 2; k++) {
                int x = 2 * pair + k;
                int v = 20 + (x * 70) / width + (y * 30) / height;
                if (x >= sx && x < sx + 14 && y >= sy && y < sy + 12)
                    v = 118;
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 64)
                    v = 8;
                yy[k] = std::clamp(v, 0, 127);
            }
            // Chroma belongs to the line pair.
            int line = y & ~1;
            int u = 64 + (2 * pair * 40) / width - 20, v = 64 + (line * 40) / height - 20;
            st32(out.data() + ((size_t)y * width + 2 * pair) * 2,
                 (uint32_t)v | (uint32_t)u << 8 | (uint32_t)yy[1] << 16 | (uint32_t)yy[0] << 24);
        }
    return out;
}

std::vector<uint8_t> KIT_EncodeMovieFrame(const uint8_t *source, const uint8_t *reference, int width, int height,
                                          int quantiser)
{
    BITWRITER w;
    const PICTURE src{source, width}, ref{reference, width};
    for (int my = 0; my < height; my += MOVIE_MACROBLOCK)
        for (int mx = 0; mx < width; mx += MOVIE_MACROBLOCK) {
            BLOCK blocks[6];
            macroblocks(src, mx, my, 0, 0, blocks);
            if (reference == nullptr) {
                for (const BLOCK &b : blocks)
                    putcodedblock(w, b, quantiser);
                continue;
            }
            // The vector whose copy of the luma is closest, among those
            // that keep the reference area inside the picture.
            int bestdx = 0, bestdy = 0;
            long best = -1;
            for (int dy = -8; dy <= 8; dy++)
                for (int dx = -8; dx <= 8; dx++) {
                    if (mx + dx < 0 || my + dy < 0 || mx + dx + 16 > width || my + dy + 16 > height)
                        continue;
                    long sad = 0;
                    for (int y = 0; y < 16; y++)
                        for (int x = 0; x < 16; x++)
                            sad += std::abs(src.y(mx + x, my + y) - ref.y(mx + dx + x, my + dy + y));
                    if (best < 0 || sad < best || (sad == best && std::abs(dx) + std::abs(dy) < std::abs(bestdx) + std::abs(bestdy)))
                        best = sad, bestdx = dx, bestdy = dy;
                }
            BLOCK copies[6];
            macroblocks(ref, mx, my, bestdx, bestdy, copies);
            int offsets[6], mask = 0;
            // A block is copied when that costs little next to the
            // quantiser's own error.
            const long threshold = 64L * std::max(4, quantiser * quantiser);
            for (int b = 0; b < 6; b++)
                if (copyerror(blocks[b], copies[b], &offsets[b]) <= threshold)
                    mask |= 1 << b;
            if (mask == 0) {
                w.put(0, 2);
            } else {
                if (mask == 63) {
                    w.put(1, 1);
                } else {
                    w.put(1, 2);
                    w.put((uint32_t)mask, 6);
                }
                putmotion(w, bestdx);
                putmotion(w, bestdy);
            }
            for (int b = 0; b < 6; b++) {
                if (mask & (1 << b))
                    putmotion(w, offsets[b]);
                else
                    putcodedblock(w, blocks[b], quantiser);
            }
        }
    return w.finish();
}

int KIT_DecodeMovieFrame(const std::vector<uint8_t> &data, const uint8_t *reference, uint8_t *out, int width,
                         int height, int quantiser)
{
    if (!startmovieframe(data.data(), (int32_t)data.size(), reference == nullptr ? MOVIE_KEYFRAME : 1, quantiser,
                         width, height))
        return 0;
    for (int my = 0; my < height; my += MOVIE_MACROBLOCK)
        for (int mx = 0; mx < width; mx += MOVIE_MACROBLOCK) {
            size_t o = ((size_t)my * width + mx) * 2;
            if (!decodemacroblock(reference != nullptr ? reference + o : nullptr, out + o, width))
                return 0;
        }
    return 1;
}

std::vector<std::vector<uint8_t>> KIT_EncodeMovieClip(const std::vector<std::vector<uint8_t>> &pictures, int width,
                                                      int height, int quantiser,
                                                      std::vector<std::vector<uint8_t>> *decoded)
{
    std::vector<std::vector<uint8_t>> frames;
    std::vector<uint8_t> previous, current((size_t)width * height * 2);
    for (const std::vector<uint8_t> &p : pictures) {
        const uint8_t *reference = previous.empty() ? nullptr : previous.data();
        frames.push_back(KIT_EncodeMovieFrame(p.data(), reference, width, height, quantiser));
        KIT_DecodeMovieFrame(frames.back(), reference, current.data(), width, height, quantiser);
        if (decoded != nullptr)
            decoded->push_back(current);
        previous = current;
    }
    return frames;
}

double KIT_MoviePSNR(const uint8_t *a, const uint8_t *b, int width, int height)
{
    double sum = 0;
    size_t n = (size_t)width * height * 2;
    for (size_t i = 0; i < n; i++) {
        double d = (double)(a[i] & 0x7F) - (double)(b[i] & 0x7F);
        sum += d * d;
    }
    if (sum == 0)
        return 99.0;
    return 10.0 * std::log10(127.0 * 127.0 / (sum / (double)n));
}

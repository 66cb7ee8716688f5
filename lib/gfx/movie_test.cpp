// Movie frame decoding: hand-made bit streams for the format's corners, the
// transform against the orthonormal inverse DCT, and clips made by the data
// kit's encoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "lib/gfx/movie.h"
#include "lib/gfx/pixio.h"
#include "tools/datakit/movie.h"

namespace {

// Bits most significant first, in 16-bit little-endian words.
struct BITS {
    std::vector<uint8_t> bytes;
    uint32_t word = 0;
    int n = 0;
    BITS &put(const std::string &text)
    {
        for (char c : text) {
            if (c == ' ')
                continue;
            word = word << 1 | (c == '1');
            if (++n == 16) {
                bytes.push_back((uint8_t)word);
                bytes.push_back((uint8_t)(word >> 8));
                word = n = 0;
            }
        }
        return *this;
    }
    BITS &put(uint32_t v, int count)
    {
        for (int i = count - 1; i >= 0; i--)
            put((v >> i) & 1 ? "1" : "0");
        return *this;
    }
    std::vector<uint8_t> done()
    {
        while (n != 0)
            put("0");
        return bytes;
    }
};

struct SAMPLES {
    int y[16][16], u[8][8], v[8][8];
};

// The samples of the macroblock at the start of a 16-wide frame.
SAMPLES readmacroblock(const std::vector<uint8_t> &frame)
{
    SAMPLES s;
    for (int line = 0; line < 16; line++)
        for (int p = 0; p < 8; p++) {
            uint32_t w = ld32(frame.data() + (line * 16 + 2 * p) * 2);
            s.y[line][2 * p] = (int)(w >> 24);
            s.y[line][2 * p + 1] = (int)((w >> 16) & 0xFF);
            if (line % 2 == 0) {
                s.u[line / 2][p] = (int)((w >> 8) & 0xFF);
                s.v[line / 2][p] = (int)(w & 0xFF);
            } else {
                EXPECT_EQ((int)((w >> 8) & 0xFF), s.u[line / 2][p]) << "chroma repeats on the pair's second line";
            }
        }
    return s;
}

std::vector<uint8_t> flatpicture(int width, int height, uint32_t word)
{
    std::vector<uint8_t> p((size_t)width * height * 2);
    for (size_t i = 0; i < p.size(); i += 4)
        st32(p.data() + i, word);
    return p;
}

// One 16 x 16 frame from a bit stream; 1 when it decoded.
int decode16(const std::vector<uint8_t> &bits, int kind, const std::vector<uint8_t> *reference,
             std::vector<uint8_t> &out, int quantiser = 4)
{
    if (!startmovieframe(bits.data(), (int32_t)bits.size(), kind, quantiser, 16, 16))
        return 0;
    return decodemacroblock(reference != nullptr ? reference->data() : nullptr, out.data(), 16);
}

} // namespace

TEST(MovieTables, StandardTablesAndScale)
{
    std::vector<uint8_t> out(512);
    startmovieframe(out.data(), 0, 0, 1, 16, 16);
    const int scale[8] = {8192, 5906, 6270, 6967, 8192, 10426, 15137, 29692};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(moviescale[i], scale[i]) << i;
        EXPECT_EQ(moviescale[8 * i], scale[i]) << i;
    }
    const uint8_t firstrow[8] = {8, 16, 19, 22, 26, 27, 29, 34};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(movieintramatrix[i], firstrow[i]);
    bool seen[64] = {};
    for (uint8_t z : moviezigzag)
        seen[z] = true;
    EXPECT_EQ(std::count(seen, seen + 64, true), 64);
    EXPECT_EQ(moviezigzag[2], 8);
    // The codes form a prefix code with end-of-block and escape, leaving
    // only the all-zero 12-bit prefix unused.
    double kraft = 1.0 / 4 + 1.0 / 64;
    for (const MOVIECODESTRUCT &c : moviecodes)
        kraft += std::ldexp(1.0, -c.length);
    EXPECT_DOUBLE_EQ(kraft, 1.0 - std::ldexp(1.0, -12));
}

TEST(MovieTransform, MatchesOrthonormalInverse)
{
    // Coefficients A of the orthonormal transform enter prescaled; the
    // output is 8 x the orthonormal inverse, in 16.16.
    std::vector<uint8_t> unused(4);
    startmovieframe(unused.data(), 0, 0, 1, 16, 16); // makes the tables
    uint32_t seed = 1;
    auto random = [&]() {
        seed = seed * 1103515245u + 12345u;
        return (double)((seed >> 8) % 2001) / 10.0 - 100.0;
    };
    double worst = 0;
    for (int trial = 0; trial < 200; trial++) {
        double a[64];
        int64_t block[64];
        for (int i = 0; i < 64; i++) {
            a[i] = trial % 4 == 0 && i > 9 ? 0 : random() / (1 + i / 8 + i % 8);
            block[i] = std::llround(a[i] * 65536.0 * moviescale[i] / 8192.0);
        }
        movieidct(block);
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++) {
                double sum = 0;
                for (int v = 0; v < 8; v++)
                    for (int u = 0; u < 8; u++)
                        sum += (u ? 0.5 : std::sqrt(0.125)) * (v ? 0.5 : std::sqrt(0.125)) * a[v * 8 + u] *
                               std::cos((2 * x + 1) * u * std::numbers::pi / 16) *
                               std::cos((2 * y + 1) * v * std::numbers::pi / 16);
                worst = std::max(worst, std::fabs(block[y * 8 + x] / 65536.0 - 8 * sum));
            }
    }
    EXPECT_LT(worst, 0.05); // the single-precision rotation constants

    // A block of DC alone repeats its value exactly.
    int64_t flat[64] = {};
    flat[0] = 12345678;
    movieidct(flat);
    for (int64_t v : flat)
        EXPECT_EQ(v, 12345678);
}

TEST(MovieDecode, FlatBlocks)
{
    struct {
        const char *dc;
        int sample;
    } cases[] = {{"00000000", 64}, {"10000000", 0}, {"01111111", 127}, {"00010100", 74}, {"11111111", 63}};
    for (auto &c : cases) {
        BITS b;
        for (int block = 0; block < 6; block++)
            b.put(c.dc).put("10");
        std::vector<uint8_t> out(512, 0xEE);
        ASSERT_EQ(decode16(b.done(), MOVIE_KEYFRAME, nullptr, out), 1) << c.dc;
        SAMPLES s = readmacroblock(out);
        for (int j = 0; j < 16; j++)
            for (int i = 0; i < 16; i++)
                ASSERT_EQ(s.y[j][i], c.sample) << c.dc;
        EXPECT_EQ(s.u[3][5], c.sample);
        EXPECT_EQ(s.v[7][0], c.sample);
    }
}

TEST(MovieDecode, CopiedBlocksAndMotionCodes)
{
    // A picture in the frame format: chroma repeated on both lines of a pair.
    std::vector<uint8_t> reference(512);
    for (size_t i = 0; i < reference.size(); i++)
        reference[i] = (uint8_t)((i * 37 + 11) & 0x7F);
    for (int line = 1; line < 16; line += 2)
        for (int p = 0; p < 8; p++)
            for (int k = 0; k < 2; k++)
                reference[(line * 16 + 2 * p) * 2 + k] = reference[((line - 1) * 16 + 2 * p) * 2 + k];
    // Header 1, vector (0, 0), six offsets 0: the reference exactly.
    std::vector<uint8_t> out(512);
    ASSERT_EQ(decode16(BITS().put("1 0 0 000000").done(), 1, &reference, out), 1);
    EXPECT_EQ(out, reference);

    // Offsets through each motion code: 0, 1, 16, -16, -1 over samples 64;
    // 16 over 120 clamps at 127.
    struct {
        const char *code;
        int base, expected;
    } cases[] = {{"0", 64, 64}, {"100000", 64, 65}, {"101111", 64, 80}, {"110000", 64, 48},
                 {"111111", 64, 63}, {"101111", 120, 127}, {"110000", 5, 0}};
    for (auto &c : cases) {
        std::vector<uint8_t> flat = flatpicture(16, 16, 0x01010101u * (uint32_t)c.base);
        BITS b;
        b.put("1 0 0"); // all six copied, vector (0, 0)
        for (int block = 0; block < 6; block++)
            b.put(c.code);
        ASSERT_EQ(decode16(b.done(), 1, &flat, out), 1) << c.code;
        SAMPLES s = readmacroblock(out);
        EXPECT_EQ(s.y[9][4], c.expected) << c.code;
        EXPECT_EQ(s.u[2][2], c.expected) << c.code;
    }

    // Header 01 with a block mask: only the chosen blocks are copied.
    std::vector<uint8_t> grey = flatpicture(16, 16, 0x50505050u);
    BITS b;
    b.put("01").put(0x12, 6).put("0 0"); // top-right luma and U copied
    for (int block = 0; block < 6; block++) {
        if (block == 1 || block == 4)
            b.put("0");
        else
            b.put("00000000 10");
    }
    ASSERT_EQ(decode16(b.done(), 1, &grey, out), 1);
    SAMPLES s = readmacroblock(out);
    EXPECT_EQ(s.y[0][0], 64);
    EXPECT_EQ(s.y[0][8], 0x50);
    EXPECT_EQ(s.u[0][0], 0x50);
    EXPECT_EQ(s.v[0][0], 64);
    // Header 00 copies nothing and has no vector.
    BITS none;
    none.put("00");
    for (int block = 0; block < 6; block++)
        none.put("00000000 10");
    ASSERT_EQ(decode16(none.done(), 1, &grey, out), 1);
    EXPECT_EQ(readmacroblock(out).y[5][5], 64);
}

TEST(MovieDecode, MotionPastTheEdgesTakesEdgePixels)
{
    // A 32 x 32 frame; the first macroblock copied from (-16, -16).
    std::vector<uint8_t> reference(32 * 32 * 2), out(32 * 32 * 2);
    for (size_t i = 0; i < reference.size(); i++)
        reference[i] = (uint8_t)((i * 13 + 5) & 0x7F);
    std::vector<uint8_t> bits = BITS().put("1 110000 110000 000000").done();
    ASSERT_EQ(startmovieframe(bits.data(), (int32_t)bits.size(), 1, 4, 32, 32), 1);
    ASSERT_EQ(decodemacroblock(reference.data(), out.data(), 32), 1);
    uint32_t corner = ld32(reference.data());
    for (int line = 0; line < 16; line++)
        for (int p = 0; p < 8; p++) {
            uint32_t w = ld32(out.data() + (line * 32 + 2 * p) * 2);
            ASSERT_EQ(w >> 16, (corner >> 24) * 0x101u) << line << "," << p; // both pixels as the corner's left
            ASSERT_EQ(w & 0xFFFF, corner & 0xFFFF);
        }
}

TEST(MovieDecode, LongRunsStayOnTheLastCoefficient)
{
    // Two escapes running past position 63 both land on it: the second
    // wins, as if it were alone.
    std::vector<uint8_t> a(512), b(512);
    BITS twice, once;
    for (int block = 0; block < 6; block++) {
        twice.put("00000000 000001").put(40, 10).put(62, 6).put("000001").put(1023, 10).put(9, 6).put("10");
        once.put("00000000 000001").put(1023, 10).put(62, 6).put("10");
    }
    ASSERT_EQ(decode16(twice.done(), MOVIE_KEYFRAME, nullptr, a), 1);
    ASSERT_EQ(decode16(once.done(), MOVIE_KEYFRAME, nullptr, b), 1);
    EXPECT_EQ(a, b);
}

TEST(MovieDecode, BadStreamsFailCleanly)
{
    std::vector<uint8_t> out(512, 0xEE), untouched(512, 0xEE);
    // The unused all-zero code.
    EXPECT_EQ(decode16(BITS().put("00000000 0000000000000000").done(), MOVIE_KEYFRAME, nullptr, out), 0);
    EXPECT_EQ(out, untouched);
    // A later macroblock of a failed frame fails too.
    EXPECT_EQ(decodemacroblock(nullptr, out.data(), 16), 0);
    // Copies without a reference; frames of sizes or scales not decodable.
    EXPECT_EQ(decode16(BITS().put("1 0 0 000000").done(), 1, nullptr, out), 0);
    std::vector<uint8_t> data(64);
    EXPECT_EQ(startmovieframe(data.data(), 64, 0, 4, 24, 16), 0);
    EXPECT_EQ(startmovieframe(data.data(), 64, 0, 256, 16, 16), 0);
    EXPECT_EQ(startmovieframe(data.data(), -1, 0, 4, 16, 16), 0);
    EXPECT_EQ(startmovieframe(nullptr, 0, 0, 4, 16, 16), 0);
    // More macroblocks than the frame has, or another row length.
    BITS flat;
    for (int mb = 0; mb < 2; mb++)
        for (int block = 0; block < 6; block++)
            flat.put("00000000 10");
    std::vector<uint8_t> bits = flat.done();
    ASSERT_EQ(startmovieframe(bits.data(), (int32_t)bits.size(), 0, 4, 16, 16), 1);
    EXPECT_EQ(decodemacroblock(nullptr, out.data(), 16), 1);
    EXPECT_EQ(decodemacroblock(nullptr, out.data(), 16), 0);
    ASSERT_EQ(startmovieframe(bits.data(), (int32_t)bits.size(), 0, 4, 16, 16), 1);
    EXPECT_EQ(decodemacroblock(nullptr, out.data(), 32), 0);
}

struct MovieClip : ::testing::Test {
    static constexpr int W = 64, H = 48, FRAMES = 6, Q = 4;
    std::vector<std::vector<uint8_t>> pictures, frames, decoded;
    void SetUp() override
    {
        for (int t = 0; t < FRAMES; t++)
            pictures.push_back(KIT_MoviePicture(W, H, t));
        frames = KIT_EncodeMovieClip(pictures, W, H, Q, &decoded);
    }
};

TEST_F(MovieClip, DecodesCloseToItsSource)
{
    // Stated quality of the kit's clip at quantiser 4: at least 38 dB PSNR
    // on every frame, key and predicted.
    ASSERT_EQ(decoded.size(), (size_t)FRAMES);
    for (int t = 0; t < FRAMES; t++) {
        double psnr = KIT_MoviePSNR(decoded[t].data(), pictures[t].data(), W, H);
        EXPECT_GE(psnr, 38.0) << "frame " << t;
    }
    // Predicted frames are well below the key frame: blocks were copied.
    for (int t = 1; t < FRAMES; t++)
        EXPECT_LT(frames[t].size() * 10, frames[0].size() * 6) << "frame " << t;
    // Decoding again gives the same pictures.
    std::vector<uint8_t> again(W * H * 2);
    ASSERT_EQ(KIT_DecodeMovieFrame(frames[3], decoded[2].data(), again.data(), W, H, Q), 1);
    EXPECT_EQ(again, decoded[3]);
}

TEST_F(MovieClip, TruncatedFramesFail)
{
    for (int t : {0, 2}) {
        const uint8_t *reference = t == 0 ? nullptr : decoded[t - 1].data();
        for (size_t cut = 0; cut < frames[t].size(); cut++) {
            std::vector<uint8_t> shorter(frames[t].begin(), frames[t].begin() + (long)cut);
            std::vector<uint8_t> out(W * H * 2, 0);
            EXPECT_EQ(KIT_DecodeMovieFrame(shorter, reference, out.data(), W, H, Q), 0) << "frame " << t << " cut " << cut;
        }
    }
}

TEST_F(MovieClip, CorruptedFramesDecodeOrFailWithinTheFrame)
{
    uint32_t seed = 9;
    for (int trial = 0; trial < 300; trial++) {
        int t = trial % FRAMES;
        std::vector<uint8_t> bad = frames[t];
        for (int k = 0; k < 3; k++) {
            seed = seed * 1664525u + 1013904223u;
            bad[(seed >> 8) % bad.size()] ^= (uint8_t)(1u << ((seed >> 4) % 8));
        }
        // The frame buffer has guard bytes on both sides that must survive.
        std::vector<uint8_t> buffer(W * H * 2 + 64, 0xA5);
        std::fill(buffer.begin() + 32, buffer.end() - 32, 0);
        const uint8_t *reference = t == 0 ? nullptr : decoded[t - 1].data();
        KIT_DecodeMovieFrame(bad, reference, buffer.data() + 32, W, H, Q);
        for (int g = 0; g < 32; g++) {
            ASSERT_EQ(buffer[g], 0xA5);
            ASSERT_EQ(buffer[buffer.size() - 1 - g], 0xA5);
        }
        for (size_t i = 32; i < buffer.size() - 32; i += 4)
            ASSERT_EQ(buffer[i] & 0x80, 0) << "samples stay 7-bit";
    }
}

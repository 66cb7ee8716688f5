// The ADPCM and speech codecs against direct formulas and a reference IMA
// decoder written here from the published tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "lib/mix/mix.h"

namespace {

class Codec : public ::testing::Test {
protected:
    alignas(16) uint8_t state[4096];
    SNDCODECREAD read = nullptr;
    SNDCODECPOS position = nullptr;
    std::vector<float> out = std::vector<float>(4096);
    void SetUp() override
    {
        iSNDmixinit(0x0808, nullptr);
        sndmixer.databytes = -1;
        sndstreamfetch = nullptr;
    }
    void start(int entry, const void *data, int frames, int loopstart = -1, int loopend = -1)
    {
        sndmixroutines.codecstart[entry](state, data, frames, loopstart, loopend, &read, &position);
    }
    int get(int n)
    {
        float *o = out.data();
        return read(state, n, &o);
    }
};

// ------------------------------------------------------------ IMA

int referenceima(int *predictor, int *index, int nibble)
{
    static const int steps[89] = {
        7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
        31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
        130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
        544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
        2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
        9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    static const int indexes[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
    int step = steps[*index];
    int diff = step >> 3;
    if (nibble & 4)
        diff += step;
    if (nibble & 2)
        diff += step >> 1;
    if (nibble & 1)
        diff += step >> 2;
    *predictor += (nibble & 8) ? -diff : diff;
    *predictor = *predictor > 32767 ? 32767 : *predictor < -32768 ? -32768 : *predictor;
    *index += indexes[nibble];
    *index = *index < 0 ? 0 : *index > 88 ? 88 : *index;
    return *predictor;
}

TEST_F(Codec, ImaIsBitExactAgainstTheReferenceMonoAndStereo)
{
    std::vector<uint8_t> data(1500);
    uint32_t x = 12345;
    for (uint8_t &b : data) {
        x = x * 1103515245u + 12345u;
        b = (uint8_t)(x >> 16);
    }
    // Mono: two samples a byte, the high nibble first.
    int mismatches = 0;
    start(SNDCODEC_IMAMONO, data.data(), 3000);
    int predictor = 0, index = 0;
    for (int n = 0; n < 3000; n += 250) {
        ASSERT_EQ(get(250), 0);
        for (int k = 0; k < 250; k++) {
            int s = n + k;
            int nibble = (s & 1) ? data[(size_t)s / 2] & 15 : data[(size_t)s / 2] >> 4;
            mismatches += out[(size_t)k] != (float)referenceima(&predictor, &index, nibble);
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(get(16), -1);
    // Stereo: one frame a byte, left high, right low.
    start(SNDCODEC_IMASTEREO, data.data(), 1500);
    int pl = 0, il = 0, pr = 0, ir = 0;
    ASSERT_EQ(get(1500), 0);
    mismatches = 0;
    for (int f = 0; f < 1500; f++) {
        mismatches += out[2 * (size_t)f] != (float)referenceima(&pl, &il, data[(size_t)f] >> 4);
        mismatches += out[2 * (size_t)f + 1] != (float)referenceima(&pr, &ir, data[(size_t)f] & 15);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(Codec, ImaEdges)
{
    EXPECT_EQ(iSNDimadifference(88, 7), 61436);
    EXPECT_EQ(iSNDimadifference(88, 15), -61436);
    // Nibble order: 0x1F gives nibble 1's sample, then nibble 15's.
    uint8_t byte = 0x1F;
    start(SNDCODEC_IMAMONO, &byte, 2);
    ASSERT_EQ(get(2), 0);
    int p = 0, i = 0;
    EXPECT_EQ(out[0], (float)referenceima(&p, &i, 1));
    EXPECT_EQ(out[1], (float)referenceima(&p, &i, 15));
}

// A stream codec's chunk source: one chunk, then none, then the end.
std::vector<uint8_t> streamchunk;
int fetches;
int onechunk(const void **chunk, int *frames)
{
    fetches++;
    if (fetches == 1) {
        *chunk = streamchunk.data();
        *frames = 8;
        sndstreamchunkbytes = (int32_t)streamchunk.size();
        return 0;
    }
    if (fetches == 2)
        return 1;
    *chunk = nullptr;
    return 0;
}

TEST_F(Codec, ImaStreamHeaderIsClampedAndTheStreamEnds)
{
    // Predictor 32000, index 200 (outside the table): the index plays as 88.
    streamchunk = {0x00, 0x7D, 200, 0, 0, 0, 0, 0, 0x77, 0x77, 0x77, 0x77};
    fetches = 0;
    sndstreamfetch = onechunk;
    start(SNDCODEC_IMAMONO + 2, nullptr, 0);
    ASSERT_EQ(get(10), 0);
    EXPECT_EQ(out[0], 32767.0f); // 32000 + 61436 clamps
    EXPECT_EQ(out[7], 32767.0f);
    EXPECT_EQ(out[8], 0.0f); // no chunk ready: silence
    EXPECT_EQ(get(4), 0);
    EXPECT_EQ(get(4), -1); // the stream ended
}

// ------------------------------------------------------------ kind 7

TEST_F(Codec, BlockAdpcmEdges)
{
    // Filter 0 ignores the history: nibble 1 at shift 0 is 4096, nibble 0 is 0.
    uint8_t block[15] = {0x00};
    memset(block + 1, 0x10, 14);
    start(SNDCODEC_XAMONO, block, 28);
    ASSERT_EQ(get(28), 0);
    for (int i = 0; i < 28; i++)
        EXPECT_EQ(out[(size_t)i], i % 2 == 0 ? 4096.0f : 0.0f) << i;

    // Filter 1, constant nibble 0: each sample 60/64 of the one before.
    uint8_t decay[30] = {0x10, 0x70}; // first block: a 7 << 12 start
    decay[15] = 0x10;                 // second block: filter 1, all zeros
    start(SNDCODEC_XAMONO, decay, 56);
    ASSERT_EQ(get(56), 0);
    float s1 = out[27], s2 = out[26];
    for (int i = 28; i < 56; i++) {
        float want = 60.0f / 64.0f * s1;
        EXPECT_EQ(out[(size_t)i], want) << i;
        s2 = s1;
        s1 = want;
    }
    (void)s2;

    // 30 samples read 256 at a time: two blocks, 30 samples and 226 zeros,
    // then the end.
    std::vector<uint8_t> two(30, 0x11);
    two[0] = two[15] = 0x00;
    start(SNDCODEC_XAMONO, two.data(), 30);
    ASSERT_EQ(get(256), 0);
    EXPECT_NE(out[29], 0.0f);
    for (int i = 30; i < 256; i++)
        ASSERT_EQ(out[(size_t)i], 0.0f);
    EXPECT_EQ(position(state), 30);
    EXPECT_EQ(get(256), -1);
}

TEST_F(Codec, BlockAdpcmFollowsItsFormulaAndClampsDamagedHeaders)
{
    const float K1[4] = {0.0f, 60.0f / 64.0f, 115.0f / 64.0f, 98.0f / 64.0f};
    const float K2[4] = {0.0f, 0.0f, -52.0f / 64.0f, -55.0f / 64.0f};
    struct {
        uint8_t header;
        int filter, shift;
    } cases[] = {{0x2C, 2, 12}, {0x34, 3, 4}, {0x19, 1, 9}, {0xF0, 3, 0}, {0x0F, 0, 12}, {0x7D, 3, 12}};
    for (auto c : cases) {
        uint8_t block[15];
        block[0] = c.header;
        for (int i = 1; i < 15; i++)
            block[i] = (uint8_t)(i * 37 + 11);
        start(SNDCODEC_XAMONO, block, 28);
        ASSERT_EQ(get(28), 0);
        float s1 = 0, s2 = 0;
        for (int i = 0; i < 28; i++) {
            int n = (i & 1) ? block[1 + i / 2] & 15 : block[1 + i / 2] >> 4;
            n = n >= 8 ? n - 16 : n;
            float want = (float)((n * 4096) >> c.shift) + K1[c.filter] * s1 + K2[c.filter] * s2;
            EXPECT_EQ(out[(size_t)i], want) << "header " << (int)c.header << " sample " << i;
            s2 = s1;
            s1 = want;
        }
    }
}

TEST_F(Codec, BlockAdpcmLoopsFromItsLoopStart)
{
    std::vector<uint8_t> data(15 * 4);
    for (size_t i = 0; i < data.size(); i++)
        data[i] = i % 15 == 0 ? 0x14 : (uint8_t)(i * 13);
    start(SNDCODEC_XAMONO, data.data(), 112);
    ASSERT_EQ(get(112), 0);
    std::vector<float> once(out.begin(), out.begin() + 112);
    start(SNDCODEC_XAMONO + 1, data.data(), 112, 40, 99);
    ASSERT_EQ(get(100 + 60 + 60), 0);
    for (int i = 0; i < 100; i++)
        ASSERT_EQ(out[(size_t)i], once[(size_t)i]) << i;
    for (int i = 0; i < 120; i++)
        ASSERT_EQ(out[100 + (size_t)i], once[40 + (size_t)(i % 60)]) << i;
}

// ------------------------------------------------------------ speech

struct BITS {
    std::vector<uint8_t> bytes;
    size_t at = 0;
    void put(int value, int n)
    {
        for (int i = 0; i < n; i++, at++) {
            if (at / 8 >= bytes.size())
                bytes.push_back(0);
            if ((value >> i) & 1)
                bytes[at / 8] |= (uint8_t)(1 << (at % 8));
        }
    }
};

SNDSPEECHSTATESTRUCT *reader(SNDSPEECHSTATESTRUCT *s, const std::vector<uint8_t> &bytes)
{
    memset(s, 0, sizeof *s);
    s->next = bytes.data();
    s->end = bytes.data() + bytes.size();
    s->bits = s->next < s->end ? *s->next++ : 0;
    s->count = 8;
    return s;
}

TEST(Speech, HeaderGains)
{
    BITS b;
    b.put(0, 1);
    b.put(0, 4);
    b.put(0, 4);
    b.put(0, 6);
    SNDSPEECHSTATESTRUCT s;
    iSNDspeechheader(reader(&s, b.bytes));
    EXPECT_EQ(s.threshold, 32);
    EXPECT_FLOAT_EQ(s.gain[0], 8.0f);
    EXPECT_FLOAT_EQ(s.gain[1], 8.32f);
    EXPECT_FLOAT_EQ(s.gain[2], 8.6528f);
}

TEST(Speech, ReflectionToDirectFormIsTheStepUpRecursion)
{
    float k[12], b[13];
    for (int i = 0; i < 12; i++)
        k[i] = sndspeechreflection[(i * 11 + 5) % 64] * 0.9f;
    iSNDspeechdirect(k, b);
    // The recursion written out in double precision.
    double a[13] = {0};
    for (int m = 1; m <= 12; m++) {
        double old[13];
        memcpy(old, a, sizeof a);
        for (int i = 1; i < m; i++)
            a[i] = old[i] + k[m - 1] * old[m - i];
        a[m] = k[m - 1];
    }
    for (int i = 1; i <= 12; i++)
        EXPECT_NEAR(b[i], a[i], 1e-5) << i;
    // Two stages by hand.
    float two[12] = {0.5f, 0.25f};
    iSNDspeechdirect(two, b);
    EXPECT_FLOAT_EQ(b[1], 0.5f + 0.25f * 0.5f);
    EXPECT_FLOAT_EQ(b[2], 0.25f);
}

// A frame with chosen indices, lags, gains and pulses (simple code).
void frame(BITS &b, const int *indices, int lag, int pitchgain, int gain, const std::vector<int> &pulsebits)
{
    for (int i = 0; i < 12; i++)
        b.put(indices[i], i < 4 ? 6 : 5);
    for (int sub = 0; sub < 4; sub++) {
        b.put(lag - 108, 8);
        b.put(pitchgain, 4);
        b.put(gain, 6);
        for (int v : pulsebits)
            b.put(v, v == 0 ? 1 : 2);
    }
}

TEST(Speech, AFrameIsItsExcitationThroughTheTwelvePoleFilter)
{
    BITS b;
    b.put(0, 1);  // no grid
    b.put(0, 4);  // threshold 32
    b.put(1, 4);  // base gain 16
    b.put(0, 6);  // ratio 1.04
    const int indices[12] = {40, 20, 36, 30, 10, 20, 12, 18, 16, 14, 22, 9};
    // The simple code: a +2 pulse (bits 1, 1) at position 0, zeros after.
    std::vector<int> pulses(108, 0);
    pulses[0] = 3;
    frame(b, indices, 150, 12, 3, pulses);
    SNDSPEECHSTATESTRUCT s;
    reader(&s, b.bytes);
    iSNDspeechheader(&s);
    iSNDspeechframe(&s);

    // The excitation by its formula: gain 16 x 1.04^3, pitch gain 12/15.
    float gain = 16.0f;
    for (int i = 0; i < 3; i++)
        gain *= 1.04f;
    std::vector<double> e(432 + 400, 0.0);
    for (int j = 0; j < 432; j++) {
        double pulse = j % 108 == 0 ? 2.0 : 0.0;
        e[400 + (size_t)j] = 12.0 / 15.0 * e[400 + (size_t)j - 150] + gain * pulse;
    }
    // The filter, its coefficients moving a quarter of the way each of the
    // first three 12-sample groups, then at the new values.
    double k[12] = {0}, target[12];
    for (int i = 0; i < 12; i++)
        target[i] = sndspeechreflection[i < 4 ? indices[i] : 16 + indices[i]];
    double y[432 + 12] = {0};
    for (int part = 0; part < 4; part++) {
        float kf[12], bf[13];
        for (int i = 0; i < 12; i++) {
            k[i] += (target[i] - 0.0) * 0.25;
            kf[i] = (float)k[i];
        }
        iSNDspeechdirect(kf, bf);
        int from = part * 12, to = part < 3 ? from + 12 : 432;
        for (int n = from; n < to; n++) {
            double v = e[400 + (size_t)n];
            for (int i = 1; i <= 12; i++)
                v -= bf[i] * y[12 + n - i];
            y[12 + n] = v;
        }
    }
    for (int n = 0; n < 432; n++)
        ASSERT_NEAR(s.frame[n], y[12 + n], 1e-2 + 1e-4 * std::fabs(y[12 + n])) << n;
}

TEST(Speech, TheHalfBandInterpolatorFillsTheGrid)
{
    BITS b;
    b.put(1, 1); // grid
    b.put(0, 4);
    b.put(0, 4);
    b.put(0, 6);
    const int indices[12] = {32, 32, 32, 32, 16, 16, 16, 16, 16, 16, 16, 16}; // a flat filter
    for (int i = 0; i < 12; i++)
        b.put(indices[i], i < 4 ? 6 : 5);
    // One subframe: t = 0, u = 0 (interpolate), pulses +2 at 0 and 10,
    // pitch gain 0; the other subframes silent with u = 1.
    for (int sub = 0; sub < 4; sub++) {
        b.put(0, 8);
        b.put(0, 4);
        b.put(0, 6);
        b.put(0, 1);
        b.put(sub == 0 ? 0 : 1, 1);
        for (int i = 0; i < 108; i += 2)
            b.put(sub == 0 && (i == 0 || i == 10) ? 3 : 0, sub == 0 && (i == 0 || i == 10) ? 2 : 1);
    }
    SNDSPEECHSTATESTRUCT s;
    reader(&s, b.bytes);
    iSNDspeechheader(&s);
    iSNDspeechframe(&s);
    // Gain 8, halved; x = 2 at 0 and 10.
    double x[108 + 10] = {0};
    x[5 + 0] = 2.0;
    x[5 + 10] = 2.0;
    for (int i = 1; i < 108; i += 2) {
        const double *c = x + 5 + i;
        double p = 0.59738597 * (c[-1] + c[1]) - 0.11459156 * (c[-3] + c[3]) + 0.01803268 * (c[-5] + c[5]);
        EXPECT_NEAR(s.frame[i], 4.0 * p, 1e-4) << i; // the filter is flat: output = excitation
    }
    EXPECT_NEAR(s.frame[0], 8.0, 1e-4);
}

TEST(Speech, AFilterRunPastTheLargestFloatStartsOverFromSilence)
{
    // A filter memory damaged data has driven near the top of the float
    // range, and strong coefficients: the next outputs overflow.
    BITS b;
    const int indices[12] = {63, 1, 63, 1, 31, 0, 31, 0, 31, 0, 31, 0};
    for (int i = 0; i < 12; i++)
        b.put(indices[i], i < 4 ? 6 : 5);
    SNDSPEECHSTATESTRUCT s;
    reader(&s, b.bytes);
    s.threshold = 64;
    for (int i = 0; i < 12; i++) {
        s.memory[i] = (i & 1 ? -3e38f : 3e38f);
        s.reflection[i] = sndspeechreflection[i < 4 ? indices[i] : 16 + indices[i]];
    }
    iSNDspeechframe(&s);
    bool overflowed = false;
    for (float v : s.frame) {
        ASSERT_TRUE(std::isfinite(v));
        overflowed |= v == 0.0f;
    }
    EXPECT_TRUE(overflowed);
    for (float v : s.memory)
        EXPECT_TRUE(std::isfinite(v));
}

TEST(Speech, LongLagsReachBackIntoTheHistoryAndRunsStopAtTheSubframe)
{
    SNDSPEECHSTATESTRUCT s = {};
    BITS b;
    const int indices[12] = {32, 32, 32, 32, 16, 16, 16, 16, 16, 16, 16, 16};
    for (int i = 0; i < 12; i++)
        b.put(indices[i], i < 4 ? 6 : 5);
    for (int sub = 0; sub < 4; sub++) {
        b.put(255, 8); // lag 363
        b.put(15, 4);  // pitch gain 1
        b.put(0, 6);
        // Runs of zeros: eight ones then 63 (70 zeros), again (cut at 108),
        // then the next subframe starts.
        b.put(0xFF, 8);
        b.put(63, 6);
        b.put(0xFF, 8);
        b.put(63, 6);
    }
    std::vector<uint8_t> bytes = b.bytes;
    reader(&s, bytes);
    // Excitation history: a marker 363 samples back.
    s.history[SNDSPEECH_HISTORY - 363] = 1000.0f;
    s.threshold = 64; // the two-state code
    for (int k = 0; k < 64; k++)
        s.gain[k] = 1.0f;
    iSNDspeechframe(&s);
    EXPECT_FLOAT_EQ(s.frame[0], 1000.0f);
    EXPECT_FLOAT_EQ(s.frame[363], 1000.0f);
    EXPECT_FLOAT_EQ(s.frame[1], 0.0f);
    EXPECT_EQ(s.next, bytes.data() + bytes.size()) << "every subframe read its own bits";
}

TEST_F(Codec, SpeechStreamChunksWithAZeroByteContinue)
{
    BITS b;
    b.put(0, 1);
    b.put(0, 4);
    b.put(1, 4);
    b.put(0, 6);
    const int indices[12] = {40, 20, 36, 30, 10, 20, 12, 18, 16, 14, 22, 9};
    std::vector<int> pulses(108, 0);
    pulses[0] = 3;
    frame(b, indices, 150, 12, 3, pulses);
    std::vector<uint8_t> first = {1};
    first.insert(first.end(), b.bytes.begin(), b.bytes.end());
    BITS c;
    frame(c, indices, 150, 12, 3, pulses);
    std::vector<uint8_t> second = {0};
    second.insert(second.end(), c.bytes.begin(), c.bytes.end());
    static std::vector<uint8_t> chunks[2];
    chunks[0] = first;
    chunks[1] = second;
    static int n;
    n = 0;
    sndstreamfetch = [](const void **chunk, int *frames) {
        if (n >= 2) {
            *chunk = nullptr;
            return 0;
        }
        *chunk = chunks[n].data();
        sndstreamchunkbytes = (int32_t)chunks[n].size();
        *frames = 432;
        n++;
        return 0;
    };
    start(SNDCODEC_SPEECH + 2, nullptr, 0);
    ASSERT_EQ(get(864), 0);
    std::vector<float> streamed(out.begin(), out.begin() + 864);
    // The same two frames from memory, one header.
    BITS whole;
    whole.put(0, 1);
    whole.put(0, 4);
    whole.put(1, 4);
    whole.put(0, 6);
    frame(whole, indices, 150, 12, 3, pulses);
    frame(whole, indices, 150, 12, 3, pulses);
    sndmixer.databytes = (int32_t)whole.bytes.size();
    start(SNDCODEC_SPEECH, whole.bytes.data(), 864);
    ASSERT_EQ(get(864), 0);
    for (int i = 0; i < 864; i++)
        ASSERT_FLOAT_EQ(out[(size_t)i], streamed[(size_t)i]) << i;
    EXPECT_EQ(get(16), -1);
}

// A chunk whose sample count ends inside a frame: the frame's rest plays
// at the start of the next chunk, before that chunk's first frame.
TEST_F(Codec, SpeechFramesCarryAcrossStreamChunks)
{
    static const int indices[12] = {40, 20, 36, 30, 10, 20, 12, 18, 16, 14, 22, 9};
    std::vector<int> pulses(108, 0);
    pulses[0] = 3;
    auto header = [](BITS &b) {
        b.put(0, 1);
        b.put(0, 4);
        b.put(1, 4);
        b.put(0, 6);
    };
    const int lags[3] = {150, 230, 310};
    BITS b, c, whole;
    header(b);
    header(whole);
    for (int i = 0; i < 3; i++)
        frame(i < 2 ? b : c, indices, lags[i], 12, 3 + 4 * i, pulses);
    for (int i = 0; i < 3; i++)
        frame(whole, indices, lags[i], 12, 3 + 4 * i, pulses);
    static std::vector<uint8_t> chunks[2];
    chunks[0] = {1};
    chunks[0].insert(chunks[0].end(), b.bytes.begin(), b.bytes.end());
    chunks[1] = {0};
    chunks[1].insert(chunks[1].end(), c.bytes.begin(), c.bytes.end());
    // 500 samples: the first frame and 68 of the second; then the second's
    // other 364 and the third frame.
    static const int counts[2] = {500, 796};
    static int n;
    n = 0;
    sndstreamfetch = [](const void **chunk, int *frames) {
        if (n >= 2) {
            *chunk = nullptr;
            return 0;
        }
        *chunk = chunks[n].data();
        sndstreamchunkbytes = (int32_t)chunks[n].size();
        *frames = counts[n];
        n++;
        return 0;
    };
    start(SNDCODEC_SPEECH + 2, nullptr, 0);
    std::vector<float> streamed;
    for (int i = 0; i < 6; i++) { // 216 at a time: reads straddle the chunk
        ASSERT_EQ(get(216), 0);
        streamed.insert(streamed.end(), out.begin(), out.begin() + 216);
    }
    sndmixer.databytes = (int32_t)whole.bytes.size();
    start(SNDCODEC_SPEECH, whole.bytes.data(), 1296);
    ASSERT_EQ(get(1296), 0);
    for (int i = 0; i < 1296; i++)
        ASSERT_FLOAT_EQ(out[(size_t)i], streamed[(size_t)i]) << i;
}

TEST_F(Codec, SpeechReadsNothingPastItsData)
{
    // A header and then nothing: every frame decodes from zero bits.
    uint8_t data[2] = {0xFF, 0xFF};
    sndmixer.databytes = 2;
    start(SNDCODEC_SPEECH, data, 2000);
    for (int i = 0; i < 8; i++)
        ASSERT_EQ(get(256), 0);
    EXPECT_EQ(get(256), -1);
}

} // namespace

namespace {

// A stream chunk shorter than its 8-byte header plays as silence in both
// ADPCM kinds and is never read past.
TEST_F(Codec, AdpcmStreamChunksShorterThanTheirHeaderAreSilent)
{
    for (int entry : {SNDCODEC_IMAMONO + 2, SNDCODEC_IMASTEREO + 2, SNDCODEC_XAMONO + 2, SNDCODEC_XASTEREO + 2}) {
        streamchunk = {0x11, 0x22, 0x33}; // exactly three bytes, as the fetch reports
        fetches = 0;
        sndstreamfetch = onechunk;
        start(entry, nullptr, 0);
        ASSERT_EQ(get(64), 0);
        for (int i = 0; i < 64; i++)
            ASSERT_EQ(out[(size_t)i], 0.0f) << entry;
    }
}

} // namespace

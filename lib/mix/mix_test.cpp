/*
 * Tests the mixer from the outside, by starting channels and checking the samples that iSNDmixbuf
 * writes, and piece by piece, by calling the gain, resample, convert, codec and reverb routines
 * directly. Most whole-mixer tests compare against constant or simple sources whose output can be
 * worked out by hand; one compares bytes with a separate model of the arithmetic. The mixer, its
 * routine table and the reverb are global state, so the fixtures set up or reset what their tests
 * use. Stub codecs are written into the routine table where a test needs to see requests or avoid
 * real decoding. Global operator new is replaced so that one test can prove that mixing does not
 * allocate.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <new>
#include <cstring>
#include <random>
#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/mix/mix.h"

// Counts allocations while a test watches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<int> allocations{0};
static std::atomic<int> watching{0};
// Replaces the allocator for the whole test program, so vectors anywhere are counted, but only
// while watching is non-zero.
void *operator new(size_t size)
{
    if (watching.load())
        allocations++;
    // malloc(0) may return null, which would be taken for running out of memory below, so an empty
    // request asks for one byte.
    void *p = malloc(size ? size : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
// Both forms of delete must release with free, because the memory came from malloc above.
void operator delete(void *p) noexcept
{
    free(p);
}
void operator delete(void *p, size_t) noexcept
{
    free(p);
}

namespace {

// Channels reported as ended, in the order the callback was called; a channel that ends twice
// appears twice.
std::vector<int> donechannels;
void channeldone(int channel)
{
    donechannels.push_back(channel);
}

// Sets up 16-bit stereo output at 22050 Hz with no channel-end reports left over. Fatal errors
// become FatalError exceptions here, so a test can catch them and read the message.
struct Mixer : ::testing::Test {
    FatalHookScope hook{throwingfatal};
    void SetUp() override
    {
        donechannels.clear();
        donechannels.reserve(64); // the callback must not allocate while mixing
        ASSERT_EQ(iSNDmixinit(0x808, channeldone), 0);
        iSNDfxreset(); // no reverb until a test makes one
    }
    void TearDown() override { iSNDfxreset(); }
};

// Mixes into a fresh buffer of left and right pairs, so frame k is at 2k and 2k + 1. It holds only
// for the 16-bit stereo format, and frames must be a multiple of 16 or the mixer raises a fatal
// error.
std::vector<int16_t> mix16(int frames)
{
    std::vector<int16_t> out(2 * frames);
    iSNDmixbuf(out.data(), frames);
    return out;
}

// A codec that delivers a constant and records the size of every request.
std::vector<int> requests;
float constantvalue = 1000.0f;
// Fills one float per frame, so it suits only a mono table entry. It never returns -1, so the
// channel using it does not run out.
int constantread(void *, int frames, float **out)
{
    requests.push_back(frames);
    for (int i = 0; i < frames; i++)
        (*out)[i] = constantvalue;
    return 0;
}
int constantstart(void *, const void *, int, int, int, SNDCODECREAD *read, SNDCODECPOS *position)
{
    *read = constantread;
    *position = nullptr;
    return 0;
}

// The mode word carries a format in its low bits and a rate in its higher ones. 0x808 is 16-bit
// stereo at 22050, and 4 bytes a frame give 1024 bytes per 256 frames.
TEST_F(Mixer, ModeWordChoosesFormatAndRate)
{
    EXPECT_EQ(sndmixer.bytesper256, 1024);
    EXPECT_EQ(sndmixer.rate, 22050);
    EXPECT_EQ(iSNDmixinit(0x2000, channeldone), -8); // no format
    EXPECT_EQ(iSNDmixinit(0x0004, channeldone), -8); // no rate
    // With two formats and two rates set, the higher bit of each wins: 2 over 1 gives 8-bit
    // stereo, and 0x2000 over 0x800 gives 44100.
    EXPECT_EQ(iSNDmixinit(0x2000 | 0x800 | 2 | 1, channeldone), 0);
    EXPECT_EQ(sndmixer.rate, 44100);
    EXPECT_EQ(sndmixer.bytesper256, 512);
    EXPECT_EQ(sndmixer.convert, iSNDconvert8stereo);
    // An invalid format changes nothing; a valid one with no rate keeps the rate.
    EXPECT_EQ(iSNDmixformat(0x100), -8);
    EXPECT_EQ(sndmixer.convert, iSNDconvert8stereo);
    // The -8 here reports only the absent rate: the converter and the byte count have already
    // changed to 8-bit mono, so a failing return does not mean that nothing happened.
    EXPECT_EQ(iSNDmixformat(1), -8);
    EXPECT_EQ(sndmixer.convert, iSNDconvert8mono);
    EXPECT_EQ(sndmixer.bytesper256, 256);
    EXPECT_EQ(sndmixer.rate, 44100);
    EXPECT_EQ(iSNDmixformat(4 | 0x100), 0);
    EXPECT_EQ(sndmixer.rate, 8000);
    EXPECT_EQ(sndmixer.bytesper256, 512);
}

TEST_F(Mixer, FillMixesBlocksOf256AndRefusesOddFrameCounts)
{
    // The stub takes the place of the 16-bit mono one-shot codec, so the null data address passed
    // below is never read.
    sndmixroutines.codecstart[SNDCODEC_PCM16MONO] = constantstart;
    ASSERT_EQ(iSNDmixstart(0, 4, 0, 1, nullptr, 1 << 20, 0, 0, 127, 127, 0x10000, 0, 0), 0);
    requests.clear();
    // Two samples more than 1008 stereo frames need, filled with a pattern that shows any write
    // past the end.
    std::vector<int16_t> out(2 * 1008 + 2, 0x5555);
    iSNDmixbuf(out.data(), 1008);
    // At step 1.0 one source frame is read per output frame, so the requests show the block sizes:
    // 1008 = 3 x 256 + 240.
    EXPECT_EQ(requests, (std::vector<int>{256, 256, 256, 240}));
    EXPECT_EQ(out[2 * 1007 + 1], 1000);
    EXPECT_EQ(out[2 * 1008], 0x5555); // nothing past the frames asked for
    try {
        // 1000 is 62 x 16 + 8. Reaching the FAIL means the count was accepted.
        iSNDmixbuf(out.data(), 1000);
        FAIL() << "1000 frames were mixed";
    } catch (const FatalError &e) {
        EXPECT_STREQ(e.what(), "iSNDmixbuf - FRAMES NOT A MULTIPLE OF 16.\n");
        EXPECT_STREQ(reportpath, "mix\\smixer");
    }
}

// ------------------------------------------------------------ reference model

// What one channel mixed alone must give: the source read at exact 16.16
// positions (nearest or interpolated), times level / 127 (exactly the sample
// at 127), rounded half to even and saturated into the output format.
struct Case {
    int format;  // source format bit
    int output;  // output format bit
    uint32_t step;
    int quality;
    int left, right;
};

// Reads one sample as a float on the 16-bit scale: signed 8-bit data is multiplied by 256, 16-bit
// data is put together low byte first. Mono sources ignore the channel. In 16-bit stereo, frame 3
// on the right is sample 3 x 2 + 1 = 7, at bytes 14 and 15.
float sourcevalue(const std::vector<uint8_t> &data, int format, int frame, int channel)
{
    if (format == 1 || format == 2) {
        int ch = format == 2 ? 2 : 1;
        return (float)(int8_t)data[frame * ch + (ch == 2 ? channel : 0)] * 256.0f;
    }
    int ch = format == 8 ? 2 : 1;
    int i = (frame * ch + (ch == 2 ? channel : 0)) * 2;
    return (float)(int16_t)(data[i] | data[i + 1] << 8);
}

float scaled(float s, int level)
{
    if (level == 127)
        return s;
    // Multiplying by the reciprocal can round differently from dividing by 127, and the results
    // are compared byte for byte, so the form of this expression matters.
    return s * ((float)level * (1.0f / 127.0f));
}

// Works out each frame independently from its position, with no blocks, held frames or carried
// state, so an error in the mixer's carrying between requests shows up as a difference.
std::vector<uint8_t> reference(const Case &c, const std::vector<uint8_t> &data, int frames)
{
    std::vector<float> bus(2 * frames);
    uint64_t pos = 0;
    for (int k = 0; k < frames; k++, pos += c.step) {
        // The upper bits are the source frame, the low 16 the fraction. At step 0x18000 the
        // positions are 0, 1.5 and 3, so output frame 1 reads source frame 1 with a fraction of
        // 0x8000.
        uint32_t i = (uint32_t)(pos >> 16);
        // The factor is slightly less than 1 / 65536: a fraction of 0x8000 gives about 0.49997,
        // not 0.5. Changing it can change the expected bytes.
        float f = (float)(pos & 0xFFFF) * 0.000015258f;
        float v[2];
        for (int ch = 0; ch < 2; ch++) {
            int sch = (c.format == 2 || c.format == 8) ? ch : 0;
            float a = sourcevalue(data, c.format, (int)i, sch);
            // Quality above 25 selects interpolation. At step 1.0 the fraction stays zero, so
            // blending would give the same sample.
            if (c.quality > 25 && c.step != 0x10000) {
                float b = sourcevalue(data, c.format, (int)i + 1, sch);
                a = a * (1.0f - f) + b * f;
            }
            v[ch] = a;
        }
        bus[2 * k] = c.left == 0 ? 0.0f : scaled(v[0], c.left);
        bus[2 * k + 1] = c.right == 0 ? 0.0f : scaled(v[1], c.right);
    }
    std::vector<uint8_t> out;
    // Rounds, then marks an overflow with the value just outside the range: 40000 against 32767
    // gives 32768, which the callers turn into their own largest output. The comparison is done in
    // float because converting an out-of-range float to int is undefined.
    auto sat = [](float x, int lo, int hi) {
        float n = nearbyintf(x);
        return n > (float)hi ? hi + 1 : n < (float)lo ? lo - 1 : (int)n;
    };
    auto put16 = [&](int v) {
        v = v > 32767 ? 32767 : v < -32768 ? -32768 : v;
        out.push_back((uint8_t)v);
        out.push_back((uint8_t)((uint16_t)v >> 8));
    };
    for (int k = 0; k < frames; k++) {
        float l = bus[2 * k], r = bus[2 * k + 1];
        switch (c.output) {
        case 1: {
            // 0.001953125 is 1 / 512: one half to average the two sides and 1 / 256 to go from 16
            // to 8 bits. Two sides at 25600 give 100, stored as 228 because 8-bit output is
            // unsigned around 128.
            int v = sat((l + r) * 0.001953125f, -128, 127);
            out.push_back(v > 127 ? 255 : v < -128 ? 0 : (uint8_t)(v + 128));
            break;
        }
        case 2:
            for (float x : {l, r}) {
                int v = sat(x, -32768, 32767);
                // 8-bit stereo rounds to 16 bits first and then shifts, which rounds down: -1
                // becomes -1 and is stored as 127, while 255 becomes 0 and is stored as 128. The
                // mono case above rounds to the nearest instead.
                out.push_back(v > 32767 ? 255 : v < -32768 ? 0 : (uint8_t)((v >> 8) + 128));
            }
            break;
        case 4: put16(sat((l + r) * 0.5f, -32768, 32767)); break;
        case 8:
            put16(sat(l, -32768, 32767));
            put16(sat(r, -32768, 32767));
            break;
        }
    }
    return out;
}

TEST_F(Mixer, OneChannelMatchesTheReferenceModel)
{
    const int frames = 3 * 256 + 64; // across blocks and requests
    // Enough source for the largest step, 8.0: output frame 831 reads source frame 6648 and,
    // interpolated, 6649 of the 6672 here, so the end of the sound does not enter the comparison.
    const int sourceframes = 8 * frames + 16;
    std::mt19937 random(7);
    // Four bytes a frame fit the widest source, 16-bit stereo; narrower formats use only the front
    // part.
    std::vector<uint8_t> data(sourceframes * 4);
    for (auto &b : data)
        b = (uint8_t)random();
    // Covers step 1.0, steps below and above it, one with an uneven fraction, and 0x80000, the
    // largest step.
    const uint32_t steps[] = {0x10000, 0x8000, 0x4000, 0xC000, 0x18000, 0x12345, 0x80000};
    // Full, one-sided, equal, unequal, inverted and silent pairs, since the gains decide which mix
    // routine is chosen.
    const int levels[][2] = {{127, 127}, {127, 0}, {0, 127}, {64, 100}, {-127, -127}, {0, 0}, {127, 30}, {5, 127}};
    int outputs[] = {1, 2, 4, 8};
    int formats[] = {1, 2, 4, 8};
    int checked = 0;
    for (int output : outputs) {
        ASSERT_EQ(iSNDmixinit(output | 0x800, channeldone), 0);
        for (int format : formats)
            for (uint32_t step : steps)
                for (int quality : {0, 100})
                    for (auto &lv : levels) {
                        Case c{format, output, step, quality, lv[0], lv[1]};
                        // The same channel is started again while its last sound is still active,
                        // so every case also checks that a start leaves nothing behind from the
                        // sound before.
                        ASSERT_EQ(iSNDmixstart(3, format, 0, 1, data.data(), sourceframes, 0, 0, c.left, c.right,
                                               step, quality, 0),
                                  0);
                        std::vector<uint8_t> got(frames * 4);
                        // Driver requests of uneven size, as a device asks.
                        int at = 0;
                        // The requests add up to the 832 frames; 512 spans two blocks, while 16,
                        // 240 and 64 are less than one. Resampler state has to carry across all of
                        // them.
                        for (int n : {16, 240, 512, 64}) {
                            // Turns frames into bytes of the current format: after 256 frames of
                            // 16-bit stereo the offset is 256 x 1024 / 256 = 1024.
                            iSNDmixbuf(got.data() + at * sndmixer.bytesper256 / 256, n);
                            at += n;
                        }
                        got.resize(frames * sndmixer.bytesper256 / 256);
                        std::vector<uint8_t> want = reference(c, data, frames);
                        ASSERT_EQ(got, want) << "format " << format << " output " << output << " step " << std::hex
                                             << step << std::dec << " quality " << quality << " levels " << c.left
                                             << "," << c.right;
                        checked++;
                    }
    }
    EXPECT_GT(checked, 0);
}

// A new volume is only a target; the level moves towards it by one per frame, which avoids a jump
// in the output.
TEST_F(Mixer, VolumeChangesRampOneStepPerFrame)
{
    std::vector<int16_t> dc(4096, 10000);
    ASSERT_EQ(iSNDmixstart(0, 4, 0, 1, dc.data(), 4096, 0, 0, 127, 127, 0x10000, 0, 0), 0);
    ASSERT_EQ(iSNDmixvol(0, 0, 127), 0);
    std::vector<int16_t> out = mix16(256);
    for (int k = 0; k < 140; k++) {
        // The step is taken before the frame is mixed, so frame 0 is already at 126 and frame 126
        // is the first at 0. Frame 0 is 10000 x 126 / 127, or 9921 after rounding.
        int level = k < 127 ? 126 - k : 0;
        float want = level == 0 ? 0.0f : 10000.0f * ((float)level * (1.0f / 127.0f));
        EXPECT_EQ(out[2 * k], (int)nearbyintf(want)) << k;
        EXPECT_EQ(out[2 * k + 1], 10000) << k;
    }
    // Channel 5 was not started, and each of these calls reports that with -1 instead of raising a
    // fatal error.
    EXPECT_EQ(iSNDmixvol(5, 0, 0), -1);
    EXPECT_EQ(iSNDmixpitch(5, 0x10000), -1);
    EXPECT_EQ(iSNDmixsend(5, 10), -1);
    EXPECT_EQ(iSNDmixstop(5), -1);
}

TEST_F(Mixer, OneShotEndsAfterItsBlockAndCallsBack)
{
    std::vector<int16_t> pulse(100, 5000);
    ASSERT_EQ(iSNDmixstart(9, 4, 0, 1, pulse.data(), 100, 0, 0, 127, 127, 0x10000, 0, 0), 0);
    std::vector<int16_t> out = mix16(256);
    for (int k = 0; k < 256; k++)
        EXPECT_EQ(out[2 * k], k < 100 ? 5000 : 0) << k;
    // The codec pads the block that holds the last sample and reports the end only at the next
    // read, so the callback comes one block later than the sound's last frame.
    EXPECT_TRUE(donechannels.empty());
    // The position counts the padding too: 256, although the sound has 100 frames.
    EXPECT_EQ(iSNDmixposition(9), 256);
    out = mix16(16);
    EXPECT_EQ(donechannels, std::vector<int>{9});
    EXPECT_FALSE(sndmixchannels[9].active);
}

TEST_F(Mixer, StopRampsOutInTheNextBlock)
{
    std::vector<int16_t> dc(4096, 12700);
    ASSERT_EQ(iSNDmixstart(2, 4, 0, 1, dc.data(), 4096, 0, 0, 127, -127, 0x10000, 0, 0), 0);
    ASSERT_EQ(iSNDmixstop(2), 0);
    // A stop reports the channel at once, before its fade has been mixed; the callback therefore
    // does not mean that the channel has fallen silent.
    EXPECT_EQ(donechannels, std::vector<int>{2});
    std::vector<int16_t> out = mix16(256);
    // 12700 is 100 per level, so the output reads as the level itself: 126 at frame 0, 1 at frame
    // 125, 0 from frame 126. The right side climbs from -127 towards 0 in the same way.
    EXPECT_EQ(out[0], 12600);   // 126 / 127
    EXPECT_EQ(out[1], -12600);
    EXPECT_EQ(out[2 * 125], 100);
    EXPECT_EQ(out[2 * 126], 0);
    EXPECT_EQ(out[2 * 200], 0);
}

TEST_F(Mixer, SixteenChannelsMixWithoutAllocating)
{
    std::vector<int16_t> data(2 * 4096, 1000);
    ASSERT_EQ(iSNDfxinitreverb(22050, 10), 0);
    // Odd channels are stereo and even ones mono, the first eight loop, and step, quality and send
    // differ per channel, so many paths run under the count. The steps go from 0.5 to 0x17000,
    // about 1.44.
    for (int c = 0; c < 16; c++)
        ASSERT_EQ(iSNDmixstart(c, c & 1 ? 8 : 4, 0, 1, data.data(), 4096, 0, c < 8 ? 4095 : 0, 100, 60,
                               0x8000 + 0x1000 * c, c * 10, c * 8),
                  0);
    std::vector<int16_t> out(2 * 4096);
    // Set only after the buffer and the channels exist, since building the vectors allocates.
    watching = 1;
    // 20 x 448 = 8960 frames outlast the one-shot channels 8 to 15, which need at most 4096, so
    // their end callbacks run under the count too. Channels 3 to 5 loop and are still there for
    // the calls that follow.
    for (int i = 0; i < 20; i++)
        iSNDmixbuf(out.data(), 448);
    iSNDmixvol(3, 0, 0);
    iSNDmixpitch(4, 0x20000);
    iSNDmixstop(5);
    iSNDmixbuf(out.data(), 4096);
    watching = 0;
    EXPECT_EQ(allocations.load(), 0);
}

TEST(MixLevels, PanAngleAndStep)
{
    struct {
        // Pan 64 is the centre, where both sides get the full volume. Away from it only the far
        // side is lowered: pan 96 leaves the right at 100 and cuts the left to 48.
        int pan, volume, left, right;
    } pans[] = {{96, 100, 48, 100}, {32, 100, 100, 50}, {64, 100, 100, 100}, {127, 127, 0, 127}, {0, 127, 127, 0}};
    for (auto p : pans) {
        int l, r;
        iSNDmixpanlevels(p.pan, p.volume, &l, &r);
        EXPECT_EQ(l, p.left) << p.pan;
        EXPECT_EQ(r, p.right) << p.pan;
    }
    int a, b;
    // An angle is a fraction of a turn in 16 bits, so 0x4000 is a quarter. The gains are the
    // volume times one minus and one plus the sine, with 127 as the limit: at 0x4000 the second
    // would be 200.
    iSNDanglegains(0, 100, &a, &b);
    EXPECT_EQ(a, 100);
    EXPECT_EQ(b, 100);
    iSNDanglegains(0x4000, 100, &a, &b); // sine 1: all to the second
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 127);
    iSNDanglegains(0xC000, 100, &a, &b);
    EXPECT_EQ(a, 127);
    EXPECT_EQ(b, 0);
    iSNDanglegains(0x2000, 64, &a, &b); // sin 45 degrees = 46340 / 65536
    EXPECT_EQ(a, (int)(((65536u - 46340u) * 64u) >> 16));
    // (65536 + 46340) x 64 / 65536 is 109.25, cut to 109.
    EXPECT_EQ(b, 109);
    iSNDanglegains(0x6000, 64, &a, &b); // mirrored quadrant: the same
    EXPECT_EQ(b, 109);

    EXPECT_EQ(iSNDmixstep(11025, 22050, 0), 32768u);
    EXPECT_EQ(iSNDmixstep(11025, 22050, 1200), 65536u);
    // An octave down would be exactly 16384; the float ratio and the cut to an integer leave one
    // less.
    EXPECT_EQ(iSNDmixstep(11025, 22050, -1200), 16383u);
    EXPECT_EQ(iSNDmixstep(22050, 22050, 0), 65536u);
    // 44100 / 8000 x 65536 is 361267.2, and the fraction is dropped.
    EXPECT_EQ(iSNDmixstep(44100, 8000, 0), 361267u);
}

TEST(MixLevels, SurroundInvertsOneOutput)
{
    int a, b;
    // Front, signs differ, |c| <= |d|: case 3; the first gain below the
    // second is inverted.
    iSNDmixsurroundlevels(0x1000, 100, &a, &b, 1, -5);
    int ga, gb;
    // The plain gains at the same angle give the expected sizes; the surround levels may differ
    // from them only in sign.
    iSNDanglegains(0x1000, 100, &ga, &gb);
    ASSERT_LT(ga, gb);
    EXPECT_EQ(a, -ga);
    EXPECT_EQ(b, -gb); // d negative
    // Rear, both positive, d <= c: case 1, the second is inverted.
    iSNDmixsurroundlevels(0x8000, 100, &a, &b, 5, 1);
    iSNDanglegains(0x8000, 100, &ga, &gb);
    EXPECT_EQ(a, ga);
    EXPECT_EQ(b, -gb);
    // Front, both positive: no inversion.
    iSNDmixsurroundlevels(0x100, 100, &a, &b, 5, 1);
    iSNDanglegains(0x100, 100, &ga, &gb);
    EXPECT_EQ(a, ga);
    EXPECT_EQ(b, gb);
}

// ------------------------------------------------------------ channel routines

TEST(MixRoutines, GainCasesAndPhase)
{
    SNDMIXSTATESTRUCT s;
    SNDMIXFUNC mix;
    SNDSETGAINFUNC setgain;
    // The start routine is given the addresses of mix and setgain, and setting the gains later
    // rewrites mix through them. Both variables must therefore live as long as the state, and
    // setgain has to come before the first mix.
    iSNDmixmonostate(&s, &mix, &setgain);
    float src[2] = {100.0f, -50.0f};
    float bus[4] = {};
    setgain(&s, 127, 0);
    mix(&s, 2, src, bus);
    EXPECT_EQ(bus[0], 100.0f);
    EXPECT_EQ(bus[1], 0.0f);
    EXPECT_EQ(bus[2], -50.0f);
    EXPECT_EQ(bus[3], 0.0f);
    // Mixing adds to the bus, so the previous result has to be cleared before the next check.
    memset(bus, 0, sizeof bus);
    setgain(&s, -127, -127);
    EXPECT_EQ(mix, iSNDmixmono);
    mix(&s, 2, src, bus);
    EXPECT_FLOAT_EQ(bus[0], -100.0f);
    EXPECT_FLOAT_EQ(bus[1], -100.0f);
    // Silence still leaves a routine that can be called; it adds nothing.
    setgain(&s, 0, 0);
    memset(bus, 0, sizeof bus);
    mix(&s, 2, src, bus);
    EXPECT_EQ(bus[0], 0.0f);
}

TEST(MixRoutines, Converters)
{
    float bus[4] = {100.0f, 156.0f, 0, 0};
    uint8_t b8[4];
    iSNDconvert8mono(1, bus, b8);
    EXPECT_EQ(b8[0], 128); // 0.5 rounds to even
    // 32767.4 rounds back into range, and -32768.5 lies halfway and goes to the even -32768, so
    // neither needs saturating.
    float loud[4] = {40000.0f, -40000.0f, 32767.4f, -32768.5f};
    int16_t s16[4];
    iSNDconvert16stereo(2, loud, s16);
    EXPECT_EQ(s16[0], 32767);
    EXPECT_EQ(s16[1], -32768);
    EXPECT_EQ(s16[2], 32767);
    EXPECT_EQ(s16[3], -32768);
    // Sixteen full-scale channels: far past 2^19, still saturated.
    float huge[4] = {16 * 32767.0f + 100000.0f, -16 * 32768.0f - 100000.0f, 600000.0f, -600000.0f};
    iSNDconvert16stereo(2, huge, s16);
    EXPECT_EQ(s16[0], 32767);
    EXPECT_EQ(s16[1], -32768);
    iSNDconvert8stereo(2, huge, b8);
    EXPECT_EQ(b8[0], 255);
    EXPECT_EQ(b8[1], 0);
    float hugemono[4] = {600000.0f, 600000.0f, -600000.0f, -600000.0f};
    iSNDconvert16mono(2, hugemono, s16);
    EXPECT_EQ(s16[0], 32767);
    EXPECT_EQ(s16[1], -32768);
    iSNDconvert8mono(2, hugemono, b8);
    EXPECT_EQ(b8[0], 255);
    EXPECT_EQ(b8[1], 0);
    // The first three values pin down the rounding of 8-bit stereo: -256 and -1 both shift to -1
    // and give 127, while 255 shifts to 0 and gives 128.
    float small[4] = {-256.0f, 255.0f, -1.0f, 0.0f};
    iSNDconvert8stereo(2, small, b8);
    EXPECT_EQ(b8[0], 127);
    EXPECT_EQ(b8[1], 128);
    EXPECT_EQ(b8[2], 127);
    iSNDconvert16mono(1, small, s16);
    EXPECT_EQ(s16[0], 0); // -0.5 to even
    // Not-a-number (a filter run away on damaged data) plays as silence in
    // every format; infinities saturate. (Casting not-a-number to an integer
    // is undefined: the sanitizer build's run of this test reports it.)
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    float odd[4] = {nan, -nan, inf, -inf};
    iSNDconvert16stereo(2, odd, s16);
    EXPECT_EQ(s16[0], 0);
    EXPECT_EQ(s16[1], 0);
    EXPECT_EQ(s16[2], 32767);
    EXPECT_EQ(s16[3], -32768);
    iSNDconvert8stereo(2, odd, b8);
    EXPECT_EQ(b8[0], 128);
    EXPECT_EQ(b8[1], 128);
    // Frame 0 adds the two not-a-number sides; frame 1 would add opposite infinities and is not
    // checked.
    iSNDconvert16mono(2, odd, s16);
    EXPECT_EQ(s16[0], 0);
    iSNDconvert8mono(2, odd, b8);
    EXPECT_EQ(b8[0], 128);
}

struct Resampler {
    SNDRESAMPLESTRUCT s;
    SNDSETSTEPFUNC setstep;
    SNDCOUNTFUNC count;
    SNDRUNFUNC run;
    float buffer[64] = {};
    float out[64] = {};
    // The run writes held frames just in front of the source. Two stereo frames take four floats,
    // which is the room left here; starting at buffer itself would let it write outside the array.
    float *source() { return buffer + 4; }
};

TEST(MixRoutines, InterpolationCarriesAcrossRequests)
{
    Resampler r;
    iSNDinterpmono(&r.s, &r.setstep, &r.count, &r.run);
    r.setstep(&r.s, 0x8000);
    // Four frames at step 0.5 lie at 0, 0.5, 1 and 1.5; the last one blends source frames 1 and 2,
    // so three are needed.
    ASSERT_EQ(r.count(&r.s, 4), 3);
    float *src = r.source();
    src[0] = 0, src[1] = 100, src[2] = 200;
    float *o = r.out;
    r.run(&r.s, 4, src, &o);
    EXPECT_EQ(o[0], 0.0f);
    EXPECT_NEAR(o[1], 49.997f, 0.001f);
    EXPECT_EQ(o[2], 100.0f);
    EXPECT_NEAR(o[3], 149.997f, 0.01f);
    // The next request starts from 200, held over.
    ASSERT_EQ(r.count(&r.s, 2), 1);
    src[0] = 300;
    r.run(&r.s, 2, src, &o);
    EXPECT_EQ(o[0], 200.0f);
    EXPECT_NEAR(o[1], 250.0f, 0.01f);
}

TEST(MixRoutines, StepChangesResetOnlyAcrossOne)
{
    Resampler r;
    iSNDinterpmono(&r.s, &r.setstep, &r.count, &r.run);
    r.setstep(&r.s, 0x13333); // 1.2
    float *src = r.source();
    for (int i = 0; i < 40; i++)
        src[i] = (float)i;
    float *o = r.out;
    // Three frames at 1.2 leave the position at 3.6, so there is a fraction that a reset would
    // visibly clear.
    r.run(&r.s, 3, src, &o);
    SNDRESAMPLESTRUCT before = r.s;
    ASSERT_NE(before.fraction, 0u);
    r.setstep(&r.s, 0x18000); // 1.5: the same side
    EXPECT_EQ(r.s.fraction, before.fraction);
    EXPECT_EQ(r.s.held, before.held);
    r.setstep(&r.s, 0xCCCC); // 0.8: reset
    EXPECT_EQ(r.s.fraction, 0u);
    EXPECT_EQ(r.s.held, 0);
    EXPECT_EQ(r.s.skip, 0);
    // Running at 0.8 builds up fresh state, so that the next crossing of 1.0 has something to
    // reset.
    r.run(&r.s, 3, src, &o);
    r.setstep(&r.s, 0x13333); // 1.2 again: reset
    EXPECT_EQ(r.s.held, 0);
}

// ------------------------------------------------------------ PCM codecs

struct MixCodec {
    alignas(8) uint8_t state[SNDMIX_CODECSTATE];
    SNDCODECREAD read = nullptr;
    SNDCODECPOS position = nullptr;
    std::vector<float> out = std::vector<float>(2048);
    // These tests do not go through iSNDmixinit, so the PCM entries and the 8-bit table are put in
    // place here, which also replaces a stub left by an earlier test.
    MixCodec() { iSNDpcminstall(sndmixroutines.codecstart); }
    int get(int n)
    {
        // Passes a copy of the buffer address, so the codec must write in place for the checks on
        // out to see its frames.
        float *o = out.data();
        return read(state, n, &o);
    }
};

TEST(MixCodecs, OneShotPadsThenEnds)
{
    std::vector<int16_t> data(300);
    // The samples start at 1, so a zero in the output can only be padding.
    for (int i = 0; i < 300; i++)
        data[i] = (int16_t)(i + 1);
    MixCodec c;
    sndmixroutines.codecstart[SNDCODEC_PCM16MONO](c.state, data.data(), 300, 0, 0, &c.read, &c.position);
    ASSERT_EQ(c.get(256), 0);
    EXPECT_EQ(c.out[255], 256.0f);
    ASSERT_EQ(c.get(256), 0);
    EXPECT_EQ(c.out[43], 300.0f);
    EXPECT_EQ(c.out[44], 0.0f);
    EXPECT_EQ(c.out[255], 0.0f);
    EXPECT_EQ(c.get(256), -1);
    EXPECT_EQ(c.position(c.state), 512);
}

TEST(MixCodecs, LoopedReplaysItsLoop)
{
    std::vector<int16_t> data(300);
    for (int i = 0; i < 300; i++)
        data[i] = (int16_t)i;
    MixCodec c;
    // The loop end is inclusive: 100 to 199 is 100 frames. After the first 200 frames, the other
    // 312 of the 512 are three full loops and 12 frames more, and the data from 200 on is never
    // played.
    sndmixroutines.codecstart[SNDCODEC_PCM16MONO + 1](c.state, data.data(), 300, 100, 199, &c.read, &c.position);
    EXPECT_EQ(c.position, nullptr);
    ASSERT_EQ(c.get(512), 0);
    std::vector<float> want;
    for (int i = 0; i < 200; i++)
        want.push_back((float)i);
    for (int r = 0; r < 3; r++)
        for (int i = 100; i < 200; i++)
            want.push_back((float)i);
    for (int i = 100; i < 112; i++)
        want.push_back((float)i);
    EXPECT_EQ(std::vector<float>(c.out.begin(), c.out.begin() + 512), want);

    // A loop start past the loop end loops the end frame, rather than
    // never coming back into the loop.
    sndmixroutines.codecstart[SNDCODEC_PCM16MONO + 1](c.state, data.data(), 300, 250, 199, &c.read, &c.position);
    ASSERT_EQ(c.get(256), 0);
    EXPECT_EQ(c.out[199], 199.0f);
    EXPECT_EQ(c.out[200], 199.0f);
    EXPECT_EQ(c.out[255], 199.0f);
}

TEST(MixCodecs, EightBitStereoThroughTheTable)
{
    const uint8_t data[4] = {0x80, 0x7F, 0x00, 0xFF};
    MixCodec c;
    sndmixroutines.codecstart[SNDCODEC_PCM8STEREO](c.state, data, 2, 0, 0, &c.read, &c.position);
    ASSERT_EQ(c.get(2), 0);
    EXPECT_EQ(c.out[0], -32768.0f);
    EXPECT_EQ(c.out[1], 32512.0f);
    EXPECT_EQ(c.out[2], 0.0f);
    EXPECT_EQ(c.out[3], -256.0f);
}

std::vector<std::pair<const void *, int>> chunks; // {nullptr, -1}: none ready
int mixfetches;
// Hands out the scripted chunks in order. A not-ready marker is used up by the request it answers,
// so the next request moves on to the chunk behind it; an empty script also answers not ready.
int fetchchunk(const void **chunk, int *frames)
{
    mixfetches++;
    if (chunks.empty())
        return 1;
    auto next = chunks.front();
    chunks.erase(chunks.begin());
    if (next.second < 0)
        return 1;
    *chunk = next.first;
    *frames = next.second;
    return 0;
}

TEST(MixCodecs, StreamWaitsForChunksAndEndsOnAddressZero)
{
    int16_t a[3] = {1, 2, 3}, b[2] = {4, 5};
    sndstreamfetch = fetchchunk;
    chunks = {{a, 3}, {nullptr, -1}, {b, 2}, {nullptr, 0}};
    MixCodec c;
    sndmixroutines.codecstart[SNDCODEC_PCM16MONO + 2](c.state, nullptr, 0, 0, 0, &c.read, &c.position);
    ASSERT_EQ(c.get(4), 0); // 1 2 3, then nothing ready: silence, still alive
    EXPECT_EQ(std::vector<float>(c.out.begin(), c.out.begin() + 4), (std::vector<float>{1, 2, 3, 0}));
    // The end is met while filling this request, so the rest is silence and the result is still 0;
    // only the following read returns -1.
    ASSERT_EQ(c.get(3), 0); // 4 5, then the end is stored
    EXPECT_EQ(std::vector<float>(c.out.begin(), c.out.begin() + 3), (std::vector<float>{4, 5, 0}));
    EXPECT_EQ(c.get(3), -1);
    sndstreamfetch = nullptr;
}

// ------------------------------------------------------------ reverb

// The low-pass memories outlive an initialisation: each test starts before
// any reverb was made, its low-pass memory silent.
struct Reverb : ::testing::Test {
    void SetUp() override { iSNDfxreset(); }
    void TearDown() override { iSNDfxreset(); }
};

TEST_F(Reverb, PrimesImpulseAndRateLimit)
{
    // This fixture has no hook of its own, and the last check needs the fatal error to be thrown.
    FatalHookScope hook(throwingfatal);
    // A delay is rate times seconds, moved up to a prime: 1102.5 gives 1103, and zero gives the
    // smallest prime, 2.
    EXPECT_EQ(iSNDfxprime(11025, 0.1f), 1103);
    EXPECT_EQ(iSNDfxprime(22050, 0.07f), 1543);
    EXPECT_EQ(iSNDfxprime(0, 0.1f), 2);
    float t = 0.1f;
    int lengths[4];
    for (int k = 0; k < 4; k++, t *= 0.7f)
        lengths[k] = iSNDfxprime(22050, t);
    // The four lengths add up to 5594, which stays below SNDFX_MEMORY, 5700.
    EXPECT_EQ(lengths[0], 2207);
    EXPECT_EQ(lengths[1], 1543);
    EXPECT_EQ(lengths[2], 1087);
    EXPECT_EQ(lengths[3], 757);

    ASSERT_EQ(iSNDfxinitreverb(22050, 10), 0);
    std::vector<float> x(4000, 0.0f);
    x[0] = 1.0f;
    iSNDfxreverb((int)x.size(), x.data());
    EXPECT_FLOAT_EQ(x[0], 0.005625f);
    // The first line's echo comes after its delay of L - 2 samples.
    float before = x[2204], at = x[2205];
    // The test takes a factor of 0.75 per sample as the plain decay; the arriving echo breaks that
    // pattern.
    EXPECT_NE(at, before * 0.75f);
    EXPECT_THROW(iSNDfxinitreverb(32000, 10), FatalError);
}

TEST_F(Mixer, SendBeforeTheReverbExistsIsDropped)
{
    ASSERT_FALSE(iSNDfxready());
    std::vector<int16_t> dc(4096, 1000);
    ASSERT_EQ(iSNDmixstart(0, 4, 0, 1, dc.data(), 4096, 0, 0, 127, 127, 0x10000, 0, 127), 0);
    // Shows that the channel does have a send level, so the dry output below comes from the reverb
    // not existing and not from a send of zero.
    EXPECT_NE(sndmixchannels[0].sendgain, 0);
    std::vector<int16_t> out = mix16(512);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1023], 1000);
}

TEST_F(Mixer, SendFeedsTheReverbOnceItExists)
{
    ASSERT_EQ(iSNDfxinitreverb(22050, 10), 0);
    std::vector<int16_t> click(4096, 0);
    click[0] = 20000;
    ASSERT_EQ(iSNDmixstart(0, 4, 0, 1, click.data(), 4096, 0, 0, 127, 127, 0x10000, 0, 127), 0);
    std::vector<int16_t> out = mix16(4096);
    // The dry click, plus the reverb's first output of the send (127 x 127
    // >> 7 = 126 of 127 on both sides, summed to mono).
    float send = 20000.0f * (126.0f / 127.0f) * 2.0f;
    EXPECT_EQ(out[0], (int)nearbyintf(20000.0f + send * 0.005625f));
    long tail = 0;
    // The source is silent after its first sample, and frame 2300 lies past the first echo of the
    // longest line, so anything found here comes from the reverb.
    for (int k = 2300; k < 4096; k++)
        tail += std::abs(out[2 * k]);
    EXPECT_GT(tail, 0); // the echoes arrive later
}

// ------------------------------------------------------------ the speech codec's limits

int speechreads;
int speechread(void *, int frames, float **out)
{
    speechreads++;
    memset(*out, 0, sizeof(float) * frames);
    return 0;
}
int speechstart(void *, const void *, int, int, int, SNDCODECREAD *read, SNDCODECPOS *position)
{
    *read = speechread;
    *position = nullptr;
    return 0;
}

TEST_F(Mixer, SpeechUsersAreLimitedAndNeverLooped)
{
    // The stubs fill the one-shot and stream entries, so the handing out of instances is tested
    // without decoding the zero data as speech.
    sndmixroutines.codecstart[SNDCODEC_SPEECH] = speechstart;
    sndmixroutines.codecstart[SNDCODEC_SPEECH + 2] = speechstart;
    int16_t data[16] = {};
    // A loop end above zero makes the sound looped, which the speech codec refuses.
    EXPECT_EQ(iSNDmixstart(0, 4, 8, 1, data, 16, 0, 8, 127, 127, 0x10000, 0, 0), -7);
    ASSERT_EQ(iSNDmixstart(0, 4, 8, 1, data, 16, 0, 0, 127, 127, 0x10000, 0, 0), 0);
    // Instances are given out from the higher slot down: first 1, then 0. Both compression kinds,
    // 8 and 9, draw on the same two.
    EXPECT_EQ(sndmixchannels[0].codecinstance, 1);
    ASSERT_EQ(iSNDmixstart(1, 4, 9, 2, data, 16, 0, 0, 127, 127, 0x10000, 0, 0), 0);
    EXPECT_EQ(sndmixchannels[1].codecinstance, 0);
    EXPECT_EQ(iSNDmixstart(2, 4, 8, 1, data, 16, 0, 0, 127, 127, 0x10000, 0, 0), -9);
    EXPECT_FALSE(sndmixchannels[2].active);
    // Restarting a speech channel keeps its own instance; stopping frees it.
    ASSERT_EQ(iSNDmixstart(0, 4, 8, 1, data, 16, 0, 0, 127, 127, 0x10000, 0, 0), 0);
    // No block is mixed between this stop and the next start, so the instance has to be free as
    // soon as the stop returns.
    ASSERT_EQ(iSNDmixstop(1), 0);
    EXPECT_EQ(iSNDmixstart(2, 4, 8, 1, data, 16, 0, 0, 127, 127, 0x10000, 0, 0), 0);
    // A plain sound on a speech channel gives its instance back.
    ASSERT_EQ(iSNDmixstart(0, 4, 0, 1, data, 16, 0, 0, 127, 127, 0x10000, 0, 0), 0);
    // Channel 0 has held instance 1 since its first start, so that is the flag to be cleared.
    EXPECT_EQ(sndmixer.speechused[1], 0);
}

TEST_F(Mixer, BadStartsAreFatal)
{
    int16_t data[16] = {};
    struct {
        int format, compression, playtype;
        const char *message;
    } cases[] = {
        {0, 0, 1, "iSNDmixstart - UNSUPPORTED SAMPLE FORMAT.\n"},
        {1, 7, 1, "iSNDmixstart - MALFORMED SAMPLE.\n"},
        {8, 8, 1, "iSNDmixstart - MALFORMED SAMPLE.\n"},
        {4, 3, 1, "iSNDmixstart - UNSUPPORTED COMPRESSION TYPE.\n"},
        {4, 0, 3, "iSNDmixstart - UNSUPPORTED PLAY TYPE.\n"},
        {4, 2, 1, "iSNDmixstart - CODEC NOT INITED.\n"},
    };
    // A table entry that start-up left empty.
    sndmixroutines.codecstart[SNDCODEC_IMAMONO] = nullptr;
    // Each case breaks one condition and leaves the others valid, so the message shows which check
    // refused it: no format bit, XA with 8-bit data, speech with stereo, an unknown compression,
    // an unknown play type, and the emptied table entry.
    for (auto c : cases) {
        try {
            iSNDmixstart(0, c.format, c.compression, c.playtype, data, 16, 0, 0, 127, 127, 0x10000, 0, 0);
            ADD_FAILURE() << c.message;
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

} // namespace

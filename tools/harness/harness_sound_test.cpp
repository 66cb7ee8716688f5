// lbharness sound: the tone it writes has the asked frequency and level,
// the same arguments give the same file, and bad arguments are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/cmn/filetest.h"
#include "tools/datakit/datakit.h"
#include "tools/datakit/sndbank.h"
#include "tools/datakit/sndstream.h"
#include "tools/harness/harnesstest.h"

using HarnessSoundThreaded = TempFolderTest;

namespace {

// A missing file gives an empty vector, the same as an empty file.
std::vector<uint8_t> slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The top byte is cast before its shift because a byte promotes to int, where a value of 0x80 or
// more would run into the sign bit.
uint32_t le32(const uint8_t *p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24;
}

} // namespace

TEST_F(HarnessSoundThreaded, ToneHasItsFrequencyAndLevel)
{
    HARNESSRUN r = harnessrun(HARNESS_Sound, {"--tone", "440", "--seconds", "2", "--out", "a.wav"});
    ASSERT_EQ(r.status, 0) << r.out;
    // Two seconds at 100 server ticks each, plus the one tick served before the tone starts, make
    // 201.
    EXPECT_EQ(r.out, "out: a.wav\nmode: 0x808\nrate: 22050\ntone: 440\nservers: 201\n");
    std::vector<uint8_t> wav = slurp("a.wav");
    // 44 bytes is the plain PCM WAV header: the RIFF size at offset 4, the sample rate at 24 and
    // the data size at 40.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(le32(&wav[4]), wav.size() - 8);
    EXPECT_EQ(le32(&wav[24]), 22050u);
    EXPECT_EQ(le32(&wav[40]), wav.size() - 44);
    size_t frames = (wav.size() - 44) / 4;
    // At 22050 Hz a 10 ms tick is 220.5 frames, so 201 ticks come to about 44320.
    EXPECT_NEAR((double)frames, 201 * 220.5, 16.0);
    std::vector<size_t> rising;
    int peak = 0;
    int16_t previous = 0;
    for (size_t i = 0; i < frames; i++) {
        int16_t l = (int16_t)(wav[44 + 4 * i] | wav[45 + 4 * i] << 8);
        int16_t r2 = (int16_t)(wav[46 + 4 * i] | wav[47 + 4 * i] << 8);
        ASSERT_EQ(l, r2);
        // Each cycle crosses zero upwards once, so counting these crossings counts cycles. About
        // two seconds of 440 Hz should give some 880 of them.
        if (previous < 0 && l >= 0)
            rising.push_back(i);
        peak = std::max(peak, std::abs((int)l));
        previous = l;
    }
    ASSERT_GT(rising.size(), 800u);
    double span = (double)(rising.back() - rising.front()) / 22050.0;
    // N crossings enclose N - 1 whole cycles. Measuring from first to last crossing keeps silence
    // at either end of the file out of the result.
    EXPECT_NEAR((double)(rising.size() - 1) / span, 440.0, 0.5);
    // The command generates the tone at an amplitude of 16384, and the margin of 2 allows for
    // rounding in the mix.
    EXPECT_NEAR(peak, 16384, 2);

    // The same arguments, the same sound.
    r = harnessrun(HARNESS_Sound, {"--tone", "440", "--seconds", "2", "--out", "b.wav"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(slurp("b.wav"), wav);
}

TEST_F(HarnessSoundThreaded, BadArgumentsAreRefused)
{
    // In order: no output file, a tone below the minimum of 1, a tone above the limit of 11024
    // (22050 / 2 - 1), zero seconds, and an unknown option.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--tone", "440", "--seconds", "2"},
             {"--tone", "0", "--seconds", "2", "--out", "x.wav"},
             {"--tone", "20000", "--seconds", "2", "--out", "x.wav"},
             {"--tone", "440", "--seconds", "0", "--out", "x.wav"},
             {"--tone", "440", "--loud", "--out", "x.wav"},
         }) {
        EXPECT_EQ(harnessrun(HARNESS_Sound, args).status, 2);
    }
    // Arguments are checked before the output path is handed to the sound driver, so a refused run
    // must leave no file behind.
    EXPECT_FALSE(std::ifstream("x.wav").good());
}

namespace {

// Frames of one side of a 16-bit stereo WAV from frame a to frame b.
std::vector<int16_t> side(const std::vector<uint8_t> &wav, size_t a, size_t b, int which)
{
    std::vector<int16_t> out;
    // The bound tests the last byte of the frame, so a short file gives fewer samples instead of a
    // read past its end. A which of 0 is left and 1 is right.
    for (size_t i = a; i < b && 44 + 4 * i + 3 < wav.size(); i++)
        out.push_back((int16_t)(wav[44 + 4 * i + 2 * which] | wav[45 + 4 * i + 2 * which] << 8));
    return out;
}

// Estimates the frequency in Hz from upward zero crossings: crossings at 10, 60 and 110 give 2 *
// 22050 / 100 = 441. Fewer than three return 0, so silence fails a comparison with a real tone.
double tone(const std::vector<int16_t> &x)
{
    std::vector<size_t> rising;
    for (size_t i = 1; i < x.size(); i++)
        if (x[i - 1] < 0 && x[i] >= 0)
            rising.push_back(i);
    return rising.size() < 3 ? 0.0 : (double)(rising.size() - 1) * 22050.0 / (double)(rising.back() - rising.front());
}

} // namespace

TEST_F(HarnessSoundThreaded, BankPatchesPlayOneASecond)
{
    std::vector<uint8_t> bank = KIT_BuildBank(KIT_GameBank());
    ASSERT_TRUE(KIT_WriteBytes("bank.gen", bank.data(), bank.size()));
    HARNESSRUN r = harnessrun(HARNESS_Sound, {"--bank", "bank.gen", "--patches", "33,40", "--seconds", "2", "--out",
                                              "p.wav"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "patch 33: 32\npatch 40: 64\nout: p.wav\nmode: 0x808\nrate: 22050\nservers: 201\n");
    std::vector<uint8_t> wav = slurp("p.wav");
    // Each patch is heard in its second at its own tone.
    EXPECT_NEAR(tone(side(wav, 300, 5000, 0)), KIT_PatchTone(33), 10.0);
    // The second patch starts once tick 101 is served, about frame 22270, so the range begins just
    // after it. The first range likewise skips the opening tick of 220 frames.
    EXPECT_NEAR(tone(side(wav, 22350, 27000, 0)), KIT_PatchTone(40), 10.0);

    EXPECT_EQ(harnessrun(HARNESS_Sound, {"--bank", "bank.gen", "--seconds", "2", "--out", "x.wav"}).status, 2);
    EXPECT_EQ(harnessrun(HARNESS_Sound, {"--bank", "bank.gen", "--patches", "3,x", "--seconds", "2", "--out",
                                         "x.wav"}).status,
              2);
    // An unreadable bank is a failure with status 1, not a usage error, because the arguments
    // themselves are well formed.
    EXPECT_EQ(harnessrun(HARNESS_Sound, {"--bank", "none.gen", "--patches", "3", "--seconds", "2", "--out",
                                         "x.wav"}).status,
              1);
}

TEST_F(HarnessSoundThreaded, CrowdAmbienceIsHeard)
{
    std::vector<uint8_t> bank = KIT_BuildBank(KIT_CrowdBank());
    std::vector<uint8_t> record = KIT_BuildCrowd(KIT_CrowdRecord());
    ASSERT_TRUE(KIT_WriteBytes("crowd.gen", bank.data(), bank.size()));
    ASSERT_TRUE(KIT_WriteBytes("crowd.orc", record.data(), record.size()));
    HARNESSRUN r = harnessrun(HARNESS_Sound, {"--crowd", "crowd.gen", "crowd.orc", "--level", "300", "--seconds",
                                              "2", "--out", "c.wav"});
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<uint8_t> wav = slurp("c.wav");
    // Only the second second is measured, so the start of the ambience does not count towards the
    // peak.
    std::vector<int16_t> late = side(wav, 22050, 44100, 0);
    int peak = 0;
    for (int16_t v : late)
        peak = std::max(peak, std::abs((int)v));
    EXPECT_GT(peak, 3000);
    // 512 is one past the highest level the command accepts.
    EXPECT_EQ(harnessrun(HARNESS_Sound, {"--crowd", "crowd.gen", "crowd.orc", "--level", "512", "--seconds", "2",
                                         "--out", "x.wav"}).status,
              2);
}

TEST_F(HarnessSoundThreaded, AStreamPlaysTheSameEveryTime)
{
    KITSTREAMFORMAT f;
    std::vector<int16_t> x(22050);
    // One second of a 300 Hz tone, while the command is asked for two, so the run also goes on
    // past the end of the stream.
    for (size_t i = 0; i < x.size(); i++)
        x[i] = (int16_t)lrint(8000.0 * sin(2.0 * M_PI * 300.0 * (double)i / 22050));
    std::vector<uint8_t> file = KIT_BuildStream(f, x);
    ASSERT_TRUE(KIT_WriteBytes("m.asf", file.data(), file.size()));
    HARNESSRUN r = harnessrun(HARNESS_Sound, {"--stream", "m.asf", "--seconds", "2", "--out", "s.wav"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "out: s.wav\nmode: 0x808\nrate: 22050\nstream: m.asf at 0\nservers: 201\n");
    HARNESSRUN again = harnessrun(HARNESS_Sound, {"--stream", "m.asf", "--seconds", "2", "--out", "t.wav"});
    ASSERT_EQ(again.status, 0);
    std::vector<uint8_t> a = slurp("s.wav"), b = slurp("t.wav");
    // Reading happens alongside the mixing, so equal bytes depend on the command waiting for the
    // streamer before it serves each tick.
    EXPECT_EQ(a, b);
    int peak = 0;
    // Stepping two bytes at a time takes in both channels. The cast to int16_t restores the sign
    // before the absolute value is taken.
    for (size_t i = 44; i + 1 < a.size(); i += 2)
        peak = std::max(peak, std::abs((int)(int16_t)(a[i] | a[i + 1] << 8)));
    EXPECT_NEAR(peak, 8000, 10);
    // Unlike a missing bank, a missing stream file does not fail the command.
    EXPECT_EQ(harnessrun(HARNESS_Sound, {"--stream", "none.asf", "--seconds", "1", "--out", "u.wav"}).status, 0)
        << "a missing file plays silence";
}

// Test support for the voice, bank and crowd tests: the sound library
// started on the stand-in driver with its memory capture, on the virtual
// clock, so that server ticks run only when a test runs them.
#ifndef LIB_SND_SNDTEST_H
#define LIB_SND_SNDTEST_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"
#include "lib/sys/timer.h"
#include "lib/sys/wintest.h"
#include "platform/clock.h"
#include "platform/dynlib.h"
#include "platform/zucsnd.h"

class SoundLibraryTest : public ::testing::Test {
protected:
    PLATLIB library = nullptr;
    ZUCSNDCAPTURED captured = nullptr;
    ZUCSNDSTATUS status = nullptr;

    void SetUp() override
    {
        library = platloadlibrary("zucsnd.dll");
        ASSERT_NE(library, nullptr) << "zucsnd is built next to the tests";
        auto reset = (ZUCSNDRESET)platgetsymbol(library, "zucsndreset");
        auto capture = (ZUCSNDCAPTURE)platgetsymbol(library, "zucsndcapture");
        captured = (ZUCSNDCAPTURED)platgetsymbol(library, "zucsndcaptured");
        status = (ZUCSNDSTATUS)platgetsymbol(library, "zucsndstatus");
        unsetenv("LB_AUDIO_OUT");
        reset();
        capture(1);
        platclock = &platclockvirtual;
        virtualclockreset(1000, 1);
        inittimer(100);
        ASSERT_GT(openandsettle(640, 480, 0), 1u);
        ASSERT_EQ(SNDinit(-1, -1), 0);
        awaitcondition([] { return sndstate.serverticks.load() >= 1 && !sndstate.inserver.load(); });
    }
    void TearDown() override
    {
        SNDrestore();
        stoptimer();
        closemainwindow();
        platfreelibrary(library);
    }
    // Runs n server ticks on this thread: the driver pulls 1/100 s of mixed
    // sound into its capture, the crowd and every voice are served.
    void tick(int n = 1)
    {
        for (int i = 0; i < n; i++) {
            iSNDlock();
            iSNDservertick();
            iSNDunlock();
        }
    }
    // The captured output from a byte offset on, as stereo 16-bit frames.
    std::vector<int16_t> output(int64_t from = 0)
    {
        ZUCSNDSTATUSSTRUCT s;
        status(&s);
        int64_t bytes = (int64_t)s.frames * 4 - from;
        std::vector<int16_t> pcm(bytes > 0 ? (size_t)bytes / 2 : 0);
        if (!pcm.empty())
            captured(pcm.data(), from, bytes);
        return pcm;
    }
    int64_t capturedbytes()
    {
        ZUCSNDSTATUSSTRUCT s;
        status(&s);
        return (int64_t)s.frames * 4;
    }
};

// The frequency of one side of stereo output, from its rising zero
// crossings; 0 for silence.
inline double measuredtone(const std::vector<int16_t> &pcm, int side, int rate)
{
    std::vector<size_t> rising;
    for (size_t i = 1; i < pcm.size() / 2; i++)
        if (pcm[2 * (i - 1) + side] < 0 && pcm[2 * i + side] >= 0)
            rising.push_back(i);
    if (rising.size() < 3)
        return 0.0;
    return (double)(rising.size() - 1) * rate / (double)(rising.back() - rising.front());
}

inline double peak(const std::vector<int16_t> &pcm)
{
    int p = 0;
    for (int16_t v : pcm)
        p = std::max(p, std::abs((int)v));
    return p;
}

#endif

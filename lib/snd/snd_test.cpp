/*
 * Runs the sound library from start-up to shutdown against a driver whose capabilities and start
 * results can be set and whose calls and output can be read back. The fixture puts the timer on a
 * virtual clock and opens a window, both of which SNDinit requires. Tests then advance the clock
 * tick by tick and wait for the server to catch up before they compare its counters with the
 * driver's status. The last test sends a sine wave through mixer and driver into a WAV file and
 * measures its pitch and level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/mix/mix.h"
#include "lib/snd/snd.h"
#include "lib/snd/sndlib.h"
#include "lib/sys/timer.h"
#include "lib/sys/wintest.h"
#include "platform/clock.h"
#include "platform/dynlib.h"
#include "platform/zucsnd.h"

namespace {

// The stand-in driver, loaded here as the library loads it: the same copy.
struct StandIn {
    // Must stay the first member: members are initialised in declaration order, and the lookups
    // below use this handle.
    PLATLIB library = platloadlibrary("zucsnd.dll");
    ZUCSNDCONFIGURE configure = (ZUCSNDCONFIGURE)platgetsymbol(library, "zucsndconfigure");
    ZUCSNDCAPTURE capture = (ZUCSNDCAPTURE)platgetsymbol(library, "zucsndcapture");
    ZUCSNDSTATUS statusfunc = (ZUCSNDSTATUS)platgetsymbol(library, "zucsndstatus");
    ZUCSNDCAPTURED captured = (ZUCSNDCAPTURED)platgetsymbol(library, "zucsndcaptured");
    ZUCSNDRESET reset = (ZUCSNDRESET)platgetsymbol(library, "zucsndreset");
    ZUCSNDSTATUSSTRUCT status()
    {
        ZUCSNDSTATUSSTRUCT s;
        statusfunc(&s);
        return s;
    }
};

uint64_t threadhash(std::thread::id id)
{
    // Gives a number to compare with the startthread value in the driver's status.
    return std::hash<std::thread::id>()(id);
}

// Atomic because the window thread writes it and the test thread reads it.
std::atomic<uint64_t> windowthread;
int notewindowthread(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *)
{
    windowthread.store(threadhash(std::this_thread::get_id()));
    return 1;
}

class SoundThreaded : public ::testing::Test {
protected:
    StandIn driver;
    void SetUp() override
    {
        ASSERT_NE(driver.library, nullptr) << "zucsnd is built next to the tests";
        ASSERT_NE(driver.reset, nullptr);
        // A value left in the environment would send the output to a file; only the tone test
        // wants that.
        unsetenv("LB_AUDIO_OUT");
        driver.reset();
        driver.capture(1);
        // Set before inittimer so that the timer starts out on the virtual clock.
        platclock = &platclockvirtual;
        virtualclockreset(1000, 1);
        inittimer(100);
        ASSERT_GT(openandsettle(640, 480, 0), 1u);
    }
    void TearDown() override
    {
        // Goes first because stopping the output needs the window thread, and the server should be
        // off the timer before that stops. In a test that already restored, it just returns
        // SND_ERR_NOTINIT.
        SNDrestore();
        stoptimer();
        closemainwindow();
        platfreelibrary(driver.library);
    }
    // Moves the clock on by n timer ticks at 100 per second and waits until
    // the server has seen them.
    void ticks(int n)
    {
        // At 100 ticks a second one tick is 10 ms. Waiting for systemticks to move after each step
        // keeps several steps from running into one.
        for (int i = 0; i < n; i++) {
            uint32_t seen = systemticks.load();
            virtualclockadvance(10);
            awaitcondition([&] { return systemticks.load() != seen; });
        }
    }
    void awaitserver(uint32_t n)
    {
        // The count alone is not enough: inserver must also be clear, or the test could read
        // counters while a tick is still at work.
        awaitcondition([&] { return sndstate.serverticks.load() >= n && !sndstate.inserver.load(); });
    }
};

TEST_F(SoundThreaded, InitBindsTheDriverAndStartsOutputOnTheWindowThread)
{
    ASSERT_EQ(SNDinit(-1, -1), 0);
    // Mode -1 takes whatever the driver offers, and iSNDinitformat prefers format 8 and rate
    // 0x800, which together make 0x808.
    EXPECT_EQ(sndplatform.mode, 0x808);
    EXPECT_EQ(sndplatform.rate, 22050);
    EXPECT_EQ(sndplatform.activetype.load(), SND_DRIVER_DIRECTSOUND);
    EXPECT_EQ(sndstate.mastervolume, 127);
    ZUCSNDSTATUSSTRUCT s = driver.status();
    // The version is asked once, as later loads return early. directcaps appears twice: first when
    // iSNDinitformat resolves the mode, then when platformworker chooses the family.
    EXPECT_STREQ(s.calls, "version,waveoutsetfunctions,directsetfunctions,directcaps,directcaps,directstart");
    EXPECT_EQ(s.mode, 0x808);
    EXPECT_STREQ(s.sink, "capture");

    // A message of the test's own records which thread handles window messages, to be compared
    // with the thread that started the driver.
    setwinmessagefunc(0x8201, notewindowthread);
    sendwinmessage(0x8201, 0, 0, 0);
    settle();
    EXPECT_EQ(s.startthread, windowthread.load());
    EXPECT_NE(s.startthread, threadhash(std::this_thread::get_id()));

    // A second start keeps the first configuration.
    EXPECT_EQ(SNDinit(4 | 0x100, -1), 0);
    EXPECT_EQ(sndplatform.mode, 0x808);
    EXPECT_EQ(driver.status().starts, 1u);

    EXPECT_EQ(SNDrestore(), 0);
    EXPECT_FALSE(sndstate.initialised.load());
    EXPECT_EQ(sndstate.lock, nullptr);
    EXPECT_EQ(driver.status().stops, 1u);
    EXPECT_EQ(SNDrestore(), SND_ERR_NOTINIT);
}

TEST_F(SoundThreaded, RestoreBeforeInit)
{
    EXPECT_EQ(SNDrestore(), SND_ERR_NOTINIT);
}

TEST_F(SoundThreaded, ServerRunsOneTickPerTimerTickAndPullsTheRate)
{
    ASSERT_EQ(SNDinit(-1, -1), 0);
    // The server runs its first tick without the clock being moved, so all counts below are n + 1.
    awaitserver(1);
    const int n = 50;
    ticks(n);
    awaitserver(n + 1);
    EXPECT_EQ(sndstate.serverticks.load(), (uint32_t)n + 1);
    ZUCSNDSTATUSSTRUCT s = driver.status();
    // 51 serves of 220.5 frames make 11245.5; the nearest multiples of 16 are 11232 and 11248,
    // both within the tolerance.
    EXPECT_EQ(s.serves, (uint32_t)n + 1);
    // 220.5 frames a serve, in multiples of 16 with the rest carried.
    EXPECT_NEAR((double)s.frames, (n + 1) * 220.5, 16.0);
    EXPECT_EQ(s.frames % 16, 0u);
    // Silence mixed: all zeros.
    std::vector<int16_t> pcm(s.frames * 2);
    // The length is in bytes: two channels of two bytes for each frame.
    ASSERT_EQ(driver.captured(pcm.data(), 0, (int64_t)pcm.size() * 2), (int64_t)pcm.size() * 2);
    for (int16_t v : pcm)
        ASSERT_EQ(v, 0);
}

TEST_F(SoundThreaded, RateChangeRestartsBothCounters)
{
    ASSERT_EQ(SNDinit(-1, -1), 0);
    awaitserver(1);
    ticks(20);
    awaitserver(21);
    inittimer(200);
    auto tick200 = [] {
        uint32_t seen = systemticks.load();
        // One tick at 200 per second is 5 ms.
        virtualclockadvance(5);
        awaitcondition([&] { return systemticks.load() != seen; });
    };
    // The first server call at the new rate starts both counters afresh.
    tick200();
    // Caught up: the server has seen every timer event there was.
    auto caughtup = [] {
        // lastrate shows that the server has noticed the new rate, and the tick comparison that it
        // has no timer event left to count.
        return sndstate.lastrate == 200 && !sndstate.inserver.load() &&
               sndstate.timerticks == timerevents.load() - sndstate.ratebase;
    };
    awaitcondition(caughtup);
    uint32_t t0 = sndstate.timerticks;
    EXPECT_LE(t0, 2u); // the restart's own first event and the tick
    // Two timer ticks now make one server tick, after the first: t0 = 2 gives 2 / 2 + 1 = 2, and
    // twenty ticks later 22 / 2 + 1 = 12.
    EXPECT_EQ(sndstate.serverticks.load(), t0 / 2 + 1);
    for (int i = 0; i < 20; i++)
        tick200();
    awaitcondition([&] { return caughtup() && sndstate.timerticks == t0 + 20; });
    // 20 ticks at 200 per second: still 100 server ticks a second.
    EXPECT_EQ(sndstate.serverticks.load(), (t0 + 20) / 2 + 1);
}

std::vector<uint64_t> tickthreads;
void notetickthread(void)
{
    tickthreads.push_back(threadhash(std::this_thread::get_id()));
}

TEST_F(SoundThreaded, TicksWhileTheLockIsHeldRunAtUnlockOnTheHoldingThread)
{
    ASSERT_EQ(SNDinit(-1, -1), 0);
    awaitserver(1);
    iSNDlock();
    uint32_t before = sndstate.serverticks.load();
    // Hooked into the server tick while the lock is held, so it notes the thread of every tick
    // that was put off.
    sndstate.crowdservice = notetickthread;
    for (int k = 1; k <= 3; k++) {
        // Each tick that finds the lock taken adds one to pending; waiting for each step proves
        // that none is lost.
        ticks(1);
        awaitcondition([&] { return sndstate.pending.load() == k; });
    }
    EXPECT_EQ(sndstate.serverticks.load(), before);
    iSNDunlock();
    EXPECT_EQ(sndstate.serverticks.load(), before + 3);
    EXPECT_EQ(sndstate.pending.load(), 0);
    ASSERT_EQ(tickthreads.size(), 3u);
    for (uint64_t t : tickthreads)
        EXPECT_EQ(t, threadhash(std::this_thread::get_id()));
    sndstate.crowdservice = nullptr;
}

TEST_F(SoundThreaded, FailedStartsLeaveNothingTaken)
{
    // The hook records reports, so SNDinit goes on to return its code and the table can check it.
    FatalHookScope hook(recordingfatal);
    struct {
        int32_t directcaps, waveoutcaps, directstart;
        int mode, type, result;
    } cases[] = {
        {0, 0, 0, -1, -1, SND_ERR_ARGUMENT}, // no format offered
        {0, -3, 0, 0x808, -1, -3},
        {0x23F0F, 0x23F0F, -5, -1, -1, SND_ERR_STATE},
        {0, 0x23F0F, 0, -1, SND_DRIVER_DIRECTSOUND, SND_ERR_ARGUMENT},
        {0xF, 0, 0, -1, -1, SND_ERR_ARGUMENT}, // no rate
    };
    // In the second row -3 & 0x808 is still 0x808, so the format check passes and the worker
    // returns the -3 itself. In the fourth, direct offers nothing, so iSNDinitformat refuses
    // before any start. In the third, the driver's -5 becomes SND_ERR_STATE.
    for (auto c : cases) {
        driver.configure(ZUCSND_DIRECT, c.directcaps, c.directstart);
        driver.configure(ZUCSND_WAVEOUT, c.waveoutcaps, 0);
        EXPECT_EQ(SNDinit(c.mode, c.type), c.result) << c.directcaps << " " << c.waveoutcaps;
        EXPECT_FALSE(sndstate.initialised.load());
        EXPECT_EQ(sndstate.lock, nullptr);
        EXPECT_EQ(SNDrestore(), SND_ERR_NOTINIT);
    }
    // 0xC offers formats 8 and 4, and two rates are offered as well; the preferred 8 and 0x800
    // win.
    driver.configure(ZUCSND_DIRECT, 0xC | 0x800 | 0x2000, 0);
    ASSERT_EQ(SNDinit(-1, -1), 0);
    EXPECT_EQ(sndplatform.mode, 0x808);
    ASSERT_EQ(SNDrestore(), 0);
    // The option bit passes only when asked for and offered; waveout alone.
    driver.configure(ZUCSND_DIRECT, 0, 0);
    driver.configure(ZUCSND_WAVEOUT, 0x4 | 0x2000 | 0x20000, 0);
    ASSERT_EQ(SNDinit(0x4 | 0x2000 | 0x20000, -1), 0);
    // 0x20000, 0x2000 and 4 together. Direct offers 0 here, so the worker falls back to waveout.
    EXPECT_EQ(sndplatform.mode, 0x22004);
    EXPECT_EQ(sndplatform.activetype.load(), SND_DRIVER_WAVEOUT);
    EXPECT_EQ(driver.status().mode, 0x22004);
    std::string last = fatalrecord().last;
    EXPECT_NE(last.find("NO RATE FLAG"), std::string::npos) << last;
    // The first, fourth and fifth rows report once each; the two driver failures return their
    // codes without a report.
    EXPECT_EQ(fatalrecord().count.load(), 3);
}

TEST_F(SoundThreaded, ARestartedLibraryServesAgain)
{
    ASSERT_EQ(SNDinit(-1, -1), 0);
    awaitserver(1);
    ASSERT_EQ(SNDrestore(), 0);
    // This start must hand the server to the timer again, since the restore took it away.
    ASSERT_EQ(SNDinit(-1, -1), 0);
    awaitserver(1);
    uint32_t serves = driver.status().serves;
    ticks(10);
    awaitcondition([&] { return driver.status().serves >= serves + 10; });
    // SNDinit sets the tick count back to zero, so this is the first tick plus ten, with nothing
    // left from the first run.
    EXPECT_EQ(sndstate.serverticks.load(), 11u);
}

TEST_F(SoundThreaded, AStoppedTimerBringsNoServerTick)
{
    FatalHookScope hook(throwingfatal);
    ASSERT_EQ(SNDinit(-1, -1), 0);
    awaitserver(1);
    stoptimer();
    uint32_t before = sndstate.serverticks.load();
    // Called directly, as the timer would; with the throwing hook in place, a fatal report from
    // the server would fail the test.
    EXPECT_NO_THROW(iSNDserver());
    EXPECT_EQ(sndstate.serverticks.load(), before);
    EXPECT_EQ(SNDrestore(), 0);
}

TEST_F(SoundThreaded, ActivationStopsAndRestartsOutput)
{
    ASSERT_EQ(SNDinit(-1, -1), 0);
    iSNDactivate(0);
    // The status shows mode -1 while the output is stopped.
    EXPECT_EQ(driver.status().mode, -1);
    iSNDactivate(1);
    EXPECT_EQ(driver.status().mode, 0x808);
    EXPECT_EQ(driver.status().starts, 2u);
}

TEST_F(SoundThreaded, ReinitSwitchesTheRunningOutput)
{
    FatalHookScope hook(recordingfatal);
    EXPECT_EQ(SNDreinit(0x808, -1), SND_ERR_NOTINIT);
    ASSERT_EQ(SNDinit(-1, -1), 0);
    ASSERT_EQ(SNDreinit(0x4 | 0x2000, -1), 0);
    EXPECT_EQ(sndplatform.rate, 44100);
    EXPECT_EQ(sndmixer.rate, 44100);
    // 0x4 is 16-bit mono, two bytes a frame, so 256 frames take 512 bytes.
    EXPECT_EQ(sndmixer.bytesper256, 512);
    EXPECT_EQ(driver.status().mode, 0x2004);
    EXPECT_EQ(sndplatform.activetype.load(), SND_DRIVER_DIRECTSOUND);
    // The running direct output is stopped under its old type before waveout becomes the active
    // one.
    EXPECT_EQ(SNDreinit(0x808, SND_DRIVER_WAVEOUT), 0);
    EXPECT_EQ(sndplatform.activetype.load(), SND_DRIVER_WAVEOUT);
    EXPECT_EQ(driver.status().family, ZUCSND_WAVEOUT);
    EXPECT_EQ(SNDreinit(0x8, -1), SND_ERR_ARGUMENT);
    EXPECT_EQ(fatalrecord().last, "SNDreinit - NO VALID RATE PASSED IN.\n");
    // Here only -1 means a free choice; SNDinit, by contrast, lets any unknown type choose.
    EXPECT_EQ(SNDreinit(0x808, 7), SND_ERR_ARGUMENT);
    EXPECT_EQ(fatalrecord().last, "iSNDplatformreinit - DRIVER TYPE IS INVALID FOR THIS PLATFORM.\n");
}

// ------------------------------------------------------------ a tone, heard

struct WAVE {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

WAVE readwav(const std::string &path)
{
    WAVE w;
    FILE *f = fopen(path.c_str(), "rb");
    // Channels stay 0 on every failure, so the caller's check of the channel count also catches a
    // missing or malformed file.
    if (f == nullptr)
        return w;
    std::vector<uint8_t> b;
    uint8_t chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0)
        b.insert(b.end(), chunk, chunk + n);
    fclose(f);
    // The top byte is widened to unsigned before the shift, as 24 places could overflow a signed
    // int.
    auto u32 = [&](size_t at) { return (uint32_t)(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24); };
    auto u16 = [&](size_t at) { return (uint32_t)(b[at] | b[at + 1] << 8); };
    // The length is tested first so that the reads at fixed offsets stay inside the buffer. Both
    // size fields must match the real file length, so a header not completed at the end is
    // rejected.
    if (b.size() < 44 || memcmp(b.data(), "RIFF", 4) != 0 || memcmp(b.data() + 8, "WAVEfmt ", 8) != 0 ||
        u16(20) != 1 || memcmp(b.data() + 36, "data", 4) != 0 || u32(4) != b.size() - 8 || u32(40) != b.size() - 44)
        return w;
    w.channels = (int)u16(22);
    w.rate = (int)u32(24);
    w.bits = (int)u16(34);
    for (size_t i = 44; i + 1 < b.size(); i += 2)
        w.samples.push_back((int16_t)u16(i));
    return w;
}

TEST_F(SoundThreaded, ToneThroughTheWholeChainIntoAWavFile)
{
    std::string path = ::testing::TempDir() + "lbsnd_tone.wav";
    // Set before SNDinit so that the output starts with the file as its sink.
    setenv("LB_AUDIO_OUT", path.c_str(), 1);
    ASSERT_EQ(SNDinit(-1, -1), 0);
    EXPECT_STREQ(driver.status().sink, "wav");
    // One second of 440 Hz at 22050 Hz loops without a seam.
    std::vector<int16_t> tone(22050);
    for (int i = 0; i < 22050; i++)
        tone[i] = (int16_t)lrint(16000.0 * sin(2.0 * M_PI * 440.0 * i / 22050.0));
    // The voice is started straight in the mixer, with no bank; the lock keeps a server tick from
    // running halfway through.
    iSNDlock();
    ASSERT_EQ(iSNDmixstart(0, 4, 0, SNDPLAY_MEMORY, tone.data(), 22050, 0, 22049, 100, 100,
                           iSNDmixstep(22050, sndplatform.rate, 0), 100, 0),
              0);
    iSNDunlock();
    ticks(200);
    awaitserver(201);
    // Stops the output before the file is read, as readwav needs its final sizes.
    ASSERT_EQ(SNDrestore(), 0);
    unsetenv("LB_AUDIO_OUT");

    WAVE w = readwav(path);
    ASSERT_EQ(w.channels, 2);
    ASSERT_EQ(w.rate, 22050);
    ASSERT_EQ(w.bits, 16);
    size_t frames = w.samples.size() / 2;
    ASSERT_NEAR((double)frames, 201 * 220.5, 16.0);
    // The output started a server tick before the tone: measure from the
    // first rising zero crossing to the last.
    int peak = 0;
    double power = 0;
    std::vector<size_t> rising;
    for (size_t i = 0; i < frames; i++) {
        int l = w.samples[2 * i], r = w.samples[2 * i + 1];
        ASSERT_EQ(l, r);
        // A step from negative to zero or above happens once a cycle, so these positions count the
        // cycles.
        if (i > 0 && w.samples[2 * (i - 1)] < 0 && l >= 0)
            rising.push_back(i);
        // Level and power are taken from the first crossing on, or the silence in front would pull
        // the mean down.
        if (!rising.empty()) {
            peak = std::max(peak, std::abs(l));
            power += (double)l * l;
        }
    }
    // 200 ticks are two seconds, about 880 cycles at 440 Hz.
    ASSERT_GT(rising.size(), 800u);
    // One silent tick is 220.5 frames and one cycle about 50, near 271 in all, with room for
    // rounding to 16 frames.
    ASSERT_LT(rising.front(), 300u); // a tick of silence, then the first whole cycle
    double span = (double)(rising.back() - rising.front()) / 22050.0;
    // The crossings enclose one cycle fewer than their number.
    EXPECT_NEAR((double)(rising.size() - 1) / span, 440.0, 0.5);
    // 16000 at level 100 of 127.
    double amplitude = 16000.0 * 100.0 / 127.0;
    // 16000 * 100 / 127 is about 12598; the root mean square of a sine is that over the square
    // root of 2, about 8908.
    EXPECT_NEAR(peak, amplitude, 3.0);
    EXPECT_NEAR(sqrt(power / (double)(frames - rising.front())), amplitude / sqrt(2.0), 10.0);
    remove(path.c_str());
}

} // namespace

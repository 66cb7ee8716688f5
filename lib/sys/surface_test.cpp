#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "lib/gfx/colour.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/displaytest.h"
#include "lib/sys/driver.h"
#include "lib/sys/win.h"
#include "lib/sys/wintest.h"

namespace {
struct SurfaceThreaded : DisplayFixture {};
} // namespace

// A lost page is restored in place: the palette goes back to the hardware
// and the restore hook runs.
TEST_F(SurfaceThreaded, LostPagesAreRestored)
{
    setgraphicsmode(640, 480, 8);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    ASSERT_EQ(windisplay.bitcount, 8);
    int restores = restorecount, entries = platddcounters.setentries, objects = ddrawobjectcount;
    platnulllosesurfaces();
    ASSERT_EQ(backwindow(), 1);
    EXPECT_EQ(restorecount, restores + 1);
    EXPECT_EQ(platddcounters.setentries, entries + 1);
    EXPECT_EQ(windisplay.dirtyfirst, 256);
    EXPECT_EQ(windisplay.dirtylast, -1);
    EXPECT_EQ(ddrawobjectcount, objects); // no rebuild
    EXPECT_EQ(platddsislost(windisplay.primary), PLATDD_OK); // the primary came back with it
    releasewindow();
}

// A page that cannot be restored: the display is rebuilt at its mode. Held
// more than once, the lock cannot be left for that; the lock fails and the
// rebuild waits for the next lock at the outer level.
TEST_F(SurfaceThreaded, UnrestorablePagesRebuildTheDisplay)
{
    for (int nested = 0; nested < 2; nested++) {
        SCOPED_TRACE(nested ? "nested" : "outer level");
        setgraphicsmode(800, 600, 16);
        ASSERT_EQ(graphicsstate, GRAPHICS_UP);
        int objects = ddrawobjectcount, index = windisplay.modeindex;
        platnulldisplay.failrestore = 1;
        platnulllosesurfaces();
        if (nested) {
            enterdisplaylock();
            EXPECT_EQ(backwindow(), 0);
            EXPECT_EQ(windowcurrent.width, WINDOW_SCRATCHSIZE); // drawing goes on harmlessly
            writepixel(1, 1, 0xFFFF);
            leavedisplaylock();
            EXPECT_EQ(ddrawobjectcount, objects);
        }
        ASSERT_EQ(backwindow(), 1);
        EXPECT_EQ(ddrawobjectcount, objects + 1);
        EXPECT_EQ(windisplay.modeindex, index);
        EXPECT_EQ(screenmode().width, 800);
        writepixel(799, 599, 0x4321);
        EXPECT_EQ(readpixel(799, 599), 0x4321u);
        releasewindow();
        platnulldisplay.failrestore = 0;
        restoregraphics();
    }
}

// A lock that fails draws into the scratch window; the failure and the
// recovery are logged once each. In the background a full-screen page is
// not even tried.
TEST_F(SurfaceThreaded, FailedLocksFallBackToTheScratchWindow)
{
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    // A lock that works first: a failure an earlier display's last lock
    // left on record is over.
    ASSERT_EQ(backwindow(), 1);
    releasewindow();
    platnulldisplay.faillocks = 3;
    DisplayTraceScope trace;
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(backwindow(), 0);
        EXPECT_EQ(windowcurrent.width, WINDOW_SCRATCHSIZE);
        EXPECT_EQ(lastlockms, -1);
        EXPECT_EQ(windisplay.lockedsurface.load(), nullptr);
    }
    EXPECT_EQ(backwindow(), 1);
    EXPECT_EQ(windowcurrent.width, 640);
    releasewindow();
    std::string text = trace.text();
    EXPECT_EQ(occurrences(text, "[DDRAW] locksurface - FAILED TO LOCK SURFACE ("), 1) << text;
    EXPECT_EQ(occurrences(text, "[DDRAW] locksurface - RESTORED\n"), 1) << text;

    platnullactivate(0);
    settle();
    int locks = platddcounters.locks;
    EXPECT_EQ(locksurface(&windisplay, windisplay.back, nullptr), 0);
    EXPECT_EQ(platddcounters.locks, locks);
    platnullactivate(1);
    settle();
}

TEST_F(SurfaceThreaded, LockingTheLockedSurfaceOrAnother)
{
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(backwindow(), 1);
    int locks = platddcounters.locks;
    EXPECT_EQ(locksurface(&windisplay, windisplay.back, nullptr), 1);
    EXPECT_EQ(platddcounters.locks, locks); // already locked: no second lock
    // Another surface: the first is unlocked first.
    int unlocks = platddcounters.unlocks;
    EXPECT_EQ(displaywindow(), 1);
    EXPECT_EQ(windisplay.lockedsurface.load(), windisplay.primary);
    EXPECT_EQ(platddcounters.unlocks, unlocks + 1);
    // A long loop gives the lock up and takes it back at the same address.
    uint8_t *picture = windowcurrent.picture;
    std::atomic<int> took{0};
    std::thread other([&took] {
        lockdisplay(1);
        took = 1;
        lockdisplay(0);
    });
    while (!took.load()) {
        EXPECT_EQ(refreshsurfacelock(), 1);
        sleepms(1);
    }
    other.join();
    EXPECT_EQ(windowcurrent.picture, picture);
    // A relock that fails leaves drawing in the scratch window.
    platnulldisplay.faillocks = 1;
    EXPECT_EQ(refreshsurfacelock(), 0);
    EXPECT_EQ(windowcurrent.width, WINDOW_SCRATCHSIZE);
    EXPECT_EQ(windisplay.lockedsurface.load(), nullptr);
    releasewindow();
}

// An 8-bit display gets the palette copy's colours; on the desktop it
// reads them back. The palette may not change under a locked surface.
TEST_F(SurfaceThreaded, PaletteHandOver)
{
    setgraphicsmode(640, 480, 8);
    ASSERT_EQ(windisplay.bitcount, 8);
    uint32_t colours[3] = {0xFF102030, 0xFF405060, 0x80708090};
    setpaletteargb(10, 3, colours);
    PLATDDSCANOUT screen;
    platddscanout(&screen);
    EXPECT_EQ(screen.palette[11].red, 0x40);
    EXPECT_EQ(screen.palette[11].green, 0x50);
    EXPECT_EQ(screen.palette[11].blue, 0x60);
    uint32_t words[256];
    getwinpalette(&windisplay, words);
    EXPECT_EQ(words[12], 0xFF708090u);
    EXPECT_EQ(argbpalette[12], 0x80708090u); // the alpha byte is the copy's own
    // Drawing goes on around the hand-over.
    ASSERT_EQ(backwindow(), 1);
    setpaletteargb(0, 1, colours);
    EXPECT_NE(windisplay.lockedsurface.load(), nullptr);
    windisplay.dirtyfirst = 0;
    windisplay.dirtylast = 0;
    FatalHookScope scope;
    EXPECT_THROW(setwinpalette(&windisplay), FatalError);
    releasewindow();
}

// The main thread draws and flips, another thread takes the display lock
// as the rasteriser driver does, and the window thread changes the mode.
TEST_F(SurfaceThreaded, DrawingFlippingDriverLockAndModeChanges)
{
    checkswitch = 0; // as the game runs: a window that is not there is not drawn to
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    std::atomic<int> stop{0}, driverholds{0};
    std::thread driver([&] {
        while (!stop.load()) {
            lockdisplay(1);
            PLATDDSCANOUT screen;
            platddscanout(&screen);
            driverholds++;
            lockdisplay(0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    static const int sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}};
    for (int frame = 0; frame < 60 && std::chrono::steady_clock::now() < deadline; frame++) {
        if (frame % 10 == 9) {
            const int *size = sizes[(frame / 10) % 3];
            setgraphicsmode(size[0], size[1], 16);
            ASSERT_EQ(graphicsstate, GRAPHICS_UP);
        }
        if (backwindow() == 1)
            for (int y = 0; y < screenheight; y += 7)
                writepixel(frame, y, (uint32_t)frame);
        pageflip();
    }
    stop = 1;
    driver.join();
    EXPECT_GT(driverholds.load(), 0);
    EXPECT_LT(std::chrono::steady_clock::now(), deadline);
    EXPECT_EQ(windisplay.lockedsurface.load(), nullptr);
}

#include "lib/sys/display.h"

#include <gtest/gtest.h>

#include <thread>

#include "lib/cmn/fataltest.h"
#include "lib/cmn/file.h"
#include "lib/gfx/window.h"
#include "lib/sys/displaytest.h"
#include "lib/sys/systask.h"
#include "lib/sys/timer.h"
#include "lib/sys/win.h"
#include "lib/sys/wintest.h"
#include "platform/window.h"

namespace {
struct DisplayThreaded : DisplayFixture {};

std::atomic<int> taskruns{0};
int32_t countingtask(int32_t, int32_t)
{
    taskruns++;
    return 0;
}
} // namespace

// The program's own start-up: full screen with the single system-memory
// primary, 640 x 480 x 16; the drawn back page reaches the screen whole.
TEST_F(DisplayThreaded, HeadlessStartShowsTheDrawnBackPage)
{
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    EXPECT_EQ(screenwidth, 640);
    EXPECT_EQ(screenheight, 480);
    EXPECT_EQ(screendepth, 16);
    EXPECT_EQ(screenpages, 2);
    EXPECT_EQ(windisplay.singleprimary, 1);
    EXPECT_EQ(windisplay.flipchain, 1);
    ASSERT_NE(windisplay.back, nullptr);
    PLATDDSURFACEDESC back{};
    platddsgetsurfacedesc(windisplay.back, &back);
    EXPECT_TRUE(back.caps & PLATDDSCAPS_SYSTEMMEMORY);
    EXPECT_GT(back.pitch, 640 * 2); // the stand-in pads its rows

    drawcard(640, 480);
    int blts = platddcounters.blts;
    pageflip();
    EXPECT_EQ(platddcounters.blts, blts + 1); // shown by a blit, not a flip
    EXPECT_EQ(windisplay.lockedsurface.load(), nullptr);
    PLATDDSCANOUT screen;
    ASSERT_EQ(platddscanout(&screen), 1);
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 480);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            ASSERT_EQ(shown(screen, x, y), card(x, y)) << x << "," << y;
}

TEST_F(DisplayThreaded, DefaultSizesAndDepths)
{
    const struct {
        int width, height, depth;
        int32_t wantw, wanth;
    } cases[] = {{0, 0, 15, 640, 480}, {-1, -1, 0, 1024, 768}, {800, 600, -1, 800, 600}};
    for (const auto &c : cases) {
        setgraphicsmode(c.width, c.height, c.depth);
        ASSERT_EQ(graphicsstate, GRAPHICS_UP);
        EXPECT_EQ(screenwidth, c.wantw);
        EXPECT_EQ(screenheight, c.wanth);
        EXPECT_EQ(screendepth, 16);
        EXPECT_EQ((int)screenmode().format.bitcount, 16);
    }
}

// The search: the smallest width excess wins, a mode that fails is marked
// and passed over, a larger mode centres the picture.
TEST_F(DisplayThreaded, ModeSearchChoosesAndFallsBack)
{
    const struct {
        const char *name;
        std::vector<PLATNULLMODESTRUCT> modes;
        std::vector<PLATNULLSETMODESTRUCT> script;
        int width, height, depth;
        int modew, modeh, modeb; // the mode set
        int offx, offy;          // where the picture sits in it
    } cases[] = {
        {"800x600 for 640x480", {{800, 600, 16, 16, 60, 0, 0}, {640, 480, 8, 8, 60, 0, 0}}, {}, 640, 480, 16,
         800, 600, 16, 80, 60},
        {"width excess decides",
         {{1024, 480, 16, 16, 60, 0, 0}, {800, 600, 16, 16, 60, 0, 0}},
         {}, 640, 480, 16, 800, 600, 16, 80, 60},
        {"set as 800x600", {{640, 480, 16, 16, 60, 0, 0}}, {{PLATDD_OK, 800, 600, 16}}, 640, 480, 16, 800, 600, 16,
         80, 60},
        {"a failing mode is passed over",
         {{640, 480, 16, 16, 60, 0, 0}, {1024, 768, 16, 16, 60, 0, 0}},
         {{PLATDDERR_GENERIC, 0, 0, 0}}, 640, 480, 16, 1024, 768, 16, 192, 144},
        {"to 8 bits at the requested size",
         {{320, 240, 16, 16, 60, 0, 0}, {640, 480, 8, 8, 60, 0, 0}},
         {{PLATDDERR_GENERIC, 0, 0, 0}}, 640, 480, 16, 640, 480, 8, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platnulldisplayreset();
        platnulldisplay.modecount = 0;
        for (const PLATNULLMODESTRUCT &m : c.modes)
            platnulldisplay.modes[platnulldisplay.modecount++] = m;
        for (const PLATNULLSETMODESTRUCT &s : c.script)
            platnulldisplay.setmode[platnulldisplay.setmodecount++] = s;
        setgraphicsmode(c.width, c.height, c.depth);
        ASSERT_EQ(graphicsstate, GRAPHICS_UP);
        PLATDDSURFACEDESC mode = screenmode();
        EXPECT_EQ(mode.width, c.modew);
        EXPECT_EQ(mode.height, c.modeh);
        EXPECT_EQ((int)mode.format.bitcount, c.modeb);
        EXPECT_EQ(screenwidth, c.width);
        EXPECT_EQ(screenheight, c.height);
        EXPECT_EQ(windisplay.clientx.load(), c.offx);
        EXPECT_EQ(windisplay.clienty.load(), c.offy);
        if (!c.script.empty() && c.script[0].result != PLATDD_OK) {
            EXPECT_TRUE(windisplay.modelist[0].flags & DDMODE_FAILED);
        }
        // The picture's corner lands where the offset puts it.
        ASSERT_EQ(backwindow(), 1);
        writepixel(0, 0, 0x5A);
        writepixel(c.width - 1, c.height - 1, 0x3C);
        pageflip();
        PLATDDSCANOUT screen;
        ASSERT_EQ(platddscanout(&screen), 1);
        EXPECT_EQ(shown(screen, c.offx, c.offy), 0x5Au);
        EXPECT_EQ(shown(screen, c.offx + c.width - 1, c.offy + c.height - 1), 0x3Cu);
        restoregraphics();
        windisplay.clientx.store(0);
        windisplay.clienty.store(0);
    }
}

// Every size and depth fails: the emulation layer is tried once, and the
// choice stays; other start-up failures end with no display.
TEST_F(DisplayThreaded, StartUpFailures)
{
    const struct {
        const char *name;
        void (*arrange)(void);
        int state;
        int emulation;
    } cases[] = {
        {"no mode can be set", [] { platnulldisplay.modecount = 0; platnulldisplay.exclusivelost = 0; }, 0, 1},
        {"no driver: the emulation layer", [] { platnulldisplay.failhal = 1; }, GRAPHICS_UP, 0},
        {"no second interface", [] { platnulldisplay.failquery = 1; }, 0, 0},
        {"no cooperative level", [] { platnulldisplay.failcooperative = 1; }, 0, 0},
        {"three pages", [] { graphicsflags = 0x05; screenpages = 3; }, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platnulldisplayreset();
        graphicsflags = 0x15;
        screenpages = 2;
        c.arrange();
        setgraphicsmode(640, 480, 16);
        EXPECT_EQ(graphicsstate, c.state);
        EXPECT_EQ((graphicsflags & GRAPHICS_EMULATION) != 0, c.emulation != 0);
        restoregraphics();
        graphicsflags &= ~GRAPHICS_EMULATION;
    }
}

// A request while the program is in the background waits, running the
// system tasks, and goes through once the program is active again.
TEST_F(DisplayThreaded, RequestWaitsWhileInactive)
{
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    platnullactivate(0);
    settle();
    ASSERT_EQ(isappactive(), 0);
    inittimer(100); // the system tasks run once per tick
    addsystemtask(countingtask, 0, 0);
    std::thread user([] {
        while (grfop_pending.load() != -1 || taskruns.load() < 3)
            sleepms(1);
        platnullactivate(1);
    });
    setgraphicsmode(800, 600, 16);
    user.join();
    removesystemtask(countingtask);
    stoptimer();
    EXPECT_EQ(graphicsstate, GRAPHICS_UP);
    EXPECT_GE(taskruns.load(), 3);
    EXPECT_EQ(screenmode().width, 800);
    EXPECT_EQ(screenwidth, 800);
    EXPECT_EQ(platforegroundwindow(), windisplay.mainwindow.load());
}

TEST_F(DisplayThreaded, ModeInformation)
{
    offer({{640, 480, 16, 15, 60, 0, 0}, {640, 480, 16, 16, 60, 0, 0}, {800, 600, 8, 8, 60, 0, 1}});
    platnulldisplay.hal.caps |= PLATDDCAPS_3D;
    ASSERT_EQ(getnumdisplaymodes(), 3); // starts the display on the way
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    DISPLAYMODEINFOSTRUCT info;
    ASSERT_EQ(getdisplaymodeinfo(0, &info), 1);
    EXPECT_EQ(info.depth, 15u);
    EXPECT_EQ(info.shapetype, 0x78u); // the 16-bit type for both layouts
    EXPECT_TRUE(info.flags & DISPLAYMODE_3D);
    EXPECT_TRUE(info.flags & DISPLAYMODE_HWBLT);
    ASSERT_EQ(getdisplaymodeinfo(2, &info), 1);
    EXPECT_EQ(info.flags & (DISPLAYMODE_MODEX | DISPLAYMODE_HWBLT | DISPLAYMODE_3D), DISPLAYMODE_MODEX);
    memset(&info, 0xAB, sizeof info);
    EXPECT_EQ(getdisplaymodeinfo(3, &info), 0);
    EXPECT_EQ(info.width | info.height | info.depth | info.shapetype | info.flags, 0u);
    EXPECT_EQ(getdisplaymodeinfo(-1, &info), 0); // full screen
    uint32_t depths = 0;
    EXPECT_EQ(getvideomemory(&depths, nullptr), platnulldisplay.hal.vidmemtotal);
    EXPECT_EQ(depths, 0x7u);
}

TEST_F(DisplayThreaded, AnEnumerationThatLiesIsCut)
{
    platnulldisplay.extramodes = 5; // 13 counted, 18 listed
    DisplayTraceScope trace;
    setgraphicsmode(640, 480, 16);
    std::string text = trace.text();
    EXPECT_EQ(graphicsstate, GRAPHICS_UP);
    EXPECT_EQ(windisplay.modecount, 16);
    EXPECT_NE(text.find("[DDRAW] DirectDraw lied too badly about the number of modes, must abort search.\n"),
              std::string::npos);
}

// A mode-X mode: its primary cannot be locked, yet is kept, with a
// flipping chain of two pages.
TEST_F(DisplayThreaded, ModeXPrimaryFlips)
{
    setgraphicsmode(320, 200, 8);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    EXPECT_EQ(windisplay.modex, 1);
    EXPECT_EQ(windisplay.flipchain, 2);
    EXPECT_EQ(screenpages, 2);
    EXPECT_EQ(isdisplaymodex(), 1);
    int flips = platddcounters.flips;
    pageflip();
    EXPECT_EQ(platddcounters.flips, flips + 1);
    // The display restored, mode X went with it.
    restoregraphics();
    EXPECT_EQ(windisplay.modex, 0);
    EXPECT_EQ(isdisplaymodex(), 0);
}

// Every mode the device offers (the two mode-X modes among them, which are
// drawn on their flipping chain's back buffer) shows the back page drawn
// into it, whole, after a page flip.
TEST_F(DisplayThreaded, EveryOfferedModeShowsTheDrawnBackPage)
{
    std::vector<PLATNULLMODESTRUCT> modes(platnulldisplay.modes, platnulldisplay.modes + platnulldisplay.modecount);
    int modexmodes = 0;
    for (const PLATNULLMODESTRUCT &m : modes) {
        SCOPED_TRACE(std::to_string(m.width) + "x" + std::to_string(m.height) + "x" + std::to_string(m.bitcount));
        modexmodes += m.modex;
        setgraphicsmode(m.width, m.height, m.bitcount);
        ASSERT_EQ(graphicsstate, GRAPHICS_UP);
        ASSERT_EQ(screenwidth, m.width);
        ASSERT_EQ(screenheight, m.height);
        EXPECT_EQ(windisplay.modex, m.modex);
        drawcard(m.width, m.height);
        pageflip();
        PLATDDSCANOUT screen;
        ASSERT_EQ(platddscanout(&screen), 1);
        ASSERT_EQ(screen.width, m.width);
        ASSERT_EQ(screen.height, m.height);
        uint32_t mask = m.bitcount == 8 ? 0xFFu : 0xFFFFu;
        int wrong = 0;
        for (int y = 0; y < m.height; y++)
            for (int x = 0; x < m.width; x++)
                wrong += (shown(screen, x, y) & mask) != (card(x, y) & mask);
        EXPECT_EQ(wrong, 0);
        restoregraphics();
    }
    EXPECT_EQ(modexmodes, 2);
}

// On the desktop the picture is the window's client area of the desktop's
// primary, which the blit reaches through the client origin.
TEST_F(DisplayThreaded, WindowOnTheDesktop)
{
    graphicsflags = 0x14;
    setgraphicsmode(320, 240, 16);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    EXPECT_EQ(windisplay.fullscreen.load(), 0);
    int x = windisplay.clientx.load(), y = windisplay.clienty.load();
    EXPECT_EQ(x, (1024 - 320) / 2);
    EXPECT_EQ(y, (768 - 240) / 2);
    DISPLAYMODEINFOSTRUCT info;
    ASSERT_EQ(getdisplaymodeinfo(-1, &info), 1);
    EXPECT_EQ(info.width, 320u);
    EXPECT_EQ(info.depth, 16u);
    drawcard(320, 240);
    pageflip();
    PLATDDSCANOUT screen;
    ASSERT_EQ(platddscanout(&screen), 1);
    EXPECT_EQ(screen.width, 1024);
    EXPECT_EQ(shown(screen, x, y), card(0, 0));
    EXPECT_EQ(shown(screen, x + 319, y + 239), card(319, 239));
    EXPECT_EQ(shown(screen, x - 1, y), 0u);
    // Drawing straight into the display page lands in the client area too.
    ASSERT_EQ(displaywindow(), 1);
    writepixel(1, 1, 0x1234);
    releasewindow();
    platddscanout(&screen);
    EXPECT_EQ(shown(screen, x + 1, y + 1), 0x1234u);
}

TEST_F(DisplayThreaded, RestoreLeavesNoDisplay)
{
    // Headless: with no display at all, showing a page does nothing.
    pageflip();
    EXPECT_EQ(surfacelost(nullptr), 0);
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    ASSERT_EQ(backwindow(), 1);
    restoregraphics();
    EXPECT_EQ(graphicsstate, 0);
    EXPECT_EQ(windisplay.mainwindow.load(), 0u);
    EXPECT_EQ(windisplay.ddraw, nullptr);
    EXPECT_EQ(windisplay.lockedsurface.load(), nullptr);
    EXPECT_EQ(platddcounters.objects, 0);
    EXPECT_EQ(platddcounters.surfaces, 0);
    EXPECT_EQ(rowspaceready(), 0);
    pageflip();
    // The window thread's handlers of the display's requests went with it.
    EXPECT_EQ(getwinmessagefunc(WINMSG_INITGRAPHICS), nullptr);
    EXPECT_EQ(getwinmessagefunc(WINMSG_SETDISPLAYMODE), nullptr);
    // And it comes back.
    setgraphicsmode(640, 480, 16);
    EXPECT_EQ(graphicsstate, GRAPHICS_UP);
    EXPECT_EQ(platddcounters.objects, 1);
    // A handler another put in the display's place stays.
    EXPECT_EQ(getwinmessagefunc(WINMSG_SETDISPLAYMODE), &lib_setdisplaymode);
    WINMESSAGEFUNC other = [](WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *) { return 0; };
    ASSERT_EQ(setwinmessagefunc(WINMSG_SETDISPLAYMODE, other), 1);
    restoregraphics();
    EXPECT_EQ(getwinmessagefunc(WINMSG_SETDISPLAYMODE), other);
    EXPECT_EQ(getwinmessagefunc(WINMSG_INITGRAPHICS), nullptr);
    setwinmessagefunc(WINMSG_SETDISPLAYMODE, nullptr);
}

TEST_F(DisplayThreaded, BlockingCallsAreRefusedWhileASurfaceIsLocked)
{
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(backwindow(), 1);
    {
        FatalHookScope scope;
        EXPECT_THROW(checksurfacelock("inkey"), FatalError);
        // The file layer asks the same guard, with its own name.
        int handle = 0;
        try {
            openhandlea("display_test.missing", &handle, nullptr, nullptr);
            ADD_FAILURE() << "opened with a surface locked";
        } catch (const FatalError &e) {
            EXPECT_STREQ(e.what(), "openhandlea - DO NOT CALL WITH SURFACE LOCKED\n");
        }
    }
    int other = -1;
    std::thread([&other] { other = checksurfacelock("inkey"); }).join();
    EXPECT_EQ(other, 1);
    releasewindow();
    EXPECT_EQ(checksurfacelock("inkey"), 1);
}

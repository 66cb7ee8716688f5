// lbharness wumpus [--card]
//
// The hidden cave hunt headless, as the game opens it: start-up on the
// null platform and the virtual clock, then WUMPUS_Main played by the keys
// of the input script LB_INPUT (the seed words of LB_SEED place the cave),
// every text the console prints written to stdout as it is printed. With
// --card the console is drawn through the rasteriser driver on the null
// display, with the overlays' card font, as in a game on the accelerator.
#include <cstdio>
#include <cstdlib>

#include "game/league/settings.h"
#include "game/present/overlay.h"
#include "game/render/gfxmodes.h"
#include "game/render/render.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"
#include "lib/sys/threads.h"
#include "platform/display.h"

#include "game/screens/wumpus.h"
#include "game/match/game.h"
#include "lib/cmn/random.h"
#include "lib/sys/systask.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "tools/harness/harness.h"

// The driver on the null display, as a game starts it, and the overlays'
// layout with its card font. 0 when the driver does not start.
static int startcard(void)
{
    platnulldisplayreset();
    graphicsflags = 0x15;
    setgraphicsmode(640, 480, 16);
    gamesettings.acceleratoroption = 1; // the accelerator chosen
    if (GFXOPT_StartDriver() == 0) {
        restoregraphics();
        return 0;
    }
    GFXOPT_SetDisplayMode();
    OVERLAY_Layout(640, 480);
    return 1;
}

int HARNESS_Wumpus(int argc, char **argv)
{
    bool card = HARNESS_Flag(argc, argv, "--card");
    setenv("LB_PLATFORM", "null", 1);
    if (getenv("LB_CLOCK") == nullptr)
        setenv("LB_CLOCK", "virtual", 1);
    platclockfromenv();
    platfromenv();
    fatalhook = GAME_FatalError;
    if (!GAME_StartUp())
        return 1;
    // LB_SEED read as the game reads it (a bad one said), else seed 0.
    uint32_t seed = 0;
    GAME_FixedSeed(&seed);
    seedrandom(seed);
    if (card && !startcard()) {
        printf("wumpus: the rasteriser driver did not start\n");
        exitprogramstatus(1);
        return 1;
    }
    platinputscripthold(0);
    wumpustranscript = [](const char *text) {
        fputs(text, stdout);
        fflush(stdout);
    };
    WUMPUS_Main();
    printf("\n[closed]\n");
    fflush(stdout);
    if (card) {
        OVERLAY_FreeLayout();
        GFXOPT_StopDriver();
        freedriver();
    }
    exitprogramstatus(0);
    return 0;
}

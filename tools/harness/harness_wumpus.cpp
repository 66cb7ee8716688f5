// lbharness wumpus
//
// The hidden cave hunt headless, as the game opens it: start-up on the
// null platform and the virtual clock, then WUMPUS_Main played by the keys
// of the input script LB_INPUT (the seed words of LB_SEED place the cave),
// every text the console prints written to stdout as it is printed.
#include <cstdio>
#include <cstdlib>

#include "game/screens/wumpus.h"
#include "game/shell/game.h"
#include "lib/cmn/random.h"
#include "lib/sys/systask.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "tools/harness/harness.h"

int HARNESS_Wumpus(int, char **)
{
    setenv("LB_PLATFORM", "null", 1);
    if (getenv("LB_CLOCK") == nullptr)
        setenv("LB_CLOCK", "virtual", 1);
    platclockfromenv();
    platfromenv();
    fatalhook = GAME_FatalError;
    if (!GAME_StartUp())
        return 1;
    const char *seed = getenv("LB_SEED");
    seedrandom(seed != nullptr ? (uint32_t)strtoul(seed, nullptr, 0) : 0);
    platinputscripthold(0);
    wumpustranscript = [](const char *text) {
        fputs(text, stdout);
        fflush(stdout);
    };
    WUMPUS_Main();
    printf("\n[closed]\n");
    fflush(stdout);
    exitprogramstatus(0);
    return 0;
}

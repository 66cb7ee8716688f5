// lbharness ball --speed V --heading H --elevation E --park P [--night]
//                [--wind S,D] [--spin S --axis X,Y,Z]
//
// Sets up park P (0 to 33) of the data set whose "install.dat" is in the current
// directory (its physics row and its outfield walls), launches a batted
// ball from home plate at height 48 (speed in field units per tick, angles
// 16-bit, 8192 toward centre field), and runs the ball's tick until the
// ball stops or 3,000 ticks pass. The wind is S miles per hour toward the
// 16-bit heading D; the spin is a raw 16.16 strength about a raw 16.16
// axis. The last line is the flight:
//   ball predicted=<landing distance of the launch prediction> landed=<x>,<z>
//        distance=<where the flight ended> ticks=<n> wall=<first wall result>
//        over=<over the wall>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/league/settings.h"
#include "game/render/park.h"
#include "game/records/gamestate.h"
#include "game/records/install.h"
#include "game/sim/ball.h"
#include "game/sim/wall.h"
#include "lib/cmn/fixed.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "tools/harness/harness.h"

namespace {

// Miles per hour to the game's wind word: 2.557 a mile per hour in 16.16.
enum { WINDUNIT = 167563, WINDMAX = INT32_MAX / WINDUNIT };

int ballusage(void)
{
    printf("ball: usage: --speed V --heading H --elevation E --park P [--night] [--wind S,D] [--spin S --axis X,Y,Z] "
           "(P a park 0 to %d)\n",
           PARKTABLE_COUNT - 1);
    return 2;
}

} // namespace

int HARNESS_Ball(int argc, char **argv)
{
    long speed = -1, heading = 0, elevation = 0, park = -1, wind[2] = {0, 0}, spin = 0, axis[3] = {0, 0, 0};
    bool night = false, haswind = false, hasaxis = false, hasspin = false;
    for (int i = 0; i < argc; i++) {
        const char *a = argv[i], *next = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = true;
        if (strcmp(a, "--night") == 0) {
            night = true;
            continue;
        }
        if (next == nullptr)
            return ballusage();
        // The angles are taken as 16-bit ones; the wind's miles per hour
        // as far as the game's wind word holds them.
        if (strcmp(a, "--speed") == 0)
            ok = HARNESS_Number(next, 0, 1000, &speed);
        else if (strcmp(a, "--heading") == 0)
            ok = HARNESS_Number(next, LONG_MIN, LONG_MAX, &heading);
        else if (strcmp(a, "--elevation") == 0)
            ok = HARNESS_Number(next, LONG_MIN, LONG_MAX, &elevation);
        else if (strcmp(a, "--park") == 0)
            ok = HARNESS_Number(next, 0, PARKTABLE_COUNT - 1, &park);
        else if (strcmp(a, "--wind") == 0)
            ok = haswind = HARNESS_Numbers(next, 2, LONG_MIN, LONG_MAX, wind) && wind[0] >= -WINDMAX &&
                           wind[0] <= WINDMAX;
        else if (strcmp(a, "--spin") == 0)
            ok = hasspin = HARNESS_Number(next, INT32_MIN, INT32_MAX, &spin);
        else if (strcmp(a, "--axis") == 0)
            ok = hasaxis = HARNESS_Numbers(next, 3, INT32_MIN, INT32_MAX, axis);
        else
            ok = false;
        if (!ok)
            return ballusage();
        i++;
    }
    if (speed < 0 || park < 0 || hasspin != hasaxis)
        return ballusage();

    if (!HARNESS_ReadInstall("ball", nullptr))
        return 1;
    initmem();
    installcrccheck();
    checkswitch = 0;

    memset(&gamestate, 0, sizeof gamestate);
    gamestate.park = static_cast<uint8_t>(park);
    gamesettings.sky = night ? 0 : 2;
    gamesettings.wind = 0;
    RENDER_SceneLogicSetup();
    if (parkmodels.stadium[0] == nullptr) {
        printf("ball: park %ld has no models\n", park);
        PARK_FreeModels();
        return 1;
    }
    gamestate.windspeed = static_cast<int32_t>(wind[0] * WINDUNIT);
    gamestate.windheading = static_cast<int32_t>(wind[1] & 0xFFFF);
    BALL_LoadPhysicsConstants();
    BALLSTRUCT &b = gamestate.ball;
    b.spin = static_cast<int32_t>(spin);
    for (int k = 0; k < 3; k++)
        b.spinAxis[k] = static_cast<int32_t>(axis[k]);

    printf("park: %d %s\n", gamestate.park, parkcurrent->info->stem);
    printf("walls: %d\n", walls.count);
    printf("wind: %ld mph toward %ld\n", haswind ? wind[0] : 0L, haswind ? wind[1] & 0xFFFF : 0L);
    const int32_t home[3] = {0, 48, 0};
    BALL_Launch(home, static_cast<int>(speed), static_cast<int>(heading & 0xFFFF),
                static_cast<int>(elevation & 0xFFFF));
    int predicted = b.landingDistance, ticks = 0, wall = 0;
    while (ticks < 3000 && b.inFlight) {
        BALL_Update();
        ticks++;
        if (wall == 0)
            wall = b.overWall ? 2 : b.touchedWall ? 1 : 0;
        if (b.position[1] <= 0 && b.velocity16[0] == 0 && b.velocity16[2] == 0 && b.velocity16[1] <= 0)
            break;
    }
    printf("ball predicted=%d landed=%d,%d distance=%d ticks=%d wall=%d over=%d\n", predicted, b.position[0],
           b.position[2], length2d(b.position[0], b.position[2]), ticks, wall, b.overWall);
    PARK_FreeModels();
    return 0;
}

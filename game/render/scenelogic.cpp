// The game-random draws of the scene set-up. The drawing path and a
// headless game make them alike, in one order: the light of the world
// set-up, the park's geometry (no draws, but the walls the ball needs),
// the alternate uniforms of the art set-up; then the game flow picks the
// wind. So a game draws the same random sequence whether or not it is seen.
#include <cmath>

#include "game/league/settings.h"
#include "game/records/gamerecords.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/records/gamestate.h"

RENDERLIGHTSTRUCT renderlight;
uint8_t parkalternate[2];
uint8_t renderteams[2];

namespace {

// A random fraction of m: 0 .. m - 1.
int32_t fr(int32_t m)
{
    int64_t v = 2 * static_cast<int64_t>(GAME_Random()) * m;
    return static_cast<int32_t>((v + 0x8000) >> 16);
}

int32_t sumof4(void)
{
    int32_t r = 0;
    for (int i = 0; i < 4; i++)
        r += GAME_Random() & 0x3FFF;
    return r;
}

bool inlist(int team, const int *list, int count)
{
    for (int i = 0; i < count; i++)
        if (list[i] == team)
            return true;
    return false;
}

} // namespace

void PARK_ChooseLight(void)
{
    const PARKINFOSTRUCT *park = parkcurrent->info;
    int32_t yawstart = fr(65536), yawend, elevationstart, elevationend;
    if (park->fixedlight != 0 || gamesettings.sky <= 1) {
        yawend = yawstart;
        elevationstart = elevationend = 19660 + fr(39321);
    } else {
        yawend = yawstart + fr(19660);
        bool spread = park->lightselector == 0 || GAME_Random() % 3 == 0;
        if (spread) {
            elevationstart = 19660 + fr(13107);
            elevationend = elevationstart + 13107 + fr(19660);
        } else {
            elevationstart = elevationend = 19660 + fr(39321);
        }
    }
    const double turn = 2.0 * 3.14159265358979323846 / 65536.0;
    renderlight.yawstart = static_cast<float>((yawstart & 0x3FFF) * turn);
    renderlight.yawend = static_cast<float>((yawend & 0x3FFF) * turn);
    renderlight.elevationstart = static_cast<float>(elevationstart / 65536.0);
    renderlight.elevationend = static_cast<float>(elevationend / 65536.0);
    renderlight.yaw = renderlight.yawstart;
    renderlight.elevation = renderlight.elevationstart;
}

void PARK_ChooseUniforms(void)
{
    static const int homelist[20] = {0, 1, 2, 4, 5, 7, 8, 9, 10, 12, 13, 14, 17, 19, 21, 22, 23, 26, 28, 32};
    static const int awaylist[6] = {1, 5, 8, 13, 14, 32};
    const uint8_t *play = gamestate.play.b;
    bool derby = gamestate.derbymode != 0 || play[PLAY_DERBY] != 0;
    // The art's team index: the club rows of the play state stay as they are.
    renderteams[0] = static_cast<uint8_t>(derby ? 30 : play[PLAY_CLUB + 0] % 32);
    renderteams[1] = static_cast<uint8_t>(derby ? 31 : play[PLAY_CLUB + 1] % 32);
    bool home = false, away = false;
    if (!derby) {
        int uniform = gamestate.uniform;
        if (uniform == 0 || uniform == 4) {
            home = away = true;
        } else if (uniform == 7) {
            home = GAME_Random() % 5 == 0;
            away = GAME_Random() % 5 == 0;
        }
    }
    parkalternate[0] = home && inlist(renderteams[0], homelist, 20);
    parkalternate[1] = away && inlist(renderteams[1], awaylist, 6);
}

void RENDER_SceneLogicSetup(void)
{
    gamestate.park = static_cast<uint8_t>(gamestate.park % PARKTABLE_COUNT);
    parkcurrent = &parktable[gamestate.park];
    PARK_ChooseLight();
    PARK_Load();
    PARK_ChooseUniforms();
}

// A covered park has no weather for the announcer.
int PARK_RoofFlag(void)
{
    return parkcurrent != nullptr && parkcurrent->info->covered != 0 ? 1 : 0;
}

void PARK_PickWind(void)
{
    if (gamesettings.wind == 0) {
        gamestate.windheading = 0;
        gamestate.windspeed = 0;
        return;
    }
    const PARKINFOSTRUCT *park = parkcurrent->info;
    bool night = gamesettings.sky <= 1;
    int64_t low = night ? park->nightlow : park->daylow, high = night ? park->nighthigh : park->dayhigh;
    int64_t r = sumof4(); // 0..65532, bell-shaped
    int64_t a = 2 * high - low, b = 4 * low - high;
    int64_t t = (a * r + 0x8000) >> 16;
    int64_t speed = ((t + b) * r * 167563 + 0x8000) >> 16;
    gamestate.windspeed = static_cast<int32_t>(speed);
    if (park->prevailing == 9)
        gamestate.windheading = GAME_Random();
    else
        gamestate.windheading = ((6 - park->prevailing) * 8192 + sumof4()) & 0xFFFF;
}

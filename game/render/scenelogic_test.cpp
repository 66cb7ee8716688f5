#include <cstdlib>

#include "game/render/parktest.h"
#include "lib/sys/driver.h"

namespace {

using SceneLogic = ParkTest;

// How many game-random draws a call makes.
template <class F> int draws(F call)
{
    uint32_t before[6];
    memcpy(before, gamerandom, sizeof before);
    call();
    uint32_t after[6];
    memcpy(after, gamerandom, sizeof after);
    memcpy(gamerandom, before, sizeof before);
    for (int n = 0; n < 100; n++) {
        if (memcmp(gamerandom, after, sizeof after) == 0) {
            memcpy(gamerandom, after, sizeof after);
            return n;
        }
        GAME_Random();
    }
    return -1;
}

} // namespace

TEST_F(SceneLogic, TheDrawsComeInOneOrder)
{
    // No park archive here: the missing park's fatal report is only
    // recorded, and the scene's choices go on.
    FatalHookScope quiet(recordingfatal);
    struct Case {
        int park, sky, uniform, wind;
        int count;
    };
    // Light: 2 at night or with a fixed light, 4 by day with light selector
    // 0; uniforms: 2 with byte 7; wind: 8, or 5 for an any-way park.
    const Case cases[] = {
        {0, 2, 7, 1, 4 + 2 + 8}, {0, 0, 7, 1, 2 + 2 + 8}, {0, 3, 0, 1, 4 + 0 + 8},
        {2, 2, 4, 1, 4 + 0 + 5}, {4, 2, 7, 0, 2 + 2 + 0}, {6, 2, 3, 1, 2 + 0 + 8},
    };
    for (const Case &c : cases) {
        gamestate.park = static_cast<uint8_t>(c.park);
        gamesettings.sky = static_cast<uint8_t>(c.sky);
        gamestate.uniform = static_cast<uint8_t>(c.uniform);
        gamesettings.wind = static_cast<uint8_t>(c.wind);
        EXPECT_EQ(draws([] {
                      RENDER_GameSetup(); // the path a headless game takes
                      PARK_PickWind();
                  }),
                  c.count)
            << c.park << " sky " << c.sky;
    }
}

TEST_F(SceneLogic, WindOffIsCalmAndDrawsNothing)
{
    gamesettings.wind = 0;
    gamestate.windspeed = 123;
    gamestate.windheading = 456;
    EXPECT_EQ(draws(PARK_PickWind), 0);
    EXPECT_EQ(gamestate.windspeed, 0);
    EXPECT_EQ(gamestate.windheading, 0);
}

TEST_F(SceneLogic, WindFromThePark)
{
    gamesettings.wind = 1;
    parkcurrent = &parktable[6]; // no wind words
    for (int i = 0; i < 20; i++) {
        PARK_PickWind();
        EXPECT_EQ(gamestate.windspeed, 0);
    }
    // The day's range is stronger than the night's.
    parkcurrent = &parktable[8];
    long day = 0, night = 0;
    for (int i = 0; i < 400; i++) {
        gamesettings.sky = static_cast<uint8_t>(2 + (i & 1));
        PARK_PickWind();
        day += gamestate.windspeed;
        gamesettings.sky = static_cast<uint8_t>(i & 1);
        PARK_PickWind();
        night += gamestate.windspeed;
        EXPECT_GE(gamestate.windspeed, 0);
    }
    EXPECT_GT(day, night);
    // The mean stays inside the range, in miles per hour.
    long mph = day / 400 * 25631 / 65536 / 65536;
    EXPECT_GE(mph, PARKINFO[8].daylow);
    EXPECT_LE(mph, PARKINFO[8].dayhigh);
}

TEST_F(SceneLogic, AlternateUniforms)
{
    struct Case {
        int home, away, uniform, derby;
        int althome, altaway;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 1, 1}, {3, 1, 0, 0, 0, 1},  // club 3 has no alternate home art
        {0, 2, 4, 0, 1, 0}, {0, 1, 5, 0, 0, 0},  // byte 5: neither
        {0, 1, 0, 1, 0, 0},                      // never in the derby
        {32, 32, 0, 0, 1, 0},                    // club 32 is art 0, which is only on the home list
    };
    for (const Case &c : cases) {
        gamestate.play.b[PLAY_CLUB + 0] = static_cast<uint8_t>(c.home);
        gamestate.play.b[PLAY_CLUB + 1] = static_cast<uint8_t>(c.away);
        gamestate.uniform = static_cast<uint8_t>(c.uniform);
        gamestate.derbymode = static_cast<uint8_t>(c.derby);
        PARK_ChooseUniforms();
        EXPECT_EQ(parkalternate[0], c.althome) << c.home << "," << c.away;
        EXPECT_EQ(parkalternate[1], c.altaway) << c.home << "," << c.away;
        EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 0], c.home); // the club rows stay as they are
        EXPECT_EQ(gamestate.play.b[PLAY_CLUB + 1], c.away);
    }
}

TEST_F(SceneLogic, LightByDayAndNight)
{
    // No park archive here: the missing park's fatal report is only
    // recorded, and the scene's choices go on.
    FatalHookScope quiet(recordingfatal);
    gamestate.park = 0;
    gamesettings.sky = 0;
    RENDER_SceneLogicSetup();
    EXPECT_EQ(renderlight.yawstart, renderlight.yawend);
    EXPECT_EQ(renderlight.elevationstart, renderlight.elevationend);
    EXPECT_GE(renderlight.elevationstart, 19660 / 65536.0f);
    EXPECT_LT(renderlight.elevationstart, (19660 + 39321) / 65536.0f);
    gamesettings.sky = 2;
    RENDER_SceneLogicSetup();
    EXPECT_GE(renderlight.elevationend, renderlight.elevationstart + 13107 / 65536.0f);
    EXPECT_EQ(renderlight.yaw, renderlight.yawstart);
    EXPECT_LT(renderlight.yawstart, 6.2832f / 4);
}

namespace {

int cardcalls = 0;
int32_t cardwindow(int32_t) { return ++cardcalls, 1; }
int32_t cardstate(int32_t, intptr_t) { return ++cardcalls, 1; }
int32_t cardplain(void) { return ++cardcalls, 1; }

} // namespace

// A game nobody watches (the null platform without LB_SCREENSHOT) with the
// 3D card on draws no frame, as in software: its set-up laid out no
// overlays (no fonts, no score box panels) and loaded no art, so a frame
// drawn through the card would read what was never built (the program
// once died at the game's start with the card on in its options). The
// frame after the release (the harness's and the tests' own drawing, with
// no game set up) goes to the card again.
TEST_F(SceneLogic, AGameNobodyWatchesDrawsNoFrameThroughTheCard)
{
    FatalHookScope quiet(recordingfatal);
    unsetenv("LB_SCREENSHOT");
    MOSAICDRIVERTABLE kept = mosaicdriver;
    mosaicdriver = {};
    mosaicdriver.MOSAIC_window = cardwindow;
    mosaicdriver.MOSAIC_setstate = cardstate;
    mosaicdriver.MOSAIC_clearwindow = cardplain;
    mosaicdriver.MOSAIC_pageflip = cardplain;
    cardcalls = 0;
    for (int accelerator = 0; accelerator <= 2; accelerator++) {
        SCOPED_TRACE(accelerator);
        acceleratorflag = accelerator;
        RENDER_GameSetup();
        EXPECT_EQ(RENDER_Drawing(), 0);
        EXPECT_EQ(RENDER_Headless(), 1);
        for (int frame = 0; frame < 3; frame++)
            RENDER_Frame();
        EXPECT_EQ(cardcalls, 0);
        RENDER_GameRelease();
        EXPECT_EQ(RENDER_Headless(), 0);
    }
    acceleratorflag = 0;
    mosaicdriver = kept;
}

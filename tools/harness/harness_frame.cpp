// lbharness frame --park P [--camera X,Y,Z,H,P] [--night] [--repeat N]
//                 [--game-seed S --tick T [--view V]] --out F.tga
//
// Loads park P (0 to 33) of the data set whose "install.dat" is in the current
// directory as a game does, draws one in-game frame of it at 640 x 480 on
// the software path with the kit's art, and writes it as an uncompressed
// true-colour TGA. Without --camera the camera stands behind home plate at
// broadcast height looking toward centre field; X, Y, Z are the eye in
// field units, H and P the heading and pitch in 16-bit angle units. With
// --repeat N the whole frame is drawn N times (for timing) and the last is
// written; with --turn D as well, the fixed camera turns D heading units
// (65536 a turn) before each repeat after the first, so that each frame
// sees the field from a new angle, as a panning camera does. With --accel the frame is drawn through the rasteriser driver
// "mosaicfx" (on the null display) and read back from its front buffer.
// With --game-seed S a game between the kit's first two clubs is set up
// from seed S (fielders on their spots, the batter at the plate, the four
// umpires at theirs, everyone in his ready pose, the pitcher throwing to
// the catcher), played headless for T logic ticks (--tick, default 0) and
// the frame of that state is drawn with its figures and the ball. With
// --view V (0..5, 5 the Head Cam) the game's cameras draw it instead of
// the fixed camera: the batting view with choice V, the pitch about to
// come (each repeat is one more frame of the camera's way to its shot);
// with --camera as well, the cameras stand in that view's state but the
// fixed camera draws.
// Prints the park, the ground's row counts and the picture's hash.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/present/present.h"
#include "game/render/figure.h"
#include "game/render/motion.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/game.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "game/sim/ball.h"
#include "game/sim/fielding.h"
#include "game/sim/sim.h"
#include "game/records/install.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"
#include "lib/sys/threads.h"
#include "platform/display.h"
#include "tools/harness/harness.h"

namespace {

int frameusage(void)
{
    printf("frame: usage: --park P [--camera X,Y,Z,H,P] [--night] [--accel] [--repeat N [--turn D]] [--game-seed S --tick T [--view V]] "
           "--out F.tga (P a park 0 to %d)\n",
           PARKTABLE_COUNT - 1);
    return 2;
}

// The ready pose the kit's figures stand in, and the heading (1024 per
// turn) from a point toward another.
enum { READYSEQUENCE = 11 };
int facing(const int32_t from[3], const int32_t to[3])
{
    // The game's headings: 0 down the first-base line (+z), a quarter turn
    // down the third-base line (-x).
    double a = atan2(static_cast<double>(from[0] - to[0]), static_cast<double>(to[2] - from[2]));
    return static_cast<int>(lround(a * 1024 / 6.283185307179586)) & 1023;
}

} // namespace

// A game set up from the seed with everybody at his place, run headless
// for the ticks.
bool HARNESS_SetupFrameGame(long seed, long ticks)
{
    gamesettings.gamemode = GAMEMODE_EXHIBITION;
    for (int i = 0; i < 6; i++)
        gamerandom[i] = static_cast<uint32_t>(seed) * 2654435761u + static_cast<uint32_t>(i) * 40503u + 1u;
    if (!GAMESETUP_SetupGame(0, 1))
        return false;
    gamestate.play.b[PLAY_BATTINGSIDE] = 1;
    gamestate.fielding = &gamestate.actors[0];
    gamestate.batting = &gamestate.actors[10];
    gamestate.catcher = &gamestate.fielding[SLOT_CATCHER];
    gamestate.pitcher = &gamestate.fielding[SLOT_PITCHER];
    FIELDER_InitFieldPoints();
    MOTION_Init();
    const int32_t home[3] = {0, 0, 0}, mound[3] = {-720, 0, 720};
    for (int place = 0; place < 10; place++) {
        ACTORSTRUCT &f = gamestate.fielding[place];
        for (int k = 0; k < 3; k++)
            f.position[k] = gamestate.fieldpoints.spots[place][k];
        f.lineupword |= LINEUP_ONFIELD;
        f.motion.flags |= MOTIONFLAG_FIELDING | (place == SLOT_CATCHER ? MOTIONFLAG_CATCHER : 0);
        MOTION_Start(&f, READYSEQUENCE, facing(f.position, place == SLOT_CATCHER ? mound : home), 0);
    }
    // A person drives the batter with the first controller (yellow
    // marker) and the pitcher's side with the second (red).
    ACTORSTRUCT *b = gamestate.batter = &gamestate.batting[3];
    ACTORSTRUCT *driven[2] = {b, gamestate.pitcher};
    for (int k = 0; k < 2; k++) {
        gamestate.slots[k].actor = driven[k];
        gamestate.slots[k].deviceword = static_cast<uint32_t>(k | k << 4);
        driven[k]->control = &gamestate.slots[k];
    }
    for (int k = 0; k < 3; k++)
        b->position[k] = gamestate.fieldpoints.boxes[0][k];
    b->lineupword |= LINEUP_ONFIELD;
    MOTION_Start(b, 0, facing(b->position, mound), 0);
    for (int u = 0; u < GAME_UMPIRES; u++) {
        UMPIRESTRUCT &m = gamestate.umpires[u];
        for (int k = 0; k < 3; k++)
            m.position[k] = gamestate.fieldpoints.umpires[u][k];
        m.active = 1;
        MOTION_Start(&m.motion, 160, facing(m.position, u == 0 ? mound : home), 0);
    }
    // The pitcher throws to the catcher at tick 0.
    BALL_LoadPhysicsConstants();
    int32_t from[3], to[3];
    for (int k = 0; k < 3; k++) {
        from[k] = gamestate.pitcher->position[k] + (k == 1 ? 90 : 0);
        to[k] = gamestate.catcher->position[k] + (k == 1 ? 40 : 0);
    }
    BALL_ThrowTo(from, to, 0, 30, 0);
    RENDER_UpdateBallTrail();
    for (long t = 0; t < ticks; t++) {
        BALL_Update();
        RENDER_UpdateBallTrail();
        MOTION_UpdateAll();
    }
    MOTION_UpdateAll();
    return true;
}

namespace {

// The 8-bit window through the palette (or, from the card, 5-6-5 pixels),
// as a 24-bit TGA, top row first.
bool writetga(const char *path, const WINDOWSTRUCT *w, const std::vector<uint16_t> *card, std::vector<uint8_t> &rgb)
{
    rgb.clear();
    int width = 640, height = 480;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            uint32_t c;
            if (card != nullptr) {
                uint32_t v = (*card)[static_cast<size_t>(y) * width + x];
                c = ((v >> 11) & 31) * 255 / 31 << 16 | ((v >> 5) & 63) * 255 / 63 << 8 | (v & 31) * 255 / 31;
            } else {
                c = argbpalette[w->picture[w->rowtable[y] + w->columntable[x]]];
            }
            rgb.push_back(static_cast<uint8_t>(c));
            rgb.push_back(static_cast<uint8_t>(c >> 8));
            rgb.push_back(static_cast<uint8_t>(c >> 16));
        }
    }
    return HARNESS_WriteTga(path, width, height, rgb);
}

} // namespace

int HARNESS_Frame(int argc, char **argv)
{
    long park = -1, camera[5] = {560, 400, -560, 8192, 65536 - 900}, repeat = 1, gameseed = -1, tick = 0, view = -1,
         turn = 0;
    bool night = false, accel = false, fixed = false;
    const char *out = nullptr;
    for (int i = 0; i < argc; i++) {
        const char *a = argv[i], *next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (strcmp(a, "--night") == 0 || strcmp(a, "--accel") == 0) {
            (a[2] == 'n' ? night : accel) = true;
            continue;
        }
        bool ok = next != nullptr;
        if (ok && strcmp(a, "--park") == 0)
            ok = HARNESS_Number(next, 0, PARKTABLE_COUNT - 1, &park);
        else if (ok && strcmp(a, "--camera") == 0)
            ok = fixed = HARNESS_Numbers(next, 5, INT32_MIN, INT32_MAX, camera);
        else if (ok && strcmp(a, "--repeat") == 0)
            ok = HARNESS_Number(next, 1, 1000000, &repeat);
        else if (ok && strcmp(a, "--turn") == 0)
            ok = HARNESS_Number(next, -65536, 65536, &turn);
        else if (ok && strcmp(a, "--game-seed") == 0)
            ok = HARNESS_Number(next, 0, HARNESS_SEEDMAX, &gameseed);
        else if (ok && strcmp(a, "--view") == 0)
            ok = HARNESS_Number(next, 0, CAMVIEW_HEAD, &view);
        else if (ok && strcmp(a, "--tick") == 0)
            ok = HARNESS_Number(next, 0, 1000000, &tick);
        else if (ok && strcmp(a, "--out") == 0)
            out = next;
        else
            ok = false;
        if (!ok)
            return frameusage();
        i++;
    }
    if ((park < 0 && gameseed < 0) || out == nullptr || (view >= 0 && gameseed < 0))
        return frameusage();
    memset(&gamestate, 0, sizeof gamestate);
    // The card path draws no ground rows of its own: the counts printed
    // are this command's, not those of a frame drawn before it.
    groundcounts = GROUNDCOUNTSTRUCT{};
    if (gameseed >= 0) {
        // The league starts in the data folder; the rest is found from
        // where the command was given, as for a park alone.
        char here[4096];
        if (getcwd(here, sizeof here) == nullptr || !HARNESS_StartLeague("frame", nullptr))
            return 1;
        bool ready = HARNESS_SetupFrameGame(gameseed, tick);
        if (ready && view >= 0) {
            // The director's batting view, at the pitch, with no fly-in.
            gamesettings.cameras[1] = static_cast<uint8_t>(view);
            gamestate.play.b[PLAY_ATBATPHASE] = 1;
            CAMERA_ResetBlend();
            CAMERA_InitForGame();
            CAMERA_SetMode(CAMMODE_IDLE);
            CAMERA_PreFrame();
            ready = CAMERA_DefinitionCount() > 0;
        }
        if (chdir(here) != 0 || !ready) {
            printf("frame: cannot set up the game\n");
            return 1;
        }
        if (park < 0)
            park = 0;
    } else {
        if (!HARNESS_ReadInstall("frame", nullptr))
            return 1;
        initmemsize(64 << 20);
        installcrccheck();
        checkswitch = 0;
    }
    initrow();

    gamestate.park = static_cast<uint8_t>(park);
    gamesettings.sky = night ? 0 : 2;
    acceleratorflag = 0;
    WINDOWSTRUCT *draw = nullptr;
    if (accel) {
        // The null display, then the driver on it, as a game starts one.
        initmainthread(0);
        platnulldisplayreset();
        graphicsflags = 0x15;
        setgraphicsmode(640, 480, 16);
        gamesettings.acceleratoroption = 1;
        if (GFXOPT_StartDriver() == 0) {
            printf("frame: the rasteriser driver did not start\n");
            restoregraphics();
            return 1;
        }
        GFXOPT_SetDisplayMode();
    } else {
        draw = createwindow(640, 480, 8, 0);
        if (draw == nullptr) {
            printf("frame: cannot make the draw window\n");
            return 1;
        }
        renderstate.drawwindow = draw;
        setcurrentwindow(draw);
    }
    RENDER_SceneLogicSetup();
    PARK_LoadArt();
    RENDER_ShadowSetup();
    RENDER_InitMarkerColours();
    static const uint32_t groundcolours[4] = {0xFF141418, 0xFF23231E, 0xFF5A5A80, 0xFF828282};
    RENDER_SetGroundColour(rgbcolour(groundcolours[gamesettings.sky & 3]));
    if (view < 0 || fixed)
        cameraview = {static_cast<int32_t>(camera[3] & 0xFFFF), static_cast<int32_t>(camera[4] & 0xFFFF),
                      static_cast<int32_t>(camera[0]), static_cast<int32_t>(camera[1]),
                      static_cast<int32_t>(camera[2]), 5461, 4187, 0, 0, 0, 0, 0};
    renderstate.camerastarted = view >= 0 && !fixed;
    renderstate.overlayshidden = 1; // the scene alone (the overlay command draws them)
    if (view >= 0)
        gameticks.frameticks = 1;
    for (long i = 0; i < repeat; i++) {
        if (i > 0 && (view < 0 || fixed))
            cameraview.heading = static_cast<int32_t>((cameraview.heading + turn) & 0xFFFF);
        // Every repeat draws the whole scene: the still-camera cache is
        // told the camera moved.
        renderstate.previous.yaw = ~cameraview.heading;
        RENDER_Frame();
    }
    std::vector<uint8_t> rgb;
    std::vector<uint16_t> card;
    if (accel) {
        // What the screen shows after the last page flip: the card's front
        // buffer.
        card.assign(640 * 480, 0);
        PLATDDSCANOUT shown;
        int got = platddscanout(&shown);
        if (got && shown.bitcount == 16 && shown.width >= 640 && shown.height >= 480)
            for (int y = 0; y < 480; y++)
                for (int x = 0; x < 640; x++) {
                    const uint8_t *p = shown.pixels.data() + 2 * (static_cast<size_t>(y) * shown.width + x);
                    card[static_cast<size_t>(y) * 640 + x] = static_cast<uint16_t>(p[0] | p[1] << 8);
                }
    }
    bool written = writetga(out, draw, accel ? &card : nullptr, rgb);
    printf("park: %d %s\n", gamestate.park, parkcurrent->info->stem);
    printf("ground: field=%d mixed=%d tile=%d flat=%d\n", groundcounts.field, groundcounts.mixed, groundcounts.tile,
           groundcounts.flat);
    printf("hash: %016llx\n", static_cast<unsigned long long>(HARNESS_Hash(rgb.data(), rgb.size())));
    renderstate.drawwindow = nullptr;
    if (draw != nullptr)
        freewindow(draw);
    RENDER_ShadowRelease();
    PARK_FreeModels();
    if (gameseed >= 0)
        MOTION_Free();
    if (accel) {
        GFXOPT_StopDriver();
        freedriver();
        freefontstate(); // the front end's font state goes with the memory
        restoregraphics();
    }
    // The park's nearest-colour table goes with the memory.
    freeinversepalette();
    freerow();
    if (!written) {
        printf("frame: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

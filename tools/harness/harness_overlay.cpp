// lbharness overlay --scene S [--mode WxH] [--accel] [--side 0|1] [--case K] --out F.tga
//
// The frame command's game (seed 1, the kit's first two clubs in park 0)
// drawn once with the overlays of a fixed play state and queue over it, at
// the mode given (640 x 480 by default), in software or through the
// rasteriser driver "mosaicfx" on the null display, and written as a TGA.
// Scenes:
//   pitch    runners on first and third, the count, the inning summary and
//            the pitch speed
//   play     a ball in play: the batter running, a call and a hit distance
//   wind     the wind box alone
//   summary  the end-of-game summary; case 1 after 29 innings
//   demo     a demonstration game with its banner
//   batter   the batter introduction with the pitcher strip, the batter box
//            and the due-up rows with the designated hitter
//   notices  case 0: two injuries (three substitutions wait behind them);
//            case 1: the three substitutions
//   menus    both strategy menus and the pitch menu; case 0: swing,
//            outfield, four pitches on the keyboard; 1: running, infield,
//            three pitches on pads of kind 2; 2: bunts, a manager's
//            pickoffs, one pitch on kind 1; 3: a manager's pitch calls and
//            the pitch he picks for the computer's pitcher, kind 4
//   derby    the derby batter box, the live distance and the results
//   help     both help panels; the case is the controllers' device type
//   marker   the field marker where the pitch crosses the plate
//   info     a blurb with tabs over the batter's panels
//   status   the pause status panel alone, at a fixed top; case 1 in the
//            28th inning
//   manager  a manager's panels; case 0 the batting side's, 1 the fielding
//            side's
// --side 1 puts the score box on the left (the batter stands on the left).
// Prints: overlay <scene> <W>x<H> <soft|accel> slots <ids> zones <n> hash <8 hex>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/present/camera.h"
#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "game/present/emanagerpages.h"
#include "game/present/overlay.h"
#include "game/present/present.h"
#include "game/present/stattext.h"
#include "game/render/figure.h"
#include "game/render/gfxmodes.h"
#include "game/render/motion.h"
#include "game/render/park.h"
#include "game/render/render.h"
#include "game/render/scene.h"
#include "game/match/control.h"
#include "game/match/derby.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "lib/font/font.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/window.h"
#include "lib/sys/display.h"
#include "lib/sys/driver.h"
#include "lib/sys/threads.h"
#include "game/sim/pitching.h"
#include "platform/display.h"
#include "platform/joystick.h"
#include "tools/harness/harness.h"
#include "tools/harness/harness_game.h"

namespace {

int overlayusage(void)
{
    printf("overlay: usage: --scene pitch|play|wind|summary|demo|batter|notices|menus|derby|help|marker|info|status|manager|"
           "pause|options|roster|controllers|chat|replay "
           "[--mode WxH] [--accel] [--side 0|1] [--case K] --out F.tga\n");
    return 2;
}

// The card's mode number of a screen size; 0 when it has none.
int cardmode(int w, int h)
{
    static const int modes[][3] = {{640, 480, 1}, {800, 600, 2},  {320, 200, 3},  {320, 240, 4},   {512, 384, 6},
                                   {640, 400, 9}, {960, 720, 10}, {1024, 768, 13}, {1280, 1024, 14}};
    for (const auto &m : modes)
        if (m[0] == w && m[1] == h)
            return m[2];
    return 0;
}

// A figure standing in the ready pose at a point, facing home (headings
// 1024 a turn, 0 down the first-base line).
void place(ACTORSTRUCT *a, int32_t x, int32_t z)
{
    a->position[0] = x;
    a->position[1] = 0;
    a->position[2] = z;
    a->lineupword |= LINEUP_ONFIELD;
    double turn = atan2(static_cast<double>(x), static_cast<double>(-z)) * 1024 / 6.283185307179586;
    MOTION_Start(a, 11, static_cast<int>(lround(turn)) & 1023, 0);
    MOTION_UpdateAll();
}

// The home pitcher's pitches: the first `count` of four kinds rated.
void repertoire(int count)
{
    int index = gamestate.play.b[PLAY_PITCHERINDEX + gamestate.play.b[PLAY_PITCHER]];
    if (index >= STATS_SIDEPITCHERS)
        return;
    PITCHRATINGSTRUCT &r = gamestate.ratings[0][index];
    const int kinds[4] = {0, 2, 5, 6};
    for (int kind = 0; kind < PITCHKIND_THROWN; kind++)
        PLAYERDB_SetPitcherField(&r, PITCHKINDFIELDS[kind].rating, 0);
    for (int i = 0; i < count && i < 4; i++)
        PLAYERDB_SetPitcherField(&r, PITCHKINDFIELDS[kinds[i]].rating, 60 + 10 * i);
}

// Controller slot i on a side with a device type, a mode and buttons held.
void holdslot(int i, int side, int devicetype, int mode, uint16_t buttons)
{
    gamestate.play.b[PLAY_CONTROLSIDE + i] = static_cast<uint8_t>(side);
    CONTROLSLOTSTRUCT &s = gamestate.slots[i];
    s.devicetype = static_cast<uint16_t>(devicetype);
    s.mode = static_cast<uint8_t>(mode);
    s.current = buttons;
}

// The scenes of the people at the plate; 0 for an unknown name.
int setpeoplescene(const char *scene, int variant)
{
    uint8_t *play = gamestate.play.b;
    play[PLAY_ATBATPHASE] = 1;
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        play[PLAY_CONTROLSIDE + i] = CONTROLSIDE_NONE;
    ACTORSTRUCT *batter = gamestate.batter, *pitcher = gamestate.pitcher;
    batter->control = nullptr;
    pitcher->control = nullptr;
    if (strcmp(scene, "batter") == 0) {
        play[PLAY_PITCHSELECT] = 1;
        snprintf(flowbatterdaytext, sizeof flowbatterdaytext, "1 for 2, a double");
        // The pitcher bats second in the list, the designated hitter for him.
        gamesettings.designatedhitter = 1;
        for (int p = 0; p < 9; p++)
            if (gamestate.battingorder[1][p] == 1)
                play[PLAY_ORDERPLACE + 1] = static_cast<uint8_t>((p + 8) % 9);
        OVERLAY_Show(OVERLAY_ID_DUE_UP, nullptr);
        OVERLAY_Show(OVERLAY_ID_BATTER_BOX, nullptr);
        OVERLAY_Show(OVERLAY_ID_BATTER_INTRO, nullptr);
        return 1;
    }
    if (strcmp(scene, "notices") == 0) {
        play[PLAY_DEADBALL] = 1;
        for (int k = 0; k < 3; k++)
            OVERLAY_StoreSubstitution(1, 12 + k, k == 0 ? 1 : 4 + k, k == 0 ? 1 : 4 + k);
        if (variant == 0) {
            OVERLAY_StoreInjury(0, 2);
            OVERLAY_StoreInjury(0, 7);
            // The substitutions wait for the injury box.
            overlaystate.slots[0].state = 1;
        }
        return 1;
    }
    if (strcmp(scene, "menus") == 0) {
        static const uint16_t offence[4] = {0x0600, 0x0400, 0x0200, 0};
        static const uint16_t defence[4] = {0x1000, 0x2000, 0x0200, 0x0400};
        static const int devices[4] = {0, 2, 1, 4}, pitches[4] = {4, 3, 1, 4};
        int v = variant & 3;
        holdslot(0, 1, devices[v], 0, offence[v]);
        holdslot(1, 0, devices[v], v >= 2 ? CONTROL_MANAGERMODE : 0, defence[v]);
        batter->control = &gamestate.slots[0];
        if (v < 3)
            pitcher->control = &gamestate.slots[1];
        play[PLAY_OFFENCESLOT] = 0;
        play[PLAY_DEFENCESLOT] = 1;
        play[PLAY_PITCHSELECT] = 1;
        play[PLAY_PITCHKIND] = CONTROL_NOPITCH;
        gamestate.plans[0].kind = v == 3 ? 8 : 0;
        repertoire(pitches[v]);
        OVERLAY_Show(OVERLAY_ID_OFFENCE_MENU, nullptr);
        OVERLAY_Show(OVERLAY_ID_DEFENCE_MENU, nullptr);
        OVERLAY_Show(OVERLAY_ID_PITCH_MENU, nullptr);
        return 1;
    }
    if (strcmp(scene, "derby") == 0) {
        play[PLAY_DERBY] = 1;
        gamestate.derbysetup.rule = DERBY_RULEPITCHES;
        gamestate.derbysetup.count = 4;
        gamestate.derbyresults.batter = 1;
        gamestate.derbyresults.homeruns[1] = 3;
        gamestate.derbyresults.total[1] = 1158;
        gamestate.derbyresults.longest[1] = 421;
        gamestate.derbyresults.streak[1] = 2;
        derby.turncount = 7;
        const int32_t flying[3] = {-2400, 900, 3900}; // about 286 feet out, still rising
        for (int k = 0; k < 3; k++)
            gamestate.ball.position[k] = flying[k];
        gamestate.ball.groundContacts = 0;
        OVERLAY_Show(OVERLAY_ID_DERBY_BATTER, nullptr);
        OVERLAY_Show(OVERLAY_ID_DERBY_DISTANCE, nullptr);
        OVERLAY_Show(OVERLAY_ID_DERBY_RESULTS, nullptr);
        return 1;
    }
    if (strcmp(scene, "help") == 0) {
        // The keyboard bats for the visitors, a pad pitches for the home
        // side; both of the case's device type.
        gamesettings.gameplayword = GAMEPLAY_SetField(gamesettings.gameplayword, GAMEPLAYFIELD_OVERLAY, OVERLAYMODE_HELP);
        holdslot(0, 1, variant, 0, 0);
        holdslot(1, 0, variant, 0, 0);
        batter->control = &gamestate.slots[0];
        pitcher->control = &gamestate.slots[1];
        gamestate.flowstate = FLOW_DELIVERY;
        gameticks.ticksrun = 100;
        gamestate.selectwait = gamestate.deliverywait = 0;
        return 1;
    }
    if (strcmp(scene, "marker") == 0) {
        gamesettings.fieldmarker = 1;
        play[PLAY_PITCHINFLIGHT] = 1;
        gamestate.ball.live = 1;
        const int32_t crossing[3] = {-4, 40, 0};
        for (int k = 0; k < 3; k++)
            gamestate.ball.plateCrossing[k] = crossing[k];
        OVERLAY_Show(OVERLAY_ID_FIELD_MARKER, nullptr);
        return 1;
    }
    if (strcmp(scene, "info") == 0) {
        play[PLAY_PITCHSELECT] = 1;
        OVERLAY_Show(OVERLAY_ID_BATTER_INTRO, nullptr);
        STATTEXT_LayoutBlurb("Last 10 games:\tAVG\tHR\tRBI\n\t.341\t3\t9");
        infobox.player = batter;
        infobox.shown = 1;
        infobox.fadeIn = 0;
        infobox.fadeOut = 0;
        infobox.hold = INFOBOX_HOLD;
        return 1;
    }
    if (strcmp(scene, "manager") == 0) {
        // A manager's panels, case 0 the batting side's, 1 the fielding
        // side's.
        gamestate.slots[0].mode = CONTROL_MANAGERMODE;
        play[PLAY_CONTROLSIDE + 0] = static_cast<uint8_t>(variant == 0 ? play[PLAY_BATTINGSIDE] : 1 - play[PLAY_BATTINGSIDE]);
        EMANAGER_Enable();
        EMANAGER_Enter();
        EMANAGER_ResetLayout();
        EMANAGER_ShowSidePanels();
        EMANAGER_DrawScoreLine();
        // Three pitches charted, the pitcher's panel open.
        static const int32_t pitches[3][9] = {
            {0, 50, 32, 36, 0, 50, 0, 91, 3}, {10, 40, 32, 36, 0, 50, 6, 77, 2}, {-30, 70, 32, 36, 0, 50, 5, 82, 4}};
        memcpy(emanager.chart, pitches, sizeof pitches);
        emanager.chartCount = 3;
        // Every panel of the side open, its pages filled; on defence the
        // hit chart shown too.
        static const int panels[2][4] = {{EMEL_OFFDEFPITCHGRP, EMEL_OFFDEFPOSGRP, EMEL_OFFDEFROSTGRP, EMEL_OFFROSTGRP},
                                         {EMEL_DEFCONTROLGRP, EMEL_DEFALIGNGRP, EMEL_DEFROSTGRP, EMEL_DEFOFFROSTGRP}};
        for (int p : panels[variant == 0 ? 0 : 1])
            EMANAGER_SlidePanel(p, 9);
        if (variant == 0) {
            EMANAGER_SlidePanel(EMEL_OFFCONTROLGRP, 9);
            EMANAGER_SlidePanel(EMEL_OFFBASERUNGRP, 9);
        } else {
            EMANAGER_ToggleHitChart();
        }
        EMANAGER_RefreshLists();
        EMANAGER_DrawPage();
        OVERLAY_Show(OVERLAY_ID_MANAGER, nullptr);
        if (acceleratorflag != 0) {
            // On the card the panels are drawn into a window of their own,
            // in their palette, and shown while they wait for the manager.
            gamesettings.managermode = static_cast<uint8_t>(play[PLAY_CONTROLSIDE + 0] + 1);
            RENDER_ManagerBackdropSetup();
            renderstate.drawwindow = createwindow(screenwidth, screenheight, 8, 0);
            WINDOWSTRUCT kept[WINDOWSTATE_RECORDS];
            savewindowstate(kept);
            setcurrentwindow(renderstate.drawwindow);
            clearwindow(0);
            restorewindowstate(kept);
            RENDER_SetManagerPalette();
            EMANAGER_SetPanelState(EMSTATE_OPEN);
        }
        return 1;
    }
    if (strcmp(scene, "status") == 0) {
        // Case 1: the top of the 28th, the visitors' run of the 27th in the
        // line's last column, which holds the innings from the 25th on.
        play[PLAY_INNING] = variant == 1 ? 28 : 7;
        for (int i = 0; i < 6; i++) {
            play[PLAY_LINESCORE + i] = static_cast<uint8_t>(i % 3 == 1);
            play[PLAY_LINESCORE + static_cast<int>(GAME_LINESCOREINNINGS) + i] = static_cast<uint8_t>(i == 3 ? 2 : 0);
        }
        if (variant == 1) {
            play[PLAY_LINESCORE + static_cast<int>(GAME_LINESCOREINNINGS) * 2 - 1] = 1;
            gamestate.runs[1] = 3;
            gamestate.runs[0] = 2;
        }
        gamestate.hits[0] = 7;
        gamestate.hits[1] = 5;
        gamestate.errors[0] = 1;
        STATTEXT_BuildLineScore();
        return 1;
    }
    return 0;
}

// The play state and queue of a scene.
int setscene(const char *scene, int side, int variant)
{
    uint8_t *play = gamestate.play.b;
    play[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
    play[PLAY_INNING] = 7;
    play[PLAY_BATTINGSIDE] = 1;
    play[PLAY_BALLS] = 2;
    play[PLAY_STRIKES] = 1;
    play[PLAY_OUTS] = 1;
    play[PLAY_BATTERLEFT] = static_cast<uint8_t>(side);
    gamestate.runs[0] = 3;
    gamestate.runs[1] = 2;
    gamestate.flowstate = FLOW_PREPITCH;
    for (ACTORSTRUCT *&r : gamestate.runners)
        r = nullptr;
    // As the game flow starts: no queue, no blurb of an earlier run.
    OVERLAY_Init();
    STATTEXT_ClearBlurb();
    const int32_t(*bases)[3] = gamestate.fieldpoints.bases;
    if (strcmp(scene, "pitch") == 0) {
        place(gamestate.runners[1] = &gamestate.batting[0], bases[1][0], bases[1][2]);
        place(gamestate.runners[3] = &gamestate.batting[1], bases[3][0], bases[3][2]);
        play[PLAY_PITCHSELECT] = 1;
        play[PLAY_ATBATPHASE] = 1;
        OVERLAY_Show(OVERLAY_ID_SUMMARY, nullptr);
        OVERLAY_Show(OVERLAY_ID_PITCH_SPEED, "87");
        return 1;
    }
    if (strcmp(scene, "play") == 0) {
        // The batter halfway to first, the runner from first near second.
        gamestate.flowstate = FLOW_HOMERUN;
        gamestate.runners[0] = gamestate.batter;
        gamestate.batter->position[0] = bases[1][0] / 2;
        gamestate.batter->position[2] = bases[1][2] / 2;
        place(gamestate.runners[1] = &gamestate.batting[0], (bases[1][0] + 3 * bases[2][0]) / 4,
              (bases[1][2] + 3 * bases[2][2]) / 4);
        const int32_t landing[3] = {-4200, 0, 4200}; // about 371 feet out
        for (int k = 0; k < 3; k++)
            gamestate.ball.targetPoint[k] = landing[k];
        OVERLAY_Show(OVERLAY_ID_CALL, "Safe");
        OVERLAY_Show(OVERLAY_ID_DISTANCE, nullptr);
        return 1;
    }
    if (strcmp(scene, "wind") == 0) {
        gamesettings.wind = 1;
        gamestate.windspeed = 30 << 16; // 11 mph
        gamestate.windheading = cameraview.heading + 0x2000;
        return 1;
    }
    if (strcmp(scene, "summary") == 0) {
        play[PLAY_INNING] = variant == 1 ? 29 : 9; // case 1: a game of 29 innings
        play[PLAY_BATTINGSIDE] = 0;
        play[PLAY_ENDSUMMARY] = 1;
        play[PLAY_PITCHSELECT] = 1;
        return 1;
    }
    if (strcmp(scene, "demo") == 0) {
        play[PLAY_DEMOGAME] = 1;
        gameticks.ticksrun = 32;
        place(gamestate.runners[2] = &gamestate.batting[0], bases[2][0], bases[2][2]);
        return 1;
    }
    return setpeoplescene(scene, variant);
}

// The pause menu's panel of the status scene, at a fixed top.
void statuspanel(void)
{
    STATTEXT_DrawStatLines(static_cast<int>(100 * overlaylayout.scaleY));
}

} // namespace

int HARNESS_Overlay(int argc, char **argv)
{
    const char *scene = nullptr, *out = nullptr;
    bool accel = HARNESS_Flag(argc, argv, "--accel");
    for (int i = 0; i + 1 < argc; i++) {
        if (strcmp(argv[i], "--scene") == 0)
            scene = argv[i + 1];
        else if (strcmp(argv[i], "--out") == 0)
            out = argv[i + 1];
    }
    // --mode WxH: the width and the height, each in the modes' range.
    long w = 640, h = 480, sidearg = 0, variant = 0;
    const char *modetext = HARNESS_Text(argc, argv, "--mode");
    const char *x = modetext != nullptr ? strchr(modetext, 'x') : nullptr;
    if ((HARNESS_Flag(argc, argv, "--mode") &&
         (x == nullptr || !HARNESS_Number(std::string(modetext, x).c_str(), 320, 1600, &w) ||
          !HARNESS_Number(x + 1, 200, 1200, &h))) ||
        !HARNESS_RangeOption(argc, argv, "--side", 0, 1, &sidearg) ||
        !HARNESS_RangeOption(argc, argv, "--case", 0, 4, &variant))
        return overlayusage();
    int width = static_cast<int>(w), height = static_cast<int>(h), side = static_cast<int>(sidearg);
    bool known = false;
    for (const char *name : {"pitch", "play", "wind", "summary", "demo", "batter", "notices", "menus", "derby", "help",
                             "marker", "info", "status", "manager", "pause", "options", "roster", "controllers", "chat",
                             "replay"})
        known |= scene != nullptr && strcmp(scene, name) == 0;
    if (!known || out == nullptr)
        return overlayusage();
    int mode = cardmode(width, height);
    if (accel && mode == 0) {
        printf("overlay: the card has no %dx%d mode\n", width, height);
        return 2;
    }

    memset(&gamestate, 0, sizeof gamestate);
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr || !HARNESS_StartLeague("overlay", nullptr))
        return 1;
    bool ready = HARNESS_SetupFrameGame(1, 0);
    if (chdir(here) != 0 || !ready) {
        printf("overlay: cannot set up the game\n");
        return 1;
    }
    initrow();
    gamestate.park = 0;
    gamesettings.sky = 2;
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
            printf("overlay: the rasteriser driver did not start\n");
            restoregraphics();
            return 1;
        }
        GFXOPT_SetDisplayMode();
        // Other card modes than the game's own.
        if (mode != 1 && mosaicdriver.MOSAIC_setvideomode != nullptr) {
            mosaicdriver.MOSAIC_setvideomode(mode, 2, 1);
            if (mosaicdriver.MOSAIC_treset != nullptr)
                mosaicdriver.MOSAIC_treset();
        }
        screenwidth = width;
        screenheight = height;
    } else {
        screenwidth = width;
        screenheight = height;
        draw = createwindow(width, height, 8, 0);
        if (draw == nullptr) {
            printf("overlay: cannot make the draw window\n");
            return 1;
        }
        renderstate.drawwindow = draw;
        setcurrentwindow(draw);
        ZONE_Alloc(500);
    }
    setfont(builtinfont);
    RENDER_SceneLogicSetup();
    PARK_LoadArt();
    RENDER_ShadowSetup();
    RENDER_InitMarkerColours();
    static const uint32_t groundcolours[4] = {0xFF141418, 0xFF23231E, 0xFF5A5A80, 0xFF828282};
    RENDER_SetGroundColour(rgbcolour(groundcolours[gamesettings.sky & 3]));
    cameraview = {8192, 65536 - 900, 560, 400, -560, 5461, 4187, 0, 0, 0, 0, 0};
    // A still picture: the clouds stand where a new game puts them and no
    // time passes for the wind to move them (an earlier command in the same
    // process may have left both).
    cloudscrollx = cloudscrollz = 0;
    gameticks.frameticks = 0;
    renderstate.camerastarted = 0;
    renderstate.overlayshidden = 0;
    renderstate.previous.yaw = ~cameraview.heading;
    OVERLAY_Layout(width, height);
    if (strcmp(scene, "help") == 0) {
        // A pad on the null platform for the pitcher's side.
        platnulljoyreset();
        platnulljoyplug(0, "pad", 8, 0);
        JOY_Forget();
        JOY_Enumerate();
    }
    setscene(scene, side, static_cast<int>(variant));
    // The software picture is drawn first and its overlays over it, so that
    // the zones they mark can be counted; on the card the frame draws them.
    // The pause menu's boxes are drawn alone.
    void (*alone)(void) = strcmp(scene, "wind") == 0 ? OVERLAY_DrawWind
                          : strcmp(scene, "status") == 0 ? statuspanel
                                                          : nullptr;
    // The in-game menus' scenes draw the menus alone.
    HARNESS_MenuScene(scene, static_cast<int>(variant), &alone);
    renderstate.overlayshidden = alone != nullptr || !accel ? 1 : 0;
    RENDER_Frame();
    if (!accel) {
        setcurrentwindow(draw);
        ZONE_Reset();
        if (alone == nullptr)
            OVERLAY_Draw();
    }
    if (alone != nullptr && accel) {
        // The card: the same still picture in both buffers, the box drawn
        // into the back one and shown.
        RENDER_Frame();
        if (mosaicdriver.MOSAIC_window != nullptr)
            mosaicdriver.MOSAIC_window(2);
        alone();
        if (mosaicdriver.MOSAIC_pageflip != nullptr)
            mosaicdriver.MOSAIC_pageflip();
    } else if (alone != nullptr) {
        alone();
    }

    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(width) * height * 3);
    bool shown = true;
    if (accel) {
        PLATDDSCANOUT screen;
        shown = platddscanout(&screen) && screen.bitcount == 16 && static_cast<int>(screen.width) >= width &&
                static_cast<int>(screen.height) >= height;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                uint32_t v = 0;
                if (shown) {
                    const uint8_t *p = screen.pixels.data() + 2 * (static_cast<size_t>(y) * screen.width + x);
                    v = static_cast<uint32_t>(p[0] | p[1] << 8);
                }
                rgb.push_back(static_cast<uint8_t>((v & 31) * 255 / 31));
                rgb.push_back(static_cast<uint8_t>(((v >> 5) & 63) * 255 / 63));
                rgb.push_back(static_cast<uint8_t>(((v >> 11) & 31) * 255 / 31));
            }
    } else {
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                uint32_t c = argbpalette[draw->picture[draw->rowtable[y] + draw->columntable[x]]];
                rgb.push_back(static_cast<uint8_t>(c));
                rgb.push_back(static_cast<uint8_t>(c >> 8));
                rgb.push_back(static_cast<uint8_t>(c >> 16));
            }
    }
    std::string ids;
    for (int i = 0; i < overlaystate.slotCount; i++)
        ids += (i > 0 ? "," : "") + std::to_string(overlaystate.slots[i].id);
    int zonecount = accel ? 0 : zones.currentcount;
    bool written = shown && HARNESS_WriteTga(out, width, height, rgb);
    printf("overlay %s %dx%d %s slots %s zones %d hash %08x\n", scene, width, height, accel ? "accel" : "soft",
           ids.empty() ? "-" : ids.c_str(), zonecount,
           static_cast<unsigned>(HARNESS_Hash(rgb.data(), rgb.size()) & 0xFFFFFFFFu));

    OVERLAY_Shutdown();
    if (accel && renderstate.drawwindow != nullptr) {
        freewindow(renderstate.drawwindow);
        RENDER_ManagerBackdropRelease();
    }
    renderstate.drawwindow = nullptr;
    if (draw != nullptr)
        freewindow(draw);
    ZONE_Free();
    RENDER_ShadowRelease();
    PARK_FreeModels();
    MOTION_Free();
    if (accel) {
        GFXOPT_StopDriver();
        freedriver();
    }
    freefontstate();
    if (strcmp(scene, "help") == 0) {
        JOY_Forget();
        platnulljoyreset();
    }
    if (accel)
        restoregraphics();
    // The park's nearest-colour table goes with the memory.
    freeinversepalette();
    freerow();
    if (!written) {
        printf("overlay: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

// lbharness camera --seed S [--view V] [--batview B] [--ticks N] [--dir DIR]
//
// One play through the camera director, a frame a logic tick, on the data
// set's camera files: the opening break (the fly-in over park 0), the
// pitch set up (the batting view), its release, contact 30 ticks later
// (the game's contact with the launch inputs of a real pitch's contact,
// the computer fielders playing the ball while the play continues) until
// the game flow ends the play, then the break after the play. V is the fielding view choice (default 6, Automatic), B the
// batting view's (default 1). One line a frame:
//   <tick> <phase> mode=<m> def=<name> h=<heading> p=<pitch> eye=<x>,<y>,<z> fov=<h>,<v>
// then: frames=<n> cuts=<definition changes> blends=<blends started>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/league/settings.h"
#include "game/present/camera.h"
#include "game/render/park.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/sim/ball.h"
#include "game/sim/fielding.h"
#include "game/sim/sim.h"
#include "tools/harness/harness.h"
#include "tools/harness/harness_pitch.h"

namespace {

enum { FLYIN_TICKS = 120, SETUP_TICKS = 60, SWING_TICKS = 30, BREAK_TICKS = 60, PLAY_LIMIT = 900 };

int camerausage(void)
{
    printf("camera: usage: --seed S [--view V] [--batview B] [--ticks N] [--dir DIR]\n");
    return 2;
}

} // namespace

int HARNESS_Camera(int argc, char **argv)
{
    long seed = -1, view = CAMVIEW_AUTOMATIC, batview = CAMVIEW_FIELD, limit = 100000;
    const char *dir = nullptr;
    for (int i = 0; i + 1 < argc; i += 2) {
        const char *a = argv[i], *v = argv[i + 1];
        long *target = strcmp(a, "--seed") == 0      ? &seed
                       : strcmp(a, "--view") == 0    ? &view
                       : strcmp(a, "--batview") == 0 ? &batview
                       : strcmp(a, "--ticks") == 0   ? &limit
                                                     : nullptr;
        if (strcmp(a, "--dir") == 0) {
            dir = v;
            continue;
        }
        if (target == nullptr || !HARNESS_Number(v, 0, LONG_MAX, target))
            return camerausage();
    }
    if (argc % 2 != 0 || seed < 0 || seed > HARNESS_SEEDMAX || view > CAMVIEW_LOCKED || batview > CAMVIEW_HEAD)
        return camerausage();
    std::vector<PITCHCONTACTSTRUCT> pool;
    if (!HARNESS_InPlayGame("camera", seed, dir, 1, &pool))
        return 1;
    const bool empty[4] = {false, false, false, false};
    HARNESS_InPlayNewPlay(empty, pool[0].batterslot);
    uint8_t *p = gamestate.play.b;
    gamesettings.cameras[0] = static_cast<uint8_t>(view);
    gamesettings.cameras[1] = static_cast<uint8_t>(batview);
    gamesettings.cameraoptions[CAMERAOPTION_ACTION] = 1;
    p[PLAY_BREAK] = 1; // the opening break
    CAMERA_ResetBlend();
    CAMERA_InitForGame();
    if (CAMERA_DefinitionCount() == 0) {
        printf("camera: no camera definitions in the data set\n");
        return 1;
    }

    const CAMERADEFSTRUCT *last = nullptr;
    long cuts = 0, blends = 0, tick = 0, playstart = -1, breakstart = -1;
    gameticks.frameticks = 1;
    for (; tick < limit; tick++) {
        const char *phase;
        if (tick < FLYIN_TICKS) {
            phase = "flyin";
        } else if (tick < FLYIN_TICKS + SETUP_TICKS) {
            phase = "setup";
            p[PLAY_BREAK] = 0;
            p[PLAY_ATBATPHASE] = 1;
            CAMERA_SetCue(CUE_BATTER, 1);
        } else if (tick < FLYIN_TICKS + SETUP_TICKS + SWING_TICKS) {
            phase = "pitch";
            p[PLAY_ATBATPHASE] = 0;
        } else if (breakstart < 0) {
            phase = "play";
            if (playstart < 0) {
                playstart = tick;
                HARNESS_InPlayContact(pool[0]);
                CAMERA_SetCue(CUE_BATTER, 0);
            }
            HARNESS_InPlayTick(static_cast<int>(tick - playstart));
            bool over = !HARNESS_InPlayLive() || tick - playstart >= PLAY_LIMIT;
            if (over) {
                breakstart = tick;
                p[PLAY_BREAK] = 1;
                // The flow may have set up the next pitch already; the
                // break comes first.
                p[PLAY_ATBATPHASE] = 0;
                CAMERA_RequestNewCam();
            }
        } else if (tick - breakstart < BREAK_TICKS) {
            phase = "break";
        } else {
            break;
        }
        // The director sees the game flow's "play continues" state while the
        // fielders play the ball in theirs.
        uint8_t flow = gamestate.flowstate;
        if (playstart >= 0 && breakstart < 0)
            gamestate.flowstate = FLOW_PLAYON;
        int32_t before = CAMERA_GetBlendProgress();
        CAMERA_PreFrame();
        CAMERA_Update(1);
        gamestate.flowstate = flow;
        int32_t now = CAMERA_GetBlendProgress();
        if (now >= 0 && (before < 0 || now < before))
            blends++;
        const CAMERADEFSTRUCT *d = camerastate.activeDefinition;
        if (d != last)
            cuts++;
        last = d;
        const CAMERAVIEWSTRUCT &v = cameraview;
        printf("%ld %s mode=%d def=%s h=%d p=%d eye=%d,%d,%d fov=%d,%d\n", tick, phase, camerastate.mode,
               d != nullptr ? d->name : "-", v.heading & 0xFFFF, v.pitch & 0xFFFF, v.eyeX, v.eyeY, v.eyeZ, v.fovH,
               v.fovV);
    }
    printf("frames=%ld cuts=%ld blends=%ld\n", tick, cuts, blends);
    CAMERA_FreeDefinitions();
    FLOW_Teardown();
    return 0;
}

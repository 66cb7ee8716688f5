// Phase tables of any bytes: a table is read only at its exact size, and
// the game takes it only when its check passes, which says what it
// refuses. Every read table, taken or not, then has every row and view
// choice, every television row and the break cameras looked up and
// applied over the kit's definitions. Indices and counts outside the
// definitions or the table's lists must give definition 0 or nothing,
// never a read past a table or a division by zero. The definitions are
// twenty plain ones bearing the names the director looks up.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "game/present/camera.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"

namespace {

bool installed(void)
{
    static bool done = false;
    if (done)
        return true;
    initmem();
    static const char *const names[] = {"NewCam0", "NewCam1", "Home Run01", "WSTeamCam", "TVBatter"};
    static CAMERADEFSTRUCT defs[20];
    for (int i = 0; i < 20; i++) {
        CAMERADEFSTRUCT &d = defs[i];
        d = CAMERADEFSTRUCT{};
        d.eyeValue[0] = 100 * i;
        d.eyeValue[1] = 300;
        d.eyeValue[2] = -100 * i;
        d.headingValue = 1000 * i;
        d.zoom = 65536;
        d.blendRate = -1;
        d.cornerX = 10000;
        d.cornerZ = -10000;
        d.limitMinX = -100000;
        d.limitMaxZ = 100000;
        d.limitMaxY = 100000;
        snprintf(d.name, sizeof d.name, "%s", i < 5 ? names[i] : "plain");
    }
    done = CAMERA_InstallDefinitions(defs, 20);
    return done;
}

bool known(const CAMERADEFSTRUCT *d)
{
    if (d == nullptr)
        return true;
    for (int i = 0; i < CAMERA_DefinitionCount(); i++)
        if (cameradefinitions[i] == d)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!installed())
        __builtin_trap();
    if (!CAMERA_ReadPhaseFile(data, size, &cameraphases))
        return 0;
    char why[80] = "";
    if (!CAMERA_CheckPhases(&cameraphases, why, sizeof why) && why[0] == 0)
        __builtin_trap();
    gamestate = GAMESTATESTRUCT{};
    camerastate = CAMERASTRUCT{};
    camerastate.dataLoaded = 1;
    CAMERA_ResetShots();
    gamestate.play.b[PLAY_BREAK] = 1;
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 8; column++)
            if (!known(CAMERA_PhaseDefinition(row, column)))
                __builtin_trap();
    for (int row = -2; row < 34; row++)
        if (!known(CAMERA_TVRowDefinition(row)))
            __builtin_trap();
    const int modes[] = {13, 0, 1, 2, 3, 4, 4, 11, 0, 1};
    for (int i = 0; i < 10; i++) {
        camerastate.mode = modes[i];
        gamestate.ball.targetPoint[0] = -800 * i;
        gamestate.ball.targetPoint[2] = 300 * i;
        for (int t = 0; t < 40; t++)
            CAMERA_TVCameraAuto(1);
        camerastate.cutRequest = i % 3;
        camerastate.reselect = 1;
        camerastate.mode = CAMMODE_BREAK;
        CAMERA_TVCameraShot(1);
        if (!known(camerastate.activeDefinition))
            __builtin_trap();
    }
    return 0;
}

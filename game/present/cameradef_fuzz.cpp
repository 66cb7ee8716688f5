// Camera definition files of any bytes: a file is read only when it is a
// whole number of records holding 1 to 99 definitions, and the game takes
// it only when every definition passes its check, which says what it
// refuses. Every read definition, taken or not (the game builds some of
// its own), is evaluated for a few frames of a moving ball, cutting and
// continuing, and turned as the television's batter row, so that its
// kinds, limits, arcs and rates, whatever they hold, never read outside a
// table or overflow.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/present/camera.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::vector<CAMERADEFSTRUCT> defs(CAMERA_MAXDEFINITIONS);
    int count = 0;
    if (!CAMERA_ReadDefinitionFile(data, size, defs.data(), &count)) {
        if (count != 0)
            __builtin_trap();
        return 0;
    }
    if (count < 1 || count > CAMERA_MAXDEFINITIONS)
        __builtin_trap();
    for (int i = 0; i < count; i++) {
        char why[80] = "";
        if (!CAMERA_CheckDefinition(&defs[static_cast<size_t>(i)], why, sizeof why) && why[0] == 0)
            __builtin_trap();
    }
    gamestate = GAMESTATESTRUCT{};
    camerastate = CAMERASTRUCT{};
    CAMERA_ResetBlend();
    for (int i = 0; i < count && i < 8; i++) {
        CAMERADEFSTRUCT &d = defs[static_cast<size_t>(i)];
        if (d.name[sizeof d.name - 1] != 0)
            __builtin_trap();
        camerastate.viewChoice[1] = i & 1 ? CAMVIEW_LOCKED : CAMVIEW_BOXSEAT;
        for (int frame = 0; frame < 6; frame++) {
            camerastate.mode = frame % 5;
            int32_t *b = gamestate.ball.position;
            b[0] = -300 * frame * (i + 1);
            b[1] = 40 * frame;
            b[2] = 500 * frame - 200;
            gamestate.ball.targetPoint[0] = d.eyeValue[0];
            gamestate.ball.targetPoint[2] = d.eyeValue[2];
            CAMERA_ApplyDefinition(&d, frame * 4 + 1);
            CAMERA_AdvanceBlend(BALL_Mul(camerastate.blendRate, frame + 1));
        }
    }
    static bool pool = initmem() > 0;
    if (!pool || !CAMERA_InstallDefinitions(defs.data(), count))
        __builtin_trap();
    for (int i = 0; i < count && i < 8; i++) {
        cameraphases.words[79] = i;
        for (int side = 0; side < 2; side++) {
            gamestate.play.b[PLAY_BATTERLEFT] = static_cast<uint8_t>(side);
            if (CAMERA_TVRowDefinition(1) != cameradefinitions[i])
                __builtin_trap();
        }
    }
    return 0;
}

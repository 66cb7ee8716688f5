// Fly-in files of any bytes: the first byte picks the park, the rest is
// "zflyins.bin". A park the file holds no record for is refused, and so is
// a record its check refuses (saying what), which leaves the game without
// a fly-in as the loader does; a taken record is flown from its first key
// to its last (or for a bounded time).
#include <cstddef>
#include <cstdint>

#include "game/present/camera.h"
#include "game/records/gamestate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    int park = data[0] % 40;
    if (!CAMERA_ReadFlyInFile(data + 1, size - 1, park, &cameraflyin)) {
        if ((size - 1) / CAMERA_FLYINBYTES > static_cast<size_t>(park))
            __builtin_trap();
        return 0;
    }
    char why[80] = "";
    if (!CAMERA_CheckFlyIn(&cameraflyin, why, sizeof why)) {
        if (why[0] == 0)
            __builtin_trap();
        cameraflyin = FLYINSTRUCT{};
    }
    if (cameraflyin.keyCount < 0 || cameraflyin.keyCount > CAMERA_FLYINKEYS)
        __builtin_trap();
    gamestate = GAMESTATESTRUCT{};
    camerastate = CAMERASTRUCT{};
    CAMERA_ResetBlend();
    gamestate.play.b[PLAY_BREAK] = 1;
    camerastate.mode = CAMMODE_IDLE;
    CAMERA_StartFlyIn();
    for (int t = 0; t < 4000 && !CAMERA_FlyInDone(); t++)
        CAMERA_Update(1 + (t & 3));
    if (camerastate.mode != CAMMODE_FLYIN)
        __builtin_trap();
    return 0;
}

// The replay reader on hostile files. An input is either a packed file as
// it stands (first byte even) or byte patches to a sound replay image that
// is then packed (odd), so that the checks behind a good stream are reached
// too. A refused file must leave the restored replay as it was.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/league/btree.h"
#include "game/league/save.h"
#include "game/league/saveio.h"
#include "game/shell/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

namespace {

constexpr int RING = 256;
std::vector<uint8_t> base;

void setup()
{
    checkswitch = 0;
    initmem();
    atexit(exitmem); // the pool goes back before leaks are counted
    memset(&gamestate, 0, sizeof gamestate);
    base.assign(SAVEREPLAY_RINGAT + RING, 0);
    SAVEIO_Put32(base.data(), SAVEREPLAY_VERSION);
    uint8_t *header = base.data() + SAVEREPLAY_HEADERAT;
    SAVEIO_Put32(header + REPLAY_RINGAT, SAVEREPLAY_RINGAT - SAVEREPLAY_HEADERAT);
    SAVEIO_Put32(header + REPLAY_RINGSIZEAT, RING);
    SAVEIO_Put32(header + REPLAY_RINGUSEDAT, RING / 2);
    SAVEIO_Put32(header + REPLAY_WRITEPOSITIONAT, RING / 2);
    void *image = SAVE_BuildGameImage("fuzz");
    memcpy(base.data() + SAVEREPLAY_IMAGEAT, image, SAVEIMAGE_BYTES);
    freememadr(image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        setup();
        ready = true;
    }
    if (size == 0 || size > (1 << 20))
        return 0;
    std::vector<uint8_t> packed;
    if (!(data[0] & 1)) {
        packed.assign(data + 1, data + size);
    } else {
        std::vector<uint8_t> image = base;
        for (size_t i = 1; i + 4 <= size; i += 4) {
            uint32_t at = (data[i] | data[i + 1] << 8 | (uint32_t)data[i + 2] << 16) % image.size();
            image[at] = data[i + 3];
        }
        if (data[0] & 2)
            image.resize(image.size() - (data[0] >> 2));
        packed.resize(btreepackbound((int)image.size()));
        packed.resize(btreeencode(image.data(), (int)image.size(), packed.data(), (int)packed.size(), nullptr));
    }
    void *held = SAVE_GetReplayBuffer();
    int result = SAVE_ReadReplayBytes(packed.data(), (int)packed.size());
    if (result != SAVE_DONE && SAVE_GetReplayBuffer() != held)
        abort();
    if (result == SAVE_DONE) {
        uint8_t *replay = (uint8_t *)SAVE_GetReplayBuffer();
        if (replay == nullptr || blocksize(replay) < SAVEREPLAY_RINGAT ||
            SAVE_CheckReplayImage(replay, blocksize(replay)) != SAVE_DONE)
            abort();
        SAVE_FreeReplayBuffer();
    }
    return 0;
}

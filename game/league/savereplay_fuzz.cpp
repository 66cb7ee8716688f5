// The replay reader on hostile files. An input is either a packed file as
// it stands (first byte even) or byte patches to a sound replay image that
// is then packed (odd), so that the checks behind a good stream are reached
// too. A refused file must leave the restored replay as it was.
//
// The sound image is built once per process. An input's patches are written
// into it in place and undone afterwards, and the patched image is packed
// with no pairs at all (every byte itself, the escape byte escaped), which
// the reader takes like any other stream and which costs one pass: pair
// machinery on hostile streams is the raw-file path's work.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/league/btree.h"
#include "game/league/save.h"
#include "game/league/saveio.h"
#include "game/records/gamestate.h"
#include "game/match/suspend.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

namespace {

constexpr int RING = 256;
std::vector<uint8_t> base;
std::vector<uint8_t> packed;

constexpr uint8_t ESCAPE = 0xFF;

// length bytes of image as a stream of literals.
void storepack(const uint8_t *image, size_t length)
{
    packed.resize(BTREE_HEADERBYTES + 2 + 2 * length + 2);
    uint8_t *p = packed.data();
    *p++ = BTREE_SIGNATURE >> 8;
    *p++ = BTREE_SIGNATURE & 0xFF;
    *p++ = (uint8_t)(length >> 16);
    *p++ = (uint8_t)(length >> 8);
    *p++ = (uint8_t)length;
    *p++ = ESCAPE;
    *p++ = 0; // no pairs
    // Runs between escape bytes go across whole (a compare per byte would
    // cost as much as the reader's own work).
    for (size_t i = 0; i < length;) {
        const void *found = memchr(image + i, ESCAPE, length - i);
        size_t run = found != nullptr ? (size_t)((const uint8_t *)found - image) - i : length - i;
        memcpy(p, image + i, run);
        p += run;
        i += run;
        if (i < length) {
            *p++ = ESCAPE;
            *p++ = ESCAPE;
            i++;
        }
    }
    *p++ = ESCAPE;
    *p++ = 0;
    packed.resize(p - packed.data());
}

void setup()
{
    checkswitch = 0;
    initmem();
    atexit(exitmem); // the pool goes back before leaks are counted
    memset(&gamestate, 0, sizeof gamestate);
    base.assign(SAVEREPLAY_RINGAT + RING, 0);
    SAVEIO_Put32(base.data(), SAVEREPLAY_VERSION);
    uint8_t *header = base.data() + SAVEREPLAY_HEADERAT;
    header[REPLAY_FRAMECOUNTAT] = 1;
    SAVEIO_Put32(header + REPLAY_RINGSIZEAT, RING);
    SAVEIO_Put32(header + REPLAY_RINGUSEDAT, RING / 2);
    SAVEIO_Put32(header + REPLAY_WRITEPOSITIONAT, RING / 2);
    void *image = SAVE_BuildGameImage("fuzz");
    memcpy(base.data() + SAVEREPLAY_IMAGEAT, image, SAVEIMAGE_BYTES);
    freememadr(image);
    // The literal packing must give the image back exactly.
    storepack(base.data(), base.size());
    std::vector<uint8_t> back(base.size());
    if (btreedecode(packed.data(), (int)packed.size(), back.data(), (int)back.size()) != (int)base.size() ||
        back != base)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > (1 << 20))
        return 0;
    if (!(data[0] & 1)) {
        packed.assign(data + 1, data + size);
    } else {
        struct Undo {
            uint32_t at;
            uint8_t was;
        };
        std::vector<Undo> undo;
        for (size_t i = 1; i + 4 <= size; i += 4) {
            uint32_t at = (data[i] | data[i + 1] << 8 | (uint32_t)data[i + 2] << 16) % base.size();
            undo.push_back({at, base[at]});
            base[at] = data[i + 3];
        }
        size_t length = base.size();
        if (data[0] & 2)
            length -= data[0] >> 2;
        storepack(base.data(), length);
        for (size_t i = undo.size(); i-- > 0;)
            base[undo[i].at] = undo[i].was;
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

// The replay block's pointers and the check of a header a saved replay
// brings.
#include "game/league/replayblock.h"

#include "game/league/saveio.h"

uint8_t *replayblock;
uint8_t *replayring;

int REPLAY_CheckHeader(const uint8_t *header, uint32_t ringbytes)
{
    uint32_t size = SAVEIO_Get32(header + REPLAY_RINGSIZEAT);
    uint32_t used = SAVEIO_Get32(header + REPLAY_RINGUSEDAT);
    uint32_t write = SAVEIO_Get32(header + REPLAY_WRITEPOSITIONAT);
    uint32_t read = SAVEIO_Get32(header + REPLAY_READPOSITIONAT);
    uint16_t count = SAVEIO_Get16(header + REPLAY_FRAMECOUNTAT);
    uint16_t behind = SAVEIO_Get16(header + REPLAY_FRAMESBEHINDAT);
    if (size == 0 || size > REPLAY_RINGBYTES || size != ringbytes)
        return 0;
    if (used > size || write >= size || read > used)
        return 0;
    // A saved replay holds at least the base snapshot.
    return count != 0 && behind < count;
}

// Fuzz target: arbitrary bytes as the speech index, and the same bytes read
// as a run of phrase ids, event ranks and closes queued and pumped. Every
// offset handed to the speech stream must be one the index holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/audio/pbptest.h"
#include "game/records/gamestate.h"

namespace {

const uint8_t *input;
size_t inputsize;

int check(int command, int argument, int, int)
{
    if (command != SOUNDCMD_QUEUESPEECH)
        return 0;
    // The offset must be an entry of the index: three bytes times 256.
    for (size_t at = 0; at + 3 <= inputsize; at += 3)
        if ((int)(((uint32_t)input[at] << 24) | ((uint32_t)input[at + 1] << 16) | ((uint32_t)input[at + 2] << 8)) ==
            argument)
            return 0;
    abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 3 * (PBP_LASTPHRASE + 1) + 64)
        return 0;
    input = data;
    inputsize = size;
    gamestate.play.b[PLAY_SEASONSIM] = 0;
    PBPTEST_Start(0);
    pbpsound.command = check;
    pbpqueue.index = size > 0 ? data : nullptr;
    pbpqueue.indexbytes = (int32_t)size;
    for (size_t i = 0; i + 2 < size && i < 3000; i += 3) {
        int id = (data[i] << 8 | data[i + 1]) - 100;
        if (data[i + 2] < 16)
            PBP_SetEventType(data[i + 2] * 2);
        if (data[i + 2] % 7 == 0)
            PBP_QueuePhrase(PBP_CLOSE);
        else
            PBP_QueuePhrase(id);
        pbptest.idle = data[i + 2] & 1;
        PBP_Update(data[i + 2] % 11);
    }
    PBPTEST_Stop();
    return 0;
}

// The "players.bin" reader on any bytes: it takes exactly 3,000 or
// nothing, and a set it takes keeps every used entry's pool id in place,
// every position 0..8, every free entry without an id and every name
// ended.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/screens/create.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static CREATEDSETSTRUCT set;
    memset(&set, 0x5A, sizeof set);
    int read = CREATE_ParsePlayersFile(data, size, &set);
    if (size != CREATEFILE_BYTES && read)
        abort();
    if (!read) {
        for (size_t i = 0; i < sizeof set; i++)
            if (reinterpret_cast<const uint8_t *>(&set)[i] != 0x5A)
                abort(); // a refused file changes nothing
        return 0;
    }
    for (int i = 0; i < LEAGUE_CREATED; i++) {
        if (memchr(set.names[i], 0, LEAGUE_CREATEDNAMEBYTES) == nullptr)
            abort();
        if (set.states[i] == 0) {
            int position = PLAYERDB_CardField(&set.cards[i], CARD_POSITION);
            if (set.ids[i] != LEAGUE_FIRSTCREATEDID + i || position < 0 || position > 8 || set.names[i][0] == 0)
                abort();
        } else if (set.states[i] != -1 || set.ids[i] != -1) {
            abort();
        }
    }
    return 0;
}

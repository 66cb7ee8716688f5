// A decision table from any bytes: the first byte picks the table, the rest
// is the file. A file is kept whole or refused, leaving an all-zero table,
// and the decisions then read only inside their rows.
#include <cstdlib>
#include <cstring>

#include "game/records/gamestate.h"
#include "game/sim/manager.h"
#include "game/sim/sim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    int table = data[0] % AIT_TABLES;
    long n = static_cast<long>(size - 1);
    int ok = AIT_SetTable(table, data + 1, n, nullptr, 0);
    const int8_t *t = AIT_Table(table);
    if (ok != (n >= aitfiles[table].least && n <= aitfiles[table].bytes))
        abort();
    if (ok ? memcmp(t, data + 1, static_cast<size_t>(n)) != 0 : t[0] != 0 || t[aitfiles[table].bytes - 1] != 0)
        abort();
    // A few decisions over whatever the table holds, for every club id.
    for (int club = 0; club < 34; club++) {
        gamestate.play.b[PLAY_CLUB + 1] = static_cast<uint8_t>(club);
        gamestate.play.b[PLAY_BATTINGSIDE] = 1;
        MANAGER_DecideBunt();
        MANAGER_DecideHitAndRun();
        MANAGER_DecidePitchOut();
    }
    return 0;
}

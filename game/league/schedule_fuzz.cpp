// Schedule templates from any bytes: the first two bytes choose the day
// count and the season length, the rest is league 0's file and, past its
// middle, league 1's. A template is refused or packed into the schedule
// without a write outside the header, and every entry it leaves names a
// team id the team records can take.
#include <cstdint>
#include <cstdlib>

#include "game/league/league.h"
#include "game/league/season.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        league = &leagueblock;
        ready = true;
    }
    if (size < 2)
        return 0;
    SEASON_ClearHeader();
    SEASONHEADERSTRUCT *h = SEASON_Header();
    SEASON_SetDayByte(h, SEASONDAY_COUNT, data[0]);
    SEASON_SetDayByte(h, SEASONDAY_LENGTH, data[1] & 1 ? 162 : 15);
    const uint8_t *rest = data + 2;
    long n = static_cast<long>(size - 2);
    if (SEASON_BuildScheduleFrom(rest, n, rest + n / 2, n - n / 2) != 1)
        return 0;
    for (int day = 0; day < data[0]; day++)
        for (int k = 0; k < SEASON_DAYGAMES; k++) {
            uint32_t w = SEASON_GetWord(h, SEASON_DAYBYTES * day + SEASON_ENTRYBYTES * k);
            if (SEASON_EntryEmpty(w))
                continue;
            if (SEASON_EntryHome(w) >= SEASON_TEAMRECORDS || SEASON_EntryVisitor(w) < 0 ||
                SEASON_EntryVisitor(w) >= SEASON_TEAMRECORDS)
                abort();
        }
    return 0;
}

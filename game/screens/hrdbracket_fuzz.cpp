// A derby record as a saved league or the game state hands it to the
// result and tournament screens, on hostile bytes: made safe, ranked and
// read as a bracket, every index stays within the eight entries and the
// next match names two positions of the bracket.
#include <cstdlib>
#include <cstring>

#include "game/league/derbysetup.h"
#include "game/league/serial.h"
#include "game/screens/hrdplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    uint8_t bytes[DERBYSETUP_BYTES] = {};
    memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    DERBYSETUPSTRUCT record;
    serialget(bytes, record);
    HRD_SaneRecord(&record);
    if (record.count > DERBYSETUP_ENTRANTS)
        abort();
    HRDSCORESTRUCT scores[DERBYSETUP_ENTRANTS];
    for (int i = 0; i < DERBYSETUP_ENTRANTS; i++)
        scores[i] = {record.homeruns[i], record.longest[i], record.streak[i], record.total[i]};
    int order[DERBYSETUP_ENTRANTS];
    HRD_RankEntrants(scores, record.count, order);
    for (int r = 0; r + 1 < record.count; r++)
        if (order[r] < 0 || order[r] >= record.count || HRD_RanksAbove(&scores[order[r + 1]], &scores[order[r]]))
            abort();
    HRDBRACKETSTRUCT bracket;
    HRD_ReadBracket(&record, &bracket);
    int a = -1, b = -1;
    if (HRD_NextMatch(&bracket, &a, &b)) {
        if (a < 0 || a >= HRD_BRACKETPOSITIONS || b < 0 || b >= HRD_BRACKETPOSITIONS || a == b)
            abort();
        HRD_BringToFront(&record, a, b);
    } else if (bracket.champion == HRD_UNDECIDED) {
        abort();
    }
    for (int i = 0; i < DERBYSETUP_ENTRANTS; i++)
        if (HRD_EntrantShown(&record, i) && (record.club[i] >= 36 || record.slot[i] >= 25))
            abort();
    return 0;
}

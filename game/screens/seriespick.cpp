// Series mode's club pick (screen 33): the rounds laid out from the
// round-robin template for the chosen number of clubs and games by slot,
// then, once every slot holds a club, the slots replaced by their clubs.
#include <cstring>

#include "game/league/season.h"
#include "game/league/series.h"
#include "game/screens/seasonfe.h"

static uint32_t get32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static void put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)(v >> 8 * i);
}

static uint8_t *record(uint8_t *area, int round, int k)
{
    return area + SERIES_BLOCKBYTES * round + SERIES_RECORDBYTES * k;
}

int SERIESFE_BuildRounds(uint8_t *area)
{
    uint32_t control = get32(area + SERIES_OPTIONS);
    int clubs = (int)(control & 0x1F), games = (int)(control >> 5 & 0x1F);
    int index = 3 * (clubs - 2) + (games == 4 ? 2 : games == 2 ? 1 : 0);
    uint8_t t[SERIESTEMPLATE_BYTES];
    if (clubs < 2 || clubs > SERIES_PICKS || !SERIES_GetTemplate(index, t))
        return 0;
    int rounds = SERIES_Rounds(clubs, games);
    put32(area + SERIES_OPTIONS, (control & ~(0xFFu << 10)) | (uint32_t)(rounds & 0xFF) << 10);
    for (int r = 0; r < SERIES_BLOCKS; r++)
        for (int k = 0; k < SERIES_RECORDS; k++) {
            uint8_t *rec = record(area, r, k);
            memset(rec, 0, SERIES_RECORDBYTES);
            put32(rec + SERIESREC_HOME, 0xFFFFFFFFu);
            put32(rec + SERIESREC_VISITOR, 0xFFFFFFFFu);
        }
    // Record k of a round is the round's k-th pairing: slot b at home.
    int inround[SERIES_BLOCKS] = {};
    for (int e = 2; e + 2 < SERIESTEMPLATE_BYTES && t[e] != 0; e += 3) {
        int round = t[e] - 1, a = t[e + 1], b = t[e + 2];
        if (b == SERIESTEMPLATE_BYE || round < 0 || round >= SERIES_BLOCKS || inround[round] >= SERIES_RECORDS)
            continue;
        uint8_t *rec = record(area, round, inround[round]++);
        put32(rec + SERIESREC_HOME, (uint32_t)b);
        put32(rec + SERIESREC_VISITOR, (uint32_t)a);
    }
    static const int pairings[SERIES_PICKS + 1] = {0, 0, 1, 1, 2, 2, 3, 3, 4};
    uint32_t position = get32(area + SERIES_POSITION);
    put32(area + SERIES_POSITION, (position & ~(0xFu << 10)) | (uint32_t)pairings[clubs] << 10);
    return rounds;
}

void SERIESFE_CompleteSchedule(uint8_t *area, const int32_t slots[SERIES_PICKS])
{
    for (int s = 0; s < SERIES_PICKS; s++)
        area[SERIES_PICKED + s] = (uint8_t)(slots[s] >= 0 ? slots[s] : 0xFF);
    put32(area + SERIES_POSITION, get32(area + SERIES_POSITION) & ~0x3FFu);
    for (int r = 0; r < SERIES_BLOCKS; r++)
        for (int k = 0; k < SERIES_RECORDS; k++) {
            uint8_t *rec = record(area, r, k);
            int a = (int)get32(rec + SERIESREC_HOME), b = (int)get32(rec + SERIESREC_VISITOR);
            if (a < 1 || a > SERIES_PICKS || b < 1 || b > SERIES_PICKS)
                continue;
            int home = slots[a - 1], visitor = slots[b - 1];
            put32(rec + SERIESREC_HOME, (uint32_t)home);
            put32(rec + SERIESREC_VISITOR, (uint32_t)visitor);
            uint32_t flags = get32(rec + SERIESREC_FLAGS) & ~(uint32_t)SERIESREC_CPU;
            if (!area[SERIES_USERFLAGS + home] && !area[SERIES_USERFLAGS + visitor])
                flags |= SERIESREC_CPU;
            put32(rec + SERIESREC_FLAGS, flags);
        }
}

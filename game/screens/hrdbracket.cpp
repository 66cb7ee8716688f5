// The derby's results and tournament rules: the ranking of the result
// screen, a tournament's best match per entrant, the bracket kept in the
// entrants' flags (high four bits the position, low four the matches won)
// and the winner of a match.
#include <cstring>

#include "game/league/clubs.h"
#include "game/screens/hrdplay.h"

// Orders entrants by score and works a knockout out of the record's flags. HRD_ReadBracket derives
// winners and stage from the flags, HRD_NextMatch picks the two positions that play next, and
// HRD_BringToFront moves their entrants to entries 0 and 1. A bracket is a snapshot, so it has to
// be read again once the flags change.
DERBYSETUPSTRUCT hrdresult;

// Equal scores give 0 both ways round, which is how HRD_LeftWins notices a tie.
int HRD_RanksAbove(const HRDSCORESTRUCT *a, const HRDSCORESTRUCT *b)
{
    if (a->homeruns != b->homeruns)
        return a->homeruns > b->homeruns;
    if (a->longest != b->longest)
        return a->longest > b->longest;
    return a->streak > b->streak;
}

void HRD_RankEntrants(const HRDSCORESTRUCT *scores, int count, int *order)
{
    for (int i = 0; i < count; i++)
        order[i] = i;
    // After pass i, order[i] holds the best of the entries left. Ties need not keep their entry
    // order: home runs 3, 3, 7 with all else equal give 2, 1, 0.
    for (int i = 0; i < count; i++)
        for (int k = i + 1; k < count; k++)
            if (HRD_RanksAbove(&scores[order[k]], &scores[order[i]])) {
                int t = order[i];
                order[i] = order[k];
                order[k] = t;
            }
}

int HRD_BetterBest(const HRDSCORESTRUCT *a, const HRDSCORESTRUCT *b)
{
    if (a->homeruns != b->homeruns)
        return a->homeruns > b->homeruns;
    if (a->longest != b->longest)
        return a->longest > b->longest;
    if (a->streak != b->streak)
        return a->streak > b->streak;
    return a->total > b->total;
}

void HRD_SaneRecord(DERBYSETUPSTRUCT *record)
{
    if (record->count > DERBYSETUP_ENTRANTS)
        record->count = DERBYSETUP_ENTRANTS;
    // Goes past count on purpose, because the bracket functions scan all entries by their flags.
    for (int i = 0; i < DERBYSETUP_ENTRANTS; i++)
        if (record->club[i] >= LEAGUE_ROWS || record->slot[i] >= LEAGUE_SLOTS) {
            record->club[i] = 0;
            record->slot[i] = 0;
            record->flags[i] = 0;
            record->controller[i] = DERBY_COMPUTER;
        }
}

int HRD_EntrantShown(const DERBYSETUPSTRUCT *record, int entry)
{
    // The range test comes first so that a bad entry never indexes the arrays.
    return entry >= 0 && entry < DERBYSETUP_ENTRANTS && record->flags[entry] != 0 &&
           record->club[entry] < LEAGUE_ROWS && record->slot[entry] < LEAGUE_SLOTS;
}

// The winner of two positions' match, or HRD_UNDECIDED while their win
// counts are equal (an undecided feeder match leaves it undecided).
static int winner(const HRDBRACKETSTRUCT *b, int p, int q)
{
    // The undecided tests must precede the lookups, since HRD_UNDECIDED is no position to index
    // wins with.
    if (p == HRD_UNDECIDED || q == HRD_UNDECIDED || b->wins[p] == b->wins[q])
        return HRD_UNDECIDED;
    return b->wins[p] > b->wins[q] ? p : q;
}

void HRD_ReadBracket(const DERBYSETUPSTRUCT *record, HRDBRACKETSTRUCT *bracket)
{
    for (int p = 0; p < HRD_BRACKETPOSITIONS; p++) {
        bracket->entry[p] = -1;
        bracket->wins[p] = 0;
    }
    for (int i = 0; i < DERBYSETUP_ENTRANTS; i++) {
        if (record->flags[i] == 0)
            continue;
        int p = record->flags[i] >> 4;
        // The first entry claiming a position keeps it and later duplicates are ignored. Flags
        // 0x31 mean position 3 with one match won.
        if (p < HRD_BRACKETPOSITIONS && bracket->entry[p] < 0) {
            bracket->entry[p] = i;
            bracket->wins[p] = record->flags[i] & 15;
        }
    }
    for (int q = 0; q < HRD_QUARTERS; q++)
        bracket->quarter[q] = winner(bracket, 2 * q, 2 * q + 1);
    // Wins add up over the rounds. Quarter winners 0 and 2 with one win each leave the semifinal
    // open; a second win for 0 decides it.
    for (int s = 0; s < HRD_SEMIS; s++)
        bracket->semi[s] = winner(bracket, bracket->quarter[2 * s], bracket->quarter[2 * s + 1]);
    bracket->champion = winner(bracket, bracket->semi[0], bracket->semi[1]);
    // The stage becomes the earliest round with an open match, and stays HRD_STAGENONE once there
    // is a champion.
    bracket->stage = HRD_STAGENONE;
    for (int q = 0; q < HRD_QUARTERS; q++)
        if (bracket->quarter[q] == HRD_UNDECIDED)
            bracket->stage = HRD_STAGEQUARTERS;
    if (bracket->stage == HRD_STAGENONE && (bracket->semi[0] == HRD_UNDECIDED || bracket->semi[1] == HRD_UNDECIDED))
        bracket->stage = HRD_STAGESEMIS;
    if (bracket->stage == HRD_STAGENONE && bracket->champion == HRD_UNDECIDED)
        bracket->stage = HRD_STAGEFINAL;
}

// Yields bracket positions, not entry indices. On a return of 0, a and b are left untouched.
int HRD_NextMatch(const HRDBRACKETSTRUCT *bracket, int *a, int *b)
{
    switch (bracket->stage) {
    case HRD_STAGEQUARTERS:
        for (int q = 0; q < HRD_QUARTERS; q++)
            if (bracket->quarter[q] == HRD_UNDECIDED) {
                *a = 2 * q;
                *b = 2 * q + 1;
                return 1;
            }
        return 0;
    case HRD_STAGESEMIS:
        for (int s = 0; s < HRD_SEMIS; s++)
            if (bracket->semi[s] == HRD_UNDECIDED) {
                *a = bracket->quarter[2 * s];
                *b = bracket->quarter[2 * s + 1];
                return 1;
            }
        return 0;
    case HRD_STAGEFINAL:
        *a = bracket->semi[0];
        *b = bracket->semi[1];
        return 1;
    default:
        return 0;
    }
}

static void swapentries(DERBYSETUPSTRUCT *r, int i, int j)
{
    if (i == j)
        return;
    auto swap = [&](auto &field) {
        auto t = field[i];
        field[i] = field[j];
        field[j] = t;
    };
    // Each per-entrant array must be swapped here, or an entrant would end up with another's data.
    swap(r->club);
    swap(r->slot);
    swap(r->controller);
    swap(r->flags);
    swap(r->homeruns);
    swap(r->longest);
    swap(r->streak);
    swap(r->total);
}

static int holder(const DERBYSETUPSTRUCT *record, int position)
{
    for (int i = 0; i < DERBYSETUP_ENTRANTS; i++)
        if (record->flags[i] != 0 && record->flags[i] >> 4 == position)
            return i;
    return -1;
}

void HRD_BringToFront(DERBYSETUPSTRUCT *record, int a, int b)
{
    int i = holder(record, a);
    if (i >= 0)
        swapentries(record, i, 0);
    // Looked up only after the first swap, which may have moved this entrant. If b sat in entry 0
    // and a in 5, b is now in 5.
    int j = holder(record, b);
    if (j >= 0)
        swapentries(record, j, 1);
}

int HRD_LeftWins(const HRDSCORESTRUCT *left, const HRDSCORESTRUCT *right, const char *leftname,
                 const char *rightname)
{
    if (HRD_RanksAbove(left, right))
        return 1;
    if (HRD_RanksAbove(right, left))
        return 0;
    // A full tie goes to the name that sorts first by bytes; identical names give the match to the
    // right.
    return strcmp(leftname, rightname) < 0;
}

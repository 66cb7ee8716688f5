// The player draft: the needs rows and who fits them, the pool subsets,
// the salary cap, the picks of users and of the computer, and the rosters,
// lineups and credits the finished draft leaves.
#include <cstring>

#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/screens/draft.h"
#include "game/records/gamesetup.h"
#include "lib/cmn/random.h"

DRAFTTEAMSTRUCT draftteams[DRAFT_TEAMS];
DRAFTSTATESTRUCT draftstate;

static int positionof(int row, int slot)
{
    PLAYERCARDSTRUCT card;
    LEAGUE_GetPlayerCard(row, slot, &card);
    return PLAYERDB_CardField(&card, CARD_POSITION);
}

// A pitcher's role (1 starter, 2 middle reliever, 3 closer), from the
// field of his ratings the manager reads when he goes to the bullpen. Bits
// 21-22 of the ratings' third word hold no role (one is never filled, the
// other is a bit of another rating): read there no pitcher was ever a
// starter or a closer, the SP and CL rows listed the whole pool, and the
// computer spent its starters' rounds on the pool's first players.
static int roleof(int row, int slot)
{
    PITCHRATINGSTRUCT r = {};
    LEAGUE_GetPitcherRatings(row, slot, &r);
    return PLAYERDB_PitcherField(&r, PITCH_ROLE);
}

int DRAFT_Fits(int needsrow, int row, int slot)
{
    static const int exact[8] = {0, 2, 3, 4, 5, 6, 7, 8};
    int p = positionof(row, slot);
    if (needsrow >= 0 && needsrow <= 7)
        return p == exact[needsrow];
    if (needsrow >= 8 && needsrow <= 17) {
        int role = needsrow <= 11 ? 1 : needsrow <= 16 ? 2 : 3;
        return p == 1 && roleof(row, slot) == role;
    }
    switch (needsrow) {
    case 18: return p == 0;
    case 19: return p == 2 || p == 5;
    case 20: return p == 3 || p == 4;
    case 21:
    case 22:
    case 23: return p >= 6 && p <= 9;
    case 24: return (p == 1 && roleof(row, slot) != 3) || (p >= 6 && p <= 8);
    default: return 0;
    }
}

int DRAFT_RowOpen(const DRAFTTEAMSTRUCT *t, int needsrow)
{
    if (t->kind != DRAFT_LIVE)
        return 1;
    auto filled = [t](int first, int last) {
        for (int r = first; r <= last; r++)
            if (t->rows[r] == DRAFT_EMPTY)
                return false;
        return true;
    };
    if (needsrow == 18)
        return filled(0, 0);
    if (needsrow == 19)
        return filled(1, 1) && filled(4, 4);
    if (needsrow == 20)
        return filled(2, 3);
    if (needsrow >= 21 && needsrow <= 23)
        return filled(5, 7);
    if (needsrow == 24)
        return filled(5, 17);
    return 1;
}

void DRAFT_BuildSubset(int needsrow)
{
    DRAFTPOOLSTRUCT *p = draftpool, *s = draftsubset;
    if (p == nullptr || s == nullptr)
        return;
    s->count = 0;
    for (int i = 0; i < p->count; i++)
        if (DRAFT_Fits(needsrow, p->rows[i], p->slots[i])) {
            s->rows[s->count] = p->rows[i];
            s->slots[s->count] = p->slots[i];
            s->grades[s->count] = p->grades[i];
            s->count++;
        }
    if (s->count == 0) {
        // Nobody fits: the whole pool as it stands.
        memcpy(s, p, sizeof *s);
        return;
    }
    // Best first: a shell sort with halving gaps.
    for (int gap = s->count / 2; gap > 0; gap /= 2)
        for (int i = gap; i < s->count; i++)
            for (int j = i - gap; j >= 0 && s->grades[j] < s->grades[j + gap]; j -= gap) {
                int32_t r = s->rows[j], sl = s->slots[j], g = s->grades[j];
                s->rows[j] = s->rows[j + gap];
                s->slots[j] = s->slots[j + gap];
                s->grades[j] = s->grades[j + gap];
                s->rows[j + gap] = r;
                s->slots[j + gap] = sl;
                s->grades[j + gap] = g;
            }
}

int DRAFT_Allowance(const DRAFTTEAMSTRUCT *t) { return t->room - DRAFT_KEEP * (24 - t->picks); }

static void resetteam(int t)
{
    DRAFTTEAMSTRUCT *d = &draftteams[t];
    int team = d->team;
    *d = DRAFTTEAMSTRUCT{};
    d->team = team;
    d->kind = DRAFT_LIVE;
    d->computer = draftstate.users[t] ? 0 : 1;
    d->room = draftstate.cap;
    for (int r = 0; r < DRAFT_ROUNDS; r++) {
        d->rows[r] = d->slots[r] = DRAFT_EMPTY;
        d->grades[r] = 0;
    }
}

int DRAFT_Begin(const int32_t *teams, int count, const int32_t *users, int series)
{
    count = count < 0 ? 0 : count > DRAFT_TEAMS ? DRAFT_TEAMS : count;
    draftstate = DRAFTSTATESTRUCT{};
    draftstate.count = count;
    draftstate.cap = series && count <= 4 ? DRAFT_SMALLROOM : DRAFT_ROOM;
    for (int t = 0; t < count; t++) {
        draftteams[t].team = teams[t];
        draftstate.users[t] = users != nullptr ? users[t] : 0;
        resetteam(t);
    }
    if (!DRAFT_ReservePool())
        return 0;
    GRADE_CollectPlayerGrades(draftpool);
    DRAFT_BuildSubset(0);
    return 1;
}

void DRAFT_ShowRow(int p, int count, int32_t *top, int32_t *row)
{
    if (p >= count)
        p = count - 1;
    if (p < 0)
        p = 0;
    if (p < *top)
        *top = p;
    if (p >= *top + DRAFT_SHOWN)
        *top = p - DRAFT_SHOWN + 1;
    if (*top < 0)
        *top = 0;
    *row = p - *top;
}

// The next empty needs row from the selection on, then from row 0; the
// list scrolls to it (a row past the 15 shown selected with the list at
// its top would be lit nowhere).
static void nextempty(DRAFTTEAMSTRUCT *d)
{
    int from = d->needstop + d->needsrow;
    for (int k = 0; k < DRAFT_ROUNDS; k++) {
        int r = (from + k) % DRAFT_ROUNDS;
        if (d->rows[r] == DRAFT_EMPTY) {
            DRAFT_ShowRow(r, DRAFT_ROUNDS, &d->needstop, &d->needsrow);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// The computer's picks keep every roster legal. The plans ask for more left
// fielders, middle infielders and relievers than the clubs carry, and a
// round whose group has run dry lists the whole pool, whose first players
// are the first club's catchers: followed blindly, the plans leave clubs
// without a catcher or a centre fielder, and the season's roster rule then
// refuses every trade they make. So a computer pick that would leave its
// club unable to finish with a player at every position and 4 to 16
// pitchers, or that would take a position's last players while other
// clubs still lack one, gives way to a player who keeps every club's
// roster within reach.

enum { POSITIONS = POS_DH + 1 };

struct SOUNDSTRUCT {
    int counts[DRAFT_TEAMS][POSITIONS]; // each team's picks by position
    int pool[POSITIONS];                // the pool's players by position
    int wanted[POSITIONS];              // what the other drafting teams lack
};

// How many of a position the roster rule asks for.
static int needed(int position)
{
    return position == POS_P ? LEAGUE_MINPITCHERS : position == POS_DH ? 0 : 1;
}

// The picks a roster still lacks: each empty position and each pitcher
// short of the least.
static int shortfall(const int counts[POSITIONS])
{
    int lacking = 0;
    for (int p = 0; p < POSITIONS; p++)
        if (counts[p] < needed(p))
            lacking += needed(p) - counts[p];
    return lacking;
}

// Position codes past the designated hitter's count with him: the rule
// asks for none of them.
static int positionat(int row, int slot)
{
    int p = positionof(row, slot);
    return p >= 0 && p < POSITIONS ? p : POS_DH;
}

static void soundstate(int t, SOUNDSTRUCT *s)
{
    *s = SOUNDSTRUCT{};
    for (int k = 0; k < draftstate.count; k++) {
        const DRAFTTEAMSTRUCT &d = draftteams[k];
        for (int r = 0; r < DRAFT_ROUNDS; r++)
            if (d.rows[r] != DRAFT_EMPTY)
                s->counts[k][positionat(d.rows[r], d.slots[r])]++;
    }
    for (int k = 0; k < draftstate.count; k++)
        if (k != t && !draftteams[k].done)
            for (int p = 0; p < POSITIONS; p++)
                if (s->counts[k][p] < needed(p))
                    s->wanted[p] += needed(p) - s->counts[k][p];
    for (int i = 0; i < draftpool->count; i++)
        s->pool[positionat(draftpool->rows[i], draftpool->slots[i])]++;
}

// 1 when team t may take a player of the position and every roster stays
// within reach.
static int sound(int t, const SOUNDSTRUCT *s, int p)
{
    const int *counts = s->counts[t];
    if (p == POS_P && counts[p] >= LEAGUE_MAXPITCHERS)
        return 0;
    int after[POSITIONS];
    for (int k = 0; k < POSITIONS; k++)
        after[k] = counts[k];
    after[p]++;
    if (shortfall(after) > DRAFT_ROUNDS - draftteams[t].picks - 1)
        return 0; // his later picks could not make up what the roster lacks
    if (counts[p] >= needed(p) && s->pool[p] - 1 < s->wanted[p])
        return 0; // the last of them are other clubs' only chance
    return 1;
}

// A computer team's player when the plan's own is over the cap or would
// break a roster: the first of the subset that is sound and within the
// allowance, else the pool's best such player, else its lowest-graded
// sound player, else (nobody sound) the plan's own, or with the cap the
// pool's lowest-graded player: a turn that placed nobody would never end
// the draft.
static void soundpick(int t, const SOUNDSTRUCT *s, int *row, int *slot, int *grade)
{
    const DRAFTPOOLSTRUCT *sub = draftsubset, *p = draftpool;
    int capped = gamesettings.career != 0;
    int allowance = DRAFT_Allowance(&draftteams[t]);
    auto take = [&](const DRAFTPOOLSTRUCT *from, int i) {
        *row = from->rows[i], *slot = from->slots[i], *grade = from->grades[i];
    };
    for (int i = 0; i < sub->count; i++)
        if ((!capped || sub->grades[i] <= allowance) && sound(t, s, positionat(sub->rows[i], sub->slots[i])))
            return take(sub, i);
    int best = -1, lowest = -1, lowestany = -1;
    for (int i = 0; i < p->count; i++) {
        if (lowestany < 0 || p->grades[i] < p->grades[lowestany])
            lowestany = i;
        if (!sound(t, s, positionat(p->rows[i], p->slots[i])))
            continue;
        if ((!capped || p->grades[i] <= allowance) && (best < 0 || p->grades[i] > p->grades[best]))
            best = i;
        if (lowest < 0 || p->grades[i] < p->grades[lowest])
            lowest = i;
    }
    if (best >= 0)
        take(p, best);
    else if (lowest >= 0)
        take(p, lowest);
    else if (capped && *grade > allowance && lowestany >= 0)
        take(p, lowestany);
}

int DRAFT_Pick(int t, int entry)
{
    if (t < 0 || t >= draftstate.count || draftsubset == nullptr)
        return DRAFT_NOBODY;
    DRAFTTEAMSTRUCT *d = &draftteams[t];
    int needs = d->needstop + d->needsrow;
    if (needs < 0 || needs >= DRAFT_ROUNDS || d->picks >= 26 || d->rows[needs] != DRAFT_EMPTY)
        return DRAFT_FILLED;
    if (!DRAFT_RowOpen(d, needs))
        return DRAFT_NOTOPEN;
    const DRAFTPOOLSTRUCT *s = draftsubset;
    if (entry < 0 || entry >= s->count)
        return DRAFT_NOBODY;
    int row = s->rows[entry], slot = s->slots[entry], grade = s->grades[entry];
    int automatic = d->kind == DRAFT_AUTOMATIC || d->computer;
    int overcap = gamesettings.career && grade > DRAFT_Allowance(d);
    if (overcap && !automatic)
        return DRAFT_OVERCAP;
    if (automatic && draftpool != nullptr) {
        SOUNDSTRUCT state;
        soundstate(t, &state);
        if (overcap || !sound(t, &state, positionat(row, slot)))
            soundpick(t, &state, &row, &slot, &grade);
    }
    d->rows[needs] = row;
    d->slots[needs] = slot;
    d->grades[needs] = grade;
    d->room -= grade;
    GRADE_RemoveFromTable(draftpool, row, slot);
    GRADE_RemoveFromTable(draftsubset, row, slot);
    d->picks++;
    if (d->picks >= DRAFT_ROUNDS)
        d->done = 1;
    nextempty(d);
    return DRAFT_PICKED;
}

static const int plan[12][2] = {{12, 211}, {8, 211}, {0, 210}, {1, 212}, {2, 213}, {4, 215},
                                {3, 214},  {5, 216}, {6, 217}, {7, 218}, {12, 211}, {17, 211}};

int DRAFT_PlanRow(int group) { return plan[group >= 1 && group <= 11 ? group : 0][0]; }
int DRAFT_PlanText(int group) { return plan[group >= 1 && group <= 11 ? group : 0][1]; }

int DRAFT_ComputerPick(int t)
{
    DRAFTTEAMSTRUCT *d = &draftteams[t];
    if (draftpool == nullptr || draftpool->count == 0) {
        d->done = 1; // nobody left to take
        return DRAFT_NOBODY;
    }
    DRAFT_BuildSubset(DRAFT_PlanRow(PLAYERDB_DraftRoundPosition(d->team, d->picks)));
    const DRAFTPOOLSTRUCT *s = draftsubset;
    int entry = 0;
    if (d->kind == DRAFT_LIVE && s->count > 1) {
        // Among the players tied with the best, his own club's first, else
        // one of them by chance.
        int tied = 1, own = -1;
        for (int i = 1; i < s->count - 1 && s->grades[i] == s->grades[0]; i++) {
            tied++;
            if (own < 0 && s->rows[i] == d->team)
                own = i;
        }
        if (own >= 0)
            entry = own;
        else if (tied >= 2)
            entry = static_cast<int>(getrandom() % static_cast<uint32_t>(tied));
    }
    int result = DRAFT_Pick(t, entry);
    if (result == DRAFT_PICKED)
        d->picked = 0;
    return result;
}

int DRAFT_AllDone(void)
{
    for (int t = 0; t < draftstate.count; t++)
        if (!draftteams[t].done)
            return 0;
    return 1;
}

int DRAFT_ShowsPickedPositions(const DRAFTTEAMSTRUCT *t) { return t->kind == DRAFT_AUTOMATIC || DRAFT_AllDone(); }

int DRAFT_NextTeam(int t)
{
    for (int k = 1; k <= draftstate.count; k++) {
        int n = (t + k) % draftstate.count;
        if (!draftteams[n].done)
            return n;
    }
    return -1;
}

void DRAFT_RunAutomatic(void)
{
    for (int t = 0; t < draftstate.count; t++)
        draftteams[t].kind = DRAFT_AUTOMATIC;
    int t = draftteams[draftstate.current].done ? DRAFT_NextTeam(draftstate.current) : draftstate.current;
    while (t >= 0) {
        if (DRAFT_ComputerPick(t) != DRAFT_PICKED && !draftteams[t].done)
            draftteams[t].done = 1; // a turn that can place nobody ends the team
        t = DRAFT_NextTeam(t);
    }
    draftstate.current = 0;
}

// ---------------------------------------------------------------------------
// Completion.

struct PICKSTRUCT {
    int32_t id, position, role, grade;
};

void DRAFT_Complete(void)
{
    static PICKSTRUCT picks[DRAFT_TEAMS][DRAFT_ROUNDS];
    static int32_t oldrows[LEAGUE_CLUBS][LEAGUE_SLOTS];
    static int8_t oldpositions[LEAGUE_ROWS][LEAGUE_SLOTS];
    int drafting[LEAGUE_CLUBS] = {};
    for (int c = 0; c < LEAGUE_CLUBS; c++)
        for (int s = 0; s < LEAGUE_SLOTS; s++)
            oldrows[c][s] = LEAGUE_GetRosterPlayer(c, s);
    for (int row = 0; row < LEAGUE_ROWS; row++)
        for (int s = 0; s < LEAGUE_SLOTS; s++)
            oldpositions[row][s] = static_cast<int8_t>(positionof(row, s));
    // Who was picked, read before any roster changes.
    static uint8_t taken[LEAGUE_PLAYERINDICES + 1];
    memset(taken, 0, sizeof taken);
    for (int t = 0; t < draftstate.count; t++) {
        const DRAFTTEAMSTRUCT &d = draftteams[t];
        if (d.team >= 0 && d.team < LEAGUE_CLUBS)
            drafting[d.team] = 1;
        for (int r = 0; r < DRAFT_ROUNDS; r++) {
            PICKSTRUCT &p = picks[t][r];
            p = PICKSTRUCT{-1, -1, 0, 0};
            if (d.rows[r] == DRAFT_EMPTY)
                continue;
            p.id = LEAGUE_GetRosterPlayer(d.rows[r], d.slots[r]);
            p.position = positionof(d.rows[r], d.slots[r]);
            p.role = p.position == 1 ? roleof(d.rows[r], d.slots[r]) : 0;
            p.grade = d.grades[r];
            if (p.id >= 0 && p.id <= LEAGUE_PLAYERINDICES)
                taken[p.id] = 1;
        }
    }
    for (int t = 0; t < draftstate.count; t++) {
        const DRAFTTEAMSTRUCT &d = draftteams[t];
        if (d.team < 0 || d.team >= LEAGUE_CLUBS)
            continue;
        // The lineup: each position's first pick, the pitcher from the
        // rotation, the designated hitter the best non-pitcher left; a
        // position nobody was drafted for takes the best non-pitcher left.
        int placed[DRAFT_ROUNDS] = {};
        int16_t lineup[10];
        auto best = [&](void) {
            int b = -1;
            for (int r = 0; r < DRAFT_ROUNDS; r++)
                if (picks[t][r].id >= 0 && picks[t][r].position != 1 && !placed[r] &&
                    (b < 0 || picks[t][r].grade > picks[t][b].grade))
                    b = r;
            return b;
        };
        for (int code = 0; code < 9; code++) {
            lineup[code] = -1;
            if (code == 1)
                continue;
            for (int r = 0; r < DRAFT_ROUNDS && lineup[code] < 0; r++)
                if (picks[t][r].id >= 0 && picks[t][r].position == code && !placed[r]) {
                    lineup[code] = static_cast<int16_t>(picks[t][r].id);
                    placed[r] = 1;
                }
        }
        for (int code = 0; code < 9; code++)
            if (code != 1 && lineup[code] < 0) {
                int b = best();
                if (b >= 0) {
                    lineup[code] = static_cast<int16_t>(picks[t][b].id);
                    placed[b] = 1;
                }
            }
        int b = best();
        lineup[9] = b >= 0 ? static_cast<int16_t>(picks[t][b].id) : -1;
        LEAGUE_SetLineupPositions(lineup, d.team);
        // The rotation: starters first, then the other pitchers in needs
        // order.
        int16_t rotation[4] = {-1, -1, -1, -1};
        int n = 0;
        for (int pass = 0; pass < 2; pass++)
            for (int r = 0; r < DRAFT_ROUNDS && n < 4; r++)
                if (picks[t][r].id >= 0 && picks[t][r].position == 1 && (picks[t][r].role == 1) == (pass == 0))
                    rotation[n++] = static_cast<int16_t>(picks[t][r].id);
        LEAGUE_SetRotationIds(rotation, d.team);
    }
    for (int t = 0; t < draftstate.count; t++) {
        const DRAFTTEAMSTRUCT &d = draftteams[t];
        if (d.team < 0 || d.team >= LEAGUE_CLUBS)
            continue;
        int32_t list[LEAGUE_SLOTS];
        for (int r = 0; r < DRAFT_ROUNDS; r++)
            list[r] = picks[t][r].id;
        LEAGUE_SetRoster(list, d.team);
    }
    // Clubs that did not draft keep their undrafted players; each emptied
    // slot takes an undrafted player of the same position from a drafting
    // club's old roster, else from the free agents, else the first of any
    // position: every player on one roster only, and the club as able to
    // field every position as it was.
    auto spare = [&](int position) -> int32_t {
        for (int pass = 0; pass < 2; pass++) {
            for (int c = 0; c < LEAGUE_CLUBS; c++)
                for (int s = 0; drafting[c] && s < LEAGUE_SLOTS; s++) {
                    int32_t id = oldrows[c][s];
                    if (id >= 0 && id <= LEAGUE_PLAYERINDICES && !taken[id] &&
                        (pass == 1 || oldpositions[c][s] == position)) {
                        taken[id] = 1;
                        return id;
                    }
                }
            for (int k = 0; k < 2 * LEAGUE_SLOTS; k++) {
                int row = ROW_FREEAGENTS1 + k / LEAGUE_SLOTS, s = k % LEAGUE_SLOTS;
                int32_t id = LEAGUE_GetRosterPlayer(row, s);
                if (id >= 0 && id <= LEAGUE_PLAYERINDICES && !taken[id] &&
                    (pass == 1 || oldpositions[row][s] == position)) {
                    taken[id] = 1;
                    return id;
                }
            }
        }
        return -1;
    };
    for (int c = 0; c < LEAGUE_CLUBS; c++) {
        if (drafting[c])
            continue;
        int32_t list[LEAGUE_SLOTS];
        for (int s = 0; s < LEAGUE_SLOTS; s++) {
            int32_t id = oldrows[c][s];
            list[s] = id >= 0 && id <= LEAGUE_PLAYERINDICES && taken[id] ? spare(oldpositions[c][s]) : id;
        }
        LEAGUE_SetRoster(list, c);
    }
    GAMESETUP_KeepLineups();
    for (int t = 0; t < draftstate.count; t++)
        if (draftteams[t].team >= 0 && draftteams[t].team < LEAGUE_CLUBS)
            LEAGUE_FixJerseyNumbers(draftteams[t].team);
    gamesettings.draftflag = 1;
    gamesettings.draftoption = 1;
    for (int row = 0; row < LEAGUE_ROWS; row++) {
        int credit = 200;
        if (row < ROW_CREATED) {
            int total = GRADE_TeamTotal(row);
            if (total < draftstate.cap)
                credit += draftstate.cap - total;
        }
        LEAGUE_SetTeamCredit(row, credit);
    }
    DRAFT_FreePool();
}

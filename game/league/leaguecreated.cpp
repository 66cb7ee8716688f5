// Created players: the id table that names them, their pool row and the
// tables they keep in the league block.
#include <cstring>

#include "game/league/leagueindex.h"

int LEAGUE_CreatedSlotOfId(int id)
{
    // Free entries hold -1, which is nobody's id.
    if (id < PLAYERDB_PLAYERS)
        return -1;
    for (int slot = 0; slot < LEAGUE_CREATED; slot++)
        if (league->createdids[slot] == id)
            return slot;
    return -1;
}

int LEAGUE_CreatedSlotOfNumber(int n) { return LEAGUE_CreatedSlotOfId(n + LEAGUE_FIRSTCREATEDID); }

int LEAGUE_CreatedPlayerOnClub(void)
{
    for (int32_t id : league->createdids) {
        int row, slot;
        LEAGUE_FindInCreatedPool(id, &row, &slot);
        if (row != ROW_CREATED)
            return 1;
    }
    return 0;
}

TEAMROWSTRUCT *LEAGUE_GetCreatedPoolRow(void) { return &league->rows[ROW_CREATED]; }

const char *LEAGUE_GetCreatedName(int slot)
{
    if (slot < 0 || slot >= LEAGUE_CREATED)
        return "";
    return league->creatednames[slot];
}

PLAYERCARDSTRUCT *LEAGUE_GetCreatedCard(int slot)
{
    return slot < 0 || slot >= LEAGUE_CREATED ? nullptr : &league->createdcards[slot];
}

PITCHRATINGSTRUCT *LEAGUE_GetCreatedPitcherRatings(int slot)
{
    return slot < 0 || slot >= LEAGUE_CREATED ? nullptr : &league->createdratings[slot];
}

void LEAGUE_SetCreatedAppearance(int slot, int index, int value)
{
    if (slot >= 0 && slot < LEAGUE_CREATED && index >= 0 && index < 16)
        league->createdlooks[slot][index] = static_cast<uint8_t>(value);
}

int LEAGUE_GetCreatedAppearance(int slot, int index)
{
    if (slot < 0 || slot >= LEAGUE_CREATED || index < 0 || index >= 16)
        return 0;
    return league->createdlooks[slot][index];
}

int LEAGUE_HasCreatedPlayers(void) { return league->createdids[0] >= 0; }

void LEAGUE_SetCreatedId(int index, int id)
{
    if (index >= 0 && index < LEAGUE_CREATED)
        league->createdids[index] = id;
}

void LEAGUE_ClearCreatedId(int index) { LEAGUE_SetCreatedId(index, -1); }

int LEAGUE_CountCreatedPlayers(void)
{
    int count = 0;
    for (const char *name : league->creatednames)
        if (name[0] != 0)
            count++;
    return count;
}

int LEAGUE_CreatedPoolPlayer(int id)
{
    int count = LEAGUE_CountCreatedPlayers();
    for (int i = 0; i < count; i++)
        if (league->createdids[i] == id)
            return league->rows[ROW_CREATED].ids[i];
    return 0;
}

static int iscreatedid(int id) { return id >= LEAGUE_FIRSTCREATEDID && id < LEAGUE_FIRSTCREATEDID + 26; }

void LEAGUE_SortCreatedPool(void)
{
    int count = LEAGUE_CountCreatedPlayers();
    int16_t *pool = league->rows[ROW_CREATED].ids;
    for (int pass = 0; pass < count - 1; pass++)
        for (int i = 0; i < count - 1; i++)
            if (pool[i + 1] < pool[i] && iscreatedid(pool[i]) && iscreatedid(pool[i + 1])) {
                int16_t t = pool[i];
                pool[i] = pool[i + 1];
                pool[i + 1] = t;
            }
}

// 1 when the id stands on a club row (anything but the created pool).
static int onclub(int id)
{
    for (int row = 0; row < ROW_CREATED; row++)
        for (int16_t rowid : league->rows[row].ids)
            if (rowid == id)
                return 1;
    return 0;
}

// Everything the league keeps for created slot `to` is replaced by what it
// keeps for slot `from`.
static void movecreated(int to, int from)
{
    LEAGUESTRUCT &l = *league;
    l.batting[LEAGUE_CREATEDBASE + to] = l.batting[LEAGUE_CREATEDBASE + from];
    l.pitching[LEAGUE_CREATEDPITCHBASE + to] = l.pitching[LEAGUE_CREATEDPITCHBASE + from];
    l.energy[LEAGUE_CREATEDPITCHBASE + to] = l.energy[LEAGUE_CREATEDPITCHBASE + from];
    memcpy(l.creatednames[to], l.creatednames[from], LEAGUE_CREATEDNAMEBYTES);
    l.createdcards[to] = l.createdcards[from];
    l.createdratings[to] = l.createdratings[from];
    l.jerseys[LEAGUE_CREATEDBASE + to] = l.jerseys[LEAGUE_CREATEDBASE + from];
    l.injurydays[LEAGUE_CREATEDBASE + to] = l.injurydays[LEAGUE_CREATEDBASE + from];
    l.injurytypes[LEAGUE_CREATEDBASE + to] = l.injurytypes[LEAGUE_CREATEDBASE + from];
    memcpy(l.createdlooks[to], l.createdlooks[from], sizeof l.createdlooks[to]);
}

static void clearcreated(int slot)
{
    LEAGUESTRUCT &l = *league;
    memset(&l.batting[LEAGUE_CREATEDBASE + slot], 0, sizeof l.batting[0]);
    memset(&l.pitching[LEAGUE_CREATEDPITCHBASE + slot], 0, sizeof l.pitching[0]);
    l.energy[LEAGUE_CREATEDPITCHBASE + slot] = 0;
    memset(l.creatednames[slot], 0, LEAGUE_CREATEDNAMEBYTES);
    memset(&l.createdcards[slot], 0, sizeof l.createdcards[0]);
    memset(&l.createdratings[slot], 0, sizeof l.createdratings[0]);
    l.jerseys[LEAGUE_CREATEDBASE + slot] = LEAGUE_JERSEYNONE;
    l.injurydays[LEAGUE_CREATEDBASE + slot] = 0;
    l.injurytypes[LEAGUE_CREATEDBASE + slot] = 0;
    memset(l.createdlooks[slot], 0, sizeof l.createdlooks[slot]);
}

// The players after the deleted one move down a created slot and their ids
// drop by one. Ids on club rows are not renumbered, so while the player or
// any of those after him stands on a club the deletion is refused; and the
// slot the last player leaves is emptied, so that he is not left twice.
int LEAGUE_DeleteCreatedPlayer(int n)
{
    LEAGUE_SortCreatedPool();
    int j = LEAGUE_CreatedSlotOfNumber(n);
    if (j < 0)
        return j;
    int count = LEAGUE_CountCreatedPlayers();
    if (count <= j)
        count = j + 1; // a player without a name still counts as used
    for (int k = j; k < count; k++)
        if (league->createdids[k] >= 0 && onclub(league->createdids[k]))
            return LEAGUE_DELETEREFUSED;

    for (int k = j + 1; k < count; k++)
        movecreated(k - 1, k);
    clearcreated(count - 1);

    int16_t *pool = league->rows[ROW_CREATED].ids;
    for (int p = 0; p < count; p++) {
        if (pool[p] != n + LEAGUE_FIRSTCREATEDID)
            continue;
        for (int i = p; i < count - 1; i++)
            pool[i] = static_cast<int16_t>(iscreatedid(pool[i + 1]) ? pool[i + 1] - 1 : pool[i + 1]);
        break;
    }
    league->createdids[count - 1] = -1;
    league->createdids[LEAGUE_CREATED - 1] = -1;
    pool[count - 1] = -1;
    pool[LEAGUE_SLOTS - 1] = -1;
    return j;
}

int LEAGUE_ReturnTen(void) { return 10; }

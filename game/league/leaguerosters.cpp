// Roster rows and their players: finding players, their cards, names and
// photos, trades and roster rebuilds, and jersey numbers.
#include <cstring>

#include "game/league/leagueindex.h"

// A row or slot out of range reads like an empty slot, so callers need to test for a negative id
// and nothing else.
int LEAGUE_GetRosterPlayer(int row, int slot)
{
    if (row < 0 || row >= LEAGUE_ROWS || slot < 0 || slot >= LEAGUE_SLOTS)
        return -1;
    return league->rows[row].ids[slot];
}

// The caller passes a row from 0 to LEAGUE_ROWS - 1; the whole row is copied out.
void LEAGUE_GetTeamRow(int row, TEAMROWSTRUCT *out) { *out = league->rows[row]; }

// Looks at all the slots, so players standing after an empty slot are counted too.
int LEAGUE_CountRoster(int row)
{
    int count = 0;
    for (int16_t id : league->rows[row].ids)
        if (id >= 0)
            count++;
    return count;
}

// A player's own card by id: the file's, or the created one. Zero for an
// empty slot or an id that names nobody.
static void cardofid(int id, PLAYERCARDSTRUCT *card)
{
    memset(card, 0, sizeof *card);
    if (id < 0)
        return;
    if (id < PLAYERDB_PLAYERS) {
        PLAYERDB_GetCard(id, card);
        return;
    }
    int slot = LEAGUE_CreatedSlotOfId(id);
    if (slot >= 0)
        *card = league->createdcards[slot];
}

// Positions come from LEAGUE_GetPlayerCard, so they are the ones in force on this row after its
// all-star step, not simply those on the players' own cards.
int LEAGUE_CountPitchers(int row)
{
    int count = 0;
    for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
        // An empty slot would get a zeroed card, whose position must not be read as if somebody
        // stood there.
        if (league->rows[row].ids[slot] < 0)
            continue;
        PLAYERCARDSTRUCT card;
        LEAGUE_GetPlayerCard(row, slot, &card);
        if (PLAYERDB_CardField(&card, CARD_POSITION) == POS_P)
            count++;
    }
    return count;
}

// The walk ends at the first empty slot, so rows are expected to be filled from slot 0 without
// gaps. A player after a gap counts as not on the roster.
int LEAGUE_OnRoster(int id, int row)
{
    for (int16_t rowid : league->rows[row].ids) {
        if (rowid < 0)
            break;
        if (rowid == id)
            return 1;
    }
    return 0;
}

// Searches the rows in order; a row's walk ends at its first empty slot
// unless `allslots` is set. Row 0 and slot 0 when the player is not there.
static int findin(int id, const int *rows, int nrows, int allslots, int *row, int *slot)
{
    *row = 0;
    *slot = 0;
    // The first match wins, so the order of `rows` decides where a player listed in several rows
    // is found.
    for (int i = 0; i < nrows; i++) {
        const int16_t *ids = league->rows[rows[i]].ids;
        for (int s = 0; s < LEAGUE_SLOTS; s++) {
            // With `allslots` set, empty slots are compared as well, so an id of -1 matches the
            // first of them. LEAGUE_CreatedPlayerOnClub relies on this for its free entries.
            if (ids[s] < 0 && !allslots)
                break;
            if (ids[s] == id) {
                *row = rows[i];
                *slot = s;
                return id;
            }
        }
    }
    // The id comes back whether or not he was found, and row 0, slot 0 is also a real place. A
    // caller who must know has to check that the slot holds him.
    return id;
}

// Every row but the all-star teams, whose players belong to other clubs.
static const int clubrows[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                               17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 33, 34, 35};
static const int allstarrows[] = {ROW_ALLSTAR1, ROW_ALLSTAR2};
static const int poolrow[] = {ROW_CREATED};

int LEAGUE_FindPlayerClub(int id, int *row, int *slot)
{
    return findin(id, clubrows, sizeof clubrows / sizeof clubrows[0], 0, row, slot);
}

// Also finds a player who stands after an empty slot, where LEAGUE_FindPlayerClub has already left
// the row.
int LEAGUE_FindPlayerAnyClub(int id, int *row, int *slot)
{
    return findin(id, clubrows, sizeof clubrows / sizeof clubrows[0], 1, row, slot);
}

int LEAGUE_FindPlayerAllStar(int id, int *row, int *slot) { return findin(id, allstarrows, 2, 0, row, slot); }

int LEAGUE_FindInCreatedPool(int id, int *row, int *slot) { return findin(id, poolrow, 1, 1, row, slot); }

// Searches the file's players by ascending id, so the lowest id wins when several share a photo.
// `index` is 0 both for player 0 and for no match; the return value tells them apart.
int LEAGUE_FindPlayerByPhotoNumber(int *index, int photo)
{
    *index = 0;
    for (int id = 0; id < PLAYERDB_PLAYERS; id++)
        if (PLAYERDB_GetPhotoNumber(id) == photo) {
            *index = id;
            return 1;
        }
    return 0;
}

int LEAGUE_GetPlayerPhotoNumber(int row, int slot) { return PLAYERDB_GetPhotoNumber(LEAGUE_GetRosterPlayer(row, slot)); }

void LEAGUE_GetPlayerNameById(int id, char text[PLAYERDB_FULLNAMEBYTES])
{
    // The -1 of an empty slot is below PLAYERDB_PLAYERS, so it goes to the database as well.
    if (id < PLAYERDB_PLAYERS) {
        PLAYERDB_GetName(id, text);
        return;
    }
    text[0] = 0;
    int slot = LEAGUE_CreatedSlotOfId(id);
    if (slot < 0)
        return;
    memcpy(text, league->creatednames[slot], LEAGUE_CREATEDNAMEBYTES);
    // The copy takes a fixed number of bytes, so a name that fills its field would have no
    // terminator. This ends it at the cost of its last character.
    text[LEAGUE_CREATEDNAMEBYTES - 1] = 0;
}

void LEAGUE_GetPlayerName(int row, int slot, char text[PLAYERDB_FULLNAMEBYTES])
{
    LEAGUE_GetPlayerNameById(LEAGUE_GetRosterPlayer(row, slot), text);
}

// Builds the card as it applies on this row: the player's own card first, then his club, the
// league's jersey number and the all-star position laid over it.
void LEAGUE_GetPlayerCard(int row, int slot, PLAYERCARDSTRUCT *card)
{
    int id = LEAGUE_GetRosterPlayer(row, slot);
    // One index serves both tables. Id 827 in created slot 1 gives 825 + 1 = 826, which is his
    // jersey entry, and less 825 it is his card in slot 1.
    int index = LEAGUE_PlayerIndex(id);
    if (index < 0) {
        // An empty slot or an unknown created id: nobody to describe.
        memset(card, 0, sizeof *card);
        return;
    }
    // A file player's club is the row he is shown on, except on the
    // all-star teams; a created player's is wherever he stands now.
    int findclub = row == ROW_ALLSTAR1 || row == ROW_ALLSTAR2;
    int club = row;
    if (id < PLAYERDB_PLAYERS) {
        PLAYERDB_GetCard(id, card);
    } else {
        *card = league->createdcards[index - LEAGUE_CREATEDBASE];
        findclub = 1;
    }
    // The search writes `club` in either case, 0 when it does not find him. The slot it gives back
    // is not needed.
    if (findclub) {
        int s;
        LEAGUE_FindPlayerClub(id, &club, &s);
    }
    PLAYERDB_SetCardField(card, CARD_CLUB, club);
    // With the 0x80 bit set the number on the card stays; otherwise the low seven bits replace it.
    // 255 changes nothing, while 42 puts 42 on the card.
    uint8_t jersey = league->jerseys[index];
    if ((jersey & 0x80) == 0)
        PLAYERDB_SetCardField(card, CARD_JERSEY, jersey & 0x7F);
    // Has to follow the copying above, which would overwrite a position set earlier.
    PLAYERDB_AllStarPosition(row, slot, card);
}

// Returns the size of the ratings for a created player and the database's own result for a file
// player. An empty slot or an unknown created id gives 0 and leaves `out` untouched.
int LEAGUE_GetPitcherRatings(int row, int slot, PITCHRATINGSTRUCT *out)
{
    int id = LEAGUE_GetRosterPlayer(row, slot);
    if (id < 0)
        return 0;
    if (id < PLAYERDB_PLAYERS)
        return PLAYERDB_GetPitcherRatings(id, out);
    int created = LEAGUE_CreatedSlotOfId(id);
    if (created < 0)
        return 0;
    *out = league->createdratings[created];
    return PLAYERDB_RATINGBYTES;
}

// Gives 2 for a listed id and 0 for everybody else, empty slots included, since -1 is below
// PLAYERDB_PLAYERS.
int LEAGUE_CreatedPhotoKind(int row, int slot)
{
    // Created players whose ids the photo set has a silhouette for.
    static const int16_t silhouettes[] = {900,  907,  917,  1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007,
                                          1010, 1011, 1012, 1013, 1014, 1015, 1017, 1019, 1020, 1021, 1023,
                                          1025, 1032};
    int id = LEAGUE_GetRosterPlayer(row, slot);
    if (id < PLAYERDB_PLAYERS)
        return 0;
    for (int16_t s : silhouettes)
        if (s == id)
            return 2;
    return 0;
}

// Either slot may be empty, in which case the swap simply moves a player. Calling it again with
// the same arguments puts the ids back.
void LEAGUE_SwapRosterPlayers(int rowa, int slota, int rowb, int slotb)
{
    int16_t a = league->rows[rowa].ids[slota];
    league->rows[rowa].ids[slota] = league->rows[rowb].ids[slotb];
    league->rows[rowb].ids[slotb] = a;
    // The jerseys wait until both ids have moved, because each number is checked against the
    // players now on the row.
    LEAGUE_FixJersey(rowa, slota);
    LEAGUE_FixJersey(rowb, slotb);
    gamesettings.rosterschanged = 1;
}

int LEAGUE_SlotPositionGroup(int row, int slot)
{
    PLAYERCARDSTRUCT card;
    LEAGUE_GetPlayerCard(row, slot, &card);
    int position = PLAYERDB_CardField(&card, CARD_POSITION);
    return position == POS_P ? LEAGUE_PITCHERGROUP : position;
}

// The position code of a slot's player, -1 for an empty slot.
static int slotposition(int row, int slot)
{
    // Tested first, because an empty slot's zeroed card would otherwise yield a position code and
    // be counted as a player.
    if (LEAGUE_GetRosterPlayer(row, slot) < 0)
        return -1;
    PLAYERCARDSTRUCT card;
    LEAGUE_GetPlayerCard(row, slot, &card);
    return PLAYERDB_CardField(&card, CARD_POSITION);
}

// Works the trade out on counts per position and changes no roster. If a club's only player at
// some position leaves for a pitcher, that count falls from 1 to 0 and the answer is 0.
int LEAGUE_TradeValid(int rowa, int slota, int rowb, int slotb)
{
    const int rows[2] = {rowa, rowb};
    int counts[2][9] = {};
    for (int r = 0; r < 2; r++) {
        // Ten at each position becomes 9 to 11 after the trade, so a pool does not run out of a
        // position.
        if (rows[r] >= ROW_FREEAGENTS1) {
            // The pools are never short of anyone.
            for (int &c : counts[r])
                c = 10;
            continue;
        }
        for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
            int p = slotposition(rows[r], slot);
            if (p >= 0 && p <= 8)
                counts[r][p]++;
        }
    }
    int pa = slotposition(rowa, slota);
    int pb = slotposition(rowb, slotb);
    // Each row loses its own player and gains the other; an empty slot
    // brings and takes nobody.
    const int gives[2] = {pa, pb};
    const int takes[2] = {pb, pa};
    for (int r = 0; r < 2; r++) {
        // The range check also passes over the -1 of an empty slot, which would otherwise index
        // before the array.
        if (gives[r] >= 0 && gives[r] <= 8)
            counts[r][gives[r]]--;
        if (takes[r] >= 0 && takes[r] <= 8)
            counts[r][takes[r]]++;
    }
    for (int r = 0; r < 2; r++) {
        // Pitchers must stay between two limits, while the other positions need at least one
        // player each.
        if (counts[r][POS_P] < LEAGUE_MINPITCHERS || counts[r][POS_P] > LEAGUE_MAXPITCHERS)
            return 0;
        for (int c : counts[r])
            if (c < 1)
                return 0;
    }
    return 1;
}

void LEAGUE_SetRoster(const int32_t list[25], int row)
{
    // Only the low 16 bits count, so both -1 and 65535 in the list end up as -1, an empty slot.
    for (int slot = 0; slot < LEAGUE_SLOTS; slot++)
        league->rows[row].ids[slot] = static_cast<int16_t>(list[slot] & 0xFFFF);
    if (row == ROW_ALLSTAR1 || row == ROW_ALLSTAR2) {
        // All-stars play the position their own club lists them at.
        for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
            PLAYERCARDSTRUCT card;
            // Takes the player's own card. LEAGUE_GetPlayerCard would first run it through
            // PLAYERDB_AllStarPosition for the very row being set up here.
            cardofid(league->rows[row].ids[slot], &card);
            allstarpositions[row - ROW_ALLSTAR1][slot] = static_cast<int16_t>(PLAYERDB_CardField(&card, CARD_POSITION));
        }
    }
    // Runs once the whole row is in place, because each number is compared with those of the other
    // slots.
    LEAGUE_FixJerseyNumbers(row);
    gamesettings.rosterschanged = 1;
}

void LEAGUE_RebuildRosters(void)
{
    PLAYERDB_CopyAllStarArrays();
    // Drops the league's numbers for file and created players alike, so everyone is back to his
    // natural jersey.
    memset(league->jerseys, LEAGUE_JERSEYNONE, sizeof league->jerseys);
    for (int row = 0; row < ROW_CREATED; row++) {
        int count = PLAYERDB_DefaultRosterCount(row);
        for (int slot = 0; slot < LEAGUE_SLOTS; slot++)
            league->rows[row].ids[slot] = static_cast<int16_t>(slot < count ? PLAYERDB_DefaultRosterPlayer(row, slot) : -1);
    }
    int16_t *pool = league->rows[ROW_CREATED].ids;
    // Refills the pool from the id table up to its first empty slot. If 827 was traded away for a
    // club player, pool slot 1 holds that player and gets 827 back, while the club's row was
    // restored above.
    for (int i = 0; i < LEAGUE_SLOTS && pool[i] >= 0; i++)
        pool[i] = static_cast<int16_t>(league->createdids[i]);
    // The rows are back at their defaults, so the mark left by swaps and LEAGUE_SetRoster is taken
    // away.
    gamesettings.rosterschanged = 0;
}

// ---------------------------------------------------------------------------
// Jersey numbers.

int LEAGUE_GetNaturalJersey(int row, int slot)
{
    // The number before any change by the league: from the file record or from the created card,
    // and 0 for an empty slot.
    int id = LEAGUE_GetRosterPlayer(row, slot);
    if (id < 0)
        return 0;
    if (id < PLAYERDB_PLAYERS)
        return PLAYERDB_GetField(PLAYERDB_Record(id), 1, 0);
    PLAYERCARDSTRUCT card;
    cardofid(id, &card);
    return PLAYERDB_CardField(&card, CARD_JERSEY);
}

int LEAGUE_GetJersey(int row, int slot)
{
    int number = LEAGUE_GetNaturalJersey(row, slot);
    int index = LEAGUE_PlayerIndex(LEAGUE_GetRosterPlayer(row, slot));
    if (index >= 0 && (league->jerseys[index] & 0x80) == 0)
        number = league->jerseys[index] & 0x7F;
    return number;
}

// The slot itself is left out, so a player does not block his own number. The others count with
// the numbers they wear now, including those the league gave them.
int LEAGUE_JerseyFree(int row, int slot, int number)
{
    for (int s = 0; s < LEAGUE_SLOTS; s++) {
        if (league->rows[row].ids[s] < 0)
            break;
        if (s != slot && LEAGUE_GetJersey(row, s) == number)
            return 0;
    }
    return 1;
}

void LEAGUE_FixJersey(int row, int slot)
{
    int index = LEAGUE_PlayerIndex(LEAGUE_GetRosterPlayer(row, slot));
    if (index < 0)
        return;
    // Starts from the natural number and not from the one worn now, so a player gets his own back
    // as soon as nobody else on the row has it.
    int natural = LEAGUE_GetNaturalJersey(row, slot);
    int n = natural;
    for (int s = 0; s < LEAGUE_SLOTS; s++) {
        if (league->rows[row].ids[s] < 0)
            break;
        // On a clash the numbers are tried upwards: with 34 and 35 both taken, a natural 34
        // becomes 36, and after 98 comes 0.
        if (s == slot || LEAGUE_GetJersey(row, s) != n)
            continue;
        // Numbers run 0 to 98; a row of 25 always leaves one free.
        do
            n = n >= 98 ? 0 : n + 1;
        while (!LEAGUE_JerseyFree(row, slot, n));
        // LEAGUE_JerseyFree has already checked the new number against the whole row, so the
        // remaining slots need no look.
        break;
    }
    // The natural number is stored as LEAGUE_JERSEYNONE. Any other is at most 98, which leaves the
    // 0x80 bit clear and so marks it as assigned.
    league->jerseys[index] = static_cast<uint8_t>(n == natural ? LEAGUE_JERSEYNONE : n);
}

// Slot order decides who gives way. If slots 0 and 1 both have a natural 7 and 8 is free, slot 0
// moves to 8 first, and slot 1 then finds 7 free and keeps it.
void LEAGUE_FixJerseyNumbers(int row)
{
    for (int slot = 0; slot < LEAGUE_SLOTS; slot++)
        LEAGUE_FixJersey(row, slot);
}

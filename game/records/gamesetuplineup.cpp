// Lineups in the league block: the default lineup file, the kept copy, the
// pitcher's entry over the designated hitter, the computer's changes
// between games and the rotation tests; and the codec's memory.
#include <cstring>
#include <initializer_list>

#include "game/records/gamesetup.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/cmn/random.h"

// Moves lineups between the default file, the live rows and the kept rows of the league block.
// Loading goes through a checked local buffer and then refreshes the kept rows, which a later
// rebuild takes as its starting point. The rebuild marks everyone already in the lineup or
// rotation, gathers unmarked candidates for a position and draws one at random. The league block
// must be in place before any row is touched.
static const char DEFAULTLINEUPS[] = "zlc_vrhp.dat";

// A row outside 0 to LEAGUE_FIRSTLEAGUECLUBS - 1 is skipped without affecting the other. The
// pitcher afterwards stands in two entries of his row.
void GAMESETUP_PitcherTakesDHSlot(int row0, int row1)
{
    for (int row : {row0, row1})
        if (row >= 0 && row < LEAGUE_FIRSTLEAGUECLUBS)
            league->lineups[row].players[POS_DH] = league->lineups[row].players[POS_P];
}

int GAMESETUP_InRotation(int row, int id)
{
    if (row < 0 || row >= LEAGUE_LINEUPS || id < 0)
        return 0;
    int32_t ids[4];
    int length = 0;
    LEAGUE_GetRotation(row, ids, &length);
    for (int i = 0; i < length && i < 4; i++)
        if (ids[i] == id)
            return 1;
    return 0;
}

int GAMESETUP_SlotInRotation(int row, int slot) { return GAMESETUP_InRotation(row, LEAGUE_GetRosterPlayer(row, slot)); }

namespace {

struct REBUILDSTRUCT {
    int row;
    int count;
    uint8_t marked[STATS_SIDESLOTS];
    int codes[STATS_SIDESLOTS];
};

bool eligiblepitcher(const REBUILDSTRUCT &r, int slot)
{
    PITCHRATINGSTRUCT ratings = {};
    if (GAMESETUP_SlotInRotation(r.row, slot) || LEAGUE_GetPitcherRatings(r.row, slot, &ratings) == 0)
        return false;
    int role = PLAYERDB_PitcherField(&ratings, 63);
    return role == 1 || role == 2;
}

// Unmarked players whose position code lies in [low, high], other than the
// current entry; pitchers only from the bullpen.
int candidates(const REBUILDSTRUCT &r, int low, int high, int current, int out[STATS_SIDESLOTS])
{
    int n = 0;
    for (int slot = 0; slot < r.count; slot++) {
        int code = r.codes[slot];
        if (r.marked[slot] || code < low || code > high || LEAGUE_GetRosterPlayer(r.row, slot) == current)
            continue;
        if (code == POS_P && !eligiblepitcher(r, slot))
            continue;
        out[n++] = slot;
    }
    return n;
}

} // namespace

// The kept lineup comes back (the rotation goes on as it stands), then each
// position may go to a fresh player: a starter one time in 7, the pitcher's
// entry one time in 4.
void GAMESETUP_RebuildLineup(int row)
{
    if (row < 0 || row >= LEAGUE_LINEUPS)
        return;
    LINEUPSTRUCT &l = league->lineups[row];
    // A copy by value, because the next line overwrites the row and the rotation, its length and
    // the next starter are put back from here.
    LINEUPSTRUCT now = l;
    l = league->keptlineups[row];
    memcpy(l.rotation, now.rotation, sizeof l.rotation);
    l.length = now.length;
    l.nextstarter = now.nextstarter;

    REBUILDSTRUCT r = {row, LEAGUE_CountRoster(row), {}, {}};
    // The arrays in r hold STATS_SIDESLOTS entries, so a longer roster would run past them.
    if (r.count > STATS_SIDESLOTS)
        r.count = STATS_SIDESLOTS;
    for (int slot = 0; slot < r.count; slot++) {
        int id = LEAGUE_GetRosterPlayer(row, slot);
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(row, slot, &card);
        r.codes[slot] = PLAYERDB_CardField(&card, CARD_POSITION);
        for (int16_t p : l.players)
            r.marked[slot] |= p == id;
        for (int16_t p : l.rotation)
            r.marked[slot] |= p == id;
    }
    for (int p = 0; p <= POS_RF; p++) {
        if (getrandom() % (p == POS_P ? 4 : 7) != 0)
            continue;
        int list[STATS_SIDESLOTS];
        int n = candidates(r, p, p, l.players[p], list);
        // With nobody listed at the position itself, codes POS_1B to POS_3B stand in for one
        // another, and the outfield also accepts a designated hitter. Catcher and pitcher have no
        // such fallback.
        if (n == 0 && p >= POS_1B && p <= POS_3B)
            n = candidates(r, POS_1B, POS_3B, l.players[p], list);
        else if (n == 0 && p >= POS_LF)
            n = candidates(r, POS_LF, POS_DH, l.players[p], list);
        // The kept player stays, and the remainder below never divides by zero.
        if (n == 0)
            continue;
        int slot = list[getrandom() % static_cast<uint32_t>(n)];
        l.players[p] = static_cast<int16_t>(LEAGUE_GetRosterPlayer(row, slot));
        // The replaced player keeps his own mark, so he cannot turn up at a later position in the
        // same pass.
        r.marked[slot] = 1;
    }
}

int GAMESETUP_ReadLineupFile(uint8_t dst[LINEUPFILE_BYTES])
{
    void *file = loadfile(DEFAULTLINEUPS, MEM_TOP);
    if (file == nullptr) {
        FATAL("shell\\gamesetup", "GAMESETUP_ReadLineupFile - '%s' IS MISSING OR FAILS ITS CHECKSUM\n", DEFAULTLINEUPS);
        return 0;
    }
    long size = blocksize(file);
    int sound = LEAGUE_CheckLineupFile(static_cast<const uint8_t *>(file), size);
    // The row check is given no size, so it runs only on a file of the full length.
    int club = !sound && size == LINEUPFILE_BYTES ? LEAGUE_UnsoundLineup(static_cast<const uint8_t *>(file)) : -1;
    if (sound)
        memcpy(dst, file, LINEUPFILE_BYTES);
    // The checks and the copy read this block, so it is released only after them. On failure dst
    // has not been written.
    freemem(file);
    if (club >= 0)
        FATAL("shell\\gamesetup", "GAMESETUP_ReadLineupFile - '%s' IS DAMAGED: THE LINEUP OF CLUB ROW %d IS UNSOUND\n",
              DEFAULTLINEUPS, club);
    else if (!sound)
        FATAL("shell\\gamesetup", "GAMESETUP_ReadLineupFile - '%s' IS %ld BYTES, EXPECTED %d\n", DEFAULTLINEUPS, size,
              static_cast<int>(LINEUPFILE_BYTES));
    return sound;
}

int GAMESETUP_LoadDefaultLineups(void)
{
    // Reading into a local buffer leaves both the live and the kept lineups as they were when the
    // file fails.
    uint8_t bytes[LINEUPFILE_BYTES];
    if (!GAMESETUP_ReadLineupFile(bytes))
        return 0;
    LEAGUE_ReadLineups(bytes, league->lineups);
    GAMESETUP_KeepLineups();
    return 1;
}

void GAMESETUP_KeepLineups(void)
{
    memcpy(league->keptlineups, league->lineups, sizeof league->lineups);
}

// The block is the caller's to give back through GAME_Free, which makes the matching release call.
void *GAME_Alloc(int32_t size)
{
    return reservememadr("galloc", size, MEM_TOP);
}

int GAME_Free(void *block)
{
    freememadr(block);
    return 1;
}

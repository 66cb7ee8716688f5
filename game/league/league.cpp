// The league block: building it at start-up, its stored form, and clearing
// a season's statistics.
#include "game/league/league.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/league/leagueindex.h"
#include "game/league/save.h"
#include "game/league/season.h"
#include "game/records/install.h"
#include "lib/cmn/file.h"
#include "lib/cmn/loadfile.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"

static const char LINEUPFILE[] = "zlc_vrhp.dat";
static const char TOPTENFILE[] = "topten.bin";

LEAGUESTRUCT leagueblock;
LEAGUESTRUCT *league;

void LEAGUE_PackBlock(const LEAGUESTRUCT *block, uint8_t *bytes) { serialput(bytes, *block); }

void LEAGUE_UnpackBlock(const uint8_t *bytes, LEAGUESTRUCT *block) { serialget(bytes, *block); }

int LEAGUE_AlwaysReady(void) { return 1; }

LEAGUESTRUCT *LEAGUE_GetBlock(void) { return league; }

SEASONHEADERSTRUCT *LEAGUE_GetSeasonHeader(void) { return &league->seasonheader; }

int LEAGUE_Init(void)
{
    LEAGUE_DefaultSettings();
    league = &leagueblock;
    return LEAGUE_InitBlock(league);
}

int LEAGUE_UnsoundLineup(const uint8_t bytes[LINEUPFILE_BYTES])
{
    for (int team = 0; team < LEAGUE_LINEUPS; team++) {
        LINEUPSTRUCT l;
        serialget(bytes + LEAGUE_LINEUPBYTES * team, l);
        if (!SAVE_CheckLineup(&l))
            return team;
    }
    return -1;
}

int LEAGUE_CheckLineupFile(const uint8_t *bytes, long size)
{
    return bytes != nullptr && size == LINEUPFILE_BYTES && LEAGUE_UnsoundLineup(bytes) < 0;
}

void LEAGUE_ReadLineups(const uint8_t bytes[LINEUPFILE_BYTES], LINEUPSTRUCT lineups[LEAGUE_LINEUPS])
{
    for (int team = 0; team < LEAGUE_LINEUPS; team++)
        serialget(bytes + LEAGUE_LINEUPBYTES * team, lineups[team]);
}

// A table the derby could have written: every entry empty or a player of
// the league with at least one home run (nobody enters without one; a
// zeroed file is one player ten times with nothing hit). The same batter
// may stand twice with the same figures: two derbies he hit alike.
static bool toptensound(const DERBYTOPTENSTRUCT &t)
{
    for (const auto &e : t.entries) {
        if (e.id == DERBY_EMPTY)
            continue;
        if (!SAVE_ValidPlayerId(e.id) || e.primary == 0)
            return false;
    }
    return true;
}

int LEAGUE_LoadTopTen(DERBYTOPTENSTRUCT *topten)
{
    // The derby screens write the file back as it stands; anything other
    // than the ten entries is not ours and leaves the table empty. An entry
    // naming no player of the league, or one without a home run, is
    // damage: the table travels in every saved game and is
    // written back after every derby, so the whole table starts empty
    // instead.
    // In a folder other users may write, another user's file (or a link)
    // at the name is not read, nor is the table written over it. What is
    // read is what the one open reached, judged there: one put at the name
    // since the look is refused by it.
    uint8_t bytes[LEAGUE_TOPTENBYTES];
    int64_t size = 0;
    int got = -1;
    const char *notown = filenotown(TOPTENFILE);
    if (notown == nullptr && (got = loadfileown(TOPTENFILE, bytes, sizeof bytes, &size, 0)) < 0)
        notown = fileownfault(errno);
    if (notown != nullptr) {
        logmessage(&seasonchannel, 0, "LEAGUE_LoadTopTen - FILE '%s' %s; THE TOP TEN STARTS EMPTY\n", TOPTENFILE,
                   notown);
    } else if (got >= 0) {
        if (got == LEAGUE_TOPTENBYTES && size == LEAGUE_TOPTENBYTES) {
            DERBYTOPTENSTRUCT read{};
            serialget(bytes, read);
            if (toptensound(read)) {
                *topten = read;
                return 1;
            }
        }
        logmessage(&seasonchannel, 0, "LEAGUE_LoadTopTen - FILE '%s' IS DAMAGED; THE TOP TEN STARTS EMPTY\n",
                   TOPTENFILE);
    } else {
        logmessage(&seasonchannel, 0, "LEAGUE_LoadTopTen - FILE '%s' %s; THE TOP TEN STARTS EMPTY\n", TOPTENFILE,
                   filefault(TOPTENFILE));
    }
    for (auto &e : topten->entries) {
        e.id = DERBY_EMPTY;
        e.tiebreak = 0;
    }
    return 0;
}

int LEAGUE_SaveTopTen(void)
{
    uint8_t bytes[LEAGUE_TOPTENBYTES];
    serialput(bytes, league->topten);
    std::string path = INSTALL_DataPath(TOPTENFILE);
    if (const char *notown = filenotown(path.c_str())) {
        fprintf(stderr, "LEAGUE_SaveTopTen - %s: write failed: IT %s\n", TOPTENFILE, notown);
        return 0;
    }
    if (savefileadrnocheck(path.c_str(), bytes, LEAGUE_TOPTENBYTES) != LEAGUE_TOPTENBYTES) {
        fprintf(stderr, "LEAGUE_SaveTopTen - %s: write failed\n", TOPTENFILE);
        return 0;
    }
    return 1;
}

// The default lineups of rows 0 to 34.
static int loadlineups(LEAGUESTRUCT *block)
{
    void *file = loadfile(LINEUPFILE, MEM_TOP);
    if (file == nullptr) {
        FATAL("league\\league", "LEAGUE_InitBlock - CANNOT LOAD FILE '%s'\n", LINEUPFILE);
        return 0;
    }
    long size = blocksize(file);
    if (!LEAGUE_CheckLineupFile(static_cast<const uint8_t *>(file), size)) {
        int club = size == LINEUPFILE_BYTES ? LEAGUE_UnsoundLineup(static_cast<const uint8_t *>(file)) : -1;
        freemem(file);
        if (club >= 0)
            FATAL("league\\league", "LEAGUE_InitBlock - FILE '%s' IS DAMAGED: THE LINEUP OF CLUB ROW %d IS UNSOUND\n",
                  LINEUPFILE, club);
        else
            FATAL("league\\league", "LEAGUE_InitBlock - FILE '%s' IS %ld BYTES, EXPECTED %d\n", LINEUPFILE, size,
                  static_cast<int>(LINEUPFILE_BYTES));
        return 0;
    }
    LEAGUE_ReadLineups(static_cast<const uint8_t *>(file), block->lineups);
    freemem(file);
    return 1;
}

int LEAGUE_InitBlock(LEAGUESTRUCT *block)
{
    gamesettings.leagueready = 1;
    memset(block->jerseys, LEAGUE_JERSEYNONE, sizeof block->jerseys);
    for (int32_t &id : block->createdids)
        id = -1;
    for (int row = 0; row < LEAGUE_ROWS; row++) {
        TEAMROWSTRUCT &r = block->rows[row];
        r.flag = 0;
        int count = row < ROW_CREATED ? PLAYERDB_DefaultRosterCount(row) : 0;
        for (int slot = 0; slot < LEAGUE_SLOTS; slot++)
            r.ids[slot] = static_cast<int16_t>(slot < count ? PLAYERDB_DefaultRosterPlayer(row, slot) : -1);
    }
    LEAGUE_LoadTopTen(&block->topten);

    // Season header defaults: the eight bytes at 392 are "none" (255); the
    // word at 3634 gets its three 3-bit choices at 4 and bit 13 clear.
    uint8_t *header = block->seasonheader.bytes;
    memset(header + 392, 255, 8);
    unsigned word = header[3634] | header[3635] << 8;
    word = (word & 0xC00Fu) | 4u << 4 | 4u << 7 | 4u << 10;
    header[3634] = static_cast<uint8_t>(word);
    header[3635] = static_cast<uint8_t>(word >> 8);

    // The season reset works on the league pointer, which start-up has
    // already pointed here.
    LEAGUESTRUCT *keep = league;
    league = block;
    LEAGUE_ResetSeasonStats();
    block->settings = gamesettings;
    int loaded = loadlineups(block);
    if (keep != nullptr)
        league = keep;
    return loaded;
}

void LEAGUE_ResetSeasonStats(void)
{
    memset(league->batting, 0, sizeof league->batting);
    memset(league->pitching, 0, sizeof league->pitching);
    memset(league->injurydays, 0, sizeof league->injurydays);
    memset(league->injurytypes, 0, sizeof league->injurytypes);
    // Every rostered pitcher starts the season fully rested.
    for (int row = 0; row < LEAGUE_ROWS; row++) {
        for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
            int id = LEAGUE_GetRosterPlayer(row, slot);
            if (id < 0)
                break;
            PLAYERCARDSTRUCT card = {};
            LEAGUE_GetPlayerCard(row, slot, &card);
            if (PLAYERDB_CardField(&card, CARD_POSITION) != POS_P)
                continue;
            PITCHRATINGSTRUCT ratings = {};
            LEAGUE_GetPitcherRatings(row, slot, &ratings);
            int index = LEAGUE_PitcherIndex(id);
            if (index >= 0)
                league->energy[index] = static_cast<uint8_t>(PLAYERDB_PitcherField(&ratings, PITCH_ENERGY));
        }
    }
}

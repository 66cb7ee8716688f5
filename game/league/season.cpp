// The season header's fields: the day, date and option words, schedule
// entries, team records and the user-team list, and what game set-up asks
// of the season (the day, rest days, stored injuries and energies).
#include <cstring>

#include "game/league/league.h"
#include "game/league/playoff.h"
#include "game/league/season.h"
#include "game/league/seasonio.h"
#include "game/league/series.h"
#include "game/league/statfmt.h"

using namespace seasonio;

// Gives access to the season held in one byte block of the league data; apart from the trace
// channel no state is kept here, so a change made through one accessor is seen by the next reader.
// The mode in gamesettings decides what the block's first bytes mean: schedule days, the playoff
// bracket or a series area. Code that looks back through the schedule therefore starts from
// SEASON_FirstReadableDay, and the series calls first pick an area, then hand its address to the
// SERIES_ functions.
LOGCHANNELSTRUCT seasonchannel;

SEASONHEADERSTRUCT *SEASON_Header(void) { return LEAGUE_GetSeasonHeader(); }

void SEASON_ClearHeader(void) { memset(SEASON_Header()->bytes, 0, LEAGUE_SEASONHEADERBYTES); }

uint32_t SEASON_GetWord(const SEASONHEADERSTRUCT *header, int offset) { return get32(header->bytes + offset); }

void SEASON_PutWord(SEASONHEADERSTRUCT *header, int offset, uint32_t value) { put32(header->bytes + offset, value); }

int SEASON_DayByte(const SEASONHEADERSTRUCT *header, int which) { return header->bytes[SEASONHDR_DAYWORD + which]; }

// The value is cut to one byte, so 256 would be stored as 0. The index is not checked: 0 to 3 stay
// inside the day word.
void SEASON_SetDayByte(SEASONHEADERSTRUCT *header, int which, int value)
{
    header->bytes[SEASONHDR_DAYWORD + which] = static_cast<uint8_t>(value);
}

uint32_t SEASON_GetBits(const SEASONHEADERSTRUCT *header, int offset, int first, int width)
{
    return bits(SEASON_GetWord(header, offset), first, width);
}

void SEASON_SetBits(SEASONHEADERSTRUCT *header, int offset, int first, int width, uint32_t value)
{
    SEASON_PutWord(header, offset, withbits(SEASON_GetWord(header, offset), first, width, value));
}

// The bound is the room for 210 days, not the season's day count, so a day past the season's end
// still gets an address. Day 1, slot 2 lies at 120 + 16 = byte 136.
uint8_t *SEASON_Entry(SEASONHEADERSTRUCT *header, int day, int slot)
{
    if (day < 0 || day >= SEASON_DAYS || slot < 0 || slot >= SEASON_DAYGAMES)
        return nullptr;
    return header->bytes + SEASON_DAYBYTES * day + SEASON_ENTRYBYTES * slot;
}

// Seven-bit team fields read as signed: 127 is -1.
static int signed7(uint32_t v) { return (v & 0x40) ? static_cast<int>(v) - 128 : static_cast<int>(v); }

int SEASON_EntryHome(uint32_t word) { return signed7(word & 0x7F); }
// The shift comes before the mask: 20 | 21 << 7 is 2708, and 2708 >> 7 gives back 21.
int SEASON_EntryVisitor(uint32_t word) { return signed7(word >> 7 & 0x7F); }
// Looks at the home id's sign bit alone. A zeroed word is not empty by this test but reads as club
// 0 against club 0, so a free slot has to be written with 127.
int SEASON_EntryEmpty(uint32_t word) { return (word & 0x40) != 0; }

// The gamemode field counts only while femode is the season; in series mode a gamemode of playoffs
// still gives 0.
int SEASON_PlayoffMode(const GAMESETTINGSSTRUCT *settings)
{
    int mode = settings->femode;
    return mode == GAMEMODE_PLAYOFFS || (mode == GAMEMODE_SEASON && settings->gamemode == GAMEMODE_PLAYOFFS);
}

static bool playoffmode(void) { return SEASON_PlayoffMode(&gamesettings) != 0; }

int SEASON_FirstReadableDay(void)
{
    // The bracket is written over the schedule when the playoffs are
    // seeded, which is also when the mode becomes the playoffs. Between the
    // schedule's end (the option bit) and the seeding the finished schedule
    // is still whole, and the standings count their home and road records
    // from it.
    int overlay = 0;
    if (gamesettings.femode == GAMEMODE_SERIES)
        overlay = SERIES_BYTES;
    else if (playoffmode())
        overlay = PLAYOFF_BYTES;
    // Rounds up, so a day covered only in part counts as covered. The bracket's 3,636 bytes give
    // 3,755 / 120 = 31, as it ends inside day 30; with no overlay 119 / 120 gives 0.
    return (overlay + SEASON_DAYBYTES - 1) / SEASON_DAYBYTES;
}

uint8_t *SEASON_TeamRecord(SEASONHEADERSTRUCT *header, int team)
{
    if (team < 0 || team >= SEASON_TEAMRECORDS)
        return nullptr;
    // Team 31 starts at 25,200 + 248 = 25,448 and ends right where the user-team list begins.
    return header->bytes + SEASONHDR_TEAMRECORDS + TEAMRECORD_BYTES * team;
}

// ---------------------------------------------------------------------------
// The calendar's words.

int SEASON_DayCount(void) { return SEASON_DayByte(SEASON_Header(), SEASONDAY_COUNT); }

int SEASON_InningsPerGame(void) { return static_cast<int>(SEASON_GetBits(SEASON_Header(), SEASONHDR_DATEWORD, 13, 4)); }

static int firstday(void) { return static_cast<int>(SEASON_GetBits(SEASON_Header(), SEASONHDR_DATEWORD, 0, 9)); }

int SEASON_InSeriesPlay(void) { return (SEASON_GetWord(SEASON_Header(), SEASONHDR_OPTIONWORD) & SEASONOPT_SERIESPLAY) != 0; }

int SEASON_InPlayoffs(void) { return (SEASON_GetWord(SEASON_Header(), SEASONHDR_OPTIONWORD) & SEASONOPT_PLAYOFFS) != 0; }

static uint8_t *seriesplayarea(void) { return SEASON_Header()->bytes + SEASONHDR_SERIESPLAY; }
static uint8_t *seriesmodearea(void) { return SEASON_Header()->bytes; }

// The result is a schedule index only in an ordinary season. Playoffs and series count from 200
// instead, so don't pass it to SEASON_Entry without knowing the mode.
int SEASON_CurrentDay(void)
{
    int mode = gamesettings.femode;
    const SEASONHEADERSTRUCT *header = SEASON_Header();
    // Asked before the season branch, because playoffs reached from a season keep femode at the
    // season and would be taken for a regular day.
    if (playoffmode())
        return 200 + PLAYOFF_DayCounter(header->bytes);
    if (mode == GAMEMODE_SEASON) {
        // Each series game moves the day on by two: game index 3 gives 206.
        if (SEASON_InSeriesPlay())
            return 200 + 2 * SERIES_GameIndex(seriesplayarea());
        if (SEASON_InPlayoffs())
            return firstday() + SEASON_DayByte(header, SEASONDAY_CURRENT) + 7 + PLAYOFF_DayCounter(header->bytes);
        return SEASON_DayByte(header, SEASONDAY_CURRENT);
    }
    if (mode == GAMEMODE_SERIES)
        return 200 + 2 * SERIES_GameIndex(seriesmodearea());
    return 1;
}

int SEASON_StartWeekday(void) { return STATFMT_WeekDay(firstday()); }

// Takes a schedule index, not a day of the year: with first day 90, day 3 asks for the weekday of
// day 93.
int SEASON_DayWeekday(int day) { return STATFMT_WeekDay(firstday() + day); }

int SEASON_CurrentWeekday(void) { return SEASON_DayWeekday(SEASON_DayByte(SEASON_Header(), SEASONDAY_CURRENT)); }

void SEASON_GetDateInfo(SEASONDATESTRUCT *out)
{
    const SEASONHEADERSTRUCT *header = SEASON_Header();
    uint32_t option = SEASON_GetWord(header, SEASONHDR_OPTIONWORD);
    out->words[0] = SEASON_GetWord(header, SEASONHDR_DAYWORD);
    out->words[1] = SEASON_GetWord(header, SEASONHDR_DATEWORD) & 0x7FFFFFFFu;
    // Closes the gap left by the length choice in bits 4-6. An option word of 0x185 (slot 5, bits
    // 7 and 8 set) becomes 5 + 16 + 32 = 0x35.
    out->words[2] = (option & 0xF) | bits(option, 7, 1) << 4 | bits(option, 8, 1) << 5;
}

// ---------------------------------------------------------------------------
// Clubs.

int SEASON_TeamInList(const SEASONHEADERSTRUCT *header, int team)
{
    // Ids are compared as bytes, so -1 matches the 0xFF of an unused place.
    for (int i = 0; i < SEASON_USERTEAMS; i++)
        if (header->bytes[SEASONHDR_USERTEAMS + i] == static_cast<uint8_t>(team))
            return 1;
    return 0;
}

int SEASON_UserTeam(int n)
{
    if (n < 0 || n >= SEASON_USERTEAMS)
        return -1;
    // The signed cast turns the unused mark 0xFF into -1, the same answer as for an index out of
    // range.
    return static_cast<int8_t>(SEASON_Header()->bytes[SEASONHDR_USERTEAMS + n]);
}

void SEASON_GetTeamRecord(int team, uint32_t out[2])
{
    out[0] = out[1] = 0;
    const uint8_t *r = SEASON_TeamRecord(SEASON_Header(), team);
    if (r == nullptr)
        return;
    out[0] = get32(r);
    out[1] = get32(r + 4);
}

// Zero is a real club id, so an undecided pennant must be stored as a negative byte; a freshly
// cleared header names club 0 for both leagues.
int SEASON_LeagueChampion(int league)
{
    if (league < 0 || league > 1)
        return -1;
    return static_cast<int8_t>(SEASON_Header()->bytes[SEASONHDR_PENNANTS + league]);
}

// ---------------------------------------------------------------------------
// What game set-up asks.

int SEASON_RestDays(int team)
{
    switch (gamesettings.femode) {
    case GAMEMODE_SEASON: {
        if (SEASON_InSeriesPlay())
            return SERIES_GameIndex(seriesplayarea()) != 0 ? 2 : 14;
        SEASONHEADERSTRUCT *header = SEASON_Header();
        int today = SEASON_DayByte(header, SEASONDAY_CURRENT);
        int first = SEASON_FirstReadableDay();
        // Walks back from yesterday to the club's latest game: on day 10 with a last game on day 8
        // the answer is 2. Days under the bracket are left out, as their bytes are no longer
        // schedule entries.
        for (int day = today - 1; day >= first && day >= 0; day--)
            if (SEASON_TeamPlaysOnDay(header, day, team))
                return today - day;
        // No earlier game found: the club counts as having last played the day before day 0, so
        // day 0 gives 1.
        return today + 1;
    }
    case GAMEMODE_SERIES: return SERIES_GameIndex(seriesmodearea()) != 0 ? 1 : 10;
    default: return 1;
    }
}

// In modes other than season and series the card is left as the caller filled it.
void SEASON_LoadCardInjury(int row, int slot, PLAYERCARDSTRUCT *card)
{
    if (gamesettings.femode == GAMEMODE_SEASON) {
        if (SEASON_InSeriesPlay())
            SERIES_LoadCardInjury(seriesplayarea(), card, row, slot);
        else
            LEAGUE_GetCardInjury(row, slot, card);
    } else if (gamesettings.femode == GAMEMODE_SERIES) {
        SERIES_LoadCardInjury(seriesmodearea(), card, row, slot);
    }
}

void SEASON_LoadPitcherEnergy(int row, int slot, PITCHRATINGSTRUCT *ratings)
{
    // Unlike injuries, stored energies are not loaded in series mode; the ratings stay as passed
    // in.
    if (gamesettings.femode != GAMEMODE_SEASON)
        return;
    if (SEASON_InSeriesPlay())
        SERIES_LoadPitcherEnergy(seriesplayarea(), ratings, row, slot);
    else
        LEAGUE_GetPitcherEnergy(row, slot, ratings);
}

// ---------------------------------------------------------------------------
// The mode's series area.

static uint8_t *modeseriesarea(void)
{
    // Goes by the mode alone, not by the series-play bit, so in a season without series play it
    // still returns the series-play area.
    return gamesettings.femode == GAMEMODE_SEASON ? seriesplayarea() : seriesmodearea();
}

// Uses the area at the header's start whatever the mode. In a season those bytes hold the
// schedule's first days or the bracket, so call this and SEASON_RecordSeriesGame in series mode
// only.
void SEASON_StartSeriesGame(void) { SERIES_StartGame(seriesmodearea()); }

int SEASON_RecordSeriesGame(void) { return SERIES_RecordGame(seriesmodearea()); }

int SEASON_SeriesHomeTeam(void) { return SERIES_CurrentTeam(modeseriesarea(), 0); }

int SEASON_SeriesVisitor(void) { return SERIES_CurrentTeam(modeseriesarea(), 1); }

int SEASON_SeriesGameIndex(void) { return SERIES_GameIndex(modeseriesarea()); }

int SEASON_SeriesOptionValue(void) { return static_cast<int>(bits(get32(modeseriesarea() + SERIES_OPTIONS), 5, 5)); }

void SEASON_GetSeriesRecord(int block, uint8_t out[SERIES_RECORDBYTES])
{
    const uint8_t *area = modeseriesarea();
    int index = SERIES_GameIndex(area);
    memset(out, 0, SERIES_RECORDBYTES);
    // The game index can reach the number of records, one past the last; the caller then gets the
    // zeros written above instead of bytes from beyond the block.
    if (block < 0 || block > SERIES_LASTBLOCK || index >= SERIES_RECORDS)
        return;
    // Blocks lie one after another, each with a record per game: block 1, game index 2 starts one
    // block and two records into the area.
    memcpy(out, area + SERIES_BLOCKBYTES * block + SERIES_RECORDBYTES * index, SERIES_RECORDBYTES);
}

void SEASON_MoveSeriesConditionWords(int clubA, int fromA, int toA, int clubB, int fromB, int toB)
{
    SERIES_MoveConditionWords(seriesmodearea(), clubA, fromA, toA, clubB, fromB, toB);
}

void SEASON_MoveSeriesPlayConditionWords(int clubA, int fromA, int toA, int clubB, int fromB, int toB)
{
    // Without series play the call does nothing, so it can be made for a season of either kind.
    if (SEASON_InSeriesPlay())
        SERIES_MoveConditionWords(seriesplayarea(), clubA, fromA, toA, clubB, fromB, toB);
}

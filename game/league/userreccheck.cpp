// User records: comparing a finished derby, game or season with the stored
// records. A better figure becomes the record and gets a row on the
// user-record screen, whose name field the typed name fills in later.
#include <cstdio>
#include <cstring>

#include "game/league/league.h"
#include "game/league/parkinfo.h"
#include "game/league/season.h"
#include "game/league/stats.h"
#include "game/league/userrec.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"

namespace {

// The statistic (and split) of each single-game category; strikeouts are
// what the club's pitchers did, from the batting-against split.
const int gamestats[USERREC_GAMECATEGORIES][2] = {{21, 0}, {5, 0}, {11, 0}, {13, 0}, {12, 0}, {17, 20}};

// The record's row on the screen, or null when the list is full.
USERRECROWSTRUCT *newrow(USERRECDISPLAYSTRUCT *display, char *name)
{
    // A full list costs only the row: the callers have already changed the record and counted it
    // by then. A null display is allowed for the same reason.
    if (display == nullptr || display->count >= USERREC_ROWS)
        return nullptr;
    USERRECROWSTRUCT *row = &display->rows[display->count++];
    // Clearing the whole row leaves the texts a caller does not fill empty, as with the second and
    // third of a derby row.
    memset(row, 0, sizeof *row);
    row->isnew = 1;
    // Only the address is kept. It points at the username inside the record itself, so a name
    // written through the row lands in the record, which must outlive the list.
    row->name = name;
    return row;
}

// Index 0 is the pro mode and any other index the all-star mode, the same split
// USERREC_CheckRecords makes when it picks modeindex.
const char *modename(int modeindex) { return userrecmodenames[modeindex == 0 ? USERRECMODE_PRO : USERRECMODE_ALLSTAR]; }

// Names too long for the field are cut to USERREC_NAMEBYTES - 1 characters and always end in a
// zero; a null name is stored as an empty one.
void copyname(char dest[USERREC_NAMEBYTES], const char *name)
{
    snprintf(dest, USERREC_NAMEBYTES, "%s", name != nullptr ? name : "");
}

// The first controller slot that plays a side, or -1.
int firsthumanslot(void)
{
    // The lowest slot wins, so with people on both sides only the side of the first one is
    // compared with the game records.
    for (int c = 0; c < GAME_CONTROLSLOTS; c++)
        if (gamestate.play.b[PLAY_CONTROLSIDE + c] != CONTROLSIDE_NONE)
            return c;
    return -1;
}

} // namespace

int USERREC_CompareDerby(USERRECORDSTRUCT *record, USERRECDISPLAYSTRUCT *display,
                         const USERRECDERBYRESULTSTRUCT *result)
{
    // A computer batter sets no record, and neither does a person without a home run, whatever his
    // other figures say.
    if (!result->human || result->value[USERDERBY_HOMERUNS] < 1)
        return 0;
    int found = 0;
    for (int c = 0; c < USERREC_DERBYCATEGORIES; c++) {
        USERRECDERBYSTRUCT &e = record->derby[c];
        // A tie leaves the older record standing: against a stored 12 another 12 is passed over
        // and 13 replaces it. The later comparisons treat equal figures the same way.
        if (result->value[c] <= e.value)
            continue;
        copyname(e.parkname, result->parkname);
        copyname(e.playername, result->playername);
        e.counter = result->counter;
        e.value = result->value[c];
        e.set = 1;
        found++;
        if (USERRECROWSTRUCT *row = newrow(display, e.username)) {
            snprintf(row->text0, sizeof row->text0, "%s", userderbycategories[c]);
            snprintf(row->text3, sizeof row->text3, "%d", e.value);
        }
    }
    return found;
}

int USERREC_CompareGame(USERRECORDSTRUCT *record, USERRECDISPLAYSTRUCT *display, const int32_t *values,
                        int modeindex, const char *clubname, int gamekind)
{
    int found = 0;
    for (int c = 0; c < USERREC_GAMECATEGORIES; c++) {
        USERRECGAMESTRUCT &e = record->game[c][modeindex];
        // Each category is kept apart for the two modes, so a figure is only measured against
        // records of its own mode.
        if (values[c] <= e.value)
            continue;
        copyname(e.clubname, clubname);
        e.gamekind = gamekind;
        e.value = values[c];
        e.set = 1;
        found++;
        if (USERRECROWSTRUCT *row = newrow(display, e.username)) {
            snprintf(row->text0, sizeof row->text0, "Most %s", usergamecategories[c]);
            snprintf(row->text1, sizeof row->text1, "9 inning game");
            snprintf(row->text2, sizeof row->text2, "%s MODE", modename(modeindex));
            snprintf(row->text3, sizeof row->text3, "%d", e.value);
        }
    }
    return found;
}

int USERREC_CompareSeason(USERRECORDSTRUCT *record, USERRECDISPLAYSTRUCT *display, const int32_t *values,
                          const int *have, int length, int modeindex)
{
    int found = 0;
    for (int c = 0; c < USERREC_SEASONCATEGORIES; c++) {
        // A rate that could not be worked out is skipped here, so the 0 that stands in for it is
        // never compared.
        if (!have[c])
            continue;
        USERRECSEASONSTRUCT &e = record->season[length][c][modeindex];
        // The lowest earned run average wins, but 0.00 is no record, and a
        // stored 0 means none has been set.
        bool better = c == USERSEASON_ERA ? values[c] >= 1 && (e.value == 0 || values[c] < e.value)
                                          : values[c] > e.value;
        if (!better)
            continue;
        e.value = values[c];
        e.set = 1;
        found++;
        if (USERRECROWSTRUCT *row = newrow(display, e.username)) {
            snprintf(row->text0, sizeof row->text0, "%s", userseasoncategories[c]);
            snprintf(row->text1, sizeof row->text1, "%s game season", userseasonlengths[length]);
            snprintf(row->text2, sizeof row->text2, "%s MODE", modename(modeindex));
            // The earned run average is stored in hundredths: 305 gives 3 and 05, shown as 3.05.
            // Without the two-digit padding it would read 3.5.
            if (c == USERSEASON_ERA)
                snprintf(row->text3, sizeof row->text3, "%d.%02d", e.value / 100, e.value % 100);
            else
                snprintf(row->text3, sizeof row->text3, "%d", e.value);
        }
    }
    return found;
}

// Gathers a club's season figures in the order of the season categories: wins and streak from the
// team record, the rest summed over the roster. The counts are always marked as present; the two
// rates only when their divisor is above zero.
void USERREC_SeasonValues(int club, int32_t values[USERREC_SEASONCATEGORIES], int have[USERREC_SEASONCATEGORIES])
{
    for (int c = 0; c < USERREC_SEASONCATEGORIES; c++) {
        values[c] = 0;
        have[c] = 1;
    }
    uint32_t teamrecord[2];
    SEASON_GetTeamRecord(club, teamrecord);
    // Both figures are packed in bytes: the wins are the lowest byte of the first word and the
    // streak the highest byte of the second.
    values[USERSEASON_WINS] = static_cast<int32_t>(teamrecord[0] & 0xFF);
    values[USERSEASON_STREAK] = static_cast<int32_t>(teamrecord[1] >> 24);

    int64_t hits = 0, atbats = 0, earned = 0, outs = 0;
    for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
        // A negative player number marks an empty roster slot, which has no records to add.
        if (LEAGUE_GetRosterPlayer(club, slot) < 0)
            continue;
        BATSTATSTRUCT batting;
        LEAGUE_GetBattingRecord(club, slot, &batting, 0);
        values[USERSEASON_HOMERUNS] += STATS_GetBatting(&batting, 5, 0);
        values[USERSEASON_STOLENBASES] += STATS_GetBatting(&batting, 13, 0);
        values[USERSEASON_RUNS] += STATS_GetBatting(&batting, 12, 0);
        hits += STATS_GetBatting(&batting, 21, 0);
        atbats += STATS_GetBatting(&batting, 1, 0);
        PLAYERCARDSTRUCT card;
        LEAGUE_GetPlayerCard(club, slot, &card);
        // The batting figures are added before this test, so a pitcher's hits and runs count too,
        // while pitching is only summed for men whose card position is pitcher.
        if (PLAYERDB_CardField(&card, CARD_POSITION) != POS_P)
            continue;
        PITCHSTATSTRUCT pitching;
        LEAGUE_GetPitchingRecord(club, slot, &pitching, 0);
        earned += STATS_GetPitching(&pitching, 55, 14);
        outs += STATS_GetPitching(&pitching, 54, 14);
        values[USERSEASON_STRIKEOUTS] += STATS_GetPitching(&pitching, 17, 20);
    }
    // Rates need something to divide by: a club with no outs pitched or no
    // at-bats has no earned run average or batting average to record.
    have[USERSEASON_ERA] = outs > 0;
    // Twenty-seven outs make nine innings and the factor 100 keeps two decimals: 50 earned runs in
    // 400 outs give 135000 / 400 = 337, or 3.37, with the rest cut off.
    values[USERSEASON_ERA] = outs > 0 ? static_cast<int32_t>(27 * earned * 100 / outs) : 0;
    have[USERSEASON_AVERAGE] = atbats > 0;
    // Kept in thousandths and cut, not rounded: 150 hits in 560 at-bats give 267.
    values[USERSEASON_AVERAGE] = atbats > 0 ? static_cast<int32_t>(hits * 1000 / atbats) : 0;
}

// Returns how many records fell. A derby is judged for the one batter given by player and returns
// early; otherwise player is unused, and the game and the season are both tried, so one call can
// add rows for each.
int USERREC_CheckRecords(USERRECORDSTRUCT *record, USERRECDISPLAYSTRUCT *display, int player)
{
    const GAMESETTINGSSTRUCT &s = gamesettings;
    if (s.gamemode == GAMEMODE_DERBY) {
        if (s.userrecderbyoff)
            return 0;
        int32_t r[5];
        DERBY_BatterResult(player, r);
        USERRECDERBYRESULTSTRUCT result = {};
        result.value[USERDERBY_STREAK] = r[0];
        result.value[USERDERBY_LONGEST] = r[1];
        result.value[USERDERBY_HOMERUNS] = r[2];
        result.human = r[3];
        result.counter = r[4];
        char name[PLAYERDB_FULLNAMEBYTES];
        LEAGUE_GetPlayerNameById(GAMESETUP_PlayerId(0, player), name);
        copyname(result.playername, name);
        STADIUMFE_GetStadiumName(gamestate.park, result.parkname);
        // The stadium name is written straight into the field, so its last byte is set to zero for
        // the string copy in USERREC_CompareDerby to stop at.
        result.parkname[USERREC_NAMEBYTES - 1] = 0;
        return USERREC_CompareDerby(record, display, &result);
    }

    int found = 0;
    int modeindex = s.userrecgamemode == USERRECMODE_PRO ? 0 : 1;
    int slot = firsthumanslot();
    if (!s.userrecgameoff && slot >= 0) {
        int side = gamestate.play.b[PLAY_CONTROLSIDE + slot];
        int club = gamestate.play.b[PLAY_CLUB + side];
        int32_t values[USERREC_GAMECATEGORIES];
        for (int c = 0; c < USERREC_GAMECATEGORIES; c++)
            values[c] = STATS_TeamTotal(side, gamestats[c][1], 1, gamestats[c][0]);
        // A club number beyond the name table still sets records, with an empty club name.
        found += USERREC_CompareGame(record, display, values, modeindex,
                                     club < LEAGUE_ROWS ? CLUBNAMETABLE[club] : "", s.gamemode);
    }

    // Season records only once the last day of the schedule is reached.
    int club = s.userrecclub;
    int length = static_cast<int>(SEASON_GetBits(LEAGUE_GetSeasonHeader(), SEASONHDR_OPTIONWORD, 4, 3));
    // Days count from 0, so a schedule of 162 days is complete from day 161 on. The checks on club
    // and length keep the roster calls and the season table within their bounds.
    if (!s.userrecseasonoff && SEASON_CurrentDay() >= SEASON_DayCount() - 1 && club >= 0 && club < LEAGUE_CLUBS &&
        length < USERREC_SEASONLENGTHS) {
        int32_t values[USERREC_SEASONCATEGORIES];
        int have[USERREC_SEASONCATEGORIES];
        USERREC_SeasonValues(club, values, have);
        found += USERREC_CompareSeason(record, display, values, have, length, modeindex);
    }
    return found;
}

// The standings: recording each finished season game in its schedule entry
// and the two clubs' team records, storing the players' statistics and
// condition, the clinch test and the best record of a league, and a club's
// record by place and opponent.
#include <cstring>

#include "game/league/clubs.h"
#include "game/league/league.h"
#include "game/league/playoff.h"
#include "game/league/season.h"
#include "game/league/seasonio.h"
#include "game/league/series.h"
#include "game/records/gamestate.h"

using namespace seasonio;

namespace {



int divisionof(int team)
{
    for (int d = 0; d < 6; d++)
        if (team >= divisionbounds[d] && team < divisionbounds[d + 1])
            return d;
    return -1;
}

void win(uint8_t *record)
{
    if (record == nullptr)
        return;
    bump8(record + TEAMRECORD_WINS);
    bump8(record + TEAMRECORD_STREAK);
}

void endstreak(uint8_t *record)
{
    if (record != nullptr)
        record[TEAMRECORD_STREAK] = 0;
}

// Whether a schedule entry is the finished game's own: unplayed, between
// the game's clubs, and on the game's weekday when it has one.
bool owngame(SEASONHEADERSTRUCT *header, int day, int slot, const uint8_t *play)
{
    const uint8_t *entry = SEASON_Entry(header, day, slot);
    if (entry == nullptr)
        return false;
    uint32_t w = get32(entry);
    if (SEASON_EntryEmpty(w) || (w & SCHED_PLAYED))
        return false;
    if (validrow(SEASON_EntryHome(w)) != play[PLAY_CLUB + 0] || validrow(SEASON_EntryVisitor(w)) != play[PLAY_CLUB + 1])
        return false;
    int weekday = play[PLAY_WEEKDAY];
    return weekday >= SEASON_NOWEEKDAY || SEASON_DayWeekday(day) == weekday;
}

// The schedule entry a finished season game goes into. The game set up
// last is the header's day and slot; but a suspended game, resumed later,
// need not be that one any more (games of later days may have been set up
// meanwhile): then its own entry is the latest one up to today that fits
// it. Null when no entry fits: the game's day has been played without it,
// and its result has nowhere to go.
uint8_t *entryofgame(SEASONHEADERSTRUCT *header)
{
    const uint8_t *play = gamestate.play.b;
    int day = static_cast<int>(SEASON_GetBits(header, SEASONHDR_DATEWORD, 23, 8));
    int slot = static_cast<int>(SEASON_GetBits(header, SEASONHDR_OPTIONWORD, 0, 4));
    if (owngame(header, day, slot, play))
        return SEASON_Entry(header, day, slot);
    for (day = SEASON_DayByte(header, SEASONDAY_CURRENT); day >= SEASON_FirstReadableDay(); day--)
        for (slot = 0; slot < SEASON_DAYGAMES; slot++)
            if (owngame(header, day, slot, play))
                return SEASON_Entry(header, day, slot);
    return nullptr;
}

const char *clubname(int row) { return row >= 0 && row < LEAGUE_ROWS ? CLUBNAMETABLE[row] : "AN UNKNOWN CLUB"; }

int leaguefirst(int league) { return league == 0 ? 0 : LEAGUE_FIRSTLEAGUECLUBS; }
int leagueend(int league) { return league == 0 ? LEAGUE_FIRSTLEAGUECLUBS : LEAGUE_CLUBS; }

} // namespace

void seasonio::storegamerecords(int period)
{
    for (int side = 0; side < 2; side++) {
        int row = gamestate.play.b[PLAY_CLUB + side];
        int count = gamestate.play.b[PLAY_PLAYERS + side];
        if (count > STATS_SIDESLOTS)
            count = STATS_SIDESLOTS;
        for (int slot = 0; slot < count; slot++) {
            LEAGUE_StoreBattingRecord(row, slot, &gamestate.stats.batting[side][slot].periods[period]);
            LEAGUE_StoreCardInjury(row, slot, &gamestate.cards[side][slot]);
            if (PLAYERDB_CardField(&gamestate.cards[side][slot], CARD_POSITION) != POS_P)
                continue;
            int index = gamestate.play.b[PLAY_PITCHERINDEX + STATS_SIDESLOTS * side + slot];
            if (index >= STATS_SIDEPITCHERS)
                continue;
            LEAGUE_StorePitchingRecord(row, slot, &gamestate.stats.pitching[side][index].periods[period]);
            LEAGUE_StorePitcherEnergy(row, slot, &gamestate.ratings[side][index]);
        }
    }
}

void SEASON_RecordSeasonStats(void) { storegamerecords(0); }

int SEASON_RecordGameResult(void)
{
    SEASONHEADERSTRUCT *header = SEASON_Header();
    if (SEASON_InSeriesPlay())
        return SERIES_RecordGame(header->bytes + SEASONHDR_SERIESPLAY);
    if (SEASON_InPlayoffs()) {
        PLAYOFF_RecordGameResult(header->bytes);
        return 0;
    }

    const uint8_t *play = gamestate.play.b;
    uint8_t *entry = entryofgame(header);
    if (entry == nullptr) {
        // Its day was played without it (a game resumed after the calendar
        // went past it): that day's game counted once already.
        logmessage(&seasonchannel, 0,
                   "SEASON_RecordGameResult - NO OPEN SCHEDULE ENTRY FOR THE GAME OF DAY %d, %s AT %s: ITS DAY WAS "
                   "PLAYED WITHOUT IT; ITS RESULT, STATISTICS, ROTATIONS AND SETTINGS ARE NOT KEPT\n",
                   static_cast<int>(gamestate.currentday), clubname(play[PLAY_CLUB + 1]), clubname(play[PLAY_CLUB + 0]));
        return 0;
    }
    int home = play[PLAY_CLUB + 0], visitor = play[PLAY_CLUB + 1];
    int homeruns = gamestate.runs[0], visitorruns = gamestate.runs[1];
    if (home < LEAGUE_LINEUPS)
        LEAGUE_TurnRotation(home);
    if (visitor < LEAGUE_LINEUPS)
        LEAGUE_TurnRotation(visitor);

    uint32_t w = get32(entry);
    // Runs are kept in 7 bits: a score above 127 stays at 127.
    w |= SCHED_PLAYED;
    w = withbits(w, 18, 7, saturate(homeruns, 7));
    w = withbits(w, 25, 7, saturate(visitorruns, 7));
    int league = static_cast<int>(bits(w, 16, 1));
    uint32_t pitchers = get32(entry + 4);

    uint8_t *homerecord = SEASON_TeamRecord(header, home);
    uint8_t *visitorrecord = SEASON_TeamRecord(header, visitor);
    if (homeruns > visitorruns) {
        win(homerecord);
        pitchers = pitcherid(home, play[PLAY_WINNER]) | pitcherid(visitor, play[PLAY_LOSER]) << 10;
    } else {
        endstreak(homerecord);
    }
    if (visitorruns > homeruns) {
        win(visitorrecord);
        pitchers = pitcherid(visitor, play[PLAY_WINNER]) | pitcherid(home, play[PLAY_LOSER]) << 10;
    } else {
        endstreak(visitorrecord);
    }
    put32(entry, w);
    put32(entry + 4, pitchers);

    if (home < LEAGUE_CLUBS && visitor < LEAGUE_CLUBS) {
        SEASON_RecordSeasonStats();
        add16(homerecord + TEAMRECORD_SCORED, homeruns);
        add16(homerecord + TEAMRECORD_ALLOWED, visitorruns);
        add16(visitorrecord + TEAMRECORD_SCORED, visitorruns);
        add16(visitorrecord + TEAMRECORD_ALLOWED, homeruns);
        if (homeruns < visitorruns)
            bump8(homerecord + TEAMRECORD_LOSSES);
        if (visitorruns < homeruns)
            bump8(visitorrecord + TEAMRECORD_LOSSES);
        bump8(homerecord + TEAMRECORD_GAMES);
        bump8(visitorrecord + TEAMRECORD_GAMES);
        // A tie decides nothing: the clubs meet again, in either league.
        if (homeruns == visitorruns)
            SEASON_ScheduleExtraGame(header, home, visitor);
    }

    int result = 0;
    uint8_t *pennant = header->bytes + SEASONHDR_PENNANTS + league;
    if (static_cast<int8_t>(*pennant) < 0) {
        int team = SEASON_FindClinchedTeam(league);
        if (team >= 0) {
            *pennant = static_cast<uint8_t>(team);
            result = 3 + league;
        }
    }
    LEAGUE_StoreSettings();
    return result;
}

int SEASON_FindClinchedTeam(int league)
{
    if (league < 0 || league > 1)
        return -1;
    SEASONHEADERSTRUCT *header = SEASON_Header();
    int length = SEASON_DayByte(header, SEASONDAY_LENGTH);
    int first = leaguefirst(league), end = leagueend(league);
    for (int c = first; c < end; c++) {
        const uint8_t *r = SEASON_TeamRecord(header, c);
        int worst = r[TEAMRECORD_WINS] - r[TEAMRECORD_LOSSES] - (length - r[TEAMRECORD_GAMES]);
        bool clinched = true;
        for (int o = first; o < end && clinched; o++) {
            if (o == c)
                continue;
            const uint8_t *q = SEASON_TeamRecord(header, o);
            int best = q[TEAMRECORD_WINS] - q[TEAMRECORD_LOSSES] + (length - q[TEAMRECORD_GAMES]);
            clinched = worst > best;
        }
        if (clinched)
            return c;
    }
    return -1;
}

int SEASON_BestRecordTeam(const SEASONHEADERSTRUCT *header, int league)
{
    if (league < 0 || league > 1)
        return -1;
    int best = -1, bestscore = 0, bestdiff = 0;
    for (int c = leaguefirst(league); c < leagueend(league); c++) {
        const uint8_t *r = header->bytes + SEASONHDR_TEAMRECORDS + TEAMRECORD_BYTES * c;
        int score = r[TEAMRECORD_WINS] - r[TEAMRECORD_LOSSES];
        int diff = get16(r + TEAMRECORD_SCORED) - get16(r + TEAMRECORD_ALLOWED);
        if (best < 0 || score > bestscore || (score == bestscore && diff > bestdiff)) {
            best = c;
            bestscore = score;
            bestdiff = diff;
        }
    }
    return best;
}

void SEASON_TeamRecordDetail(int team, TEAMDETAILSTRUCT *out)
{
    memset(out, 0, sizeof *out);
    SEASONHEADERSTRUCT *header = SEASON_Header();
    out->counts[16] = SEASON_TeamInList(header, team);
    int last = SEASON_DayByte(header, SEASONDAY_CURRENT);
    if (last >= SEASON_DAYS)
        last = SEASON_DAYS - 1;
    // Every slot of every day: a day's empty slots need not come last once
    // tie-breaks and rescheduled games have been placed.
    for (int day = SEASON_FirstReadableDay(); day <= last; day++)
        for (int k = 0; k < SEASON_DAYGAMES; k++) {
            uint32_t w = get32(SEASON_Entry(header, day, k));
            if (SEASON_EntryEmpty(w) || !(w & SCHED_PLAYED))
                continue;
            int home = SEASON_EntryHome(w), visitor = SEASON_EntryVisitor(w);
            if (home != team && visitor != team)
                continue;
            bool athome = home == team;
            int own = static_cast<int>(bits(w, athome ? 18 : 25, 7));
            int other = static_cast<int>(bits(w, athome ? 25 : 18, 7));
            if (own == other)
                continue; // a tie is neither a win nor a loss
            bool won = own > other;
            out->counts[athome ? (won ? 0 : 3) : (won ? 1 : 2)]++;
            int d = divisionof(athome ? visitor : home);
            if (d < 0)
                continue;
            if (d < 3)
                out->counts[(won ? 4 : 7) + 2 - d]++;
            else
                out->counts[(won ? 10 : 13) + 5 - d]++;
        }
}

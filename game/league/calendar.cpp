// The season's calendar: moving to the next day, the one-game tie-breaks
// at the end of the schedule that decide tied divisions and wild cards, the
// pennants when the schedule is over, and the day texts.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/league/season.h"
#include "game/league/seasonio.h"
#include "game/league/statfmt.h"
#include "lib/cmn/random.h"

using namespace seasonio;

namespace {

// Steps the season one day at a time and closes the regular season once the day number reaches the
// schedule's day count. At that point SEASON_AdvanceDay runs SEASON_ResolveTies for each league
// not yet resolved. Tie games can lengthen the schedule, so the end may be reached more than once.
// What must last between those calls sits in the season header: the day bytes, each league's tie
// state and record, and the pennants.
constexpr int monthdays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Clubs with unequal numbers of games can still tie: 80-60 and 81-61 both give 20. The bytes widen
// to int before the subtraction, so 70-92 gives -22 and does not wrap.
int score(SEASONHEADERSTRUCT *header, int team)
{
    const uint8_t *r = SEASON_TeamRecord(header, team);
    return r[TEAMRECORD_WINS] - r[TEAMRECORD_LOSSES];
}

// The clubs among `clubs` with the best score.
std::vector<int> besttied(SEASONHEADERSTRUCT *header, const std::vector<int> &clubs)
{
    std::vector<int> tied;
    // This 0 is no floor, since the empty list admits the first club whatever its score. Scores of
    // -4, -2, -2 leave the second and third clubs, in the order given.
    int best = 0;
    for (int c : clubs) {
        int s = score(header, c);
        if (tied.empty() || s > best) {
            tied.assign(1, c);
            best = s;
        } else if (s == best) {
            tied.push_back(c);
        }
    }
    return tied;
}

struct TIEPASS {
    SEASONHEADERSTRUCT *header;
    int league;
    bool noroom;

    uint8_t *record() { return header->bytes + SEASONHDR_TIERECORDS + SEASON_TIERECORDBYTES * league; }
    uint8_t &state() { return header->bytes[SEASONHDR_TIESTATE + league]; }

    // The tie record takes the two clubs (swapped on one draw in two) and
    // the game is placed; the tie state counts the games placed.
    void schedule(int first, int second, int home, int visitor)
    {
        uint8_t *r = record();
        for (int i = 0; i < SEASON_TIERECORDBYTES; i++)
            r[i] = 0;
        r[0] = static_cast<uint8_t>(first);
        r[1] = static_cast<uint8_t>(second);
        if (getrandom() >> 8 & 1) {
            r[0] = static_cast<uint8_t>(second);
            r[1] = static_cast<uint8_t>(first);
        }
        r[45] = 2;
        if (SEASON_ScheduleExtraGame(header, home, visitor))
            state() = static_cast<uint8_t>(state() + 1);
        else
            noroom = true;
    }

    // Two tied clubs meet in division order, the first at home. Of three
    // or more, the user teams go first and the rest is drawn.
    void settle(const std::vector<int> &tied)
    {
        if (tied.size() == 2) {
            // The draw inside schedule swaps only the clubs in the tie record; home and visitor
            // stay as passed here.
            schedule(tied[0], tied[1], tied[0], tied[1]);
            return;
        }
        std::vector<int> users, candidates = tied;
        for (int c : tied)
            if (SEASON_TeamInList(header, c))
                users.push_back(c);
        int places[2] = {-1, -1};
        int n = 0;
        // A lone user team is sure of a place and its opponent is drawn from the rest; with two or
        // more, both places are drawn among them alone. If 4, 6 and 7 are tied and 6 is the
        // user's, 6 meets 4 or 7.
        if (users.size() == 1) {
            places[n++] = users[0];
            candidates.erase(std::find(candidates.begin(), candidates.end(), users[0]));
        } else if (users.size() >= 2) {
            candidates = users;
        }
        while (n < 2 && !candidates.empty()) {
            size_t i = getrandom() % candidates.size();
            places[n++] = candidates[i];
            // A drawn club leaves the list so that it cannot meet itself.
            candidates.erase(candidates.begin() + static_cast<long>(i));
        }
        uint8_t *r = record();
        for (int i = 0; i < SEASON_TIERECORDBYTES; i++)
            r[i] = 0;
        r[0] = static_cast<uint8_t>(places[0]);
        r[1] = static_cast<uint8_t>(places[1]);
        if (getrandom() >> 8 & 1) {
            r[0] = static_cast<uint8_t>(places[1]);
            r[1] = static_cast<uint8_t>(places[0]);
        }
        r[45] = 2;
        // Unlike the two-club case, the game takes its clubs from the record, so the swap also
        // decides who is at home.
        if (SEASON_ScheduleExtraGame(header, r[0], r[1]))
            state() = static_cast<uint8_t>(state() + 1);
        else
            noroom = true;
    }
};

} // namespace

void SEASON_ResolveTies(SEASONHEADERSTRUCT *header, int league)
{
    if (league < 0 || league > 1)
        return;
    TIEPASS pass = {header, league, false};
    if (pass.state() & SEASONTIE_RESOLVED)
        return;
    int firstdivision = 3 * league;
    // Read before the loop because settle raises the state. A placed division game makes it
    // nonzero, which puts the wild card off to a later call, when scores are read again.
    bool divisionpass = pass.state() == 0;
    if (divisionpass) {
        for (int d = firstdivision; d < firstdivision + 3; d++) {
            std::vector<int> clubs;
            for (int c = divisionbounds[d]; c < divisionbounds[d + 1]; c++)
                clubs.push_back(c);
            std::vector<int> tied = besttied(header, clubs);
            if (tied.size() >= 2)
                pass.settle(tied);
        }
    }
    // The wild card, once the division races are settled (or were never tied).
    if (!divisionpass || pass.state() == 0) {
        // Set before settling, because schedule adds its count to this byte.
        pass.state() = SEASONTIE_RESOLVED;
        std::vector<int> others;
        for (int d = firstdivision; d < firstdivision + 3; d++) {
            std::vector<int> clubs;
            for (int c = divisionbounds[d]; c < divisionbounds[d + 1]; c++)
                clubs.push_back(c);
            // If clubs are still level, the first in division order counts as leader and the
            // others join the wild card race. The index needs at least one club in the division.
            int leader = besttied(header, clubs)[0];
            for (int c : clubs)
                if (c != leader)
                    others.push_back(c);
        }
        std::vector<int> tied = besttied(header, others);
        if (tied.size() >= 2)
            pass.settle(tied);
    }
    if (pass.noroom)
        SEASON_SetDayByte(header, SEASONDAY_COUNT, SEASON_DayByte(header, SEASONDAY_FURTHEST));
}

int SEASON_AdvanceDay(void)
{
    SEASONHEADERSTRUCT *header = SEASON_Header();
    int today = SEASON_DayByte(header, SEASONDAY_CURRENT) + 1;
    // The day is kept in a byte, where 256 would wrap to 0.
    if (today > 255)
        today = 255;
    SEASON_SetDayByte(header, SEASONDAY_CURRENT, today);
    if (SEASON_DayByte(header, SEASONDAY_FURTHEST) < today)
        SEASON_SetDayByte(header, SEASONDAY_FURTHEST, today);
    // Days count from 0: with a count of 162, day 161 is the last, and reaching 162 ends the
    // schedule.
    if (today < SEASON_DayByte(header, SEASONDAY_COUNT))
        return 0;

    uint8_t *pennants = header->bytes + SEASONHDR_PENNANTS;
    uint32_t option = SEASON_GetWord(header, SEASONHDR_OPTIONWORD);
    // A negative signed byte means the pennant is undecided.
    if (static_cast<int8_t>(pennants[0]) >= 0 && static_cast<int8_t>(pennants[1]) >= 0) {
        SEASON_PutWord(header, SEASONHDR_OPTIONWORD, option | SEASONOPT_PLAYOFFS);
        return 3;
    }
    // Must come before the ties are resolved: if a game finds no room, SEASON_ResolveTies copies
    // this value back into the count, which restores the old length and lets the season close.
    SEASON_SetDayByte(header, SEASONDAY_FURTHEST, SEASON_DayByte(header, SEASONDAY_COUNT));
    for (int league = 0; league < 2; league++)
        if (!(header->bytes[SEASONHDR_TIESTATE + league] & SEASONTIE_RESOLVED))
            SEASON_ResolveTies(header, league);
    if (SEASON_DayByte(header, SEASONDAY_COUNT) > today)
        return 1;
    for (int league = 0; league < 2; league++)
        if (static_cast<int8_t>(pennants[league]) < 0)
            pennants[league] = static_cast<uint8_t>(SEASON_BestRecordTeam(header, league));
    // The word is read again, not taken from option, so that changes made by the calls in between
    // are kept.
    SEASON_PutWord(header, SEASONHDR_OPTIONWORD, SEASON_GetWord(header, SEASONHDR_OPTIONWORD) | SEASONOPT_PLAYOFFS);
    return 3;
}

// ---------------------------------------------------------------------------
// Day texts.

void SEASON_DateText(char *text, int n, int weekday)
{
    datetext(text, static_cast<int>(SEASON_GetBits(SEASON_Header(), SEASONHDR_DATEWORD, 0, 9)) + n, weekday);
}

const char *SEASON_DayOfMonthText(char *text, int n, int *day)
{
    int d = static_cast<int>(SEASON_GetBits(SEASON_Header(), SEASONHDR_DATEWORD, 0, 9)) + n;
    // Takes whole months off a day of the year counted from 0: 100 less 31, 28 and 31 leaves 10,
    // giving "11" for April 11. February has 28 days in every year. The month limit keeps the
    // index inside the table.
    for (int month = 0; month < 12 && d >= monthdays[month]; month++)
        d -= monthdays[month];
    // The caller's buffer must hold 12 bytes, enough for any 32-bit int with its sign and
    // terminator.
    snprintf(text, 12, "%i", d + 1);
    if (day != nullptr)
        *day = d + 1;
    return text;
}

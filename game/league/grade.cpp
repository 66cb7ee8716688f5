// Player grades: which statistics a grade rests on, the pitcher and hitter
// rules, stored grades and their snapshot, and the draft pool.
#include "game/league/grade.h"

#include <initializer_list>

#include "game/fe/feflow.h"
#include "game/league/league.h"
#include "game/league/season.h"

namespace {

enum {
    GRADE_BASE = 50,
    GRADE_BONUSAT = 45, // a sub-score this high anywhere adds the bonus once
    GRADE_BONUS = 5,
    LASTSEASON_STRETCHES = 6,
    FIRSTMONTH = 30,    // days of a season graded on last season
};

struct GRADEDATE {
    int day;  // current day
    int days; // schedule days
};

GRADEDATE dateinfo(void)
{
    SEASONDATESTRUCT date;
    SEASON_GetDateInfo(&date);
    return {static_cast<int>(date.words[0] >> 16) & 0xFF, static_cast<int>(date.words[0]) & 0xFF};
}

// What a computed grade rests on.
struct GRADESOURCE {
    bool ratings;
    int last; // 1: last season's record
    int a;    // 30-day stretches the record covers
};

GRADESOURCE gradesource(int row, int slot)
{
    int day = dateinfo().day;
    if (day <= FIRSTMONTH || FEFLOWLIST == exhibitionflow || FEFLOWLIST == seriesflow) {
        if (LEAGUE_GetRosterPlayer(row, slot) >= PLAYERDB_PLAYERS)
            return {true, 1, LASTSEASON_STRETCHES};
        return {false, 1, LASTSEASON_STRETCHES};
    }
    return {false, 0, day / 30 + 1};
}

// The stored grade's place in the league block's table; -1 for a row that
// keeps none (the all-star and dream-team rows) or a place outside it.
int storedindex(int row, int slot)
{
    if (slot < 0 || slot >= LEAGUE_SLOTS)
        return -1;
    if (row >= 0 && row < LEAGUE_CLUBS)
        return LEAGUE_SLOTS * row + slot;
    if (row >= ROW_FREEAGENTS1 && row <= ROW_CREATED)
        return LEAGUE_SLOTS * (row - 3) + slot;
    return -1;
}

int bonus(std::initializer_list<int> scores)
{
    for (int s : scores)
        if (s >= GRADE_BONUSAT)
            return GRADE_BONUS;
    return 0;
}

} // namespace

int GRADE_PitcherScore(int row, int slot)
{
    GRADESOURCE source = gradesource(row, slot);
    if (source.ratings) {
        PLAYERCARDSTRUCT card = {};
        PITCHRATINGSTRUCT ratings = {};
        LEAGUE_GetPlayerCard(row, slot, &card);
        LEAGUE_GetPitcherRatings(row, slot, &ratings);
        int sum = PLAYERDB_CardField(&card, 19) + PLAYERDB_CardField(&card, 20);
        for (int code = 54; code <= 61; code++)
            sum += PLAYERDB_PitcherField(&ratings, code);
        return sum / 20;
    }
    PITCHSTATSTRUCT record;
    LEAGUE_GetPitchingTotals(row, slot, &record, source.last);
    int a = source.a;
    int b = GRADE_ScoreWins(&record, a);
    int c = GRADE_ScoreSaves(&record, a);
    int d = GRADE_ScoreOuts(&record, a);
    int e = GRADE_ScoreBaserunners(&record, a, source.last);
    int f = GRADE_ScoreControl(&record, a, source.last);
    int g = GRADE_ScoreStrikeouts(&record, a, source.last);
    return (b + c + d + e + f + 2 * g) / 7 + bonus({b, c, d, e, f, g});
}

int GRADE_HitterScore(int row, int slot)
{
    GRADESOURCE source = gradesource(row, slot);
    if (source.ratings) {
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(row, slot, &card);
        int sum = 0;
        for (int field : {15, 16, 17, 19, 20, 21, 22, 23})
            sum += PLAYERDB_CardField(&card, field);
        return sum / 16;
    }
    BATSTATSTRUCT record;
    LEAGUE_GetBattingTotals(row, slot, &record, source.last);
    int a = source.a;
    int b = GRADE_ScoreHomeRuns(&record, a);
    int c = GRADE_ScoreAverage(&record, a, source.last);
    int d = GRADE_ScoreRunsBattedIn(&record, a);
    int e = GRADE_ScoreTriplesSteals(&record, a);
    int f = GRADE_ScoreStrikeoutRatio(&record, a);
    return (2 * b + c + d + e + f) / 6 + bonus({b, c, d, e, f});
}

int GRADE_PlayerGrade(int row, int slot)
{
    // An empty slot has no card and no statistics to grade.
    if (LEAGUE_GetRosterPlayer(row, slot) < 0)
        return 0;
    GRADEDATE date = dateinfo();
    // Only the rows that keep stored grades mix them in.
    bool stored = gamesettings.gradeoption != 0 && storedindex(row, slot) >= 0;
    if (stored && (date.day <= FIRSTMONTH || date.day == date.days))
        return GRADE_GetStoredGrade(row, slot);
    PLAYERCARDSTRUCT card = {};
    LEAGUE_GetPlayerCard(row, slot, &card);
    int score = PLAYERDB_CardField(&card, CARD_POSITION) == POS_P ? GRADE_PitcherScore(row, slot)
                                                                  : GRADE_HitterScore(row, slot);
    int grade = GRADE_BASE + score;
    if (stored)
        return (GRADE_GetStoredGrade(row, slot) + grade) / 2;
    return grade;
}

void GRADE_CollectPlayerGrades(DRAFTPOOLSTRUCT *pool)
{
    pool->count = 0;
    for (int t = 0; t < LEAGUE_CLUBS; t++)
        for (int n = 0; n < LEAGUE_SLOTS; n++) {
            int id = PLAYERDB_DefaultRosterPlayer(t, n);
            int row = 0, slot = 0;
            if (id >= 0)
                LEAGUE_FindPlayerClub(id, &row, &slot);
            // A player who stands on no roster row has no place to draft
            // him from: he is left out rather than entered at another's.
            if (id < 0 || LEAGUE_GetRosterPlayer(row, slot) != id)
                continue;
            if (pool->count >= DRAFTPOOL_ENTRIES)
                return;
            int i = pool->count++;
            pool->rows[i] = row;
            pool->slots[i] = slot;
            pool->grades[i] = GRADE_PlayerGrade(row, slot);
        }
}

void GRADE_RemoveFromTable(DRAFTPOOLSTRUCT *pool, int row, int slot)
{
    int count = pool->count < 0 ? 0 : pool->count > DRAFTPOOL_ENTRIES ? DRAFTPOOL_ENTRIES : pool->count;
    for (int i = 0; i < count; i++) {
        if (pool->rows[i] != row || pool->slots[i] != slot)
            continue;
        for (int j = i; j + 1 < count; j++) {
            pool->rows[j] = pool->rows[j + 1];
            pool->slots[j] = pool->slots[j + 1];
            pool->grades[j] = pool->grades[j + 1];
        }
        pool->rows[count - 1] = pool->slots[count - 1] = pool->grades[count - 1] = 0;
        pool->count = count - 1;
        return;
    }
}

int GRADE_TeamTotal(int row)
{
    int total = 0;
    int count = LEAGUE_CountRoster(row);
    for (int slot = 0; slot < count; slot++)
        total += GRADE_PlayerGrade(row, slot);
    return total;
}

void GRADE_Snapshot(void)
{
    for (int row = 0; row < LEAGUE_ROWS; row++) {
        if (storedindex(row, 0) < 0)
            continue;
        for (int slot = 0; slot < LEAGUE_SLOTS; slot++)
            GRADE_SetStoredGrade(row, slot, GRADE_PlayerGrade(row, slot));
    }
}

int GRADE_GetStoredGrade(int row, int slot)
{
    int index = storedindex(row, slot);
    return index < 0 ? 0 : league->grades[index];
}

void GRADE_SetStoredGrade(int row, int slot, int value)
{
    int index = storedindex(row, slot);
    if (index >= 0)
        league->grades[index] = static_cast<uint8_t>(value);
}

// The clubs ranked in team categories from last season's records of their
// rostered players: pitching, hitting, power, fielding, speed, overall, and
// the clubs' names in alphabetical order.
#include "game/league/leaders.h"
#include "game/league/grade.h"
#include "game/league/league.h"
#include "game/league/statfmt.h"

namespace {

// Turns last season's records into places, 0 being first. For each row, categorysums adds up five
// categories over the roster; ranktable then ranks each category, scores the rows by those places
// for the overall column and ranks the names separately. The two public functions differ only in
// how many rows compete and how many letters of a name count.
enum {
    QUALIFYING_OUTS = 486, // pitchers with more than 162 innings
    QUALIFYING_ATBATS = 36,
    CATEGORIES = 5,        // pitching to speed
};

void categorysums(int row, int32_t sums[CATEGORIES])
{
    for (int c = 0; c < CATEGORIES; c++)
        sums[c] = 0;
    for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
        if (LEAGUE_GetRosterPlayer(row, slot) < 0)
            continue;
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(row, slot, &card);
        if (PLAYERDB_CardField(&card, CARD_POSITION) == POS_P) {
            PITCHSTATSTRUCT p;
            LEAGUE_GetPitchingTotals(row, slot, &p, 1);
            int32_t outs = STATS_GetPitching(&p, 54, SPLIT_PITCHING);
            // The limit also keeps outs above zero for the division.
            if (outs > QUALIFYING_OUTS)
                sums[RANK_PITCHING] += 1000 - 100 * STATS_GetPitching(&p, 55, SPLIT_PITCHING) / outs;
            // Keeps pitchers out of the four hitting categories.
            continue;
        }
        BATSTATSTRUCT b;
        LEAGUE_GetBattingTotals(row, slot, &b, 1);
        auto bat = [&b](int stat) { return STATS_GetBatting(&b, stat, SPLIT_BATTING); };
        if (bat(1) > QUALIFYING_ATBATS)
            sums[RANK_HITTING] += 1000 * (bat(21) + bat(6)) / (bat(1) + bat(6) + bat(19));
        // Power, fielding and speed have no at-bat minimum, unlike hitting.
        sums[RANK_POWER] += bat(5);
        char text[STATFMT_TEXTBYTES];
        // Only the returned number is used; the text is discarded.
        sums[RANK_FIELDING] += STATFMT_FormatColumn(text, 59, &b, nullptr, &card, nullptr, SPLIT_BATTING);
        sums[RANK_SPEED] += bat(13) + bat(4);
    }
}

// Alphabetical order as a number that falls as the letters rise.
int32_t namevalue(int row, int letters)
{
    const char *name = CLUBNAMETABLE[row];
    const int32_t weights[3] = {10000, 500, 10};
    int32_t value = 900000;
    bool ended = false;
    for (int i = 0; i < letters; i++) {
        // Once the name has ended, no further byte is read. A missing letter counts as 0, below A,
        // which raises the value and puts the shorter name first.
        ended = ended || name[i] == 0;
        value -= weights[i] * ((ended ? 0 : static_cast<unsigned char>(name[i])) - 64);
    }
    return value;
}

// Places in descending order, ties in row order, into one column.
void rank(int count, const int32_t *values, int32_t table[RANK_ROWS][RANK_CATEGORIES], int column)
{
    int32_t copy[RANK_ROWS], places[RANK_ROWS];
    for (int r = 0; r < count; r++)
        copy[r] = values[r];
    LEADERS_SortIndicesByValue(count, 0, copy, places);
    for (int r = 0; r < count; r++)
        table[r][column] = places[r];
}

void ranktable(int32_t table[RANK_ROWS][RANK_CATEGORIES], int rows, int letters)
{
    int32_t sums[RANK_ROWS][CATEGORIES];
    for (int r = 0; r < rows; r++)
        categorysums(r, sums[r]);
    int32_t values[RANK_ROWS];
    for (int c = 0; c < CATEGORIES; c++) {
        for (int r = 0; r < rows; r++)
            values[r] = sums[r][c];
        rank(rows, values, table, c);
    }
    // Needs the five category columns filled. Among 32 rows a first place is worth 32 points and a
    // last place 1.
    for (int r = 0; r < rows; r++) {
        values[r] = 0;
        for (int c = 0; c < CATEGORIES; c++)
            values[r] += rows - table[r][c];
    }
    rank(rows, values, table, RANK_OVERALL);
    // Runs only in the thirty-club form, for rows 30 and 31.
    for (int r = rows; r < RANK_ROWS; r++)
        for (int c = 0; c <= RANK_OVERALL; c++)
            table[r][c] = -1;
    // Names are ranked over all 32 rows in both forms, so their places run from 0 to 31.
    for (int r = 0; r < RANK_ROWS; r++)
        values[r] = namevalue(r, letters);
    rank(RANK_ROWS, values, table, RANK_NAME);
}

} // namespace

void GRADE_RankTeams(int32_t table[RANK_ROWS][RANK_CATEGORIES]) { ranktable(table, RANK_ROWS, 3); }

void GRADE_RankThirtyClubs(int32_t table[RANK_ROWS][RANK_CATEGORIES]) { ranktable(table, LEAGUE_CLUBS, 2); }

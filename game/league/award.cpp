// Season award scores. Each piece of a score is a piecewise formula whose
// slope rises at the milestones (100 runs batted in, 40 home runs, .300, 20
// wins, 200 strikeouts, 30 saves, an earned run average under 3.00).
#include "game/league/award.h"

#include <cstdint>

#include "game/league/league.h"
#include "game/league/playoff.h"
#include "game/league/season.h"
#include "game/league/serial.h"
#include "game/league/statfmt.h"

namespace {

// Scores players from their stored records and scans rosters for the highest score. The two season
// scorers read the season's games and innings first, and the post-season scorer takes its games
// and innings from the bracket. Each returns -1 for a player below the playing-time limit,
// otherwise a sum of integer parts. The best-of functions call a scorer for each roster slot and
// keep the first highest value. Because -1 is above the starting value, a roster where nobody
// qualifies still names its first player scanned.
enum { BEST_START = -10000 };

struct SEASONLENGTH {
    int games;   // G, the season length in games
    int innings; // N, innings per game
};

SEASONLENGTH seasonlength(void)
{
    SEASONDATESTRUCT date;
    SEASON_GetDateInfo(&date);
    // Innings sit in four bits from bit 13 of the second word, and a stored 0 means nine.
    int innings = static_cast<int>(date.words[1] >> 13) & 0xF;
    return {static_cast<int>(date.words[0] >> 8) & 0xFF, innings == 0 ? 9 : innings};
}

// At-bats a hitter needs, in tenths of a game: 3.1 a game in nine-inning
// games, 1 in games of one or three innings, 2 otherwise.
int qualifyingtenths(int innings)
{
    // Tenths keep 3.1 in integers: 31 * 162 / 10 gives 502 at-bats for a 162-game season, with the
    // fraction dropped after multiplying.
    if (innings == 9)
        return 31;
    if (innings == 1 || innings == 3)
        return 10;
    return 20;
}


int rbipart(int r)
{
    if (r <= 99)
        return r;
    // Multiplying before halving drops the odd half: 100 gives 3 / 2 + 99 = 100, 101 gives 102 and
    // 139 gives 159. The next branch carries on with 161 at 140.
    if (r <= 139)
        return 3 * (r - 99) / 2 + 99;
    return 2 * r - 119;
}

int homerunpart(int h)
{
    if (h <= 30)
        return 0;
    if (h <= 40)
        return h - 30;
    if (h <= 50)
        return 3 * (h - 40) / 2 + 10;
    if (h <= 60)
        return 2 * h - 75;
    // Five points for each home run past 60: 60 gives 45 from the branch above, 61 gives 50.
    return 5 * (h - 60) + 45;
}

int averagepart(int a)
{
    // The average is in thousandths, so 250 means .250 and anything up to it adds nothing.
    if (a <= 250)
        return 0;
    if (a <= 300)
        return a - 250;
    if (a <= 325)
        return 3 * (a - 300) / 2 + 50;
    return 2 * a - 562;
}

int winpart(int w)
{
    if (w <= 15)
        return w;
    if (w <= 19)
        return 3 * (w - 15) / 2 + 15;
    // The twentieth win is worth ten points: 19 wins give 21, 20 give 31.
    return 10 * (w - 19) + 21;
}

int strikeoutpart(int k)
{
    if (k <= 150)
        return k;
    if (k <= 200)
        return 3 * (k - 150) / 2 + 150;
    if (k <= 250)
        return 2 * k - 175;
    if (k <= 300)
        return 3 * (k - 250) + 325;
    return 5 * (k - 300) + 475;
}

int savepart(int s)
{
    if (s <= 20)
        return s;
    // Counting from 21 makes 21 saves score the same 20 as 20 saves; 30 saves give 27 / 2 + 20 =
    // 33.
    if (s <= 30)
        return 3 * (s - 21) / 2 + 20;
    if (s <= 40)
        return 2 * s - 27;
    return 5 * s - 145;
}

// From the earned run average in hundredths, E.
int earnedrunpart(int e)
{
    if (e >= 500)
        return 0;
    if (e > 300)
        return 500 - e;
    if (e >= 200)
        return 3 * (300 - e) + 200;
    // The step at 2.00 is a jump, not just a steeper slope: 200 gives 500 above, 199 gives 1510
    // here, and 0 gives 3500.
    return 10 * (300 - e) + 500;
}

// The bracket place of a club row, or -1.
int bracketplace(int row)
{
    for (int k = 0; k < PLAYOFF_CLUBS; k++)
        if (PLAYOFF_GetBracket()[PLAYOFF_CLUBIDS + k] == row)
            return k;
    return -1;
}

// Both ends of the row range are included. The scorer is called as (slot, row), and since both are
// ints a swapped order would still compile.
template <class SCORE> void best(int first, int last, SCORE score, int *team, int *slot)
{
    *team = 0;
    *slot = 0;
    int top = BEST_START;
    for (int row = first; row <= last; row++) {
        int count = LEAGUE_CountRoster(row);
        for (int s = 0; s < count; s++) {
            int value = score(s, row);
            if (value > top) {
                top = value;
                *team = row;
                *slot = s;
            }
        }
    }
}

} // namespace

int SEASON_HitterAwardScore(int slot, int row)
{
    SEASONLENGTH season = seasonlength();
    BATSTATSTRUCT b;
    LEAGUE_GetBattingRecord(row, slot, &b, 0);
    int atbats = bat(&b, 1);
    // There is no position check, so a pitcher with enough at-bats is scored as a hitter too.
    if (atbats < qualifyingtenths(season.innings) * season.games / 10)
        return -1;
    int average = STATFMT_Average(bat(&b, 21), atbats, nullptr);
    // With 1000 at-bats, 120 runs batted in, 45 home runs, a .300 average, 12 steals and 100 runs,
    // the sum is 130 + 17 + 12 + 100 + 50 = 309.
    return rbipart(bat(&b, 11)) + homerunpart(bat(&b, 5)) + bat(&b, 13) + bat(&b, 12) + averagepart(average);
}

int SEASON_PitcherAwardScore(int slot, int row)
{
    PLAYERCARDSTRUCT card = {};
    LEAGUE_GetPlayerCard(row, slot, &card);
    if (PLAYERDB_CardField(&card, CARD_POSITION) != POS_P)
        return -1;
    SEASONLENGTH season = seasonlength();
    PITCHSTATSTRUCT p;
    LEAGUE_GetPitchingRecord(row, slot, &p, 0);
    auto pit = [&p](int stat) { return STATS_GetPitching(&p, stat, SPLIT_PITCHING); };
    int outs = pit(54);
    // Asks for one ninth of a nine-inning game's 27 outs scaled to the game length: 486 outs * 9 /
    // 27 = 162 just qualifies for 162 games, 485 gives 161 and fails.
    if (outs * 9 / (season.innings * 3) < season.games)
        return -1;
    int wins = pit(47), losses = pit(48);
    // Thousandths, so 3 wins and 1 loss add 750. A pitcher without decisions gets 0 instead of a
    // division by zero.
    int percentage = wins + losses == 0 ? 0 : 1000 * wins / (wins + losses);
    // The earned run average in hundredths from its 16.16 value; 64-bit, as
    // the value times 100 passes 32 bits from an average of 327.68 up.
    int64_t era = STATFMT_Era(pit(55) * 27, outs, nullptr);
    int hundredths = static_cast<int>(era * 100 >> 16);
    return winpart(wins) + strikeoutpart(STATS_GetPitching(&p, 17, SPLIT_AGAINST)) + outs / 3 + percentage +
           savepart(pit(49)) + pit(52) + pit(53) + earnedrunpart(hundredths);
}

int SEASON_PostseasonPlayerScore(int slot, int row)
{
    int place = bracketplace(row);
    if (place < 0)
        return -1;
    // The club's decided games: wins and losses of its team record.
    const uint8_t *bracket = PLAYOFF_GetBracket();
    const uint8_t *record = bracket + PLAYOFF_TEAMRECORDS + TEAMRECORD_BYTES * place;
    int games = record[TEAMRECORD_WINS] + record[TEAMRECORD_LOSSES];
    uint32_t word;
    serialget(bracket + PLAYOFF_FLAGS, word);
    // The four-bit code c stands for 2c + 1 innings: 1 is three, 2 is five, 4 is nine.
    int innings = 2 * static_cast<int>((word >> 23) & 0xF) + 1;

    BATSTATSTRUCT b;
    LEAGUE_GetBattingRecord(row, slot, &b, 0);
    // Five decided nine-inning games need 31 * 5 / 10 = 15 at-bats; with no decided games the
    // limit is 0.
    if (bat(&b, 1) < qualifyingtenths(innings) * games / 10)
        return -1;
    int32_t hits = 0, bases = 0;
    STATFMT_FormatColumn(nullptr, 9, &b, nullptr, nullptr, &hits, SPLIT_BATTING);
    STATFMT_FormatColumn(nullptr, 15, &b, nullptr, nullptr, &bases, SPLIT_BATTING);
    // Hits also count within total bases. For example, 6 hits, 13 bases, 2 home runs, 4 runs
    // batted in, a steal and 3 runs make 6 + 13 + 6 + 8 + 1 + 3 = 37.
    int score = hits + bases + 3 * bat(&b, 5) + 2 * bat(&b, 11) + bat(&b, 13) + bat(&b, 12);
    PLAYERCARDSTRUCT card = {};
    LEAGUE_GetPlayerCard(row, slot, &card);
    if (PLAYERDB_CardField(&card, CARD_POSITION) == POS_P) {
        PITCHSTATSTRUCT p;
        LEAGUE_GetPitchingRecord(row, slot, &p, 0);
        // Added on top of the batting score, so a pitcher must still meet the at-bat limit. Two
        // wins, a save and 7 strikeouts add 30 + 5 + 14 = 49.
        score += 15 * STATS_GetPitching(&p, 47, SPLIT_PITCHING) + 5 * STATS_GetPitching(&p, 49, SPLIT_PITCHING) +
                 2 * STATS_GetPitching(&p, 17, SPLIT_AGAINST);
    }
    return score;
}

void SEASON_BestHitter(int league, int *team, int *slot)
{
    if (league != 0 && league != 1) {
        *team = *slot = 0;
        return;
    }
    int first = league == 0 ? 0 : LEAGUE_FIRSTLEAGUECLUBS;
    int last = league == 0 ? LEAGUE_FIRSTLEAGUECLUBS - 1 : LEAGUE_CLUBS - 1;
    best(first, last, SEASON_HitterAwardScore, team, slot);
}

void SEASON_BestPitcher(int league, int *team, int *slot)
{
    if (league != 0 && league != 1) {
        *team = *slot = 0;
        return;
    }
    int first = league == 0 ? 0 : LEAGUE_FIRSTLEAGUECLUBS;
    int last = league == 0 ? LEAGUE_FIRSTLEAGUECLUBS - 1 : LEAGUE_CLUBS - 1;
    best(first, last, SEASON_PitcherAwardScore, team, slot);
}

void SEASON_PostseasonBestPlayer(int *club, int *slot)
{
    *club = 0;
    *slot = 0;
    int top = BEST_START;
    for (int k = 0; k < PLAYOFF_CLUBS; k++) {
        int row = PLAYOFF_GetBracket()[PLAYOFF_CLUBIDS + k];
        // Club ids come from a saved block: only the 30 clubs are bracket clubs.
        if (row >= LEAGUE_CLUBS)
            continue;
        int count = LEAGUE_CountRoster(row);
        for (int s = 0; s < count; s++) {
            int value = SEASON_PostseasonPlayerScore(s, row);
            if (value > top) {
                top = value;
                *club = row;
                *slot = s;
            }
        }
    }
}

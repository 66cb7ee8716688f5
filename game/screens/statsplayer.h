// The player page (FESCREEN_PLAYERSTATS): one player's statistics for a chosen game
// situation, his scouting report, hit chart and match-ups, paging through
// a club's players and through the clubs. The rules it is built on.
#ifndef GAME_SCREENS_STATSPLAYER_H
#define GAME_SCREENS_STATSPLAYER_H

#include <cstdint>

enum {
    STATSFE_CLUBPOSITIONS = 34, // clubs 0-31, then the free-agent rows 33 and 34
    STATSFE_PAGESLOTS = 25,
};

// Left, centre and right shares of batted balls in whole per cent; the
// remainder goes to the largest (left, then right, then centre on ties);
// all 0 without a batted ball.
void STATSFE_HitChartPercents(const int32_t counts[3], int32_t percent[3]);

// The club bar: a club row's position (rows 32 and 35 have none: 0), and
// the row at a position.
int STATSFE_ClubPosition(int club);
int STATSFE_PositionClub(int position);

// The series flow's club bar: from `club`, stepping up or down through the
// rows the bar knows, the first club among the series' picks (0xFF none);
// `club` itself when it is one. With no series club at all the bar stays
// where it was moved to (one full round is walked).
int STATSFE_SeriesClub(int club, int up, const uint8_t picks[8]);

// Letters a to z upper-cased, nothing else.
void STATSFE_UpperCase(char *text);

// Paging through a club's players: the next slot (step +1 or -1) with
// wrapping; a club with no player stays at slot 0.
int STATSFE_PageSlot(int slot, int step, int count);

#endif

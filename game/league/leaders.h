// The leader lists: players ordered by a statistic, the qualifying rule of
// the rate statistics, the all-star selection and the leader marks the
// in-game statistic texts compare against.
#ifndef GAME_LEAGUE_LEADERS_H
#define GAME_LEAGUE_LEADERS_H

#include <cstdint>

enum {
    LEADERS_LISTSIZE = 30,      // places of a leader list
    LEADERS_MARKCOLUMNS = 16,   // stat columns with leader marks
    LEADERS_ALLSTARSLOTS = 25,
    LEADERS_ERACOLUMN = 34,
    LEADERS_ERAFLIP = 1000000,  // ERA is ordered as this less its value: lower is better
    LEADERS_NOVALUE = -1,       // an empty place of a list
};

// The 16 stat columns of the leader marks, in their stored order.
extern const int LEADERS_MARKCOLUMN[LEADERS_MARKCOLUMNS];

// Sorts values[0..count-1] into descending order in place and writes each
// input's place (0 = highest) into places; ties are placed one after the
// other as they came in. At most 350 values are sorted for clubs 0 to 13,
// 400 for the rest. Callers that need their values afterwards pass a copy.
void LEADERS_SortIndicesByValue(int count, int league, int32_t *values, int32_t *places);

// 1 when the player of club row `club`, roster slot `slot` has played
// enough for the rate columns (BA, SB%, OBP, PW%, ERA) to list him: his
// innings pitched (a pitcher) and his at-bats (BA, SB%, OBP) against the
// club's games this season, or a 162-game season of nine innings when
// `last` asks for last season. Any other column: 1.
int LEADERS_Qualifies(int club, int slot, int column, int last);

// A player's value of a stat column for ordering (pitchers from their
// pitching record, others from their batting record; this season or last),
// with ERA flipped so that lower is better unless the value is below
// `noflipbelow`. The column's text goes into text (32 bytes) when given.
int32_t LEADERS_PlayerValue(int club, int slot, int column, int last, int noflipbelow, char *text);

// One place of a leader list: club row, roster slot and value (the club
// is -1 and the value LEADERS_NOVALUE for an empty place).
struct LEADERENTRYSTRUCT {
    int32_t club;
    int32_t slot;
    int32_t value;
};
// The 30 best players of league 0 (clubs 0-13), 1 (14-29) or 2 (both) in a
// stat column, best first. Without `playoffs` only qualified players are
// listed; in playoffs mode everyone is, but never with the value -1, and
// ERA values below 2 are not flipped. Players who are not pitchers have no
// value in the pitching columns (31 and up) and are never listed there.
void LEADERS_PlayerLeaders(LEADERENTRYSTRUCT list[LEADERS_LISTSIZE], int league, int column, int last,
                           int playoffs);

// The place (0 = best) of every player of the all-star club's league
// (30: clubs 0-13, 31: clubs 14-29; index (club - first) x 25 + slot) in
// one column this season; rate columns give 0 to players who do not
// qualify.
void LEADERS_RankByColumn(int32_t *places, int column, int allstar);

// Picks `count` players of one position code by their scores into
// roster[first..first + count - 1]: the highest score first, ties to the
// lower index. A player already in roster[0..first - 1] or picked by this
// call is not picked again, nor an empty roster slot; when no one is left
// above 0 the league's first player is taken, or the first after him not
// yet picked, whatever his position. Scores of other positions become
// -1000.
void LEADERS_PickBest(int count, int position, int32_t *scores, int32_t roster[LEADERS_ALLSTARSLOTS], int first,
                      int allstar);

// The all-star roster of the first league (row 30) or the second (31):
// 25 player ids, by strikeouts, saves, home runs, steals and RBI.
void LEADERS_PickAllStarTeam(int32_t ids[LEADERS_ALLSTARSLOTS], int row);

// Writes the leader marks into the settings record: the values at places
// 1, 10 and 20 of each league in each of the 16 columns (this season while
// a season or playoffs run and `season` is set, else last season), and the
// games of the season and of the match-up's two clubs (162 without a
// season).
void LEADERS_ComputeLeaderMarks(int season);

// The team leaders screen's club at entry: side 0's club of the match-up,
// and in playoffs mode the next club up that is in the playoff bracket
// (the club itself after 30 steps when none is).
int LEADERS_FirstTeamClub(int playoffs);

// The league leaders screen's 19 categories: stat column and header.
struct LEADERCATEGORYSTRUCT {
    int32_t column;
    const char *header;
};
extern const LEADERCATEGORYSTRUCT LEADERS_LEAGUECATEGORY[19];

// A club's value in a column for the club view: the mean over its hitters
// (BA, SB%, OBP) or pitchers (PW%); for ERA its staff's ERA from their
// earned runs and outs together, as a key that is higher for a lower ERA
// (0 when they have no outs); else the sum over its hitters (columns below
// 31) or pitchers.
int32_t LEADERS_ClubValue(int club, int column, int last);
// The club view's text of a club value as the player lists print the
// column: BA and OBP as averages (".261"), IP (a sum of outs) as innings
// ("1198.1"), ERA as the staff's ERA ("5.46", "-" without outs); any other
// column as the number.
void LEADERS_ClubText(char *text, int column, int32_t value);
// The 30 clubs in descending order of their values (last season without
// clubs 12 and 14, which had none; -1 fills the order's end).
void LEADERS_SortClubs(int32_t order[30], const int32_t values[30], int last);

#endif

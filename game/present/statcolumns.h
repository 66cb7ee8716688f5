// The roster stat columns: the one table of the columns the in-game roster
// pages and the manager panels show (title, statistics group, and either
// the statistic or the formatter of the cell), the formatters, and the
// labels of positions, batting hands and groups. A cell is one player of
// the current game, by side and roster slot, for the period the page has
// chosen and the split of the column's group.
#ifndef GAME_PRESENT_STATCOLUMNS_H
#define GAME_PRESENT_STATCOLUMNS_H

#include <cstdint>

enum {
    LINEUP_COLUMNS = 60,
    LINEUP_CELLBYTES = 48,  // the longest cell and its zero
    LINEUP_NOPITCH = 13,    // LINEUP_BestPitch when there is no such pitch
    LINEUP_LABELS = 20,
};

// Column groups.
enum {
    LINEUPGROUP_BATTING = 0,
    LINEUPGROUP_FIELDING = 1,
    LINEUPGROUP_PITCHING = 2,
    LINEUPGROUP_AGAINST = 3,
    LINEUPGROUP_RATINGS = 4,
    LINEUPGROUP_STATUS = 5,
};

// A cell's formatter: (out, side, roster slot, split).
typedef void (*LINEUPFORMATTER)(char *out, int side, int slot, int split);

// A row with no title widens the titled column before it by one width.
struct LINEUPCOLUMNSTRUCT {
    const char *title;
    LINEUPFORMATTER formatter; // null: the plain statistic, "%d"
    int32_t group;
    int32_t stat;
};
extern const LINEUPCOLUMNSTRUCT lineupcolumns[LINEUP_COLUMNS];

// The statistics period of the cells (0 season so far, 1 this game, 2
// post-season), as the roster page has chosen it.
extern int32_t lineupperiod;

// The cell of a column: its formatter's text, or "%d" of its statistic.
void LINEUP_FormatCell(char *out, int column, int side, int slot, int split);
// Label n: position codes 0-10, batting hands 11-13, group names 14-19.
void LINEUP_PitchName(int n, char *out);
// 0 for a pitcher; otherwise "-" into out (when given) and 1.
int LINEUP_PitcherOnlyCell(char *out, int side, int slot);
int LINEUP_FirstStatusColumn(void);
// The pitch type of his n-th best pitch (1-4) and its name, or 13 and "-".
int LINEUP_BestPitch(char *out, int side, int slot, int n);

void LINEUP_FormatAverage(char *out, int side, int slot, int split);
void LINEUP_FormatSlugging(char *out, int side, int slot, int split);
void LINEUP_FormatOnBase(char *out, int side, int slot, int split);
void LINEUP_FormatStealPct(char *out, int side, int slot, int split);
void LINEUP_FormatERA(char *out, int side, int slot, int split);
void LINEUP_FormatInnings(char *out, int side, int slot, int split);
// Innings of a number of outs: "66.2" for 200, "67" for 201, and no thirds
// from 1000 innings on.
void LINEUP_InningsText(char *out, int outs);
void LINEUP_FormatBlank(char *out, int side, int slot, int split);
// "%d" of a card rating field (12 age, 15 contact, 16 control, 17 power,
// 19 arm, 22 speed, 23 reaction).
void LINEUP_FormatRating(char *out, int side, int slot, int field);
void LINEUP_FormatThrows(char *out, int side, int slot, int split);
void LINEUP_FormatPosition(char *out, int side, int slot, int split);
void LINEUP_FormatEnergy(char *out, int side, int slot, int split);
void LINEUP_FormatStamina(char *out, int side, int slot, int split);
void LINEUP_FormatInjuryStreak(char *out, int side, int slot, int split);
void LINEUP_FormatStatus(char *out, int side, int slot, int split);

#endif

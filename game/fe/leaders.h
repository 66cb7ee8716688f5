// The team leaders' columns and a club's temporary statistics table, which
// the team leaders screen and the roster screen share (the leader lists
// themselves are in game/league/leaders.h), and what both leaders screens
// do alike.
#ifndef GAME_FE_LEADERS_H
#define GAME_FE_LEADERS_H

#include <cstdint>

#include "game/fe/fescreen.h"

// The team leaders' 45 columns, in order: the stat column id and its
// header.
enum { LEADERS_COLUMNS = 45, LEADERS_TEXTBYTES = 10, LEADERS_ROWS = 25, LEADERS_NAMEBYTES = 32 };
struct LEADERSCOLUMNSTRUCT {
    int32_t column;
    const char *header;
};
extern const LEADERSCOLUMNSTRUCT LEADERSCOLUMNS[LEADERS_COLUMNS];

// A club's temporary statistics table (block "tmpstats"): per roster slot
// the fitted name, the jersey number and each column's text and value. An
// empty slot has an empty name, jersey -1 and empty texts.
struct TMPSTATROWSTRUCT {
    char name[LEADERS_NAMEBYTES];
    int32_t jersey;
    char texts[LEADERS_COLUMNS][LEADERS_TEXTBYTES];
    int32_t values[LEADERS_COLUMNS];
};
struct TMPSTATSSTRUCT {
    char club[LEADERS_NAMEBYTES];
    TMPSTATROWSTRUCT rows[LEADERS_ROWS];
};
// Builds the table of roster row `club` (0..35) from this season's records
// (last 0) or last season's (last 1), names fitted to namewidth pixels.
// Pitchers (position code 1) read their pitching record with split 14,
// everyone else the batting record with split 0. Null when out of memory
// or the row is outside 0..35. Free it with LEADERS_FreeTempStats.
TMPSTATSSTRUCT *LEADERS_BuildTempStats(int club, int last, int namewidth);
void LEADERS_FreeTempStats(TMPSTATSSTRUCT *table);

// The leaders screens' scroll bars: VERTSB1 over the rows, HORZSB1 over the
// columns or categories, each with the steps and the callback given.
void LEADERS_SetScrollBars(int rowsteps, int columnsteps, FECHANGEFUNC rows, FECHANGEFUNC columns);
// One event of a leaders screen: FORWARD goes to the screen given. 1 when
// the screen is left (FORWARD, or the mode quit).
int LEADERS_LeaveEvent(int event, int screen);

#endif

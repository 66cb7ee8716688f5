// The box scores after a game: the batting (FESCREEN_BOXBATTING) and
// pitching (FESCREEN_BOXPITCHING) lines of both clubs and the player of the
// game (FESCREEN_BOXPLAYERS), read from the
// records the game left in the game-state block.
#ifndef GAME_SCREENS_BOXSCORE_H
#define GAME_SCREENS_BOXSCORE_H

#include <cstdint>

enum {
    BOXSCORE_SLOTS = 25,     // roster slots of a side in the game
    BOXSCORE_ORDER = 9,      // the batting order heads the box list
    BOXSCORE_SHOWNROWS = 8,  // player rows of the two-club grids
    BOXSCORE_INNINGS = 9,    // inning columns of the line score
    BOXSCORE_HOME = 0,
    BOXSCORE_VISITORS = 1,
};

// A side's box list: the batting order, then the rest of the game roster
// by surname. Slots outside the roster are left out.
struct BOXLISTSTRUCT {
    int32_t count;
    int32_t slots[BOXSCORE_SLOTS];
};
void BOXSCORE_BuildBoxList(int side, BOXLISTSTRUCT *list);

// The players of the game's roster of a side, at most 25.
int BOXSCORE_RosterCount(int side);

// 1 when name a sorts before name b in the box list: by surname (the text
// after the last space; from the second character without a space), byte
// by byte, then by the whole name.
int BOXSCORE_NameBefore(const char *a, const char *b);

// The shown players of a side's box list from the batting view (appeared,
// pitchers only with an at-bat) or the pitching view (whoever pitched, a
// position player on the mound too), in box-list order: their count, slots into `shown`.
int BOXSCORE_ShownBatters(int side, const BOXLISTSTRUCT *list, int32_t shown[BOXSCORE_SLOTS]);
int BOXSCORE_ShownPitchers(int side, const BOXLISTSTRUCT *list, int32_t shown[BOXSCORE_SLOTS]);

// Innings pitched from outs: "7" or "0.2".
void BOXSCORE_InningsText(int outs, char text[16]);

// The player of the game: his side and roster slot by the game's score.
void BOXSCORE_PlayerOfTheGame(int *side, int *slot);
int BOXSCORE_PlayerScore(int side, int slot);

// The first inning the line score shows: the last nine up to the current.
int BOXSCORE_FirstShownInning(int inning);

// The line score's club text: the club name table, or this screen's own
// texts for four clubs; empty for a row outside the league.
const char *BOXSCORE_ClubText(int club);

#endif

// The front end's flow lists: the screen ids a game mode walks through,
// each starting at the main mode menu (FESCREEN_MODEMENU) and ending in -1, where a game is
// played. FEFLOWLIST is the flow being walked (null before the first).
#ifndef GAME_FE_FEFLOW_H
#define GAME_FE_FEFLOW_H

#include <cstdint>

extern const int32_t *FEFLOWLIST;

extern const int32_t exhibitionflow[];
extern const int32_t exhibitionafterflow[];
extern const int32_t connectionflow[];
extern const int32_t controllerflow[];
extern const int32_t modemjoinflow[];
extern const int32_t modemhostflow[];
extern const int32_t addresshostflow[];
extern const int32_t addressjoinflow[];
extern const int32_t newgamehostflow[];
extern const int32_t newgamejoinflow[];
extern const int32_t lobbyflow[];
extern const int32_t networksetupflow[];
extern const int32_t playoffsflow[];
extern const int32_t playoffsafterflow[];
extern const int32_t seasonflow[];
extern const int32_t seasonafterflow[];
extern const int32_t seasonendflow[];
extern const int32_t derbyflow[];
extern const int32_t derbyparkflow[];
extern const int32_t allstarflow[];
extern const int32_t pregameflow[];
extern const int32_t seriesflow[];
extern const int32_t seriesafterflow[];
// After a derby that was not a tournament: the menu, then as the all-star
// game goes on.
extern const int32_t derbyafterflow[];

#endif

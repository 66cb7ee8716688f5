// The game flow, the game log, game set-up and the derby, as the shell's
// loops call them.
#ifndef GAME_SHELL_FLOW_H
#define GAME_SHELL_FLOW_H

#include <cstdint>

#include "game/shell/gamestate.h"

// Resets the game flow at game start: run state 1, the first state.
void FLOW_Init(void);
// Releases what the game flow set up, at game end.
void FLOW_Teardown(void);
// Per logic tick: the hidden controller codes.
void FLOW_HiddenCodeTick(void);

// The game log's record of the game start.
enum { GAMELOG_GAMESTART = 0xA0 };
void GAMELOG_Write(int code);

// Sets up the next game between two club rows (home, visitors).
void GAMESETUP_SetupGame(int home, int visitors);

void DERBY_Start(void);
void DERBY_End(void);

// The base the ball holder stands on (15 = none).
int RULES_HolderBase(void);

// What the user records ask of the game: whether a hidden code was used,
// the derby's batters and the results of batter i (best home-run streak,
// longest home run in feet, home runs, 1 when a controller drives him, the
// derby counter), and the player id in a side's game roster slot (-1).
int FLOW_HiddenCodeUsed(void);
int DERBY_CurrentBatter(void);
int DERBY_BatterCount(void);
void DERBY_BatterResult(int batter, int32_t result[5]);
int GAMESETUP_PlayerId(int side, int slot);

#endif

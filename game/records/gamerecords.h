// What every part of the game shares below the match: the game's trace
// channel and its own random generator.
#ifndef GAME_RECORDS_GAMERECORDS_H
#define GAME_RECORDS_GAMERECORDS_H

#include <cstdint>

#include "lib/cmn/msg.h"

// The game's trace channel: the start-up steps and the game's progress.
extern LOGCHANNELSTRUCT gamechannel;

// The game's random generator: six words w0..w5 (w5 the counter's low
// word), reseeded from the match's seed words at every game start.
extern uint32_t gamerandom[6];
uint32_t GAME_RandomNext(void);
int GAME_Random(void); // 0..32767

#endif

// The derby harness's set-up and run, for the command and its test.
#ifndef TOOLS_HARNESS_HARNESS_DERBY_H
#define TOOLS_HARNESS_HARNESS_DERBY_H

#include <cstdint>

#include "game/records/gamesetup.h"

// The record the derby screens fill for a regular derby: the rule, the
// number of batters (kept as given, even above eight), the length of a
// turn, batter i the roster slot i of club `home`, every one on the
// computer (set controller[i] to give him a controller slot).
void HARNESS_DerbyRecord(DERBYSETUPSTRUCT *setup, int home, int rule, int batters, int limit);
// Sets the derby up from the record against club `away`'s pitcher (the
// league started), as a game simulated without display: ready for the
// in-game loop.
void HARNESS_DerbySetup(int away, uint32_t seed, const DERBYSETUPSTRUCT *setup);
// Sets the derby up from the record against club `away`'s pitcher (the
// league started) and runs the in-game loop headless to its end: the run
// state, or -1 when the tick watchdog stopped it.
int HARNESS_DerbyPlay(int away, uint32_t seed, const DERBYSETUPSTRUCT *setup);

#endif

// The front end's flow lists: the screen ids a mode runs through, ending
// in -1. FEFLOWLIST is the list of the flow being run (null outside one).
#ifndef GAME_FE_FEFLOW_H
#define GAME_FE_FEFLOW_H

#include <cstdint>

extern const int32_t *FEFLOWLIST;
extern const int32_t exhibitionflow[];
extern const int32_t seriesflow[];
extern const int32_t seasonflow[];

#endif

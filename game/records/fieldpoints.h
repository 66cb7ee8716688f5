// The fixed points of the field, which the game state holds.
#ifndef GAME_RECORDS_FIELDPOINTS_H
#define GAME_RECORDS_FIELDPOINTS_H

#include <cstdint>

// The fixed points of the field (field units, y 0 everywhere), filled at
// every game start. Bases 0-4 run home, first, second, third, home again.
// The base-cover points stand a few feet off first, second and third toward
// the next base: where a fielder covers the bag, and where a runner leads
// off.
struct FIELDPOINTSTRUCT {
    int32_t spots[10][3];     // the fielding spots by fielding slot
    int32_t spare;
    int32_t dugouts[2][3];    // by team
    int32_t waiting[4][3];
    int32_t boxes[2][3];      // the batter's boxes: right-handed, left-handed
    int32_t bases[5][3];
    int32_t overruns[5][3];
    int32_t umpires[4][3];
    int32_t flowpoint[3];
    int32_t covers[3][3];     // base-cover points of first, second and third
};

#endif

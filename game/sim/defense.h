// Defensive alignments: numbered presets of fielding spots for the infield
// (first, second, short, third) and the outfield (left, centre, right), the
// outfield ones fitted to each park's walls, a custom preset per team of
// each kind, and the shading of a computer defence for each batter.
#ifndef GAME_SIM_DEFENSE_H
#define GAME_SIM_DEFENSE_H

#include <cstdint>

enum {
    DEFENSE_INFIELDPRESETS = 22,  // 20 and 21 teams 0 and 1's custom
    DEFENSE_OUTFIELDPRESETS = 19, // 17 and 18 teams 0 and 1's custom
    DEFENSE_INFIELDCUSTOM = 20,
    DEFENSE_OUTFIELDCUSTOM = 17,
    DEFENSE_BASEDEPTH = 2720,     // field units: where the outfield depth fractions start
    DEFENSE_OPENDISTANCE = 4800,  // the wall distance where no wall is met
};

// Neighbour directions of the shading graphs.
enum { SHADE_PULLLEFT = 0, SHADE_DEEPER = 1, SHADE_PULLRIGHT = 2, SHADE_SHALLOWER = 3 };

// The presets in force this game, (x, z) per spot. Built by
// DEFENSE_BuildOutfieldPresets at every game start; the customs are edited
// by DEFENSE_SetCustomSpot.
struct DEFENSESTRUCT {
    int32_t infield[DEFENSE_INFIELDPRESETS][4][2];
    int32_t outfield[DEFENSE_OUTFIELDPRESETS][3][2];
};
extern DEFENSESTRUCT defense;

// A preset's neighbour in a direction (the graphs cover the fixed presets;
// a custom preset is its own neighbour).
int DEFENSE_InfieldNeighbour(int preset, int direction);
int DEFENSE_OutfieldNeighbour(int preset, int direction);

void DEFENSE_SetInfieldPreset(int n);
void DEFENSE_SetOutfieldPreset(int n, int run, int store);
void DEFENSE_ShadeOutfieldForBatter(int apply);
void DEFENSE_ShadeInfieldForBatter(int apply);
// Two fielders of a side trade places and run to their new spots.
void DEFENSE_SwapPositions(int side, int a, int b);
void DEFENSE_SetCustomSpot(int fielder, const int32_t point[3]);
int32_t DEFENSE_WallDistance(int32_t angle16);
// (declared in sim.h) DEFENSE_BuildOutfieldPresets.
void MANAGER_HumanDefenceInput(void);

#endif

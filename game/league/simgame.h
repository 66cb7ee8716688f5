// The statistical game: a game set up as for play (both clubs' actors,
// cards, ratings, batting orders and statistics blocks in the game-state
// block) played without the 3D game, plate appearance by plate appearance,
// from the ratings and the library generator. Pitchers tire and are
// changed, fielders get hurt, the DH bats, and the statistics are kept
// just as a played game keeps them. The caller records the result afterwards.
#ifndef GAME_LEAGUE_SIMGAME_H
#define GAME_LEAGUE_SIMGAME_H

#include <cstdint>

struct ACTORSTRUCT;
struct PLAYERCARDSTRUCT;

// Relief states of a side: set when a pitcher enters.
enum { RELIEF_NONE = -1, RELIEF_SAVE = 0, RELIEF_LONG = 2 };

// Base slots of a simulated game, in the game-state block's runner slots.
enum { SIMBASE_BATTER = 0, SIMBASE_FIRST = 1, SIMBASE_SECOND = 2, SIMBASE_THIRD = 3, SIMBASE_SCORING = 4 };

struct SIMGAMESTRUCT {
    int32_t fatigue[2];   // energy taken from the pitcher per batter
    int32_t ofrecord[2];  // roster slot of each side's pitcher of record
    int32_t relief[2];    // RELIEF_*
    uint8_t earned[5];    // the earned-run marker of the runner in each base slot
};
extern SIMGAMESTRUCT simgame;

// Kinds of plate-appearance outcome.
enum {
    SIMPA_STRIKEOUT, SIMPA_GROUNDBALL, SIMPA_CAUGHTBALL, SIMPA_WALK, SIMPA_HITBYPITCH, SIMPA_CONTROL, SIMPA_INPLAY,
};

int SIMGAME_PlayGame(void);
// A computer game played without anyone at the controls: the
// season-simulation flag set for its length, every controller slot on no
// side, the position words cleared. The run state tells a quit.
int SIMGAME_PlayUnattended(void);
void SIMGAME_ResetGame(void);
void SIMGAME_PlayHalfInning(void);
int SIMGAME_NextBatter(void);
int SIMGAME_PickDesignatedHitter(int club, int side);

void SIMGAME_Single(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher);
void SIMGAME_Double(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher);
void SIMGAME_Triple(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher);
void SIMGAME_HomeRun(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher);

// The rating scale of the model: a 7-bit rating as 0-10, and the half scale.
int SIMGAME_Scale(int rating);
int SIMGAME_HalfScale(int rating);
// The batter's and pitcher's strength in the first draw of a plate
// appearance, and the draw's outcome class (SIMPA_*) for a value G.
int SIMGAME_BatterStrength(const PLAYERCARDSTRUCT *batter);
int SIMGAME_PitcherStrength(const PLAYERCARDSTRUCT *pitcher, const uint32_t ratings[9]);
int SIMGAME_OutcomeClass(int g);
// The relief state of a pitcher entering for the side in the field now.
int SIMGAME_ReliefState(int side);

#endif

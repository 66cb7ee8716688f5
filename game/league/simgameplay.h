// Private to the statistical game: the plate appearance and its outcomes.
#ifndef GAME_LEAGUE_SIMGAMEPLAY_H
#define GAME_LEAGUE_SIMGAMEPLAY_H

#include "game/league/simgame.h"
#include "game/records/gamestate.h"

namespace simgameplay {

inline int sideof(const ACTORSTRUCT *a) { return static_cast<int>(a->lineupword >> 5 & 1); }
inline int slotof(const ACTORSTRUCT *a) { return static_cast<int>(a->lineupword & 0x1F); }
inline ACTORSTRUCT *actor(int side, int place) { return &gamestate.actors[10 * side + place]; }
// The in-game card of an actor's roster slot (an empty card past the roster).
const PLAYERCARDSTRUCT *cardof(const ACTORSTRUCT *a);
// A card rating on the model's scale.
int rating(const ACTORSTRUCT *a, int field);
// A side's pitcher index of a roster slot, and his ratings (null without).
PITCHRATINGSTRUCT *ratingsof(int side, int slot);

// The start of a plate appearance: the roles, the batter in the
// batter-runner slot with his earned-run marker, the situation, the at-bat
// for both, his game, an empty count.
void StartPlateAppearance(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher);
// One plate appearance of `batter` against `pitcher` after its first draw.
void PlayOutcome(int outcome, ACTORSTRUCT *batter, ACTORSTRUCT *pitcher);

} // namespace simgameplay

#endif

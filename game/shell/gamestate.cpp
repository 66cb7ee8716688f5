// The game-state block.
#include "game/shell/gamestate.h"

GAMESTATESTRUCT gamestate;

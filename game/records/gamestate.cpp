// The game-state block and the game's trace channel.
#include "game/records/gamestate.h"

#include "game/records/gamerecords.h"

GAMESTATESTRUCT gamestate;
LOGCHANNELSTRUCT gamechannel = {0};

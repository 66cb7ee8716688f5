// The pitch-selection flag: up while the pitch menu is open.
#include "game/present/present.h"
#include "game/records/gamestate.h"

void OVERLAY_SetPitchSelectFlag(void)
{
    gamestate.play.b[PLAY_PITCHSELECT] = 1;
}

void OVERLAY_ClearPitchSelectFlag(void)
{
    gamestate.play.b[PLAY_PITCHSELECT] = 0;
}

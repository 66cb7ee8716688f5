// Functions of the sound manager, the crowd and the announcer that have not
// landed yet, with the least behaviour the game shell needs: silence.
#include "game/audio/sound.h"

int SOUND_Command(int, int)
{
    return 0;
}

void SOUND_PlayEffect(int, int)
{
}

void CROWD_Init(void)
{
}

void CROWD_StartGame(void)
{
}

void CROWD_Update(void)
{
}

void CROWD_Excitement(void)
{
}

void PBP_Update(int)
{
}

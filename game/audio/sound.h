// The game's sound manager, the crowd and the announcer, as the game shell
// calls them.
#ifndef GAME_AUDIO_SOUND_H
#define GAME_AUDIO_SOUND_H

// Sound manager commands used by the shell.
enum {
    SOUNDCMD_START = 1,      // argument 200000
    SOUNDCMD_STOP = 2,
    SOUNDCMD_LOADBANK = 3,   // argument 0 the game's bank, 1 the front end's
    SOUNDCMD_UNLOADBANK = 4,
    SOUNDCMD_MENUSOUND = 1014,
    SOUNDCMD_ATTRACT = 1015,
};

int SOUND_Command(int command, int argument);
void SOUND_PlayEffect(int patch, int volume);

void CROWD_Init(void);
void CROWD_StartGame(void);
void CROWD_Update(void);
void CROWD_Excitement(void);

void PBP_Update(int ticks);

#endif

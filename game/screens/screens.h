// The front-end screens, as the league's user records call them.
#ifndef GAME_SCREENS_SCREENS_H
#define GAME_SCREENS_SCREENS_H

// 1 when every field of the gameplay settings word equals preset 2 (or 3)
// of the user-mode screen's preset table.
int USERMODE_SettingsArePreset2(void);
int USERMODE_SettingsArePreset3(void);
// The ballpark's name (park 0-32) into a buffer of 40 bytes.
void STADIUMFE_GetStadiumName(int park, char *name);

// The hidden text game, opened by a hidden controller code.
void WUMPUS_Main(void);

#endif

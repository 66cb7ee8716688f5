// Functions of the front-end screens that have not landed yet, with the
// least behaviour the user records need: the gameplay presets compared
// with the rules module's preset words, and a park named by its number.
#include <cstdio>

#include "game/league/settings.h"
#include "game/screens/screens.h"

// The settings word's fields: bits 0-13.
static int settingsare(int preset)
{
    return (gamesettings.gameplayword & 0x3FFF) == (gameplaypresetwords[preset] & 0x3FFF);
}

int USERMODE_SettingsArePreset2(void)
{
    return settingsare(2);
}

int USERMODE_SettingsArePreset3(void)
{
    return settingsare(3);
}

void STADIUMFE_GetStadiumName(int park, char *name)
{
    snprintf(name, 40, "PARK %d", park);
}

void WUMPUS_Main(void)
{
}

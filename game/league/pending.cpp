// Settings of the league's record that have not landed yet, with the
// least behaviour the game needs: errors are on, as the menus start them.
#include "game/league/settings.h"

uint8_t gameerrorsoption = 1;

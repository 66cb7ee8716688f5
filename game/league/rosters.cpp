// The built-in roster arrays as the player database hands them out, the
// all-star position table and the draft plans.
#include "game/league/clubs.h"
#include "game/league/playerdb.h"
#include "game/league/settings.h"

int16_t allstarpositions[2][25];

int PLAYERDB_DefaultRosterCount(int array)
{
    if (array < 0 || array >= BUILTIN_ROSTERARRAYS)
        return 0;
    return builtinrosters[array][0];
}

int PLAYERDB_DefaultRosterPlayer(int array, int slot)
{
    if (array < 0 || array >= BUILTIN_ROSTERARRAYS || slot < 0 || slot >= builtinrosters[array][0])
        return -1;
    return builtinrosters[array][1 + slot];
}

void PLAYERDB_CopyAllStarArrays(void)
{
    for (int t = 0; t < 2; t++)
        for (int slot = 0; slot < LEAGUE_SLOTS; slot++)
            allstarpositions[t][slot] = builtinrosters[BUILTIN_ROSTERARRAYS + t][slot];
}

void PLAYERDB_AllStarPosition(int row, int slot, PLAYERCARDSTRUCT *card)
{
    if ((row != ROW_ALLSTAR1 && row != ROW_ALLSTAR2) || slot < 0 || slot >= LEAGUE_SLOTS)
        return;
    // In season play the all-star teams are picked from the season's
    // leaders and their positions kept in the table; otherwise they are
    // the built-in teams with their built-in positions.
    int position = gamesettings.femode == GAMEMODE_SEASON ? allstarpositions[row - ROW_ALLSTAR1][slot]
                                                          : builtinrosters[row + 8][slot];
    PLAYERDB_SetCardField(card, CARD_POSITION, position);
}

int PLAYERDB_DraftRoundPosition(int club, int round)
{
    if (club < 0 || club >= LEAGUE_CLUBS || round < 0 || round >= 25)
        return 0;
    return drafttable[club][round];
}

void PLAYERDB_DefaultRosterName(int t, int slot, char text[PLAYERDB_FULLNAMEBYTES])
{
    PLAYERDB_GetName(PLAYERDB_DefaultRosterPlayer(t, slot), text);
}

int PLAYERDB_DefaultRosterRecord(int t, int slot, PLAYERATTRSTRUCT *out)
{
    return PLAYERDB_CopyRecord(PLAYERDB_DefaultRosterPlayer(t, slot), out);
}

void PLAYERDB_DefaultRosterCard(int t, int slot, PLAYERCARDSTRUCT *card)
{
    PLAYERDB_GetCard(PLAYERDB_DefaultRosterPlayer(t, slot), card);
}

void PLAYERDB_DefaultRosterPitcherRatings(int t, int slot, PITCHRATINGSTRUCT *out)
{
    PLAYERDB_GetPitcherRatings(PLAYERDB_DefaultRosterPlayer(t, slot), out);
}

void PLAYERDB_DefaultRosterBatting(int t, int slot, BATSTATSTRUCT *out, int all)
{
    PLAYERDB_GetBattingRecord(PLAYERDB_DefaultRosterPlayer(t, slot), out, all);
}

void PLAYERDB_DefaultRosterPitching(int t, int slot, PITCHSTATSTRUCT *out, int all)
{
    PLAYERDB_GetPitchingRecord(PLAYERDB_DefaultRosterPlayer(t, slot), out, all);
}

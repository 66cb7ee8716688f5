// The match-up accessors over the play state.
#include "game/league/statmatchup.h"

#include "game/league/clubs.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/league/statsplay.h"

// Reads and writes the match-up bytes of the current game through the statsgame pointers. With no
// game linked, or a side or slot out of range, getters return a fixed default (0, or
// MATCHUP_NOSIDE for controllers) and setters skip the write. The last functions work from the
// club row alone.
enum { CONTROLSLOTS = 8 };

int MATCHUP_GetTeam(int side)
{
    if (side < 0 || side > 1 || statsgame.play == nullptr)
        return 0;
    return statsgame.play[PLAY_CLUB + side];
}

void MATCHUP_SetTeam(int side, int row)
{
    if (side < 0 || side > 1)
        return;
    if (statsgame.play != nullptr)
        statsgame.play[PLAY_CLUB + side] = static_cast<uint8_t>(row);
    // Set even when no play state is linked; MATCHUP_GetTeam then still returns 0, since it reads
    // only the play state.
    gamesettings.sideteam[side] = static_cast<uint8_t>(row);
}

int MATCHUP_GetControllerSide(int slot)
{
    if (slot < 0 || slot >= CONTROLSLOTS || statsgame.play == nullptr)
        return MATCHUP_NOSIDE;
    return statsgame.play[PLAY_CONTROLSIDE + slot];
}

void MATCHUP_SetControllerSide(int slot, int side)
{
    if (slot >= 0 && slot < CONTROLSLOTS && statsgame.play != nullptr)
        statsgame.play[PLAY_CONTROLSIDE + slot] = static_cast<uint8_t>(side);
}

int MATCHUP_GetStadium(void) { return statsgame.park != nullptr ? *statsgame.park : 0; }

void MATCHUP_SetStadium(int park)
{
    if (statsgame.park != nullptr)
        *statsgame.park = static_cast<uint8_t>(park);
}

int MATCHUP_HomeStadium(int row) { return row == ROW_ALLSTAR1 || row == ROW_ALLSTAR2 ? MATCHUP_ALLSTARPARK : row; }

int MATCHUP_IsSecondLeague(int row) { return !((row >= 0 && row < LEAGUE_FIRSTLEAGUECLUBS) || row == ROW_ALLSTAR1); }
int MATCHUP_IsNotAmericanLeague(int row) { return MATCHUP_IsSecondLeague(row); }

// Functions of the front-end screens that have not landed yet: each ends
// at once with its default next screen, the next one of its flow.
#include <cstdio>

#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/playoff.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"

// Its FORWARD: after a season's awards the playoffs' flow at the day
// screen; else the awards once the playoffs are over, or the day screen.
void PLAYOFFFE_BracketScreen(int)
{
    if (FEFLOWLIST == seasonendflow) {
        gamesettings.femode = gamesettings.gamemode = GAMEMODE_PLAYOFFS;
        FESCREEN_SetFlow(playoffsflow, 2);
        FESCREEN_NextInFlow();
        return;
    }
    FESCREEN_SetScreen(PLAYOFF_Round(PLAYOFF_GetBracket()) >= PLAYOFF_ROUNDS ? 52 : 37);
}

void PLAYOFFFE_SeriesScreen(int)
{
    FESCREEN_NextInFlow();
}

void HRD_PlayerPickScreen(int)
{
    FESCREEN_NextInFlow();
}

void SERIESFE_StandingsScreen(int)
{
    FESCREEN_NextInFlow();
}

void SERIESFE_TeamPickScreen(int)
{
    FESCREEN_NextInFlow();
}

void HRD_ControllerScreen(int)
{
    FESCREEN_NextInFlow();
}

void HRD_MatchupScreen(int)
{
    FESCREEN_NextInFlow();
}

void HRD_MatchResultScreen(int)
{
    FESCREEN_NextInFlow();
}

void HRD_StandingsScreen(int)
{
    FESCREEN_NextInFlow();
}

void HRD_ResultScreen(int)
{
    FESCREEN_NextInFlow();
}

// Back to the screen that opened it.
void STATSFE_PlayerScreen(int)
{
    FESCREEN_GoBack();
}

void SERIESFE_WinnerScreen(int)
{
    FESCREEN_NextInFlow();
}

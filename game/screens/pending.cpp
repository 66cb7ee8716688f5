// Functions of the front-end screens that have not landed yet: each ends
// at once with its default next screen, the next one of its flow.
#include <cstdio>

#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"

// After a game the flow goes on when it has another screen, else back to
// the main mode menu in exhibition mode.
void BOXSCORE_PlayerScreen(int)
{
    if (FEFLOWLIST != nullptr && FEFLOWLIST[feflowposition] != -1 && FEFLOWLIST[feflowposition + 1] != -1) {
        FESCREEN_NextInFlow();
        return;
    }
    FESCREEN_SetFlow(exhibitionflow, 0);
    gamesettings.femode = 0;
    gamesettings.gamemode = 0;
    FESCREEN_SetScreen(2);
    printf("Modified to go back to start\n");
}

void NETFE_ConnectionTypeScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_ModemJoinScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_ModemHostScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_AddressHostScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_AddressJoinScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_NewGameHostScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_NewGameJoinScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_LobbyScreen(int)
{
    FESCREEN_NextInFlow();
}

void NETFE_GameSetupScreen(int)
{
    FESCREEN_NextInFlow();
}

void PLAYOFFFE_TeamsScreen(int)
{
    FESCREEN_NextInFlow();
}

void PLAYOFFFE_BracketScreen(int)
{
    FESCREEN_NextInFlow();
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

// Back to the screen that opened it.
void SEASONFE_CalendarScreen(int)
{
    FESCREEN_GoBack();
}

void HRD_SetupScreen(int)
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

void HRD_TopTenScreen(int)
{
    FESCREEN_NextInFlow();
}

void LEADERS_LeagueScreen(int)
{
    FESCREEN_NextInFlow();
}

// Back to the screen that opened it.
void LEADERS_TeamScreen(int)
{
    FESCREEN_GoBack();
}

void AWARDS_Screen(int)
{
    FESCREEN_NextInFlow();
}

void PLAYOFFFE_SetupScreen(int)
{
    FESCREEN_NextInFlow();
}

// Back to the screen that opened it.
void STATSFE_PlayerScreen(int)
{
    FESCREEN_GoBack();
}

void SERIESFE_SetupScreen(int)
{
    FESCREEN_NextInFlow();
}

void SERIESFE_WinnerScreen(int)
{
    FESCREEN_NextInFlow();
}

void BOXSCORE_BattingScreen(int)
{
    FESCREEN_NextInFlow();
}

void BOXSCORE_PitchingScreen(int)
{
    FESCREEN_NextInFlow();
}


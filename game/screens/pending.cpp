// Functions of the front-end screens that have not landed yet: each ends
// at once with its default next screen, the next one of its flow.
#include <cstdio>

#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/playoff.h"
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

void DRAFT_Screen(int)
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

void BOXSCORE_BattingScreen(int)
{
    FESCREEN_NextInFlow();
}

void BOXSCORE_PitchingScreen(int)
{
    FESCREEN_NextInFlow();
}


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

// The menu screens: no screen is shown yet. Each ends at once with its
// default next screen, the next one of its flow; the main mode menu starts
// one computer-against-computer exhibition game the first time and quits
// the program the second time.
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/statmatchup.h"
#include "lib/sys/systask.h"

// A screen whose layout the data set holds shows it for one frame.
static void showonce(const char *archive, const char *layout)
{
    if (!FESCREEN_Load(archive, layout))
        return;
    FESCREEN_Start();
    FESCREEN_Frame();
    FESCREEN_End();
    FESCREEN_Unload();
}

void SETUPFE_BackScreen(int)
{
    FESCREEN_GoBack();
}

void SETUPFE_ModeMenuScreen(int)
{
    static int shown = 0;
    if (shown++ > 0) {
        exitprogram();
        return;
    }
    // Quick start: the exhibition flow with its default clubs.
    showonce("zgsetup.big", "gamsetup.fel");
    feflowended = 0;
    gamesettings.femode = 0;
    gamesettings.gamemode = 0;
    MATCHUP_SetTeam(1, 5);
    MATCHUP_SetTeam(0, 26);
    FESCREEN_SetFlow(exhibitionflow, 0);
    FESCREEN_NextInFlow();
}

void EXHIBFE_TeamSelectScreen(int)
{
    showonce("zexhib.big", "exhteam.fel");
    if (gamesettings.gamemode != GAMEMODE_ALLSTAR)
        FE_SetupGame(gamesettings.sideteam[0], gamesettings.sideteam[1], -1, -1, -1, 4, -1); // the session's length
    FESCREEN_NextInFlow();
}

// Nobody takes a controller: the computer plays both sides.
void CONTROLFE_AssignScreen(int)
{
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++)
        MATCHUP_SetControllerSide(slot, MATCHUP_NOSIDE);
    FE_SaveControllers();
    FESCREEN_NextInFlow();
}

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

void STADIUMFE_PickScreen(int)
{
    FESCREEN_NextInFlow();
}

void LOADSAVE_LoadScreen(int)
{
    FESCREEN_NextInFlow();
}

void LOADSAVE_SaveExhibitionScreen(int)
{
    FESCREEN_NextInFlow();
}

void LOADSAVE_SaveSeasonScreen(int)
{
    FESCREEN_NextInFlow();
}

void LOADSAVE_SaveSeriesScreen(int)
{
    FESCREEN_NextInFlow();
}

void LOADSAVE_SavePlayoffScreen(int)
{
    FESCREEN_NextInFlow();
}

void LOADSAVE_SaveDerbyScreen(int)
{
    FESCREEN_NextInFlow();
}

void LOADSAVE_LineupScreen(int)
{
    FESCREEN_NextInFlow();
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

void ROSTERFE_Screen(int)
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

void SEASONFE_SetupScreen(int)
{
    FESCREEN_NextInFlow();
}

void SEASONFE_TeamScreen(int)
{
    FESCREEN_NextInFlow();
}

void SEASONFE_CalendarScreen(int)
{
    FESCREEN_NextInFlow();
}

void SEASONFE_DayScreen(int)
{
    FESCREEN_NextInFlow();
}

void SEASONFE_DayScreen2(int)
{
    FESCREEN_NextInFlow();
}

void SEASONFE_StandingsScreen(int)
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

void TRADE_Screen(int)
{
    FESCREEN_NextInFlow();
}

void CREATE_EditScreen(int)
{
    FESCREEN_NextInFlow();
}

void LEADERS_TeamScreen(int)
{
    FESCREEN_NextInFlow();
}

void DRAFT_Screen(int)
{
    FESCREEN_NextInFlow();
}

void AWARDS_Screen(int)
{
    FESCREEN_NextInFlow();
}

void PREGAME_OptionsScreen(int)
{
    FESCREEN_NextInFlow();
}

void DRAFT_OrderScreen(int)
{
    FESCREEN_NextInFlow();
}

void PLAYOFFFE_SetupScreen(int)
{
    FESCREEN_NextInFlow();
}

void STATSFE_PlayerScreen(int)
{
    FESCREEN_NextInFlow();
}

void SERIESFE_SetupScreen(int)
{
    FESCREEN_NextInFlow();
}

void CREATE_ListScreen(int)
{
    FESCREEN_NextInFlow();
}

void SERIESFE_WinnerScreen(int)
{
    FESCREEN_NextInFlow();
}

void USERMODE_Screen(int)
{
    FESCREEN_NextInFlow();
}

void SETUPFE_CreditsScreen(int)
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

void SETUPFE_SoundScreen(int)
{
    FESCREEN_NextInFlow();
}

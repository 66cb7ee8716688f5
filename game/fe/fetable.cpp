// The screen table and the mode flows: which function runs each screen id,
// the path of screen ids each game mode walks, the steps along a flow, the
// flow's title picture and the questions asked before a suspended game is
// replaced or a mode is left.
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/league/userrec.h"
#include "game/screens/screens.h"
#include "lib/cmn/msg.h"

// The user records screen returns whether it was left through its button
// table; as a table entry the answer is not needed.
static void userrecords(int)
{
    USERREC_Screen();
}

// Screen id -> screen function. Ids 5 and 7 have no screen; 23 to 25 are
// one screen entered three ways.
const FESCREENTABLE fescreentable[FESCREEN_COUNT + 1] = {
    {nullptr, "none"},
    {SETUPFE_BackScreen, "the screen that ran last, again"},
    {SETUPFE_ModeMenuScreen, "main mode menu"},
    {EXHIBFE_TeamSelectScreen, "exhibition team choice"},
    {STADIUMFE_PickScreen, "ballpark choice"},
    {nullptr, "none"},
    {CONTROLFE_AssignScreen, "controller assignment"},
    {nullptr, "none"},
    {LOADSAVE_LoadScreen, "load a saved game or replay"},
    {LOADSAVE_SaveExhibitionScreen, "save an exhibition game"},
    {LOADSAVE_SaveSeasonScreen, "save a season"},
    {LOADSAVE_SaveSeriesScreen, "save a series"},
    {LOADSAVE_SavePlayoffScreen, "save playoffs"},
    {LOADSAVE_SaveDerbyScreen, "save a home run derby"},
    {LOADSAVE_LineupScreen, "lineups of one team"},
    {NETFE_ConnectionTypeScreen, "linked play: connection type"},
    {NETFE_ModemJoinScreen, "modem, joining"},
    {NETFE_ModemHostScreen, "modem, hosting"},
    {NETFE_AddressHostScreen, "network address, hosting"},
    {NETFE_AddressJoinScreen, "network address, joining"},
    {NETFE_NewGameHostScreen, "new network game, hosting"},
    {NETFE_NewGameJoinScreen, "new network game, joining"},
    {NETFE_LobbyScreen, "online lobby"},
    {NETFE_GameSetupScreen, "linked game set-up"},
    {NETFE_GameSetupScreen, "linked game set-up"},
    {NETFE_GameSetupScreen, "linked game set-up"},
    {userrecords, "user records"},
    {PLAYOFFFE_TeamsScreen, "playoff teams"},
    {PLAYOFFFE_BracketScreen, "playoff bracket"},
    {PLAYOFFFE_SeriesScreen, "playoff series view"},
    {ROSTERFE_Screen, "team roster"},
    {HRD_PlayerPickScreen, "home run derby player pick"},
    {SERIESFE_StandingsScreen, "series standings"},
    {SERIESFE_TeamPickScreen, "series teams"},
    {SEASONFE_SetupScreen, "season set-up"},
    {SEASONFE_TeamScreen, "season team choice"},
    {SEASONFE_CalendarScreen, "season calendar"},
    {SEASONFE_DayScreen, "day's games"},
    {SEASONFE_DayScreen2, "day's games, second entry"},
    {SEASONFE_StandingsScreen, "season standings"},
    {HRD_SetupScreen, "derby set-up"},
    {HRD_ControllerScreen, "derby controllers"},
    {HRD_MatchupScreen, "derby match-up"},
    {HRD_MatchResultScreen, "derby tournament match result"},
    {HRD_StandingsScreen, "derby tournament bracket"},
    {HRD_ResultScreen, "derby result"},
    {HRD_TopTenScreen, "derby top ten"},
    {LEADERS_LeagueScreen, "league leaders"},
    {TRADE_Screen, "trades"},
    {CREATE_EditScreen, "create or edit a player"},
    {LEADERS_TeamScreen, "team statistics"},
    {DRAFT_Screen, "draft"},
    {AWARDS_Screen, "awards"},
    {PREGAME_OptionsScreen, "pre-game options"},
    {DRAFT_OrderScreen, "draft order"},
    {PLAYOFFFE_SetupScreen, "playoff set-up"},
    {STATSFE_PlayerScreen, "player statistics"},
    {SERIESFE_SetupScreen, "series set-up"},
    {CREATE_ListScreen, "created players list"},
    {SERIESFE_WinnerScreen, "series winner"},
    {USERMODE_Screen, "user-record mode"},
    {SETUPFE_CreditsScreen, "credits"},
    {BOXSCORE_BattingScreen, "box score, batting"},
    {BOXSCORE_PitchingScreen, "box score, pitching"},
    {BOXSCORE_PlayerScreen, "box score, players"},
    {SETUPFE_SoundScreen, "sound options"},
};

// The flows, each from the main mode menu to where its game starts.
const int32_t exhibitionflow[] = {2, 3, 60, 6, -1};
const int32_t exhibitionafterflow[] = {2, 64, -1};
const int32_t connectionflow[] = {2, 15, -1};
const int32_t controllerflow[] = {2, 6, -1};
const int32_t modemjoinflow[] = {2, 15, 16, 25, 6, -1};
const int32_t modemhostflow[] = {2, 15, 17, 25, 6, -1};
const int32_t addresshostflow[] = {2, 15, 18, 23, 6, -1};
const int32_t addressjoinflow[] = {2, 15, 19, 23, 6, -1};
const int32_t newgamehostflow[] = {2, 15, 20, 24, 6, -1};
const int32_t newgamejoinflow[] = {2, 15, 21, 24, 6, -1};
const int32_t lobbyflow[] = {2, 15, 22, 23, 6, -1};
const int32_t networksetupflow[] = {2, 15, 6, -1};
const int32_t playoffsflow[] = {2, 55, 27, 37, 60, 6, -1};
const int32_t playoffsafterflow[] = {2, 64, 28, 60, 6, -1};
const int32_t seasonflow[] = {2, 34, 35, 54, 51, 37, 60, 6, -1};
const int32_t seasonafterflow[] = {2, 64, 37, 60, 6, -1};
const int32_t seasonendflow[] = {2, 39, 52, 28, -1};
const int32_t derbyflow[] = {2, 31, 41, -1};
const int32_t derbyparkflow[] = {2, 31, 4, 41, 45, -1};
const int32_t allstarflow[] = {2, 60, 6, -1};
const int32_t pregameflow[] = {2, 53, -1};
const int32_t seriesflow[] = {2, 57, 33, 54, 51, 37, 60, 6, -1};
const int32_t seriesafterflow[] = {2, 64, 32, 37, 60, 6, -1};

const int32_t *FEFLOWLIST = nullptr;
int fenextscreen;
int ferunningscreen;
int felastscreen;
int feflowposition;
int feflowended;

static int validscreen(int id)
{
    return id >= 1 && id <= FESCREEN_COUNT && fescreentable[id].handler != nullptr;
}

void FESCREEN_SetScreen(int id)
{
    if (!validscreen(id)) {
        // Nothing can run: the program ends here, saying why.
        FATAL("fe\\fetable", "FESCREEN_SetScreen - SCREEN %d IS NOT IN THE SCREEN TABLE (1 TO 65 BUT 5 AND 7)\n", id);
        return;
    }
    fenextscreen = id;
}

int FESCREEN_NextInFlow(void)
{
    if (FEFLOWLIST == nullptr) {
        feflowended = 1;
        return 0;
    }
    if (FEFLOWLIST[feflowposition] != -1)
        feflowposition++;
    if (FEFLOWLIST[feflowposition] == -1) {
        feflowended = 1;
        return 0;
    }
    FESCREEN_SetScreen(FEFLOWLIST[feflowposition]);
    return 1;
}

int FESCREEN_PrevInFlow(void)
{
    if (FEFLOWLIST == nullptr || feflowposition <= 0)
        return 0;
    feflowposition--;
    FESCREEN_SetScreen(FEFLOWLIST[feflowposition]);
    return 1;
}

void FESCREEN_GoBack(void)
{
    FESCREEN_SetScreen(felastscreen);
}

int FESCREEN_GetLastScreen(void)
{
    return felastscreen;
}

int FESCREEN_GetScreen(void)
{
    return fenextscreen;
}

void FESCREEN_SetFlow(const int32_t *flow, int position)
{
    FEFLOWLIST = flow;
    feflowposition = position;
}

void FESCREEN_SetFlowTitle(const char *element)
{
    const int32_t *f = FEFLOWLIST;
    int picture = -1;
    if (f == exhibitionflow || f == exhibitionafterflow)
        picture = 0;
    else if (f == allstarflow)
        picture = 1;
    else if (f == derbyflow || f == derbyparkflow || f == derbyafterflow)
        picture = 2;
    else if (f == playoffsflow || f == playoffsafterflow || (f == seasonendflow && gamesettings.gamemode == 2))
        picture = 6;
    else if (f == seasonflow || f == seasonafterflow || (f == seasonendflow && gamesettings.gamemode == 1))
        picture = 7;
    else if (f == seriesflow || f == seriesafterflow)
        picture = 12;
    if (picture >= 0)
        FESCREEN_SetFrameByName(element, picture);
}

// The suspended-game question; always asks when ask is set, else only
// while the game is not saved.
static int cleargame(int always)
{
    if (gamesettings.linkedgame || !SAVE_HasGameImage())
        return 1;
    if (!always && SAVE_GetSavedFlag()) {
        SAVE_FreeGameImage();
        return 1;
    }
    if (FESCREEN_RunOverlay("OVCLEARGAME", "CLEARGAMEYES", "CLEARGAMENO", nullptr) != 1)
        return 0;
    SAVE_FreeGameImage();
    return 1;
}

int FESCREEN_ClearGamePrompt(void)
{
    return cleargame(0);
}

int FESCREEN_ClearGamePrompt2(void)
{
    return cleargame(1);
}

int FESCREEN_PlayGamePrompt(void)
{
    int answer = FESCREEN_RunOverlay("OVPLAYGAME", "PLAYGAMEPLAY", "PLAYGAMECLEAR", "PLAYGAMECANCEL");
    if (answer == 2)
        SAVE_FreeGameImage();
    return answer;
}

int FESCREEN_QuitModeAsk(void)
{
    return FESCREEN_RunOverlay("QUITMODE", "QUITMODENO", "QUITMODEYES", nullptr) == 2;
}

int FESCREEN_QuitModePrompt(void)
{
    if (!FESCREEN_QuitModeAsk())
        return 0;
    gamesettings.femode = 0;
    gamesettings.gamemode = 0;
    FESCREEN_SetFlow(exhibitionflow, 0);
    FESCREEN_SetScreen(2);
    return 1;
}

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

#include <array>

// The user records screen returns whether it was left through its button
// table; as a table entry the answer is not needed.
static void userrecords(int)
{
    USERREC_Screen();
}

// Screen id -> screen function. Ids 5 and 7 have no screen; 23 to 25 are
// one screen entered three ways.
static constexpr std::array<FESCREENTABLE, FESCREEN_COUNT + 1> fescreenbuild(void)
{
    // One entry more than FESCREEN_COUNT lets a screen id index the table directly, without
    // subtracting 1. Entry 0 can't be reached through FESCREEN_SetScreen.
    std::array<FESCREENTABLE, FESCREEN_COUNT + 1> t{};
    // Every entry gets a null handler and a printable name first, so an id not assigned below is
    // refused by validscreen instead of being called.
    for (FESCREENTABLE &entry : t)
        entry = {nullptr, "none"};
    t[FESCREEN_BACK] = {SETUPFE_BackScreen, "the screen that ran last, again"};
    t[FESCREEN_MODEMENU] = {SETUPFE_ModeMenuScreen, "main mode menu"};
    t[FESCREEN_EXHIBITIONTEAMS] = {EXHIBFE_TeamSelectScreen, "exhibition team choice"};
    t[FESCREEN_STADIUMPICK] = {STADIUMFE_PickScreen, "ballpark choice"};
    t[FESCREEN_CONTROLLERS] = {CONTROLFE_AssignScreen, "controller assignment"};
    t[FESCREEN_LOAD] = {LOADSAVE_LoadScreen, "load a saved game or replay"};
    t[FESCREEN_SAVEEXHIBITION] = {LOADSAVE_SaveExhibitionScreen, "save an exhibition game"};
    t[FESCREEN_SAVESEASON] = {LOADSAVE_SaveSeasonScreen, "save a season"};
    t[FESCREEN_SAVESERIES] = {LOADSAVE_SaveSeriesScreen, "save a series"};
    t[FESCREEN_SAVEPLAYOFF] = {LOADSAVE_SavePlayoffScreen, "save playoffs"};
    t[FESCREEN_SAVEDERBY] = {LOADSAVE_SaveDerbyScreen, "save a home run derby"};
    t[FESCREEN_LINEUPS] = {LOADSAVE_LineupScreen, "lineups of one team"};
    t[FESCREEN_CONNECTIONTYPE] = {NETFE_ConnectionTypeScreen, "linked play: connection type"};
    t[FESCREEN_MODEMJOIN] = {NETFE_ModemJoinScreen, "modem, joining"};
    t[FESCREEN_MODEMHOST] = {NETFE_ModemHostScreen, "modem, hosting"};
    t[FESCREEN_ADDRESSHOST] = {NETFE_AddressHostScreen, "network address, hosting"};
    t[FESCREEN_ADDRESSJOIN] = {NETFE_AddressJoinScreen, "network address, joining"};
    t[FESCREEN_NEWGAMEHOST] = {NETFE_NewGameHostScreen, "new network game, hosting"};
    t[FESCREEN_NEWGAMEJOIN] = {NETFE_NewGameJoinScreen, "new network game, joining"};
    t[FESCREEN_LOBBY] = {NETFE_LobbyScreen, "online lobby"};
    // Three ids share one function, so each kind of connection has its own id in its flow.
    t[FESCREEN_NETSETUPADDRESS] = {NETFE_GameSetupScreen, "linked game set-up"};
    t[FESCREEN_NETSETUPNEWGAME] = {NETFE_GameSetupScreen, "linked game set-up"};
    t[FESCREEN_NETSETUPMODEM] = {NETFE_GameSetupScreen, "linked game set-up"};
    t[FESCREEN_USERRECORDS] = {userrecords, "user records"};
    t[FESCREEN_PLAYOFFTEAMS] = {PLAYOFFFE_TeamsScreen, "playoff teams"};
    t[FESCREEN_PLAYOFFBRACKET] = {PLAYOFFFE_BracketScreen, "playoff bracket"};
    t[FESCREEN_PLAYOFFSERIES] = {PLAYOFFFE_SeriesScreen, "playoff series view"};
    t[FESCREEN_ROSTER] = {ROSTERFE_Screen, "team roster"};
    t[FESCREEN_DERBYPICK] = {HRD_PlayerPickScreen, "home run derby player pick"};
    t[FESCREEN_SERIESSTANDINGS] = {SERIESFE_StandingsScreen, "series standings"};
    t[FESCREEN_SERIESTEAMS] = {SERIESFE_TeamPickScreen, "series teams"};
    t[FESCREEN_SEASONSETUP] = {SEASONFE_SetupScreen, "season set-up"};
    t[FESCREEN_SEASONTEAM] = {SEASONFE_TeamScreen, "season team choice"};
    t[FESCREEN_CALENDAR] = {SEASONFE_CalendarScreen, "season calendar"};
    t[FESCREEN_DAY] = {SEASONFE_DayScreen, "day's games"};
    t[FESCREEN_DAY2] = {SEASONFE_DayScreen2, "day's games, second entry"};
    t[FESCREEN_STANDINGS] = {SEASONFE_StandingsScreen, "season standings"};
    t[FESCREEN_DERBYSETUP] = {HRD_SetupScreen, "derby set-up"};
    t[FESCREEN_DERBYCONTROLLERS] = {HRD_ControllerScreen, "derby controllers"};
    t[FESCREEN_DERBYMATCHUP] = {HRD_MatchupScreen, "derby match-up"};
    t[FESCREEN_DERBYMATCHRESULT] = {HRD_MatchResultScreen, "derby tournament match result"};
    t[FESCREEN_DERBYBRACKET] = {HRD_StandingsScreen, "derby tournament bracket"};
    t[FESCREEN_DERBYRESULT] = {HRD_ResultScreen, "derby result"};
    t[FESCREEN_DERBYTOPTEN] = {HRD_TopTenScreen, "derby top ten"};
    t[FESCREEN_LEAGUELEADERS] = {LEADERS_LeagueScreen, "league leaders"};
    t[FESCREEN_TRADE] = {TRADE_Screen, "trades"};
    t[FESCREEN_CREATEEDIT] = {CREATE_EditScreen, "create or edit a player"};
    t[FESCREEN_TEAMSTATS] = {LEADERS_TeamScreen, "team statistics"};
    t[FESCREEN_DRAFT] = {DRAFT_Screen, "draft"};
    t[FESCREEN_AWARDS] = {AWARDS_Screen, "awards"};
    t[FESCREEN_PREGAMEOPTIONS] = {PREGAME_OptionsScreen, "pre-game options"};
    t[FESCREEN_DRAFTORDER] = {DRAFT_OrderScreen, "draft order"};
    t[FESCREEN_PLAYOFFSETUP] = {PLAYOFFFE_SetupScreen, "playoff set-up"};
    t[FESCREEN_PLAYERSTATS] = {STATSFE_PlayerScreen, "player statistics"};
    t[FESCREEN_SERIESSETUP] = {SERIESFE_SetupScreen, "series set-up"};
    t[FESCREEN_CREATELIST] = {CREATE_ListScreen, "created players list"};
    t[FESCREEN_SERIESWINNER] = {SERIESFE_WinnerScreen, "series winner"};
    t[FESCREEN_USERMODE] = {USERMODE_Screen, "user-record mode"};
    t[FESCREEN_CREDITS] = {SETUPFE_CreditsScreen, "credits"};
    t[FESCREEN_BOXBATTING] = {BOXSCORE_BattingScreen, "box score, batting"};
    t[FESCREEN_BOXPITCHING] = {BOXSCORE_PitchingScreen, "box score, pitching"};
    t[FESCREEN_BOXPLAYERS] = {BOXSCORE_PlayerScreen, "box score, players"};
    t[FESCREEN_SOUND] = {SETUPFE_SoundScreen, "sound options"};
    return t;
}

// constinit makes the compiler build the table, so it is ready before any start-up code runs and
// does not depend on initialisation order.
constinit const std::array<FESCREENTABLE, FESCREEN_COUNT + 1> fescreentable = fescreenbuild();

// The flows, each from the main mode menu to where its game starts.
const int32_t exhibitionflow[] = {FESCREEN_MODEMENU, FESCREEN_EXHIBITIONTEAMS, FESCREEN_USERMODE, FESCREEN_CONTROLLERS,
                                  -1};
// The -1 is the only mark of a flow's end, as no length is kept; a flow without it would send
// FESCREEN_NextInFlow past the array.
const int32_t exhibitionafterflow[] = {FESCREEN_MODEMENU, FESCREEN_BOXPLAYERS, -1};
const int32_t connectionflow[] = {FESCREEN_MODEMENU, FESCREEN_CONNECTIONTYPE, -1};
const int32_t controllerflow[] = {FESCREEN_MODEMENU, FESCREEN_CONTROLLERS, -1};
const int32_t modemjoinflow[] = {FESCREEN_MODEMENU, FESCREEN_CONNECTIONTYPE, FESCREEN_MODEMJOIN, FESCREEN_NETSETUPMODEM,
                                 FESCREEN_CONTROLLERS, -1};
const int32_t modemhostflow[] = {FESCREEN_MODEMENU, FESCREEN_CONNECTIONTYPE, FESCREEN_MODEMHOST, FESCREEN_NETSETUPMODEM,
                                 FESCREEN_CONTROLLERS, -1};
const int32_t addresshostflow[] = {FESCREEN_MODEMENU, FESCREEN_CONNECTIONTYPE, FESCREEN_ADDRESSHOST,
                                   FESCREEN_NETSETUPADDRESS, FESCREEN_CONTROLLERS, -1};
const int32_t addressjoinflow[] = {FESCREEN_MODEMENU, FESCREEN_CONNECTIONTYPE, FESCREEN_ADDRESSJOIN,
                                   FESCREEN_NETSETUPADDRESS, FESCREEN_CONTROLLERS, -1};
const int32_t newgamehostflow[] = {FESCREEN_MODEMENU, FESCREEN_CONNECTIONTYPE, FESCREEN_NEWGAMEHOST,
                                   FESCREEN_NETSETUPNEWGAME, FESCREEN_CONTROLLERS, -1};
const int32_t newgamejoinflow[] = {FESCREEN_MODEMENU, FESCREEN_CONNECTIONTYPE, FESCREEN_NEWGAMEJOIN,
                                   FESCREEN_NETSETUPNEWGAME, FESCREEN_CONTROLLERS, -1};
// The lobby has no set-up id of its own and uses the one for network addresses.
const int32_t lobbyflow[] = {FESCREEN_MODEMENU, FESCREEN_CONNECTIONTYPE, FESCREEN_LOBBY, FESCREEN_NETSETUPADDRESS,
                             FESCREEN_CONTROLLERS, -1};
const int32_t networksetupflow[] = {FESCREEN_MODEMENU, FESCREEN_CONNECTIONTYPE, FESCREEN_CONTROLLERS, -1};
const int32_t playoffsflow[] = {FESCREEN_MODEMENU, FESCREEN_PLAYOFFSETUP, FESCREEN_PLAYOFFTEAMS, FESCREEN_DAY,
                                FESCREEN_USERMODE, FESCREEN_CONTROLLERS, -1};
const int32_t playoffsafterflow[] = {FESCREEN_MODEMENU, FESCREEN_BOXPLAYERS, FESCREEN_PLAYOFFBRACKET, FESCREEN_USERMODE,
                                     FESCREEN_CONTROLLERS, -1};
const int32_t seasonflow[] = {FESCREEN_MODEMENU, FESCREEN_SEASONSETUP, FESCREEN_SEASONTEAM, FESCREEN_DRAFTORDER,
                              FESCREEN_DRAFT, FESCREEN_DAY, FESCREEN_USERMODE, FESCREEN_CONTROLLERS, -1};
const int32_t seasonafterflow[] = {FESCREEN_MODEMENU, FESCREEN_BOXPLAYERS, FESCREEN_DAY, FESCREEN_USERMODE,
                                   FESCREEN_CONTROLLERS, -1};
// Used for the end of both a season and playoffs, so FESCREEN_SetFlowTitle needs the game mode as
// well as the flow to choose its picture.
const int32_t seasonendflow[] = {FESCREEN_MODEMENU, FESCREEN_STANDINGS, FESCREEN_AWARDS, FESCREEN_PLAYOFFBRACKET, -1};
const int32_t derbyflow[] = {FESCREEN_MODEMENU, FESCREEN_DERBYPICK, FESCREEN_DERBYCONTROLLERS, -1};
// Unlike derbyflow, this adds the ballpark choice and continues past the controllers to the
// result.
const int32_t derbyparkflow[] = {FESCREEN_MODEMENU, FESCREEN_DERBYPICK, FESCREEN_STADIUMPICK, FESCREEN_DERBYCONTROLLERS,
                                 FESCREEN_DERBYRESULT, -1};
const int32_t allstarflow[] = {FESCREEN_MODEMENU, FESCREEN_USERMODE, FESCREEN_CONTROLLERS, -1};
const int32_t pregameflow[] = {FESCREEN_MODEMENU, FESCREEN_PREGAMEOPTIONS, -1};
const int32_t seriesflow[] = {FESCREEN_MODEMENU, FESCREEN_SERIESSETUP, FESCREEN_SERIESTEAMS, FESCREEN_DRAFTORDER,
                              FESCREEN_DRAFT, FESCREEN_DAY, FESCREEN_USERMODE, FESCREEN_CONTROLLERS, -1};
// After the box score and standings this rejoins the order of seriesflow at the day screen,
// leaving out set-up, teams and draft.
const int32_t seriesafterflow[] = {FESCREEN_MODEMENU, FESCREEN_BOXPLAYERS, FESCREEN_SERIESSTANDINGS, FESCREEN_DAY,
                                   FESCREEN_USERMODE, FESCREEN_CONTROLLERS, -1};

// Points at one of the arrays rather than a copy: FESCREEN_SetFlowTitle recognises a flow by its
// address. Null means no flow, and feflowposition has meaning only together with this pointer.
const int32_t *FEFLOWLIST = nullptr;
int fenextscreen;
int ferunningscreen;
// Starts at 0, which is not a valid screen, so FESCREEN_GoBack is fatal until a screen has been
// recorded here.
int felastscreen;
int feflowposition;
// Set when a step forward finds no further screen. None of the functions below clears it, not even
// FESCREEN_SetFlow.
int feflowended;

static int validscreen(int id)
{
    // The range is tested first so that a bad id never indexes the table.
    return id >= 1 && id <= FESCREEN_COUNT && fescreentable[id].handler != nullptr;
}

// Only records the id in fenextscreen; the screen's function is not called from here.
void FESCREEN_SetScreen(int id)
{
    if (!validscreen(id)) {
        // Nothing can run: the program ends here, saying why.
        FATAL("fe\\fetable", "FESCREEN_SetScreen - SCREEN %d IS NOT IN THE SCREEN TABLE (1 TO 65 BUT 5 AND 7)\n", id);
        // Leaves fenextscreen unchanged should FATAL come back.
        return;
    }
    fenextscreen = id;
}

// Advances one place and selects the screen there, returning 1, or returns 0 with feflowended set
// and the selected screen unchanged. In exhibitionflow, position 0 moves to 1, the team choice,
// while position 3 moves to 4, finds -1 and ends the flow.
int FESCREEN_NextInFlow(void)
{
    if (FEFLOWLIST == nullptr) {
        feflowended = 1;
        return 0;
    }
    // At the end mark the position stays put, so repeated calls keep returning 0 and never read
    // beyond the array.
    if (FEFLOWLIST[feflowposition] != -1)
        feflowposition++;
    if (FEFLOWLIST[feflowposition] == -1) {
        feflowended = 1;
        return 0;
    }
    FESCREEN_SetScreen(FEFLOWLIST[feflowposition]);
    return 1;
}

// Returns 0 and changes nothing at the first screen or without a flow. From the end mark it
// returns to the flow's last screen: in exhibitionflow, position 4 goes back to 3, the
// controllers. feflowended stays as it was.
int FESCREEN_PrevInFlow(void)
{
    if (FEFLOWLIST == nullptr || feflowposition <= 0)
        return 0;
    feflowposition--;
    FESCREEN_SetScreen(FEFLOWLIST[feflowposition]);
    return 1;
}

// Works from the last screen rather than the flow, and feflowposition does not move, so the next
// step along the flow still counts from the old place.
void FESCREEN_GoBack(void)
{
    FESCREEN_SetScreen(felastscreen);
}

int FESCREEN_GetLastScreen(void)
{
    return felastscreen;
}

// Gives the screen chosen to run next, which need not be the one in ferunningscreen.
int FESCREEN_GetScreen(void)
{
    return fenextscreen;
}

// Does not select a screen: a caller that wants the one at position must also call
// FESCREEN_SetScreen, as FESCREEN_QuitModePrompt does. The position is not checked and must lie
// within the flow, its end mark included.
void FESCREEN_SetFlow(const int32_t *flow, int position)
{
    FEFLOWLIST = flow;
    feflowposition = position;
}

void FESCREEN_SetFlowTitle(const char *element)
{
    const int32_t *f = FEFLOWLIST;
    // Stays -1 for flows without a picture, such as the network ones, or seasonendflow in a mode
    // other than 1 or 2.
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
    // Without a match the element keeps the frame it already shows.
    if (picture >= 0)
        FESCREEN_SetFrameByName(element, picture);
}

// The suspended-game question; always asks when ask is set, else only
// while the game is not saved.
static int cleargame(int always)
{
    // A result of 1 means the caller may go ahead. In a linked game, or with no suspended game
    // held, there is nothing to ask about and no image is freed.
    if (gamesettings.linkedgame || !SAVE_HasGameImage())
        return 1;
    // A saved game can be dropped from memory without a question, unless the caller insists on
    // asking.
    if (!always && SAVE_GetSavedFlag()) {
        SAVE_FreeGameImage();
        return 1;
    }
    // The overlay's answer is the position of the button in the list, counted from 1, so 1 is yes.
    // Any other answer keeps the suspended game and stops the caller.
    if (FESCREEN_RunOverlay("OVCLEARGAME", "CLEARGAMEYES", "CLEARGAMENO", nullptr) != 1)
        return 0;
    SAVE_FreeGameImage();
    return 1;
}

// Drops an image that is already saved silently, and asks only when progress would be lost.
int FESCREEN_ClearGamePrompt(void)
{
    return cleargame(0);
}

// Asks even when the game is saved, though still not in a linked game or when no image is held.
int FESCREEN_ClearGamePrompt2(void)
{
    return cleargame(1);
}

// Returns the button's number: 1 play, 2 clear, 3 cancel. Only clear frees the image here; for
// play it is still held when the caller gets the answer.
int FESCREEN_PlayGamePrompt(void)
{
    int answer = FESCREEN_RunOverlay("OVPLAYGAME", "PLAYGAMEPLAY", "PLAYGAMECLEAR", "PLAYGAMECANCEL");
    if (answer == 2)
        SAVE_FreeGameImage();
    return answer;
}

// The no button is listed first, so yes is answer 2, the reverse of the order in cleargame. Asks
// only and changes no state.
int FESCREEN_QuitModeAsk(void)
{
    return FESCREEN_RunOverlay("QUITMODE", "QUITMODENO", "QUITMODEYES", nullptr) == 2;
}

// Returns 1 once the mode has been left; on a refusal the modes, flow and next screen all stay as
// they were.
int FESCREEN_QuitModePrompt(void)
{
    if (!FESCREEN_QuitModeAsk())
        return 0;
    gamesettings.femode = 0;
    gamesettings.gamemode = 0;
    // Position 0 of this flow is the mode menu, matching the screen selected next, so a following
    // step forward leads to the exhibition team choice.
    FESCREEN_SetFlow(exhibitionflow, 0);
    FESCREEN_SetScreen(FESCREEN_MODEMENU);
    return 1;
}

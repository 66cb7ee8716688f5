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

// The menu screens. Those of the exhibition flow (the main mode menu, the
// exhibition clubs, the controllers, the ballpark and the game options)
// show their layouts and wait for the player's choices; their choices are
// the least the flow needs. Every other screen ends at once with its
// default next screen, the next one of its flow.
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/statmatchup.h"
#include "lib/gfx/window.h"
#include "lib/sys/key.h"
#include "lib/sys/systask.h"
#include "platform/input.h"

// The one place that chooses how the stand-ins end. While a script of
// input plays, the screens wait for its choices; without one (the program
// run by itself) each ends at once: the main mode menu starts one
// computer-against-computer exhibition game the first time and quits the
// program the second time. A script that ends while a screen waits leaves
// that screen to end by itself.
static int steered(void)
{
    return !platinputscriptdone();
}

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

// The loop of a screen goes on until it has chosen what follows.
static int chosen(void)
{
    return fenextscreen != 0 || feflowended;
}

// The frame's event, given to the focused element.
static int frameevent(void)
{
    int event = FESCREEN_PollInput();
    FESCREEN_DispatchEvent(event);
    return event;
}

static void leave(void)
{
    FESCREEN_End();
    FESCREEN_Unload();
}

// The flow and position the controller screen keeps when it opens the game
// options or the ballpark; they restore it when they are left forward.
static const int32_t *returnflow;
static int returnposition;

void SETUPFE_BackScreen(int)
{
    FESCREEN_GoBack();
}

// The exit picture, and one key before the program ends.
void SETUPFE_ShowExitPicture(void)
{
    PICTURE_ShowExit();
    FEDRAW_PaceEnd(); // the key comes in time
    inkey();
}

// The main mode menu run by itself: quick start (the exhibition flow with
// its default clubs) the first time, the end of the program after.
static void quickstartorquit(int visit)
{
    if (visit > 0) {
        exitprogram();
        return;
    }
    feflowended = 0;
    gamesettings.femode = 0;
    gamesettings.gamemode = 0;
    MATCHUP_SetTeam(1, 5);
    MATCHUP_SetTeam(0, 26);
    FESCREEN_SetFlow(exhibitionflow, 0);
    FESCREEN_NextInFlow();
}

static const FEBUTTONTABLE modemenubuttons[] = {{"EXHIBITION", FEACTION_NEXT}, {nullptr, 0}};

void SETUPFE_ModeMenuScreen(int)
{
    static int visits = 0;
    int visit = visits++;
    if (!steered()) {
        if (visit == 0)
            showonce("zgsetup.big", "gamsetup.fel");
        quickstartorquit(visit);
        return;
    }
    feflowended = 0;
    gamesettings.femode = 0;
    gamesettings.gamemode = 0;
    FESCREEN_SetFlow(exhibitionflow, 0);
    if (!FESCREEN_Load("zgsetup.big", "gamsetup.fel"))
        return;
    FESCREEN_Start();
    FESCREEN_HideElementByName("HELP");
    FESCREEN_HideElementByName("FORWARD");
    FESCREEN_SetButtonStateByName("SETUP", FEBUTTON_DISABLED);
    FELAYOUTSTRUCT *prompt = FELAYOUT_FindElement(felayoutroot, "SETUPOVERLAY");
    while (!chosen()) {
        int event = frameevent();
        if (!steered()) {
            leave();
            quickstartorquit(visit);
            return;
        }
        int asking = prompt != nullptr && prompt->state >= 0;
        if (event == FEEVENT_BACK && asking) {
            backwindow();
            exitprogram();
            return;
        }
        if (event == FEEVENT_BACK && prompt != nullptr) {
            // Quit the game?
            FESCREEN_Sound(FESOUND_CLOSE);
            FESCREEN_ShowElement(prompt);
            FELAYOUT_BuildDrawList(felayoutroot);
            FESCREEN_SetFocusRoot(prompt);
            FEDRAW_MarkAllDirty();
        } else if (asking && FESCREEN_IsPressedByName(prompt, "YESBUTTON")) {
            SETUPFE_ShowExitPicture();
            backwindow();
            exitprogram();
            return;
        } else if (asking && FESCREEN_IsPressedByName(prompt, "NOBUTTON")) {
            FESCREEN_Sound(FESOUND_CANCEL);
            FESCREEN_HideElement(prompt);
            FELAYOUT_BuildDrawList(felayoutroot);
            FESCREEN_ResetFocusRoot();
            FEDRAW_MarkAllDirty();
        } else if (!asking) {
            if (FESCREEN_IsPressedByName(felayoutroot, "EXHIBITION")) {
                gamesettings.femode = 0;
                gamesettings.gamemode = 0;
                MATCHUP_SetTeam(1, 0);
                MATCHUP_SetTeam(0, 1);
                FESCREEN_SetFlow(exhibitionflow, 0);
            }
            if (FESCREEN_CheckButtons(modemenubuttons) != 0)
                break;
        }
        FESCREEN_Frame();
    }
    leave();
}

static const FEBUTTONTABLE teambuttons[] = {{"SETUP", 2}, {nullptr, 0}};

// The clubs stay those the main mode menu chose; leaving sets the game up.
void EXHIBFE_TeamSelectScreen(int)
{
    if (steered() && FESCREEN_Load("zexhib.big", "exhteam.fel")) {
        FESCREEN_Start();
        FESCREEN_HideElementByName("HELP");
        int left = MATCHUP_GetTeam(1), right = MATCHUP_GetTeam(0);
        FESCREEN_SetFrameByName("LOGOSETLEFT", left);
        FESCREEN_SetFrameByName("TEAMNAMELEFT", left);
        FESCREEN_SetFrameByName("LOGOSETRIGHT", right);
        FESCREEN_SetFrameByName("TEAMNAMERIGHT", right);
        FESCREEN_SetFrameByName("LEAGUELEFT", left < 14 ? 0 : 1);
        FESCREEN_SetFrameByName("LEAGUERIGHT", right < 14 ? 0 : 1);
        while (!chosen()) {
            int event = frameevent();
            if (event == FEEVENT_FORWARD || !steered())
                FESCREEN_NextInFlow();
            else if (event == FEEVENT_BACK)
                FESCREEN_PrevInFlow();
            else if (FESCREEN_CheckButtons(teambuttons) == 0)
                FESCREEN_Frame();
        }
        leave();
    } else {
        showonce("zexhib.big", "exhteam.fel");
        FESCREEN_NextInFlow();
    }
    if (gamesettings.gamemode != GAMEMODE_ALLSTAR)
        FE_SetupGame(gamesettings.sideteam[0], gamesettings.sideteam[1], -1, -1, -1, 4, -1); // the session's length
}

static const FEBUTTONTABLE controlbuttons[] = {
    {"SELECTSTADIUM", 4}, {"PREOPTIONS", 53}, {"SETUP", 2}, {nullptr, 0}};

// Nobody takes a controller: the computer plays both sides. Forward starts
// the game.
void CONTROLFE_AssignScreen(int)
{
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++)
        MATCHUP_SetControllerSide(slot, MATCHUP_NOSIDE);
    if (!steered() || !FESCREEN_Load("zcontrol.big", "exhcontr.fel")) {
        FE_SaveControllers();
        FESCREEN_NextInFlow();
        return;
    }
    FESCREEN_Start();
    FESCREEN_SetFrameByName("TEAMNAME1", MATCHUP_GetTeam(1));
    FESCREEN_SetFrameByName("TEAMNAME2", MATCHUP_GetTeam(0));
    while (!chosen()) {
        int event = frameevent();
        if (event == FEEVENT_FORWARD || !steered()) {
            FE_SaveControllers();
            FESCREEN_NextInFlow();
        } else if (event == FEEVENT_BACK) {
            FESCREEN_PrevInFlow();
        } else {
            if (FESCREEN_IsPressedByName(felayoutroot, "PREOPTIONS")) {
                returnflow = FEFLOWLIST;
                returnposition = feflowposition;
                FESCREEN_SetFlow(pregameflow, 0);
            } else if (FESCREEN_IsPressedByName(felayoutroot, "SELECTSTADIUM")) {
                returnflow = FEFLOWLIST;
                returnposition = feflowposition + 1;
            }
            if (FESCREEN_CheckButtons(controlbuttons) == 0)
                FESCREEN_Frame();
        }
    }
    leave();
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

static const FEBUTTONTABLE setupbutton[] = {{"SETUP", 2}, {nullptr, 0}};

// The park of the next game, left as it is.
void STADIUMFE_PickScreen(int)
{
    int derby = FEFLOWLIST == derbyflow || FEFLOWLIST == derbyparkflow;
    int park = MATCHUP_GetStadium();
    if (park < 0 || park > 32)
        park = 0;
    if (!steered() || !FESCREEN_Load("zstadium.big", "stadpick.fel")) {
        FESCREEN_NextInFlow();
        return;
    }
    FESCREEN_Start();
    char name[40];
    STADIUMFE_GetStadiumName(park, name);
    FELAYOUT_SetText(FELAYOUT_FindElement(felayoutroot, "TEXTSTADIUM"), name);
    if (!derby)
        FESCREEN_HideElementByName("BACK");
    while (!chosen()) {
        int event = frameevent();
        if (event == FEEVENT_FORWARD || !steered()) {
            MATCHUP_SetStadium(park);
            if (derby && FESCREEN_GetLastScreen() == 42) {
                FESCREEN_SetScreen(42);
            } else if (derby || returnflow == nullptr) {
                FESCREEN_NextInFlow();
            } else {
                // Back to the screen that opened the ballparks.
                FESCREEN_SetFlow(returnflow, returnposition);
                FESCREEN_PrevInFlow();
            }
        } else if (event == FEEVENT_BACK && derby) {
            FESCREEN_PrevInFlow();
        } else if (FESCREEN_CheckButtons(setupbutton) == 0) {
            FESCREEN_Frame();
        }
    }
    leave();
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

// The length of the game; forward goes back to the controllers.
void PREGAME_OptionsScreen(int)
{
    if (!steered() || !FESCREEN_Load("zpreopt.big", "preopt.fel")) {
        FESCREEN_NextInFlow();
        return;
    }
    FESCREEN_Start();
    FEOPTIONCYCLESTRUCT innings = {"LINNINGS", "RINNINGS", "TEXTINNINGS", 0, 0, 4, nullptr,
                                          {"1 INNING", "3 INNINGS", "5 INNINGS", "7 INNINGS", "9 INNINGS"}};
    innings.value = gamesettings.gamelength <= 4 ? gamesettings.gamelength : 4;
    FESCREEN_InitOptionCyclers(&innings, 1);
    FESCREEN_HideElementByName("BACK");
    while (!chosen()) {
        int event = frameevent();
        if (event == FEEVENT_FORWARD || !steered()) {
            if (returnflow != nullptr)
                FESCREEN_SetFlow(returnflow, returnposition);
            FESCREEN_GoBack();
        } else if (FESCREEN_CheckButtons(setupbutton) == 0) {
            FESCREEN_Frame();
        }
    }
    gamesettings.gamelength = (uint8_t)innings.value;
    leave();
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

// Passed through in the direction the player goes.
void USERMODE_Screen(int)
{
    if (FESCREEN_GetLastScreen() == 6)
        FESCREEN_PrevInFlow();
    else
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


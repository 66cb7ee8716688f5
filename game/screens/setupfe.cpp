// The main mode menu (FESCREEN_MODEMENU), where every mode starts and returns, and
// FESCREEN_BACK, which runs the screen that ran last again. The menu loads the
// sound and 3D card options, asks whether a suspended game is to be saved,
// says when the link has dropped, and quits the program once its question
// is answered yes.
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/save.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/league/userrec.h"
#include "game/present/present.h"
#include "game/screens/create.h"
#include "game/screens/screens.h"
#include "game/records/gamesetup.h"
#include "game/records/link.h"
#include "lib/gfx/window.h"
#include "lib/sys/key.h"
#include "lib/sys/systask.h"

// The created-player screens read this: 1 once the main mode menu was left.
static int createentryflag;

void CREATE_SetEntryFlag(int value)
{
    createentryflag = value;
}

int CREATE_GetEntryFlag(void)
{
    return createentryflag;
}

void SETUPFE_BackScreen(int)
{
    FESCREEN_GoBack();
}

// Every mode begins from a league without this session's changes: the
// rosters rebuilt, no created players, no user clubs, no season statistics,
// the draft not done and no career (its trade credit and salary cap belong
// to the career's own screens; a saved career brings the flag back with its
// settings when it is loaded).
void SETUPFE_ResetLeague(void)
{
    LEAGUE_RebuildRosters();
    GAMESETUP_LoadDefaultLineups();
    TEAMROWSTRUCT *pool = LEAGUE_GetCreatedPoolRow();
    for (int16_t &id : pool->ids)
        id = -1;
    for (int i = 0; i < LEAGUE_CREATED; i++) {
        league->creatednames[i][0] = 0;
        league->createdids[i] = -1;
        CREATE_SetState(i, -1);
    }
    // The names typed for the clubs of a season, playoffs or series: the
    // next mode's roster screens show none of them.
    for (int club = 0; club < LEAGUE_CLUBS; club++)
        league->frontend[club][0] = 0;
    memset(league->batting, 0, sizeof league->batting);
    memset(league->pitching, 0, sizeof league->pitching);
    gamesettings.draftflag = 0;
    gamesettings.draftoption = 0;
    gamesettings.career = 0;
    gamesettings.gradeoption = 0;
    gamesettings.reserved106 = 0; // the draft order was set
}

// The exit picture, and one key before the program ends. Headless, a
// script that is over leaves no key to come: the quiet end stops the wait.
void SETUPFE_ShowExitPicture(void)
{
    PICTURE_ShowExit();
    while (peekkey() == 0) {
        FE_CheckQuiet();
        FEDRAW_PaceFrame();
        runsystemtasks(0);
    }
    getkey();
}

static const FEBUTTONTABLE modemenubuttons[] = {
    {"EXHIBITION", FEACTION_NEXT}, {"SEASON", FESCREEN_SEASONSETUP},   {"PLAYOFFS", FEACTION_NEXT}, {"SERIES", FEACTION_NEXT},
    {"HRDERBY", FESCREEN_DERBYPICK},               {"ALLSTAR", FEACTION_NEXT}, {"ZUNET", FESCREEN_CONNECTIONTYPE},     {"LOAD", FESCREEN_LOAD},
    {"STATS", FESCREEN_TEAMSTATS},                 {"CREDITS", FESCREEN_CREDITS},  {"SOUND", FESCREEN_SOUND},               {nullptr, 0},
};

// The names whose first element loses its selectable flag at entry: the
// layout puts a label first and the button the player presses after it.
static const char *const unselected[] = {"QUICKSTART", "SEASON", "EXHIBITION", "PLAYOFFS",
                                         "SERIES",     "ZUNET",  "LOAD",       "ENGLISHSPANISH"};

static void choosemode(int femode, int gamemode, const int32_t *flow)
{
    gamesettings.femode = (uint8_t)femode;
    gamesettings.gamemode = (uint8_t)gamemode;
    FESCREEN_SetFlow(flow, 0);
}

// Whether the mode button of that name is pressed. The layout puts a
// label of the same name before most mode buttons, so the button is the
// focused element of that name (as the button table finds it).
static int modepressed(const char *name)
{
    return fefocused != nullptr && strcmp(fefocused->name, name) == 0 && FESCREEN_IsPressed(fefocused);
}

// A mode button pressed while the quit question is not up: the mode's
// settings and flow. Quick start is the forward action.
static void modechoice(void)
{
    if (modepressed("ALLSTAR")) {
        choosemode(0, GAMEMODE_ALLSTAR, allstarflow);
        MATCHUP_SetTeam(0, 31);
        MATCHUP_SetTeam(1, 30);
        SETUPFE_ResetLeague();
        // The all-star game: nine innings, pitchers bat, injuries on.
        FE_SetupGame(31, 30, -1, 0, 9, 4, -1);
    } else if (modepressed("EXHIBITION")) {
        choosemode(0, GAMEMODE_EXHIBITION, exhibitionflow);
        MATCHUP_SetTeam(1, 0);
        MATCHUP_SetTeam(0, 1);
    } else if (modepressed("SEASON")) {
        choosemode(1, GAMEMODE_SEASON, seasonflow);
    } else if (modepressed("HRDERBY")) {
        choosemode(0, GAMEMODE_DERBY, derbyflow);
    } else if (modepressed("PLAYOFFS")) {
        choosemode(2, GAMEMODE_PLAYOFFS, playoffsflow);
    } else if (modepressed("SERIES")) {
        choosemode(3, GAMEMODE_SERIES, seriesflow);
    }
}

// The other language's text table, written as the language to start in;
// the menu is built again in it.
void SETUPFE_ToggleLanguage(void)
{
    int language = FETEXT_GetLanguage() == 0 ? 1 : 0;
    FETEXT_Free();
    FETEXT_Load(language);
    FETEXT_WriteLanguageFile(language);
    FESCREEN_SetScreen(FESCREEN_MODEMENU);
}

// An overlay of the menu run until one of its buttons is pressed: 1 for
// the first, 2 for the second.
static int ask(FELAYOUTSTRUCT *overlay, const char *first, const char *second)
{
    FESCREEN_ShowElement(overlay);
    FELAYOUT_BuildDrawList(felayoutroot);
    FESCREEN_SetFocusRoot(overlay);
    FEDRAW_MarkAllDirty();
    int answer = 0;
    while (answer == 0) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (FESCREEN_IsPressedByName(overlay, first))
            answer = 1;
        else if (second != nullptr && FESCREEN_IsPressedByName(overlay, second))
            answer = 2;
        FESCREEN_Frame();
    }
    FESCREEN_ResetFocusRoot();
    FESCREEN_HideElement(overlay);
    FELAYOUT_BuildDrawList(felayoutroot);
    FEDRAW_MarkAllDirty();
    return answer;
}

// The quit question is up: YES ends the program on the exit picture, NO
// closes it. 1 when the program ends.
static int quitquestion(FELAYOUTSTRUCT *prompt)
{
    if (FESCREEN_IsPressedByName(prompt, "YESBUTTON")) {
        SETUPFE_ShowExitPicture();
        backwindow();
        exitprogram();
        return 1;
    }
    if (FESCREEN_IsPressedByName(prompt, "NOBUTTON")) {
        FESCREEN_Sound(FESOUND_CANCEL);
        FESCREEN_HideElement(prompt);
        FELAYOUT_BuildDrawList(felayoutroot);
        FESCREEN_SetFocusRoot(FELAYOUT_FindElement(felayoutroot, "SETUPSCREEN"));
        FEDRAW_MarkAllDirty();
    }
    return 0;
}

void SETUPFE_ModeMenuScreen(int)
{
    feflowended = 0;
    choosemode(0, GAMEMODE_EXHIBITION, exhibitionflow);
    if (SETUPFE_ReadOptionsFile())
        SETUPFE_ApplyOptions();
    if (!FESCREEN_Load("zgsetup.big", "gamsetup.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FESCREEN_HideElementByName("HELP");
    FESCREEN_HideElementByName("FORWARD");
    FESCREEN_SetButtonStateByName("SETUP", FEBUTTON_DISABLED);
    FELAYOUTSTRUCT *prompt = FELAYOUT_FindElement(felayoutroot, "SETUPOVERLAY");

    FELAYOUTSTRUCT *linkerror = FELAYOUT_FindElement(felayoutroot, "OVLINKERROR");
    if (linkerror != nullptr && LINK_ErrorPending()) {
        ask(linkerror, "LINKERROROK", nullptr);
        LINK_ClearError();
    }
    FELAYOUTSTRUCT *savegame = FELAYOUT_FindElement(felayoutroot, "OVSAVEGAME");
    if (savegame != nullptr && SAVE_HasGameImage()) {
        if (ask(savegame, "SAVEGAMEYES", "SAVEGAMENO") == 1) {
            // Saved on the exhibition save screen; the league stays as it is.
            FESCREEN_SetScreen(FESCREEN_SAVEEXHIBITION);
            FESCREEN_End();
            FESCREEN_Unload();
            return;
        }
        SAVE_FreeGameImage();
    }
    EMANAGER_ResetState();
    USERREC_Disable();
    for (const char *name : unselected)
        if (FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name))
            e->selectable = 0;

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        int asking = prompt != nullptr && prompt->state >= 0;
        if (event == FEEVENT_FORWARD && !asking) {
            // Quick start: the default clubs, on to the clubs screen.
            choosemode(0, GAMEMODE_EXHIBITION, exhibitionflow);
            MATCHUP_SetTeam(1, 5);
            MATCHUP_SetTeam(0, 26);
            FESCREEN_NextInFlow();
            break;
        }
        if (event == FEEVENT_BACK) {
            if (asking || prompt == nullptr) {
                // Back twice: the program ends at once.
                backwindow();
                exitprogram();
                return;
            }
            FESCREEN_Sound(FESOUND_CLOSE);
            FESCREEN_ShowElement(prompt);
            FELAYOUT_BuildDrawList(felayoutroot);
            FESCREEN_SetFocusRoot(prompt);
            FEDRAW_MarkAllDirty();
        } else if (asking) {
            if (quitquestion(prompt))
                return;
        } else {
            if (FESCREEN_IsPressedByName(felayoutroot, "ENGLISHSPANISH")) {
                SETUPFE_ToggleLanguage();
                break;
            }
            modechoice();
            if (FESCREEN_CheckButtons(modemenubuttons) != 0)
                break;
        }
        FESCREEN_SetButtonStateByName("LOAD", FEBUTTON_DISABLED);
        FESCREEN_SetButtonStateByName("ENGLISHSPANISH", FEBUTTON_DISABLED);
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
    SETUPFE_ResetLeague();
    CREATE_SetEntryFlag(1);
}

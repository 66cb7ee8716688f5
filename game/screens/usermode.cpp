// The user mode screen (FESCREEN_USERMODE): the gameplay preset that fills the
// gameplay settings word, and whether the user's records are kept. It
// stands just before the controllers in every game flow.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/league/userrec.h"
#include "game/screens/screens.h"
#include "game/match/rules.h"
#include "lib/sys/systask.h"

enum { PRESETS = GAMEPLAY_PRESETS, ROWS = GAMEPLAY_FIELDS, CHOICES = 5 };

// The choice texts of the eight fields of the settings word, a row each.
static const char *const rows[ROWS][CHOICES] = {
    {"MANUAL", "CPU ASSIST", "AUTOMATIC"},
    {"MANUAL", "CPU ASSIST"},
    {"AFTERTOUCH OFF", "AFTERTOUCH ON"},
    {"MANUAL", "AUTOMATIC"},
    {"VERY SLOW", "SLOW", "NORMAL", "FAST", "VERY FAST"},
    {"STATS", "HELP"},
    {"BEGINNER", "ROOKIE", "PRO", "ALL-STAR"},
    {"EASY", "NORMAL", "TALENTED", "LEGENDARY"},
};
static const char *const titles[PRESETS] = {"Beginner Mode", "Rookie Mode", "Pro Mode", "All-Star Mode"};
uint32_t USERMODE_PresetOf(int preset)
{
    // An index past the presets (a damaged settings byte) is the custom
    // word, never an index stored for a preset that does not exist.
    if (preset < 0 || preset > GAMEPLAY_CUSTOMPRESET)
        preset = GAMEPLAY_CUSTOMPRESET;
    return RULES_SelectPreset(preset);
}

// The text a row shows for a settings word; "" for a value without one.
const char *USERMODE_RowText(int row, uint32_t word)
{
    int v = GAMEPLAY_Field(word, row);
    return v < CHOICES && rows[row][v] != nullptr ? rows[row][v] : "";
}

static void showrows(int preset)
{
    char name[16];
    for (int row = 0; row < ROWS; row++) {
        snprintf(name, sizeof name, "OPTIONTEXT%d", row + 1);
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
        FELAYOUT_SetText(e, USERMODE_RowText(row, gamesettings.gameplayword));
        if (e != nullptr)
            e->dirty = 1;
    }
    FELAYOUTSTRUCT *title = FELAYOUT_FindElement(felayoutroot, "TITLETEXT");
    FELAYOUT_SetText(title, titles[preset]);
    if (title != nullptr)
        title->dirty = 1;
}

// The record dialog: keeping records at the Pro or All-Star level. 1 when
// the record mode may have changed.
static int recorddialog(void)
{
    FESCREEN_Sound(FESOUND_CONFIRM);
    if (LEAGUE_CreatedPlayerOnClub()) {
        // Records are not kept with created players on the clubs.
        FESCREEN_RunOverlay("OVNOCREATE", "NOCREATEOK", nullptr, nullptr);
        return 0;
    }
    static FEOPTIONCYCLESTRUCT cyclers[2] = {
        {"LUSER", "RUSER", "USERTEXT", 0, 0, 1, nullptr, {"OFF", "ON"}},
        {"LDIFF", "RDIFF", "DIFFTEXT", 0, 0, 1, nullptr, {"PRO", "ALL-STAR"}},
    };
    cyclers[0].value = gamesettings.userrecmode != USERRECMODE_OFF ? 1 : 0;
    cyclers[1].value = gamesettings.userrecmode == USERRECMODE_ALLSTAR ? 1 : 0;
    FESCREEN_InitOptionCyclers(cyclers, 2);
    if (FESCREEN_RunOverlay("OVUSER", "USEROK", "USERCANCEL", nullptr) != 1)
        return 0;
    if (cyclers[0].value == 0)
        USERREC_Disable();
    else
        USERREC_SetMode(cyclers[1].value == 1 ? USERRECMODE_ALLSTAR : USERRECMODE_PRO);
    return 1;
}

static const FEBUTTONTABLE usermodebuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void USERMODE_Screen(int)
{
    if (!FESCREEN_Load("zlosmode.big", "losrmode.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FESCREEN_SetFlowTitle("TREEFLOW");
    int exhibition = FEFLOWLIST == exhibitionflow;
    if (!(exhibition && MATCHUP_GetTeam(0) < LEAGUE_CLUBS && MATCHUP_GetTeam(1) < LEAGUE_CLUBS))
        FESCREEN_HideElementByName("USEROPT");
    int preset = gamesettings.presetindex;
    if (preset >= PRESETS) // a custom word (or a byte out of range) counts as Rookie
        preset = GAMEPLAYPRESET_ROOKIE;
    showrows(preset);
    FESCREEN_HideElementByName("HELP");
    FERADIOGROUPSTRUCT group = {PRESETS,
                                preset,
                                {GAMEPLAYPRESET_BEGINNER, GAMEPLAYPRESET_ROOKIE, GAMEPLAYPRESET_PRO, GAMEPLAYPRESET_ALLSTAR},
                                {"EASYMODE", "ROOKIEMODE", "PROMODE", "ALLSTARMODE"},
                                {}};
    FESCREEN_InitRadioGroup(&group);

    int refresh = 1;
    for (;;) {
        if (refresh) {
            if (gamesettings.userrecmode == USERRECMODE_PRO)
                preset = GAMEPLAYPRESET_PRO;
            else if (gamesettings.userrecmode == USERRECMODE_ALLSTAR)
                preset = GAMEPLAYPRESET_ALLSTAR;
            RULES_SelectPreset(preset);
            showrows(preset);
            group.chosen = preset;
            FESCREEN_ShowRadioGroup(&group);
            refresh = 0;
        }
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            FESCREEN_NextInFlow();
            break;
        }
        if (event == FEEVENT_BACK) {
            if (exhibition && gamesettings.userrecmode != USERRECMODE_OFF) {
                if (FESCREEN_RunOverlay("OVUSERQUIT", "USERQUITYES", "USERQUITNO", nullptr) != 1) {
                    FESCREEN_Frame();
                    continue;
                }
                USERREC_Disable();
            }
            FESCREEN_PrevInFlow();
            break;
        }
        if (FESCREEN_CheckButtons(usermodebuttons) != 0)
            break;
        if (FESCREEN_IsPressedByName(felayoutroot, "USEROPT") && recorddialog())
            refresh = 1;
        int chosen = -1;
        if (FESCREEN_IsPressedByName(felayoutroot, "EASYMODE"))
            chosen = GAMEPLAYPRESET_BEGINNER;
        else if (FESCREEN_IsPressedByName(felayoutroot, "ROOKIEMODE"))
            chosen = GAMEPLAYPRESET_ROOKIE;
        if (chosen >= 0 && chosen != preset) {
            int go = 1;
            if (gamesettings.userrecmode != USERRECMODE_OFF &&
                FESCREEN_RunOverlay("OVUSERWARN", "USERWARNYES", "USERWARNNO", nullptr) != 1)
                go = 0;
            if (go) {
                USERREC_Disable();
                preset = chosen;
                RULES_SelectPreset(preset);
                showrows(preset);
            }
        }
        // The Pro and All-Star presets come only with their record modes.
        if (group.chosen != preset) {
            group.chosen = preset;
            FESCREEN_ShowRadioGroup(&group);
        }
        FESCREEN_Frame();
    }
    USERREC_FindUserSide();
    FESCREEN_End();
    FESCREEN_Unload();
}

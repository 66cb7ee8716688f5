// The derby's set-up screen (FESCREEN_DERBYSETUP): the format, the rule, the length of
// a turn and record keeping, written into the front end's derby record. No
// flow leads here; it is reached by its screen number.
#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/screens/hrdpick.h"
#include "game/screens/hrdplay.h"
#include "game/screens/screens.h"
#include "lib/sys/systask.h"

DERBYSETUPSTRUCT hrdsetup;
int hrdformat = DERBY_REGULAR;
int hrdcomputeronly;

enum { MODE, RULE, LENGTH, USER, CYCLERS };
static FEOPTIONCYCLESTRUCT cyclers[CYCLERS] = {
    {"LEFTBUTMODE", "RGHTBUTMODE", "TEXTMODE", 0, 0, 1, nullptr, {"REGULAR", "TOURNAMENT"}},
    {"LEFTBUTRULE", "RGHTBUTRULE", "TEXTRULE", 0, 0, 1, nullptr, {"OUTS", "PITCHES"}},
    {"LEFTBUTLENGTH",
     "RGHTBUTLENGTH",
     "TEXTLENGTH",
     9,
     0,
     9,
     nullptr,
     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    {"LEFTBUTUSER", "RGHTBUTUSER", "TEXTUSER", 0, 0, 1, nullptr, {"OFF", "ON"}},
};

static const FEBUTTONTABLE setupbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

static int flowlength(void)
{
    int n = 0;
    while (FEFLOWLIST != nullptr && FEFLOWLIST[n] != -1)
        n++;
    return n;
}

void HRD_SetupScreen(int)
{
    if (!FESCREEN_Load("zhrdsup.big", "hrdsetup.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    for (FEOPTIONCYCLESTRUCT &c : cyclers)
        c.value = &c == &cyclers[LENGTH] ? 9 : 0;
    FESCREEN_InitOptionCyclers(cyclers, CYCLERS);
    FESCREEN_HideElementByName("HELP");
    FESCREEN_SetFrameByName("FLOWTITLE", HRD_DERBYTITLE);
    hrdcomputeronly = 0;

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        // Where a step would leave the flow, or the flow is not there, the
        // main mode menu follows in exhibition mode.
        if (event == FEEVENT_FORWARD) {
            gamesettings.wind = 0;
            hrdsetup.format = static_cast<uint8_t>(cyclers[MODE].value == 0 ? DERBY_REGULAR : DERBY_TOURNAMENT);
            hrdformat = hrdsetup.format;
            hrdsetup.rule = static_cast<uint8_t>(cyclers[RULE].value == 0 ? DERBY_RULEOUTS : DERBY_RULEPITCHES);
            hrdsetup.length = static_cast<uint8_t>(cyclers[LENGTH].value + 1);
            gamesettings.userrecmode = cyclers[USER].value;
            if (!FESCREEN_NextInFlow())
                HRD_ToMainMenu();
            break;
        }
        if (event == FEEVENT_BACK) {
            int position = LEAGUE_DerbyTopTenAny() ? 2 : 1;
            if (position < flowlength()) {
                feflowposition = position;
                FESCREEN_PrevInFlow();
            } else {
                HRD_ToMainMenu();
            }
            break;
        }
        if (event == FEEVENT_QUITMODE || FESCREEN_CheckButtons(setupbuttons) != 0)
            break;
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}

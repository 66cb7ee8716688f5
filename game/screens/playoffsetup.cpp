// The playoffs' set-up (screen 55): the series lengths and the game
// options on five cyclers, handed to the club choice, which builds the
// bracket from them.
#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"

enum { FORMAT, INNINGS, DHRULE, INJURIES, USER, CYCLERS };
enum { INJURIESON = 4, PLAYOFFSTITLE = 6 };

// Kept for the program's run: a choice made once stays made.
static FEOPTIONCYCLESTRUCT cyclers[CYCLERS] = {
    {"LEFTBUTNUMGAME", "RGHTBUTNUMGAME", "TEXTNUMBOFGAMES", 3, 0, 3, nullptr, {"1-1-1", "1-1-3", "3-3-5", "5-7-7"}},
    {"LEFTBUTINNINGS",
     "RGHTBUTINNINGS",
     "TEXTNUMOFINNING",
     4,
     0,
     4,
     nullptr,
     {"1 INNING", "3 INNINGS", "5 INNINGS", "7 INNINGS", "9 INNINGS"}},
    {"LEFTBUTDHRULE", "RGHTBUTDHRULE", "TEXTDHRULE", 2, 0, 2, nullptr, {"ALWAYS OFF", "ALWAYS ON", "LEAGUE RULE"}},
    {"LEFTBUTINJURIES", "RGHTBUTINJURIES", "TEXTINJURIES", 1, 0, 1, nullptr, {"OFF", "ON"}},
    {"LEFTBUTUSER", "RGHTBUTUSER", "TEXTUSER", 0, 0, 2, nullptr, {"OFF", "PRO", "ALL-STAR"}},
};

void PLAYOFFFE_SetupScreen(int)
{
    if (!SEASONFE_StartSetup("zplysetp.big", "plysetup.fel", playoffsflow, 55, GAMEMODE_PLAYOFFS, cyclers, CYCLERS))
        return;
    // A career season before leaves its flag behind the main menu: these
    // playoffs are no career, they cost no trade credit and end at the menu.
    gamesettings.career = 0;
    FESCREEN_SetFrameByName("FLOWTITLE", PLAYOFFSTITLE);
    FELAYOUTSTRUCT *help = FELAYOUT_FindElement(felayoutroot, "HELPOVERLAY");

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            feshared.words[0] = cyclers[FORMAT].value;
            feshared.words[1] = cyclers[INNINGS].value;
            feshared.words[2] = cyclers[DHRULE].value;
            feshared.words[3] = cyclers[INJURIES].value;
            SEASONFE_SetupForward(cyclers[USER].value);
            break;
        }
        if (SEASONFE_SetupFrame(event, help, &cyclers[INNINGS], cyclers[USER].value))
            break;
        FESCREEN_Frame();
    }
    gamesettings.gamelength = (uint8_t)cyclers[INNINGS].value;
    gamesettings.injuries = (uint8_t)(cyclers[INJURIES].value ? INJURIESON : 0);
    FESCREEN_End();
    FESCREEN_Unload();
}

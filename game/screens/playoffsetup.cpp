// The playoffs' set-up (FESCREEN_PLAYOFFSETUP): the series lengths and the game
// options on five cyclers, handed to the club choice, which builds the
// bracket from them.
#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/settings.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"

enum {
    PLAYOFFSETUPFORMAT,
    PLAYOFFSETUPINNINGS,
    PLAYOFFSETUPDHRULE,
    PLAYOFFSETUPINJURIES,
    PLAYOFFSETUPUSER,
    PLAYOFFSETUPCYCLERS
};

// Kept for the program's run: a choice made once stays made.
static FEOPTIONCYCLESTRUCT playoffsetupcyclers[PLAYOFFSETUPCYCLERS] = {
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
    if (!SEASONFE_StartSetup("zplysetp.big", "plysetup.fel", playoffsflow, 55, GAMEMODE_PLAYOFFS, playoffsetupcyclers, PLAYOFFSETUPCYCLERS))
        return;
    // A career season before leaves its flag behind the main menu: these
    // playoffs are no career, they cost no trade credit and end at the menu.
    gamesettings.career = 0;
    FESCREEN_SetFrameByName("FLOWTITLE", SEASONFE_PLAYOFFSTITLE);
    FELAYOUTSTRUCT *help = FELAYOUT_FindElement(felayoutroot, "HELPOVERLAY");

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            feshared.words[0] = playoffsetupcyclers[PLAYOFFSETUPFORMAT].value;
            feshared.words[1] = playoffsetupcyclers[PLAYOFFSETUPINNINGS].value;
            feshared.words[2] = playoffsetupcyclers[PLAYOFFSETUPDHRULE].value;
            feshared.words[3] = playoffsetupcyclers[PLAYOFFSETUPINJURIES].value;
            SEASONFE_SetupForward(playoffsetupcyclers[PLAYOFFSETUPUSER].value);
            break;
        }
        if (SEASONFE_SetupFrame(event, help, &playoffsetupcyclers[PLAYOFFSETUPINNINGS], playoffsetupcyclers[PLAYOFFSETUPUSER].value))
            break;
        FESCREEN_Frame();
    }
    gamesettings.gamelength = (uint8_t)playoffsetupcyclers[PLAYOFFSETUPINNINGS].value;
    gamesettings.injuries = (uint8_t)(playoffsetupcyclers[PLAYOFFSETUPINJURIES].value ? SCREENS_INJURIESON : 0);
    FESCREEN_End();
    FESCREEN_Unload();
}

// lbharness fe [--screen N] [--dump] [--play]
//
// The front end headless, as the program runs it on the null platform:
// start-up, then FE_Main(0) (or screen N), driven by the input script of
// LB_INPUT, up to the end of the flow (a game set up to be played). Prints
// the program's own lines for each screen change and sound cue, then one
// line of the game set up:
//   game: home H away A park P innings I dh F/S/U injuries J weather W sky S
//         cameras C/B preset 0xWORD sides S0,S1,...,S7
// (one line; sides are the eight controller slots' sides, 2 none). With
// --dump each screen's shown texts and grid cells follow its leaving:
//   text NAME "TEXT"
//   cell NAME ROW COLUMN "TEXT"
// A flow that does not end (the quit question, a script that runs out)
// ends the program as the game would. With --play the games the flow sets
// up are played too, as the program's main loop plays them, and the front
// end goes on after each (the box scores) until the script quits.
#include <cstdio>
#include <cstdlib>

#include "game/audio/sound.h"
#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/settings.h"
#include "game/league/statmatchup.h"
#include "game/match/game.h"
#include "lib/sys/mouse.h"
#include "lib/sys/systask.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "tools/harness/harness.h"

namespace {

void dumpscreen(void)
{
    for (int i = 0; i < fedrawcount; i++) {
        const FELAYOUTSTRUCT *e = fedrawlist[i];
        if (e->kind == FEKIND_TEXT) {
            const char *text = FELAYOUT_GetText(e);
            if (text != nullptr && text[0] != 0)
                printf("text %s \"%s\"\n", e->name, text);
        } else if (e->kind == FEKIND_DATAGRID) {
            int rows = e->headerrows + e->bodyrows, columns = e->headercolumns + e->bodycolumns;
            for (int r = 0; r < rows; r++)
                for (int c = 0; c < columns; c++) {
                    const char *text = FEGRID_GetCellText(e, r, c);
                    if (text[0] != 0)
                        printf("cell %s %d %d \"%s\"\n", e->name, r, c, text);
                }
        }
    }
    fflush(stdout);
}

void printgame(void)
{
    const GAMESETTINGSSTRUCT &s = gamesettings;
    printf("game: home %d away %d park %d innings %d dh %d/%d/%d injuries %d weather %d sky %d cameras %d/%d "
           "preset 0x%x sides ",
           MATCHUP_GetTeam(0), MATCHUP_GetTeam(1), MATCHUP_GetStadium(), s.gamelength, s.dhleague[0], s.dhleague[1],
           s.designatedhitter, s.injuries, s.skychoice, s.sky, s.cameras[0], s.cameras[1], (unsigned)s.gameplayword);
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++)
        printf("%s%d", slot ? "," : "", MATCHUP_GetControllerSide(slot));
    printf("\n");
    fflush(stdout);
}

} // namespace

int HARNESS_Fe(int argc, char **argv)
{
    long screen = 0;
    if (!HARNESS_RangeOption(argc, argv, "--screen", 1, FESCREEN_COUNT, &screen)) {
        fprintf(stderr, "fe: --screen takes a screen id 1-%d\n", FESCREEN_COUNT);
        return 2;
    }
    setenv("LB_PLATFORM", "null", 1);
    if (getenv("LB_CLOCK") == nullptr)
        setenv("LB_CLOCK", "virtual", 1);
    platclockfromenv();
    platfromenv();
    fatalhook = GAME_FatalError;
    if (!GAME_StartUp())
        return 1;
    if (HARNESS_Flag(argc, argv, "--dump"))
        fescreenendhook = dumpscreen;
    if (HARNESS_Flag(argc, argv, "--play"))
        GAME_MainLoop(); // ends through the program's quit
    PICTURE_LoadCursorAndFont();
    setmousepos(320, 240);
    SOUND_Command(SOUNDCMD_MENUSOUND, 3);
    if (screen > 0) {
        FEDRAW_PaceBegin();
        platinputscripthold(0);
        feflowended = 0;
        FESCREEN_SetFlow(exhibitionflow, 0);
        FESCREEN_SetScreen((int)screen);
        FE_RunScreens();
        FEDRAW_PaceEnd();
    } else {
        FE_Main(0);
    }
    printgame();
    exitprogramstatus(0);
    return 0;
}

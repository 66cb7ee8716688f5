// The derby tournament's bracket (FESCREEN_DERBYBRACKET): the eight entrants by
// position, the winners of the decided matches, and the bracket kept in
// the league block, where a saved league carries it.
#include <cstdio>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/screens/hrdpick.h"
#include "game/screens/hrdplay.h"
#include "game/screens/screens.h"
#include "game/records/gamestate.h"
#include "lib/sys/systask.h"

// Shows the tournament bracket and keeps the working record, hrdresult, in step with the league
// block. Coming from the load or save screen, the league's copy replaces the working one; from
// elsewhere the working one is stored in the league. A bracket is then read from that record, its
// positions and winners are put into the layout, and the input loop uses its champion to decide
// where FORWARD leads. Winners are kept as bracket positions, so a name is found through the
// position's entry.
enum { BRACKETNAMEPIXELS = 160 };

static const FEBUTTONTABLE standingsbuttons[] = {
    {"SETUP", FESCREEN_MODEMENU}, {"LOADOPTION", FESCREEN_SAVEDERBY}, {"PLAYERINFO", FESCREEN_PLAYERSTATS}, {nullptr, 0}};

// A position's entrant in a text element (empty for no entrant).
static void positionname(const HRDBRACKETSTRUCT *bracket, int position, int textnumber)
{
    char element[16], name[PLAYERDB_FULLNAMEBYTES] = "";
    snprintf(element, sizeof element, "TEXT%d", textnumber);
    if (position >= 0 && position < HRD_BRACKETPOSITIONS)
        HRD_EntrantName(&hrdresult, bracket->entry[position], element, BRACKETNAMEPIXELS, name);
    // A position out of range, or one without an entrant, arrives here as "", which blanks the
    // element instead of hiding it.
    HRD_SetText(element, name);
}

// A match's group with its winner's name, hidden while undecided.
static void matchgroup(const HRDBRACKETSTRUCT *bracket, const char *group, int winner, int textnumber)
{
    if (winner == HRD_UNDECIDED) {
        FESCREEN_HideElementByName(group);
        return;
    }
    FESCREEN_ShowElementByName(group);
    positionname(bracket, winner, textnumber);
}

// 1 when the flow being walked has a screen at `position`.
static int inflow(int position)
{
    // The scan stops at the first -1, so nothing past the end of a short flow is read. A flow of
    // three screens has its -1 at index 3, so inflow(3) gives 0.
    for (int n = 0; FEFLOWLIST != nullptr && n <= position; n++)
        if (FEFLOWLIST[n] == -1)
            return 0;
    return FEFLOWLIST != nullptr;
}

void HRD_StandingsScreen(int)
{
    if (felastscreen == FESCREEN_LOAD || felastscreen == FESCREEN_SAVEDERBY) {
        LEAGUE_GetDerbyExtra(&hrdresult);
        // The record is put in order before it is copied on, so gamestate gets the same values
        // that the bracket is read from.
        HRD_SaneRecord(&hrdresult);
        gamestate.derbysetup = hrdresult;
    } else {
        HRD_SaneRecord(&hrdresult);
        LEAGUE_SetDerbyExtra(&hrdresult);
    }
    HRDBRACKETSTRUCT bracket;
    HRD_ReadBracket(&hrdresult, &bracket);

    if (!FESCREEN_Load("zhrtstnd.big", "hrdstand.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FESCREEN_HideElementByName("HELP");
    FESCREEN_HideElementByName("HELPOVERLAY");
    FESCREEN_SetFrameByName("SHAPELIST1", HRD_TOURNAMENTTITLE);
    for (int p = 0; p < HRD_BRACKETPOSITIONS; p++)
        positionname(&bracket, p, p + 1);
    static const char *const quartergroups[HRD_QUARTERS] = {"QUARTGROUP1", "QUARTGROUP2", "QUARTGROUP3",
                                                            "QUARTGROUP4"};
    // The quarter-final texts run backwards: match 0 writes TEXT12 and match 3 writes TEXT9.
    for (int q = 0; q < HRD_QUARTERS; q++)
        matchgroup(&bracket, quartergroups[q], bracket.quarter[q], 12 - q);
    matchgroup(&bracket, "SEMIGROUP1", bracket.semi[0], 13);
    matchgroup(&bracket, "SEMIGROUP2", bracket.semi[1], 14);
    matchgroup(&bracket, "WINNERGROUP", bracket.champion, 15);
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        // Looked up after the event is dispatched, so a change of the overlay made by that event
        // already counts. While it is visible, FORWARD and BACK do not leave the screen.
        FELAYOUTSTRUCT *help = FELAYOUT_FindElement(felayoutroot, "HELPOVERLAY");
        int helpshown = help != nullptr && help->state >= 0;
        if (event == FEEVENT_FORWARD && !helpshown) {
            int leaves = 0;
            if (bracket.champion != HRD_UNDECIDED) {
                // With a champion there are no more matches to play, so the flow is moved to
                // position 3 and the step below goes on from there. Without such a position,
                // leaves skips the step and the main menu follows.
                if (inflow(3))
                    feflowposition = 3;
                else
                    leaves = 1;
            }
            if (leaves || !FESCREEN_NextInFlow())
                HRD_ToMainMenu();
            break;
        }
        if (event == FEEVENT_BACK && !helpshown) {
            if (!FESCREEN_PrevInFlow())
                HRD_ToMainMenu();
            break;
        }
        if (event == FEEVENT_QUITMODE || FESCREEN_CheckButtons(standingsbuttons) != 0)
            break;
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}

// The home run derby's top ten: the ten best derby results of the league's
// players, and "topten.bin", which is written whenever the screen is left.
#include <cstdio>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/screens/hrdtopten.h"
#include "game/screens/screens.h"
#include "game/records/gamestate.h"
#include "lib/sys/systask.h"

// Fills the ten rows of the derby's top ten from the league's table and saves that table once the
// player leaves. HRD_TopTenRow turns an entry into texts without touching the layout, and settext
// puts them into numbered elements or hides them. Names are fitted in whatever font is selected,
// so the screen selects the font of the first player text before it asks for a row. The loop's
// exits all pass through the same closing steps, where the order matters.
enum { HRDTOPTENNAMEPIXELS = 140 };

void HRD_TopTenRow(int n, HRDTOPTENROWSTRUCT *row)
{
    *row = HRDTOPTENROWSTRUCT{};
    DERBYSHOWNSTRUCT e;
    LEAGUE_GetDerbyTopTenEntry(n, &e);
    // The row and slot index the league and the nickname table below, so they are checked first. A
    // refused entry leaves the row as cleared, with shown at 0.
    if (e.id == DERBY_EMPTY || e.row < 0 || e.row >= 32 || e.slot < 0 || e.slot >= LEAGUE_SLOTS)
        return;
    row->shown = 1;
    char name[PLAYERDB_FULLNAMEBYTES];
    LEAGUE_GetPlayerName(e.row, e.slot, name);
    STATFMT_FitName(row->player, name, HRDTOPTENNAMEPIXELS);
    STATFMT_FitName(row->team, CLUBNICKNAMETABLE[e.row], HRDTOPTENNAMEPIXELS);
    snprintf(row->homeruns, sizeof row->homeruns, "%d", e.primary);
    snprintf(row->longest, sizeof row->longest, "%d", e.tiebreak);
    // The fourth figure is the total of the distances: 2500 over 6 home runs gives 416, and 310
    // with none stays 310, which also avoids dividing by zero.
    snprintf(row->average, sizeof row->average, "%d", e.primary > 0 ? e.fourth / e.primary : e.fourth);
    snprintf(row->run, sizeof row->run, "%d", e.third);
}

static void settext(const char *prefix, int n, const char *text)
{
    char name[32];
    snprintf(name, sizeof name, "%s%d", prefix, n);
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
    if (e == nullptr)
        return;
    // Hiding is one-way here: a later text does not show the element again. That suffices because
    // the rows are filled once, after the layout is loaded.
    if (text == nullptr) {
        FESCREEN_HideElement(e);
        return;
    }
    FELAYOUT_SetText(e, text);
    e->dirty = 1;
}

static const FEBUTTONTABLE toptenbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void HRD_TopTenScreen(int)
{
    if (!FESCREEN_Load("zhrdtp10.big", "HRDtop10.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FESCREEN_HideElementByName("HELP");
    FESCREEN_SetFrameByName("SHAPELIST1", gamestate.derbysetup.format == DERBY_REGULAR ? 2 : 3);
    FELAYOUTSTRUCT *first = FELAYOUT_FindElement(felayoutroot, "PLAYERTEXT1");
    if (first != nullptr)
        FEDRAW_SelectFont(first->fontnumber);
    // Elements are numbered from 1 and rows from 0, so PLAYERTEXT1 gets row 0, the best result.
    for (int n = 1; n <= HRD_TOPTENROWS; n++) {
        HRDTOPTENROWSTRUCT row;
        HRD_TopTenRow(n - 1, &row);
        settext("NUM", n, row.shown ? "" : nullptr);
        if (row.shown) {
            char place[8];
            snprintf(place, sizeof place, "%d", n);
            settext("NUM", n, place);
        }
        settext("PLAYERTEXT", n, row.shown ? row.player : nullptr);
        settext("TEAMTEXT", n, row.shown ? row.team : nullptr);
        settext("HRTEXT", n, row.shown ? row.homeruns : nullptr);
        settext("LNGTEXT", n, row.shown ? row.longest : nullptr);
        settext("AVGTEXT", n, row.shown ? row.average : nullptr);
        settext("CONSTEXT", n, row.shown ? row.run : nullptr);
    }
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            // This compares the list's address, not its contents, so another list with the same
            // screens would take the ordinary step.
            if (FEFLOWLIST == derbyparkflow) {
                // The derby is over: back to the main mode menu in exhibition mode.
                gamesettings.femode = 0;
                gamesettings.gamemode = 0;
                FESCREEN_SetFlow(exhibitionflow, 0);
                FESCREEN_SetScreen(FESCREEN_MODEMENU);
                FESCREEN_SetButtonStateByName("FORWARD", FEBUTTON_PRESSED);
            } else {
                FESCREEN_NextInFlow();
            }
            break;
        }
        if (event == FEEVENT_BACK) {
            FESCREEN_PrevInFlow();
            break;
        }
        if (event == FEEVENT_QUITMODE)
            break;
        if (FESCREEN_CheckButtons(toptenbuttons) != 0)
            break;
        FESCREEN_Frame();
    }
    FESCREEN_End(); // no file is written while the frame is locked
    // A break from the loop leads here whichever way the player leaves; a layout that fails to
    // load returns earlier and saves nothing.
    LEAGUE_SaveTopTen();
    FESCREEN_Unload();
}

// The derby's results (FESCREEN_DERBYRESULT): the entrants ranked by home runs, the
// selected one's name, photo and club, and the question whether to play
// the same derby again.
#include <cstdio>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/screens/hrdpick.h"
#include "game/screens/hrdplay.h"
#include "game/screens/screens.h"
#include "game/records/gamesetup.h"
#include "game/records/gamestate.h"
#include "lib/sys/systask.h"

// Runs as one blocking loop. HRD_ResultScreen brings the shared record hrdresult up to date, packs
// the shown entrants' scores into arrays without gaps, ranks them and keeps the entrant behind
// each row in rowentry. Rows count from 1, as in the layout's element names, while the arrays
// count from 0. A regular derby takes its scores from gamestate and goes forward through the play
// again question; a tournament takes them from hrdresult and moves along the screen flow.
enum { ROWNAMEPIXELS = 160, CUEMOVE = 1005, CUEEND = 1008 };

// The null entry ends the table, since no length is passed with it.
static const FEBUTTONTABLE resultbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

// Returns the caller's buffer so that the call can stand inside another call's arguments: "HRTYPE"
// and 3 give "HRTYPE3". The buffer must hold 32 bytes, because that size is fixed here.
static char *rowname(char *name, const char *prefix, int row)
{
    snprintf(name, 32, "%s%d", prefix, row);
    return name;
}

// The score comes from the packed list but entry is an index into hrdresult; the two differ once
// an absent entrant has been skipped.
static void showrow(int row, const HRDSCORESTRUCT *score, int entry)
{
    char name[32], text[PLAYERDB_FULLNAMEBYTES];
    HRD_EntrantName(&hrdresult, entry, rowname(name, "PLAYERTEXT", row), ROWNAMEPIXELS, text);
    HRD_SetText(name, text);
    char hr[12], lng[12], avg[12], cons[12];
    HRD_ScoreTexts(score, 0, hr, lng, avg, cons);
    HRD_SetText(rowname(name, "HRTYPE", row), hr);
    HRD_SetText(rowname(name, "LNG", row), lng);
    HRD_SetText(rowname(name, "AVG", row), avg);
    HRD_SetText(rowname(name, "CONS", row), cons);
}

static void hiderow(int row)
{
    char name[32];
    for (const char *prefix : {"PLAYERTEXT", "HRTYPE", "LNG", "AVG", "CONS", "HIGHLIGHT"})
        HRD_SetText(rowname(name, prefix, row), nullptr);
}

// Goes over all rows, so the row highlighted before is hidden without being remembered. With
// nobody listed, row 1 stays selected but is not highlighted.
static void highlight(int selected, int count)
{
    char name[32];
    for (int row = 1; row <= DERBYSETUP_ENTRANTS; row++) {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, rowname(name, "HIGHLIGHT", row));
        if (e == nullptr)
            continue;
        if (row == selected && row <= count)
            FESCREEN_ShowElement(e);
        else
            FESCREEN_HideElement(e);
    }
}

// The listed entrants (present, with a player to name) and their results:
// the game state's in the regular format, the record's own (each
// entrant's best match) in the tournament format. The number listed.
static int entrantscores(int count, int tournament, int *entries, HRDSCORESTRUCT *scores)
{
    // Packs the lists: if entrants 0 and 2 of three are shown, entries becomes 0, 2 and scores[1]
    // belongs to entrant 2.
    int listed = 0;
    for (int i = 0; i < count; i++) {
        if (!HRD_EntrantShown(&hrdresult, i))
            continue;
        entries[listed] = i;
        if (tournament)
            scores[listed] = {hrdresult.homeruns[i], hrdresult.longest[i], hrdresult.streak[i], hrdresult.total[i]};
        else
            scores[listed] = {gamestate.derbyresults.homeruns[i], gamestate.derbyresults.longest[i],
                              gamestate.derbyresults.streak[i], (int32_t)gamestate.derbyresults.total[i]};
        listed++;
    }
    return listed;
}

// The derby again with the same entrants: simulated at once when the
// computer bats for all of them, else the game starts.
static void playagain(void)
{
    GAMESETUP_SetupDerby(&hrdresult);
    gamestate.play.b[PLAY_DEMOGAME] = 0;
    if (hrdcomputeronly) {
        HRD_SimulateComputerDerby();
        FESCREEN_SetFlow(derbyparkflow, 3);
    } else {
        FESCREEN_SetFlow(derbyparkflow, 4);
    }
    FESCREEN_NextInFlow();
}

void HRD_ResultScreen(int)
{
    int regular = gamestate.derbysetup.format == DERBY_REGULAR;
    // In the other cases hrdresult is used as it already stands. The copy leaves the record's own
    // home runs, longest, streak and total alone.
    if (regular && (felastscreen == 0 || (hrdcomputeronly && felastscreen == FESCREEN_DERBYCONTROLLERS))) {
        DERBYSETUPSTRUCT from = gamestate.derbysetup;
        hrdresult.rule = from.rule;
        hrdresult.count = from.count;
        hrdresult.length = from.length;
        hrdresult.format = from.format;
        for (int i = 0; i < DERBYSETUP_ENTRANTS; i++) {
            hrdresult.club[i] = from.club[i];
            hrdresult.slot[i] = from.slot[i];
            hrdresult.controller[i] = from.controller[i];
            hrdresult.flags[i] = from.flags[i];
        }
    }
    // Comes after the copy and before hrdresult.count bounds the walk that fills the fixed arrays
    // below.
    HRD_SaneRecord(&hrdresult);
    HRDSCORESTRUCT scores[DERBYSETUP_ENTRANTS];
    int entries[DERBYSETUP_ENTRANTS], order[DERBYSETUP_ENTRANTS], rowentry[DERBYSETUP_ENTRANTS];
    int count = entrantscores(regular ? hrdresult.count : (int)DERBYSETUP_ENTRANTS, !regular, entries, scores);
    HRD_RankEntrants(scores, count, order);
    // order holds places in the packed list, not entrants. With entries 0, 2, 3 and order 2, 0, 1,
    // row 1 shows entrant 3 with scores[2].
    for (int r = 0; r < count; r++)
        rowentry[r] = entries[order[r]];

    HRDPHOTOSSTRUCT photos;
    HRD_LoadPhotos(&hrdresult, &photos);
    if (!FESCREEN_Load("zhrdrslt.big", "HRDreslt.fel")) {
        // The photos are already loaded and this way out skips the cleanup at the end.
        HRD_FreePhotos(&photos);
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FESCREEN_HideElementByName("HELP");
    FESCREEN_SetFrameByName("SHAPELIST1", regular ? 2 : 3);
    if (regular)
        FESCREEN_SetButtonStateByName("BACK", 3);
    for (int row = 1; row <= DERBYSETUP_ENTRANTS; row++) {
        if (row <= count)
            showrow(row, &scores[order[row - 1]], rowentry[row - 1]);
        else
            hiderow(row);
    }
    int selected = 1;
    highlight(selected, count);
    HRD_ShowEntrant(&hrdresult, count > 0 ? rowentry[0] : -1, &photos, "LEFTNAME", "LEFTPHOTO", "LEFTTEAMNAME",
                    "LOGOLEFT");
    FELAYOUTSTRUCT *group = FELAYOUT_FindElement(felayoutroot, "STATSGROUPRIGHT");
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        int choose = selected;
        if (event == FEEVENT_UP || event == FEEVENT_DOWN) {
            int to = selected + (event == FEEVENT_UP ? -1 : 1);
            // The selection does not wrap: with four listed, down on row 4 gives 5, which only
            // sounds the cue.
            if (to >= 1 && to <= count)
                choose = to;
            else
                FESCREEN_Sound(CUEEND);
        }
        // Only a pointer that has moved may select; one resting on a row would otherwise undo each
        // move made by the up and down events.
        if (group != nullptr && FEINPUT_PointerMoved(&feinput) &&
            FEINPUT_PointerInRect(&feinput, group->x, group->y, group->width, group->height)) {
            char name[32];
            for (int row = 1; row <= count; row++) {
                FELAYOUTSTRUCT *h = FELAYOUT_FindElement(felayoutroot, rowname(name, "HIGHLIGHT", row));
                if (h != nullptr && FEINPUT_PointerInRect(&feinput, h->x, h->y, h->width, h->height))
                    choose = row;
            }
        }
        // Acting only on a change keeps pointer movement within one row from repeating the cue.
        if (choose != selected) {
            selected = choose;
            FESCREEN_Sound(CUEMOVE);
            highlight(selected, count);
            HRD_ShowEntrant(&hrdresult, rowentry[selected - 1], &photos, "LEFTNAME", "LEFTPHOTO", "LEFTTEAMNAME",
                            "LOGOLEFT");
        }
        if (event == FEEVENT_FORWARD && regular) {
            FESCREEN_Sound(CUEEND);
            if (FESCREEN_RunOverlay("PLAYAGAIN", "PLAYYES", "PLAYNO", nullptr) == 1) {
                playagain();
            } else {
                // No more derbies. The top ten comes before the main menu:
                // leaving it is what writes "topten.bin", and no other
                // screen leads there, so the results just put into the
                // table would be lost when the program ends. Its FORWARD
                // then clears the mode and opens the main mode menu.
                FESCREEN_SetFlow(derbyparkflow, 4);
                FESCREEN_SetScreen(FESCREEN_DERBYTOPTEN);
                FESCREEN_SetButtonStateByName("FORWARD", FEBUTTON_PRESSED);
            }
            break;
        }
        // Only a tournament gets here, as the regular branch above has left the loop. With no next
        // screen in the flow, the main menu follows.
        if (event == FEEVENT_FORWARD) {
            if (!FESCREEN_NextInFlow())
                HRD_ToMainMenu();
            break;
        }
        if (event == FEEVENT_BACK && !regular) {
            if (!FESCREEN_PrevInFlow())
                HRD_ToMainMenu();
            break;
        }
        if (event == FEEVENT_QUITMODE || FESCREEN_CheckButtons(resultbuttons) != 0)
            break;
        FESCREEN_Frame();
    }
    // Every break ends here, with the next screen already chosen, so the photos are freed once.
    FESCREEN_End();
    FESCREEN_Unload();
    HRD_FreePhotos(&photos);
}

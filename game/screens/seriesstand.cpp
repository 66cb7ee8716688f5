// Series mode's standings (FESCREEN_SERIESSTANDINGS) and its winner (FESCREEN_SERIESWINNER): the
// picked clubs by winning percentage with games behind and runs for and
// against, the leader once every round is played.
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/fegrid.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/season.h"
#include "game/league/seasonio.h"
#include "game/league/series.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "lib/sys/systask.h"

// Ranks the picked clubs from the win and loss bytes and the recorded runs in the series area, and
// shows the result on the standings and winner screens. SERIESFE_Standings works out the table
// anew at each call and only reads the area, so opening a screen changes no result. The standings
// grid shows all its rows, the winner screen just the first. SERIESFE_Finished decides whether
// FORWARD on the standings leads to the winner or back to play.
enum { SERIESSTANDCOLUMNS = 7, SERIESSTANDNAMEWIDTH = 150, FIGUREWIDTH = 73, NOPICK = 0xFF };

// In thousandths, rounded down: 2 wins and 1 loss give 666. The case without losses is split off
// so that a club with no games gives 0 instead of a division by zero.
static int percent(int wins, int losses)
{
    if (losses == 0)
        return wins > 0 ? 1000 : 0;
    return wins * 1000 / (wins + losses);
}

static void swaprows(SERIESROWSTRUCT *a, SERIESROWSTRUCT *b)
{
    SERIESROWSTRUCT t = *a;
    *a = *b;
    *b = t;
}

// Fills rows from the top and returns how many are valid; rows past that count are not written.
// The steps build on each other: order by percentage, games behind the first row, runs, then the
// tie-breaks that need those runs.
int SERIESFE_Standings(const uint8_t *area, SERIESROWSTRUCT rows[SERIES_PICKS])
{
    int count = 0, idle = 0, idlerow = -1;
    for (int p = 0; p < SERIES_PICKS; p++) {
        int club = area[SERIES_PICKED + p];
        // Empty slots are left out, so the count can be below SERIES_PICKS.
        if (club == NOPICK || club >= SERIES_TEAMS)
            continue;
        SERIESROWSTRUCT r{};
        r.club = club;
        r.wins = area[SERIES_WINS + club];
        r.losses = area[SERIES_LOSSES + club];
        r.percent = percent(r.wins, r.losses);
        // Below every club of a lower percentage; after those of the same.
        int at = count;
        // Inserts into rows already in order. The comparison is strict, so clubs of equal
        // percentage stay in the order of their slots.
        while (at > 0 && rows[at - 1].percent < r.percent) {
            rows[at] = rows[at - 1];
            at--;
        }
        rows[at] = r;
        count++;
    }
    // A single club that has not played yet goes to the foot.
    for (int k = 0; k < count; k++)
        if (rows[k].wins == 0 && rows[k].losses == 0) {
            idle++;
            idlerow = k;
        }
    // Moves the row down by swapping neighbours, which keeps the others in order. With two or more
    // idle clubs nothing moves, and idlerow is not used.
    if (idle == 1)
        for (int k = idlerow; k + 1 < count; k++)
            swaprows(&rows[k], &rows[k + 1]);
    // Whole games, a half being dropped: behind a leader at 2-0, a club at 1-1 is ((2 - 1) + (1 -
    // 0)) / 2 = 1 back. The first row gets 0.
    for (int k = 0; k < count; k++)
        rows[k].gamesbehind = ((rows[0].wins - rows[k].wins) + (rows[k].losses - rows[0].losses)) / 2;
    for (int block = 0; block < SERIES_BLOCKS; block++)
        for (int m = 0; m < SERIES_RECORDS; m++) {
            const uint8_t *rec = area + SERIES_BLOCKBYTES * block + SERIES_RECORDBYTES * m;
            // An empty record reads as -1 on both sides and matches no row.
            int home = (int)seasonio::get32(rec + SERIESREC_HOME), visitor = (int)seasonio::get32(rec + SERIESREC_VISITOR);
            // The two scores are stored differently: the home club's runs in bits 18-25 of the
            // flags word, the visitor's in a byte of their own.
            int homeruns = (int)(seasonio::get32(rec + SERIESREC_FLAGS) >> 18 & 0xFF), visitorruns = rec[SERIESREC_VISITORRUNS];
            for (int k = 0; k < count; k++) {
                if (rows[k].club == home) {
                    rows[k].runsfor += homeruns;
                    rows[k].runsagainst += visitorruns;
                } else if (rows[k].club == visitor) {
                    rows[k].runsfor += visitorruns;
                    rows[k].runsagainst += homeruns;
                }
            }
        }
    // Equal percentages: more runs scored first, then fewer allowed.
    for (int moved = 1; moved;) {
        moved = 0;
        for (int k = 0; k + 1 < count; k++)
            if (rows[k].percent == rows[k + 1].percent && rows[k + 1].runsfor > rows[k].runsfor) {
                // Neighbours are swapped until a pass changes nothing. Only a strictly higher
                // score swaps, so equal rows cannot trade places for ever, and the whole row moves
                // with its games behind.
                swaprows(&rows[k], &rows[k + 1]);
                moved = 1;
            }
    }
    // Runs after the first tie-break is settled and touches only rows equal in runs scored too, so
    // it cannot undo that order.
    for (int moved = 1; moved;) {
        moved = 0;
        for (int k = 0; k + 1 < count; k++)
            if (rows[k].percent == rows[k + 1].percent && rows[k + 1].runsfor == rows[k].runsfor &&
                rows[k + 1].runsagainst < rows[k].runsagainst) {
                swaprows(&rows[k], &rows[k + 1]);
                moved = 1;
            }
    }
    return count;
}

static uint8_t *seriesarea(void) { return SEASON_Header()->bytes; }

static void seriesstandfill(void)
{
    FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
    if (grid == nullptr)
        return;
    static const char *const headers[SERIESSTANDCOLUMNS] = {"TEAMS", "W", "L", "PCT", "GB", "RnFr", "RnAg"};
    FEGRID_ClearText(grid);
    SEASONFE_StandingsTextColours(grid);
    FEGRID_ResetColours(grid);
    for (int c = 0; c < SERIESSTANDCOLUMNS; c++)
        FEGRID_SetCellText(grid, 0, c, headers[c]);
    SERIESROWSTRUCT rows[SERIES_PICKS];
    int count = SERIESFE_Standings(seriesarea(), rows);
    // Row 0 holds the headers, so the club at index k goes into row k + 1.
    for (int k = 0; k < count; k++) {
        const SERIESROWSTRUCT &r = rows[k];
        int row = k + 1;
        char text[16];
        if (seriesarea()[SERIES_USERFLAGS + r.club])
            FEGRID_SetRowColour(grid, row, 0xFFFF8000u, FEGRID_MODESOLID);
        FEGRID_SetCellText(grid, row, 0, r.club < 32 ? CLUBNICKNAMETABLE[r.club] : "");
        snprintf(text, sizeof text, "%d", r.wins);
        FEGRID_SetCellText(grid, row, 1, text);
        snprintf(text, sizeof text, "%d", r.losses);
        FEGRID_SetCellText(grid, row, 2, text);
        SEASONFE_PercentText(r.percent, text);
        FEGRID_SetCellText(grid, row, 3, text);
        // The leader gets a dash; a club level with it further down shows 0.
        if (k == 0)
            snprintf(text, sizeof text, "-");
        else
            snprintf(text, sizeof text, "%d", r.gamesbehind);
        FEGRID_SetCellText(grid, row, 4, text);
        snprintf(text, sizeof text, "%d", r.runsfor);
        FEGRID_SetCellText(grid, row, 5, text);
        snprintf(text, sizeof text, "%d", r.runsagainst);
        FEGRID_SetCellText(grid, row, 6, text);
    }
    FEGRID_LayoutColumns(grid);
    grid->dirty = 1;
}

// Rounds count from 0, so the series is over when the position reaches their number: with three
// rounds, at 3. The five bits for the round are enough for the 28 rounds of eight clubs meeting
// four times.
int SERIESFE_Finished(void)
{
    const uint8_t *area = seriesarea();
    int round = (int)(seasonio::get32(area + SERIES_POSITION) & 31);
    int rounds = (int)(seasonio::get32(area + SERIES_OPTIONS) >> 10 & 0xFF);
    return round >= rounds;
}

static const FEBUTTONTABLE seriesstandstandbuttons[] = {{"STATS", FESCREEN_TEAMSTATS}, {"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void SERIESFE_StandingsScreen(int)
{
    // A failed load ends the program with status 1; the return keeps the rest from running without
    // a layout.
    if (!FESCREEN_Load("zserstnd.big", "serstand.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    if (FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "DATAGRID1")) {
        FEGRID_SetColumnWidth(grid, 0, SERIESSTANDNAMEWIDTH);
        for (int c = 1; c < SERIESSTANDCOLUMNS; c++)
            FEGRID_SetColumnWidth(grid, c, FIGUREWIDTH);
        FEGRID_SetAlignment(grid, 1);
        // Follows the setting for the whole grid, so that the names' column differs from the
        // figures.
        FEGRID_SetColumnAlignment(grid, 0, 0);
    }
    FESCREEN_SetFrameByName("MODE", SEASONFE_SERIESTITLE);
    FESCREEN_HideElementByName("HELP");
    FESCREEN_SetButtonStateByName("FORWARD", 0);
    FESCREEN_SetButtonStateByName("BACK", 3);
    // Every game is recorded where it ends (after a played game, by the
    // runner after a simulated one): recording here again would count the
    // last game twice.
    int last = FESCREEN_GetLastScreen();
    seriesstandfill();
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_QUITMODE)
            break;
        if (event == FEEVENT_FORWARD) {
            // The end of the series goes before the screen the user came from. If it is not over,
            // the day screen and the statistics lead to the day screen, anything else to the next
            // step of the flow.
            if (SERIESFE_Finished())
                FESCREEN_SetScreen(FESCREEN_SERIESWINNER);
            else if (last == FESCREEN_DAY || last == FESCREEN_TEAMSTATS)
                FESCREEN_SetScreen(FESCREEN_DAY);
            else
                FESCREEN_NextInFlow();
            break;
        }
        if (event == FEEVENT_BACK)
            if (FELAYOUTSTRUCT *back = FELAYOUT_FindElement(felayoutroot, "BACK"))
                back->pressed = 0;
        if (FESCREEN_CheckButtons(seriesstandstandbuttons) != 0)
            break;
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}

static const FEBUTTONTABLE winnerbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void SERIESFE_WinnerScreen(int)
{
    if (!SEASONFE_OpenScreen("zserwinr.big", "serwiner.fel", "FLOWTITLE", SEASONFE_SERIESTITLE))
        return;
    SERIESROWSTRUCT rows[SERIES_PICKS];
    // Without a picked club rows[0] would be unset, so the frames are left alone.
    if (SERIESFE_Standings(seriesarea(), rows) > 0) {
        FESCREEN_SetFrameByName("TEAMNAME1", rows[0].club);
        FESCREEN_SetFrameByName("LOGO", rows[0].club);
    }
    FEDRAW_MarkAllDirty();
    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_QUITMODE)
            break;
        if (event == FEEVENT_FORWARD) {
            FESCREEN_SetScreen(FESCREEN_MODEMENU);
            break;
        }
        if (event == FEEVENT_BACK) {
            // The standings are still finished when opened again, so FORWARD there returns to the
            // winner.
            FESCREEN_SetScreen(FESCREEN_SERIESSTANDINGS);
            break;
        }
        if (FESCREEN_CheckButtons(winnerbuttons) != 0)
            break;
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}

// The season standings (FESCREEN_STANDINGS): one division at a time in a grid of
// 22 columns: won and lost, games behind, the winning percentage, the
// streak, the records at home and away and those against each of the six
// divisions. Once the
// regular season is over it opens the season's end: awards and bracket.
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/season.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "lib/sys/systask.h"

// Shows one division's standings in a text grid, built from the season's team records, and decides
// which screen follows. On entry prepare works out percentages and games behind for all six
// divisions into the shared entries table. seasonstandfill then ranks the division named by
// shownleague and showndivision and rewrites the grid, so it needs prepare first and runs again
// when a division button changes the pair. Scrolling goes through a callback that moves the first
// visible column and leaves the texts alone.
enum { LEAGUES = 2, DIVISIONS = 3, SEASONSTANDSLOTS = 7, COLUMNS = 22, BODYCOLUMNS = 16, NOCLUB = -1 };

// The first club id of each division, in league order, and the end.
static const int divisionstart[LEAGUES * DIVISIONS + 1] = {0, 4, 9, 14, 19, 25, 30};
static const char *const divisionnames[DIVISIONS] = {"WEST", "CENTRAL", "EAST"};
// The heading of column 6 + c belongs to the count picked by detailcolumn[c], so both tables must
// change together: "LHOME" is column 8, c is 2, and it shows count 3.
static const char *const seasonstandheaders[COLUMNS] = {"TEAMS", "W",     "L",     "GB",    "WP",    "STRK",  "W HOME", "W ROAD",
                                             "LHOME", "L ROAD", "WvALW", "WvALC", "WvALE", "WvNLW", "WvNLC", "WvNLE",
                                             "LvALW", "LvALC", "LvALE", "LvNLW", "LvNLC", "LvNLE"};
// Columns 6-21 in TEAMDETAILSTRUCT's order.
static const int detailcolumn[BODYCOLUMNS] = {0, 1, 3, 2, 6, 5, 4, 12, 11, 10, 9, 8, 7, 15, 14, 13};

// The record is pointed at, not copied: wins and losses are read when the grid is filled, while
// percent and behind stay as prepare computed them.
struct STANDINGENTRYSTRUCT {
    const uint8_t *record; // the club's team record
    int32_t club;          // NOCLUB for an unused slot
    int32_t percent;       // thousandths
    // Doubled so that half games stay whole numbers: 3 means 1.5 games. During prepare's first
    // pass it holds wins minus losses instead.
    int32_t behind;        // twice the games behind
    int32_t rank;
};
// Divisions have four to six clubs, so at least one slot in each stays NOCLUB and loops over the
// slots must test for it.
static STANDINGENTRYSTRUCT entries[LEAGUES][DIVISIONS][SEASONSTANDSLOTS];
static int shownleague, showndivision;

// The result runs from 0 to 5 across both leagues; dividing by DIVISIONS gives the league and the
// remainder the division. Club 20 lies in 19-24, so it gives 4: league 1, division 1. An id
// outside the table gives 0.
int SEASONFE_DivisionOf(int club)
{
    for (int d = 0; d < LEAGUES * DIVISIONS; d++)
        if (club >= divisionstart[d] && club < divisionstart[d + 1])
            return d;
    return 0;
}

static void prepare(void)
{
    SEASONHEADERSTRUCT *h = SEASON_Header();
    for (int d = 0; d < LEAGUES * DIVISIONS; d++) {
        STANDINGENTRYSTRUCT *e = entries[d / DIVISIONS][d % DIVISIONS];
        // Lower than any difference of two byte counts, so the first club always replaces it.
        int best = -100000;
        for (int s = 0; s < SEASONSTANDSLOTS; s++) {
            int club = divisionstart[d] + s;
            e[s] = STANDINGENTRYSTRUCT{nullptr, NOCLUB, 0, 0, 0};
            // The slot was emptied just above, so a visit never shows stale clubs, and the next
            // division's first club is not taken in.
            if (club >= divisionstart[d + 1])
                continue;
            const uint8_t *r = SEASON_TeamRecord(h, club);
            int wins = r[TEAMRECORD_WINS], losses = r[TEAMRECORD_LOSSES];
            e[s].record = r;
            e[s].club = club;
            // Integer division cuts off rather than rounds: 4-2 gives 4000 / 6 = 666. A club
            // without a decided game gets 0, which also avoids dividing by zero.
            e[s].percent = wins + losses > 0 ? wins * 1000 / (wins + losses) : 0;
            e[s].behind = wins - losses; // the difference for now
            if (wins - losses > best)
                best = wins - losses;
        }
        // A second pass is needed because the best difference is known only after the whole
        // division is read. The gap between differences is twice the games behind: 5-2 is +3 and
        // 4-2 is +2, so the second club has 1, half a game.
        for (int s = 0; s < SEASONSTANDSLOTS; s++)
            if (e[s].club != NOCLUB)
                e[s].behind = best - e[s].behind;
    }
}

void SEASONFE_GamesBehindText(int halfgames, char text[16])
{
    if (halfgames % 2 == 0)
        snprintf(text, 16, "%d", halfgames / 2);
    else
        snprintf(text, 16, "%d.%d", halfgames / 2, 5);
}

// The zero before the point is dropped and the digits padded, so 3 becomes .003. A full 1000 has
// its own text, as the pattern would give .1000.
void SEASONFE_PercentText(int thousandths, char text[16])
{
    if (thousandths >= 1000)
        snprintf(text, 16, "1.000");
    else
        snprintf(text, 16, ".%03d", thousandths);
}

static void seasonstandfill(void)
{
    FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
    STANDINGENTRYSTRUCT *e = entries[shownleague][showndivision];
    // Display ranks: the fewest games behind first, then the better
    // percentage, then the division's own order.
    int order[SEASONSTANDSLOTS], n = 0;
    int taken[SEASONSTANDSLOTS] = {};
    for (;;) {
        int pick = -1;
        for (int s = 0; s < SEASONSTANDSLOTS; s++) {
            if (e[s].club == NOCLUB || taken[s])
                continue;
            // Both comparisons are strict, so on a full tie the earlier slot keeps its place. With
            // 3-3 and 0-0 both at 3 half games, the percentages 500 and 0 put 3-3 first.
            if (pick < 0 || e[s].behind < e[pick].behind ||
                (e[s].behind == e[pick].behind && e[s].percent > e[pick].percent))
                pick = s;
        }
        // No pick means every club is placed; n is then the number of clubs and the rows to fill.
        if (pick < 0)
            break;
        taken[pick] = 1;
        e[pick].rank = n + 1;
        order[n++] = pick;
    }
    SEASONFE_SetPictureByName("LEAGUELOGO", shownleague == 0 ? "Sal2" : "Snl2");
    SEASONFE_SetPictureByName("LEAGUE", shownleague == 0 ? "TNam" : "TNna");
    SEASONFE_SetText("DIVISIONTEXT", divisionnames[showndivision]);
    if (grid == nullptr)
        return;
    // Divisions differ in size, so without clearing, going from six clubs to four would leave two
    // old rows below the new ones.
    FEGRID_ClearText(grid);
    SEASONFE_StandingsTextColours(grid);
    FEGRID_ResetColours(grid);
    for (int c = 0; c < COLUMNS; c++)
        FEGRID_SetCellText(grid, 0, c, seasonstandheaders[c]);
    SEASONHEADERSTRUCT *h = SEASON_Header();
    for (int k = 0; k < n; k++) {
        const STANDINGENTRYSTRUCT &s = e[order[k]];
        // Row 0 holds the headings, so the club placed k goes one row lower.
        int row = k + 1;
        if (SEASON_TeamInList(h, s.club))
            FEGRID_SetRowColour(grid, row, 0xFFFF8000u, FEGRID_MODESOLID);
        char text[16];
        FEGRID_SetCellText(grid, row, 0, CLUBNICKNAMETABLE[s.club]);
        snprintf(text, sizeof text, "%d", s.record[TEAMRECORD_WINS]);
        FEGRID_SetCellText(grid, row, 1, text);
        snprintf(text, sizeof text, "%d", s.record[TEAMRECORD_LOSSES]);
        FEGRID_SetCellText(grid, row, 2, text);
        SEASONFE_GamesBehindText(s.behind, text);
        FEGRID_SetCellText(grid, row, 3, text);
        SEASONFE_PercentText(s.percent, text);
        FEGRID_SetCellText(grid, row, 4, text);
        snprintf(text, sizeof text, "%u", (unsigned)s.record[TEAMRECORD_STREAK]);
        FEGRID_SetCellText(grid, row, 5, text);
        TEAMDETAILSTRUCT detail;
        SEASON_TeamRecordDetail(s.club, &detail);
        for (int c = 0; c < BODYCOLUMNS; c++) {
            snprintf(text, sizeof text, "%u", detail.counts[detailcolumn[c]]);
            FEGRID_SetCellText(grid, row, 6 + c, text);
        }
    }
    FEGRID_LayoutColumns(grid);
    grid->dirty = 1;
}

// The slider's position makes the first body column shown: at its end the
// last columns (the losses against each division) come into view. A linked
// bar's own scrolling only brings the column into view at the right edge,
// which never reaches the columns after it.
static void seasonstandscrolled(FELAYOUTSTRUCT *, int position)
{
    FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
    if (grid == nullptr || grid->grid == nullptr)
        return;
    // The header columns stay put, so position 0 shows the first column after them. With one
    // header column, position 15 gives column 16, "LvALW", the first of the last six.
    int first = grid->headercolumns + position;
    if (first >= grid->grid->ncolumns)
        first = grid->grid->ncolumns - 1;
    // Tested after the upper limit, so a grid with few columns still never starts inside its
    // header columns.
    if (first < grid->headercolumns)
        first = grid->headercolumns;
    grid->grid->firstcolumn = static_cast<uint8_t>(first);
    grid->grid->currentcolumn = static_cast<uint8_t>(first);
    FEGRID_LayoutColumns(grid);
    grid->dirty = 1;
}

static const struct {
    const char *name;
    int league, division;
} divisionbuttons[] = {{"BUTTONALWEST", 0, 0},  {"BUTTONALCNTRL", 0, 1}, {"BUTTONALEAST", 0, 2},
                       {"BUTTONNLWEST", 1, 0},  {"BUTTONNLCNTRL", 1, 1}, {"BUTTONNLEAST", 1, 2}};

static const FEBUTTONTABLE standbuttons[] = {{"SEASONSTATS", FESCREEN_TEAMSTATS}, {"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void SEASONFE_StandingsScreen(int)
{
    if (!FESCREEN_Load("zseasta.big", "seastand.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
    if (grid != nullptr) {
        FEGRID_SetColumnWidth(grid, 0, 146);
        for (int c = 1; c < COLUMNS; c++)
            FEGRID_SetColumnWidth(grid, c, 79);
        FEGRID_SetAlignment(grid, 1);
        FEGRID_SetColumnAlignment(grid, 0, 0);
    }
    // Sixteen positions, 0 to 15, are enough to bring the last six columns into view together.
    FESCREEN_SetScrollBar("HORZSB1", BODYCOLUMNS, 0);
    FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, "HORZSB1"), seasonstandscrolled);
    prepare();
    shownleague = showndivision = 0;
    SEASONHEADERSTRUCT *h = SEASON_Header();
    // The loop does not stop at the first match, so the highest user club decides the opening
    // division: with clubs 2 and 20 it is club 20's. With no user club the first division stays.
    for (int club = 0; club < SEASONFE_CLUBS; club++)
        if (SEASON_TeamInList(h, club)) {
            int d = SEASONFE_DivisionOf(club);
            shownleague = d / DIVISIONS;
            showndivision = d % DIVISIONS;
        }
    seasonstandfill();
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        int over = SEASON_InPlayoffs();
        if (event == FEEVENT_FORWARD) {
            if (over) {
                FESCREEN_SetFlow(seasonendflow, 1);
                FESCREEN_NextInFlow();
            } else {
                FESCREEN_SetScreen(FESCREEN_DAY);
            }
            break;
        }
        // Once the regular season is over BACK is ignored and the loop goes on; only FORWARD or a
        // button of the table leaves.
        if (event == FEEVENT_BACK && !over) {
            FESCREEN_SetScreen(FESCREEN_DAY);
            break;
        }
        if (FESCREEN_CheckButtons(standbuttons) != 0)
            break;
        // Pressing the button of the division already shown makes no sound and refills nothing.
        for (const auto &b : divisionbuttons)
            if (FESCREEN_IsPressedByName(felayoutroot, b.name) &&
                (b.league != shownleague || b.division != showndivision)) {
                FESCREEN_Sound(FESOUND_CONFIRM);
                shownleague = b.league;
                showndivision = b.division;
                seasonstandfill();
            }
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}

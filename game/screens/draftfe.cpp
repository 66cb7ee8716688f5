// The draft screen (FESCREEN_DRAFT): the current team's needs rows and picks,
// the pool fitting the chosen row, the log of the computer's picks, and
// the questions of a draft (live or not, the cap, leaving unfinished).
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/season.h"
#include "game/league/series.h"
#include "game/league/settings.h"
#include "game/league/league.h"
#include "game/league/statfmt.h"
#include "game/league/stats.h"
#include "game/screens/draft.h"
#include "game/screens/draftorder.h"
#include "game/screens/screens.h"
#include "game/screens/trade.h"
#include "lib/sys/systask.h"

// Runs a draft from setup to completion in one frame loop, which turns input into picks and lets
// the computer pick for teams no user controls. begin() settles who drafts and in what order and
// hands that to DRAFT_Begin(). From then on the callbacks and the loop share draftteams,
// draftstate and draftsubset. After a change of current team or needs row, the pool has to be
// rebuilt with DRAFT_BuildSubset() before fill() redraws the grids. The statics here hold the
// rest: the log, the statistics windows and which overlays are up.
enum { LOGROWS = 10 };

// Indexed by the absolute needs row, needstop plus the row on the grid: 0 reads "C", 17 "CL" and
// 24 "UT". The same index addresses a team's rows, slots and grades.
static const char *const needslabels[DRAFT_ROUNDS] = {
    "C", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "SP", "SP", "SP", "SP", "RP",
    "RP", "RP", "RP", "RP", "CL", "C", "CI", "MI", "OF", "OF", "OF", "UT"};

// Reset only by begin(), so coming back from the player statistics after the end doesn't raise the
// notice again.
static int completed;  // the completion notice was shown
// The log of announced picks, the newest last. Each line is the
// announcement in three cells, since one cell holds 39 characters: the
// club, "draft" with the position, the player.
enum { LOGCLUB, LOGPOSITION, LOGPLAYER, LOGCELLS };
// The player column's 170 leaves some room over the 160 that announce() fits a name to.
static const int logwidths[LOGCELLS] = {110, 175, 170};
static char drafted[LOGROWS][LOGCELLS][FEGRID_TEXTBYTES];
// Lines of drafted in use, 0 to LOGROWS. Until the log is full it is also the index of the next
// line.
static int loglines;
static int announcing; // the announcement of the computer's picks is up
static int finishing;  // the computer finishes the draft (OVERLAY9 is up)

// The statistics the grids' last two columns slide over, one column a
// step: the trade screen's pages in order, then the weeks.
enum { STATCOLUMNS = 23, STATWINDOWS = STATCOLUMNS - 1 };
// The column is the number STATFMT_FormatColumn() takes, not the position in this table: HR stands
// at position 1 but is column 3. The order of the entries alone decides the order of sliding.
static const struct {
    const char *title;
    int column;
} statcolumns[STATCOLUMNS] = {
    {"BA", 0},   {"HR", 3},   {"RBI", 4},  {"AB", 2},   {"HITS", 9}, {"2B", 6},   {" 3B", 7},  {"OBP", 13},
    {" R ", 8},  {"SLG", 14}, {" G ", 1},  {"BoB", 16}, {"SB", 10},  {"CS", 11},  {" W ", 31}, {" L ", 32},
    {"SV", 37},  {"BSV", 38}, {" IP", 36}, {"ERA", 34}, {"GP", 35},  {" K ", 39}, {"Wks", 41}};
// Each grid's window: 0 the team's picks, 1 the pool (0..21). They
// survive a visit to the player statistics.
static int statwindow[2];

// A team set to automatic is no user's team here even if a user manages it. That is how NO to the
// live question, and SOB2, hand the remaining picks to the computer.
static int isuser(int t) { return draftteams[t].kind == DRAFT_LIVE && !draftteams[t].computer; }
// The lists can be looked through on a user's turn, and by anyone once the
// draft is complete (the shown team's picks, whoever drafted them); only
// a user's turn picks.
static int browsable(int t) { return isuser(t) || DRAFT_AllDone(); }

// The drafting teams in pick order and which of them users manage.
static void begin(void)
{
    // users has to start as zeros, because the season branch below ORs its matches into it.
    int32_t teams[DRAFT_TEAMS], users[DRAFT_TEAMS] = {};
    int count = 0, series = FEFLOWLIST == seriesflow;
    // An order stored by the draft order screen goes before both defaults. Its unused places hold
    // -1, which ends the copy, so an order of four teams gives a count of 4.
    if (gamesettings.reserved106) {
        for (int i = 0; i < draftorderplaces && i < DRAFT_TEAMS && DRAFTORDER[i] >= 0; i++)
            teams[count++] = DRAFTORDER[i];
    } else if (series) {
        // There is room for eight clubs, so TRADE_SeriesUsers() must not yield more.
        int ids[8];
        count = TRADE_SeriesUsers(ids);
        for (int i = 0; i < count; i++)
            teams[i] = ids[i];
    } else {
        for (int i = 0; i < DRAFT_TEAMS; i++)
            teams[count++] = i;
    }
    const SEASONHEADERSTRUCT *h = SEASON_Header();
    for (int t = 0; t < count; t++) {
        // The series flags are indexed by club, so a number outside 0 to 29 has to be stopped
        // before the read. A season header lists club numbers instead, and there each entry is
        // compared with the team.
        if (series)
            users[t] = teams[t] >= 0 && teams[t] < 30 && h->bytes[SERIES_USERFLAGS + teams[t]] != 0;
        else
            for (int i = 0; i < SEASON_USERTEAMS; i++)
                users[t] |= h->bytes[SEASONHDR_USERTEAMS + i] == teams[t];
    }
    // users runs parallel to teams: users[t] belongs to the club in place t of the order, not to
    // club number t.
    DRAFT_Begin(teams, count, users, series);
    completed = 0;
    loglines = 0;
}

// A player's last-season statistics in the window's two columns: the
// pitching totals of a pitcher, else his batting.
static void statcells(FELAYOUTSTRUCT *g, int k, int row, int slot, int window)
{
    PLAYERCARDSTRUCT card;
    LEAGUE_GetPlayerCard(row, slot, &card);
    // The position decides which totals are loaded. The other struct stays uninitialised, which is
    // why the formatting call below gets a null pointer in its place.
    int pitcher = PLAYERDB_CardField(&card, CARD_POSITION) == 1;
    BATSTATSTRUCT batting;
    PITCHSTATSTRUCT pitching;
    if (pitcher)
        LEAGUE_GetPitchingTotals(row, slot, &pitching, 1);
    else
        LEAGUE_GetBattingTotals(row, slot, &batting, 1);
    for (int c = 0; c < 2; c++) {
        char value[STATFMT_TEXTBYTES] = "";
        STATFMT_FormatColumn(value, statcolumns[window + c].column, pitcher ? nullptr : &batting,
                             pitcher ? &pitching : nullptr, &card, nullptr, pitcher ? SPLIT_PITCHING : SPLIT_BATTING);
        // Cells 0 to 2 hold position, name and grade, so the two statistics go to cells 3 and 4.
        // Window 5, for example, shows table entries 5 and 6, the 2B and 3B columns.
        FEGRID_SetCellText(g, k, 3 + c, value);
    }
}

static void statheaders(void)
{
    // TEXT1 goes with window 0, the team's picks, and TEXT4 with window 1, the pool. At window 0
    // of the table the text reads "PTS  BA  HR", with PTS for the column of grades.
    static const char *const headers[2] = {"TEXT1", "TEXT4"};
    char text[48];
    for (int w = 0; w < 2; w++) {
        snprintf(text, sizeof text, "%s  %s  %s", "PTS", statcolumns[statwindow[w]].title,
                 statcolumns[statwindow[w] + 1].title);
        FELAYOUT_SetText(SCREENS_Find(headers[w]), text);
    }
}

// Redraws grids, headings, cap room and scroll bars from the current team's state and changes none
// of that state, so callers set the state first. With no teams it does nothing.
static void fill(void)
{
    if (draftstate.count <= 0)
        return;
    const DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
    char text[48];
    FESCREEN_SetFrameByName("SHAPELIST2", d.team);
    FESCREEN_SetFrameByName("SHAPELIST3", d.team);
    FESCREEN_SetFrameByName("SHAPELIST4", d.needstop + d.needsrow);
    FESCREEN_SetFrameByName("SHAPELIST5", d.needstop + d.needsrow);
    // The round follows the last team in the order: once that team has three picks the screen says
    // 4, whatever the teams before it have.
    snprintf(text, sizeof text, "%i", draftteams[draftstate.count - 1].picks + 1);
    FELAYOUT_SetText(SCREENS_Find("ROUND"), text);
    snprintf(text, sizeof text, "%i", d.room);
    FELAYOUT_SetText(SCREENS_Find("SALARYCAPNUM"), text);
    if (FELAYOUTSTRUCT *g = SCREENS_Find("DATAGRID2")) {
        FEGRID_ClearText(g);
        FEGRID_ResetColours(g);
        for (int k = 0; k < DRAFT_SHOWN; k++) {
            int r = d.needstop + k;
            // Near the end of the list the grid can have rows left over; they stay blank from the
            // clearing above.
            if (r >= DRAFT_ROUNDS)
                break;
            FEGRID_SetCellText(g, k, 0, needslabels[r]);
            if (d.rows[r] != DRAFT_EMPTY && DRAFT_ShowsPickedPositions(&d)) {
                // A pitcher the computer put into the 2B row reads "P", not "2B".
                PLAYERCARDSTRUCT card;
                LEAGUE_GetPlayerCard(d.rows[r], d.slots[r], &card);
                FEGRID_SetCellText(g, k, 0, FETEXT_Get(170 + PLAYERDB_CardField(&card, CARD_POSITION)));
            }
            if (d.rows[r] != DRAFT_EMPTY) {
                char name[PLAYERDB_FULLNAMEBYTES], fitted[PLAYERDB_FULLNAMEBYTES];
                LEAGUE_GetPlayerName(d.rows[r], d.slots[r], name);
                // 120 is also the width DRAFT_Screen() gives this grid's name column, so the two
                // change together. The pool's 125 further down is paired in the same way.
                STATFMT_FitName(fitted, name, 120);
                FEGRID_SetCellText(g, k, 1, fitted);
                snprintf(text, sizeof text, "%i", d.grades[r]);
                FEGRID_SetCellText(g, k, 2, text);
                statcells(g, k, d.rows[r], d.slots[r], statwindow[0]);
            }
            // needsrow counts from the top of the visible part, as k does, so needstop doesn't
            // enter the comparison. The OR forces the top byte of the grid's colour to FF.
            if (k == d.needsrow)
                FEGRID_SetRowColour(g, k, g->gridcoloura | 0xFF000000u, FEGRID_MODESOLID);
        }
        g->dirty = 1;
    }
    if (FELAYOUTSTRUCT *g = SCREENS_Find("DATAGRID1")) {
        FEGRID_ClearText(g);
        FEGRID_ResetColours(g);
        // Without a subset the loop body doesn't run and the grid is left cleared.
        for (int k = 0; draftsubset != nullptr && k < DRAFT_SHOWN; k++) {
            int i = d.pooltop + k;
            if (i >= draftsubset->count)
                break;
            PLAYERCARDSTRUCT card;
            LEAGUE_GetPlayerCard(draftsubset->rows[i], draftsubset->slots[i], &card);
            FEGRID_SetCellText(g, k, 0, FETEXT_Get(170 + PLAYERDB_CardField(&card, CARD_POSITION)));
            char name[PLAYERDB_FULLNAMEBYTES], fitted[PLAYERDB_FULLNAMEBYTES];
            LEAGUE_GetPlayerName(draftsubset->rows[i], draftsubset->slots[i], name);
            STATFMT_FitName(fitted, name, 125);
            FEGRID_SetCellText(g, k, 1, fitted);
            snprintf(text, sizeof text, "%i", draftsubset->grades[i]);
            FEGRID_SetCellText(g, k, 2, text);
            statcells(g, k, draftsubset->rows[i], draftsubset->slots[i], statwindow[1]);
            if (k == d.poolrow)
                FEGRID_SetRowColour(g, k, g->gridcoloura | 0xFF000000u, FEGRID_MODESOLID);
        }
        g->dirty = 1;
    }
    if (FELAYOUTSTRUCT *g = SCREENS_Find("DATAGRID3")) {
        FEGRID_ClearText(g);
        for (int k = 0; k < loglines; k++)
            for (int c = 0; c < LOGCELLS; c++)
                FEGRID_SetCellText(g, k, c, drafted[k][c]);
        g->dirty = 1;
    }
    statheaders();
    FESCREEN_SetScrollBar("VERTSB1", DRAFT_ROUNDS, d.needstop + d.needsrow);
    int subset = draftsubset != nullptr ? draftsubset->count : 0;
    // An empty or absent pool still gives the bar a range of 1 instead of 0.
    FESCREEN_SetScrollBar("VERTSB2", subset > 1 ? subset : 1, d.pooltop + d.poolrow);
    FEDRAW_MarkAllDirty();
}

// VERTSB1 selects the needs row, VERTSB2 the pool row (a user's team only).
static void needsbar(FELAYOUTSTRUCT *, int p)
{
    // This also lets a completed draft be scrolled, whoever manages the team on show.
    if (draftstate.count <= 0 || !browsable(draftstate.current))
        return;
    DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
    int before = d.needstop + d.needsrow;
    DRAFT_ShowRow(p, DRAFT_ROUNDS, &d.needstop, &d.needsrow);
    // DRAFT_ShowRow() moves top and row through the pointers, so the old absolute row tells
    // whether the selection really changed. Only then is the pool rebuilt and sent to its top,
    // since the old pool position belonged to another list.
    if (d.needstop + d.needsrow != before) {
        d.pooltop = d.poolrow = 0;
        DRAFT_BuildSubset(d.needstop + d.needsrow);
    }
    fill();
}

static void poolbar(FELAYOUTSTRUCT *, int p)
{
    if (draftstate.count <= 0 || !browsable(draftstate.current) || draftsubset == nullptr)
        return;
    DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
    // Only the lit player changes here. The needs row stays the same, so the subset still fits and
    // isn't rebuilt.
    DRAFT_ShowRow(p, draftsubset->count, &d.pooltop, &d.poolrow);
    fill();
}

// The announcement of the computer's picks: up while the computer teams of
// a live draft pick, down when a user's turn comes.
static void showannouncement(const char *text)
{
    FELAYOUTSTRUCT *o = SCREENS_Find("OVERLAY3");
    if (o == nullptr)
        return;
    FELAYOUT_SetText(FELAYOUT_FindElement(o->child, "NOTICETEXT"), text);
    // While the overlay stays up, later picks only replace its text.
    if (!announcing)
        FESCREEN_ShowElementByName("OVERLAY3");
    announcing = 1;
    FEDRAW_MarkAllDirty();
}

static void hideannouncement(void)
{
    // The loop calls this on every pass of a user's turn; without the early return each call would
    // mark the whole screen dirty.
    if (!announcing)
        return;
    FESCREEN_HideElementByName("OVERLAY3");
    announcing = 0;
    FEDRAW_MarkAllDirty();
}

// The log of announced picks, the newest last, scrolling after ten.
static void announce(int t, int group)
{
    const DRAFTTEAMSTRUCT &d = draftteams[t];
    int r = -1;
    for (int k = 0; k < DRAFT_ROUNDS; k++)
        if (d.rows[k] != DRAFT_EMPTY)
            r = k; // the last filled row holds the newest pick
    (void)group;
    if (r < 0)
        return;
    char name[PLAYERDB_FULLNAMEBYTES], fitted[PLAYERDB_FULLNAMEBYTES];
    LEAGUE_GetPlayerName(d.rows[r], d.slots[r], name);
    STATFMT_FitName(fitted, name, 160);
    if (loglines == LOGROWS) {
        memmove(drafted[0], drafted[1], sizeof drafted[0] * (LOGROWS - 1));
        loglines--;
    }
    char (&line)[LOGCELLS][FEGRID_TEXTBYTES] = drafted[loglines++];
    snprintf(line[LOGCLUB], sizeof line[LOGCLUB], "%s", CLUBNICKNAMETABLE[d.team]);
    snprintf(line[LOGPOSITION], sizeof line[LOGPOSITION], "draft %s", FETEXT_Get(DRAFT_PlanText(group)));
    snprintf(line[LOGPLAYER], sizeof line[LOGPLAYER], "%s", fitted);
    // Exactly large enough: three cells of at most 39 characters, two spaces and the terminator
    // make 120 bytes, the size of three 40-byte cells.
    char text[3 * FEGRID_TEXTBYTES];
    snprintf(text, sizeof text, "%s %s %s", line[LOGCLUB], line[LOGPOSITION], line[LOGPLAYER]);
    showannouncement(text);
}

static void refusal(int result)
{
    // A result without an entry here passes silently, with neither sound nor overlay.
    static const struct {
        int result;
        const char *overlay, *button;
    } overlays[] = {{DRAFT_FILLED, "OVERLAY4", "OKAYBUTTON"}, {DRAFT_NOTOPEN, "OVERLAY6", "OKAYBUTT"},
                    {DRAFT_OVERCAP, "OVERLAY7", "OKBUTT"}};
    for (const auto &o : overlays)
        if (o.result == result) {
            FESCREEN_Sound(result == DRAFT_FILLED ? FESOUND_CANCEL : FESOUND_CONFIRM);
            // This notice quotes the team's allowance, so the number has to be in place before the
            // overlay runs.
            if (result == DRAFT_OVERCAP) {
                char text[16];
                snprintf(text, sizeof text, "%i", DRAFT_Allowance(&draftteams[draftstate.current]));
                FELAYOUT_SetText(SCREENS_Find("POINTSTEXT"), text);
            }
            FESCREEN_RunOverlay(o.overlay, o.button, nullptr, nullptr);
        }
}

static void needshit(FELAYOUTSTRUCT *e)
{
    int row, column;
    if (!FEGRID_CellAtPointer(e, &row, &column) || draftstate.count <= 0 || !browsable(draftstate.current))
        return;
    DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
    // The row counts from the visible top, so it becomes an absolute row only with needstop added,
    // and that sum can lie past the last needs row.
    if (d.needstop + row >= DRAFT_ROUNDS)
        return;
    // A click on the row already lit leaves the pool where the user has scrolled it.
    if (row != d.needsrow) {
        d.needsrow = row;
        d.pooltop = d.poolrow = 0;
        DRAFT_BuildSubset(d.needstop + row);
        FESCREEN_Sound(FESOUND_MOVE);
    }
    fill();
}

static void poolhit(FELAYOUTSTRUCT *e)
{
    int row, column;
    // Stricter than needshit(): being allowed to browse isn't enough, because a click here can
    // draft a player.
    if (!FEGRID_CellAtPointer(e, &row, &column) || draftstate.count <= 0 || !isuser(draftstate.current))
        return;
    DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
    if (draftsubset == nullptr || d.pooltop + row >= draftsubset->count)
        return;
    // The first click on a row only lights it, and a click on the lit row drafts. With row 0 lit,
    // clicking row 3 moves the light, and clicking it again picks pool entry pooltop + 3.
    if (row != d.poolrow) {
        d.poolrow = row;
        FESCREEN_Sound(FESOUND_MOVE);
        fill();
        return;
    }
    int result = DRAFT_Pick(draftstate.current, d.pooltop + row);
    // A refused pick leaves the turn with the same team, so only the notice and a redraw follow.
    if (result != DRAFT_PICKED) {
        refusal(result);
        fill();
        return;
    }
    d.picked = 1;
    FESCREEN_Sound(FESOUND_CONFIRM);
    int next = DRAFT_NextTeam(draftstate.current);
    // On a negative answer the turn isn't passed on and the current team stays on show.
    if (next >= 0)
        draftstate.current = next;
    // d still refers to the team that has just picked, so the rebuild takes its needs row from the
    // team that is current now.
    DRAFTTEAMSTRUCT &n = draftteams[draftstate.current];
    DRAFT_BuildSubset(n.needstop + n.needsrow);
    fill();
}

// Leaving an unfinished draft asks first; YES forgets it.
static int leaveunfinished(void)
{
    FESCREEN_Sound(FESOUND_CONFIRM);
    // A return of 1 means the pool has been given up, so the caller has to leave the screen at
    // once. Any answer but YES keeps the draft and returns 0.
    if (FESCREEN_RunOverlay("OVERLAY5", "YESBUTTON", "NOBUTTON", nullptr) != 1)
        return 0;
    DRAFT_FreePool();
    return 1;
}

static const FEBUTTONTABLE draftbuttons[] = {{nullptr, 0}};

// Prepares the layout, asks the questions of a new draft and then loops until the user goes
// elsewhere. Each way out of the loop is a break, so that FESCREEN_End() and FESCREEN_Unload() run
// last.
void DRAFT_Screen(int)
{
    if (!FESCREEN_Load("zdraft.big", "draft.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    // Coming back from the player statistics with the pool still there resumes the draft. Starting
    // anew would throw away the picks and ask the questions again.
    int returning = FESCREEN_GetLastScreen() == FESCREEN_PLAYERSTATS && draftpool != nullptr;
    for (const char *name : {"DATAGRID1", "DATAGRID2", "DATAGRID3"})
        if (FELAYOUTSTRUCT *g = SCREENS_Find(name))
            for (int c = 0; c < 5 && g->grid != nullptr && c < g->grid->ncolumns; c++) // the log has three
                FEGRID_SetColumnTextColour(g, c, 0xFFFFFFFFu, 0xFF000000u);
    if (FELAYOUTSTRUCT *g = SCREENS_Find("DATAGRID2")) {
        static const int widths[5] = {40, 120, 30, 37, 37};
        for (int c = 0; c < 5; c++)
            FEGRID_SetColumnWidth(g, c, widths[c]);
        g->activate = needshit;
    }
    if (FELAYOUTSTRUCT *g = SCREENS_Find("DATAGRID1")) {
        static const int widths[5] = {30, 125, 35, 37, 37};
        for (int c = 0; c < 5; c++)
            FEGRID_SetColumnWidth(g, c, widths[c]);
        g->activate = poolhit;
    }
    if (FELAYOUTSTRUCT *g = SCREENS_Find("DATAGRID3"))
        for (int c = 0; c < LOGCELLS; c++)
            FEGRID_SetColumnWidth(g, c, logwidths[c]);
    FELAYOUT_SetChangeCallback(SCREENS_Find("VERTSB1"), needsbar);
    FELAYOUT_SetChangeCallback(SCREENS_Find("VERTSB2"), poolbar);
    // The layout has just been loaded afresh, so these flags must not carry over from the previous
    // visit.
    announcing = finishing = 0;
    FESCREEN_SetFlowTitle("SHAPELIST1");
    if (!returning) {
        statwindow[0] = statwindow[1] = 0;
        begin();
        fill(); // the draft as it starts behind the questions
        int users = 0;
        // Counts the teams a user manages. With none, the live question is skipped, as nobody
        // would pick by hand.
        for (int t = 0; t < draftstate.count; t++)
            users += !draftteams[t].computer;
        if (FEFLOWLIST == seriesflow) {
            FESCREEN_Sound(FESOUND_CONFIRM);
            // On this screen career decides whether the salary cap elements show. A series sets it
            // from the answer here, while other flows keep the value they came with.
            gamesettings.career = FESCREEN_RunOverlay("OVERLAY2", "YESBUTTON", "NOBUTTON", nullptr) == 1;
        }
        if (users > 0) {
            FESCREEN_Sound(FESOUND_CONFIRM);
            // Any answer but YES makes every team automatic, the users' own included, and the loop
            // below then drafts for them all.
            if (FESCREEN_RunOverlay("OVERLAY1", "YESBUTTON", "NOBUTTON", nullptr) != 1)
                for (int t = 0; t < draftstate.count; t++)
                    draftteams[t].kind = DRAFT_AUTOMATIC;
        }
    }
    // Needed on each entry, a resumed draft included, since the hiding applies to the layout just
    // loaded.
    if (!gamesettings.career)
        for (const char *name : {"RECT4", "SALARYCAP", "SALARYCAPNUM"})
            FESCREEN_HideElementByName(name);
    fill();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        // A draft without teams counts as done, so FORWARD leaves without a question and without
        // DRAFT_Complete().
        int done = draftstate.count == 0 || DRAFT_AllDone();
        if (event == FEEVENT_FORWARD) {
            if (done) {
                FESCREEN_Sound(FESOUND_CONFIRM);
                if (draftstate.count > 0)
                    DRAFT_Complete();
                DRAFT_FreePool();
                FESCREEN_NextInFlow();
                break;
            }
            if (leaveunfinished()) {
                FESCREEN_NextInFlow();
                break;
            }
        }
        if (event == FEEVENT_BACK && leaveunfinished()) {
            FESCREEN_PrevInFlow();
            break;
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "SETUP") && leaveunfinished()) {
            FESCREEN_SetScreen(FESCREEN_MODEMENU);
            break;
        }
        (void)draftbuttons;
        if (FESCREEN_IsPressedByName(felayoutroot, "SOB1") && draftsubset != nullptr && draftstate.count > 0) {
            const DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
            int i = d.pooltop + d.poolrow;
            // An empty subset has no lit player to hand over, so the button then does nothing.
            // Otherwise the screen is left with the pool kept, which is what lets the next entry
            // resume.
            if (i < draftsubset->count) {
                fehandover.team = draftsubset->rows[i];
                fehandover.player = draftsubset->slots[i];
                fehandover.statsreturn = FESCREEN_DRAFT;
                FESCREEN_SetScreen(FESCREEN_PLAYERSTATS);
                break;
            }
        }
        // The statistics windows: BUTTON5/6 the team's grid, BUTTON7/8 the
        // pool's, back and forward, wrapping.
        for (int b = 0; b < 4; b++) {
            static const char *const steps[4] = {"BUTTON5", "BUTTON6", "BUTTON7", "BUTTON8"};
            if (!FESCREEN_IsPressedByName(felayoutroot, steps[b]))
                continue;
            // b / 2 chooses the window. Adding 21 before the remainder is one step back that never
            // goes negative: 0 becomes 21, and a step forward from 21 gives 0. The window may not
            // pass 21, because the column after it is read too.
            int &w = statwindow[b / 2];
            w = (w + (b % 2 ? 1 : STATWINDOWS - 1)) % STATWINDOWS;
            FESCREEN_Sound(FESOUND_CHANGE);
            fill();
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "HELP")) {
            FESCREEN_Sound(FESOUND_CONFIRM);
            FESCREEN_RunOverlay("HELPOVERLAY", "OKBUTTON", nullptr, nullptr);
            FESCREEN_Sound(FESOUND_CLOSE);
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "SOB2") && !completed && !done && !finishing) {
            // Every team the computer's from here; OVERLAY9 stays up while
            // it drafts, a pick a frame, until the completion notice.
            for (int t = 0; t < draftstate.count; t++) {
                DRAFTTEAMSTRUCT &d = draftteams[t];
                d.kind = DRAFT_AUTOMATIC;
                // Selects the team's first empty needs row and brings it into view; a team with no
                // empty row keeps its selection.
                for (int r = 0; r < DRAFT_ROUNDS; r++)
                    if (d.rows[r] == DRAFT_EMPTY) {
                        DRAFT_ShowRow(r, DRAFT_ROUNDS, &d.needstop, &d.needsrow);
                        break;
                    }
            }
            hideannouncement();
            // With every team automatic the picks now come from the computer's turn below. The
            // flag keeps a second press from starting this again and tells the end to take
            // OVERLAY9 down.
            finishing = 1;
            FESCREEN_Sound(FESOUND_CONFIRM);
            FESCREEN_ShowElementByName("OVERLAY9");
            FEDRAW_MarkAllDirty();
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "SOB3")) {
            hideannouncement();
            if (finishing)
                FESCREEN_HideElementByName("OVERLAY9");
            finishing = 0;
            begin();
            fill();
        }
        // At most one computer pick is made in a pass, so FESCREEN_Frame() runs between one pick
        // and the next.
        if (!done && draftstate.count > 0) {
            int t = draftstate.current;
            if (isuser(t))
                hideannouncement();
            if (!isuser(t)) {
                // picks stands for the round about to be drafted, so it is read before
                // DRAFT_ComputerPick() can change the team.
                int group = PLAYERDB_DraftRoundPosition(draftteams[t].team, draftteams[t].picks);
                // An automatic team's pick goes unannounced; only a turn
                // that places nobody ends a team.
                if (DRAFT_ComputerPick(t) == DRAFT_PICKED) {
                    if (draftteams[t].kind == DRAFT_LIVE)
                        announce(t, group);
                } else if (!draftteams[t].done && draftteams[t].picks < DRAFT_ROUNDS) {
                    draftteams[t].done = 1;
                }
                int next = DRAFT_NextTeam(t);
                if (next >= 0)
                    draftstate.current = next;
                DRAFTTEAMSTRUCT &n = draftteams[draftstate.current];
                DRAFT_BuildSubset(n.needstop + n.needsrow);
                fill();
            }
        } else if (done && !completed && draftstate.count > 0) {
            // Set before the notice runs, so it comes once for each begin().
            completed = 1;
            hideannouncement();
            if (finishing)
                FESCREEN_HideElementByName("OVERLAY9");
            finishing = 0;
            // Shows the first managed team in pick order. When the computer has them all, the team
            // that was current stays.
            for (int t = 0; t < draftstate.count; t++)
                if (!draftteams[t].computer) {
                    draftstate.current = t;
                    break;
                }
            // The pool now lists the last row's players: the needs list
            // shows that row lit, scrolled to it, and the pool its top.
            DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
            DRAFT_ShowRow(DRAFT_ROUNDS - 1, DRAFT_ROUNDS, &d.needstop, &d.needsrow);
            d.pooltop = d.poolrow = 0;
            DRAFT_BuildSubset(DRAFT_ROUNDS - 1);
            fill();
            FESCREEN_Sound(FESOUND_CONFIRM);
            FESCREEN_SetButtonStateByName("DONEBUTT", FEBUTTON_HIGHLIGHT);
            FESCREEN_RunOverlay("OVERLAY8", "DONEBUTT", nullptr, nullptr);
        }
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}

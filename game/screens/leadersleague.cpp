// The league leaders screen (FESCREEN_LEAGUELEADERS): the 30 best players of one league or
// both in a chosen category, or the 30 clubs ordered by it, eight of the 19
// categories at a time, this season or last. It changes nothing but the
// next screen.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/fe/leaders.h"
#include "game/league/clubs.h"
#include "game/league/league.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/league/leaders.h"
#include "game/screens/screens.h"
#include "lib/sys/systask.h"

// The screen's whole state sits in one static board, and the grid is only a window onto it. Button
// presses and header clicks change a field of the board and call rebuild, which ranks players or
// clubs again and ends in fillgrid; the scroll callbacks move the window and call fillgrid alone.
// Club figures pass through LEADERS_ClubValue, LEADERS_SortClubs and LEADERS_ClubText, while the
// player ranking comes from LEADERS_PlayerLeaders. The board must be cleared and the view set
// before the first rebuild.
enum {
    LEADERSLEAGUECATEGORIES = 19,
    SHOWNCATEGORIES = 8,
    SHOWNROWS = 15,
    LEADERSLEAGUESLOTS = 25,
    ERACOLUMN = 34,
};

// The place in this table is the category index that board.sort, board.firstcategory and
// board.clubvalues use; the number inside an entry is the stat column that the value functions
// take. The two differ: OBP is category 3 but column 13.
const LEADERCATEGORYSTRUCT LEADERS_LEAGUECATEGORY[LEADERSLEAGUECATEGORIES] = {
    {0, "BA"},  {3, "HR"},  {4, "RBI"}, {13, "OBP"}, {10, "SB"},  {11, "CS"}, {6, "2B"},
    {7, "3B"},  {9, "H"},   {8, "R"},   {16, "BoB"}, {15, "TB"},  {34, "ERA"}, {31, "W"},
    {37, "SV"}, {39, "K"},  {36, "IP"}, {49, "CG"},  {50, "SHUT"},
};

// The clubs' short texts of the player list.
static const char *const CLUBTEXT[LEAGUE_CLUBS] = {
    "P.ALDER", "R.MESA",  "GLENHVN", "SALTMSH", "IRONDL",  "MILLBRK", "N.PRAIR", "LAKESHR", "COPPERH", "BAYPORT",
    "KINGSBR", "ASHFORD", "HOLLOWY", "N.CALDR", "SUNDOWN", "CLOUDPK", "DRYCRK",  "V.ROSA",  "SEACLIF", "GRAINVL",
    "RIVERMT", "OAKHRST", "STONEBR", "PRAIR.C", "F.DUNMR", "EASTWCK", "HALCYON", "BRIGHTW", "QUARRYP", "WESTONV"};

// A club's ERA is its staff's: the earned runs and the outs of all its
// pitchers together, as its pitching line reads. (Averaging the pitchers'
// own ERAs, or their inverses, let one reliever's 81.00 in two outs rank a
// staff of 5.46 with the worst and print 13.89 for it.) The value orders
// the clubs, the lower ERA higher: INT32_MAX less the ERA in 16.16; 0 for
// a club whose pitchers have got nobody out.
static int32_t clubera(int club, int last)
{
    // The sums are 64-bit because earned * 27 * 65536 would pass the 32-bit range from 1214 earned
    // runs on.
    int64_t earned = 0, outs = 0;
    for (int slot = 0; slot < LEADERSLEAGUESLOTS; slot++) {
        if (LEAGUE_GetRosterPlayer(club, slot) < 0)
            continue;
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(club, slot, &card);
        if (PLAYERDB_CardField(&card, CARD_POSITION) != POS_P)
            continue;
        PITCHSTATSTRUCT pitching;
        LEAGUE_GetPitchingTotals(club, slot, &pitching, last);
        earned += STATS_GetPitching(&pitching, 55, SPLIT_PITCHING);
        outs += STATS_GetPitching(&pitching, 54, SPLIT_PITCHING);
    }
    if (outs <= 0)
        return 0;
    // Four earned runs in 27 outs give 4 * 27 * 65536 / 27 = 262144, which is 4.00 in 16.16, and
    // the result is 2147221503. The cap at INT32_MAX - 1 keeps even a huge ERA at 1 or more, so 0
    // stays reserved for a staff without outs.
    int64_t era = std::min<int64_t>(earned * 27 * 65536 / outs, INT32_MAX - 1);
    return static_cast<int32_t>(INT32_MAX - era);
}

// Adds up one column over the club's hitters, or over its pitchers from column 31 on, and turns
// the sum into a mean for the rate columns. The result is a sort key as well as a figure: higher
// ranks above, which is why the ERA takes its own path and comes back inverted.
int32_t LEADERS_ClubValue(int club, int column, int last)
{
    if (column == ERACOLUMN)
        return clubera(club, last);
    int64_t sum = 0;
    int count = 0;
    // Held as 0 or 1 so that it compares directly with the result of the position test below.
    int pitchers = column >= 31;
    for (int slot = 0; slot < LEADERSLEAGUESLOTS; slot++) {
        if (LEAGUE_GetRosterPlayer(club, slot) < 0)
            continue;
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(club, slot, &card);
        if ((PLAYERDB_CardField(&card, CARD_POSITION) == POS_P) != pitchers)
            continue;
        // Only the number is wanted here, so no text buffer is passed.
        sum += LEADERS_PlayerValue(club, slot, column, last, INT32_MAX, nullptr);
        count++;
    }
    // A club without such players has 0.
    if (column == 0 || column == 12 || column == 13 || column == 33)
        return count > 0 ? static_cast<int32_t>(sum / count) : 0;
    // A sum too large for the result is held at the maximum; wrapped to a negative number it would
    // rank the club last.
    return sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

// The value must come from LEADERS_ClubValue for the same column, since the ERA is stored
// inverted. The text buffer needs room for STATFMT_TEXTBYTES.
void LEADERS_ClubText(char *text, int column, int32_t value)
{
    switch (column) {
    case 0:  // BA
    case 13: // OBP
        // The clubs' mean in thousandths, printed as the players' are.
        STATFMT_Average(value, 1000, text);
        break;
    // 3595 outs read as 1198.1: 1198 full innings and one out over.
    case 36: // IP: the clubs' outs, printed as innings as the players' are
        STATFMT_Innings(text, value);
        break;
    case ERACOLUMN: // the staff's ERA, printed as a pitcher's is
        // This undoes the inversion of clubera: INT32_MAX - 2147221503 is 262144, and over 65536
        // that prints as 4.00.
        if (value > 0)
            STATFMT_Era(INT32_MAX - value, 65536, text);
        else
            snprintf(text, STATFMT_TEXTBYTES, "-");
        break;
    default: snprintf(text, STATFMT_TEXTBYTES, "%d", value); break;
    }
}

// Fills order with club numbers, highest value first; values itself stays indexed by club and is
// not moved. Clubs with equal values come in no promised order.
void LEADERS_SortClubs(int32_t order[LEAGUE_CLUBS], const int32_t values[LEAGUE_CLUBS], int last)
{
    int n = 0;
    for (int club = 0; club < LEAGUE_CLUBS; club++)
        if (!(last && (club == 12 || club == 14))) // the two newest clubs had no last season
            order[n++] = club;
    // With last set only 28 clubs are ranked, so places 28 and 29 hold -1. Whoever reads the order
    // must test for that before using it as an index.
    for (int k = n; k < LEAGUE_CLUBS; k++)
        order[k] = -1;
    // A Shell sort: the wide gaps carry clubs far in few swaps, and the final gap of 1 is a plain
    // insertion sort that guarantees the order. The list of gaps must therefore end in 1.
    static const int gaps[4] = {15, 7, 3, 1};
    for (int gap : gaps)
        for (int i = gap; i < n; i++)
            for (int j = i - gap; j >= 0 && values[order[j]] < values[order[j + gap]]; j -= gap) {
                int32_t t = order[j];
                order[j] = order[j + gap];
                order[j + gap] = t;
            }
}

struct LEAGUELEADERSSTRUCT {
    // The fields sort and firstcategory are category indexes, and firstrow is the place shown in
    // the top row, counted from 0. The field last must be 0 or 1 because it also indexes the two
    // club arrays below.
    int32_t league, clubview, sort, firstcategory, firstrow, last, playoffs;
    LEADERENTRYSTRUCT players[LEADERS_LISTSIZE];
    // Indexed by season, club and category; a row holds figures only once its clubdone flag is
    // set.
    int32_t clubvalues[2][LEAGUE_CLUBS][LEADERSLEAGUECATEGORIES];
    // A separate flag is needed because 0 is a proper club value and cannot mean "not yet
    // computed".
    int32_t clubdone[2][LEAGUE_CLUBS];
    int32_t order[LEAGUE_CLUBS];
};
static LEAGUELEADERSSTRUCT board;
// Kept between visits, and not replaced when the last screen was this one, so that leaving cannot
// lead back here.
static int returnscreen = FESCREEN_MODEMENU;

static FELAYOUTSTRUCT *grid(void) { return FELAYOUT_FindElement(felayoutroot, "DATAGRID1"); }

// The season buttons are a radio group: the season shown is the one held
// down, so the player can tell which year's figures the list holds. The
// screen's own loop acts on their presses (with its own cue); where they
// are hidden they stay hidden.
static void showseason(void)
{
    // The values 1 and 0 belong to SEASON97 and CURRENT in that order, so board.last picks the
    // button to hold down. A button skipped in the loop keeps its null entry.
    FERADIOGROUPSTRUCT seasons = {2, board.last, {1, 0}, {"SEASON97", "CURRENT"}, {}};
    for (int i = 0; i < seasons.count; i++) {
        FELAYOUTSTRUCT *b = FELAYOUT_FindElement(felayoutroot, seasons.names[i]);
        if (b == nullptr || b->state < 0) // hidden outside the season's flows
            continue;
        b->latch = 1;
        seasons.buttons[i] = b;
    }
    FESCREEN_ShowRadioGroup(&seasons);
}

// Draws the part of the ranking in view from the board and ranks nothing itself, so rebuild must
// have run for the current view and season.
static void fillgrid(void)
{
    FELAYOUTSTRUCT *g = grid();
    if (g == nullptr)
        return;
    // Places without a player or club are skipped below, so without this clearing their rows would
    // keep the text of the previous list.
    FEGRID_ClearText(g);
    FEGRID_ResetColours(g);
    FEGRID_SetRowTextColour(g, 0, 0xFFFFD200, 0xFF000000);
    for (int row = 1; row <= SHOWNROWS; row++)
        FEGRID_SetRowTextColour(g, row, 0xFFFFFFFF, 0xFF000000);
    // The club view needs no separate team column, so its categories start one column earlier.
    // gridhit and setview rely on the same offsets.
    int first = board.clubview ? 2 : 3; // the first category column
    FEGRID_SetCellText(g, 0, 0, "RNK");
    if (board.clubview) {
        FEGRID_SetCellText(g, 0, 1, "TEAM");
    } else {
        FEGRID_SetCellText(g, 0, 1, "PLAYER");
        FEGRID_SetCellText(g, 0, 2, "TEAM");
    }
    for (int c = 0; c < SHOWNCATEGORIES; c++) {
        // firstcategory may be at most 11: the eighth column is then category 18, the last of the
        // table.
        int k = board.firstcategory + c;
        FEGRID_SetCellText(g, 0, first + c, LEADERS_LEAGUECATEGORY[k].header);
        if (k == board.sort)
            FEGRID_SetColumnColour(g, first + c, 0xFF1E3C78, FEGRID_MODESOLID);
    }
    FEDRAW_SelectFont(g->bodyfont);
    for (int r = 0; r < SHOWNROWS; r++) {
        int place = board.firstrow + r;
        char text[STATFMT_TEXTBYTES];
        if (board.clubview) {
            int club = board.order[place];
            if (club < 0)
                continue;
            snprintf(text, sizeof text, "%i", place + 1);
            FEGRID_SetCellText(g, r + 1, 0, text);
            FEGRID_SetCellText(g, r + 1, 1, CLUBTEXT[club]);
            for (int c = 0; c < SHOWNCATEGORIES; c++) {
                int k = board.firstcategory + c;
                LEADERS_ClubText(text, LEADERS_LEAGUECATEGORY[k].column, board.clubvalues[board.last][club][k]);
                FEGRID_SetCellText(g, r + 1, first + c, text);
            }
            continue;
        }
        const LEADERENTRYSTRUCT &e = board.players[place];
        if (e.club < 0)
            continue;
        snprintf(text, sizeof text, "%i", place + 1);
        FEGRID_SetCellText(g, r + 1, 0, text);
        char name[PLAYERDB_FULLNAMEBYTES];
        LEAGUE_GetPlayerName(e.club, e.slot, name);
        // The 120 is the width setview gives the name column in the player view; the two belong
        // together.
        STATFMT_FitName(text, name, 120);
        FEGRID_SetCellText(g, r + 1, 1, text);
        FEGRID_SetCellText(g, r + 1, 2, CLUBTEXT[e.club]);
        for (int c = 0; c < SHOWNCATEGORIES; c++) {
            char cell[LEADERS_TEXTBYTES + 1];
            LEADERS_PlayerValue(e.club, e.slot, LEADERS_LEAGUECATEGORY[board.firstcategory + c].column, board.last, 0,
                                text);
            memcpy(cell, text, LEADERS_TEXTBYTES); // ten characters a cell
            // The copy has a fixed length and brings no terminator when the text fills all of it,
            // hence the extra byte.
            cell[LEADERS_TEXTBYTES] = 0;
            FEGRID_SetCellText(g, r + 1, first + c, cell);
        }
    }
    FEGRID_LayoutColumns(g);
    g->dirty = 1;
}

// Ranks again for the current view, season and sort category, then redraws. The club view does not
// read board.league; only the player list is narrowed by it.
static void rebuild(void)
{
    if (board.clubview) {
        for (int club = 0; club < LEAGUE_CLUBS; club++)
            if (!board.clubdone[board.last][club]) {
                // All 19 categories are computed at the club's first use in a season, so a later
                // sort by another header only has to order the clubs again.
                for (int k = 0; k < LEADERSLEAGUECATEGORIES; k++)
                    board.clubvalues[board.last][club][k] =
                        LEADERS_ClubValue(club, LEADERS_LEAGUECATEGORY[k].column, board.last);
                board.clubdone[board.last][club] = 1;
            }
        int32_t values[LEAGUE_CLUBS];
        for (int club = 0; club < LEAGUE_CLUBS; club++)
            values[club] = board.clubvalues[board.last][club][board.sort];
        LEADERS_SortClubs(board.order, values, board.last);
    } else {
        LEADERS_PlayerLeaders(board.players, board.league, LEADERS_LEAGUECATEGORY[board.sort].column, board.last,
                              board.playoffs);
    }
    fillgrid();
}

// Sets the flag and the column widths only; the caller has to call rebuild afterwards, or the grid
// keeps the other view's contents.
static void setview(int clubview)
{
    board.clubview = clubview;
    FELAYOUTSTRUCT *g = grid();
    if (g == nullptr)
        return;
    FEGRID_SetColumnWidth(g, 0, 40);
    // Up to the last category both views come out nearly equally wide: 40 + 174 + 8 * 42 = 550 for
    // clubs, 40 + 120 + 55 + 8 * 42 = 551 for players.
    FEGRID_SetColumnWidth(g, 1, clubview ? 174 : 120);
    FEGRID_SetColumnWidth(g, 2, clubview ? 42 : 55);
    for (int c = 3; c < 11; c++)
        FEGRID_SetColumnWidth(g, c, 42);
    FEGRID_SetAlignment(g, 1);
    FEGRID_SetColumnAlignment(g, 1, 0);
}

// Scrolling leaves the ranking as it is, so a redraw is enough.
static void scrolledrows(FELAYOUTSTRUCT *, int position)
{
    board.firstrow = position;
    fillgrid();
    FESCREEN_Sound(FESOUND_MOVE);
}

static void scrolledcategories(FELAYOUTSTRUCT *, int position)
{
    board.firstcategory = position;
    fillgrid();
    FESCREEN_Sound(FESOUND_MOVE);
}

static void gridhit(FELAYOUTSTRUCT *g)
{
    int column = FEGRID_HeaderColumnAtPointer(g, board.clubview ? 2 : 3);
    if (column < 0)
        return;
    // The column counts from the first category column. With firstcategory at 5, column 2 gives
    // category 7, the triples.
    int sort = board.firstcategory + column;
    if (sort >= LEADERSLEAGUECATEGORIES)
        return;
    board.sort = sort;
    rebuild();
    FESCREEN_Sound(FESOUND_CONFIRM);
}

static const FEBUTTONTABLE leaguebuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void LEADERS_LeagueScreen(int)
{
    if (FESCREEN_GetLastScreen() > 0 && FESCREEN_GetLastScreen() != FESCREEN_LEAGUELEADERS)
        returnscreen = FESCREEN_GetLastScreen();
    if (!FESCREEN_Load("zleaders.big", "statlele.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    FESCREEN_SetFlowTitle("SHAPELIST1");
    FESCREEN_SetButtonStateByName("BACK", FEBUTTON_DISABLED);
    // SWITCH has nothing to switch on this screen: hidden, not a dead button.
    FESCREEN_HideElementByName("SWITCHBUTTON");
    // This also empties the club cache, so figures are computed afresh on each visit. The zeros
    // start the screen on BUTTON1's league, sorted by BA from the first place.
    memset(&board, 0, sizeof board);
    board.playoffs = gamesettings.femode == GAMEMODE_PLAYOFFS;
    // Outside a season and the playoffs the list opens on last season. The playoffs flag has to be
    // set first, as it is read here.
    board.last = !(gamesettings.femode == GAMEMODE_SEASON || board.playoffs);
    // The hiding must come before showseason, which leaves out the buttons it finds hidden.
    if (FEFLOWLIST == exhibitionflow || FEFLOWLIST == exhibitionafterflow || FEFLOWLIST == seriesflow ||
        FEFLOWLIST == seriesafterflow) {
        FESCREEN_HideElementByName("SEASON97");
        FESCREEN_HideElementByName("CURRENT");
    }
    if (grid() != nullptr)
        grid()->activate = gridhit;
    setview(0);
    showseason();
    // Thirty places with 15 in view have 16 starting positions, 0 to 15; 19 categories with 8 in
    // view have 12. These limits keep fillgrid's indexes inside its arrays.
    LEADERS_SetScrollBars(static_cast<int>(LEADERS_LISTSIZE) - SHOWNROWS + 1,
                          LEADERSLEAGUECATEGORIES - SHOWNCATEGORIES + 1, scrolledrows, scrolledcategories);
    rebuild();
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (LEADERS_LeaveEvent(event, returnscreen))
            break;
        static const char *const leagues[3] = {"BUTTON1", "BUTTON2", "BUTTON3"};
        for (int k = 0; k < 3; k++)
            if (FESCREEN_IsPressedByName(felayoutroot, leagues[k])) {
                // 0 is the first league, 1 the second and 2 both.
                board.league = k;
                // The row and the scroll bar go back to the top together, so that the slider
                // agrees with the list.
                board.firstrow = 0;
                FESCREEN_SetScrollPos(FELAYOUT_FindElement(felayoutroot, "VERTSB1"), 0, 0);
                rebuild();
            }
        for (int view = 0; view < 2; view++)
            if (FESCREEN_IsPressedByName(felayoutroot, view == 0 ? "BUTTON4" : "BUTTON5")) {
                setview(view);
                rebuild();
            }
        for (int last = 0; last < 2; last++)
            if (FESCREEN_IsPressedByName(felayoutroot, last ? "SEASON97" : "CURRENT")) {
                // Stored before showseason and rebuild, which both read it.
                board.last = last;
                showseason();
                rebuild();
                FESCREEN_Sound(FESOUND_CHANGE);
            }
        if (FESCREEN_CheckButtons(leaguebuttons) != 0)
            break;
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}

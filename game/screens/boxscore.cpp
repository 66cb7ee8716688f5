// The box scores after a game. FESCREEN_BOXPLAYERS names the player of the
// game and leads to the batting (FESCREEN_BOXBATTING) and pitching
// (FESCREEN_BOXPITCHING) box scores of both clubs; all
// three show the line score. They read the game's rosters, names and
// statistics of this game from the game-state block and change nothing but
// the flow position.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/screens/boxscore.h"
#include "game/screens/screens.h"
#include "game/screens/hrdphoto.h"
#include "game/screens/seasonfe.h"
#include "game/records/gamestate.h"
#include "lib/cmn/mem.h"
#include "lib/cmn/msg.h"
#include "lib/sys/systask.h"

enum {
    // The period passed to STATS_Get for this game's figures.
    PERIOD_GAME = 1,
    // Stat numbers the box scores read besides those of the statistics store.
    ST_DOUBLES = 3, ST_TRIPLES = 4, ST_WINS = 47, ST_SAVES = 49,
    // In the game-state block the home club's byte comes first and the visitors' second, while the
    // screens show the visitors first.
    PLAY_HOMECLUB = PLAY_CLUB + 0, PLAY_VISITINGCLUB = PLAY_CLUB + 1,
    // The visitors' innings follow the home club's GAME_LINESCOREINNINGS bytes. The casts keep the
    // sum in plain int, as the two constants may belong to different enums.
    PLAY_HOMELINE = PLAY_LINESCORE, PLAY_VISITINGLINE = int(PLAY_LINESCORE) + int(GAME_LINESCOREINNINGS),
    // The heading row and one row for each club.
    LINEROWS = 3,
    LINESCORE_NAMECOLUMN = 91, // the clubs' names, before the innings
};

static const uint32_t HIGHLIGHTROW = 0xFF1E3C78;
static const uint32_t WHITETEXT = 0xFFFFFFFF, HEADERTEXT = 0xFFFFD200, SHADOW = 0xFF000000;

// Header row 0 in gold, the rows below in white.
static void textcolours(FELAYOUTSTRUCT *grid, int rows)
{
    FEGRID_SetRowTextColour(grid, 0, HEADERTEXT, SHADOW);
    for (int row = 1; row < rows; row++)
        FEGRID_SetRowTextColour(grid, row, WHITETEXT, SHADOW);
}

// ---------------------------------------------------------------------------
// The box lists.

int BOXSCORE_RosterCount(int side)
{
    // The count is capped because it bounds loops over arrays of BOXSCORE_SLOTS entries, such as
    // listed and shown.
    int count = gamestate.play.b[PLAY_PLAYERS + side];
    return count > BOXSCORE_SLOTS ? BOXSCORE_SLOTS : count;
}

// Returns a pointer into the given name, not a copy. "J Smith" gives "Smith". Without a space the
// first character is dropped, so "JSmith" gives "Smith" too.
static const char *surname(const char *name)
{
    const char *space = strrchr(name, ' ');
    if (space != nullptr)
        return space + 1;
    // An empty name is returned as it is; stepping over its first character would pass the
    // terminator.
    return name[0] != 0 ? name + 1 : name;
}

// Orders by surname and then by the whole name, so "A Jones" comes before "B Jones". Equal names
// give 0 both ways round.
int BOXSCORE_NameBefore(const char *a, const char *b)
{
    int c = strcmp(surname(a), surname(b)); // strcmp compares as unsigned characters
    if (c == 0)
        c = strcmp(a, b);
    return c < 0;
}

// The result lies in one static buffer which the next call overwrites. A caller that needs two
// names at once must copy the first.
static const char *nameof(int side, int slot)
{
    static char name[33];
    memcpy(name, gamestate.names[side][slot], 32);
    // A name that fills all 32 bytes carries no terminator of its own, hence the 33rd byte.
    name[32] = 0;
    return name;
}

// Lists roster slots in two passes: first the batting order, then the remaining players by
// surname. Both box score filters keep this order.
void BOXSCORE_BuildBoxList(int side, BOXLISTSTRUCT *list)
{
    int roster = BOXSCORE_RosterCount(side);
    int listed[BOXSCORE_SLOTS] = {};
    list->count = 0;
    for (int r = 0; r < BOXSCORE_ORDER; r++) {
        // The batting order holds fielding positions, which positionslots turns into roster slots.
        // A position of 10 or more becomes BOXSCORE_SLOTS, which the roster test below rejects
        // since a roster count never exceeds it.
        int position = gamestate.battingorder[side][r];
        int slot = position < 10 ? static_cast<int>(gamestate.positionslots[side][position]) : static_cast<int>(BOXSCORE_SLOTS);
        // A slot reached through two positions is listed once. Without this the list could hold a
        // player twice.
        if (slot >= roster || listed[slot])
            continue;
        listed[slot] = 1;
        list->slots[list->count++] = slot;
    }
    if (roster <= BOXSCORE_ORDER)
        return;
    // A selection sort: each turn appends the earliest remaining name, and the loop ends when no
    // slot is left unlisted.
    for (;;) {
        int best = -1;
        char bestname[33] = {};
        for (int slot = 0; slot < roster; slot++) {
            if (listed[slot])
                continue;
            // The comparison is strict, so of two equal names the lower slot comes first.
            if (best < 0 || BOXSCORE_NameBefore(nameof(side, slot), bestname)) {
                best = slot;
                // Copied, not pointed to, because the next nameof call reuses the buffer. Both
                // buffers are 33 bytes long.
                memcpy(bestname, nameof(side, slot), sizeof bestname);
            }
        }
        if (best < 0)
            break;
        listed[best] = 1;
        list->slots[list->count++] = best;
    }
}

// Goes by the position on the player's card, not by whether he pitched in this game.
static int ispitcher(int side, int slot)
{
    return PLAYERDB_CardField(&gamestate.cards[side][slot], CARD_POSITION) == POS_P;
}

static int32_t stat(int side, int slot, int number, int split)
{
    return STATS_Get(side, slot, PERIOD_GAME, number, split);
}

// Writes the slots to show in list order and returns their number, which is never more than
// list->count.
int BOXSCORE_ShownBatters(int side, const BOXLISTSTRUCT *list, int32_t shown[BOXSCORE_SLOTS])
{
    int n = 0;
    for (int i = 0; i < list->count; i++) {
        int slot = list->slots[i];
        // Players who sat out the game are left out even if the list holds them.
        if (!STATS_AppearedThisGame(side, slot))
            continue;
        // A pitcher who came to the plate in any way: his walk, hit by a
        // pitch or run belongs in the club's line.
        if (ispitcher(side, slot) && !STATS_BattedThisGame(side, slot))
            continue;
        shown[n++] = slot;
    }
    return n;
}

int BOXSCORE_ShownPitchers(int side, const BOXLISTSTRUCT *list, int32_t shown[BOXSCORE_SLOTS])
{
    int n = 0;
    for (int i = 0; i < list->count; i++) {
        int slot = list->slots[i];
        // Whoever pitched, a position player left on the mound too, so
        // that the club's innings add up to the other club's outs.
        if (STATS_PitchedThisGame(side, slot))
            shown[n++] = slot;
    }
    return n;
}

void BOXSCORE_InningsText(int outs, char text[16])
{
    // The digit after the point counts outs, not tenths: 22 outs read "7.1" and 23 read "7.2".
    // Full innings have no point, so 27 outs read "9" and none read "0".
    if (outs % 3 == 0)
        snprintf(text, 16, "%d", outs / 3);
    else
        snprintf(text, 16, "%d.%d", outs / 3, outs % 3);
}

// ---------------------------------------------------------------------------
// The player of the game.

int BOXSCORE_PlayerScore(int side, int slot)
{
    // Hits are weighted by kind, so a homer is worth 11 besides its run and RBI. Two singles, a
    // solo homer and no other run or RBI make 6 + 11 + 2 + 1 = 20.
    int score = 3 * stat(side, slot, STAT_SINGLE, SPLIT_BATTING) + 4 * stat(side, slot, ST_DOUBLES, SPLIT_BATTING) +
                5 * stat(side, slot, ST_TRIPLES, SPLIT_BATTING) + 11 * stat(side, slot, STAT_HOMERUN, SPLIT_BATTING) +
                2 * stat(side, slot, STAT_RBI, SPLIT_BATTING) + 2 * stat(side, slot, STAT_STOLEN, SPLIT_BATTING) +
                stat(side, slot, STAT_RUNS, SPLIT_BATTING);
    // A pitcher's points come on top of what he did at the plate. A win with 9 strikeouts adds 5 +
    // 9 = 14, before the bonus for the winning club.
    if (ispitcher(side, slot)) {
        // A win or a save counts once, however the counter reads.
        score += stat(side, slot, ST_WINS, SPLIT_PITCHING) > 0 ? 5 : 0;
        score += stat(side, slot, ST_SAVES, SPLIT_PITCHING) > 0 ? 5 : 0;
        score += stat(side, slot, STAT_STRIKEOUT, SPLIT_AGAINST);
    }
    // Every player of the winning club gets the bonus; level runs give it to nobody. The
    // expression 1 - side relies on the sides being numbered 0 and 1.
    if (gamestate.runs[side] > gamestate.runs[1 - side])
        score += 5;
    return score;
}

// Scores both rosters and keeps the highest. The comparison is strict, so a tie goes to the
// visitors before the home club and to the lower slot within a club.
void BOXSCORE_PlayerOfTheGame(int *side, int *slot)
{
    // Starts below zero so that a player with a score of 0 can still be chosen. With two empty
    // rosters the answer stays the visitors' slot 0.
    int best = -1;
    *side = BOXSCORE_VISITORS;
    *slot = 0;
    for (int s : {BOXSCORE_VISITORS, BOXSCORE_HOME})
        for (int k = 0; k < BOXSCORE_RosterCount(s); k++) {
            int score = BOXSCORE_PlayerScore(s, k);
            if (score > best) {
                best = score;
                *side = s;
                *slot = k;
            }
        }
}

// ---------------------------------------------------------------------------
// The line score.

int BOXSCORE_FirstShownInning(int inning)
{
    // Keeps the latest innings in view. With nine inning columns, inning 12 gives 4, so 4 to 12
    // are shown; up to inning 9 the result is 1.
    return inning - (BOXSCORE_INNINGS - 1) > 1 ? inning - (BOXSCORE_INNINGS - 1) : 1;
}

// The screen's own texts win over the club table. A number outside both gives an empty string, not
// a null pointer.
const char *BOXSCORE_ClubText(int club)
{
    // Four clubs show this screen's own texts: the two newest clubs and the
    // two all-star teams.
    static const struct {
        int club;
        const char *text;
    } own[] = {{12, "HOLLOWAY"}, {14, "SUNDOWN"}, {30, "CROWN STARS"}, {31, "FRONTIER STARS"}};
    for (const auto &o : own)
        if (o.club == club)
            return o.text;
    return club >= 0 && club < LEAGUE_ROWS ? CLUBNAMETABLE[club] : "";
}

// Sixteen bytes hold any 32-bit int with its sign and terminator.
static void number(FELAYOUTSTRUCT *grid, int row, int column, int value)
{
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    FEGRID_SetCellText(grid, row, column, text);
}

static void fitname(FELAYOUTSTRUCT *grid, int row, int column, int side, int slot, int width)
{
    char text[33];
    // The font is selected first so that the name is fitted in the font the grid's body uses.
    FEDRAW_SelectFont(grid->bodyfont);
    STATFMT_FitName(text, nameof(side, slot), width);
    FEGRID_SetCellText(grid, row, column, text);
}

// Rebuilds the whole line score from the game state: names in column 0, innings from column 1, and
// runs, hits and errors in columns 10 to 12.
static void filllinescore(void)
{
    FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "LINESCORES");
    if (grid == nullptr)
        return;
    FEGRID_SetColumnWidth(grid, 0, LINESCORE_NAMECOLUMN);
    for (int c = 1; c <= BOXSCORE_INNINGS; c++)
        FEGRID_SetColumnWidth(grid, c, 22);
    // These numbers are fixed, so more than nine inning columns would run into the totals.
    for (int c = 10; c < 13; c++)
        FEGRID_SetColumnWidth(grid, c, 25);
    FEGRID_SetAlignment(grid, 1);
    // Set after the alignment of the whole grid, so that the names differ from the centred or
    // shifted figures beside them.
    FEGRID_SetColumnAlignment(grid, 0, 0);
    textcolours(grid, LINEROWS);
    // Cells that aren't filled below stay blank, such as innings the game hasn't reached.
    FEGRID_ClearText(grid);
    static const char *const rhe[3] = {"R", "H", "E"};
    for (int c = 0; c < 3; c++)
        FEGRID_SetCellText(grid, 0, 10 + c, rhe[c]);
    // Past the 25th inning the last column, "25+", holds the innings from
    // the 25th on: the line shows every run.
    int inning = gamestate.play.b[PLAY_INNING], last = GAME_LineScoreColumns(inning);
    int first = BOXSCORE_FirstShownInning(last);
    for (int row = 1; row <= 2; row++) {
        int side = row == 1 ? BOXSCORE_VISITORS : BOXSCORE_HOME;
        int club = gamestate.play.b[side == BOXSCORE_HOME ? PLAY_HOMECLUB : PLAY_VISITINGCLUB];
        char name[40];
        FEDRAW_SelectFont(grid->headerfont); // column 0 is the grid's header column
        // The name starts the grid's inset inside its column; as much room
        // is kept on its right, off the first inning's figures.
        STATFMT_FitName(name, BOXSCORE_ClubText(club), LINESCORE_NAMECOLUMN - 2 * FEGRID_TEXTINSET);
        FEGRID_SetCellText(grid, row, 0, name);
        // The totals come from the game's own counters. They aren't added up from the innings
        // shown, so they also cover innings that have moved out of view.
        number(grid, row, 10, gamestate.runs[side]);
        number(grid, row, 11, gamestate.hits[side]);
        number(grid, row, 12, gamestate.errors[side]);
    }
    // The loop ends at the last inning or the last column, whichever comes first.
    for (int j = 0; j < BOXSCORE_INNINGS && first + j <= last; j++) {
        // The stored innings count from 0 and the columns from 1. With first at 4 and j at 0, the
        // entry at index 3 is written to column 1 under the heading of inning 4.
        int i = first + j - 1;
        char heading[8];
        // Takes the game's real inning as well, because the last column's heading changes once the
        // game has gone past it.
        GAME_LineScoreHeading(heading, sizeof heading, i + 1, inning);
        FEGRID_SetCellText(grid, 0, 1 + j, heading);
        number(grid, 1, 1 + j, gamestate.play.b[PLAY_VISITINGLINE + i]);
        number(grid, 2, 1 + j, gamestate.play.b[PLAY_HOMELINE + i]);
    }
    // The columns are laid out once the texts are in, and the grid is then marked to be drawn
    // again.
    FEGRID_LayoutColumns(grid);
    grid->dirty = 1;
}

// The club number is used directly as the frame number of both pictures.
static void clubpictures(const char *logo, const char *name, int club)
{
    FESCREEN_SetFrameByName(logo, club);
    FESCREEN_SetFrameByName(name, club);
}

static void scores(void)
{
    char text[16];
    snprintf(text, sizeof text, "%d", gamestate.runs[BOXSCORE_VISITORS]);
    SEASONFE_SetText("SCORETEXTLEFT", text);
    snprintf(text, sizeof text, "%d", gamestate.runs[BOXSCORE_HOME]);
    SEASONFE_SetText("SCORETEXTRIGHT", text);
    FESCREEN_SetFlowTitle("MODE");
}

// ---------------------------------------------------------------------------
// FESCREEN_BOXBATTING and FESCREEN_BOXPITCHING: both clubs side by side, eight players at a time.

struct BOXSCOREVARSSTRUCT {
    // The element pointers are looked up after the layout has loaded, and one that isn't found is
    // null.
    FELAYOUTSTRUCT *grid;      // STATS or PLAYSTAT
    FELAYOUTSTRUCT *linescore; // LINESCORES
    FELAYOUTSTRUCT *scroll;    // VERTSB3
    FELAYOUTSTRUCT *headers[7];
    BOXLISTSTRUCT lists[2];    // visitors, home
    // Also the index of the first player shown, for both clubs alike.
    int32_t position;          // the last scroll position
    int32_t pitching;          // 1 on FESCREEN_BOXPITCHING
    // Roster slots left after the batters' or pitchers' filter, visitors at index 0 and home at 1.
    // Entries from showncount on aren't meaningful.
    int32_t shown[2][BOXSCORE_SLOTS];
    int32_t showncount[2];
};
// Shared by the three screens, so one of them can run at a time. It is set on entry and null again
// after a screen has closed; the scroll callback reaches its data through it.
static BOXSCOREVARSSTRUCT *boxvars;

// Clears and refills both halves from the shown lists at the current scroll position. The lists
// and counts must be ready before the first call.
static void filltwoclubs(void)
{
    BOXSCOREVARSSTRUCT *v = boxvars;
    FELAYOUTSTRUCT *grid = v->grid;
    if (grid == nullptr)
        return;
    FEGRID_ClearText(grid);
    // The width of one club's half, name included. The home club starts at column 6 for batting
    // and at column 7 for pitching.
    int columns = v->pitching ? 7 : 6;
    static const char *const batting[5] = {"AB", "R", "H", "RBI", "HR"};
    static const char *const pitching[6] = {"IP", "H", "R", "BB", "SO", "HR"};
    for (int half = 0; half < 2; half++) {
        int side = half == 0 ? BOXSCORE_VISITORS : BOXSCORE_HOME;
        int base = half * columns;
        // Starts at 1 because the name column has no heading.
        for (int c = 1; c < columns; c++)
            FEGRID_SetCellText(grid, 0, base + c, v->pitching ? pitching[c - 1] : batting[c - 1]);
        for (int row = 1; row <= BOXSCORE_SHOWNROWS; row++) {
            // With position 2, row 1 shows index 2, the third player. Both clubs scroll together,
            // so the rows of the shorter list run out first and stay blank.
            int k = v->position + row - 1;
            if (k >= v->showncount[half])
                continue;
            int slot = v->shown[half][k];
            if (v->pitching) {
                char ip[16];
                // The name gets 100 of the column's 121 units, which keeps it clear of the innings
                // beside it.
                fitname(grid, row, base, side, slot, 100);
                BOXSCORE_InningsText(stat(side, slot, STAT_OUTSRECORDED, SPLIT_PITCHING), ip);
                FEGRID_SetCellText(grid, row, base + 1, ip);
                // What opposing batters did, such as hits, walks, strikeouts and homers, is kept
                // under SPLIT_AGAINST; outs and earned runs are under SPLIT_PITCHING.
                number(grid, row, base + 2, stat(side, slot, STAT_HITS, SPLIT_AGAINST));
                number(grid, row, base + 3, stat(side, slot, STAT_EARNEDRUNS, SPLIT_PITCHING));
                number(grid, row, base + 4, stat(side, slot, STAT_WALK, SPLIT_AGAINST));
                number(grid, row, base + 5, stat(side, slot, STAT_STRIKEOUT, SPLIT_AGAINST));
                number(grid, row, base + 6, stat(side, slot, STAT_HOMERUN, SPLIT_AGAINST));
            } else {
                // The batting layout has the wider name column, 139 units, so the name may take
                // 130.
                fitname(grid, row, base, side, slot, 130);
                number(grid, row, base + 1, stat(side, slot, STAT_ATBAT, SPLIT_BATTING));
                number(grid, row, base + 2, stat(side, slot, STAT_RUNS, SPLIT_BATTING));
                number(grid, row, base + 3, stat(side, slot, STAT_HITS, SPLIT_BATTING));
                number(grid, row, base + 4, stat(side, slot, STAT_RBI, SPLIT_BATTING));
                number(grid, row, base + 5, stat(side, slot, STAT_HOMERUN, SPLIT_BATTING));
            }
        }
    }
    FEGRID_LayoutColumns(grid);
    grid->dirty = 1;
}

static void scrolled(FELAYOUTSTRUCT *, int position)
{
    // A report of the position already shown means that nothing moved, so the grid isn't refilled
    // and the cancel sound plays.
    if (position == boxvars->position) {
        FESCREEN_Sound(FESOUND_CANCEL);
        return;
    }
    // Stored before the refill, which reads the position from here.
    boxvars->position = position;
    filltwoclubs();
    FESCREEN_Sound(FESOUND_MOVE);
}

// Name columns are recognised by their width alone, so no column of figures may have the width
// given as namewidth. A value that matches no width leaves all columns aligned alike.
static void setupgrid(FELAYOUTSTRUCT *grid, const int *widths, int columns, int namewidth, int rows)
{
    if (grid == nullptr)
        return;
    for (int c = 0; c < columns; c++)
        FEGRID_SetColumnWidth(grid, c, widths[c]);
    FEGRID_SetAlignment(grid, 1);
    for (int c = 0; c < columns; c++)
        if (widths[c] == namewidth)
            FEGRID_SetColumnAlignment(grid, c, 0);
    textcolours(grid, rows);
}

// Both sets have seven names and differ in the third and fourth: the player screen has two club
// names there, the box scores the right-hand logo and name.
static void lookupheaders(FELAYOUTSTRUCT **headers, int player)
{
    static const char *const names[2][7] = {
        {"LOGOLEFT", "TEAMNAMELEFT", "LOGORIGHT", "TEAMNAMERIGHT", "SCORETEXTLEFT", "SCORETEXTRIGHT", "MODE"},
        {"LOGOLEFT", "TEAMNAMELEFT", "TEAMNAME1", "TEAMNAME2", "SCORETEXTLEFT", "SCORETEXTRIGHT", "MODE"}};
    for (int i = 0; i < 7; i++)
        headers[i] = FELAYOUT_FindElement(felayoutroot, names[player][i]);
}

// The entry with the null name ends the table.
static const FEBUTTONTABLE twoclubbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

// Runs either box score from loading to unloading; the pitching flag picks the headings, widths
// and player filter. It returns once the next screen has been chosen or the mode is quit.
static void twoclubscreen(const char *archive, const char *layout, const char *tag, int pitching)
{
    boxvars = static_cast<BOXSCOREVARSSTRUCT *>(reservememadr(tag, sizeof(BOXSCOREVARSSTRUCT), 0));
    if (boxvars == nullptr) {
        // Without memory for its variables the screen can't open, so it returns to the one before.
        FESCREEN_GoBack();
        return;
    }
    // Clearing the block starts the scroll position at 0 and both counts at none.
    memset(boxvars, 0, sizeof *boxvars);
    if (!FESCREEN_Load(archive, layout)) {
        // The block is given back before the program is told to exit, and boxvars isn't left
        // pointing at it.
        freememadr(boxvars);
        boxvars = nullptr;
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    BOXSCOREVARSSTRUCT *v = boxvars;
    v->pitching = pitching;
    v->grid = FELAYOUT_FindElement(felayoutroot, "STATS");
    v->linescore = FELAYOUT_FindElement(felayoutroot, "LINESCORES");
    v->scroll = FELAYOUT_FindElement(felayoutroot, "VERTSB3");
    lookupheaders(v->headers, 0);
    // One club's half is 139 + 5 * 30 = 289 units wide. The pitching half below, 121 + 33 + 5 *
    // 27, comes to the same, so both layouts fill 578.
    static const int battingwidths[12] = {139, 30, 30, 30, 30, 30, 139, 30, 30, 30, 30, 30};
    static const int pitchingwidths[14] = {121, 33, 27, 27, 27, 27, 27, 121, 33, 27, 27, 27, 27, 27};
    if (pitching)
        setupgrid(v->grid, pitchingwidths, 14, 121, BOXSCORE_SHOWNROWS + 1);
    else
        setupgrid(v->grid, battingwidths, 12, 139, BOXSCORE_SHOWNROWS + 1);
    for (int half = 0; half < 2; half++) {
        int side = half == 0 ? BOXSCORE_VISITORS : BOXSCORE_HOME;
        BOXSCORE_BuildBoxList(side, &v->lists[half]);
        // The shown lists have to be built before filltwoclubs and the scroll bar, which both use
        // their counts.
        v->showncount[half] = pitching ? BOXSCORE_ShownPitchers(side, &v->lists[half], v->shown[half])
                                       : BOXSCORE_ShownBatters(side, &v->lists[half], v->shown[half]);
    }
    clubpictures("LOGOLEFT", "TEAMNAMELEFT", gamestate.play.b[PLAY_VISITINGCLUB]);
    clubpictures("LOGORIGHT", "TEAMNAMERIGHT", gamestate.play.b[PLAY_HOMECLUB]);
    scores();
    filllinescore();
    filltwoclubs();
    // The longer list sets the scroll range, so that its last player can be reached.
    int most = v->showncount[0] > v->showncount[1] ? v->showncount[0] : v->showncount[1];
    if (most <= BOXSCORE_SHOWNROWS) {
        FESCREEN_HideElement(v->scroll);
    } else {
        // Counts the positions, not the players. With eight rows and 11 players there are 4, and
        // the last one shows the fourth to the eleventh.
        FESCREEN_SetScrollBar("VERTSB3", most - (BOXSCORE_SHOWNROWS - 1), 0);
        FELAYOUT_SetChangeCallback(v->scroll, scrolled);
        FESCREEN_FocusElement(v->scroll);
    }
    FEDRAW_MarkAllDirty();

    for (;;) {
        // Input is handled before the frame is drawn, and a choice to leave breaks out without
        // drawing another.
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            FESCREEN_SetButtonStateByName("FORWARD", FEBUTTON_PRESSED);
            // Opened with no screen before it (the harness): on along the flow.
            if (FESCREEN_GetLastScreen() > 0)
                FESCREEN_SetScreen(FESCREEN_GetLastScreen());
            else
                FESCREEN_NextInFlow();
            break;
        }
        if (event == FEEVENT_QUITMODE)
            break;
        if (FESCREEN_CheckButtons(twoclubbuttons) != 0)
            break;
        FESCREEN_Frame();
    }
    // The variables are freed after the screen has ended and its layout is unloaded, because the
    // scroll callback reads them until then.
    FESCREEN_End();
    FESCREEN_Unload();
    freememadr(boxvars);
    boxvars = nullptr;
}

void BOXSCORE_BattingScreen(int)
{
    twoclubscreen("ZBOXBAT.BIG", "boxbat.fel", "BoxBatVars", 0);
}

void BOXSCORE_PitchingScreen(int)
{
    twoclubscreen("ZBOXPTCH.BIG", "boxpitch.fel", "PitchBatVars", 1);
}

// ---------------------------------------------------------------------------
// FESCREEN_BOXPLAYERS: the player of the game.

static void fillplayer(FELAYOUTSTRUCT *grid, int side, int slot)
{
    // Four pairs of 45 and 46 units, 364 in all. No width equals the -1 passed below, so there is
    // no name column.
    static const int widths[8] = {45, 46, 45, 46, 45, 46, 45, 46};
    // Accepts a null grid itself, so the check can follow it.
    setupgrid(grid, widths, 8, -1, 4);
    if (grid == nullptr)
        return;
    FEGRID_ClearText(grid);
    FEGRID_SetRowColour(grid, 0, HIGHLIGHTROW, FEGRID_MODESOLID);
    FEGRID_SetRowColour(grid, 2, HIGHLIGHTROW, FEGRID_MODESOLID);
    // The card's position decides which figures appear: a pitcher chosen partly for his hitting
    // still shows his pitching line.
    if (ispitcher(side, slot)) {
        static const char *const headers[6] = {"IP", "H", "R", "BB", "SO", "HR"};
        for (int c = 0; c < 6; c++)
            FEGRID_SetCellText(grid, 0, c, headers[c]);
        char ip[16];
        BOXSCORE_InningsText(stat(side, slot, STAT_OUTSRECORDED, SPLIT_PITCHING), ip);
        FEGRID_SetCellText(grid, 1, 0, ip);
        number(grid, 1, 1, stat(side, slot, STAT_HITS, SPLIT_AGAINST));
        number(grid, 1, 2, stat(side, slot, STAT_EARNEDRUNS, SPLIT_PITCHING));
        number(grid, 1, 3, stat(side, slot, STAT_WALK, SPLIT_AGAINST));
        number(grid, 1, 4, stat(side, slot, STAT_STRIKEOUT, SPLIT_AGAINST));
        number(grid, 1, 5, stat(side, slot, STAT_HOMERUN, SPLIT_AGAINST));
    } else {
        static const char *const headers[5] = {"AB", "R", "H", "RBI", "HR"};
        for (int c = 0; c < 5; c++)
            FEGRID_SetCellText(grid, 0, c, headers[c]);
        number(grid, 1, 0, stat(side, slot, STAT_ATBAT, SPLIT_BATTING));
        number(grid, 1, 1, stat(side, slot, STAT_RUNS, SPLIT_BATTING));
        number(grid, 1, 2, stat(side, slot, STAT_HITS, SPLIT_BATTING));
        number(grid, 1, 3, stat(side, slot, STAT_RBI, SPLIT_BATTING));
        number(grid, 1, 4, stat(side, slot, STAT_HOMERUN, SPLIT_BATTING));
    }
    FEGRID_LayoutColumns(grid);
    grid->dirty = 1;
}

static void playerfacts(int side, int slot)
{
    char name[33], height[STATFMT_TEXTBYTES], weight[STATFMT_TEXTBYTES], hand[STATFMT_TEXTBYTES], line[96];
    // The font is selected before the name is fitted, so that the 160 units are measured in the
    // font that will draw it.
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, "RIGHTNAME");
    if (e != nullptr)
        FEDRAW_SelectFont(e->fontnumber);
    STATFMT_FitName(name, nameof(side, slot), 160);
    SEASONFE_SetText("RIGHTNAME", name);
    const PLAYERCARDSTRUCT *card = &gamestate.cards[side][slot];
    // Height and weight come from the card alone, so no statistics are passed.
    STATFMT_FormatColumn(height, 63, nullptr, nullptr, card, nullptr, SPLIT_BATTING);
    STATFMT_FormatColumn(weight, 62, nullptr, nullptr, card, nullptr, SPLIT_BATTING);
    int pitcher = ispitcher(side, slot);
    // Column 67 is the throwing hand and 66 the batting side. Only the first character of the
    // result goes into the line.
    STATFMT_FormatColumn(hand, pitcher ? 67 : 66, nullptr, nullptr, card, nullptr, SPLIT_BATTING);
    snprintf(line, sizeof line, pitcher ? "H:%s W:%s Throws: %c" : "H:%s W:%s Bats: %c", height, weight, hand[0]);
    SEASONFE_SetText("TEXT4", line);
}

static const FEBUTTONTABLE playerbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {"BATTINGBUT", FESCREEN_BOXBATTING}, {"PITCHINGBUT", FESCREEN_BOXPITCHING}, {nullptr, 0}};

// Picks the player, shows his photo and figures with the line score, and leads to the two box
// scores through its buttons or onward through FORWARD.
void BOXSCORE_PlayerScreen(int)
{
    boxvars = static_cast<BOXSCOREVARSSTRUCT *>(reservememadr("PlayBoxVars", sizeof(BOXSCOREVARSSTRUCT), 0));
    if (boxvars == nullptr) {
        // Unlike the box scores, this screen moves on along the flow when there is no memory for
        // it.
        FESCREEN_NextInFlow();
        return;
    }
    memset(boxvars, 0, sizeof *boxvars);
    if (!FESCREEN_Load("ZBOXPLYR.BIG", "boxplayr.fel")) {
        freememadr(boxvars);
        boxvars = nullptr;
        exitprogramstatus(1);
        return;
    }
    // The photo is read before the screen starts drawing: no file is
    // opened while the frame is locked.
    int side = 0, slot = 0;
    BOXSCORE_PlayerOfTheGame(&side, &slot);
    int club = gamestate.play.b[side == BOXSCORE_HOME ? PLAY_HOMECLUB : PLAY_VISITINGCLUB];
    void *photoblock = nullptr;
    SHAPESTRUCT *photo = nullptr;
    // The photo block is held here until the screen is unloaded, because RIGHTPHOTO shows the
    // picture for as long as the screen runs.
    HRD_PhotoSlots(&photoblock, &photo, club, slot, 0, 1);
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    BOXSCOREVARSSTRUCT *v = boxvars;
    v->grid = FELAYOUT_FindElement(felayoutroot, "PLAYSTAT");
    v->linescore = FELAYOUT_FindElement(felayoutroot, "LINESCORES");
    lookupheaders(v->headers, 1);
    for (int half = 0; half < 2; half++)
        BOXSCORE_BuildBoxList(half == 0 ? BOXSCORE_VISITORS : BOXSCORE_HOME, &v->lists[half]);
    // The left-hand logo and name belong to the chosen player's club, while TEAMNAME1 and
    // TEAMNAME2 are always the visitors and the home club.
    clubpictures("LOGOLEFT", "TEAMNAMELEFT", club);
    FESCREEN_SetFrameByName("TEAMNAME1", gamestate.play.b[PLAY_VISITINGCLUB]);
    FESCREEN_SetFrameByName("TEAMNAME2", gamestate.play.b[PLAY_HOMECLUB]);
    scores();
    filllinescore();
    fillplayer(v->grid, side, slot);
    playerfacts(side, slot);
    HRD_ShowPhoto(FELAYOUT_FindElement(felayoutroot, "RIGHTPHOTO"), photo);
    FESCREEN_FocusElementByName("FORWARD");
    FEDRAW_MarkAllDirty();

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            FESCREEN_SetButtonStateByName("FORWARD", FEBUTTON_PRESSED);
            // An entry of -1 ends a flow list. The current entry is tested first, because at the
            // end mark the next index would lie past the list.
            if (FEFLOWLIST != nullptr && FEFLOWLIST[feflowposition] != -1 && FEFLOWLIST[feflowposition + 1] != -1) {
                FESCREEN_NextInFlow();
            } else {
                // With nowhere further to go, the flow returns to the start of the exhibition list
                // and both modes are cleared, so that the mode menu doesn't open in the finished
                // game's mode.
                FESCREEN_SetFlow(exhibitionflow, 0);
                gamesettings.femode = 0;
                gamesettings.gamemode = 0;
                FESCREEN_SetScreen(FESCREEN_MODEMENU);
                logmessage(&debugchannel, LOG_DEBUGLEVEL, "Modified to go back to start\n");
            }
            break;
        }
        if (event == FEEVENT_QUITMODE)
            break;
        if (FESCREEN_CheckButtons(playerbuttons) != 0)
            break;
        FESCREEN_Frame();
    }
    // The screen is ended and unloaded before the photo and the variables it used are freed.
    FESCREEN_End();
    FESCREEN_Unload();
    freememadr(photoblock);
    freememadr(boxvars);
    boxvars = nullptr;
}

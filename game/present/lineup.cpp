// The in-game roster page's logic: its views (lineup, swap partner,
// substitute, full roster), row movement and scrolling, the column window
// and the splits, and the user's swaps, substitutions and warm-ups. The
// drawing is in lineupdraw.cpp.
#include <cstring>

#include "game/audio/sound.h"
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/league/stats.h"
#include "game/present/lineup.h"
#include "game/present/overlay.h"
#include "game/present/pausemenu.h"
#include "game/present/statcolumns.h"
#include "game/records/gamestate.h"
#include "game/sim/defense.h"
#include "game/sim/manager.h"
#include "game/sim/pitcher.h"

// Runs the roster page as a small state machine over this one shared record. LINEUP_OpenClose or
// LINEUP_OpenForSide sets the side, view and cursor; LINEUP_Update then takes the tick's buttons,
// adds the mouse's, moves the cursor and columns, and finally acts on the chosen row. A row is a
// place on the list, not a player: LINEUP_MapSlotForDH turns it into a lineup slot and
// LINEUP_RowPlayer into a roster index. View changes go through LINEUP_SetView, which also picks
// the help list, and in the substitute view that choice depends on actionSlot being set first.
LINEUPPAGESTRUCT lineuppage;

// The BUTTON_ values are single bits tested against the same button word as the menu's own
// MENUBUTTON_ bits, so they must not overlap those. SLOT_DH is the tenth lineup slot, counted from
// 0.
enum {
    SOUND_ACTION = 102,
    SOUND_MOVE = 103,
    BUTTON_ORDER = 0x200,
    BUTTON_PERIOD = 0x400,
    BUTTON_OTHERSIDE = 0x1000,
    BUTTON_NEXTSPLIT = 0x2000,
    POSITION_PITCHER = 1,
    SLOT_DH = 9,
};

// ------------------------------------------------------------ help lists

#define HELP_RESUME {"\x84", "Start", "Start", "Resume Game"}
#define HELP_EXIT {"\x85", "Select", "Select", "Exit Menu"}
#define HELP_SELECTION {"\x89\x88", "\x89\x88", "\x89\x88", "Change Selection"}
#define HELP_STATS {"\x86\x87", "\x86\x87", "\x86\x87", "Change Stats"}
#define HELP_ORDER {"1", "L1", "L1", "Position/Batting Order"}
#define HELP_PERIOD {"2", "R1", "R1", "Season/Game Stats"}
#define HELP_TEAMS {"3", "L2", "L2", "Swap Teams"}
#define HELP_SPLIT {"4", "R2", "R2", "Change Stat Situation"}
#define HELP_SUBSTITUTE {"S", "Yellow", "Yellow", "Substitute Player"}
#define HELP_FULL {"A", "Red", "Red", "Show Full Roster"}
#define HELP_HELP {"\x80", "Blue", "Blue", "Help"}
#define HELP_SWAP {"D", "Green", "Green", "Swap Player"}
#define HELP_CANCEL {"\x84\x85", "Start / Select", "Start / Select", "Cancel"}

// LINEUP_SetView gives the length of each help list as a plain number, 11 for this one, so adding
// or removing an entry means changing the number there too.
static const char *const helpbatting[][4] = {HELP_RESUME, HELP_EXIT,  HELP_SELECTION,  HELP_STATS,
                                             HELP_ORDER,  HELP_PERIOD, HELP_TEAMS,     HELP_SPLIT,
                                             HELP_SUBSTITUTE, HELP_FULL, HELP_HELP};
static const char *const helpfielding[][4] = {HELP_RESUME, HELP_EXIT,  HELP_SELECTION, HELP_STATS,
                                              HELP_ORDER,  HELP_PERIOD, HELP_TEAMS,    HELP_SPLIT,
                                              HELP_SWAP,   HELP_SUBSTITUTE, HELP_FULL, HELP_HELP};
static const char *const helpopponent[][4] = {HELP_RESUME, HELP_EXIT, HELP_SELECTION, HELP_STATS, HELP_ORDER,
                                              HELP_PERIOD, HELP_TEAMS, HELP_SPLIT,    HELP_FULL,  HELP_HELP};
static const char *const helpswap[][4] = {{"S", "Yellow", "Yellow", "Swap Player"},
                                          HELP_CANCEL, HELP_SELECTION, HELP_STATS, HELP_PERIOD, HELP_SPLIT, HELP_HELP};
static const char *const helppitcher[][4] = {HELP_SUBSTITUTE, {"D", "Green", "Green", "Start/Stop Warm Up"},
                                             HELP_CANCEL, HELP_SELECTION, HELP_STATS, HELP_PERIOD, HELP_SPLIT,
                                             HELP_HELP};
static const char *const helpsubstitute[][4] = {HELP_SUBSTITUTE, HELP_CANCEL, HELP_SELECTION, HELP_STATS,
                                                HELP_PERIOD,     HELP_SPLIT,  HELP_HELP};
static const char *const helproster[][4] = {HELP_RESUME, HELP_EXIT,  HELP_SELECTION,
                                            HELP_STATS,  HELP_PERIOD, HELP_SPLIT,
                                            HELP_TEAMS,  {"A", "Red", "Red", "Show Lineup"},
                                            {"D", "Green", "Green", "Start/Stop Pitcher Warm Up"}, HELP_HELP};
static const char *const helprosteropponent[][4] = {HELP_RESUME, HELP_EXIT,  HELP_SELECTION,
                                                    HELP_STATS,  HELP_PERIOD, HELP_SPLIT,
                                                    HELP_TEAMS,  {"A", "Red", "Red", "Show Lineup"}, HELP_HELP};

// Not const, because LINEUP_SetView rewrites it in place while lineupmenu keeps pointing at it.
static MENUHELPPAGESTRUCT lineuphelp = {11, helpbatting};

PAUSEMENUSTRUCT lineupmenu = {0, 0, 1, nullptr, LINEUP_Update, LINEUP_OpenClose, LINEUP_Draw, &lineuphelp, nullptr};

// ------------------------------------------------------------ splits

static const int32_t C = STATS_COMPLEMENT;
// Matched by index with battinglabels. An id with C added is the opposite of the plain one: entry
// 6 is 5, "Bases Empty", and entry 7 is 5 | C, "Runners On". The order is that of the labels, so 5
// comes before 4.
static const int32_t battingsplits[21] = {0, 1, 1 | C, 2, 3, 3 | C, 5, 5 | C, 4, 6, 7,
                                          8, 8 | C, 9, 9 | C, 10, 11, 12, 12 | C, 13, 13 | C};
// Each id is the batting one plus 20 in the same order, which lets this list share battinglabels.
static const int32_t againstsplits[21] = {20, 21, 21 | C, 22, 23, 23 | C, 25, 25 | C, 24, 26, 27,
                                          28, 28 | C, 29, 29 | C, 30, 31, 32, 32 | C, 33, 33 | C};
static const int32_t fieldingsplits[1] = {0};
// Matched by index with pitchinglabels; here too the C entries are opposites, 16 "as Starter" and
// 16 | C "in Relief".
static const int32_t pitchingsplits[9] = {14, 16, 16 | C, 17, 17 | C, 18, 18 | C, 19, 19 | C};
static const char *const battinglabels[21] = {
    "Overall",    "vs. Left",       "vs. Right",   "Scoring Pos", "Home",         "Away",        "Bases Empty",
    "Runners On", "Scoring Pos/2 Out", "Close and Late", "Bases Loaded", "on Grass", "on Turf", "Day Games",
    "Night Games", "First Pitch",   "Two Strikes", "First 2/3rds", "Last 3rd",   "Pre-All-Star", "Post-All-Star"};
static const char *const fieldinglabels[1] = {"Overall"};
static const char *const pitchinglabels[9] = {"Overall", "as Starter", "in Relief", "Home",       "Away",
                                              "on Grass", "on Turf",   "Day Games", "Night Games"};

// Both arrays must hold at least count entries, since one index reads the id and its label.
struct SPLITLISTSTRUCT {
    int count;
    const int32_t *ids;
    const char *const *labels;
};
// Indexed by a column's group. The last two groups have no splits, and their count of 0 must be
// tested before it is used as a divisor.
static const SPLITLISTSTRUCT splitlists[LINEUP_GROUPS] = {
    {21, battingsplits, battinglabels}, {1, fieldingsplits, fieldinglabels}, {9, pitchingsplits, pitchinglabels},
    {21, againstsplits, battinglabels}, {0, nullptr, nullptr},              {0, nullptr, nullptr},
};

// Gives the split now chosen for a group. A group without splits returns 0 with a null label; 0 is
// also the id of "Overall" for batting, so only the label tells the two apart. A stored index
// outside the list falls back to the first entry.
int LINEUP_GroupSplit(int group, const char **label)
{
    if (group < 0 || group >= LINEUP_GROUPS || splitlists[group].count == 0) {
        if (label != nullptr)
            *label = nullptr;
        return 0;
    }
    const SPLITLISTSTRUCT &s = splitlists[group];
    int i = lineuppage.splitIndex[group];
    if (i < 0 || i >= s.count)
        i = 0;
    if (label != nullptr)
        *label = s.labels[i];
    return s.ids[i];
}

// ------------------------------------------------------------ rows

static int battingside(void)
{
    return gamestate.play.b[PLAY_BATTINGSIDE] & 1;
}

static bool isown(void)
{
    return lineuppage.side == ownside();
}

static int rostersize(void)
{
    int n = gamestate.play.b[PLAY_PLAYERS + (lineuppage.side & 1)];
    // Capped so that a row of the roster views stays a valid index into the side's cards.
    return n > static_cast<int>(STATS_SIDESLOTS) ? static_cast<int>(STATS_SIDESLOTS) : n;
}

int LINEUP_RowCount(void)
{
    // A designated hitter makes a tenth row, for the slot after the nine fielding positions.
    if (lineuppage.view == LINEUPVIEW_LINEUP || lineuppage.view == LINEUPVIEW_SWAP)
        return gamesettings.designatedhitter ? 10 : 9;
    return rostersize();
}

int LINEUP_MapSlotForDH(int row)
{
    // Listed by position, a row is its own slot. This test reads byBattingOrder alone, so flipping
    // that flag changes what every stored lineup row means.
    if (!lineuppage.byBattingOrder)
        return row;
    if (row < 0 || row >= 10)
        return row;
    int slot = gamestate.battingorder[lineuppage.side & 1][row];
    // With a designated hitter the pitcher's and hitter's slots trade places: an order entry
    // naming the pitcher's slot gives slot 9, and an entry of 9 gives the pitcher's.
    if (gamesettings.designatedhitter) {
        if (slot == PITCHERSLOT)
            slot = SLOT_DH;
        else if (slot == SLOT_DH)
            slot = PITCHERSLOT;
    }
    return slot;
}

int LINEUP_RowPlayer(int row)
{
    if (lineuppage.view == LINEUPVIEW_LINEUP || lineuppage.view == LINEUPVIEW_SWAP) {
        int slot = LINEUP_MapSlotForDH(row);
        if (slot < 0 || slot >= 10)
            return 0;
        // The actors stand ten to a side, and the low five bits of lineupword are the man's roster
        // index. Slot 3 of side 1 is therefore actor 13.
        return static_cast<int>(gamestate.actors[(lineuppage.side & 1) * 10 + slot].lineupword & 0x1F) %
               STATS_SIDESLOTS;
    }
    // In the substitute and roster views the row already is the roster index.
    return row;
}

// Takes a roster index, not a lineup slot, unlike the comparisons with PITCHERSLOT elsewhere.
static bool ispitcher(int slot)
{
    return PLAYERDB_CardField(&gamestate.cards[lineuppage.side & 1][slot % STATS_SIDESLOTS], CARD_POSITION) ==
           POSITION_PITCHER;
}

int LINEUP_RowEligible(int row)
{
    LINEUPPAGESTRUCT &p = lineuppage;
    // A man who has already appeared in this game cannot come in again.
    if (row < 0 || row >= rostersize() || STATS_AppearedThisGame(p.side, row))
        return 0;
    bool pitcher = ispitcher(row);
    bool swap = false;
    {
        // The lineup slot being replaced, read in the lineup's order.
        uint8_t view = p.view;
        p.view = LINEUPVIEW_LINEUP;
        swap = LINEUP_MapSlotForDH(p.actionSlot) == PITCHERSLOT;
        p.view = view;
    }
    // The pitcher's slot takes a pitcher, or any unused man while pinchHitMode is set and the side
    // is batting. The other slots take anyone but a pitcher.
    if (swap)
        return pitcher || (p.pinchHitMode && p.side == battingside()) ? 1 : 0;
    return pitcher ? 0 : 1;
}

// The partner must be a different row, and neither the pitcher nor the designated hitter may trade
// positions. actionSlot is a row too, so both sides of the comparison depend on the same listing
// order.
static bool swapallowed(int row)
{
    int slot = LINEUP_MapSlotForDH(row);
    return row != lineuppage.actionSlot && slot != PITCHERSLOT && slot != SLOT_DH;
}

// Whether row movement may stop on a row of the current view.
static bool visitable(int row)
{
    switch (lineuppage.view) {
    case LINEUPVIEW_SWAP:
        return swapallowed(row);
    case LINEUPVIEW_SUBSTITUTE:
        return LINEUP_RowEligible(row) != 0;
    default:
        return true;
    }
}

// Depends on actionSlot, side and pinchHitMode, which callers set beforehand; -1 means nobody can
// come in.
static int firsteligible(void)
{
    int n = rostersize();
    for (int r = 0; r < n; r++)
        if (LINEUP_RowEligible(r))
            return r;
    return -1;
}

// Views 0 and 1 wrap; views 2 and 3 stop at their ends.
static void moverow(int step)
{
    LINEUPPAGESTRUCT &p = lineuppage;
    int n = LINEUP_RowCount();
    if (n <= 0)
        return;
    bool wrap = p.view == LINEUPVIEW_LINEUP || p.view == LINEUPVIEW_SWAP;
    int at = p.currentRow;
    // At most one full circle, so a view with no other row to stop on leaves the cursor where it
    // was.
    for (int k = 0; k < n; k++) {
        at += step;
        // Adding n keeps the remainder from going negative: from row 0 of 9, a step of -1 gives 8.
        if (wrap)
            at = (at + n) % n;
        else if (at < 0 || at >= n)
            return;
        if (visitable(at)) {
            p.currentRow = at;
            return;
        }
    }
}

// Keeps the cursor about five listed rows below the top of the window. In the substitute view only
// eligible rows count, because the others are not shown. With a roster of 25 and the cursor on row
// 10, the fifth row above it is 5, so the window starts there; on row 21 only four rows remain,
// and the window stays put.
static void scroll(void)
{
    LINEUPPAGESTRUCT &p = lineuppage;
    if (p.view != LINEUPVIEW_SUBSTITUTE && p.view != LINEUPVIEW_ROSTER)
        return;
    int n = rostersize();
    auto counts = [&](int r) { return p.view == LINEUPVIEW_ROSTER || LINEUP_RowEligible(r); };
    int above = 0, below = 0;
    for (int r = 0; r <= p.currentRow && r < n; r++)
        above += counts(r);
    if (above < 5) {
        p.firstRow = 0;
        return;
    }
    for (int r = p.currentRow; r < n; r++)
        below += counts(r);
    if (below < 5)
        return; // the last rows show: the window stays
    int found = 0;
    // Stands when there are only four counted rows above the cursor, too few for the loop to find
    // a fifth.
    p.firstRow = 0;
    for (int r = p.currentRow - 1; r >= 0; r--)
        if (counts(r) && ++found == 5) {
            p.firstRow = r;
            break;
        }
}

// ------------------------------------------------------------ columns

static bool windowstart(int c)
{
    const LINEUPCOLUMNSTRUCT *t = lineupcolumns;
    if (t[c].title == nullptr)
        return false;
    // A window needs four titled columns of one group from c onward; untitled ones are passed
    // over. A run of six titled columns can thus start a window at its first three only. The
    // search does not wrap past the table's end.
    int titled = 0;
    for (int k = c; k < LINEUP_COLUMNS; k++) {
        if (t[k].title == nullptr)
            continue;
        if (t[k].group != t[c].group)
            return false;
        if (++titled == 4)
            return true;
    }
    return false;
}

static void movecolumn(int step)
{
    LINEUPPAGESTRUCT &p = lineuppage;
    int at = p.firstColumn;
    // Tries each column once around the table, so the window stays where it is if no other start
    // fits.
    for (int k = 0; k < LINEUP_COLUMNS; k++) {
        at = (at + step + LINEUP_COLUMNS) % LINEUP_COLUMNS;
        if (windowstart(at)) {
            p.firstColumn = at;
            return;
        }
    }
}

// ------------------------------------------------------------ views

void LINEUP_SetView(int view)
{
    LINEUPPAGESTRUCT &p = lineuppage;
    p.view = static_cast<uint8_t>(view);
    MENUHELPPAGESTRUCT &h = lineuphelp;
    switch (view) {
    case LINEUPVIEW_LINEUP:
        if (!isown())
            h = {10, helpopponent};
        else if (p.side == battingside())
            h = {11, helpbatting};
        else
            h = {12, helpfielding};
        break;
    case LINEUPVIEW_SWAP:
        h = {7, helpswap};
        break;
    case LINEUPVIEW_SUBSTITUTE: {
        p.view = LINEUPVIEW_LINEUP;
        // Whether the help offers warm-ups depends on the slot being replaced, so actionSlot must
        // be set before this view is entered.
        bool pitcherslot = LINEUP_MapSlotForDH(p.actionSlot) == PITCHERSLOT;
        p.view = static_cast<uint8_t>(view);
        h = pitcherslot ? MENUHELPPAGESTRUCT{8, helppitcher} : MENUHELPPAGESTRUCT{7, helpsubstitute};
        break;
    }
    default:
        h = isown() ? MENUHELPPAGESTRUCT{10, helproster} : MENUHELPPAGESTRUCT{9, helprosteropponent};
        break;
    }
}

// Clears everything, including the column window and the split choices, which LINEUP_OpenClose
// leaves as they were.
void LINEUP_ResetPageState(void)
{
    std::memset(&lineuppage, 0, sizeof lineuppage);
    lineupperiod = 0;
}

void LINEUP_OpenClose(int justOpened)
{
    LINEUPPAGESTRUCT &p = lineuppage;
    if (!justOpened)
        return;
    p.side = static_cast<uint8_t>(ownside());
    // The user's side opens in batting order when it is at bat, with the cursor at its current
    // place in the order, and by position from the top when it is in the field.
    p.byBattingOrder = p.side == battingside() ? 1 : 0;
    p.currentRow = p.byBattingOrder ? gamestate.play.b[PLAY_ORDERPLACE + p.side] % LINEUP_RowCount() : 0;
    p.period = gamesettings.gamemode == GAMEMODE_PLAYOFFS ? 2 : 0;
    p.replacePinchHitter = 0;
    p.message = LINEUPMESSAGE_NONE;
    p.messageTicks = 0;
    LINEUP_SetView(LINEUPVIEW_LINEUP);
    p.firstRow = 0;
}

// Opens the page straight on the choice of a new pitcher. Returns 1 with the choice open, or 0
// when no pitcher is left and the lineup shows a message instead.
int LINEUP_OpenForSide(int side)
{
    LINEUPPAGESTRUCT &p = lineuppage;
    // With this off, only pitchers are eligible, even for the side at bat.
    p.pinchHitMode = 0;
    // Makes LINEUP_Update ignore the back button and resume the game once a substitute is chosen.
    p.replacePinchHitter = 1;
    // Listing by position makes row and slot the same, so PITCHERSLOT can be stored below as a
    // row.
    p.byBattingOrder = 0;
    p.actionSlot = PITCHERSLOT;
    p.side = static_cast<uint8_t>(side & 1);
    p.firstColumn = 0;
    p.firstRow = 0;
    LINEUP_SetView(LINEUPVIEW_SUBSTITUTE);
    int row = firsteligible();
    if (row >= 0) {
        p.currentRow = row;
        scroll();
        return 1;
    }
    // Every bench pitcher has appeared: the lineup says so, and the man in
    // the pitcher's slot pitches on.
    p.replacePinchHitter = 0;
    p.currentRow = PITCHERSLOT;
    p.message = LINEUPMESSAGE_NOPITCHERS;
    p.messageTicks = LINEUP_MESSAGETICKS;
    LINEUP_SetView(LINEUPVIEW_LINEUP);
    return 0;
}

// ------------------------------------------------------------ the tick

static void sound(int command)
{
    SOUND_Command(command, 0);
}

static void nextperiod(void)
{
    // Switches between 1 and the period the page opened with: 0, 1, 0 in ordinary play and 2, 1, 2
    // in the playoffs.
    int &period = lineuppage.period;
    if (period != 1)
        period = 1;
    else
        period = gamesettings.gamemode == GAMEMODE_PLAYOFFS ? 2 : 0;
}

// The pointer on the page: the arrows at the ends of the column titles,
// and the row under it.
static int pointer(int b)
{
    LINEUPPAGESTRUCT &p = lineuppage;
    const PAUSEMENUSTATESTRUCT &m = pausemenustate;
    int32_t box[4];
    LINEUP_ListBox(box);
    int row = OVERLAY_Row();
    // The row height is a divisor further down, so a list with no height is left alone.
    if (row <= 0)
        return b;
    int arrows = box[1] - row; // the column titles stand above the list
    int arroww = 2 * row;
    // With rows 20 high and the list starting at y 100, the titles cover y 80 to 99 and each arrow
    // is 40 wide. A click there replaces the tick's buttons instead of joining them.
    if (m.leftClick && m.mouseY >= arrows && m.mouseY < box[1]) {
        if (m.mouseX >= box[0] && m.mouseX < box[0] + arroww)
            return MENUBUTTON_DECREASE;
        if (m.mouseX >= box[0] + box[2] - arroww && m.mouseX < box[0] + box[2])
            return MENUBUTTON_INCREASE;
    }
    // Only a moving mouse picks a row; one at rest would otherwise undo each key press on the next
    // tick.
    if ((m.mouseX != m.previousX || m.mouseY != m.previousY) && m.mouseX >= box[0] && m.mouseX < box[0] + box[2] &&
        m.mouseY >= box[1] && m.mouseY < box[1] + box[3]) {
        int at = (m.mouseY - box[1]) / row;
        if (p.view == LINEUPVIEW_LINEUP || p.view == LINEUPVIEW_SWAP) {
            if (at < LINEUP_RowCount() && visitable(at))
                p.currentRow = at;
        } else {
            // The visible rows from the window's first, view 2 showing only
            // eligible ones.
            int n = rostersize(), shown = 0;
            for (int r = p.firstRow; r < n && shown < LINEUP_VISIBLEROWS; r++) {
                if (!visitable(r))
                    continue;
                // Here at counts shown rows, not roster rows, so the loop counts visitable men
                // until it reaches it. If the window starts at row 2 and row 3 is ineligible, the
                // second line is row 4.
                if (shown == at) {
                    p.currentRow = r;
                    // May move the window under the mouse; the next movement is measured from the
                    // new first row.
                    scroll();
                    break;
                }
                shown++;
            }
        }
    }
    return b;
}

// Handles one tick of buttons. Returns 0 when the page is to be left and -1 while it stays up.
// Movement comes before the actions, so a press that does both acts on the row just reached.
int LINEUP_Update(int b)
{
    LINEUPPAGESTRUCT &p = lineuppage;
    p.blink = static_cast<uint8_t>((p.blink + 1) & 31);
    if (p.message != LINEUPMESSAGE_NONE) {
        // A message takes every button until it runs out. The test is below zero, so a count of 3
        // lasts four ticks, and the tick that clears it still ignores input.
        if (--p.messageTicks < 0) {
            p.message = LINEUPMESSAGE_NONE;
            p.messageTicks = 0;
        }
        return -1;
    }
    // The mouse is read only outside link play.
    if (!gamestate.linkplay) {
        int32_t box[4];
        LINEUP_ListBox(box);
        b = PAUSEMENU_MouseButtons(box, b);
        b = pointer(b);
    }
    bool lineupview = p.view == LINEUPVIEW_LINEUP || p.view == LINEUPVIEW_SWAP;
    if (b & MENUBUTTON_UP) {
        sound(SOUND_MOVE);
        moverow(-1);
        scroll();
    }
    if (b & MENUBUTTON_DOWN) {
        sound(SOUND_MOVE);
        moverow(1);
        scroll();
    }
    if (b & MENUBUTTON_DECREASE) {
        sound(SOUND_MOVE);
        movecolumn(-1);
    }
    if (b & MENUBUTTON_INCREASE) {
        sound(SOUND_MOVE);
        movecolumn(1);
    }
    if (b & BUTTON_NEXTSPLIT) {
        // The columns in view share one group, so the first one tells whose split to step. Each
        // group keeps its own index, and pitching's ninth entry wraps from 8 to 0.
        int group = lineupcolumns[p.firstColumn % LINEUP_COLUMNS].group;
        if (group >= 0 && group < LINEUP_GROUPS && splitlists[group].count > 0) {
            p.splitIndex[group] = (p.splitIndex[group] + 1) % splitlists[group].count;
            sound(SOUND_MOVE);
        }
    }
    // Not offered in the swap and substitute views, where actionSlot refers to a row of the
    // current side.
    if ((b & BUTTON_OTHERSIDE) && (p.view == LINEUPVIEW_LINEUP || p.view == LINEUPVIEW_ROSTER)) {
        sound(SOUND_MOVE);
        p.side ^= 1;
        if (p.currentRow >= LINEUP_RowCount())
            p.currentRow = 0;
        // Same view, but the help list depends on whose side is shown.
        LINEUP_SetView(p.view);
    }
    if (b & BUTTON_PERIOD) {
        sound(SOUND_MOVE);
        nextperiod();
    }
    if (b & BUTTON_ORDER) {
        sound(SOUND_MOVE);
        if (!lineupview) {
            nextperiod();
        } else {
            // Both slots must be read before the flag flips, as the same row names another man
            // afterwards. The loop then finds their new rows: if the order starts with slot 2, a
            // cursor on row 0 moves to row 2.
            int slot = LINEUP_MapSlotForDH(p.currentRow);
            int action = LINEUP_MapSlotForDH(p.actionSlot);
            p.byBattingOrder ^= 1;
            for (int r = 0; r < LINEUP_RowCount(); r++) {
                if (LINEUP_MapSlotForDH(r) == slot)
                    p.currentRow = r;
                if (p.view == LINEUPVIEW_SWAP && LINEUP_MapSlotForDH(r) == action)
                    p.actionSlot = r;
            }
        }
    }
    lineupperiod = p.period;
    // Compared whole, not as bits, so these count only when no other button is down.
    if (b == MENUBUTTON_RESUME || b == MENUBUTTON_BACK) {
        if (b == MENUBUTTON_BACK && p.replacePinchHitter)
            return -1;
        sound(SOUND_ACTION);
        // From the lineup or full roster this leaves the page; from the swap and substitute views
        // it only cancels back to the lineup.
        if (p.view == LINEUPVIEW_LINEUP || p.view == LINEUPVIEW_ROSTER) {
            p.replacePinchHitter = 0;
            if (b == MENUBUTTON_RESUME)
                PAUSEMENU_Resume();
            return 0;
        }
        p.firstRow = 0;
        LINEUP_SetView(LINEUPVIEW_LINEUP);
        p.currentRow = 0;
    }
    if (b & MENUBUTTON_CHOOSE) {
        sound(SOUND_MOVE);
        if (p.view == LINEUPVIEW_LINEUP) {
            LINEUP_SetView(LINEUPVIEW_ROSTER);
            // The cursor must be reset, since a lineup row and a roster row of the same number are
            // different men.
            p.currentRow = 0;
            p.firstRow = 0;
        } else if (p.view == LINEUPVIEW_ROSTER) {
            p.currentRow = 0;
            LINEUP_SetView(LINEUPVIEW_LINEUP);
        }
    }
    if (b & MENUBUTTON_SELECT) {
        if (p.view == LINEUPVIEW_LINEUP && isown()) {
            sound(SOUND_ACTION);
            bool pitcherslot = LINEUP_MapSlotForDH(p.currentRow) == PITCHERSLOT;
            if (pitcherslot)
                p.firstColumn = LINEUP_FirstStatusColumn();
            // Set before the view change and the search, as both read it to tell which slot is
            // being filled.
            p.actionSlot = p.currentRow;
            LINEUP_SetView(LINEUPVIEW_SUBSTITUTE);
            // Off during the search so that the pitcher's slot starts on a pitcher. It is turned
            // on once one is found, which opens the list to other bench men if the side is at bat.
            p.pinchHitMode = 0;
            int row = firsteligible();
            if (row >= 0) {
                p.currentRow = row;
                p.pinchHitMode = 1;
                scroll();
            } else {
                // Nobody can come in, so the cursor returns to the row it came from and the lineup
                // explains why.
                p.currentRow = p.actionSlot;
                p.message = pitcherslot ? LINEUPMESSAGE_NOPITCHERS : LINEUPMESSAGE_NOFIELDERS;
                p.messageTicks = LINEUP_MESSAGETICKS;
                LINEUP_SetView(LINEUPVIEW_LINEUP);
            }
        } else if (p.view == LINEUPVIEW_SUBSTITUTE && LINEUP_RowEligible(p.currentRow)) {
            sound(SOUND_ACTION);
            uint8_t view = p.view;
            p.view = LINEUPVIEW_LINEUP;
            int slot = LINEUP_MapSlotForDH(p.actionSlot);
            p.view = view;
            // Takes the lineup slot going out and the roster index coming in; in this view
            // currentRow is that index.
            MANAGER_SubstitutePlayer(p.side, slot, p.currentRow);
            p.firstRow = 0;
            LINEUP_SetView(LINEUPVIEW_LINEUP);
            p.currentRow = 0;
            // The choice opened by LINEUP_OpenForSide ends here: the back button works again and
            // play resumes at once.
            if (p.replacePinchHitter) {
                p.byBattingOrder = 1;
                p.replacePinchHitter = 0;
                PAUSEMENU_Resume();
                return 0;
            }
        }
    }
    // One button with three uses: it starts a swap from the lineup, completes it in the swap view,
    // and starts or stops a warm-up in the two roster lists.
    if (b & MENUBUTTON_CHOOSEMAX) {
        if (p.view == LINEUPVIEW_LINEUP && isown() && p.side != battingside()) {
            int slot = LINEUP_MapSlotForDH(p.currentRow);
            if (slot != PITCHERSLOT && slot != SLOT_DH) {
                sound(SOUND_ACTION);
                LINEUP_SetView(LINEUPVIEW_SWAP);
                // Must come after the view change and before the move: moverow stops only on
                // allowed partners in the swap view, and swapallowed rules out this row.
                p.actionSlot = p.currentRow;
                moverow(1);
                return -1;
            }
        } else if (p.view == LINEUPVIEW_SWAP && LINEUP_MapSlotForDH(p.actionSlot) != PITCHERSLOT) {
            sound(SOUND_ACTION);
            // Both rows are turned into slots first, because in batting order a row number is not
            // a position.
            DEFENSE_SwapPositions(p.side, LINEUP_MapSlotForDH(p.actionSlot), LINEUP_MapSlotForDH(p.currentRow));
            LINEUP_SetView(LINEUPVIEW_LINEUP);
            return -1;
        } else if ((p.view == LINEUPVIEW_SUBSTITUTE || p.view == LINEUPVIEW_ROSTER) && isown()) {
            int slot = p.currentRow;
            // Only a pitcher who has not yet appeared can warm up, and the cursor is checked
            // against the roster before his card is read.
            if (slot >= 0 && slot < rostersize() && ispitcher(slot) && !STATS_AppearedThisGame(p.side, slot)) {
                p.firstColumn = LINEUP_FirstStatusColumn();
                // The sound plays only if the call reports a change.
                if (PITCHER_SetWarmingUp(2, p.side, slot))
                    sound(SOUND_ACTION);
                return -1;
            }
        }
    }
    return -1;
}

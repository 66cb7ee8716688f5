// The derby's pick screen (FESCREEN_DERBYPICK): the two all-star rosters sorted by
// home runs, from which the user picks up to eight batters into the front
// end's derby record; in the tournament format the free entries are drawn
// from the divisions' best hitters.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/league.h"
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/league/statmatchup.h"
#include "game/screens/hrdpick.h"
#include "game/screens/screens.h"
#include "lib/cmn/random.h"
#include "lib/sys/systask.h"

// Shows a sorted roster beside the chosen entrants and edits the derby record from input until a
// flow step, a button or a quit ends the loop. The static `pick` holds the club, window and lit
// rows; `hrdsetup` holds the entrants, and `picked` mirrors which of its entries are taken, so
// adding, removing and clearing must change both. A list row becomes a player by sorting the
// roster again on each lookup, so a row and its player agree only for the same club and start.
// Scroll bar callbacks change `pick` and redraw, while presses on rows are polled in the screen's
// loop.
enum {
    FIRSTCLUB = 30,       // the first all-star team; the second is 31
    CLUBCOUNT = 2,        // the team bar's positions
    CATEGORIES = 7,       // the shared rank machinery's categories
    // The bar covers each window start first, then the rows of the last window; HRD_OnListScroll
    // splits a position back into the two.
    LISTBARPOSITIONS = 25,
    LASTSTART = HRD_ROSTERSLOTS - HRD_LISTROWS, // 14
    DERBYPARK = 15,
    DRAWFRAMES = 5,
    // Name width used when the layout has no name field to measure.
    HRDPICKNAMEPIXELS = 196,
    HIGHLIGHTOPACITY = 96,
};

static const char *const positiontexts[10] = {"C", "P", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH"};

// Front-end state that lasts while the derby screens run: which chosen
// entries hold a pick, and where the pick screen stood.
static int picked[DERBYSETUP_ENTRANTS];
struct HRDPICKSTRUCT {
    // The club is 30 or 31, start is the sorted index shown in the top row, and row counts from 0
    // within the window.
    int club, start, row;
    int chosenrow; // -1 while no chosen row is lit
    // Team bar position of each club, indexed by club - FIRSTCLUB; a club outside 30 and 31 would
    // index past it.
    int ranks[CLUBCOUNT];
    int category, positions;
};
static HRDPICKSTRUCT pick = {FIRSTCLUB, 0, 0, -1, {0, 1}, 0, CLUBCOUNT};

// Finds a numbered element inside one group. The search starts at the group's child because names
// such as SLOTHIGHLIGHT1 occur in both the roster and the chosen group; null when the group is
// missing or empty.
static FELAYOUTSTRUCT *part(const char *group, const char *format, int n)
{
    char name[24];
    snprintf(name, sizeof name, format, n);
    FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, group);
    return g != nullptr && g->child != nullptr ? FELAYOUT_FindElement(g->child, name) : nullptr;
}

// Opacity doubles as the on/off state: an element already in the wanted state is left alone, so
// callers may run this over whole lists on each change without forcing redraws.
static void light(FELAYOUTSTRUCT *e, int on)
{
    if (e == nullptr || (e->opacity != 0) == (on != 0))
        return;
    e->opacity = static_cast<int16_t>(on ? HIGHLIGHTOPACITY : 0);
    FELAYOUT_InvalidateElement(e);
    e->dirty = 1;
}

// One player's texts: jersey, position, name fitted to the row, home runs.
struct HRDROWSTRUCT {
    char number[8], position[4], name[PLAYERDB_FULLNAMEBYTES], homeruns[8];
};

// Gathers a player's texts without touching the layout. Home runs are passed in because the
// callers get them from the sorted roster, not from the card.
static void rowtexts(int club, int slot, int homeruns, const FELAYOUTSTRUCT *namefield, HRDROWSTRUCT *row)
{
    PLAYERCARDSTRUCT card;
    LEAGUE_GetPlayerCard(club, slot, &card);
    snprintf(row->number, sizeof row->number, "%i", PLAYERDB_CardField(&card, CARD_JERSEY));
    int position = PLAYERDB_CardField(&card, CARD_POSITION);
    // A position code outside 0 to 9 gives a blank text instead of reading past the table.
    snprintf(row->position, sizeof row->position, "%s", position >= 0 && position < 10 ? positiontexts[position] : "");
    char name[PLAYERDB_FULLNAMEBYTES];
    LEAGUE_GetPlayerName(club, slot, name);
    if (namefield != nullptr)
        FEDRAW_SelectFont(namefield->fontnumber);
    // FitName is given a width but no font, so the field's own font is selected first. The 4
    // pixels taken off keep the name short of the field's edge.
    STATFMT_FitName(row->name, name, namefield != nullptr ? namefield->width - 4 : HRDPICKNAMEPIXELS);
    snprintf(row->homeruns, sizeof row->homeruns, "%i", homeruns);
}

// The derby record keeps no season home runs, so a chosen entrant's figure is looked up in his
// club's sorted roster; 0 when his slot is not on it.
static int seasonhomeruns(int club, int slot)
{
    int32_t slots[HRD_ROSTERSLOTS], homeruns[HRD_ROSTERSLOTS];
    int n = HRD_SortedRoster(club, slots, homeruns);
    for (int i = 0; i < n; i++)
        if (slots[i] == slot)
            return homeruns[i];
    return 0;
}

// Rewrites each row of the window from sorted index start + row. Element names count from 1, so
// row 0 fills NUM1, POS1, NAME1 and HR1.
void HRD_FillPlayerList(int club, int start)
{
    int32_t slots[HRD_ROSTERSLOTS], homeruns[HRD_ROSTERSLOTS];
    int count = HRD_SortedRoster(club, slots, homeruns);
    for (int row = 0; row < HRD_LISTROWS; row++) {
        FELAYOUTSTRUCT *fields[4] = {part("TEAMGROUP", "NUM%d", row + 1), part("TEAMGROUP", "POS%d", row + 1),
                                     part("TEAMGROUP", "NAME%d", row + 1), part("TEAMGROUP", "HR%d", row + 1)};
        HRDROWSTRUCT texts = {};
        int i = start + row;
        // Rows past the roster stay blank.
        if (i >= 0 && i < count)
            rowtexts(club, slots[i], homeruns[i], fields[2], &texts);
        FELAYOUT_SetText(fields[0], texts.number);
        FELAYOUT_SetText(fields[1], texts.position);
        FELAYOUT_SetText(fields[2], texts.name);
        FELAYOUT_SetText(fields[3], texts.homeruns);
    }
}

// Turns a window row into a roster slot, using the same sort as HRD_FillPlayerList. With start 3,
// row 2 gives the sixth player of the sorted list; a row outside the window or past the roster
// gives -1.
int HRD_ListSlot(int club, int row, int start)
{
    int32_t slots[HRD_ROSTERSLOTS], homeruns[HRD_ROSTERSLOTS];
    int count = HRD_SortedRoster(club, slots, homeruns);
    int i = start + row;
    return row >= 0 && row < HRD_LISTROWS && i >= 0 && i < count ? slots[i] : -1;
}

static const char *chosengroup(void)
{
    return hrdformat == DERBY_TOURNAMENT ? "TOURNAMENTGROUP" : "CHOSENGROUP";
}

// Chosen row n (0..7) shows entry n, or nothing.
static void showchosen(int n)
{
    const char *group = chosengroup();
    FELAYOUTSTRUCT *fields[4] = {part(group, "PICKEDNUM%d", n + 1), part(group, "PICKEDPOS%d", n + 1),
                                 part(group, "PICKEDNAME%d", n + 1), part(group, "PICKEDHR%d", n + 1)};
    HRDROWSTRUCT texts = {};
    // An entry must lie below the count, have its flags set and name a club and slot in range
    // before it is looked up; otherwise the texts stay empty and the row is blanked.
    if (n < hrdsetup.count && hrdsetup.flags[n] != 0 && hrdsetup.club[n] < LEAGUE_ROWS &&
        hrdsetup.slot[n] < HRD_ROSTERSLOTS)
        rowtexts(hrdsetup.club[n], hrdsetup.slot[n], seasonhomeruns(hrdsetup.club[n], hrdsetup.slot[n]), fields[2],
                 &texts);
    FELAYOUT_SetText(fields[0], texts.number);
    FELAYOUT_SetText(fields[1], texts.position);
    FELAYOUT_SetText(fields[2], texts.name);
    FELAYOUT_SetText(fields[3], texts.homeruns);
}

void HRD_RefreshPicks(void)
{
    for (int n = 0; n < DERBYSETUP_ENTRANTS; n++)
        showchosen(n);
}

// Writes the player at the given row into entry n, doing nothing when n is out of range or the row
// is blank. Entry n should be free, because the count rises whether or not it was taken.
void HRD_AddPick(int club, int start, int n, int row)
{
    int slot = HRD_ListSlot(club, row, start);
    if (n < 0 || n >= DERBYSETUP_ENTRANTS || slot < 0)
        return;
    hrdsetup.club[n] = static_cast<uint8_t>(club);
    hrdsetup.slot[n] = static_cast<uint8_t>(slot);
    hrdsetup.flags[n] = 1;
    if (hrdsetup.count < DERBYSETUP_ENTRANTS)
        hrdsetup.count++;
    picked[n] = 1;
    // Comes after the count has been raised, since showchosen blanks an entry at or past the
    // count.
    showchosen(n);
}

// Puts the player at the given row of the current window into the first free entry. Returns 1 when
// added, and 0 without a sound when the row is blank or all eight entries are taken.
int HRD_PickHighlighted(int row)
{
    if (HRD_ListSlot(pick.club, row, pick.start) < 0)
        return 0;
    for (int n = 0; n < DERBYSETUP_ENTRANTS; n++) {
        if (picked[n])
            continue;
        HRD_AddPick(pick.club, pick.start, n, row);
        FESCREEN_Sound(FESOUND_CONFIRM);
        return 1;
    }
    return 0;
}

// A chosen row pressed: the entrant leaves. In the regular format the
// later ones move up; in the tournament his place stays empty.
static void removepick(int n)
{
    FESCREEN_Sound(FESOUND_CANCEL);
    if (hrdsetup.count > 0)
        hrdsetup.count--;
    if (hrdformat == DERBY_TOURNAMENT) {
        hrdsetup.controller[n] = DERBY_COMPUTER;
        hrdsetup.flags[n] = 0;
        picked[n] = 0;
        showchosen(n);
        return;
    }
    // Closes the gap by copying each later entry down one place. With five picks, removing entry 1
    // moves 2, 3 and 4 to 1, 2 and 3. The loop stops one short of the end because it reads i + 1;
    // the last entry is then cleared separately.
    for (int i = n; i + 1 < DERBYSETUP_ENTRANTS; i++) {
        hrdsetup.flags[i] = hrdsetup.flags[i + 1];
        hrdsetup.club[i] = hrdsetup.club[i + 1];
        hrdsetup.slot[i] = hrdsetup.slot[i + 1];
        hrdsetup.controller[i] = hrdsetup.controller[i + 1];
        picked[i] = picked[i + 1];
    }
    hrdsetup.flags[DERBYSETUP_ENTRANTS - 1] = 0;
    hrdsetup.controller[DERBYSETUP_ENTRANTS - 1] = DERBY_COMPUTER;
    picked[DERBYSETUP_ENTRANTS - 1] = 0;
    HRD_RefreshPicks();
    // The lit row may now be past the shortened list. With row 4 lit and the count down from 5 to
    // 4, it is switched off and forgotten.
    if (pick.chosenrow >= hrdsetup.count) {
        light(part(chosengroup(), "SLOTHIGHLIGHT%d", pick.chosenrow + 1), 0);
        pick.chosenrow = -1;
    }
}

// Lights one row and puts out the others, so at most one list row is lit, and keeps pick.row in
// step with it. It does not move the scroll bar; callers that need that call setlistbar
// afterwards.
static void lightrow(int row)
{
    for (int r = 0; r < HRD_LISTROWS; r++)
        light(part("TEAMGROUP", "SLOTHIGHLIGHT%d", r + 1), r == row);
    pick.row = row;
}

static void showclub(void)
{
    // Club 30 gives frame 0 and club 31 frame 1.
    FESCREEN_SetFrameByName("LOGO", pick.club % 2);
    FESCREEN_SetFrameByName("TEAMNAME", pick.club % 2);
}

static void hrdpickshowrank(int rank)
{
    char text[16];
    if (rank >= 0 && rank < pick.positions)
        EXHIBFE_RankText(rank, text);
    else
        snprintf(text, sizeof text, "N/A");
    FELAYOUT_SetText(FELAYOUT_FindElement(felayoutroot, "RANKTEXT"), text);
}

// Sets the bar to the sorted index of the lit player. Start 3 with row 2 and start 5 with row 0
// both give 5, so the window cannot be told from the bar alone.
static void setlistbar(void)
{
    FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, "VERTSB1");
    if (bar != nullptr)
        FESCREEN_SetScrollPos(bar, pick.start + pick.row, 0);
}

// Finds the club whose rank equals the new bar position and shows its roster. The window start and
// lit row are kept, so the same place in the other club's list stays lit.
void HRD_OnTeamScroll(FELAYOUTSTRUCT *, int position)
{
    if (position == pick.ranks[pick.club - FIRSTCLUB])
        return;
    hrdpickshowrank(position);
    for (int i = 0; i < CLUBCOUNT; i++)
        if (pick.ranks[i] == position)
            pick.club = FIRSTCLUB + i;
    FESCREEN_Sound(FESOUND_CHANGE);
    showclub();
    HRD_FillPlayerList(pick.club, pick.start);
}

void HRD_OnListScroll(FELAYOUTSTRUCT *, int position)
{
    // Up to LASTSTART the position is the window start, with the top row lit; beyond it the window
    // stays at the end and the rest moves the light. Position 5 gives start 5 and row 0, position
    // 20 gives start 14 and row 6.
    int start = position <= LASTSTART ? position : LASTSTART;
    int row = position <= LASTSTART ? 0 : position - LASTSTART;
    if (start == pick.start && row == pick.row)
        return;
    FESCREEN_Sound(FESOUND_MOVE);
    if (start != pick.start) {
        pick.start = start;
        HRD_FillPlayerList(pick.club, pick.start);
    }
    lightrow(row);
}

// The list's arrows: the highlight moves within the window, then the
// window moves.
static void listarrow(int down)
{
    // At the bottom row the window moves instead and the light stays on that row, now over the
    // next player. At either end of the list nothing moves, though the sound still plays.
    if (down) {
        if (pick.row < HRD_LISTROWS - 1)
            lightrow(pick.row + 1);
        else if (pick.start < LASTSTART)
            HRD_FillPlayerList(pick.club, ++pick.start);
    } else {
        if (pick.row > 0)
            lightrow(pick.row - 1);
        else if (pick.start > 0)
            HRD_FillPlayerList(pick.club, --pick.start);
    }
    FESCREEN_Sound(FESOUND_MOVE);
    setlistbar();
}

static int pointerover(const FELAYOUTSTRUCT *e)
{
    // An element with a negative state does not count as under the pointer, wherever its rectangle
    // lies.
    return e != nullptr && e->state >= 0 && FEINPUT_PointerInRect(&feinput, e->x, e->y, e->width, e->height);
}

// The tournament's free entries, each drawn from the pool over five
// frames that show the drawn players' clubs.
static void tournamentfill(void)
{
    static HRDPOOLSTRUCT pool;
    HRD_BuildTournamentPool(&pool);
    uint8_t drawn[HRD_POOLSIZE] = {};
    int lastclub = -1;
    for (int n = 0; n < DERBYSETUP_ENTRANTS; n++) {
        if (hrdsetup.flags[n] != 0)
            continue;
        int last = -1;
        for (int f = 0; f < DRAWFRAMES; f++) {
            int i = HRD_DrawFromPool(&pool, lastclub, drawn);
            if (i < 0)
                break;
            // Each player shown is marked, not just the one kept, so nobody appears twice during
            // the whole fill. One entry can use up five players of the pool.
            drawn[i] = 1;
            last = i;
            lastclub = pool.club[i];
            FESCREEN_SetFrameByName("LOGO", lastclub);
            FESCREEN_SetFrameByName("TEAMNAME", lastclub);
            HRD_FillPlayerList(lastclub, 0);
            FESCREEN_Frame();
        }
        // The last player drawn takes the entry, even when the pool ran out before five draws.
        // When not even one could be drawn, filling stops and the remaining entries stay empty.
        if (last < 0)
            break;
        hrdsetup.flags[n] = 1;
        hrdsetup.club[n] = pool.club[last];
        hrdsetup.slot[n] = pool.slot[last];
        hrdsetup.controller[n] = DERBY_COMPUTER;
        if (hrdsetup.count < DERBYSETUP_ENTRANTS)
            hrdsetup.count++;
        picked[n] = 1;
        FESCREEN_Sound(FESOUND_CONFIRM);
        // Raising the count can bring a later held entry back under showchosen's limit, so all
        // eight rows are redrawn, not just this one.
        HRD_RefreshPicks();
        FESCREEN_Frame();
    }
}

// Clears the record's entries together with `picked`, which would otherwise still mark them as
// taken and keep HRD_PickHighlighted from using them.
static void emptyrecord(void)
{
    hrdsetup.count = 0;
    for (int n = 0; n < DERBYSETUP_ENTRANTS; n++) {
        hrdsetup.club[n] = 0;
        hrdsetup.slot[n] = 0;
        hrdsetup.controller[n] = DERBY_COMPUTER;
        hrdsetup.flags[n] = 0;
        picked[n] = 0;
    }
}

static const FEBUTTONTABLE pickbuttons[] = {{"PLAYERINFO", FESCREEN_PLAYERSTATS}, {"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

// Sets up the layout, the derby's rules and `pick`, then handles one event and draws one frame per
// turn of the loop. Each way out breaks from the loop to reach the shared End and Unload; only a
// failed load returns early, before the screen has started.
void HRD_PlayerPickScreen(int)
{
    if (!FESCREEN_Load("zhrdpick.big", "hdrpick.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    // The mode menu's table opens this screen by its id: the derby's flow
    // goes on from this screen's place in it.
    if (FEFLOWLIST != derbyflow && FEFLOWLIST != derbyparkflow) {
        FESCREEN_SetFlow(derbyflow, 1);
        gamesettings.femode = 0;
        gamesettings.gamemode = GAMEMODE_DERBY;
    } else {
        // The flow is already a derby one, so only its position is set; the next and previous
        // steps then start from this screen however it was reached.
        feflowposition = 1;
    }
    FESCREEN_HideElementByName("HELP");
    gamesettings.userrecmode = 0;
    gamesettings.wind = 0;
    // Format, rule and length are set again on each visit, so values left by an earlier derby do
    // not carry over.
    hrdformat = DERBY_REGULAR;
    hrdcomputeronly = 0;
    hrdsetup.format = DERBY_REGULAR;
    hrdsetup.rule = DERBY_RULEOUTS;
    hrdsetup.length = 10;
    FESCREEN_SetFrameByName("TREENAME", HRD_DERBYTITLE);
    pick.category = 0;
    pick.positions = CLUBCOUNT;
    pick.ranks[0] = 0;
    pick.ranks[1] = 1;

    // Arriving from the mode menu starts an empty record. Coming from any other screen, such as
    // the player's statistics, keeps the picks already made.
    if (FESCREEN_GetLastScreen() == FESCREEN_MODEMENU) {
        pick.club = FIRSTCLUB;
        MATCHUP_SetStadium(DERBYPARK);
        emptyrecord();
    } else {
        // The club is used below as an index into pick.ranks, so any other value goes back to the
        // first all-star team.
        if (pick.club != FIRSTCLUB && pick.club != FIRSTCLUB + 1)
            pick.club = FIRSTCLUB;
        // A record from elsewhere holds at most eight entrants.
        if (hrdsetup.count > DERBYSETUP_ENTRANTS)
            hrdsetup.count = DERBYSETUP_ENTRANTS;
        // The record is what survives between screens, so `picked` is rebuilt from its count and
        // flags.
        for (int n = 0; n < DERBYSETUP_ENTRANTS; n++)
            picked[n] = n < hrdsetup.count && hrdsetup.flags[n] != 0;
    }
    FESCREEN_HideElementByName(hrdformat == DERBY_TOURNAMENT ? "CHOSENGROUP" : "TOURNAMENTGROUP");
    HRD_RefreshPicks();
    for (int n = 0; n < DERBYSETUP_ENTRANTS; n++)
        light(part(chosengroup(), "SLOTHIGHLIGHT%d", n + 1), 0);
    pick.chosenrow = -1;

    showclub();
    int rank = pick.ranks[pick.club - FIRSTCLUB];
    FESCREEN_SetScrollBar("HORZSB1", CLUBCOUNT, rank);
    FESCREEN_SetScrollBar("HORZSB2", CATEGORIES, pick.category);
    FELAYOUT_SetText(FELAYOUT_FindElement(felayoutroot, "CATEGORYTEXT"), "PITCHING");
    hrdpickshowrank(rank);
    FESCREEN_HideElementByName("HORZSB2");
    FESCREEN_HideElementByName("CATEGORYTEXT");
    FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, "HORZSB1"), HRD_OnTeamScroll);
    FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, "VERTSB1"), HRD_OnListScroll);

    // Window, lit row and bar all go back to the top together, even when the club is kept from an
    // earlier visit.
    pick.start = 0;
    HRD_FillPlayerList(pick.club, pick.start);
    lightrow(0);
    FESCREEN_SetScrollBar("VERTSB1", LISTBARPOSITIONS, 0);
    FEDRAW_MarkAllDirty();

    FELAYOUTSTRUCT *listbar = FELAYOUT_FindElement(felayoutroot, "VERTSB1");
    for (;;) {
        int event = FESCREEN_PollInput();
        // The list's arrows step the highlight; the bar's own positions come
        // through its change operation.
        if ((event == FEEVENT_UP || event == FEEVENT_DOWN) && fefocused == listbar && fehitpart != nullptr &&
            (strcmp(fehitpart->name, "SB_UP") == 0 || strcmp(fehitpart->name, "SB_DOWN") == 0)) {
            // An arrow press handled here is not dispatched as well, which keeps the bar from also
            // acting on it.
            listarrow(event == FEEVENT_DOWN);
        } else {
            FESCREEN_DispatchEvent(event);
        }
        if (event == FEEVENT_FORWARD) {
            if (hrdformat == DERBY_TOURNAMENT) {
                // Only empty places are drawn; with eight entrants the screen moves on at once.
                if (hrdsetup.count < DERBYSETUP_ENTRANTS) {
                    FESCREEN_Sound(FESOUND_CONFIRM);
                    FESCREEN_SetButtonStateByName("FORWARD", FEBUTTON_PRESSED);
                    tournamentfill();
                }
                FESCREEN_NextInFlow();
                break;
            }
            // The regular format needs at least one batter. With none, the overlay is run, a frame
            // is drawn and the loop starts over without looking at the other buttons.
            if (hrdsetup.count > 0) {
                FESCREEN_NextInFlow();
                break;
            }
            FESCREEN_Sound(FESOUND_CANCEL);
            FESCREEN_RunOverlay("OVERLAY2", "OKBUTTON", nullptr, nullptr);
            FESCREEN_Frame();
            continue;
        }
        if (event == FEEVENT_BACK) {
            FESCREEN_PrevInFlow();
            break;
        }
        if (event == FEEVENT_QUITMODE)
            break;
        if (FESCREEN_IsPressedByName(felayoutroot, "PLAYERINFO")) {
            // The handover is filled before FESCREEN_CheckButtons below can leave for the
            // statistics screen. A blank row has no slot, so slot 0 is passed instead of -1.
            int slot = HRD_ListSlot(pick.club, pick.row, pick.start);
            fehandover.team = pick.club;
            fehandover.player = slot >= 0 ? slot : 0;
            fehandover.statsreturn = FESCREEN_DERBYPICK;
        }
        if (FESCREEN_CheckButtons(pickbuttons) != 0)
            break;

        // The pointer over the list lights the row under it.
        if (FEINPUT_PointerMoved(&feinput))
            for (int r = 0; r < HRD_LISTROWS; r++)
                if (r != pick.row && pointerover(part("TEAMGROUP", "SLOTHIGHLIGHT%d", r + 1))) {
                    // Reached only when the pointer has moved, so a pointer resting on the list
                    // does not pull the light back after an arrow step.
                    lightrow(r);
                    FESCREEN_Sound(FESOUND_MOVE);
                    setlistbar();
                    break;
                }
        // Over the chosen list the lit row follows the picked row under it.
        FELAYOUTSTRUCT *chosen = FELAYOUT_FindElement(felayoutroot, chosengroup());
        // Stays -1 when the pointer is off the chosen list or over an empty entry, which puts out
        // the row lit before.
        int over = -1;
        if (pointerover(chosen))
            for (int n = 0; n < DERBYSETUP_ENTRANTS; n++)
                if (picked[n] && pointerover(part(chosengroup(), "SLOTHIGHLIGHT%d", n + 1)))
                    over = n;
        if (over != pick.chosenrow) {
            if (pick.chosenrow >= 0)
                light(part(chosengroup(), "SLOTHIGHLIGHT%d", pick.chosenrow + 1), 0);
            if (over >= 0)
                light(part(chosengroup(), "SLOTHIGHLIGHT%d", over + 1), 1);
            pick.chosenrow = over;
        }

        for (int r = 0; r < HRD_LISTROWS; r++)
            if (FESCREEN_IsPressed(part("TEAMGROUP", "SLOTHIGHLIGHT%d", r + 1))) {
                // The pressed row becomes the current one before its player is added, so light,
                // bar and pick.row agree with the pick.
                if (r != pick.row) {
                    lightrow(r);
                    setlistbar();
                }
                HRD_PickHighlighted(r);
            }
        for (int n = 0; n < DERBYSETUP_ENTRANTS; n++)
            if (picked[n] && FESCREEN_IsPressed(part(chosengroup(), "SLOTHIGHLIGHT%d", n + 1))) {
                // Removal can move later entries down, so the loop stops here; going on would test
                // the same press against entries that have changed places.
                removepick(n);
                break;
            }
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}

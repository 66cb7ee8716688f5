// The season calendar (FESCREEN_CALENDAR): one club's schedule a month at a time,
// each day's game marked won, lost, the users' or the computer's, its
// games handed to the computer or taken back, and the season simulated
// up to a chosen day.
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/season.h"
#include "game/screens/screens.h"
#include "game/screens/seasonfe.h"
#include "lib/sys/systask.h"

// Shows one club's month as a grid of 35 day cells over the season's schedule and runs the
// player's clicks on it. SEASONFE_CalendarCellDay turns a month and a cell into a season day or
// -1, and drawing, clicking and hovering all ask it; the day's game is then read from the schedule
// again, so no copy has to be kept in step. The calendar record and the cells array are shared by
// these functions, and SEASONFE_CalendarScreen must fill both before its loop starts. Changes of
// month or club end in drawgrid, which sets the whole grid anew.
enum { CELLS = 35, WEEKDAYS = 7, APRIL = 3, NOCELL = -1, LIFT = 8, MARGIN = 16 };

// State of one visit to the screen. Months count from 0 for January, and club also serves as the
// scroll bar's position and as the frame number of the logo and the team name. selected and
// hovered may be the same cell; the selection's colour then wins.
struct CALENDARSTRUCT {
    int32_t box[4]; // x, y, width, height: CALENDARBOX grown by 8 on each side
    uint32_t homecolour, awaycolour, playedcolour, offcolour;
    int32_t month, lastmonth, club, weekoffset, startweekday;
    int32_t selected, hovered; // cells, NOCELL
};
static CALENDARSTRUCT calendar;
// In the order of the layout's groups. An entry is null when the layout has fewer groups, so test
// it before use.
static FELAYOUTSTRUCT *cells[CELLS];

// Weeks of each month's rows, January to December. April's first row is
// the week of the season's first day; every later month starts where the
// rows of the month before end.
static const int monthweeks[12] = {4, 3, 4, 4, 5, 4, 4, 5, 4, 4, 4, 4};
// Months whose grid also shows the end of the month before.
static const int showsprevious[12] = {0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0};
// Indexed by month from 0. The year is part of the text and does not come from the season.
static const char *const monthtitles[12] = {"JANUARY 1998", "FEBRUARY 1998", "MARCH 1998",     "APRIL 1998",
                                            "MAY 1998",     "JUNE 1998",     "JULY 1998",      "AUGUST 1998",
                                            "SEPTEMBER 1998", "OCTOBER 1998", "NOVEMBER 1998", "DECEMBER 1998"};

// The season's first day as a day of the year, in the numbering SEASONFE_DateOf takes, where 90 is
// 1 April. Adding a season day to it gives that day's date.
static int firstday(void) { return (int)SEASON_GetBits(SEASON_Header(), SEASONHDR_DATEWORD, 0, 9); }

// Rows between April's first and this month's first: 0 for April, 4 for May, 9 for June, 22 for
// September.
static int weekoffset(int month)
{
    int weeks = 0;
    for (int m = APRIL; m < month && m < 12; m++)
        weeks += monthweeks[m];
    return weeks;
}

static int monthofday(int seasonday)
{
    int month, day;
    SEASONFE_DateOf(firstday() + seasonday, &month, &day);
    return month;
}

// Counts the days from the grid's origin, the first weekday of the season's first week, then takes
// off the weekday the season starts on. With a start weekday of 2, cell 28 of September is 7 * (22
// + 4) + 0 - 2 = day 180, the last of a season of 181 days.
int SEASONFE_CalendarCellDay(int month, int cell)
{
    int d = WEEKDAYS * (weekoffset(month) + cell / WEEKDAYS) + cell % WEEKDAYS - SEASON_StartWeekday();
    if (d < 0 || d >= SEASON_DayCount())
        return -1;
    int m = monthofday(d);
    // Neighbouring months can share a row, so the days of the next month are left blank, and those
    // of the month before are too unless they found no room in its own grid. In the long season
    // May's 35 cells end on 30 May, so the 31st stands in June's first row.
    if (m > month || (m < month && !showsprevious[month]))
        return -1;
    return d;
}

// Looks at the date one past the last day of a season begun on 1 April: 181 days give 90 + 181 =
// 271, 29 September, so month 8.
int SEASONFE_CalendarLastMonth(void)
{
    int month, day;
    SEASONFE_DateOf(90 + SEASON_DayCount(), &month, &day); // counted from 1 April
    return month;
}

// The first four bytes of a slot's entry, lowest byte first. Putting them together by hand keeps
// the result free of the machine's byte order and of the buffer's alignment.
static uint32_t entryword(const uint8_t *games, int slot)
{
    const uint8_t *e = games + SEASON_ENTRYBYTES * slot;
    return (uint32_t)e[0] | (uint32_t)e[1] << 8 | (uint32_t)e[2] << 16 | (uint32_t)e[3] << 24;
}

// The club's game of a day: its slot and entry word, or -1.
static int clubgame(int day, int club, uint32_t *word)
{
    uint8_t games[SEASON_DAYBYTES];
    SEASON_CopyDayGames(day, games);
    for (int slot = 0; slot < SEASON_DAYGAMES; slot++) {
        uint32_t w = entryword(games, slot);
        // An empty slot is ruled out first, since its club fields mean nothing. The word is
        // written only when a game is found, so callers set theirs to 0 beforehand.
        if (!SEASON_EntryEmpty(w) && (SEASON_EntryHome(w) == club || SEASON_EntryVisitor(w) == club)) {
            *word = w;
            return slot;
        }
    }
    return -1;
}

static int isclub(int id) { return id >= 0 && id < SEASONFE_CLUBS; }

// The range test comes first, so that the user list is never asked about an id that is no club.
static int userteam(int club) { return isclub(club) && SEASON_TeamInList(SEASON_Header(), club); }

// The first day from the current one on with a game the users play: its
// day, the shown club moved to one of that day's such games unless it
// plays one; -1 without such a day. The all-star game is nobody's to
// hand to the computer (it stays the users' to play on its day), and no
// club's calendar shows it: it never decides where the calendar opens,
// or a season nobody claimed would open on the all-star break.
static int nextuserday(int *club)
{
    for (int d = SEASON_CurrentDay(); d < SEASON_DayCount(); d++) {
        uint8_t games[SEASON_DAYBYTES];
        SEASON_CopyDayGames(d, games);
        // first is the home club of the day's first open game, user the first users' club found in
        // one, and keep tells that the club shown plays an open game itself.
        int first = -1, user = -1, keep = 0;
        for (int slot = 0; slot < SEASON_DAYGAMES; slot++) {
            uint32_t w = entryword(games, slot);
            // One of these flags is enough to pass a game over, so a club whose own game that day
            // is the computer's does not count as playing.
            if (SEASON_EntryEmpty(w) || (w & (SCHED_PLAYED | SCHED_CPU | SCHED_ALLSTAR)) != 0)
                continue;
            int home = SEASON_EntryHome(w), visitor = SEASON_EntryVisitor(w);
            if (!isclub(home) || !isclub(visitor))
                continue;
            if (first < 0)
                first = home;
            // When both sides are the users', the home club is taken.
            if (user < 0 && (userteam(home) || userteam(visitor)))
                user = userteam(home) ? home : visitor;
            if (home == *club || visitor == *club)
                keep = 1;
        }
        if (first < 0)
            continue;
        // With no claimed club among the day's games the first home club stands in, which is how a
        // season without users still opens on a club.
        if (!keep)
            *club = user >= 0 ? user : first;
        return d;
    }
    return -1;
}

// The club goes in as the one shown now and comes out as the one to show; the return value is the
// day. Any int may go in, since an id that is no club is replaced below.
int SEASONFE_CalendarChoice(int *club)
{
    int count = SEASON_DayCount();
    int d = -1;
    if (SEASON_InPlayoffs()) {
        // The regular season is over: its last day and the first pennant.
        *club = SEASON_LeagueChampion(0);
        d = count - 1;
    } else {
        d = nextuserday(club);
        if (d < 0)
            d = SEASON_CurrentDay();
    }
    // Holds for both branches: an id that is still no club gives way to the first user's team, and
    // that to club 0 when there is none.
    if (!isclub(*club))
        *club = SEASON_UserTeam(0);
    if (!isclub(*club))
        *club = 0;
    // The current day can stand one past the last once everything is played; it is pulled back to
    // a day that has a cell.
    return d >= count ? count - 1 : d;
}

// Parts carry the same names in each cell, so the search starts at the cell's own child and not at
// the root. Null when the cell or the part is absent.
static FELAYOUTSTRUCT *seasoncalpart(FELAYOUTSTRUCT *cell, const char *name)
{
    return cell != nullptr && cell->child != nullptr ? FELAYOUT_FindElement(cell->child, name) : nullptr;
}

static void boxcolour(FELAYOUTSTRUCT *box, uint32_t colour)
{
    if (box == nullptr)
        return;
    box->colour1 = colour;
    box->dirty = 1;
}

static void drawgrid(void)
{
    for (int cell = 0; cell < CELLS; cell++) {
        FELAYOUTSTRUCT *c = cells[cell];
        if (c == nullptr)
            continue;
        FELAYOUTSTRUCT *number = seasoncalpart(c, "NUM1"), *icon = seasoncalpart(c, "USERCPUICON"), *box = seasoncalpart(c, "INFOBOX");
        FELAYOUTSTRUCT *text = seasoncalpart(c, "TEXT2");
        int d = SEASONFE_CalendarCellDay(calendar.month, cell);
        // Three cases follow: a cell without a day loses number, icon and box; a day off keeps
        // number and box; a game day shows everything.
        if (d < 0) {
            FESCREEN_HideElement(number);
            FESCREEN_HideElement(icon);
            FESCREEN_HideElement(box);
            FELAYOUT_SetText(text, "");
            continue;
        }
        int month, day;
        SEASONFE_DateOf(firstday() + d, &month, &day);
        // Frames count from 0, so the 1st is frame 0.
        FESCREEN_SetFrame(number, day - 1);
        FESCREEN_ShowElement(box);
        uint32_t w = 0;
        if (clubgame(d, calendar.club, &w) < 0) {
            FESCREEN_HideElement(icon);
            boxcolour(box, calendar.offcolour);
            FELAYOUT_SetText(text, "");
            continue;
        }
        int home = SEASON_EntryHome(w) == calendar.club;
        int opponent = home ? SEASON_EntryVisitor(w) : SEASON_EntryHome(w);
        FESCREEN_ShowElement(icon);
        if (w & SCHED_PLAYED) {
            // A played entry keeps the home runs in bits 18 to 24 and the visitor's in bits 25 to
            // 31. With 5 in the first and 3 in the second, the home club's calendar shows the game
            // won and the visitor's shows it lost.
            int homeruns = (int)(w >> 18 & 0x7F), visitorruns = (int)(w >> 25 & 0x7F);
            int won = home ? homeruns > visitorruns : visitorruns > homeruns;
            SEASONFE_SetPicture(icon, won ? "NBwo" : "NBlo");
            boxcolour(box, calendar.playedcolour);
        } else {
            // The ids are compared and stored as four characters; the blank at the end of "cpu "
            // belongs to it.
            SEASONFE_SetPicture(icon, (w & SCHED_CPU) ? "cpu " : "user");
            boxcolour(box, home ? calendar.homecolour : calendar.awaycolour);
        }
        FELAYOUT_SetText(text, opponent >= 0 && opponent < LEAGUE_ROWS ? CLUBCODETABLE[opponent] : "");
    }
    // Done once, after the loop, because cells have been hidden and shown all over the grid.
    FELAYOUT_BuildDrawList(felayoutroot);
    FEDRAW_MarkAllDirty();
}

static void showmonth(void)
{
    calendar.weekoffset = weekoffset(calendar.month);
    SEASONFE_SetText("TEXT1", monthtitles[calendar.month]);
    drawgrid();
}

static void seasoncalshowclub(void)
{
    FESCREEN_SetFrameByName("LOGO2", calendar.club);
    FESCREEN_SetFrameByName("TEAMNAME", calendar.club);
}

// Takes NOCELL and cells without a mark and does nothing for them. The colour counts only when the
// mark is shown.
static void highlight(int cell, int shown, uint32_t colour)
{
    FELAYOUTSTRUCT *h = cell != NOCELL ? seasoncalpart(cells[cell], "HIGHLIGHT") : nullptr;
    if (h == nullptr)
        return;
    if (!shown) {
        FESCREEN_HideElement(h);
    } else {
        FESCREEN_ShowElement(h);
        h->colour1 = h->colour2 = colour;
    }
    h->dirty = 1;
    FEDRAW_MarkAllDirty();
}

static void unselect(void)
{
    if (calendar.selected == NOCELL)
        return;
    // The exact opposite of the move in selectcell. The two must stay a pair, or a cell would
    // drift by 8 with every selection.
    FESCREEN_MoveElement(cells[calendar.selected], LIFT, LIFT);
    highlight(calendar.selected, 0, 0);
    calendar.selected = NOCELL;
}

static void selectcell(int cell)
{
    // The old cell goes down before the new one is lifted, so at most one cell is raised. A null
    // cell is never recorded as selected, which lets unselect use the pointer untested.
    unselect();
    if (cell == NOCELL || cells[cell] == nullptr)
        return;
    calendar.selected = cell;
    FESCREEN_MoveElement(cells[cell], -LIFT, -LIFT);
    highlight(cell, 1, 0xFFFFFF00u);
}

// Searches only the grid of calendar.month, so set the month first. NOCELL comes back when that
// grid does not show the day, and selectcell takes it as nothing to select.
static int cellofday(int d)
{
    for (int cell = 0; cell < CELLS; cell++)
        if (SEASONFE_CalendarCellDay(calendar.month, cell) == d)
            return cell;
    return NOCELL;
}

// The day and club to show (at entry and for TODAY): the month follows.
static int choose(void)
{
    int d = SEASONFE_CalendarChoice(&calendar.club);
    calendar.month = monthofday(d);
    // A season that starts on 31 March gives month 2, which has no grid of its own; April's shows
    // that day.
    if (calendar.month < APRIL)
        calendar.month = APRIL;
    return d;
}

// A click on a day cell: a new cell is selected, the selected one flips
// the club's coming game between the users and the computer.
static void cellclicked(FELAYOUTSTRUCT *e)
{
    // Cleared ahead of the early returns, so that a click on a blank cell is used up as well.
    e->pressed = 0;
    int cell = NOCELL;
    for (int c = 0; c < CELLS; c++)
        if (cells[c] == e)
            cell = c;
    int d = cell != NOCELL ? SEASONFE_CalendarCellDay(calendar.month, cell) : -1;
    if (d < 0)
        return;
    if (cell != calendar.selected) {
        selectcell(cell);
        return;
    }
    uint32_t w = 0;
    int slot = clubgame(d, calendar.club, &w);
    // A day off has nothing to flip, and a played game can no longer change hands.
    if (slot < 0 || (w & SCHED_PLAYED))
        return;
    // The new state, not the present one: 1 when the game was the users' until now. It goes into
    // the schedule at once, so leaving the screen needs no saving step.
    int computer = (w & SCHED_CPU) == 0;
    SEASON_SetComputerOnly(d, slot, computer);
    SEASONFE_SetPicture(seasoncalpart(e, "USERCPUICON"), computer ? "cpu " : "user");
    FEDRAW_MarkAllDirty();
}

// Called by the scroll bar, whose positions are the club ids. The selection can stay, as which
// cells have a day depends on the month alone.
static void clubchanged(FELAYOUTSTRUCT *, int position)
{
    if (position < 0 || position >= SEASONFE_CLUBS)
        return;
    calendar.club = position;
    seasoncalshowclub();
    drawgrid();
}

// The pointer over a cell highlights it; cells gone blank lose their marks.
static void hover(void)
{
    // Needed after a month step: cell 2 of April may be 31 March, while in May it is blank and has
    // to come down. A cell with a day in both months stays selected and now stands for the new
    // date.
    if (calendar.selected != NOCELL && SEASONFE_CalendarCellDay(calendar.month, calendar.selected) < 0)
        unselect();
    // Comes after the selection's test, so that a blank cell that was both selected and hovered is
    // forgotten here too.
    if (calendar.hovered != NOCELL && calendar.hovered != calendar.selected &&
        SEASONFE_CalendarCellDay(calendar.month, calendar.hovered) < 0) {
        highlight(calendar.hovered, 0, 0);
        calendar.hovered = NOCELL;
    }
    if (fefocused == nullptr || strncmp(fefocused->name, "DAY", 3) != 0)
        return;
    int cell = NOCELL;
    for (int c = 0; c < CELLS; c++)
        if (cells[c] == fefocused)
            cell = c;
    if (cell == NOCELL || cell == calendar.hovered)
        return;
    // The selected cell keeps its mark when the pointer moves on.
    if (calendar.hovered != NOCELL && calendar.hovered != calendar.selected)
        highlight(calendar.hovered, 0, 0);
    // A blank cell is remembered as hovered too, though it gets no mark.
    calendar.hovered = cell;
    if (SEASONFE_CalendarCellDay(calendar.month, cell) >= 0)
        highlight(cell, 1, cell == calendar.selected ? 0xFFFFFF00u : 0xFFFF5050u);
}

static uint32_t colourof(const char *name)
{
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
    return e != nullptr ? e->colour1 : 0xFF000000u;
}

// Ends in one of four ways: quitting names no next screen, FORWARD and BACK go to the day screen,
// VIEWDAY shows the selected day, and PLAYBALL simulates or resumes a held game. The screen id
// passed in is not needed.
void SEASONFE_CalendarScreen(int)
{
    calendar = CALENDARSTRUCT{};
    calendar.selected = calendar.hovered = NOCELL;
    if (!FESCREEN_Load("zseacal.big", "seacal.fel")) {
        exitprogramstatus(1);
        return;
    }
    for (int c = 0; c < CELLS; c++) {
        cells[c] = FELAYOUT_FindNthOfKind(felayoutroot, FEKIND_GROUP, c);
        if (cells[c] != nullptr) {
            cells[c]->selectable = 1;
            cells[c]->activate = cellclicked;
        }
    }
    FESCREEN_Start();
    fequitallowed = 0;
    calendar.lastmonth = SEASONFE_CalendarLastMonth();
    calendar.startweekday = SEASON_StartWeekday();
    FELAYOUTSTRUCT *box = FELAYOUT_FindElement(felayoutroot, "CALENDARBOX");
    if (box != nullptr) {
        calendar.box[0] = box->x - LIFT;
        calendar.box[1] = box->y - LIFT;
        calendar.box[2] = box->width + 2 * LIFT;
        calendar.box[3] = box->height + 2 * LIFT;
    }
    calendar.homecolour = colourof("HOMECOLOR");
    calendar.awaycolour = colourof("AWAYCOLOR");
    calendar.playedcolour = colourof("PLAYEDCOLOR");
    calendar.offcolour = colourof("OFFCOLOR");
    FESCREEN_SetScrollBar("HORZSB1", SEASONFE_CLUBS, 0);
    FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, "HORZSB1"), clubchanged);
    FESCREEN_FocusElementByName("HORZSB1");
    // Fixes the club and the month, so it must run before the scroll bars, the club's name and the
    // grid are set from them.
    int d = choose();
    FESCREEN_SetScrollPos(FELAYOUT_FindElement(felayoutroot, "HORZSB1"), calendar.club, 0);
    FESCREEN_SetScrollPos(FELAYOUT_FindElement(felayoutroot, "VERTSB1"), calendar.club, 0);
    seasoncalshowclub();
    showmonth();
    selectcell(cellofday(d));

    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_QUITMODE)
            break;
        if (event == FEEVENT_FORWARD || event == FEEVENT_BACK) {
            // The current day, whichever cell is selected.
            feshared.selection = SEASON_CurrentDay();
            FESCREEN_SetScreen(FESCREEN_DAY);
            break;
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "VIEWDAY")) {
            int shown = calendar.selected != NOCELL ? SEASONFE_CalendarCellDay(calendar.month, calendar.selected) : -1;
            feshared.selection = shown >= 0 ? shown : SEASON_CurrentDay();
            FESCREEN_SetScreen(FESCREEN_DAY2);
            break;
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "PLAYBALL")) {
            int target = calendar.selected != NOCELL ? SEASONFE_CalendarCellDay(calendar.month, calendar.selected) : -1;
            if (target < 0)
                target = SEASON_CurrentDay();
            // Asked while the calendar is still loaded, because the answer may be to stay on it.
            int answer = SEASONFE_AskSuspendedGame();
            if (answer == SEASONFE_STAY) {
                // Left pressed, the button would ask the question again on the next pass. The
                // frame is run here because continue skips the one at the loop's end.
                FELAYOUT_FindElement(felayoutroot, "PLAYBALL")->pressed = 0;
                FESCREEN_ResetHighlights(felayoutroot);
                FESCREEN_Frame();
                continue;
            }
            FESCREEN_End();
            FESCREEN_Unload();
            // No next screen is set on this path, and the simulation must not run, so that the
            // held game is resumed with the season as it was.
            if (answer == SEASONFE_RESUME)
                return;
            SEASONFE_SimProgressScreen(target);
            // Read after the simulation, which has moved the current day on: playing up to day 3
            // from day 0 leaves it at 4.
            feshared.selection = SEASON_CurrentDay();
            FESCREEN_SetScreen(FESCREEN_DAY);
            // Returns instead of breaking out, as the screen has already been ended and unloaded
            // above.
            return;
        }
        if (FESCREEN_IsPressedByName(felayoutroot, "GOTOTODAY")) {
            FELAYOUT_FindElement(felayoutroot, "GOTOTODAY")->pressed = 0;
            // Lowers the old cell before choose changes the month and the club under it.
            unselect();
            int today = choose();
            seasoncalshowclub();
            showmonth();
            selectcell(cellofday(today));
        }
        int step = 0;
        if (FESCREEN_IsPressedByName(felayoutroot, "DATEBUTLEFT") && calendar.month > APRIL)
            step = -1;
        else if (FESCREEN_IsPressedByName(felayoutroot, "DATEBUTRIGHT") && calendar.month < calendar.lastmonth)
            step = 1;
        if (step != 0) {
            FELAYOUT_FindElement(felayoutroot, step < 0 ? "DATEBUTLEFT" : "DATEBUTRIGHT")->pressed = 0;
            calendar.month += step;
            showmonth();
        }
        // After the month step, so that marks on cells gone blank are removed before the frame is
        // shown.
        hover();
        FESCREEN_Frame();
    }
    FESCREEN_End();
    FESCREEN_Unload();
}

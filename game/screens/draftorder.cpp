// The draft order screen (FESCREEN_DRAFTORDER).
#include <cstdio>
#include <cstring>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/league/season.h"
#include "game/league/series.h"
#include "game/league/settings.h"
#include "game/screens/draftorder.h"
#include "game/screens/screens.h"
#include "game/screens/trade.h"
#include "lib/cmn/random.h"
#include "lib/sys/systask.h"

// Builds the order in which teams draft, by hand or by an automatic fill, and stores it for the
// draft screen. The state is shared in draftorder, where places and available describe the same
// thing from two sides and must be changed together. The DRAFTORDER_ functions change it without
// drawing, while the screen code after them turns clicks, bars and buttons into those calls and
// follows with show(). DRAFTORDER_Begin() has to come first, and DRAFTORDER_Commit() copies the
// result out at the end if no place is empty.
int32_t DRAFTORDER[DRAFTORDER_PLACES];
// How many leading entries of DRAFTORDER hold a team; a commit sets the rest to -1.
int32_t draftorderplaces;
// Its available array reads the other way round: 0 means the team still waits for a place, nonzero
// that it is placed or takes no part.
DRAFTORDERSTRUCT draftorder;

// Last season's order, first pick first.
static const int32_t previousorder[DRAFTORDER_PLACES] = {12, 14, 1, 7,  8,  29, 19, 24, 13, 20, 17, 3, 10, 27, 22,
                                                         6,  23, 4, 15, 0, 21, 5,  28, 16, 18, 2,  26, 11, 9, 25};

// Needs teams and count to be set. Marking every club as taken before freeing the drafting ones
// keeps clubs outside a series from being offered.
static void resetplaces(void)
{
    DRAFTORDERSTRUCT &d = draftorder;
    memset(d.available, 1, sizeof d.available);
    for (int i = 0; i < d.count; i++)
        d.available[d.teams[i]] = 0;
    for (int32_t &p : d.places)
        p = DRAFTORDER_EMPTY;
    d.place = d.top = 0;
    d.pickedup = d.second = -1;
    d.fill = DRAFTFILL_NONE;
    d.complete = 0;
}

void DRAFTORDER_Begin(int series)
{
    DRAFTORDERSTRUCT &d = draftorder;
    d = DRAFTORDERSTRUCT{};
    d.series = series;
    if (series) {
        int ids[8];
        d.count = TRADE_SeriesUsers(ids);
        // Teams are later used unchecked as indices into available, so a number outside the club
        // range is replaced by 0.
        for (int i = 0; i < d.count; i++)
            d.teams[i] = ids[i] >= 0 && ids[i] < DRAFTORDER_PLACES ? ids[i] : 0;
    } else {
        d.count = DRAFTORDER_PLACES;
        for (int i = 0; i < DRAFTORDER_PLACES; i++)
            d.teams[i] = i;
    }
    resetplaces();
    d.current = d.count > 0 ? d.teams[0] : 0;
    d.action = DRAFTACTION_PLACE;
}

// Tries the club given first, then steps round all the clubs in the direction given; -1 means that
// none is waiting.
static int nextavailable(int from, int direction)
{
    for (int k = 0; k < DRAFTORDER_PLACES; k++) {
        // A remainder can be negative in C++, so it is corrected and taken again: one step back
        // from 0 gives -1, and with 30 clubs that becomes 29.
        int t = ((from + direction * k) % DRAFTORDER_PLACES + DRAFTORDER_PLACES) % DRAFTORDER_PLACES;
        if (!draftorder.available[t])
            return t;
    }
    return -1;
}

// Searches from the given place to the last and on from place 0. Without teams it also returns -1,
// hence the separate count test in checkcomplete().
static int nextemptyplace(int from)
{
    DRAFTORDERSTRUCT &d = draftorder;
    for (int k = 0; k < d.count; k++) {
        int p = (from + k) % d.count;
        if (d.places[p] == DRAFTORDER_EMPTY)
            return p;
    }
    return -1;
}

// Only ever sets complete; resetplaces() and DRAFTORDER_Remove() clear it.
static void checkcomplete(void)
{
    DRAFTORDERSTRUCT &d = draftorder;
    if (d.count > 0 && nextemptyplace(0) < 0) {
        d.complete = 1;
        d.fill = DRAFTFILL_NONE;
    }
}

// Takes the number of the pressed SOB button, 1 to 4. A fill is only switched on here, and
// DRAFTORDER_FillStep() then does the placing.
void DRAFTORDER_Choose(int kind)
{
    DRAFTORDERSTRUCT &d = draftorder;
    if (kind == 3) {
        // The places already filled stay.
        if (nextemptyplace(0) >= 0)
            d.fill = DRAFTFILL_FINISH;
        return;
    }
    resetplaces();
    if (kind == 1)
        d.fill = DRAFTFILL_PREVIOUS;
    else if (kind == 2)
        d.fill = DRAFTFILL_RANDOM;
    else {
        d.place = 0;
        // Placing by hand begins with the lowest club number still waiting.
        int t = nextavailable(0, 1);
        d.current = t >= 0 ? t : 0;
        d.action = DRAFTACTION_PLACE;
    }
}

// Fills just the first empty place in each call, so the order grows on the screen frame by frame.
void DRAFTORDER_FillStep(void)
{
    DRAFTORDERSTRUCT &d = draftorder;
    if (d.fill == DRAFTFILL_NONE)
        return;
    int p = nextemptyplace(0);
    if (p < 0) {
        checkcomplete();
        return;
    }
    int team = -1;
    // A season takes the entry at the same place. A series has fewer places than clubs, so it
    // takes the earliest entry still waiting: clubs 3, 7 and 12 come out as 12, 7, 3.
    if (d.fill == DRAFTFILL_PREVIOUS) {
        if (!d.series)
            team = previousorder[p];
        else
            for (int i = 0; i < DRAFTORDER_PLACES && team < 0; i++)
                if (!d.available[previousorder[i]])
                    team = previousorder[i];
    } else {
        // With no team waiting, the draw below would never end.
        if (nextavailable(0, 1) < 0)
            return;
        do
            team = static_cast<int>(getrandom() % DRAFTORDER_PLACES);
        while (d.available[team]);
    }
    if (team < 0)
        return;
    d.places[p] = team;
    d.available[team] = 1;
    d.current = team;
    d.place = p;
    checkcomplete();
}

// Puts the current team into the selected place, then moves on to the next waiting team and the
// next empty place, so repeated presses fill the order.
void DRAFTORDER_Place(void)
{
    DRAFTORDERSTRUCT &d = draftorder;
    if (d.place < 0 || d.place >= d.count || d.available[d.current])
        return;
    // A team already in the place goes back to the waiting ones first; otherwise it would be
    // neither placed nor on offer.
    int old = d.places[d.place];
    if (old != DRAFTORDER_EMPTY)
        d.available[old] = 0;
    d.places[d.place] = d.current;
    d.available[d.current] = 1;
    int t = nextavailable(d.current, 1);
    if (t >= 0)
        d.current = t;
    int p = nextemptyplace(d.place);
    if (p >= 0)
        d.place = p;
    checkcomplete();
}

// Leaves the emptied place selected. Clearing complete lets DRAFTORDER_StepTeam() move again.
void DRAFTORDER_Remove(void)
{
    DRAFTORDERSTRUCT &d = draftorder;
    if (d.place < 0 || d.place >= d.count || d.places[d.place] == DRAFTORDER_EMPTY)
        return;
    d.available[d.places[d.place]] = 0;
    d.places[d.place] = DRAFTORDER_EMPTY;
    d.pickedup = d.second = -1;
    d.complete = 0;
    d.action = DRAFTACTION_PLACE;
}

static int placeof(int team)
{
    for (int p = 0; p < draftorder.count; p++)
        if (draftorder.places[p] == team)
            return p;
    return -1;
}

// Clicks move between three states: no team held, one held in pickedup, which can be removed, and
// a second one held too, which can be swapped. A click on an empty place changes nothing.
void DRAFTORDER_ClickTeam(int p)
{
    DRAFTORDERSTRUCT &d = draftorder;
    if (p < 0 || p >= d.count || d.places[p] == DRAFTORDER_EMPTY)
        return;
    int team = d.places[p];
    if (d.pickedup < 0) {
        d.pickedup = d.current = team;
        d.place = p;
        d.action = DRAFTACTION_REMOVE;
    } else if (team == d.pickedup && d.second < 0) {
        // Clicking the only held team puts it down. Placing resumes at the first empty place, or
        // no action is left if the order is full.
        d.pickedup = -1;
        int e = nextemptyplace(0);
        if (e >= 0) {
            int t = nextavailable(0, 1);
            d.current = t >= 0 ? t : d.current;
            d.place = e;
            d.action = DRAFTACTION_PLACE;
        } else {
            d.action = DRAFTACTION_NONE;
        }
    } else if (team == d.pickedup) {
        // Letting go of the first of two held teams makes the second the one held.
        d.pickedup = d.current = d.second;
        d.second = -1;
        d.place = placeof(d.pickedup);
        d.action = DRAFTACTION_REMOVE;
    } else if (team == d.second) {
        d.second = -1;
        d.place = placeof(d.pickedup);
        d.action = DRAFTACTION_REMOVE;
    } else {
        // Any other team becomes the second, replacing an earlier one.
        d.second = team;
        d.place = p;
        d.action = DRAFTACTION_SWAP;
    }
}

void DRAFTORDER_Swap(void)
{
    DRAFTORDERSTRUCT &d = draftorder;
    if (d.pickedup < 0 || d.second < 0)
        return;
    int a = placeof(d.pickedup), b = placeof(d.second);
    if (a < 0 || b < 0)
        return;
    d.places[a] = d.second;
    d.places[b] = d.pickedup;
    // The second team stays held, now in the first one's place. With club 5 held in place 2 and
    // club 9 second in place 6, 9 goes to place 2 and stays held, and 5 goes to place 6.
    d.pickedup = d.current = d.second;
    d.second = -1;
    d.place = a;
    d.action = DRAFTACTION_REMOVE;
}

void DRAFTORDER_SelectPlace(int p)
{
    DRAFTORDERSTRUCT &d = draftorder;
    if (p < 0 || p >= d.count)
        return;
    d.place = p;
    d.action = DRAFTACTION_PLACE;
    // Scrolls just far enough to show the place. If ten rows fit and top is 0, selecting 12 makes
    // top 3.
    if (p < d.top)
        d.top = p;
    else if (p > d.top + DRAFTORDER_ROWS - 1)
        d.top = p - (DRAFTORDER_ROWS - 1);
}

void DRAFTORDER_StepTeam(int team, int direction)
{
    DRAFTORDERSTRUCT &d = draftorder;
    if (d.complete)
        return;
    // The search starts at the given team itself, so a waiting team is taken as it is and placed
    // ones are skipped in the direction of travel.
    int t = nextavailable(team, direction < 0 ? -1 : 1);
    if (t < 0) {
        d.complete = 1;
        return;
    }
    d.current = t;
    d.action = DRAFTACTION_PLACE;
    // Choosing a team to place drops whatever was held and moves the selection to the first empty
    // place.
    if (d.pickedup >= 0) {
        d.pickedup = d.second = -1;
        int e = nextemptyplace(0);
        if (e >= 0)
            d.place = e;
    }
}

// Returns 1 only if an order was stored. When leaving for setup, without teams or with a place
// empty, the stored values stay as they are.
int DRAFTORDER_Commit(int setup)
{
    DRAFTORDERSTRUCT &d = draftorder;
    if (setup || d.count == 0 || nextemptyplace(0) >= 0)
        return 0;
    // The -1 after the last team ends the copying in the draft screen's begin().
    for (int i = 0; i < DRAFTORDER_PLACES; i++)
        DRAFTORDER[i] = i < d.count ? d.places[i] : -1;
    draftorderplaces = d.count;
    gamesettings.reserved106 = 1;
    return 1;
}

// ---------------------------------------------------------------------------
// The screen.

static const char *const kindtexts[4] = {"1997 SEASON", "RANDOM ORDER", "RANDOM FINISH", "CUSTOM DRAFT"};

static void show(void)
{
    DRAFTORDERSTRUCT &d = draftorder;
    char id[16];
    for (int k = 0; k < DRAFTORDER_ROWS; k++) {
        int p = d.top + k;
        snprintf(id, sizeof id, "TEAMNAME%d", k + 1);
        if (p < d.count && d.places[p] != DRAFTORDER_EMPTY) {
            int team = d.places[p];
            FESCREEN_ShowElementByName(id);
            // Held teams take the frame 34 past their own, so club 3 shows frame 37. The selected
            // place's number below does the same with 31.
            FESCREEN_SetFrameByName(id, team == d.pickedup || team == d.second ? team + 34 : team);
        } else {
            FESCREEN_HideElementByName(id);
        }
        snprintf(id, sizeof id, "NUM%d", k + 1);
        if (p < d.count) {
            FESCREEN_ShowElementByName(id);
            FESCREEN_SetFrameByName(id, p == d.place ? p + 31 : p);
        } else {
            FESCREEN_HideElementByName(id);
        }
        snprintf(id, sizeof id, "RECT%d", k + 1);
        if (p < d.count)
            FESCREEN_ShowElementByName(id);
        else
            FESCREEN_HideElementByName(id);
    }
    FESCREEN_SetFrameByName("TEAMNAME12", d.current);
    FESCREEN_SetFrameByName("LOGO1", d.current);
    FESCREEN_SetFrameByName("NUM11", d.place);
    static const char *const swap[] = {"TEAMNAME13", "LOGO2", "NUM12", "CUSTOMDRAFT2", "RECT16", "RECT13"};
    for (const char *name : swap)
        if (d.second >= 0)
            FESCREEN_ShowElementByName(name);
        else
            FESCREEN_HideElementByName(name);
    if (d.second >= 0) {
        FESCREEN_SetFrameByName("TEAMNAME13", d.second);
        FESCREEN_SetFrameByName("LOGO2", d.second);
        FESCREEN_SetFrameByName("NUM12", placeof(d.second));
    }
    static const char *const actions[3] = {"BUTTON5", "BUTTON6", "BUTTON7"};
    // The index is compared with the action's value, so the buttons must stay in the order of
    // those values. An action outside 0 to 2 hides all three.
    for (int a = 0; a < 3; a++)
        if (a == d.action)
            FESCREEN_ShowElementByName(actions[a]);
        else
            FESCREEN_HideElementByName(actions[a]);
    FEDRAW_MarkAllDirty();
}

static void teambar(FELAYOUTSTRUCT *, int position)
{
    if (draftorder.complete)
        return;
    FESCREEN_Sound(FESOUND_MOVE);
    // Comparing with the current team gives the direction. With 5 current and 6 already placed,
    // moving the bar to 6 goes on to 7 if that club is waiting.
    DRAFTORDER_StepTeam(position, position >= draftorder.current ? 1 : -1);
    show();
}

static void draftorderlistbar(FELAYOUTSTRUCT *, int position)
{
    DRAFTORDER_SelectPlace(position);
    show();
}

static void draftorderrowhit(FELAYOUTSTRUCT *e)
{
    int k = 0;
    // The number in the element's name is the visible row counted from 1, so TEAMNAME1 with top at
    // 4 means place 4.
    if (sscanf(e->name, "TEAMNAME%d", &k) == 1 && k >= 1 && k <= DRAFTORDER_ROWS)
        DRAFTORDER_ClickTeam(draftorder.top + k - 1);
    else if (sscanf(e->name, "NUM%d", &k) == 1 && k >= 1 && k <= DRAFTORDER_ROWS)
        DRAFTORDER_SelectPlace(draftorder.top + k - 1);
    show();
}

static const FEBUTTONTABLE orderbuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

void DRAFT_OrderScreen(int)
{
    if (!FESCREEN_Load("zdorder.big", "dftorder.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    gamesettings.draftflag = gamesettings.draftoption = 0;
    // Cleared on entry, so leaving with places still empty makes the draft screen use its default
    // order.
    gamesettings.reserved106 = 0;
    int series = FEFLOWLIST == seriesflow;
    DRAFTORDER_Begin(series);
    int users = 0;
    const SEASONHEADERSTRUCT *h = SEASON_Header();
    // In a season 255 marks an entry without a user's team, while in a series a flag of 1 marks a
    // user's club.
    for (int i = 0; i < 30; i++)
        users += series ? h->bytes[SERIES_USERFLAGS + i] == 1 : h->bytes[SEASONHDR_USERTEAMS + i] != 255;
    char id[16];
    for (int k = 1; k <= DRAFTORDER_ROWS; k++) {
        snprintf(id, sizeof id, "TEAMNAME%d", k);
        if (FELAYOUTSTRUCT *e = SCREENS_Find(id))
            e->activate = draftorderrowhit;
        snprintf(id, sizeof id, "NUM%d", k);
        if (FELAYOUTSTRUCT *e = SCREENS_Find(id))
            e->activate = draftorderrowhit;
    }
    FESCREEN_SetScrollBar("LISTSCROLLBAR", draftorder.count, 0);
    FELAYOUT_SetChangeCallback(SCREENS_Find("LISTSCROLLBAR"), draftorderlistbar);
    FESCREEN_SetScrollBar("HORZSB1", 30, draftorder.current);
    FELAYOUT_SetChangeCallback(SCREENS_Find("HORZSB1"), teambar);
    // Stays hidden until an automatic fill has completed the order.
    FESCREEN_HideElementByName("NUM11");
    FESCREEN_SetFlowTitle("SHAPELIST1");
    show();
    if (users == 0) {
        FESCREEN_RunOverlay("OVERLAY2", "YESBUTT", nullptr, nullptr);
        FESCREEN_Sound(FESOUND_MOVE);
    }

    int setup = 0;
    for (;;) {
        int event = FESCREEN_PollInput();
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD || event == FEEVENT_BACK) {
            if (event == FEEVENT_FORWARD)
                FESCREEN_NextInFlow();
            else
                FESCREEN_PrevInFlow();
            break;
        }
        if (FESCREEN_CheckButtons(orderbuttons) != 0) {
            setup = 1;
            break;
        }
        for (int k = 1; k <= 4; k++) {
            snprintf(id, sizeof id, "SOB%d", k);
            if (FESCREEN_IsPressedByName(felayoutroot, id)) {
                FESCREEN_Sound(FESOUND_CHANGE);
                DRAFTORDER_Choose(k);
                FELAYOUT_SetText(SCREENS_Find("SOBTEXT"), kindtexts[k - 1]);
                show();
            }
        }
        static const struct {
            const char *name;
            void (*act)(void);
        } actions[] = {{"BUTTON5", DRAFTORDER_Swap}, {"BUTTON6", DRAFTORDER_Place}, {"BUTTON7", DRAFTORDER_Remove}};
        for (const auto &a : actions)
            if (FESCREEN_IsPressedByName(felayoutroot, a.name)) {
                a.act();
                show();
            }
        if (draftorder.fill != DRAFTFILL_NONE) {
            DRAFTORDER_FillStep();
            if (draftorder.complete)
                FESCREEN_ShowElementByName("NUM11");
            show();
        }
        FESCREEN_Frame();
    }
    // Reached from every exit of the loop: FORWARD and BACK both store a full order, and SETUP
    // stores none.
    DRAFTORDER_Commit(setup);
    FESCREEN_End();
    FESCREEN_Unload();
}

// The trade screen (FESCREEN_TRADE). A trade is checked for roster legality,
// then judged by the two players' grades: close grades trade at once; a
// wider gap costs the club that gets the better player trade credit in a
// career league, and outside one asks whether to make it anyway. Reached
// from the roster screen, and after a career's post-season from the awards
// (the off-season): leaving it then starts the next season.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/fe/fe.h"
#include "game/fe/fedraw.h"
#include "game/fe/feflow.h"
#include "game/fe/fegrid.h"
#include "game/fe/fescreen.h"
#include "game/league/clubs.h"
#include "game/league/grade.h"
#include "game/league/league.h"
#include "game/league/season.h"
#include "game/league/series.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/league/statmatchup.h"
#include "game/league/userrec.h"
#include "game/screens/screens.h"
#include "game/screens/trade.h"
#include "game/records/gamesetup.h"
#include "lib/sys/systask.h"

// The screen's whole state, shared by nearly all functions here. Its arrays are indexed by side, 0
// for the left and 1 for the right, and tradebegin clears it each time the screen is entered.
TRADEFESTRUCT tradefe;

// Kept outside tradefe, which is cleared on entry, so that it survives a visit to the player page.
static int tradereturnscreen;

// Each page joins two headings with the two column numbers that STATFMT_FormatColumn is given.
// They must stay in the same order: the first page prints column 0 under BA and column 3 under HR.
static const struct {
    const char *titles[2];
    int columns[2];
} tradepages[TRADE_PAGES] = {{{"BA", "HR"}, {0, 3}},     {{"RBI", "AB"}, {4, 2}},  {{"HITS", "2B"}, {9, 6}},
                        {{" 3B", "OBP"}, {7, 13}},  {{" R ", "SLG"}, {8, 14}}, {{" G ", "BoB"}, {1, 16}},
                        {{"SB", "CS"}, {10, 11}},   {{" W ", " L "}, {31, 32}}, {{"SV", "BSV"}, {37, 38}},
                        {{" IP", "ERA"}, {36, 34}}, {{"GP", " K "}, {35, 39}}};

// Price of a grade difference. The first band whose limit is not below d applies, so 5 costs 15,
// 11 costs 50 and anything above 34 costs 200. The bands must stay in rising order for this to
// work.
int TRADE_Cost(int d)
{
    static const struct {
        int most, cost;
    } bands[] = {{4, 10}, {6, 15}, {8, 25}, {10, 35}, {12, 50}, {14, 75}, {19, 100}, {24, 125}, {29, 150}, {34, 175}};
    for (const auto &b : bands)
        if (d <= b.most)
            return b.cost;
    return 200;
}

// The series' own clubs, as its club pick stored them; the season's
// user-team table belongs to a season and may hold anything here.
int TRADE_SeriesUsers(int ids[8])
{
    // ids needs room for SERIES_PICKS entries. The picks end at the first 255 or when all places
    // are used, and the result is the number of clubs stored.
    const SEASONHEADERSTRUCT *h = SEASON_Header();
    int n = 0;
    while (n < SERIES_PICKS) {
        int id = h->bytes[SERIES_PICKED + n];
        if (id == 255)
            break;
        ids[n++] = id;
    }
    return n;
}

static int inseries(void) { return FEFLOWLIST == seriesflow; }

static int seriesuser(int team)
{
    int ids[8];
    int n = TRADE_SeriesUsers(ids);
    // The pool is not among the picks, but it may be traded with as soon as the series has at
    // least one club.
    if (team == TRADE_POOL)
        return n > 0;
    for (int i = 0; i < n; i++)
        if (ids[i] == team)
            return 1;
    return 0;
}

// Refills one side's list from its current team. The selection and the scroll position are left
// alone, so callers have to reset or clamp them.
void TRADE_BuildList(int side)
{
    TRADELISTSTRUCT *l = &tradefe.lists[side];
    int team = tradefe.team[side];
    l->count = 0;
    auto add = [l](int row, int slot) {
        // Entries beyond TRADE_LISTMAX are dropped. Each entry keeps its row as well as its slot,
        // because the pool's list mixes players from three rows.
        if (l->count < TRADE_LISTMAX) {
            l->rows[l->count] = row;
            l->slots[l->count] = slot;
            l->count++;
        }
    };
    if (team != TRADE_POOL) {
        // Empty slots are skipped, so an entry's index need not be its slot: with only slot 3
        // empty, slot 4 becomes entry 3.
        for (int slot = 0; slot < 25; slot++)
            if (LEAGUE_GetRosterPlayer(team, slot) >= 0)
                add(team, slot);
        return;
    }
    // A created player is listed only if his id is in use and he is still in the pool's row; one
    // who was traded to a club is left out.
    for (int i = 0; i < LEAGUE_CREATED; i++)
        if (league->createdids[i] != -1 && LEAGUE_GetRosterPlayer(TRADE_POOL, i) >= 0)
            add(TRADE_POOL, i);
    // These rows are read as filled without gaps, from slot 0 up to their count.
    for (int row = 33; row <= 34; row++) {
        int n = LEAGUE_CountRoster(row);
        for (int slot = 0; slot < n; slot++)
            add(row, slot);
    }
}

static int nextteam(int team, int direction)
{
    // The teams form a ring: 0 to 29, then the pool, then 0 again.
    if (direction > 0)
        return team == 29 ? TRADE_POOL : team == TRADE_POOL ? 0 : team + 1;
    return team == 0 ? TRADE_POOL : team == TRADE_POOL ? 29 : team - 1;
}

int TRADE_StepTeam(int side, int direction)
{
    int other = tradefe.team[1 - side], start = tradefe.team[side], team = start;
    // 31 steps visit every club once; with no club qualifying the side
    // keeps its club.
    for (int n = 0; n < 31; n++) {
        team = nextteam(team, direction);
        // The two sides never get the same team by stepping: with 5 on the other side, a step up
        // from 4 gives 6.
        if (team == other)
            team = nextteam(team, direction);
        // Outside a series the first step is accepted at once; in a series the walk goes on until
        // it meets one of the series' clubs or the pool.
        if (!inseries() || seriesuser(team))
            return team;
    }
    return start;
}

// A list's selection clamped to its entries (-1 when empty).
static int entry(int side)
{
    const TRADELISTSTRUCT &l = tradefe.lists[side];
    if (l.count <= 0)
        return -1;
    return tradefe.selected[side] < l.count ? tradefe.selected[side] : l.count - 1;
}

static void rebuild(int side)
{
    TRADE_BuildList(side);
    // A trade can change a list's length, so the old selection is clamped to the new one. An empty
    // list stores 0 rather than -1, and the window moves up if it starts below the selection.
    int e = entry(side);
    tradefe.selected[side] = e < 0 ? 0 : e;
    if (tradefe.top[side] > tradefe.selected[side])
        tradefe.top[side] = tradefe.selected[side];
}

// A season's own figures are the league's records while its regular
// season is played, reached from the season's first flow, after a game or
// after a load alike (deciding by the flow list showed last season's after
// a game or a load). In the off-season those records hold the playoffs'
// figures, so the lists show last season there, as everywhere else.
int TRADE_StatsSelector(int offseason)
{
    return gamesettings.femode == GAMEMODE_SEASON && !offseason ? 0 : 1;
}

// ---------------------------------------------------------------------------
// The screen's pictures of the lists.

static const char *const tradegridnames[2] = {"DATAGRID2", "DATAGRID1"};
// The bars are numbered along with the sides, but the grids are not: side 0 has VERTSB1 and
// DATAGRID2. Look up each name by side instead of pairing the digits.
static const char *const barnames[2] = {"VERTSB1", "VERTSB2"};
static const char *const headernames[2] = {"TEXT1", "TEXT4"};

static void fillgrid(int side)
{
    FELAYOUTSTRUCT *e = SCREENS_Find(tradegridnames[side]);
    char text[64];
    // The heading is set before the grid is looked at, so it follows the page even if the grid is
    // missing.
    snprintf(text, sizeof text, "%s  %s  %s", "PTS", tradepages[tradefe.page[side]].titles[0], tradepages[tradefe.page[side]].titles[1]);
    FELAYOUT_SetText(SCREENS_Find(headernames[side]), text);
    if (e == nullptr)
        return;
    // Rows beyond the list's end are not written below, so without this they would keep old
    // players, and the old highlight would stay.
    FEGRID_ClearText(e);
    FEGRID_ResetColours(e);
    // Names are fitted in the font the list prints them in.
    FEDRAW_SelectFont(e->bodyfont);
    const TRADELISTSTRUCT &l = tradefe.lists[side];
    for (int k = 0; k < TRADE_ROWS; k++) {
        // k is the row on the screen and i the entry in the list: with top 5, screen row 3 shows
        // entry 8.
        int i = tradefe.top[side] + k;
        if (i >= l.count)
            break;
        int row = l.rows[i], slot = l.slots[i];
        PLAYERCARDSTRUCT card;
        LEAGUE_GetPlayerCard(row, slot, &card);
        int code = PLAYERDB_CardField(&card, CARD_POSITION);
        FEGRID_SetCellText(e, k, 0, FETEXT_Get(170 + code));
        char name[PLAYERDB_FULLNAMEBYTES], fitted[PLAYERDB_FULLNAMEBYTES];
        LEAGUE_GetPlayerName(row, slot, name);
        // 130 is also the width TRADE_Screen gives the name column, so the two have to change
        // together.
        STATFMT_FitName(fitted, name, 130);
        FEGRID_SetCellText(e, k, 1, fitted);
        snprintf(text, sizeof text, "%i", GRADE_PlayerGrade(row, slot));
        FEGRID_SetCellText(e, k, 2, text);
        BATSTATSTRUCT batting;
        PITCHSTATSTRUCT pitching;
        // Only the record that suits the player is read. The other one stays unset, which is why
        // the formatter gets a null pointer in its place.
        int pitcher = code == 1;
        if (pitcher)
            LEAGUE_GetPitchingTotals(row, slot, &pitching, tradefe.selector);
        else
            LEAGUE_GetBattingTotals(row, slot, &batting, tradefe.selector);
        for (int c = 0; c < 2; c++) {
            char value[STATFMT_TEXTBYTES] = "";
            STATFMT_FormatColumn(value, tradepages[tradefe.page[side]].columns[c], pitcher ? nullptr : &batting,
                                 pitcher ? &pitching : nullptr, &card, nullptr, pitcher ? SPLIT_PITCHING : SPLIT_BATTING);
            FEGRID_SetCellText(e, k, 3 + c, value);
        }
        if (i == tradefe.selected[side])
            FEGRID_SetRowColour(e, k, e->gridcoloura | 0xFF000000u, FEGRID_MODESOLID);
    }
    FEGRID_LayoutColumns(e);
    e->dirty = 1;
}

static void showcredits(void)
{
    // Without a career the credit elements are hidden by TRADE_Screen, so there is nothing to fill
    // in.
    if (!gamesettings.career)
        return;
    char text[16];
    for (int side = 0; side < 2; side++) {
        snprintf(text, sizeof text, "%i", LEAGUE_GetTeamCredit(tradefe.team[side]));
        FELAYOUT_SetText(SCREENS_Find(side == 0 ? "BANKPOINTS0" : "BANKPOINTS1"), text);
    }
}

static void filleverything(void)
{
    fillgrid(0);
    fillgrid(1);
    showcredits();
    // The pool has no emblem frame of its own number and borrows frame 33. Each side sets two
    // pictures to the same frame.
    int frames[2] = {tradefe.team[0] == TRADE_POOL ? 33 : tradefe.team[0], tradefe.team[1] == TRADE_POOL ? 33 : tradefe.team[1]};
    FESCREEN_SetFrameByName("SHAPELIST2", frames[0]);
    FESCREEN_SetFrameByName("SHAPELIST3", frames[0]);
    FESCREEN_SetFrameByName("SHAPELIST5", frames[1]);
    FESCREEN_SetFrameByName("SHAPELIST4", frames[1]);
}

// ---------------------------------------------------------------------------
// Trading.

void TRADE_Make(void)
{
    // Carries out the trade between the two selected entries without judging it; TRADE_Propose and
    // TRADE_Pay do that beforehand. Nothing happens if either list is empty.
    int l = entry(0), r = entry(1);
    if (l < 0 || r < 0)
        return;
    int lrow = tradefe.lists[0].rows[l], lslot = tradefe.lists[0].slots[l];
    int rrow = tradefe.lists[1].rows[r], rslot = tradefe.lists[1].slots[r];
    // Stored grades belong to a roster place, not to a player, so both are read before the swap
    // and written back crossed. With 80 on the left and 75 on the right, the left place ends with
    // 75 and the right with 80.
    int lgrade = GRADE_GetStoredGrade(lrow, lslot), rgrade = GRADE_GetStoredGrade(rrow, rslot);
    LEAGUE_SwapRosterPlayers(lrow, lslot, rrow, rslot);
    if (gamesettings.gradeoption) {
        GRADE_SetStoredGrade(lrow, lslot, rgrade);
        GRADE_SetStoredGrade(rrow, rslot, lgrade);
    }
    tradefe.active = 0;
    // The selected right row now holds the player just traded away, so it has to be chosen again
    // before a click can propose a trade.
    tradefe.chosen = 0;
    FESCREEN_Sound(FESOUND_CONFIRM);
    CREATE_SetEntryFlag(0);
    // The lists still describe the rosters before the swap, so both are rebuilt.
    rebuild(0);
    rebuild(1);
}

// Shows a dialogue and returns its answer, where 1 is the first button. Callers set
// tradefe.dialogue beforehand; it is cleared here once the dialogue is closed.
static int ask(const char *overlay, const char *first, const char *second)
{
    FESCREEN_Sound(FESOUND_CONFIRM);
    int answer = FESCREEN_RunOverlay(overlay, first, second, nullptr);
    tradefe.dialogue = TRADE_NONE;
    return answer;
}

// Gives the verdict on the two selected players without trading them. -1 means that a list is
// empty. Only an offer fills in payer, receiver and cost, which TRADE_Pay and the dialogue then
// use.
int TRADE_Judge(void)
{
    int l = entry(0), r = entry(1);
    if (l < 0 || r < 0)
        return -1;
    int lrow = tradefe.lists[0].rows[l], lslot = tradefe.lists[0].slots[l];
    int rrow = tradefe.lists[1].rows[r], rslot = tradefe.lists[1].slots[r];
    if (!LEAGUE_TradeValid(lrow, lslot, rrow, rslot))
        return TRADE_ILLEGAL;
    // Positive when the left club would receive the better player. A difference of up to 2 either
    // way, such as 80 for 82, counts as even.
    int d = GRADE_PlayerGrade(rrow, rslot) - GRADE_PlayerGrade(lrow, lslot);
    if (d >= -2 && d <= 2)
        return TRADE_NONE;
    if (!gamesettings.career)
        return TRADE_REFUSED;
    // The club that gets the better player pays.
    tradefe.payer = tradefe.team[0];
    tradefe.receiver = tradefe.team[1];
    // With 70 on the left and 79 on the right, d is 9 and the left club pays 35. The other way
    // round d is -9, so the roles are exchanged and the price is the same.
    if (d < 0) {
        d = -d;
        tradefe.payer = tradefe.team[1];
        tradefe.receiver = tradefe.team[0];
    }
    tradefe.cost = TRADE_Cost(d);
    return TRADE_OFFER;
}

// Works on the payer, receiver and cost of the last TRADE_Judge, so that must have returned an
// offer for the same selection. On 0 neither players nor credit have moved.
int TRADE_Pay(void)
{
    int credit = LEAGUE_GetTeamCredit(tradefe.payer);
    // Credit may be spent down to exactly 0: 35 is enough for a cost of 35, 34 is not.
    if (credit - tradefe.cost < 0)
        return 0;
    TRADE_Make();
    LEAGUE_SetTeamCredit(tradefe.payer, credit - tradefe.cost);
    LEAGUE_SetTeamCredit(tradefe.receiver, LEAGUE_GetTeamCredit(tradefe.receiver) + tradefe.cost);
    return 1;
}

// Returns 1 only if the players were exchanged. Each refusal, declined question or lack of credit
// returns 0 with the rosters unchanged.
int TRADE_Propose(void)
{
    int verdict = TRADE_Judge();
    char text[64];
    switch (verdict) {
    case TRADE_NONE:
        TRADE_Make();
        return 1;
    case TRADE_ILLEGAL:
        tradefe.dialogue = TRADE_ILLEGAL;
        ask("OVERLAY1", "OKAYBUTTON", nullptr);
        return 0;
    case TRADE_OFFER:
        snprintf(text, sizeof text, "%i", tradefe.cost);
        FELAYOUT_SetText(SCREENS_Find("POINTSTEXT"), text);
        // The nickname table is read only for clubs below 30; the pool gets its own wording,
        // without "the".
        if (tradefe.payer >= 30)
            snprintf(text, sizeof text, "Free Agents");
        else
            snprintf(text, sizeof text, "the %s", CLUBNICKNAMETABLE[tradefe.payer]);
        FELAYOUT_SetText(SCREENS_Find("TEAMTEXT"), text);
        tradefe.dialogue = TRADE_OFFER;
        // Any answer but the first button leaves the trade undone.
        if (ask("OVERLAY2", "YESBUTTON", "NOBUTTON") != 1)
            return 0;
        // Credit is checked only after the offer has been accepted, so the lack of it is reported
        // in a second dialogue.
        if (TRADE_Pay())
            return 1;
        tradefe.dialogue = TRADE_NOCREDIT;
        ask("OVERLAY4", "CONCEDEBUTTON", nullptr);
        return 0;
    case TRADE_REFUSED:
        tradefe.dialogue = TRADE_REFUSED;
        if (ask("OVERLAY3", "YESBUTT", "NOBUTT") != 1)
            return 0;
        TRADE_Make();
        return 1;
    // Reached when TRADE_Judge returns -1 because one of the lists is empty.
    default:
        FESCREEN_Sound(FESOUND_CANCEL);
        return 0;
    }
}

// Turns the finished season's header into a fresh one. The user teams and some bits of three words
// are saved first, the rest is cleared, and the saved parts are put back before the new schedule
// is built.
void TRADE_StartNextSeason(void)
{
    SEASONHEADERSTRUCT *h = SEASON_Header();
    uint8_t users[SEASON_USERTEAMS];
    memcpy(users, h->bytes + SEASONHDR_USERTEAMS, sizeof users);
    // The mask clears the lowest byte, among others, which makes room for the number joined in
    // further down.
    uint32_t day = SEASON_GetWord(h, SEASONHDR_DAYWORD) & 0xFF00FF00u;
    uint32_t date = SEASON_GetWord(h, SEASONHDR_DATEWORD) & 0x007FFFFFu;
    uint32_t option = SEASON_GetWord(h, SEASONHDR_OPTIONWORD) & 0x000000F0u;
    memset(h->bytes, 0, sizeof h->bytes);
    memcpy(h->bytes + SEASONHDR_USERTEAMS, users, sizeof users);
    // 0 is a valid club number, so the cleared bytes would name club 0; 255 stands for no club.
    h->bytes[SEASONHDR_PENNANTS] = 255;
    h->bytes[SEASONHDR_PENNANTS + 1] = 255;
    static const uint32_t days[3] = {18, 35, 67};
    // The season's option sits in bits 4 to 6 of the option word: 0x20 gives code 2 and so 67.
    // Codes 3 to 7 all take 181.
    uint32_t code = option >> 4 & 7;
    day |= code < 3 ? days[code] : 181;
    SEASON_PutWord(h, SEASONHDR_DAYWORD, day);
    SEASON_PutWord(h, SEASONHDR_DATEWORD, date);
    SEASON_PutWord(h, SEASONHDR_OPTIONWORD, option);
    // The schedule builder takes no arguments, so the header must be complete by now.
    SEASON_BuildSchedule();
    USERREC_ClearFlagsIfOn();
    gamesettings.femode = GAMEMODE_SEASON;
    gamesettings.gamemode = GAMEMODE_SEASON;
    FESCREEN_SetFlow(seasonflow, 4);
    FESCREEN_NextInFlow();
}

// ---------------------------------------------------------------------------
// The screen.

static void tradeselect(int side, int i)
{
    // Positions outside the list are ignored, which also covers a bar moved on an empty list.
    if (i < 0 || i >= tradefe.lists[side].count)
        return;
    tradefe.selected[side] = i;
    // Only the right side needs this mark, since a trade is proposed by clicking there.
    if (side == 1)
        tradefe.chosen = 1;
    tradefe.active = side;
    // The window moves just far enough to show the entry: from top 0, entry TRADE_ROWS makes the
    // top 1 and lands on the last row.
    if (i < tradefe.top[side])
        tradefe.top[side] = i;
    else if (i > tradefe.top[side] + TRADE_ROWS - 1)
        tradefe.top[side] = i - (TRADE_ROWS - 1);
    fillgrid(side);
}

static void tradebarmoved(FELAYOUTSTRUCT *bar, int position)
{
    // The bar's position is the index of an entry, not of the first visible row, so moving the bar
    // changes the selection.
    tradeselect(bar == SCREENS_Find(barnames[0]) ? 0 : 1, position);
}

static void tradegridhit(FELAYOUTSTRUCT *e)
{
    int side = e == SCREENS_Find(tradegridnames[0]) ? 0 : 1;
    int row, column;
    if (!FEGRID_CellAtPointer(e, &row, &column))
        return;
    // The row clicked is counted from the top of the window. Blank rows under a short list give an
    // index past its end and are ignored.
    int i = tradefe.top[side] + row;
    if (i >= tradefe.lists[side].count)
        return;
    // A right-hand row the player has not chosen yet is chosen first:
    // the one selected at entry or after a step, and the one holding the
    // player who just came in a trade (whom the second click of a double
    // click would otherwise trade back).
    if (side == 1 && i == tradefe.selected[1] && !tradefe.chosen) {
        FESCREEN_Sound(FESOUND_MOVE);
        tradeselect(side, i);
        return;
    }
    // A click on the right row already chosen proposes the trade with the left side's selection.
    if (side == 1 && i == tradefe.selected[1]) {
        if (TRADE_Propose())
            fillgrid(1);
        // Everything is drawn again whatever the answer was, since a trade changes both lists and
        // the credits.
        filleverything();
        return;
    }
    // Clicking the left row that is already selected does nothing; trades start from the right
    // side only.
    if (side == 0 && i == FESCREEN_GetScrollPos(barnames[0]))
        return;
    FESCREEN_SetScrollBar(barnames[side], tradefe.lists[side].count, i);
    tradeselect(side, i);
}

static void step(int side, int direction)
{
    tradefe.team[side] = TRADE_StepTeam(side, direction);
    // The old selection and window belong to the previous team's list, so both start again at the
    // top.
    tradefe.selected[side] = tradefe.top[side] = 0;
    // The new team's first row is selected but not chosen, so the first click on it does not
    // propose a trade.
    if (side == 1)
        tradefe.chosen = 0;
    TRADE_BuildList(side);
    FESCREEN_SetScrollBar(barnames[side], tradefe.lists[side].count, 0);
    FESCREEN_Sound(FESOUND_CHANGE);
    filleverything();
}

static const FEBUTTONTABLE tradebuttons[] = {{"SETUP", FESCREEN_MODEMENU}, {nullptr, 0}};

static void tradebegin(void)
{
    int last = FESCREEN_GetLastScreen();
    // Coming back from the player page keeps the screen stored earlier. Otherwise leaving would
    // lead to the player page again instead of where the user came from.
    if (last != FESCREEN_PLAYERSTATS)
        tradereturnscreen = last;
    tradefe = TRADEFESTRUCT{};
    tradefe.selector = TRADE_StatsSelector(0);
    // The right side is set before the left, because TRADE_StepTeam skips the team on the other
    // side.
    tradefe.team[1] = TRADE_POOL;
    int left = fehandover.team;
    // Only clubs 0 to 29 are accepted from the hand-over. Anything else starts at club 0 or, in a
    // series without club 0, at the next of its clubs.
    if (left < 0 || left >= 30) {
        left = 0;
        tradefe.team[0] = 0;
        if (inseries() && !seriesuser(0))
            left = TRADE_StepTeam(0, 1);
    }
    tradefe.team[0] = left;
    TRADE_BuildList(0);
    TRADE_BuildList(1);
}

void TRADE_Screen(int)
{
    if (!FESCREEN_Load("ztrade.big", "trade.fel")) {
        exitprogramstatus(1);
        return;
    }
    FESCREEN_Start();
    FEGRID_InitAllGrids();
    // Fills both lists, whose counts the scroll bars below are set up with.
    tradebegin();
    for (int side = 0; side < 2; side++) {
        FELAYOUTSTRUCT *e = SCREENS_Find(tradegridnames[side]);
        if (e != nullptr) {
            // Position, name, grade and the page's two statistics.
            static const int widths[5] = {30, 130, 35, 35, 35};
            for (int c = 0; c < 5; c++) {
                FEGRID_SetColumnWidth(e, c, widths[c]);
                FEGRID_SetColumnTextColour(e, c, 0xFFFFFFFFu, 0xFF000000u);
            }
            e->activate = tradegridhit;
        }
        FESCREEN_SetScrollBar(barnames[side], tradefe.lists[side].count, 0);
        FELAYOUT_SetChangeCallback(SCREENS_Find(barnames[side]), tradebarmoved);
    }
    FESCREEN_HideElementByName("BACK");
    FESCREEN_SetFlowTitle("SHAPELIST1");
    if (!gamesettings.career)
        for (const char *name : {"BANKPOINTS0", "BANKPOINTS1", "BANKRECT0", "BANKRECT1", "BANK0", "BANK1"})
            FESCREEN_HideElementByName(name);
    filleverything();
    FEDRAW_MarkAllDirty();
    // This asks for the stored return screen, not the last one. After a visit to the player page
    // tradefe has been cleared, but the awards are still stored, so the off-season is set up
    // again.
    if (gamesettings.career && tradereturnscreen == FESCREEN_AWARDS) {
        tradefe.offseason = 1;
        tradefe.selector = TRADE_StatsSelector(1);
        tradefe.dialogue = TRADE_OFFSEASON;
        // The left side starts with the first user team; 255 means there is none, and then the
        // club from tradebegin stays. A new club means a new list, so the bar is set again.
        int first = SEASON_Header()->bytes[SEASONHDR_USERTEAMS];
        if (first != 255) {
            tradefe.team[0] = first;
            TRADE_BuildList(0);
            FESCREEN_SetScrollBar(barnames[0], tradefe.lists[0].count, 0);
        }
        // Drawn a second time because the selector, and perhaps the club, changed since the first
        // filling; it has to be right before the dialogue opens over it.
        filleverything();
        FESCREEN_Sound(FESOUND_CONFIRM);
        FESCREEN_SetButtonStateByName("REEVALBUTTON", FEBUTTON_HIGHLIGHT);
        FESCREEN_RunOverlay("OVERLAY5", "REEVALBUTTON", nullptr, nullptr);
        tradefe.dialogue = TRADE_NONE;
    }

    // page tells the two kinds of button apart: 0 steps the side's team, 1 turns its page of
    // statistics.
    static const struct {
        const char *name;
        int side, direction, page;
    } buttons[] = {{"BUTTON1", 0, 1, 0},  {"BUTTON2", 0, -1, 0}, {"BUTTON3", 1, 1, 0},  {"BUTTON4", 1, -1, 0},
                   {"BUTTON5", 0, -1, 1}, {"BUTTON6", 0, 1, 1},  {"BUTTON7", 1, -1, 1}, {"BUTTON8", 1, 1, 1}};
    for (;;) {
        // The arrows are set back to normal on each pass, before new input is read, so a pressed
        // look does not stick.
        for (const char *name : {"TEAMLEFTUP", "TEAMLEFTDOWN", "TEAMRIGHTUP", "TEAMRIGHTDOWN"})
            if (SCREENS_Find(name) != nullptr)
                FESCREEN_SetButtonStateByName(name, FEBUTTON_NORMAL);
        int event = FESCREEN_PollInput();
        // Clicks on the grids and bars are handled in here through their callbacks; the named
        // buttons are asked for afterwards.
        FESCREEN_DispatchEvent(event);
        if (event == FEEVENT_FORWARD) {
            // In the off-season leaving does not return to the awards but sets up the next season,
            // which also picks the next screen.
            if (tradefe.offseason) {
                TRADE_StartNextSeason();
            } else {
                FESCREEN_SetScreen(tradereturnscreen);
                GAMESETUP_SetupGame(MATCHUP_GetTeam(0), MATCHUP_GetTeam(1));
            }
            break;
        }
        // A button from the table has been handled, so the loop ends without setting a screen
        // here.
        if (FESCREEN_CheckButtons(tradebuttons) != 0)
            break;
        if (FESCREEN_IsPressedByName(felayoutroot, "PLAYERINFO")) {
            int side = tradefe.active, i = entry(side);
            if (i >= 0) {
                // The entry's own row is handed over, not the side's team: a player listed in the
                // pool may come from row 33 or 34.
                fehandover.team = tradefe.lists[side].rows[i];
                fehandover.player = tradefe.lists[side].slots[i];
                FESCREEN_SetScreen(FESCREEN_PLAYERSTATS);
                break;
            }
        }
        for (const auto &b : buttons) {
            if (!FESCREEN_IsPressedByName(felayoutroot, b.name))
                continue;
            if (b.page) {
                // Adding TRADE_PAGES keeps the sum from going negative: page 0 stepped by -1
                // becomes the last page.
                tradefe.page[b.side] = (tradefe.page[b.side] + b.direction + TRADE_PAGES) % TRADE_PAGES;
                FESCREEN_Sound(FESOUND_CHANGE);
                fillgrid(0);
                fillgrid(1);
            } else {
                step(b.side, b.direction);
            }
        }
        FESCREEN_Frame();
    }
    // Every way out of the loop comes through here, so the screen is closed and unloaded once,
    // after the next screen has been set.
    FESCREEN_End();
    FESCREEN_Unload();
}

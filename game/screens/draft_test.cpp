// The draft: who fits a needs row, when a row opens, the cap's allowance,
// whole automatic drafts with and without the cap and what they leave in
// the league.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "game/league/clubs.h"
#include "game/league/grade.h"
#include "game/league/statfmt.h"
#include "game/screens/draft.h"
#include "game/screens/seasontest.h"
#include "game/screens/trade.h"

namespace {

struct Draft : SeasonScreens {
    void TearDown() override
    {
        DRAFT_FreePool();
        SeasonScreens::TearDown();
    }
    static void thirty(void)
    {
        int32_t teams[30], users[30] = {};
        for (int t = 0; t < 30; t++)
            teams[t] = t;
        ASSERT_EQ(DRAFT_Begin(teams, 30, users, 0), 1);
    }
    // Every club's roster: 25 players, none on two clubs, jerseys unique.
    static void checkrosters(int clubs)
    {
        std::set<int> seen;
        for (int c = 0; c < clubs; c++) {
            std::set<int> jerseys;
            for (int s = 0; s < 25; s++) {
                int id = LEAGUE_GetRosterPlayer(c, s);
                EXPECT_GE(id, 0) << c << " " << s;
                EXPECT_TRUE(seen.insert(id).second) << "player " << id << " twice (club " << c << ")";
                int j = LEAGUE_GetJersey(c, s);
                if (j != LEAGUE_JERSEYNONE) {
                    EXPECT_TRUE(jerseys.insert(j).second) << "jersey " << j << " twice on club " << c;
                }
            }
        }
    }
};

} // namespace

TEST_F(Draft, RowsOpenInTheirOrderForLiveTeams)
{
    DRAFTTEAMSTRUCT t = {};
    t.kind = DRAFT_LIVE;
    for (int &r : t.rows)
        r = DRAFT_EMPTY;
    static const struct {
        int row;
        std::initializer_list<int> needs;
    } cases[] = {{18, {0}}, {19, {1, 4}}, {20, {2, 3}}, {21, {5, 6, 7}}, {23, {5, 6, 7}},
                 {24, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}}};
    for (const auto &c : cases) {
        for (int &r : t.rows)
            r = DRAFT_EMPTY;
        EXPECT_EQ(DRAFT_RowOpen(&t, c.row), 0) << c.row;
        for (int n : c.needs)
            t.rows[n] = 1;
        EXPECT_EQ(DRAFT_RowOpen(&t, c.row), 1) << c.row;
        t.rows[*c.needs.begin()] = DRAFT_EMPTY;
        EXPECT_EQ(DRAFT_RowOpen(&t, c.row), 0) << c.row;
        t.kind = DRAFT_AUTOMATIC;
        EXPECT_EQ(DRAFT_RowOpen(&t, c.row), 1) << c.row;
        t.kind = DRAFT_LIVE;
    }
    for (int row = 0; row < 18; row++)
        EXPECT_EQ(DRAFT_RowOpen(&t, row), 1) << row;
}

// Each needs row's subset holds only players who fit it, best first.
TEST_F(Draft, SubsetsHoldTheFittingPlayersBestFirst)
{
    thirty();
    for (int row = 0; row < DRAFT_ROUNDS; row++) {
        DRAFT_BuildSubset(row);
        ASSERT_GT(draftsubset->count, 0) << row;
        int fits = DRAFT_Fits(row, draftsubset->rows[0], draftsubset->slots[0]);
        for (int i = 0; i < draftsubset->count; i++) {
            EXPECT_EQ(DRAFT_Fits(row, draftsubset->rows[i], draftsubset->slots[i]), fits) << row;
            if (fits && i > 0) {
                EXPECT_GE(draftsubset->grades[i - 1], draftsubset->grades[i]) << row;
            }
        }
    }
}

// Ten picks made and 1,100 points of room: every later pick keeps 73, so
// the largest grade allowed is 78.
TEST_F(Draft, TheCapKeepsSeventyThreeAPickForTheRest)
{
    DRAFTTEAMSTRUCT t = {};
    t.room = 1100;
    t.picks = 10;
    EXPECT_EQ(DRAFT_Allowance(&t), 78);
}

// The kit's players on the cap's scale (1875 for 25 picks, about 75 a
// player): a capped automatic draft leaves every club within a pick's
// worth of its room, not far beyond it.
TEST_F(Draft, TheKitsPoolFitsTheCap)
{
    gamesettings.career = 1;
    LEAGUE_RebuildRosters();
    thirty();
    ASSERT_EQ(draftpool->count, 750);
    DRAFT_RunAutomatic();
    DRAFT_Complete();
    for (int c = 0; c < 30; c++)
        EXPECT_LE(GRADE_TeamTotal(c), DRAFT_ROOM + 25) << c;
}

// Whole automatic drafts, with and without the cap: 25 players a club,
// none on two clubs, unique jerseys, credits from the cap, the draft bytes
// set and the pool freed.
TEST_F(Draft, AutomaticDraftsFillEveryRoster)
{
    for (int cap : {0, 1}) {
        SCOPED_TRACE(cap);
        gamesettings.career = static_cast<uint8_t>(cap);
        LEAGUE_RebuildRosters();
        thirty();
        DRAFT_RunAutomatic();
        for (int t = 0; t < 30; t++)
            EXPECT_EQ(draftteams[t].picks, 25) << t;
        DRAFT_Complete();
        checkrosters(30);
        EXPECT_EQ(draftpool, nullptr);
        EXPECT_EQ(gamesettings.draftflag, 1);
        EXPECT_EQ(gamesettings.draftoption, 1);
        EXPECT_EQ(LEAGUE_GetTeamCredit(35), 200);
        for (int c = 0; c < 30; c++) {
            int total = GRADE_TeamTotal(c);
            EXPECT_EQ(LEAGUE_GetTeamCredit(c), 200 + (total < DRAFT_ROOM ? DRAFT_ROOM - total : 0)) << c;
            // Every lineup entry but the pitcher is a player of the club.
            int32_t players[10];
            LEAGUE_GetLineupPositions(c, players);
            for (int p = 0; p < 10; p++)
                if (p != 1 && players[p] >= 0) {
                    EXPECT_TRUE(LEAGUE_OnRoster(players[p], c)) << c << " " << p;
                }
        }
    }
}

// Four teams draft: the other clubs keep their undrafted players and fill
// each emptied slot with a player of its position, nobody on two rosters
// and every roster one the trade rule passes (filled by whoever came
// next, four clubs were left without a catcher or an outfielder).
TEST_F(Draft, ClubsThatDoNotDraftKeepTheirUndraftedPlayers)
{
    LEAGUE_RebuildRosters();
    int32_t teams[4] = {3, 9, 17, 22}, users[4] = {};
    ASSERT_EQ(DRAFT_Begin(teams, 4, users, 1), 1);
    EXPECT_EQ(draftstate.cap, DRAFT_SMALLROOM);
    int kept = LEAGUE_GetRosterPlayer(5, 0);
    DRAFT_RunAutomatic();
    DRAFT_Complete();
    checkrosters(30);
    for (int c = 0; c < 30; c++)
        EXPECT_EQ(LEAGUE_TradeValid(c, 0, c, 0), 1) << "club " << c;
    int still = 0;
    for (int s = 0; s < 25; s++)
        still |= LEAGUE_GetRosterPlayer(5, s) == kept;
    int drafted = 0;
    for (int c : {3, 9, 17, 22})
        drafted |= LEAGUE_OnRoster(kept, c);
    EXPECT_TRUE(still || drafted);
}

// A team with nobody left within its allowance still picks: the draft
// ends.
TEST_F(Draft, ATeamOverTheCapStillPicks)
{
    gamesettings.career = 1;
    thirty();
    draftteams[0].room = 0;
    draftteams[0].kind = DRAFT_AUTOMATIC;
    EXPECT_EQ(DRAFT_ComputerPick(0), DRAFT_PICKED);
    EXPECT_EQ(draftteams[0].picks, 1);
    EXPECT_LT(draftteams[0].room, 0);
}

int SEASONFE_ProbableStarter(int club, int d);

// A user's second baseman drafted into the 2B row stays a fielder: after
// the draft every club's probable starter and every rotation entry is one
// of its own pitchers, with and without the cap.
TEST_F(Draft, EveryDraftedRotationHoldsTheClubsPitchers)
{
    for (int cap : {0, 1}) {
        SCOPED_TRACE(cap);
        gamesettings.career = static_cast<uint8_t>(cap);
        LEAGUE_RebuildRosters();
        int32_t teams[30], users[30] = {};
        for (int t = 0; t < 30; t++)
            teams[t] = t;
        users[0] = 1;
        ASSERT_EQ(DRAFT_Begin(teams, 30, users, 0), 1);
        draftteams[0].needstop = 0;
        draftteams[0].needsrow = 2;
        DRAFT_BuildSubset(2);
        ASSERT_TRUE(DRAFT_Fits(2, draftsubset->rows[0], draftsubset->slots[0]));
        int second = LEAGUE_GetRosterPlayer(draftsubset->rows[0], draftsubset->slots[0]);
        ASSERT_EQ(DRAFT_Pick(0, 0), DRAFT_PICKED);
        DRAFT_RunAutomatic();
        DRAFT_Complete();
        ASSERT_TRUE(LEAGUE_OnRoster(second, 0));
        auto pitcher = [](int id, int club) {
            int row = -1, slot = -1;
            LEAGUE_FindPlayerClub(id, &row, &slot);
            if (row != club)
                return false;
            PLAYERCARDSTRUCT card;
            LEAGUE_GetPlayerCard(row, slot, &card);
            return PLAYERDB_CardField(&card, CARD_POSITION) == 1;
        };
        for (int c = 0; c < 30; c++) {
            int starter = SEASONFE_ProbableStarter(c, 0);
            EXPECT_TRUE(pitcher(starter, c)) << "club " << c << " starter " << starter;
            int32_t ids[4];
            int length = 0;
            LEAGUE_GetRotation(c, ids, &length);
            for (int i = 0; i < length; i++)
                EXPECT_TRUE(pitcher(ids[i], c)) << "club " << c << " entry " << i << " id " << ids[i];
        }
        EXPECT_NE(SEASONFE_ProbableStarter(0, 0), second);
    }
}

#include "game/fe/fe.h"
#include "game/fe/fegrid.h"
#include "tools/datakit/fetext.h"

// An automatic team's picks go into its needs rows in order, whatever their
// positions: once the draft is done a filled row names the player's own
// position (a pitcher the computer put into the 2B row reads "P", and a
// player read him as a second baseman and then saw him as the probable
// starter), while a live team's rows keep their labels mid-draft.
TEST_F(Draft, AfterTheDraftTheRowsNameThePlayersOwnPositions)
{
    ASSERT_EQ(KIT_WriteFile("zfetext.eng", KIT_TextTable(kittexts)), 1);
    FETEXT_Load(0);
    thirty();
    EXPECT_EQ(DRAFT_ShowsPickedPositions(&draftteams[1]), 0); // a live team mid-draft
    DRAFT_RunAutomatic();
    felastscreen = FESCREEN_PLAYERSTATS; // back from a player's page: the draft stands as it is
    std::vector<std::string> shown, wanted;
    int mismatched = 0;
    run(51, {check([&] {
                 FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, "DATAGRID2");
                 const DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
                 for (int k = 0; k < 15; k++) {
                     int r = d.needstop + k;
                     PLAYERCARDSTRUCT card;
                     LEAGUE_GetPlayerCard(d.rows[r], d.slots[r], &card);
                     int position = PLAYERDB_CardField(&card, CARD_POSITION);
                     shown.push_back(FEGRID_GetCellText(g, k, 0));
                     wanted.push_back(FETEXT_Get(170 + position));
                     mismatched += (position == 1) != (r >= 8 && r <= 17);
                 }
             }),
             clickstep("DONEBUTT"), clickstep("FORWARD")});
    FETEXT_Free();
    EXPECT_EQ(shown, wanted);
    EXPECT_GT(mismatched, 0) << "every row held a player of its own kind: the case is not shown";
}

// Once the draft is complete the user's picks can still be looked through:
// the needs list's bar scrolls the 25 rows (here after the computer
// finished the user's draft too).
TEST_F(Draft, TheCompletedDraftsPicksStillScroll)
{
    LEAGUE_RebuildRosters();
    SEASONHEADERSTRUCT *h = SEASON_Header();
    memset(h->bytes + SEASONHDR_USERTEAMS, 255, SEASON_USERTEAMS);
    h->bytes[SEASONHDR_USERTEAMS] = 5;
    std::string first, wanted;
    int before = -1;
    // NO to the live draft: the computer drafts for every club, a pick a
    // frame, then the notice that the draft is complete.
    std::vector<STEP> steps = {clickstep("NOBUTTON"), pause(900), clickstep("DONEBUTT"), check([&] {
                                   const DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
                                   before = d.needstop + d.needsrow;
                               })};
    for (int k = 0; k < 16; k++)
        steps.push_back(clickstep("VERTSB1", "SB_UP"));
    steps.push_back(check([&] {
        const DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
        ASSERT_EQ(d.team, 5) << "the user's club is shown";
        char name[PLAYERDB_FULLNAMEBYTES];
        LEAGUE_GetPlayerName(d.rows[d.needstop], d.slots[d.needstop], name);
        STATFMT_FitName(name, std::string(name).c_str(), 120);
        wanted = name;
        first = FEGRID_GetCellText(FELAYOUT_FindElement(felayoutroot, "DATAGRID2"), 0, 1);
    }));
    steps.push_back(snap());
    steps.push_back(clickstep("FORWARD"));
    run(51, steps, 3000);
    EXPECT_EQ(before, 24) << "the draft ends on its last row";
    EXPECT_EQ(first, wanted);
    EXPECT_EQ(draftteams[draftstate.current].needstop, 8) << "sixteen rows up, the list's top row";
}

// The needs list shows 15 of its 25 rows. Whatever moved the selection (a
// pick passing it to the next empty row, the end of the draft), the
// selected row is lit among the rows shown and the list's bar stands on
// it; after the draft the pool lists the last row's players and that row
// is the one lit. (A pick passed the selection to a row below the 15
// shown with the list left at its top, and a finished draft ended there:
// no row lit and the bar at the foot while the top rows showed.)
TEST_F(Draft, TheSelectedNeedsRowIsLitAmongTheRowsShown)
{
    LEAGUE_RebuildRosters();
    auto range = [](int from, int to, std::initializer_list<int> skip, int last) {
        std::vector<int> rows;
        for (int r = from; r <= to; r++)
            if (std::find(skip.begin(), skip.end(), r) == skip.end() && r != last)
                rows.push_back(r);
        if (last >= 0)
            rows.push_back(last);
        return rows;
    };
    std::vector<int> midway = range(0, 14, {}, -1), wrapped = range(1, 24, {18}, 24),
                     lastabove = range(0, 24, {}, 19);
    const struct {
        const char *name;
        int computer;  // the computer drafts every club (NO to the live draft)
        const std::vector<int> *rows; // else the user's picks by needs row
        int selected;  // the needs row then selected
        const char *round;
    } cases[] = {
        {"mid-draft, the next empty row below the 15 shown", 0, &midway, 15, "16"},
        {"mid-draft, the next empty row back above the rows shown", 0, &wrapped, 0, "24"},
        {"the draft completed by the user's pick in row 19", 0, &lastabove, 24, "26"},
        {"the draft completed by the computer for every club", 1, nullptr, 24, "26"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<STEP> steps;
        SEASONHEADERSTRUCT *h = SEASON_Header();
        memset(h->bytes + SEASONHDR_USERTEAMS, 255, SEASON_USERTEAMS);
        h->bytes[SEASONHDR_USERTEAMS] = 5;
        felastscreen = 0;
        if (c.computer) {
            steps = {clickstep("NOBUTTON"), pause(900)};
        } else {
            // The screen entered and left once first: a new draft, whose
            // completion notice is still to come.
            run(51, {clickstep("YESBUTTON"), clickstep("BACK"), clickstep("YESBUTTON")});
            // One drafting team, the user's (club 5), its picks made by
            // hand row after row, each row selected as a click would.
            std::vector<int> rows = *c.rows;
            const int32_t teams[1] = {5}, users[1] = {1};
            ASSERT_EQ(DRAFT_Begin(teams, 1, users, 0), 1);
            DRAFTTEAMSTRUCT &d = draftteams[0];
            for (int r : rows) {
                d.needstop = r < 15 ? 0 : r - 14;
                d.needsrow = r - d.needstop;
                DRAFT_BuildSubset(r);
                ASSERT_EQ(DRAFT_Pick(0, 0), DRAFT_PICKED) << "row " << r;
            }
            draftstate.current = 0;
            felastscreen = FESCREEN_PLAYERSTATS; // back from a player's page: the draft as it stands
        }
        if (std::string(c.round) == "26")
            steps.push_back(clickstep("DONEBUTT"));
        int selected = -1, top = -1, bar = -1, shownfirst = -1;
        std::vector<int> lit;
        std::string grade, wantgrade, round;
        steps.push_back(check([&] {
            const DRAFTTEAMSTRUCT &d = draftteams[draftstate.current];
            ASSERT_EQ(d.team, 5) << "the user's club is shown";
            FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, "DATAGRID2");
            ASSERT_TRUE(g != nullptr && g->grid != nullptr);
            selected = d.needstop + d.needsrow;
            top = d.needstop;
            for (int k = 0; k < 15; k++) {
                const FEGRIDCELLSTRUCT *cell = g->grid->columns[0]->cells[k];
                if (cell->mode == FEGRID_MODESOLID && cell->background == (g->gridcoloura | 0xFF000000u))
                    lit.push_back(k);
            }
            // The lit row holds the selected row's pick (his grade), or
            // nobody yet.
            if (lit.size() == 1)
                grade = FEGRID_GetCellText(g, lit[0], 2);
            if (selected >= 0 && selected < DRAFT_ROUNDS && d.rows[selected] != DRAFT_EMPTY)
                wantgrade = std::to_string(d.grades[selected]);
            // The first row shown: the grid's top row is the list's row `top`.
            shownfirst = top;
            bar = FESCREEN_GetScrollPos("VERTSB1");
            round = text("ROUND");
        }));
        steps.push_back(snap());
        steps.push_back(clickstep("BACK"));
        steps.push_back(clickstep("YESBUTTON"));
        run(51, steps, 3000);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(round, c.round);
        EXPECT_EQ(lit.size(), 1u) << "rows lit among the 15 shown";
        if (!lit.empty()) {
            EXPECT_EQ(shownfirst + lit[0], selected) << "the lit row is the selected one";
        }
        EXPECT_GE(top, 0);
        EXPECT_LE(top, DRAFT_ROUNDS - 15);
        EXPECT_EQ(bar, selected) << "the bar stands on the selected row, one of those shown";
        EXPECT_EQ(grade, wantgrade);
    }
}

// ---------------------------------------------------------------------------
// Rosters the season accepts.

namespace {

int positionat(int row, int slot)
{
    PLAYERCARDSTRUCT card;
    LEAGUE_GetPlayerCard(row, slot, &card);
    return PLAYERDB_CardField(&card, CARD_POSITION);
}

// Team t's next n picks by hand: the pool's first players of the position,
// into its needs rows in order, as a computer team's picks go.
void give(int t, int position, int n)
{
    DRAFTTEAMSTRUCT &d = draftteams[t];
    for (int i = 0; i < draftpool->count && n > 0;) {
        int row = draftpool->rows[i], slot = draftpool->slots[i];
        if (positionat(row, slot) != position) {
            i++;
            continue;
        }
        d.rows[d.picks] = row;
        d.slots[d.picks] = slot;
        d.grades[d.picks] = draftpool->grades[i];
        d.picks++;
        GRADE_RemoveFromTable(draftpool, row, slot);
        n--;
    }
    ASSERT_EQ(n, 0) << "the pool is short of position " << position;
    d.needstop = 0;
    d.needsrow = d.picks;
}

// The players of a position the pool holds.
int poolcount(int position)
{
    int n = 0;
    for (int i = 0; i < draftpool->count; i++)
        n += positionat(draftpool->rows[i], draftpool->slots[i]) == position;
    return n;
}

// The first slot of a club holding a player of the position, -1 for none.
int slotof(int club, int position)
{
    for (int s = 0; s < LEAGUE_SLOTS; s++)
        if (LEAGUE_GetRosterPlayer(club, s) >= 0 && positionat(club, s) == position)
            return s;
    return -1;
}

} // namespace

// The SP, RP and CL rows list the starters, middle relievers and closers
// the manager knows them as (their ratings' role), best first.
TEST_F(Draft, ThePitchingRowsListTheirRoles)
{
    thirty();
    static const struct {
        int row, role;
    } cases[] = {{8, 1}, {11, 1}, {12, 2}, {16, 2}, {17, 3}};
    for (const auto &c : cases) {
        DRAFT_BuildSubset(c.row);
        ASSERT_GT(draftsubset->count, 0) << c.row;
        for (int i = 0; i < draftsubset->count; i++) {
            int row = draftsubset->rows[i], slot = draftsubset->slots[i];
            ASSERT_EQ(positionat(row, slot), POS_P) << "row " << c.row << " entry " << i;
            PITCHRATINGSTRUCT r = {};
            LEAGUE_GetPitcherRatings(row, slot, &r);
            EXPECT_EQ(PLAYERDB_PitcherField(&r, PITCH_ROLE), c.role) << "row " << c.row << " entry " << i;
        }
    }
}

// Whole leagues drafted by the computer, with and without the cap, in
// several pick orders and seeds: all automatic, all computer teams picking
// live (their ties broken by chance), and a claimed club's one live pick
// then FINISH DRAFT. Every club leaves with a roster the trade rule passes
// as it stands (a player traded for himself), and a trade of like for like
// between two clubs passes: no club is left that can never trade.
TEST_F(Draft, EveryDraftLeavesEveryRosterLegal)
{
    enum { AUTOMATIC, LIVE, ONEPICKTHENFINISH };
    int run = 0;
    for (int cap : {0, 1})
        for (int order = 0; order < 4; order++)
            for (int mode : {AUTOMATIC, LIVE, ONEPICKTHENFINISH}) {
                uint32_t seed = static_cast<uint32_t>(++run);
                SCOPED_TRACE(testing::Message() << "cap " << cap << " order " << order << " mode " << mode);
                gamesettings.career = static_cast<uint8_t>(cap);
                LEAGUE_RebuildRosters();
                seedrandom(seed);
                int32_t teams[30], users[30] = {};
                for (int t = 0; t < 30; t++)
                    teams[t] = order == 0 ? t : order == 1 ? 29 - t : order == 2 ? (7 * t + 3) % 30 : t;
                if (order == 3)
                    for (int t = 29; t > 0; t--) {
                        int k = static_cast<int>(getrandom() % static_cast<uint32_t>(t + 1));
                        std::swap(teams[t], teams[k]);
                    }
                int claimed = static_cast<int>(seed % 30);
                if (mode == ONEPICKTHENFINISH)
                    users[claimed] = 1;
                ASSERT_EQ(DRAFT_Begin(teams, 30, users, 0), 1);
                if (mode == AUTOMATIC) {
                    DRAFT_RunAutomatic();
                } else {
                    // The computer teams pick live up to the claimed club's
                    // turn (to the end when none is claimed).
                    int t = 0;
                    while (t >= 0 && !(mode == ONEPICKTHENFINISH && t == claimed)) {
                        ASSERT_EQ(DRAFT_ComputerPick(t), DRAFT_PICKED);
                        t = DRAFT_NextTeam(t);
                    }
                    if (mode == ONEPICKTHENFINISH) {
                        DRAFT_BuildSubset(0);
                        ASSERT_EQ(DRAFT_Pick(claimed, 0), DRAFT_PICKED);
                        draftstate.current = DRAFT_NextTeam(claimed);
                        DRAFT_RunAutomatic();
                    }
                }
                ASSERT_TRUE(DRAFT_AllDone());
                DRAFT_Complete();
                checkrosters(30);
                for (int c = 0; c < 30; c++) {
                    EXPECT_EQ(LEAGUE_TradeValid(c, 0, c, 0), 1) << "club " << c;
                    int b = (c + 1) % 30;
                    for (int position : {POS_P, POS_C}) {
                        int sa = slotof(c, position), sb = slotof(b, position);
                        ASSERT_GE(sa, 0);
                        ASSERT_GE(sb, 0);
                        EXPECT_EQ(LEAGUE_TradeValid(c, sa, b, sb), 1) << c << " with " << b << " position " << position;
                    }
                }
                // The trade screen's own verdict on a pitcher of club 13
                // for one of club 1: anything but illegal.
                tradefe = TRADEFESTRUCT{};
                tradefe.team[0] = 13;
                tradefe.team[1] = 1;
                for (int side = 0; side < 2; side++) {
                    TRADE_BuildList(side);
                    const TRADELISTSTRUCT &l = tradefe.lists[side];
                    tradefe.selected[side] = -1;
                    for (int i = 0; i < l.count && tradefe.selected[side] < 0; i++)
                        if (positionat(l.rows[i], l.slots[i]) == POS_P)
                            tradefe.selected[side] = i;
                    ASSERT_GE(tradefe.selected[side], 0);
                }
                EXPECT_NE(TRADE_Judge(), TRADE_ILLEGAL);
            }
}

// With as many picks left as positions still empty, every pick fills one:
// the plan's relievers, shortstop and second basemen give way.
TEST_F(Draft, AClubShortOfPositionsFillsThemWithItsLastPicks)
{
    thirty();
    draftteams[0].kind = DRAFT_AUTOMATIC;
    give(0, POS_P, 11);
    give(0, POS_C, 7);
    for (int k = 0; k < 7; k++)
        ASSERT_EQ(DRAFT_ComputerPick(0), DRAFT_PICKED);
    EXPECT_EQ(draftteams[0].done, 1);
    int counts[10] = {};
    for (int r = 0; r < DRAFT_ROUNDS; r++)
        counts[positionat(draftteams[0].rows[r], draftteams[0].slots[r])]++;
    for (int p : {POS_1B, POS_2B, POS_SS, POS_3B, POS_LF, POS_CF, POS_RF})
        EXPECT_EQ(counts[p], 1) << "position " << p;
}

// A club that has its centre fielder leaves the pool's last one to the
// club that has none, whatever its plan asks for in the round.
TEST_F(Draft, TheLastOfAPositionIsLeftToAClubWithoutOne)
{
    LEAGUE_RebuildRosters();
    int32_t teams[2] = {0, 1}, users[2] = {};
    ASSERT_EQ(DRAFT_Begin(teams, 2, users, 0), 1);
    ASSERT_EQ(DRAFT_PlanRow(PLAYERDB_DraftRoundPosition(0, 4)), 6) << "club 0's fifth round asks for a centre fielder";
    give(0, POS_CF, 1);
    give(0, POS_P, 3);
    for (int i = draftpool->count - 1; i >= 0 && poolcount(POS_CF) > 1; i--)
        if (positionat(draftpool->rows[i], draftpool->slots[i]) == POS_CF)
            GRADE_RemoveFromTable(draftpool, draftpool->rows[i], draftpool->slots[i]);
    ASSERT_EQ(poolcount(POS_CF), 1);
    ASSERT_EQ(DRAFT_ComputerPick(0), DRAFT_PICKED);
    EXPECT_EQ(draftteams[0].picks, 5);
    EXPECT_NE(positionat(draftteams[0].rows[4], draftteams[0].slots[4]), POS_CF);
    EXPECT_EQ(poolcount(POS_CF), 1);
}

// The log of the computer's live picks: each line the announcement whole
// in its three cells (club, "draft" and the position, the player; a cell
// holds 39 characters, and the line "SANDPIPERS draft a center fielder Joel"
// once lost the rest), the newest last, the last ten of them.
TEST_F(Draft, TheLogShowsTheLatestPicksWhole)
{
    ASSERT_EQ(KIT_WriteFile("zfetext.eng", KIT_TextTable(kittexts)), 1);
    FETEXT_Load(0);
    LEAGUE_RebuildRosters();
    SEASONHEADERSTRUCT *h = SEASON_Header();
    memset(h->bytes + SEASONHDR_USERTEAMS, 255, SEASON_USERTEAMS);
    h->bytes[SEASONHDR_USERTEAMS] = 29; // the last to pick: 29 announced picks before its turn
    std::vector<std::string> cells, wanted;
    std::string notice, announced;
    size_t longest = 0;
    run(51, {clickstep("YESBUTTON"), pause(60), check([&] {
                 FELAYOUTSTRUCT *g = FELAYOUT_FindElement(felayoutroot, "DATAGRID3");
                 for (int k = 0; k < 10; k++) {
                     const DRAFTTEAMSTRUCT &d = draftteams[19 + k];
                     ASSERT_EQ(d.picks, 1);
                     char name[PLAYERDB_FULLNAMEBYTES], fitted[PLAYERDB_FULLNAMEBYTES];
                     LEAGUE_GetPlayerName(d.rows[0], d.slots[0], name);
                     STATFMT_FitName(fitted, name, 160);
                     wanted.push_back(CLUBNICKNAMETABLE[d.team]);
                     wanted.push_back(std::string("draft ") + FETEXT_Get(DRAFT_PlanText(PLAYERDB_DraftRoundPosition(d.team, 0))));
                     wanted.push_back(fitted);
                     for (int c = 0; c < 3; c++)
                         cells.push_back(FEGRID_GetCellText(g, k, c));
                     longest = std::max(longest, wanted[3 * k].size() + wanted[3 * k + 1].size() + wanted[3 * k + 2].size() + 2);
                 }
                 announced = wanted[27] + " " + wanted[28] + " " + wanted[29];
                 FELAYOUTSTRUCT *o = FELAYOUT_FindElement(felayoutroot, "OVERLAY3");
                 notice = FELAYOUT_GetText(FELAYOUT_FindElement(o->child, "NOTICETEXT"));
             }),
             clickstep("FORWARD"), clickstep("YESBUTTON")});
    FETEXT_Free();
    EXPECT_EQ(cells, wanted);
    EXPECT_EQ(notice, announced);
    EXPECT_GT(longest, 39u) << "lines that fit one cell do not show the case";
}

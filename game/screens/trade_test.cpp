// The trade screen's verdicts, costs, lists, club steps, the off-season's
// new season, and a trade kept by a saved game.
#include <cstring>
#include <filesystem>

#include "game/league/grade.h"
#include "game/league/save.h"
#include "game/league/statfmt.h"
#include "game/screens/screens.h"
#include "game/league/series.h"
#include "game/screens/seasontest.h"
#include "game/screens/trade.h"
#include "game/records/gamesetup.h"
#include "platform/probe.h"

namespace {

struct TradeRules : SeasonScreens {
    void SetUp() override
    {
        SeasonScreens::SetUp();
        tradefe = TRADEFESTRUCT{};
        tradefe.team[0] = 3;
        tradefe.team[1] = TRADE_POOL;
        TRADE_BuildList(0);
        TRADE_BuildList(1);
    }
    static int position(int row, int slot)
    {
        PLAYERCARDSTRUCT card;
        LEAGUE_GetPlayerCard(row, slot, &card);
        return PLAYERDB_CardField(&card, CARD_POSITION);
    }
    // Selects a legal pair whose grade difference (right
    // less left) satisfies the test; 1 when found.
    template <class F> static int pick(F wanted)
    {
        for (int l = 0; l < tradefe.lists[0].count; l++)
            for (int r = 0; r < tradefe.lists[1].count; r++) {
                int lrow = tradefe.lists[0].rows[l], lslot = tradefe.lists[0].slots[l];
                int rrow = tradefe.lists[1].rows[r], rslot = tradefe.lists[1].slots[r];
                if (!LEAGUE_TradeValid(lrow, lslot, rrow, rslot))
                    continue;
                if (wanted(GRADE_PlayerGrade(rrow, rslot) - GRADE_PlayerGrade(lrow, lslot))) {
                    tradefe.selected[0] = l;
                    tradefe.selected[1] = r;
                    return 1;
                }
            }
        return 0;
    }
    static int leftid(void) { return LEAGUE_GetRosterPlayer(tradefe.lists[0].rows[tradefe.selected[0]], tradefe.lists[0].slots[tradefe.selected[0]]); }
    // The selected pair's grades, through the stored table (a fresh
    // league's players all grade alike).
    static void grades(int left, int right)
    {
        gamesettings.gradeoption = 1;
        GRADE_SetStoredGrade(tradefe.lists[0].rows[tradefe.selected[0]], tradefe.lists[0].slots[tradefe.selected[0]], left);
        GRADE_SetStoredGrade(tradefe.lists[1].rows[tradefe.selected[1]], tradefe.lists[1].slots[tradefe.selected[1]], right);
    }
    static int rightid(void) { return LEAGUE_GetRosterPlayer(tradefe.lists[1].rows[tradefe.selected[1]], tradefe.lists[1].slots[tradefe.selected[1]]); }
};

} // namespace

TEST_F(TradeRules, TheCostGrowsWithTheGradeGap)
{
    static const int cases[][2] = {{3, 10},  {4, 10},   {5, 15},   {6, 15},   {7, 25},   {8, 25},   {9, 35},   {10, 35},
                                   {11, 50}, {12, 50},  {13, 75},  {14, 75},  {15, 100}, {19, 100}, {20, 125}, {24, 125},
                                   {25, 150}, {29, 150}, {30, 175}, {34, 175}, {35, 200}, {90, 200}};
    for (const auto &c : cases)
        EXPECT_EQ(TRADE_Cost(c[0]), c[1]) << c[0];
}

// Close grades trade at once: the players change places, the created
// players' entry flag clears, stored grades go with the players.
TEST_F(TradeRules, CloseGradesTradeAtOnceWithTheirStoredGrades)
{
    ASSERT_TRUE(pick([](int d) { return d >= -2 && d <= 2; }));
    int l = leftid(), r = rightid();
    int lrow = tradefe.lists[0].rows[tradefe.selected[0]], lslot = tradefe.lists[0].slots[tradefe.selected[0]];
    int rrow = tradefe.lists[1].rows[tradefe.selected[1]], rslot = tradefe.lists[1].slots[tradefe.selected[1]];
    gamesettings.gradeoption = 1;
    GRADE_SetStoredGrade(lrow, lslot, 41);
    GRADE_SetStoredGrade(rrow, rslot, 43); // grades read from the table while it is in use
    CREATE_SetEntryFlag(1);
    EXPECT_EQ(TRADE_Judge(), TRADE_NONE);
    EXPECT_EQ(TRADE_Propose(), 1);
    EXPECT_EQ(LEAGUE_GetRosterPlayer(lrow, lslot), r);
    EXPECT_EQ(LEAGUE_GetRosterPlayer(rrow, rslot), l);
    EXPECT_EQ(GRADE_GetStoredGrade(lrow, lslot), 43);
    EXPECT_EQ(GRADE_GetStoredGrade(rrow, rslot), 41);
    EXPECT_EQ(CREATE_GetEntryFlag(), 0);
}

// Outside a career a wide gap is refused (the question); in a career the
// club getting the better player pays: a credit equal to the cost pays
// down to 0, one point less refuses with nothing changed.
TEST_F(TradeRules, TheBetterPlayersClubPaysAndCreditMustCoverTheCost)
{
    tradefe.team[1] = 7;
    TRADE_BuildList(1);
    ASSERT_TRUE(pick([](int) { return true; }));
    grades(50, 59);
    gamesettings.career = 0;
    EXPECT_EQ(TRADE_Judge(), TRADE_REFUSED);
    gamesettings.career = 1;
    ASSERT_EQ(TRADE_Judge(), TRADE_OFFER);
    EXPECT_EQ(tradefe.cost, 35);
    EXPECT_EQ(tradefe.payer, 3);
    EXPECT_EQ(tradefe.receiver, 7);
    int l = leftid(), cost = tradefe.cost;
    LEAGUE_SetTeamCredit(3, cost - 1);
    LEAGUE_SetTeamCredit(7, 200);
    EXPECT_EQ(TRADE_Pay(), 0);
    EXPECT_EQ(leftid(), l);
    EXPECT_EQ(LEAGUE_GetTeamCredit(3), cost - 1);
    LEAGUE_SetTeamCredit(3, cost);
    EXPECT_EQ(TRADE_Pay(), 1);
    EXPECT_EQ(LEAGUE_GetTeamCredit(3), 0);
    EXPECT_EQ(LEAGUE_GetTeamCredit(7), 200 + cost);
    EXPECT_NE(LEAGUE_GetRosterPlayer(3, tradefe.lists[0].slots[tradefe.selected[0]]), l);
    // The other way round the pool pays.
    tradefe.team[1] = TRADE_POOL;
    TRADE_BuildList(1);
    ASSERT_TRUE(pick([](int) { return true; }));
    grades(60, 57);
    ASSERT_EQ(TRADE_Judge(), TRADE_OFFER);
    EXPECT_EQ(tradefe.cost, 10);
    EXPECT_EQ(tradefe.payer, TRADE_POOL);
    EXPECT_EQ(tradefe.receiver, 3);
}

// A club must keep a player of every position and 4 to 16 pitchers; the
// pool's rows always pass.
TEST_F(TradeRules, ATradeThatLeavesAPositionEmptyIsIllegal)
{
    gamesettings.career = 0;
    int found = 0;
    for (int l = 0; l < tradefe.lists[0].count && !found; l++) {
        int code = position(3, tradefe.lists[0].slots[l]), n = 0;
        for (int k = 0; k < tradefe.lists[0].count; k++)
            n += position(3, tradefe.lists[0].slots[k]) == code;
        if (n != 1 || code == 1)
            continue;
        for (int r = 0; r < tradefe.lists[1].count && !found; r++)
            if (position(tradefe.lists[1].rows[r], tradefe.lists[1].slots[r]) != code) {
                tradefe.selected[0] = l;
                tradefe.selected[1] = r;
                found = 1;
            }
    }
    ASSERT_TRUE(found);
    int l = leftid();
    EXPECT_EQ(TRADE_Judge(), TRADE_ILLEGAL);
    EXPECT_EQ(TRADE_Propose(), 0);
    EXPECT_EQ(leftid(), l);
}

// The pool lists its created players, then rows 33 and 34; its count is
// what it lists.
TEST_F(TradeRules, ThePoolListsCreatedPlayersThenTheFreeAgents)
{
    int n33 = LEAGUE_CountRoster(33), n34 = LEAGUE_CountRoster(34);
    EXPECT_EQ(tradefe.lists[1].count, n33 + n34);
    EXPECT_EQ(tradefe.lists[1].rows[0], n33 > 0 ? 33 : 34);
    league->createdids[2] = LEAGUE_FIRSTCREATEDID + 2;
    league->rows[35].ids[2] = LEAGUE_FIRSTCREATEDID + 2;
    TRADE_BuildList(1);
    EXPECT_EQ(tradefe.lists[1].count, n33 + n34 + 1);
    EXPECT_EQ(tradefe.lists[1].rows[0], 35);
    EXPECT_EQ(tradefe.lists[1].slots[0], 2);
}

// Clubs step 0..29, the pool, 0 and back, past the other side's club; in a
// series only user clubs, and a side with none to go to stays.
TEST_F(TradeRules, ClubsStepRoundThePoolAndPastTheOtherSide)
{
    static const struct {
        int left, right, side, direction, expected;
    } cases[] = {{0, 35, 0, 1, 1},  {29, 35, 0, 1, 0}, {0, 35, 0, -1, 29}, {0, 35, 1, 1, 1},
                 {0, 35, 1, -1, 29}, {28, 29, 1, 1, 35}, {5, 4, 0, -1, 3},  {0, 1, 1, -1, 35}};
    for (const auto &c : cases) {
        tradefe.team[0] = c.left;
        tradefe.team[1] = c.right;
        EXPECT_EQ(TRADE_StepTeam(c.side, c.direction), c.expected) << c.left << " " << c.right << " " << c.side;
    }
    // A series steps through its own clubs, whatever a season's user
    // table holds.
    FESCREEN_SetFlow(seriesflow, 1);
    SEASONHEADERSTRUCT *h = SEASON_Header();
    memset(h->bytes + SEASONHDR_USERTEAMS, 0, SEASON_USERTEAMS);
    memset(h->bytes + SERIES_PICKED, 255, SERIES_PICKS);
    tradefe.team[0] = 4;
    tradefe.team[1] = 35;
    EXPECT_EQ(TRADE_StepTeam(0, 1), 4);
    h->bytes[SERIES_PICKED] = 9;
    h->bytes[SERIES_PICKED + 1] = 21;
    EXPECT_EQ(TRADE_StepTeam(0, 1), 9);
    tradefe.team[0] = 9;
    EXPECT_EQ(TRADE_StepTeam(0, 1), 21);
    EXPECT_EQ(TRADE_StepTeam(1, 1), 21); // past 9 on the left
}

// The off-season's next season: the header cleared but the user clubs and
// the kept option bits, the days by the length code, the season flow at
// the day screen.
TEST_F(TradeRules, TheOffSeasonStartsTheNextSeason)
{
    static const int days[][2] = {{0, 18}, {1, 35}, {2, 67}, {3, 181}, {7, 181}};
    for (const auto &c : days) {
        SEASONHEADERSTRUCT *h = SEASON_Header();
        memset(h->bytes, 0x5A, sizeof h->bytes);
        h->bytes[SEASONHDR_USERTEAMS] = 6;
        SEASON_PutWord(h, SEASONHDR_DAYWORD, 0x12345678u);
        SEASON_PutWord(h, SEASONHDR_DATEWORD, 0xFFFFFFFFu);
        SEASON_PutWord(h, SEASONHDR_OPTIONWORD, 0xFFFFFF0Fu | static_cast<uint32_t>(c[0]) << 4);
        TRADE_StartNextSeason();
        h = SEASON_Header();
        EXPECT_EQ(h->bytes[SEASONHDR_USERTEAMS], 6);
        EXPECT_EQ(h->bytes[SEASONHDR_PENNANTS], 255);
        EXPECT_EQ(h->bytes[SEASONHDR_PENNANTS + 1], 255);
        EXPECT_EQ(SEASON_GetWord(h, SEASONHDR_DAYWORD) & 0xFF00FF00u, 0x12005600u);
        EXPECT_EQ(SEASON_DayByte(h, SEASONDAY_COUNT), c[1]) << c[0];
        EXPECT_EQ(SEASON_GetWord(h, SEASONHDR_DATEWORD), 0x007FFFFFu);
        EXPECT_EQ(SEASON_GetWord(h, SEASONHDR_OPTIONWORD) & 0xFFu, static_cast<uint32_t>(c[0]) << 4);
        EXPECT_EQ(gamesettings.gamemode, GAMEMODE_SEASON);
        EXPECT_EQ(fenextscreen, FESCREEN_DAY);
    }
}

// A trade with its credits survives a saved game.
TEST_F(TradeRules, ATradeSurvivesASavedGame)
{
    platprobe.freedisk = [](const char *) -> uint64_t { return 1ull << 40; };
    strcpy(installpaths.paths[INSTALLKEY_SAVE], "saves");
    std::filesystem::create_directories("saves");
    SAVE_InitDirectories();
    gamesettings.career = 1;
    tradefe.team[1] = 7;
    TRADE_BuildList(1);
    ASSERT_TRUE(pick([](int) { return true; }));
    grades(40, 60);
    ASSERT_EQ(TRADE_Judge(), TRADE_OFFER);
    LEAGUE_SetTeamCredit(3, 200);
    int r = rightid(), slot = tradefe.lists[0].slots[tradefe.selected[0]], credit = 200 - tradefe.cost;
    ASSERT_EQ(TRADE_Pay(), 1);
    ASSERT_EQ(SAVE_WriteGameSlot(SAVEKIND_SEASON, 0, "traded"), SAVE_DONE);
    ASSERT_EQ(SAVE_ReadGameSlot(SAVEKIND_SEASON, 0), SAVE_DONE);
    EXPECT_EQ(LEAGUE_GetRosterPlayer(3, slot), r);
    EXPECT_EQ(LEAGUE_GetTeamCredit(3), credit);
    EXPECT_EQ(GRADE_GetStoredGrade(3, slot), 60);
}

// The screen: a second click on the chosen free agent proposes; a wide
// gap asks first (NO keeps everyone), close grades trade at once; DONE
// goes back to the screen that opened it.
TEST_F(TradeRules, TheScreenTradesWithTheChosenFreeAgent)
{
    ASSERT_EQ(GAMESETUP_SetupGame(3, 7), 1);
    fehandover.team = 3;
    felastscreen = FESCREEN_ROSTER;
    int before = LEAGUE_GetRosterPlayer(3, 1);
    // Free agents of the same position keep both rosters legal.
    int agents[2], n = 0;
    for (int i = 0; i < tradefe.lists[1].count && i < TRADE_ROWS && n < 2; i++)
        if (position(tradefe.lists[1].rows[i], tradefe.lists[1].slots[i]) == position(3, 1))
            agents[n++] = i;
    ASSERT_EQ(n, 2);
    gamesettings.gradeoption = 1;
    GRADE_SetStoredGrade(3, 1, 50);
    GRADE_SetStoredGrade(tradefe.lists[1].rows[agents[0]], tradefe.lists[1].slots[agents[0]], 60);
    GRADE_SetStoredGrade(tradefe.lists[1].rows[agents[1]], tradefe.lists[1].slots[agents[1]], 52);
    int wanted = LEAGUE_GetRosterPlayer(tradefe.lists[1].rows[agents[1]], tradefe.lists[1].slots[agents[1]]);
    auto row = [](const char *grid, int k) {
        return [grid, k] {
            FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, grid);
            ASSERT_NE(e, nullptr);
            int y = e->y + e->grid->rowheight * k + e->grid->rowheight / 2;
            pointat(e->x + 40, y);
            click(e->x + 40, y);
        };
    };
    std::vector<STEP> steps = {{12, row("DATAGRID2", 1)}, check([] { EXPECT_EQ(tradefe.selected[0], 1); })};
    for (int k = 0; k < 2; k++) {
        steps.push_back({12, row("DATAGRID1", agents[k])}); // chooses him
        steps.push_back({12, row("DATAGRID1", agents[k])}); // proposes
        if (k == 0) {
            steps.push_back(check([] { EXPECT_EQ(tradefe.dialogue, TRADE_REFUSED); }));
            steps.push_back(clickstep("NOBUTT"));
            steps.push_back(check([before] { EXPECT_EQ(LEAGUE_GetRosterPlayer(3, 1), before); }));
        }
    }
    steps.push_back(clickstep("FORWARD"));
    EXPECT_EQ(run(48, steps), 30);
    EXPECT_EQ(LEAGUE_GetRosterPlayer(3, 1), wanted);
}

// YES on the refusal makes the trade anyway, once.
TEST_F(TradeRules, YesOnTheRefusalMakesTheTradeAnyway)
{
    ASSERT_EQ(GAMESETUP_SetupGame(3, 7), 1);
    fehandover.team = 3;
    felastscreen = FESCREEN_ROSTER;
    int agent = -1;
    for (int i = 1; i < tradefe.lists[1].count && i < TRADE_ROWS && agent < 0; i++)
        if (position(tradefe.lists[1].rows[i], tradefe.lists[1].slots[i]) == position(3, 1))
            agent = i;
    ASSERT_GE(agent, 1);
    gamesettings.gradeoption = 1;
    GRADE_SetStoredGrade(3, 1, 50);
    GRADE_SetStoredGrade(tradefe.lists[1].rows[agent], tradefe.lists[1].slots[agent], 70);
    int wanted = LEAGUE_GetRosterPlayer(tradefe.lists[1].rows[agent], tradefe.lists[1].slots[agent]);
    auto row = [](const char *grid, int k) {
        return [grid, k] {
            FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, grid);
            ASSERT_NE(e, nullptr);
            int y = e->y + e->grid->rowheight * k + e->grid->rowheight / 2;
            pointat(e->x + 40, y);
            click(e->x + 40, y);
        };
    };
    EXPECT_EQ(run(48, {{12, row("DATAGRID2", 1)},
                       {12, row("DATAGRID1", agent)},
                       {12, row("DATAGRID1", agent)},
                       clickstep("YESBUTT"),
                       check([wanted] { EXPECT_EQ(LEAGUE_GetRosterPlayer(3, 1), wanted); }),
                       clickstep("FORWARD")}),
              30);
    EXPECT_EQ(LEAGUE_GetRosterPlayer(3, 1), wanted);
}

// No trade is made by one click: a click on the free agent selected at
// entry chooses him. A close trade is made on the click that proposes it
// and shows in both lists; the second click of a double click chooses the
// player who came in (it does not trade him back), a further click
// proposes again.
TEST_F(TradeRules, ADoubleClickTradesOnce)
{
    ASSERT_EQ(GAMESETUP_SetupGame(3, 7), 1);
    fehandover.team = 3;
    felastscreen = 30;
    int agent = -1;
    for (int i = 1; i < tradefe.lists[1].count && i < TRADE_ROWS && agent < 0; i++)
        if (position(tradefe.lists[1].rows[i], tradefe.lists[1].slots[i]) == position(3, 1))
            agent = i;
    ASSERT_GE(agent, 1);
    gamesettings.gradeoption = 1;
    GRADE_SetStoredGrade(3, 1, 50);
    GRADE_SetStoredGrade(tradefe.lists[1].rows[agent], tradefe.lists[1].slots[agent], 51);
    int mine = LEAGUE_GetRosterPlayer(3, 1);
    int wanted = LEAGUE_GetRosterPlayer(tradefe.lists[1].rows[agent], tradefe.lists[1].slots[agent]);
    auto row = [](const char *grid, int k) {
        return [grid, k] {
            FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, grid);
            ASSERT_NE(e, nullptr);
            int y = e->y + e->grid->rowheight * k + e->grid->rowheight / 2;
            pointat(e->x + 40, y);
            click(e->x + 40, y);
        };
    };
    // The pair selected at entry is far apart: a proposal would ask.
    GRADE_SetStoredGrade(3, 0, 50);
    GRADE_SetStoredGrade(tradefe.lists[1].rows[0], tradefe.lists[1].slots[0], 90);
    auto asked = [] {
        for (const char *o : {"OVERLAY1", "OVERLAY2", "OVERLAY3"})
            if (FELAYOUT_FindElement(felayoutroot, o)->state >= 0)
                return true;
        return false;
    };
    bool askedatentry = true;
    std::string before, leftrow, rightrow, afterdouble;
    EXPECT_EQ(run(48, {{12, row("DATAGRID1", 0)}, // one click on the agent selected at entry
                       check([&] { askedatentry = asked(); }),
                       {12, row("DATAGRID2", 1)},
                       check([&] { before = FEGRID_GetCellText(FELAYOUT_FindElement(felayoutroot, "DATAGRID2"), 1, 1); }),
                       {12, row("DATAGRID1", agent)},
                       {12, row("DATAGRID1", agent)}, // proposes: close grades trade at once
                       check([&] {
                           leftrow = FEGRID_GetCellText(FELAYOUT_FindElement(felayoutroot, "DATAGRID2"), 1, 1);
                           rightrow = FEGRID_GetCellText(FELAYOUT_FindElement(felayoutroot, "DATAGRID1"), agent, 1);
                       }),
                       snap(),
                       {3, row("DATAGRID1", agent)}, // the double click's second click
                       check([&] { afterdouble = std::to_string(LEAGUE_GetRosterPlayer(3, 1)); }),
                       {12, row("DATAGRID1", agent)}, // a further click proposes the way back
                       clickstep("FORWARD")}),
              30);
    EXPECT_FALSE(askedatentry) << "one click chooses, it does not propose";
    EXPECT_EQ(afterdouble, std::to_string(wanted)) << "traded once, not back";
    EXPECT_EQ(LEAGUE_GetRosterPlayer(3, 1), mine) << "a deliberate click trades back";
    EXPECT_EQ(rightrow, before) << "the club's player shows among the free agents";
    EXPECT_NE(leftrow, before);
}

// The lists' figures are of one season: this season's while a season is
// played, whatever led to the screen; last season's elsewhere and in the
// off-season (whose league records hold the playoffs').
TEST_F(TradeRules, TheListsShowThisSeasonOnlyWhileASeasonIsPlayed)
{
    const struct {
        const int32_t *flow;
        int mode, offseason, selector;
    } cases[] = {{seasonflow, GAMEMODE_SEASON, 0, 0},   {seasonafterflow, GAMEMODE_SEASON, 0, 0},
                 {exhibitionflow, 0, 0, 1},             {playoffsflow, GAMEMODE_PLAYOFFS, 0, 1},
                 {seriesafterflow, GAMEMODE_SERIES, 0, 1}, {seasonflow, GAMEMODE_SEASON, 1, 1}};
    for (const auto &c : cases) {
        gamesettings.femode = (uint8_t)c.mode;
        FESCREEN_SetFlow(c.flow, 0);
        EXPECT_EQ(TRADE_StatsSelector(c.offseason), c.selector) << c.mode << " " << c.offseason;
    }
    // Through the screen, after a season's game (its after-game flow).
    ASSERT_EQ(GAMESETUP_SetupGame(3, 7), 1);
    fehandover.team = 3;
    felastscreen = 30;
    gamesettings.femode = GAMEMODE_SEASON;
    FESCREEN_SetFlow(seasonafterflow, 2);
    int selector = -1;
    run(48, {check([&] { selector = tradefe.selector; }), clickstep("FORWARD")});
    EXPECT_EQ(selector, 0);
}

// Each list's thirteen rows fill its box beside a scroll bar whose slider
// stays on its track; names are fitted in the lists' own font, so a name
// that fits the column in it is printed whole.
TEST_F(TradeRules, TheListsFillTheirBoxesWithWholeNames)
{
    ASSERT_EQ(GAMESETUP_SetupGame(3, 7), 1);
    fehandover.team = 3;
    felastscreen = FESCREEN_ROSTER;
    int checked = 0;
    // The lists are filled again by a page step while the credit's large
    // font is the one last chosen.
    auto large = [] { FEDRAW_SelectFont(FELAYOUT_FindElement(felayoutroot, "BANKPOINTS0")->fontnumber); };
    auto pagestep = [large] {
        large();
        FELAYOUTSTRUCT *b = FELAYOUT_FindElement(felayoutroot, "BUTTON6");
        pointat(b->x + b->width / 2, b->y + b->height / 2);
        click(b->x + b->width / 2, b->y + b->height / 2);
    };
    EXPECT_EQ(run(48, {{12, pagestep},
                       {1, large},
                       {1, large},
                       {1, large},
                       check([&] {
                           expectlistfillsbox("DATAGRID2", TRADE_ROWS, "VERTSB1");
                           expectlistfillsbox("DATAGRID1", TRADE_ROWS, "VERTSB2");
                           for (const char *bar : {"VERTSB1", "VERTSB2"})
                               expectslideronitstrack(bar);
                           EXPECT_EQ(tradefe.page[0], 1);
                           FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, "DATAGRID2");
                           FEDRAW_SelectFont(e->bodyfont);
                           for (int k = 0; k < TRADE_ROWS && k < tradefe.lists[0].count; k++) {
                               char name[PLAYERDB_FULLNAMEBYTES];
                               LEAGUE_GetPlayerName(tradefe.lists[0].rows[k], tradefe.lists[0].slots[k], name);
                               if (STATFMT_TextWidth(name) > 130)
                                   continue;
                               EXPECT_STREQ(FEGRID_GetCellText(e, k, 1), name) << k;
                               checked++;
                           }
                       }),
                       clickstep("FORWARD")}),
              30);
    EXPECT_GT(checked, 0);
}

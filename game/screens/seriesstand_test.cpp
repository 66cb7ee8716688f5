// Series mode's standings and winner: the order by percentage with its
// tie-breaks, a club without a game at the foot, games behind, and the
// screens' way on to the next round or the winner.
#include <cstring>
#include <vector>

#include "game/fe/fegrid.h"
#include "game/league/series.h"
#include "game/screens/seasonfe.h"
#include "game/screens/seasontest.h"

namespace {

// Tests the series code on areas built by hand, first the standings and the layout of rounds as
// plain functions, then the screens through simulated clicks. build turns a CASE into the bytes
// that SERIESFE_Standings reads, and SeriesScreens puts such an area into the season header for
// the screen tests. Those hand run a screen number and a list of steps and compare the screen that
// follows. Many checks take the words apart by shifts of their own, so they pin down the bit
// layout as well as the results.
struct GAME {
    int home, visitor, homeruns, visitorruns;
};
// picks are in slot order, and order and behind are the expected rows from the top; tests that
// check neither leave them empty.
struct CASE {
    const char *what;
    std::vector<int> picks;
    std::vector<std::vector<int>> records; // club, wins, losses
    std::vector<GAME> games;
    std::vector<int> order;
    std::vector<int> behind;
};

// Wins and losses are set apart from the games, so a case can give a record such as 1-19 without
// twenty games to go with it.
void build(uint8_t *area, const CASE &c)
{
    memset(area, 0, SERIES_BYTES);
    for (int b = 0; b < SERIES_BLOCKS; b++)
        for (int m = 0; m < SERIES_RECORDS; m++)
            memset(area + SERIES_BLOCKBYTES * b + SERIES_RECORDBYTES * m, 0xFF, 8);
    memset(area + SERIES_PICKED, 0xFF, SERIES_PICKS);
    for (size_t p = 0; p < c.picks.size(); p++)
        area[SERIES_PICKED + p] = (uint8_t)c.picks[p];
    for (const auto &r : c.records) {
        area[SERIES_WINS + r[0]] = (uint8_t)r[1];
        area[SERIES_LOSSES + r[0]] = (uint8_t)r[2];
    }
    for (size_t g = 0; g < c.games.size(); g++) {
        // Games fill the blocks four at a time: the sixth, g = 5, goes to record 1 of block 1.
        uint8_t *rec = area + SERIES_BLOCKBYTES * (g / 4) + SERIES_RECORDBYTES * (g % 4);
        // The home club's runs go to bit 18, where SERIESFE_Standings looks for them.
        uint32_t flags = SERIESREC_PLAYED | (uint32_t)c.games[g].homeruns << 18;
        for (int i = 0; i < 4; i++) {
            // Stored low byte first, one byte at a time, so the test does not lean on seasonio for
            // its input.
            rec[SERIESREC_HOME + i] = (uint8_t)((uint32_t)c.games[g].home >> 8 * i);
            rec[SERIESREC_VISITOR + i] = (uint8_t)((uint32_t)c.games[g].visitor >> 8 * i);
            rec[SERIESREC_FLAGS + i] = (uint8_t)(flags >> 8 * i);
        }
        rec[SERIESREC_VISITORRUNS] = (uint8_t)c.games[g].visitorruns;
    }
}

// The picks are mostly listed in another order than the expected one, so that the result has to
// come from sorting. The lone idle club is last yet only 1 game behind, while the 0-2 club above
// it is 2 behind: the foot is a place, not a matter of games.
TEST(SeriesStandings, OrderedByPercentageThenRunsWithTheIdleClubLast)
{
    const CASE cases[] = {
        {"percentage", {3, 7, 9}, {{3, 1, 19}, {7, 2, 0}, {9, 1, 1}}, {}, {7, 9, 3}, {0, 1, 10}},
        {"equal: more runs scored first",
         {3, 7},
         {{3, 1, 1}, {7, 1, 1}},
         {{3, 7, 2, 5}, {7, 3, 1, 1}},
         {7, 3},
         {0, 0}}, // 7 scored 5 + 1, 3 scored 2 + 1
        {"equal in all: kept in order", {3, 7}, {{3, 1, 1}, {7, 1, 1}}, {{3, 7, 2, 5}, {7, 3, 1, 4}}, {3, 7}, {0, 0}},
        {"equal runs: fewer allowed first",
         {3, 7, 9},
         {{3, 1, 1}, {7, 1, 1}, {9, 1, 1}},
         {{3, 9, 4, 2}, {7, 9, 4, 1}},
         {7, 3, 9},
         {0, 0, 0}},
        {"a lone club without a game goes last", {4, 5, 6}, {{5, 0, 2}, {6, 2, 0}}, {}, {6, 5, 4}, {0, 2, 1}},
        {"two clubs without a game keep their places", {4, 5, 6}, {{6, 0, 1}}, {}, {4, 5, 6}, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        // A fresh area for each case, so no wins or runs carry over.
        std::vector<uint8_t> area(SERIES_BYTES);
        build(area.data(), c);
        SERIESROWSTRUCT rows[8];
        int n = SERIESFE_Standings(area.data(), rows);
        ASSERT_EQ(n, (int)c.order.size()) << c.what;
        for (int k = 0; k < n; k++) {
            EXPECT_EQ(rows[k].club, c.order[k]) << c.what << " row " << k;
            EXPECT_EQ(rows[k].gamesbehind, c.behind[k]) << c.what << " row " << k;
        }
    }
}

// Checks the rounding and the text: 1 win in 20 games is 1000 / 20 = 50, printed as .050, and a
// club without a loss prints 1.000.
TEST(SeriesStandings, PercentagesAndRuns)
{
    CASE c{"", {3, 7}, {{3, 2, 0}, {7, 1, 19}}, {{3, 7, 6, 2}, {7, 3, 3, 5}}, {}, {}};
    std::vector<uint8_t> area(SERIES_BYTES);
    build(area.data(), c);
    SERIESROWSTRUCT rows[8];
    ASSERT_EQ(SERIESFE_Standings(area.data(), rows), 2);
    char text[16];
    SEASONFE_PercentText(rows[0].percent, text);
    EXPECT_STREQ(text, "1.000");
    SEASONFE_PercentText(rows[1].percent, text);
    EXPECT_STREQ(text, ".050");
    // Club 3 scored 6 at home and 5 as the visitor, so both branches of the run count are needed
    // to reach 11.
    EXPECT_EQ(rows[0].runsfor, 6 + 5);
    EXPECT_EQ(rows[0].runsagainst, 2 + 3);
    EXPECT_EQ(rows[1].runsfor, 2 + 3);
}

struct SeriesScreens : SeasonScreens {
    // Sets up three clubs with club 3 in the lead and club 7 the user's. Its round and number of
    // rounds decide alone whether the series counts as finished. The two games give club 3 4 + 2
    // runs for and 1 + 0 against.
    void series(int round, int rounds)
    {
        uint8_t *area = SEASON_Header()->bytes;
        CASE c{"", {3, 7, 9}, {{3, 2, 0}, {7, 0, 1}, {9, 0, 1}}, {{3, 7, 4, 1}, {9, 3, 0, 2}}, {}, {}};
        build(area, c);
        area[SERIES_USERFLAGS + 7] = 1;
        uint32_t options = (uint32_t)rounds << 10, position = (uint32_t)round;
        for (int i = 0; i < 4; i++) {
            area[SERIES_OPTIONS + i] = (uint8_t)(options >> 8 * i);
            area[SERIES_POSITION + i] = (uint8_t)(position >> 8 * i);
        }
        gamesettings.femode = gamesettings.gamemode = GAMEMODE_SERIES;
        FESCREEN_SetFlow(seriesflow, 2);
    }
};

TEST_F(SeriesScreens, StandingsGoOnToTheNextRoundOrToTheWinner)
{
    series(1, 3);
    felastscreen = FESCREEN_DAY;
    std::vector<std::string> first;
    std::string leaderbehind;
    uint8_t before[SERIES_BYTES];
    // A copy of the whole area, to show afterwards that opening and leaving the standings wrote
    // nothing into it.
    memcpy(before, SEASON_Header()->bytes, SERIES_BYTES);
    // BACK is clicked before FORWARD: were it to leave the screen, the run would not end on 37,
    // the day screen.
    int next = run(32, {check([&] {
                            FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
                            for (int col = 0; col < 7; col++)
                                first.push_back(FEGRID_GetCellText(grid, 1, col));
                        }),
                        clickstep("BACK"), pause(10), clickstep("FORWARD")});
    EXPECT_EQ(next, 37);
    // Row 1 is the leader below the headers, with a dash for games behind.
    EXPECT_EQ(first, (std::vector<std::string>{CLUBNICKNAMETABLE[3], "2", "0", "1.000", "-", "6", "1"}));
    EXPECT_EQ(memcmp(before, SEASON_Header()->bytes, SERIES_BYTES), 0) << "the standings record nothing";
    // Back from the statistics (FESCREEN_TEAMSTATS) the standings record nothing either,
    // and NEXT goes back to the day screen.
    felastscreen = FESCREEN_TEAMSTATS;
    EXPECT_EQ(run(32, {clickstep("FORWARD")}), 37);
    EXPECT_EQ(memcmp(before, SEASON_Header()->bytes, SERIES_BYTES), 0) << "back from the statistics";

    // Round 3 of 3 is past the last one, so FORWARD must open the winner, screen 59, whatever
    // screen came before.
    series(3, 3);
    felastscreen = FESCREEN_BOXPLAYERS;
    EXPECT_EQ(run(32, {clickstep("FORWARD")}), 59);
    int logo = -1;
    // Reads the logo's frame while the winner is shown, then goes back to the standings, 32.
    EXPECT_EQ(run(59, {check([&] { logo = FELAYOUT_FindElement(felayoutroot, "LOGO")->state; }), clickstep("BACK")}),
              32);
    EXPECT_EQ(logo, 3) << "the leader wins";
    EXPECT_EQ(run(59, {clickstep("FORWARD")}), 2);
}

} // namespace

namespace {

// Covers odd and even club counts and each of the three game counts. An odd count takes as many
// rounds as clubs for one game each, as one slot sits out every time: 5 clubs need 5 rounds of 2
// pairings.
TEST(SeriesRounds, EveryPairMeetsItsGamesInRoundsOfAtMostFourPairings)
{
    const struct {
        int clubs, games, rounds, pairings;
    } cases[] = {{2, 1, 1, 1}, {3, 1, 3, 1}, {4, 2, 6, 2}, {5, 1, 5, 2}, {7, 2, 14, 3}, {8, 4, 28, 4}};
    for (const auto &c : cases) {
        // Filled with 0xAA instead of zeros, so that any record not emptied shows up.
        std::vector<uint8_t> area(SERIES_BYTES, 0xAA);
        uint32_t control = (uint32_t)c.clubs | (uint32_t)c.games << 5 | 5u << 21;
        for (int i = 0; i < 4; i++)
            area[SERIES_OPTIONS + i] = (uint8_t)(control >> 8 * i);
        ASSERT_EQ(SERIESFE_BuildRounds(area.data()), c.rounds) << c.clubs << "x" << c.games;
        // Bits 10-17 straddle two bytes: six come from the second byte and two from the third.
        uint32_t options = area[SERIES_OPTIONS + 1] >> 2 | (area[SERIES_OPTIONS + 2] & 3) << 6;
        EXPECT_EQ((int)options, c.rounds);
        // Bits 21-24, three from the third byte and one from the fourth; the 5 put in above must
        // have survived the rounds being written.
        EXPECT_EQ(area[SERIES_OPTIONS + 2] >> 5 | (area[SERIES_OPTIONS + 3] & 1) << 3, 5) << "innings kept";
        EXPECT_EQ(area[SERIES_POSITION + 1] >> 2 & 15, c.pairings);
        int met[9][9] = {};
        for (int r = 0; r < SERIES_BLOCKS; r++) {
            int inround = 0, seen[9] = {};
            for (int k = 0; k < SERIES_RECORDS; k++) {
                const uint8_t *rec = area.data() + SERIES_BLOCKBYTES * r + SERIES_RECORDBYTES * k;
                int32_t a, b;
                memcpy(&a, rec + SERIESREC_HOME, 4);
                memcpy(&b, rec + SERIESREC_VISITOR, 4);
                EXPECT_EQ(rec[SERIESREC_VISITORRUNS], 0) << "emptied";
                if (a == -1)
                    continue;
                ASSERT_TRUE(a >= 1 && a <= c.clubs && b >= 1 && b <= c.clubs);
                EXPECT_FALSE(seen[a] || seen[b]) << "a slot plays once a round";
                seen[a] = seen[b] = 1;
                // The lower slot goes first, so a pair counts as the same whichever of the two is
                // at home.
                met[a < b ? a : b][a < b ? b : a]++;
                inround++;
            }
            // Blocks past the last round must hold no pairing at all.
            EXPECT_EQ(inround, r < c.rounds ? c.pairings : 0) << c.clubs << "x" << c.games << " round " << r;
        }
        // With 4 clubs and 2 games, 6 pairs meet twice, which fills 6 rounds of 2 pairings
        // exactly.
        for (int a = 1; a <= c.clubs; a++)
            for (int b = a + 1; b <= c.clubs; b++)
                EXPECT_EQ(met[a][b], c.games) << c.clubs << "x" << c.games << " " << a << "-" << b;
    }
}

TEST(SeriesRounds, SlotsBecomeClubsAndUserClubsPlayTheirOwnGames)
{
    std::vector<uint8_t> area(SERIES_BYTES, 0);
    uint32_t control = 4u | 1u << 5;
    memcpy(area.data() + SERIES_OPTIONS, &control, 4);
    // An old round of 2 and a 3 in the next five bits, there to be cleared when the schedule is
    // completed.
    uint32_t position = 2u | 3u << 5;
    memcpy(area.data() + SERIES_POSITION, &position, 4);
    ASSERT_EQ(SERIESFE_BuildRounds(area.data()), 3);
    // Set before the schedule is completed, since the flag is read at that moment.
    area[SERIES_USERFLAGS + 9] = 1;
    // Club 5 is also a valid slot number, so a record that was converted twice would show a wrong
    // club.
    const int32_t slots[8] = {5, 9, 12, 20, -1, -1, -1, -1};
    SERIESFE_CompleteSchedule(area.data(), slots);
    EXPECT_EQ(area[SERIES_POSITION] | (area[SERIES_POSITION + 1] & 3) << 8, 0) << "round and series reset";
    EXPECT_EQ(area[SERIES_PICKED + 1], 9);
    EXPECT_EQ(area[SERIES_PICKED + 4], 0xFF);
    int games = 0;
    for (int r = 0; r < 3; r++)
        for (int k = 0; k < 2; k++) {
            const uint8_t *rec = area.data() + SERIES_BLOCKBYTES * r + SERIES_RECORDBYTES * k;
            int32_t a, b;
            uint32_t flags;
            memcpy(&a, rec + SERIESREC_HOME, 4);
            memcpy(&b, rec + SERIESREC_VISITOR, 4);
            memcpy(&flags, rec + SERIESREC_FLAGS, 4);
            ASSERT_TRUE(a == 5 || a == 9 || a == 12 || a == 20) << a;
            // The mark must be missing exactly in the games of club 9, the only user club.
            EXPECT_EQ((flags & SERIESREC_CPU) == 0, a == 9 || b == 9) << a << " " << b;
            games++;
        }
    EXPECT_EQ(games, 6);
}

} // namespace

namespace {

// The club pick after the set-up: three clubs meeting once, one club
// picked by hand, two drawn at random on FORWARD.
TEST_F(SeriesScreens, OnePickedAndTwoDrawnMakeTheSeries)
{
    // Does by hand what the set-up screen would have left: an empty series, the control word for
    // three clubs and one game, no draft, and the set-up as last screen, which makes the pick
    // start empty.
    gamesettings.femode = gamesettings.gamemode = GAMEMODE_SERIES;
    FESCREEN_SetFlow(seriesflow, 2);
    SERIESFE_ClearSeries();
    uint8_t *area = SEASON_Header()->bytes;
    uint32_t control = 3u | 1u << 5;
    memcpy(area + SERIES_OPTIONS, &control, 4);
    feshared.words[FESHARED_DRAFT] = 0;
    felastscreen = FESCREEN_SERIESSETUP;
    int hidden4 = 0;
    // The click on INPUTGROUP puts the current club into the first slot and NAMEBUTTON claims that
    // same club, so picked[0] is both picked and the user's. FORWARD then leaves two slots to the
    // draw.
    int next = run(33, {check([&] { hidden4 = FELAYOUT_FindElement(felayoutroot, "GROUP4")->state < 0; }),
                        clickstep("INPUTGROUP"), clickstep("NAMEBUTTON"), type("ACE"), clickstep("FORWARD")},
                   400);
    EXPECT_TRUE(hidden4) << "three slots shown";
    EXPECT_EQ(next, 37) << "the draft is off: on to the day screen";
    int picked[3];
    for (int s = 0; s < 3; s++)
        picked[s] = area[SERIES_PICKED + s];
    // The fourth slot is not in play and must stay empty.
    EXPECT_EQ(area[SERIES_PICKED + 3], 0xFF);
    EXPECT_NE(picked[0], picked[1]);
    EXPECT_NE(picked[0], picked[2]);
    EXPECT_NE(picked[1], picked[2]);
    for (int s = 0; s < 3; s++)
        EXPECT_LT(picked[s], 30);
    EXPECT_EQ(area[SERIES_USERFLAGS + picked[0]], 1) << "the claimed club is the user's";
    // The typed name has to reach the league block although the edit was still open when FORWARD
    // was clicked.
    EXPECT_STREQ(LEAGUE_GetBlock()->frontend[picked[0]], "ACE");
    // Three rounds of one game, the user's club in two of them.
    uint32_t options;
    memcpy(&options, area + SERIES_OPTIONS, 4);
    EXPECT_EQ(options >> 10 & 0xFF, 3u);
    int usergames = 0;
    for (int r = 0; r < 3; r++) {
        // Three clubs make one pairing a round, so the first record of each block is enough.
        const uint8_t *rec = area + SERIES_BLOCKBYTES * r;
        int32_t a, b;
        uint32_t flags;
        memcpy(&a, rec + SERIESREC_HOME, 4);
        memcpy(&b, rec + SERIESREC_VISITOR, 4);
        memcpy(&flags, rec + SERIESREC_FLAGS, 4);
        if (!(flags & SERIESREC_CPU))
            usergames++;
        EXPECT_TRUE(a == picked[0] || a == picked[1] || a == picked[2]) << a;
    }
    // The user's club meets each of the other two once and sits out the remaining round.
    EXPECT_EQ(usergames, 2);
}

} // namespace

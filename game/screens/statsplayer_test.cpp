// The player page: hit-chart shares, the club bar's positions and the
// series clubs, paging, and FESCREEN_PLAYERSTATS on the kit's layout and league.
#include <string>
#include <vector>

#include "game/fe/fegrid.h"
#include "game/league/series.h"
#include "game/screens/draft.h"
#include "game/screens/seasontest.h"
#include "game/screens/statsplayer.h"

namespace {

TEST(PlayerPage, HitChartSharesGiveTheRestToTheLargest)
{
    // Shares are cut to whole per cents before the remainder is added: 1, 1 and 5 out of 7 give
    // 14, 14 and 71, which make 99, so the right ends at 72. With 1, 4 and 2 the cut shares are
    // 14, 57 and 28, and the centre takes the missing 1.
    struct CASE {
        std::vector<int32_t> counts, percent;
    } cases[] = {
        {{1, 1, 1}, {34, 33, 33}},  {{1, 2, 2}, {20, 40, 40}}, {{0, 1, 1}, {0, 50, 50}},
        {{0, 0, 0}, {0, 0, 0}},     {{1, 1, 5}, {14, 14, 72}}, {{1, 4, 2}, {14, 58, 28}},
        {{0, 0, 3}, {0, 0, 100}},
    };
    for (const CASE &c : cases) {
        int32_t out[3];
        STATSFE_HitChartPercents(c.counts.data(), out);
        EXPECT_EQ(std::vector<int32_t>(out, out + 3), c.percent) << c.counts[0] << c.counts[1] << c.counts[2];
    }
}

TEST(PlayerPage, ClubBarPositionsSeriesClubsAndPaging)
{
    // Rows 32 and 35 and a negative club share position 0 with club 0, so a position does not
    // always lead back to the row it came from.
    struct POS {
        int club, position;
    } positions[] = {{0, 0}, {29, 29}, {31, 31}, {33, 32}, {34, 33}, {32, 0}, {35, 0}, {-1, 0}};
    for (const POS &p : positions)
        EXPECT_EQ(STATSFE_ClubPosition(p.club), p.position) << p.club;
    // The round trip starts from the position, because that direction loses nothing: each position
    // has its own row.
    for (int p = 0; p < STATSFE_CLUBPOSITIONS; p++)
        EXPECT_EQ(STATSFE_ClubPosition(STATSFE_PositionClub(p)), p);

    // Club 2 stands only behind the end mark, so it must not count. Stepping down from 3 passes 2,
    // 1 and 0, goes round through 34, 33 and 31, and stops at 21.
    const uint8_t picks[8] = {4, 9, 21, 0xFF, 2, 2, 2, 2}; // the list ends at 0xFF
    const uint8_t none[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    struct SERIES {
        const uint8_t *picks;
        int club, up, chosen;
    } series[] = {
        {picks, 9, 1, 9},  {picks, 5, 1, 9},  {picks, 5, 0, 4},  {picks, 22, 1, 4}, // 22 up wraps past 31, 33, 34
        {picks, 3, 0, 21}, {picks, 33, 0, 21},
        {none, 12, 1, 12}, // no series club: one round, then where it was moved to
    };
    for (const SERIES &s : series)
        EXPECT_EQ(STATSFE_SeriesClub(s.club, s.up, s.picks), s.chosen) << s.club << " " << s.up;

    // The first two rows wrap at either end of a full club, the fourth wraps at a short one (slot
    // 9 of 10), and the last two check that a count of 0 gives slot 0 in both directions.
    struct PAGE {
        int slot, step, count, next;
    } pages[] = {{24, 1, 25, 0}, {0, -1, 25, 24}, {3, 1, 10, 4}, {9, 1, 10, 0}, {0, 1, 0, 0}, {0, -1, 0, 0}};
    for (const PAGE &p : pages)
        EXPECT_EQ(STATSFE_PageSlot(p.slot, p.step, p.count), p.next);

    // The capital letters, comma, apostrophe, blanks and digit must come through unchanged.
    char text[] = "McGee, o'Neil 3b";
    STATSFE_UpperCase(text);
    EXPECT_STREQ(text, "MCGEE, O'NEIL 3B");
}

// Fixture for the tests that run the screen itself. Each starts in mode 0 on the exhibition flow
// with an empty hand-over, so a test fills in only the fields it depends on.
struct PlayerScreen : SeasonScreens {
    void SetUp() override
    {
        // The base set-up has to be called by hand, since this override replaces it, and it comes
        // first so that the values below are the ones that last.
        SeasonScreens::SetUp();
        gamesettings.femode = gamesettings.gamemode = 0;
        FESCREEN_SetFlow(exhibitionflow, 0);
        fehandover = FEHANDOVERSTRUCT{};
    }
    static std::string text(const char *name)
    {
        // A missing element gives "?" and a hidden one "(hidden)", so neither can be mistaken for
        // an element whose text is empty.
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
        return e == nullptr ? "?" : e->state < 0 ? "(hidden)" : FELAYOUT_GetText(e);
    }
    static std::string cell(const char *grid, int row, int column)
    {
        return FEGRID_GetCellText(FELAYOUT_FindElement(felayoutroot, grid), row, column);
    }
    static std::string name(int club, int slot)
    {
        // Expected names are read from the league rather than written out, so the tests follow
        // whatever roster is loaded.
        char n[PLAYERDB_FULLNAMEBYTES];
        LEAGUE_GetPlayerName(club, slot, n);
        return n;
    }
};

TEST_F(PlayerScreen, PagesThroughTheClubAndItsTabsAndGoesBack)
{
    fehandover.team = 3;
    fehandover.player = 1;
    felastscreen = FESCREEN_PLAYOFFSERIES;
    // More than two players are needed because the paging below visits slot 2 and then the last
    // slot, which must be different players.
    int count = LEAGUE_CountRoster(3);
    ASSERT_GT(count, 2);
    std::vector<std::string> shown;
    // Builds a step that records the texts when it is run, not when it is made. The names are
    // therefore captured by copy, while shown is shared by all steps.
    auto look = [&](std::vector<const char *> names) {
        return check([&, names] {
            for (const char *n : names)
                shown.push_back(text(n));
        });
    };
    // PLAYERBUTLEFT goes to the next slot and PLAYERBUTRIGHT to the one before. From slot 1 the
    // left button gives slot 2, then three right clicks give 1, 0 and, by wrapping, the last slot.
    int next = run(56, {look({"PLAYERNAME", "INFOTEXT", "SITUATIONTEXT", "STATSGROUP", "SCTREPORTGROUP", "BACK"}),
                        check([&] {
                            shown.push_back(cell("DATAGRID2", 0, 0));
                            shown.push_back(cell("DATAGRID3", 0, 0) + "|" + cell("DATAGRID3", 8, 3));
                        }),
                        clickstep("PLAYERBUTLEFT"), look({"PLAYERNAME"}), clickstep("PLAYERBUTRIGHT"),
                        clickstep("PLAYERBUTRIGHT"), clickstep("PLAYERBUTRIGHT"), look({"PLAYERNAME"}),
                        clickstep("SCOUTINGREPORT"), look({"INFOTEXT", "STATSGROUP", "SCTREPORTGROUP"}),
                        clickstep("HITCHART"), clickstep("HCRIGHT"), clickstep("HCRIGHT"), clickstep("HCRIGHT"),
                        clickstep("HCRIGHT"), look({"HCTEXT", "INFOTEXT"}), check([&] {
                            // The shares add up to 100 whenever there is a batted ball and to 0
                            // when there is none, so both sums pass without knowing the player's
                            // figures.
                            int sum = 0;
                            for (const char *n : {"LEFTPERCENT", "CENTERPERCENT", "RIGHTPERCENT"})
                                sum += atoi(text(n).c_str());
                            shown.push_back(sum == 0 || sum == 100 ? "sums" : "bad sum");
                        }),
                        clickstep("MATCHUP"), look({"INFOTEXT"}), clickstep("FORWARD")});
    EXPECT_EQ(next, 29);
    std::string fourth = name(3, count - 1);
    // The name is fitted to the page: at least the surname shows.
    std::string full = name(3, 1);
    // The shown name may have a shortened first name. Everything up to its first point or blank is
    // dropped, so "J.Smith" and "John Smith" both leave "Smith", which is compared with the last
    // word of the full name.
    EXPECT_EQ(full.substr(full.rfind(' ') + 1), shown[0].substr(shown[0].find_first_of(". ") + 1));
    // Entries 0 and 7 are compared with themselves here because they depend on the roster; the
    // checks around this one look at them. The remaining entries are fixed texts or names read
    // from the league.
    EXPECT_EQ(shown, (std::vector<std::string>{shown[0], "Player Stats", "Overall", "", "(hidden)", "",
                                               "POSITION", shown[7], name(3, 2), fourth, "Scouting Report",
                                               "(hidden)", "", "Home Runs", "Hit Chart", "sums", "Match Up"}));
    EXPECT_NE(shown[7].find('|'), std::string::npos);
    // A lone bar would mean that both grid cells were empty.
    EXPECT_NE(shown[7], "|");
}

TEST_F(PlayerScreen, TheSituationStaysForTheSameKindOfPlayer)
{
    // Club 3's first batter followed by a batter, and a pitcher somewhere.
    auto pitcher = [](int slot) {
        // Card field 9 holds the position, and the value 1 marks a pitcher.
        PLAYERCARDSTRUCT card{};
        LEAGUE_GetPlayerCard(3, slot, &card);
        return PLAYERDB_CardField(&card, 9) == 1;
    };
    int count = LEAGUE_CountRoster(3), batter = -1, arm = -1;
    // Stopping one short of the count keeps the look at slot s + 1 inside the roster.
    for (int s = 0; s + 1 < count && batter < 0; s++)
        if (!pitcher(s) && !pitcher(s + 1))
            batter = s;
    // arm is not the pitcher's slot but the one before it, held by a batter, so that a single step
    // forward goes from a batter to a pitcher.
    for (int s = 0; s < count && arm < 0; s++)
        if (pitcher(s) && s > 0 && !pitcher(s - 1))
            arm = s - 1;
    ASSERT_GE(batter, 0);
    ASSERT_GE(arm, 0);
    std::vector<std::string> shown;
    auto situation = [&] {
        return check([&] {
            // The number of situations on the bar is recorded next to the text: the kind of player
            // decides it, and -1 would show that the bar is missing.
            FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, "SITUATIONSCROLL");
            shown.push_back(text("SITUATIONTEXT") + "/" + std::to_string(bar != nullptr ? bar->count : -1));
        });
    };
    fehandover.team = 3;
    fehandover.player = batter;
    felastscreen = FESCREEN_PLAYOFFSERIES;
    // The bar's right arrow: "VS LHP"; the next batter keeps it.
    run(56, {situation(), clickstep("SITUATIONSCROLL", "SB_RIGHT"), situation(), clickstep("PLAYERBUTLEFT"),
             situation(), clickstep("FORWARD")});
    // The second run starts on a batter again, but this time the next slot holds a pitcher.
    fehandover.player = arm;
    run(56, {clickstep("SITUATIONSCROLL", "SB_RIGHT"), situation(), clickstep("PLAYERBUTLEFT"), situation(),
             clickstep("FORWARD")});
    // Between two batters "VS LHP" stays. The step to the pitcher changes the bar from 18
    // situations to 9, and the choice goes back to "Overall".
    EXPECT_EQ(shown, (std::vector<std::string>{"Overall/18", "VS LHP/18", "VS LHP/18", "VS LHP/18", "Overall/9"}));
}

// A pitcher's figures come from his pitching record in the chosen
// pitching situation: K (a batting stat of that record) as well as W.
TEST_F(PlayerScreen, APitchersFiguresInHisSituation)
{
    int count = LEAGUE_CountRoster(3), arm = -1;
    for (int s = 0; s < count && arm < 0; s++) {
        PLAYERCARDSTRUCT card{};
        LEAGUE_GetPlayerCard(3, s, &card);
        if (PLAYERDB_CardField(&card, 9) == 1)
            arm = s;
    }
    ASSERT_GE(arm, 0);
    gamesettings.femode = GAMEMODE_SEASON; // this season's records
    PITCHSTATSTRUCT pitching;
    // The whole record is read, four figures are changed and it is stored again, so his other
    // statistics stay as they were.
    LEAGUE_GetPitchingRecord(3, arm, &pitching, 0);
    STATS_SetPitching(&pitching, 47, 17, SPLIT_PITCHING);     // wins, overall
    STATS_SetPitching(&pitching, 17, 193, SPLIT_AGAINST);     // strikeouts, overall
    // The two groups of splits are not numbered alike: at home is offset 2 among the pitching
    // splits but offset 3 among the against splits. Different figures for each situation make a
    // mixed-up offset show.
    STATS_SetPitching(&pitching, 47, 9, SPLIT_PITCHING + 2);  // at home
    STATS_SetPitching(&pitching, 17, 104, SPLIT_AGAINST + 3); // at home
    LEAGUE_StorePitchingRecord(3, arm, &pitching);
    fehandover.team = 3;
    fehandover.player = arm;
    felastscreen = 29;
    std::vector<std::string> shown;
    auto figures = [&] {
        return check([&] {
            shown.push_back(text("SITUATIONTEXT"));
            // A label stands in one row and its value in the row below, so rows 0 and 1 read "W
            // 17" and rows 2 and 3 read "K 193".
            for (int row : {0, 2})
                shown.push_back(cell("DATAGRID3", row, 0) + " " + cell("DATAGRID3", row + 1, 0));
        });
    };
    // One step to the right is "At Home" for a pitcher, whereas the same step gives a batter "VS
    // LHP".
    run(56, {figures(), clickstep("SITUATIONSCROLL", "SB_RIGHT"), figures(), clickstep("FORWARD")});
    EXPECT_EQ(shown, (std::vector<std::string>{"Overall", "W 17", "K 193", "At Home", "W 9", "K 104"}));
}

TEST_F(PlayerScreen, AnAllStarShowsHisOwnClubsStatistics)
{
    // Row 30 lists a player who also belongs to a club. The search by his id has to return that
    // club, a row below 30, or the comparison would set the page against itself.
    int id = LEAGUE_GetRosterPlayer(30, 0), row = -1, slot = -1;
    ASSERT_GE(id, 0);
    ASSERT_TRUE(LEAGUE_FindPlayerClub(id, &row, &slot));
    ASSERT_LT(row, 30);
    // Runs the page once for the given row and slot and returns the 40 cells of its grid, row by
    // row.
    auto page = [&](int club, int player) {
        fehandover.team = club;
        fehandover.player = player;
        felastscreen = FESCREEN_PLAYOFFSERIES;
        std::vector<std::string> cells;
        run(56, {check([&] {
                     for (int r = 0; r < 10; r++)
                         for (int c = 0; c < 4; c++)
                             cells.push_back(cell("DATAGRID3", r, c));
                 }),
                 clickstep("FORWARD")});
        return cells;
    };
    std::vector<std::string> allstar = page(30, 0), own = page(row, slot);
    EXPECT_EQ(allstar, own);
    // Cell 4 is row 1, column 0, as each row has four cells. Without this check two empty grids
    // would count as equal.
    EXPECT_NE(own[4], ""); // the first value row is filled
}

TEST_F(PlayerScreen, MenuFromTheDraftFreesItsPool)
{
    struct CASE {
        int statsreturn, freed;
    } cases[] = {{51, 1}, {37, 0}};
    for (const CASE &c : cases) {
        // The pool is reserved anew for each case, because the first case is expected to free it.
        ASSERT_EQ(DRAFT_ReservePool(), 1);
        fehandover = FEHANDOVERSTRUCT{};
        fehandover.team = 3;
        fehandover.statsreturn = c.statsreturn;
        felastscreen = c.statsreturn;
        // Leaving through the mode menu ends at screen 2 in both cases; only the return screen
        // decides whether the pool goes with it.
        EXPECT_EQ(run(56, {clickstep("SETUP"), clickstep("QUITMODEYES")}), 2);
        EXPECT_EQ(draftpool == nullptr, c.freed == 1) << c.statsreturn;
        // After the case with 37 the pool is still held, so it is released here before the test
        // ends.
        DRAFT_FreePool();
    }
}

TEST_F(PlayerScreen, BadHandOverAndClubsWithoutPlayersOrPhotos)
{
    // A hand-over outside the rows reads club 0, slot 0; the kit's photo
    // folder is not installed here, so no photo loads and none is shown
    // (the retry gives up once nothing is left to free).
    fehandover.team = 90;
    fehandover.player = 40;
    felastscreen = 0;
    std::vector<std::string> shown;
    // The retry's note is a debug line: the front end's own messages, as
    // loud as in the program, carry no such line.
    int quiet = fechannel.threshold;
    // The threshold is changed before the capture and the run, so that messages from the page's
    // loading are covered too.
    fechannel.threshold = 0;
    testing::internal::CaptureStdout();
    int next = run(56, {check([&] {
                            shown.push_back(text("PLAYERNAME"));
                            shown.push_back(text("PLAYERPHOTO"));
                        }),
                        clickstep("PLAYERBUTLEFT"), clickstep("FORWARD")});
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Out of Ram!"), std::string::npos);
    // The channel outlives this test, so its old threshold is put back for the tests that follow.
    fechannel.threshold = quiet;
    EXPECT_EQ(next, 2); // nothing ran before: the main menu
    EXPECT_EQ(shown, (std::vector<std::string>{name(0, 0), "(hidden)"}));

    // A row without players: an empty page, paging does nothing.
    int empty = -1;
    // The last of the four rows found empty is used; which one it is does not matter.
    for (int row : {32, 33, 34, 35})
        if (LEAGUE_CountRoster(row) == 0)
            empty = row;
    if (empty < 0)
        GTEST_SKIP() << "every row has players";
    fehandover.team = empty;
    fehandover.player = 0;
    shown.clear();
    // Both paging buttons are clicked before anything is read, so the step with a count of 0 is
    // tried in each direction.
    run(56, {clickstep("PLAYERBUTLEFT"), clickstep("PLAYERBUTRIGHT"), check([&] {
                 shown.push_back(text("PLAYERNAME"));
                 shown.push_back(text("PLAYERPHOTO"));
             }),
             clickstep("FORWARD")});
    // The name is an empty text and not "?", so the element is there and was filled with nothing.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "(hidden)"}));
}

} // namespace

// The club bar's and the situation bar's sliders stay on their tracks.
TEST_F(PlayerScreen, TheSlidersStayOnTheirTracks)
{
    fehandover.team = 3;
    fehandover.player = 0;
    felastscreen = FESCREEN_PLAYOFFSERIES;
    // Both bars are checked on the freshly opened page, before a click has moved either of them.
    EXPECT_EQ(run(56, {check([] {
                           expectslideronitstrack("TEAMSCROLLBAR");
                           expectslideronitstrack("SITUATIONSCROLL");
                       }),
                       clickstep("FORWARD")}),
              29);
}

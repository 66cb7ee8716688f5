// The awards screen on the kit's layout: the final's most valuable
// player's figures, the season's four awards paged through and the
// bracket seeded, the post-season's champion and the league's year ended.
#include <cstring>
#include <filesystem>

#include "game/league/playoff.h"
#include "game/league/season.h"
#include "game/league/statfmt.h"
#include "game/screens/awards.h"
#include "game/screens/seasonfe.h"
#include "game/screens/seasontest.h"
#include "tools/datakit/photos.h"

namespace {

// A post-season record from its counters.
std::vector<uint8_t> record(int atbats, int hits, int homers, int rbi, int steals, int outs, int wins, int losses,
                            int strikeouts, int earned)
{
    // Bytes 2 to 5 hold the batting word, 6 to 9 the pitching word and 10 the earned runs. The
    // other bytes stay zero.
    std::vector<uint8_t> r(PLAYOFF_RECORDBYTES, 0);
    // The counters are joined without masks, so one too large spills into its neighbour: at-bats
    // fit up to 255, hits up to 127 and homers up to 63.
    uint32_t batting = (uint32_t)atbats | (uint32_t)hits << 8 | (uint32_t)homers << 15 | (uint32_t)rbi << 21;
    // Here steals have 6 bits, outs 7, wins 3 and losses 6, so a test record can hold at most 7
    // wins and 127 outs.
    uint32_t pitching = (uint32_t)steals | (uint32_t)outs << 6 | (uint32_t)wins << 13 | (uint32_t)losses << 16 |
                        (uint32_t)strikeouts << 22;
    // The words are stored low byte first. Four at-bats, four hits, a homer and three RBI make
    // 0x608404, stored as 04 84 60 00.
    for (int i = 0; i < 4; i++) {
        r[2 + i] = (uint8_t)(batting >> (8 * i));
        r[6 + i] = (uint8_t)(pitching >> (8 * i));
    }
    r[10] = (uint8_t)earned;
    return r;
}

// Builds records by hand and compares the formatted cells, with no screen loaded.
TEST(AwardFigures, TheFinalsBestPlayerAsHitterOrPitcher)
{
    // The third-last case has 22 outs and 3 earned runs: 22 outs read as 7.1 innings, and 3 * 27 /
    // 22 gives an ERA of 3.68. Earned runs without an out have no finite ERA, hence "-.--" in the
    // last case.
    const struct {
        std::vector<uint8_t> r;
        int pitcher;
        std::vector<std::string> values; // rows 1 and 3
    } cases[] = {
        {record(4, 4, 1, 3, 2, 0, 0, 0, 0, 0), 0, {"1.000", "1", "3", "4", "2", "4"}},
        {record(10, 3, 0, 1, 0, 0, 0, 0, 0, 0), 0, {".300", "0", "1", "3", "0", "10"}},
        {record(0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0, {".000", "0", "0", "0", "0", "0"}}, // no at-bat: no perfect average
        {record(0, 0, 0, 0, 0, 22, 2, 1, 9, 3), 1, {"2", "1", "3.68", "7.1", "9", "3"}},
        {record(0, 0, 0, 0, 0, 27, 1, 0, 12, 0), 1, {"1", "0", "0.00", "9.0", "12", "0"}},
        {record(0, 0, 0, 0, 0, 0, 0, 1, 0, 4), 1, {"0", "1", "-.--", "0.0", "0", "4"}},
    };
    for (const auto &c : cases) {
        char texts[AWARDS_CELLS][AWARDS_TEXTBYTES];
        AWARDS_MvpTexts(c.r.data(), c.pitcher, texts);
        // A cell's index is row * 3 + column, so 3 to 5 are row 1 and 9 to 11 are row 3.
        std::vector<std::string> values = {texts[3], texts[4], texts[5], texts[9], texts[10], texts[11]};
        EXPECT_EQ(values, c.values);
        // The first title and the last one are enough to tell the hitter's set from the pitcher's.
        EXPECT_STREQ(texts[0], c.pitcher ? "W" : "AVG");
        EXPECT_STREQ(texts[8], c.pitcher ? "ER" : "AB");
    }
    // A hitter without an at-bat reads as the statistics' AVG column reads him.
    char texts[AWARDS_CELLS][AWARDS_TEXTBYTES], column[STATFMT_TEXTBYTES];
    const BATSTATSTRUCT none = {};
    // The temporary record lives until the end of this statement, so its data pointer stays valid
    // during the call.
    AWARDS_MvpTexts(record(0, 0, 0, 0, 0, 0, 0, 0, 0, 0).data(), 0, texts);
    STATFMT_FormatColumn(column, 0, &none, nullptr, nullptr, nullptr, 0);
    EXPECT_STREQ(texts[3], column);
}

// Adds to the season fixture a photo archive and a newly built schedule, so that the awards screen
// has players, standings and pictures to read.
struct Awards : SeasonScreens {
    void SetUp() override
    {
        SeasonScreens::SetUp();
        snprintf(installpaths.paths[INSTALLKEY_PHOTO], sizeof installpaths.paths[0], "photo");
        // The archive has to be in place before a test opens the screen, which looks for the photo
        // there.
        ASSERT_EQ(KIT_WriteFile("photo/zpicts.big", KIT_PhotoArchive()), 1);
        feshared = FESHAREDSTRUCT{{0, 4, 2, 1, 0}, 0};
        for (int32_t &f : seasonuserflags)
            f = 0;
        // The header is cleared before the user list and the options are written, and the schedule
        // is built last, on top of them.
        SEASON_ClearHeader();
        SEASONFE_WriteUserList();
        SEASONFE_WriteSeasonOptions();
        ASSERT_EQ(SEASON_BuildSchedule(), 1);
    }
    // Tells whether a photo is visible, not whose it is: a negative state or a missing picture
    // gives the empty string.
    static std::string photoid()
    {
        FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, "PLAYERPHOTO");
        return e->state < 0 || e->picture == nullptr ? "" : "shown";
    }
};

// Walks through the pages in both directions, then leaves by FORWARD and checks what the screen
// set up for the playoffs.
TEST_F(Awards, TheSeasonsFourAwardsAndForwardSeedsTheBracket)
{
    FESCREEN_SetFlow(seasonendflow, 2);
    ASSERT_EQ(AWARDS_Mode(), 0);
    std::vector<std::string> trophies;
    std::vector<int> sliders; // the slider's x on each page
    std::string photo;
    // One call adds one trophy and one slider position, so the two vectors stay in step and index
    // k means the same visit in both.
    auto look = [&] {
        return check([&] {
            trophies.push_back(text("TROPHYTEXT"));
            FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, "HORZSB1");
            sliders.push_back(FELAYOUT_FindElement(bar->child, "SB_SLIDER")->x);
            expectslideronitstrack("HORZSB1");
        });
    };
    // The six looks see pages 0, 1, 2, 3, 3 and 2: the fourth click to the right finds no further
    // page, and the click to the left goes back one.
    int next = run(52, {look(), check([&] { photo = photoid(); }), clickstep("RIGHTBUTTON"), look(),
                        clickstep("RIGHTBUTTON"), look(), clickstep("RIGHTBUTTON"), look(), clickstep("RIGHTBUTTON"),
                        look(), clickstep("LEFTBUTTON"), look(), clickstep("FORWARD")});
    std::vector<std::string> expected = {"ALMVP", "NLMVP", "AL TOP PITCHER", "NL TOP PITCHER", "NL TOP PITCHER",
                                         "AL TOP PITCHER"};
    EXPECT_EQ(trophies, expected);
    // An assertion, since the checks below index up to sliders[5].
    ASSERT_EQ(sliders.size(), 6u);
    for (int k = 1; k < 4; k++)
        EXPECT_GT(sliders[k], sliders[k - 1]) << "the slider follows the pages";
    EXPECT_EQ(sliders[4], sliders[3]) << "no page beyond the last";
    // Going back to page 2 must put the slider exactly where it stood on the first visit.
    EXPECT_EQ(sliders[5], sliders[2]);
    EXPECT_EQ(photo, "shown");
    EXPECT_EQ(next, 28) << "on to the bracket";
    EXPECT_EQ(gamesettings.femode, GAMEMODE_PLAYOFFS);
    EXPECT_EQ(gamesettings.gamemode, GAMEMODE_PLAYOFFS);
    EXPECT_NE(PLAYOFF_GetBracket()[PLAYOFF_CLUBIDS], 0xFF) << "seeded from the standings";
}

// The best pitcher's page shows his strikeouts (a batting stat of his
// pitching record), not "-".
TEST_F(Awards, TheBestPitchersStrikeouts)
{
    // Every pitcher of the first league went 17-0, 2.89 in 193.1 innings
    // with 193 strikeouts: whoever wins the award did.
    for (int club = 0; club < 14; club++)
        for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
            PLAYERCARDSTRUCT card = {};
            LEAGUE_GetPlayerCard(club, slot, &card);
            // Slots without a player and players at other positions keep their records.
            if (LEAGUE_GetRosterPlayer(club, slot) < 0 || PLAYERDB_CardField(&card, CARD_POSITION) != POS_P)
                continue;
            PITCHSTATSTRUCT pitching;
            LEAGUE_GetPitchingRecord(club, slot, &pitching, 0);
            // 580 outs are 193.1 innings, and 62 * 27 / 580 gives the 2.89 expected below.
            STATS_SetPitching(&pitching, 54, 580, SPLIT_PITCHING);
            STATS_SetPitching(&pitching, 55, 62, SPLIT_PITCHING);
            STATS_SetPitching(&pitching, 47, 17, SPLIT_PITCHING);
            // The strikeouts go under SPLIT_AGAINST, unlike the three counters above. Reading them
            // under SPLIT_PITCHING would miss them.
            STATS_SetPitching(&pitching, 17, 193, SPLIT_AGAINST);
            LEAGUE_StorePitchingRecord(club, slot, &pitching);
        }
    FESCREEN_SetFlow(seasonendflow, 2);
    std::string title, strikeouts, trophy, era;
    // Two clicks lead to the third page. Cell (2, 1) is the title above the value in (3, 1), and
    // (1, 2) is the ERA.
    run(52, {clickstep("RIGHTBUTTON"), clickstep("RIGHTBUTTON"), check([&] {
                 FELAYOUTSTRUCT *grid = FELAYOUT_FindElement(felayoutroot, "DATAGRID1");
                 trophy = text("TROPHYTEXT");
                 title = FEGRID_GetCellText(grid, 2, 1);
                 strikeouts = FEGRID_GetCellText(grid, 3, 1);
                 era = FEGRID_GetCellText(grid, 1, 2);
             }),
             clickstep("BACK")});
    EXPECT_EQ(trophy, "AL TOP PITCHER");
    EXPECT_EQ(title, "K");
    EXPECT_EQ(strikeouts, "193");
    EXPECT_EQ(era, "2.89");
}

// Plays the same pages twice, outside a career and within one, because FORWARD leads to a
// different screen, mode and flow in each.
TEST_F(Awards, ThePostSeasonsChampionThenTheLeagueYearEnds)
{
    const struct {
        int career, next, flowstart;
    } cases[] = {{0, 2, 0}, {1, 48, 1}};
    for (const auto &c : cases) {
        SEASON_ClearHeader();
        // Only the champion is entered after the header is cleared; no most valuable player is
        // named.
        PLAYOFF_GetBracket()[PLAYOFF_CHAMPION] = 17;
        FESCREEN_SetFlow(playoffsafterflow, 2);
        gamesettings.femode = gamesettings.gamemode = GAMEMODE_PLAYOFFS;
        gamesettings.career = (uint8_t)c.career;
        ASSERT_EQ(AWARDS_Mode(), 3);
        std::vector<std::string> trophies;
        // Both start at values that fail the checks below, so a step that never ran can't pass for
        // a good result.
        int club = -1, champgroup = -2;
        std::string photo;
        // There are two pages here, so the second click to the right stays on the MVP page and its
        // title is recorded twice.
        int next = run(52, {check([&] {
                                trophies.push_back(text("TROPHYTEXT"));
                                club = FELAYOUT_FindElement(felayoutroot, "TEAMNAMERIGHT")->state;
                                champgroup = FELAYOUT_FindElement(felayoutroot, "LOGOGROUP")->state;
                            }),
                            clickstep("RIGHTBUTTON"), check([&] {
                                trophies.push_back(text("TROPHYTEXT"));
                                photo = photoid();
                            }),
                            clickstep("RIGHTBUTTON"), check([&] { trophies.push_back(text("TROPHYTEXT")); }),
                            clickstep("FORWARD")});
        std::vector<std::string> expected = {"World Series Winner", "World Series MVP", "World Series MVP"};
        EXPECT_EQ(trophies, expected);
        EXPECT_EQ(club, 17);
        // A negative state would mean that the champion's logo group is hidden.
        EXPECT_GE(champgroup, 0);
        EXPECT_EQ(photo, "shown") << "no best player: the silhouette";
        EXPECT_EQ(PLAYOFF_Round(PLAYOFF_GetBracket()), 3) << "the bracket marked finished";
        EXPECT_EQ(next, c.next);
        // A career goes back to season mode and the season flow; otherwise the mode is cleared and
        // the exhibition flow is restored.
        EXPECT_EQ(gamesettings.femode, c.career ? GAMEMODE_SEASON : 0);
        EXPECT_EQ(FEFLOWLIST, c.career ? seasonflow : exhibitionflow);
    }
}

} // namespace

// The leader lists on the kit's league with this season's records written
// by the test: the qualifying rule, the order and ERA's direction, the
// all-star picks and the leader marks in the settings record.
#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "game/league/gradetest.h"
#include "game/league/settings.h"
#include "game/league/statfmt.h"
#include "game/league/statmatchup.h"
#include "game/league/leaders.h"

namespace {

class Leaders : public SeasonLeagueTest {
protected:
    void SetUp() override
    {
        SeasonLeagueTest::SetUp();
        gamesettings.femode = GAMEMODE_SEASON;
        // Every club has played the whole season and nobody has a figure.
        for (int club = 0; club < 32; club++) {
            uint8_t *r = SEASON_TeamRecord(SEASON_Header(), club);
            memset(r, 0, 8);
            r[0] = 81;
            r[1] = 81;
            r[6] = 162;
        }
        for (int club = 0; club < 30; club++)
            for (int slot = 0; slot < LEAGUE_SLOTS; slot++) {
                BATSTATSTRUCT b = {};
                PITCHSTATSTRUCT p = {};
                LEAGUE_StoreBattingRecord(club, slot, &b);
                LEAGUE_StorePitchingRecord(club, slot, &p);
            }
    }
    static int position(int club, int slot)
    {
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(club, slot, &card);
        return PLAYERDB_CardField(&card, CARD_POSITION);
    }
    // The first n slots of a club whose players have this position code.
    static std::vector<int> slotsof(int club, int code, int n)
    {
        std::vector<int> out;
        for (int slot = 0; slot < LEAGUE_SLOTS && (int)out.size() < n; slot++)
            if (LEAGUE_GetRosterPlayer(club, slot) >= 0 && position(club, slot) == code)
                out.push_back(slot);
        return out;
    }
    static void bat(int club, int slot, STATLIST stats)
    {
        BATSTATSTRUCT b = battingwith(stats);
        LEAGUE_StoreBattingRecord(club, slot, &b);
    }
    static void pitch(int club, int slot, STATLIST stats)
    {
        PITCHSTATSTRUCT p = pitchingwith(stats);
        LEAGUE_StorePitchingRecord(club, slot, &p);
    }
};

TEST(LeaderSort, DescendingWithTiesInInputOrderAndCapped)
{
    int32_t values[5] = {3, 7, 3, 9, 7}, places[5] = {};
    LEADERS_SortIndicesByValue(5, 0, values, places);
    EXPECT_EQ(std::vector<int32_t>(values, values + 5), (std::vector<int32_t>{9, 7, 7, 3, 3}));
    EXPECT_EQ(std::vector<int32_t>(places, places + 5), (std::vector<int32_t>{3, 1, 4, 0, 2}));
    std::vector<int32_t> many(500, 1), out(500, -5);
    LEADERS_SortIndicesByValue(500, 0, many.data(), out.data());
    EXPECT_EQ(out[349], 349);
    EXPECT_EQ(out[350], -5); // a club below 14 sorts 350 at most
    LEADERS_SortIndicesByValue(500, 14, many.data(), out.data());
    EXPECT_EQ(out[399], 399);
    EXPECT_EQ(out[400], -5);
}

TEST_F(Leaders, QualifyingInningsAndAtBats)
{
    int pitcher = findslot(0, true), hitter = findslot(0, false);
    static const struct {
        int outs, atbats, column, innings, pitcherpasses, hitterpasses;
    } cases[] = {
        {600, 389, 34, 9, 1, 1},  // 200 innings against 145.8: qualifies for ERA
        {420, 389, 34, 9, 0, 1},  // 140 innings does not; a hitter always does
        {600, 389, 0, 9, 1, 1},   // 389 at-bats is more than 2.4 a game
        {600, 388, 0, 9, 0, 0},   // 388 is not
        {600, 388, 13, 9, 0, 0},  // OBP asks the same
        {600, 0, 3, 9, 1, 1},     // home runs: everyone
        {420, 0, 33, 9, 0, 1},    // PW% asks only the innings
        {600, 146, 0, 3, 1, 1},   // three-inning games: 0.9 at-bats a game
        {600, 145, 0, 3, 0, 0},
        {600, 308, 0, 5, 1, 1},   // other lengths: 1.9
        {600, 307, 0, 5, 0, 0},
        {600, 389, 0, 0, 1, 1},   // innings 0 (a damaged header) counts nine
    };
    for (const auto &c : cases) {
        setdate(1, 180, 162, c.innings);
        pitch(0, pitcher, {{54, c.outs}});
        bat(0, pitcher, {{1, c.atbats}});
        bat(0, hitter, {{1, c.atbats}});
        EXPECT_EQ(LEADERS_Qualifies(0, pitcher, c.column, 0), c.pitcherpasses)
            << "column " << c.column << " outs " << c.outs << " ab " << c.atbats << " innings " << c.innings;
        EXPECT_EQ(LEADERS_Qualifies(0, hitter, c.column, 0), c.hitterpasses)
            << "column " << c.column << " ab " << c.atbats << " innings " << c.innings;
    }
}

TEST_F(Leaders, ListsTheBestQualifiedPlayersAndEraFromTheLowest)
{
    // Home runs: three hitters of both leagues; the list holds 30 at most.
    bat(2, findslot(2, false), {{5, 30}});
    bat(20, findslot(20, false), {{5, 40}});
    bat(5, findslot(5, false), {{5, 35}});
    LEADERENTRYSTRUCT list[LEADERS_LISTSIZE];
    LEADERS_PlayerLeaders(list, 2, 3, 0, 0);
    EXPECT_EQ(list[0].club, 20);
    EXPECT_EQ(list[0].value, 40);
    EXPECT_EQ(list[1].club, 5);
    EXPECT_EQ(list[2].club, 2);
    EXPECT_EQ(list[29].value, 0); // everyone qualifies for home runs
    LEADERS_PlayerLeaders(list, 0, 3, 0, 0);
    EXPECT_EQ(list[0].club, 5);
    EXPECT_EQ(list[1].club, 2);

    // ERA: two qualified pitchers, the lower ERA first; a pitcher short of
    // innings and every hitter are left out.
    int a = findslot(3, true), b = findslot(4, true), c = findslot(6, true);
    pitch(3, a, {{54, 600}, {55, 80}});
    pitch(4, b, {{54, 600}, {55, 60}});
    pitch(6, c, {{54, 30}, {55, 0}});
    LEADERS_PlayerLeaders(list, 0, 34, 0, 0);
    EXPECT_EQ(list[0].club, 4);
    EXPECT_EQ(list[1].club, 3);
    EXPECT_EQ(list[2].club, -1);
    EXPECT_EQ(list[2].value, LEADERS_NOVALUE);
    EXPECT_GT(list[0].value, list[1].value);
    // In playoffs mode nobody needs innings, and an ERA below 2 stays as it is.
    LEADERS_PlayerLeaders(list, 0, 34, 0, 1);
    for (const LEADERENTRYSTRUCT &e : list) {
        if (e.club >= 0) {
            EXPECT_EQ(position(e.club, e.slot), POS_P);
        }
    }
    EXPECT_EQ(list[0].club, 4);
}

TEST_F(Leaders, AllStarTeamsAreTwentyFiveDistinctPlayersInTheirPositions)
{
    static const int layout[25] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8};
    // The best base stealers of the first league are all outfielders.
    for (int club = 0; club < 14; club++)
        for (int slot : slotsof(club, POS_CF, 1))
            bat(club, slot, {{13, 50 + club}});
    // One pitcher leads both strikeouts and saves.
    int ace = findslot(1, true);
    pitch(1, ace, {{54, 600}, {17, 300}, {49, 40}});
    for (int row : {30, 31}) {
        int32_t ids[25];
        LEADERS_PickAllStarTeam(ids, row);
        std::set<int32_t> distinct(ids, ids + 25);
        EXPECT_EQ(distinct.size(), 25u) << row;
        for (int s = 0; s < 25; s++) {
            int club = -1, slot = -1;
            LEAGUE_FindPlayerClub(ids[s], &club, &slot);
            ASSERT_EQ(LEAGUE_GetRosterPlayer(club, slot), ids[s]) << row << " slot " << s;
            EXPECT_EQ(club < 14, row == 30) << s;
            EXPECT_EQ(position(club, slot), layout[s]) << row << " slot " << s;
        }
        if (row == 30) {
            EXPECT_EQ(ids[0], LEAGUE_GetRosterPlayer(1, ace)); // first by strikeouts, not again by saves
            std::vector<int> cf = slotsof(13, POS_CF, 1);
            EXPECT_EQ(ids[21], LEAGUE_GetRosterPlayer(13, cf[0]));
        }
    }
}

TEST_F(Leaders, PickBestTakesTheLowerIndexOnEqualScoresAndSkipsPlacedPlayers)
{
    std::vector<int> catchers = slotsof(0, POS_C, 2);
    ASSERT_EQ(catchers.size(), 2u);
    std::vector<int32_t> scores(350, 0);
    scores[catchers[0]] = scores[catchers[1]] = 10;
    int32_t roster[25];
    std::fill(roster, roster + 25, -1);
    LEADERS_PickBest(1, POS_C, scores.data(), roster, 0, 30);
    EXPECT_EQ(roster[0], LEAGUE_GetRosterPlayer(0, catchers[0]));
    LEADERS_PickBest(2, POS_C, scores.data(), roster, 1, 30);
    EXPECT_EQ(roster[1], LEAGUE_GetRosterPlayer(0, catchers[1]));
    // Nobody left above 0: the league's first player, whatever his
    // position, unless he is on the team already; then the next one.
    int32_t third = roster[2];
    EXPECT_NE(third, roster[0]);
    EXPECT_NE(third, roster[1]);
    const int32_t league0 = LEAGUE_GetRosterPlayer(0, 0), league1 = LEAGUE_GetRosterPlayer(0, 1);
    ASSERT_GE(league0, 0);
    ASSERT_GE(league1, 0);
    int32_t firstfree = -1;
    for (int slot = 0; firstfree < 0 && slot < LEAGUE_SLOTS; slot++) {
        int32_t id = LEAGUE_GetRosterPlayer(0, slot);
        if (id >= 0 && id != roster[0] && id != roster[1])
            firstfree = id;
    }
    EXPECT_EQ(third, firstfree);
    std::vector<int32_t> none(350, 0);
    int32_t team[25];
    std::fill(team, team + 25, -1);
    LEADERS_PickBest(1, POS_SS, none.data(), team, 0, 30);
    EXPECT_EQ(team[0], league0);
    LEADERS_PickBest(1, POS_SS, none.data(), team, 1, 30);
    EXPECT_EQ(team[1], league1);
    // The second league's first player is club 14's first.
    std::fill(team, team + 25, -1);
    std::vector<int32_t> none2(400, 0);
    LEADERS_PickBest(1, POS_SS, none2.data(), team, 0, 31);
    EXPECT_EQ(team[0], LEAGUE_GetRosterPlayer(14, 0));
}

TEST_F(Leaders, LeaderMarksByLeagueAndColumnWithTheGameCounts)
{
    static const struct {
        int femode, season;
        int games[3];
    } cases[] = {{GAMEMODE_SEASON, 1, {60, 162, 162}}, {GAMEMODE_EXHIBITION, 1, {162, 162, 162}}};
    setdate(1, 180, 60);
    bat(20, findslot(20, false), {{5, 40}});
    int p = findslot(3, true);
    pitch(3, p, {{54, 600}, {55, 4}}); // an ERA of 0.18: 11,796 in 16.16
    for (const auto &c : cases) {
        gamesettings.femode = static_cast<uint8_t>(c.femode);
        memset(gamesettings.leadervalues, 0x55, sizeof gamesettings.leadervalues);
        LEADERS_ComputeLeaderMarks(c.season);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(gamesettings.leadermarks[i], c.games[i]) << c.femode;
        if (c.femode == GAMEMODE_SEASON) {
            EXPECT_EQ(gamesettings.leadervalues[1][0][0], 40); // HR, league 1, 1st
            EXPECT_EQ(gamesettings.leadervalues[0][0][0], 0);
            char text[STATFMT_TEXTBYTES];
            int32_t era = LEADERS_PlayerValue(3, p, 34, 0, INT32_MAX, text);
            EXPECT_STREQ(text, "0.18");
            // ERA's mark is its order value cut to 16 bits, the lowest first.
            EXPECT_EQ(gamesettings.leadervalues[0][11][0], static_cast<int16_t>(LEADERS_ERAFLIP - era));
            EXPECT_EQ(gamesettings.leadervalues[0][11][1], LEADERS_NOVALUE); // no 10th
            EXPECT_EQ(gamesettings.leadervalues[0][11][2], LEADERS_NOVALUE);
        }
    }
    // 3.60 in 16.16 (235,929) is 764,071 in order, cut to its low 16 bits.
    gamesettings.femode = GAMEMODE_SEASON;
    pitch(3, p, {{54, 600}, {55, 80}});
    LEADERS_ComputeLeaderMarks(1);
    EXPECT_EQ(gamesettings.leadervalues[0][11][0], static_cast<int16_t>(764071 & 0xFFFF));
    // The settings record keeps them at their offsets: 96 bytes a league.
    uint8_t bytes[SETTINGS_BYTES] = {};
    gamesettings.leadervalues[1][0][0] = 0x1234;
    SETTINGS_Pack(&gamesettings, bytes);
    EXPECT_EQ(bytes[110 + 96], 0x34);
    EXPECT_EQ(bytes[110 + 96 + 1], 0x12);
}

} // namespace

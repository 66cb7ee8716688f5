// Season award scores: qualification by season length and innings, every
// piece at its joins, the best of a league with its ties, and the
// post-season's best player over the bracket.
#include <cstring>
#include <string>

#include "game/league/award.h"
#include "game/league/gradetest.h"
#include "game/league/playoff.h"

namespace {

class Awards : public SeasonLeagueTest {
protected:
    int hitter = 0, pitcher = 0; // slots of club row 3

    void SetUp() override
    {
        SeasonLeagueTest::SetUp();
        hitter = findslot(3, false);
        pitcher = findslot(3, true);
    }

    int hitterscore(STATLIST stats)
    {
        BATSTATSTRUCT b = battingwith(stats);
        LEAGUE_StoreBattingRecord(3, hitter, &b);
        return SEASON_HitterAwardScore(hitter, 3);
    }

    int pitcherscore(STATLIST stats)
    {
        PITCHSTATSTRUCT p = pitchingwith(stats);
        LEAGUE_StorePitchingRecord(3, pitcher, &p);
        return SEASON_PitcherAwardScore(pitcher, 3);
    }

    // Bracket clubs in bracket order (the rest none), each with its wins and
    // losses, and the innings code of the post-season.
    static void setbracket(std::initializer_list<int> clubs, int wins, int losses, int inningscode)
    {
        uint8_t *bracket = PLAYOFF_GetBracket();
        memset(bracket + PLAYOFF_CLUBIDS, 0xFF, PLAYOFF_CLUBS);
        int k = 0;
        for (int club : clubs) {
            bracket[PLAYOFF_CLUBIDS + k] = static_cast<uint8_t>(club);
            bracket[PLAYOFF_TEAMRECORDS + 8 * k] = static_cast<uint8_t>(wins);
            bracket[PLAYOFF_TEAMRECORDS + 8 * k + 1] = static_cast<uint8_t>(losses);
            k++;
        }
        uint32_t flags;
        serialget(bracket + PLAYOFF_FLAGS, flags);
        serialput(bracket + PLAYOFF_FLAGS, (flags & ~(0xFu << 23)) | static_cast<uint32_t>(inningscode) << 23);
    }
};

} // namespace

TEST_F(Awards, HitterPiecesMeetAtTheirJoins)
{
    // 1000 at bats keep the average part at 0 whatever the home runs.
    const struct {
        const char *name;
        STATLIST stats;
        int score;
    } cases[] = {
        {"at bats alone", {{1, 1000}}, 0},
        {"99 RBI", {{1, 1000}, {11, 99}}, 99},
        {"100 RBI", {{1, 1000}, {11, 100}}, 100},
        {"101 RBI", {{1, 1000}, {11, 101}}, 102},
        {"139 RBI", {{1, 1000}, {11, 139}}, 159},
        {"140 RBI", {{1, 1000}, {11, 140}}, 161},
        {"30 HR", {{1, 1000}, {5, 30}}, 0},
        {"31 HR", {{1, 1000}, {5, 31}}, 1},
        {"40 HR", {{1, 1000}, {5, 40}}, 10},
        {"41 HR", {{1, 1000}, {5, 41}}, 11},
        {"50 HR", {{1, 1000}, {5, 50}}, 25},
        {"51 HR", {{1, 1000}, {5, 51}}, 27},
        {"60 HR", {{1, 1000}, {5, 60}}, 45},
        {"61 HR", {{1, 1000}, {5, 61}}, 50},
        {".250", {{1, 1000}, {2, 250}}, 0},
        {".251", {{1, 1000}, {2, 251}}, 1},
        {".300", {{1, 1000}, {2, 300}}, 50},
        {".301", {{1, 1000}, {2, 301}}, 51},
        {".325", {{1, 1000}, {2, 325}}, 87},
        {".326", {{1, 1000}, {2, 326}}, 90},
        {"steals and runs count one each", {{1, 1000}, {13, 10}, {12, 20}}, 30},
        {"all together", {{1, 1000}, {11, 120}, {5, 45}, {2, 255}, {13, 12}, {12, 100}}, 130 + 17 + 12 + 100 + 50},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hitterscore(c.stats), c.score) << c.name;
}

TEST_F(Awards, QualifyingByTheSeasonsGamesAndInnings)
{
    const struct {
        int innings, games, atbats, outs;
        bool qualifies;
    } cases[] = {
        {9, 162, 502, 486, true}, {9, 162, 501, 485, false}, {0, 162, 502, 486, true}, {0, 162, 501, 485, false},
        {3, 30, 30, 30, true},    {3, 30, 29, 29, false},    {1, 60, 60, 20, true},    {1, 60, 59, 19, false},
        {7, 60, 120, 140, true},  {7, 60, 119, 139, false},  {5, 15, 30, 25, true},    {5, 15, 29, 24, false},
    };
    for (const auto &c : cases) {
        setdate(1, 180, c.games, c.innings);
        std::string where = std::to_string(c.games) + " games of " + std::to_string(c.innings) + " innings";
        EXPECT_EQ(hitterscore({{1, c.atbats}}), c.qualifies ? 0 : -1) << where << ", " << c.atbats << " at bats";
        // Earned runs enough to leave the earned-run part out.
        EXPECT_EQ(pitcherscore({{54, c.outs}, {55, 511}}), c.qualifies ? c.outs / 3 : -1)
            << where << ", " << c.outs << " outs";
    }
    // Only a pitcher's card scores as a pitcher; and no outs never qualify
    // in a season of one game.
    PITCHSTATSTRUCT p = pitchingwith({{54, 600}, {47, 20}});
    LEAGUE_StorePitchingRecord(3, hitter, &p);
    EXPECT_EQ(SEASON_PitcherAwardScore(hitter, 3), -1);
    setdate(1, 180, 1, 9);
    EXPECT_EQ(pitcherscore({}), -1);
}

TEST_F(Awards, PitcherPiecesMeetAtTheirJoins)
{
    // 540 outs: 180 for the innings; 100 earned runs make an earned run
    // average of 5.00, which adds nothing.
    const struct {
        const char *name;
        STATLIST stats;
        int score;
    } cases[] = {
        {"innings alone", {}, 180},
        {"15 wins", {{47, 15}}, 15 + 1000 + 180},
        {"16 wins", {{47, 16}}, 16 + 1000 + 180},
        {"19 wins", {{47, 19}}, 21 + 1000 + 180},
        {"20 wins", {{47, 20}}, 31 + 1000 + 180},
        {"3 wins, 1 loss", {{47, 3}, {48, 1}}, 3 + 750 + 180},
        {"no decisions but losses", {{48, 5}}, 180},
        {"150 K", {{17, 150}}, 150 + 180},
        {"151 K", {{17, 151}}, 151 + 180},
        {"200 K", {{17, 200}}, 225 + 180},
        {"201 K", {{17, 201}}, 227 + 180},
        {"250 K", {{17, 250}}, 325 + 180},
        {"251 K", {{17, 251}}, 328 + 180},
        {"300 K", {{17, 300}}, 475 + 180},
        {"301 K", {{17, 301}}, 480 + 180},
        {"20 saves", {{49, 20}}, 20 + 180},
        {"21 saves", {{49, 21}}, 20 + 180},
        {"30 saves", {{49, 30}}, 33 + 180},
        {"31 saves", {{49, 31}}, 35 + 180},
        {"40 saves", {{49, 40}}, 53 + 180},
        {"41 saves", {{49, 41}}, 60 + 180},
        {"complete games and shutouts", {{52, 3}, {53, 2}}, 5 + 180},
    };
    for (const auto &c : cases) {
        PITCHSTATSTRUCT p = pitchingwith(c.stats);
        STATS_SetPitching(&p, 54, 540, SPLIT_PITCHING);
        STATS_SetPitching(&p, 55, 100, SPLIT_PITCHING);
        LEAGUE_StorePitchingRecord(3, pitcher, &p);
        EXPECT_EQ(SEASON_PitcherAwardScore(pitcher, 3), c.score) << c.name;
    }

    // The earned-run part from the average in hundredths (as its 16.16 value
    // truncates): 5.00 -> 0, 4.94 -> 6, 3.04 -> 196, 3.00 -> 200, 2.00 ->
    // 500, 1.94 -> 1560, 0 -> 3500.
    const int earned[][2] = {{100, 0}, {99, 6}, {61, 196}, {60, 200}, {40, 500}, {39, 1560}, {0, 3500}};
    for (const auto &e : earned)
        EXPECT_EQ(pitcherscore({{54, 540}, {55, e[0]}}), 180 + e[1]) << e[0] << " earned runs";
    // An average of 450.00 in a one-game season: far past 500, not wrapped
    // round 32 bits into a huge bonus.
    setdate(1, 180, 1, 9);
    EXPECT_EQ(pitcherscore({{54, 3}, {55, 50}}), 1);
}

TEST_F(Awards, BestOfALeagueKeepsTheEarlierOfEqualScores)
{
    int team = -1, slot = -1;
    // Nobody qualifies: -1 still beats the start, so the first player
    // scanned is named.
    SEASON_BestHitter(0, &team, &slot);
    EXPECT_EQ(team, 0);
    EXPECT_EQ(slot, 0);
    SEASON_BestPitcher(1, &team, &slot);
    EXPECT_EQ(team, 14);
    EXPECT_EQ(slot, 0);

    // Two equal hitters: the lower row wins; a better one replaces him.
    BATSTATSTRUCT good = battingwith({{1, 600}, {11, 90}});
    int early = findslot(2, false), late = findslot(5, false);
    LEAGUE_StoreBattingRecord(5, late, &good);
    LEAGUE_StoreBattingRecord(2, early, &good);
    SEASON_BestHitter(0, &team, &slot);
    EXPECT_EQ(team, 2);
    EXPECT_EQ(slot, early);
    BATSTATSTRUCT better = battingwith({{1, 600}, {11, 91}});
    LEAGUE_StoreBattingRecord(5, late, &better);
    SEASON_BestHitter(0, &team, &slot);
    EXPECT_EQ(team, 5);
    EXPECT_EQ(slot, late);
    SEASON_BestHitter(1, &team, &slot);
    EXPECT_EQ(team, 14) << "the other league's rows only";

    int ace = findslot(20, true);
    PITCHSTATSTRUCT p = pitchingwith({{54, 600}, {47, 12}});
    LEAGUE_StorePitchingRecord(20, ace, &p);
    SEASON_BestPitcher(1, &team, &slot);
    EXPECT_EQ(team, 20);
    EXPECT_EQ(slot, ace);

    // A league without rosters names nobody: 0 and 0.
    int32_t none[LEAGUE_SLOTS];
    for (int32_t &id : none)
        id = -1;
    for (int row = LEAGUE_FIRSTLEAGUECLUBS; row < LEAGUE_CLUBS; row++)
        LEAGUE_SetRoster(none, row);
    SEASON_BestPitcher(1, &team, &slot);
    EXPECT_EQ(team, 0);
    EXPECT_EQ(slot, 0);
}

TEST_F(Awards, PostseasonPlayersOverTheBracket)
{
    // 3 singles, a double, 2 home runs, 4 RBI, a steal and 3 runs: 6 hits,
    // 13 total bases, 6 + 8 + 1 + 3 for the rest.
    const STATLIST line = {{1, 15}, {2, 3}, {3, 1}, {5, 2}, {11, 4}, {13, 1}, {12, 3}};
    BATSTATSTRUCT b = battingwith(line);
    LEAGUE_StoreBattingRecord(3, hitter, &b);
    LEAGUE_StoreBattingRecord(3, pitcher, &b);
    PITCHSTATSTRUCT p = pitchingwith({{47, 2}, {49, 1}, {17, 7}});
    LEAGUE_StorePitchingRecord(3, pitcher, &p);

    setbracket({17, 3}, 3, 2, 4);
    EXPECT_EQ(SEASON_PostseasonPlayerScore(hitter, 3), 37);
    EXPECT_EQ(SEASON_PostseasonPlayerScore(pitcher, 3), 37 + 30 + 5 + 14);
    EXPECT_EQ(SEASON_PostseasonPlayerScore(hitter, 4), -1) << "not a bracket club";

    // 5 decided games: 15 at bats in nine-inning games (code 4), 5 in
    // three-inning games (code 1), 10 in five-inning games (code 2).
    const struct {
        int code, atbats;
        bool qualifies;
    } cases[] = {{4, 15, true}, {4, 14, false}, {1, 5, true}, {1, 4, false}, {2, 10, true}, {2, 9, false}};
    for (const auto &c : cases) {
        setbracket({17, 3}, 3, 2, c.code);
        BATSTATSTRUCT a = battingwith({{1, c.atbats}});
        LEAGUE_StoreBattingRecord(3, hitter, &a);
        EXPECT_EQ(SEASON_PostseasonPlayerScore(hitter, 3), c.qualifies ? 0 : -1)
            << "code " << c.code << ", " << c.atbats << " at bats";
    }

    // The best goes by bracket order, not by row: an equal player of club
    // 17, first in the bracket, stays ahead of club 3's.
    setbracket({17, 3}, 0, 0, 4);
    LEAGUE_StoreBattingRecord(3, hitter, &b);
    int star = findslot(17, false);
    LEAGUE_StoreBattingRecord(17, star, &b);
    int club = -1, slot = -1;
    SEASON_PostseasonBestPlayer(&club, &slot);
    EXPECT_EQ(club, 3) << "club 3's pitcher adds his pitching";
    EXPECT_EQ(slot, pitcher);
    BATSTATSTRUCT empty = {};
    LEAGUE_StoreBattingRecord(3, pitcher, &empty);
    PITCHSTATSTRUCT nothing = {};
    LEAGUE_StorePitchingRecord(3, pitcher, &nothing);
    SEASON_PostseasonBestPlayer(&club, &slot);
    EXPECT_EQ(club, 17);
    EXPECT_EQ(slot, star);

    setbracket({}, 0, 0, 4);
    SEASON_PostseasonBestPlayer(&club, &slot);
    EXPECT_EQ(club, 0);
    EXPECT_EQ(slot, 0);
}

// The playoffs: formats and home patterns, seeding from the standings,
// recording games and deciding series, ties played again, the day counter,
// the post-season player records, and whole brackets simulated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/fe/fe.h"
#include "game/league/playoffio.h"
#include "game/league/seasontest.h"

namespace {

class PlayoffTest : public SeasonTest {
protected:
    static uint8_t *bracket() { return PLAYOFF_GetBracket(); }

    // Standings in which each division's clubs finish in id order, the
    // first with the most wins.
    static void standings()
    {
        static const int bounds[7] = {0, 4, 9, 14, 19, 25, 30};
        for (int d = 0; d < 6; d++)
            for (int c = bounds[d]; c < bounds[d + 1]; c++)
                setrecord(c, 100 - 3 * (c - bounds[d]) - d, 62 + 3 * (c - bounds[d]) + d);
    }

    // The playoffs of a season of the first length (one game a round),
    // seeded from the standings, as a mode of their own.
    static uint8_t *formatzero()
    {
        KIT_NewSeason(0);
        standings();
        PLAYOFF_SeedFromStandings();
        gamesettings.femode = GAMEMODE_PLAYOFFS;
        return bracket();
    }

    // Entry e of the bracket played and won by its first (or second) club.
    static void play(int e, bool firstwins)
    {
        uint8_t *b = bracket();
        bracket()[PLAYOFF_PLAYING] = static_cast<uint8_t>(e);
        int first = PLAYOFF_EntryFirst(b, e), second = PLAYOFF_EntrySecond(b, e);
        int h = PLAYOFF_HomeSideOfGame(PLAYOFF_Round(b) > 2 ? 2 : PLAYOFF_Round(b), e);
        int home = h == 0 ? first : second, visitor = h == 0 ? second : first;
        bool homewins = (home == first) == firstwins;
        finish(home, visitor, homewins ? 5 : 2, homewins ? 2 : 5);
    }
};

} // namespace

TEST(PlayoffFormats, SeriesLengthsEntriesAndHomePatterns)
{
    struct {
        int gps[3], first[3], wins[3];
    } const formats[4] = {{{1, 1, 1}, {0, 4, 6}, {1, 1, 1}},
                          {{1, 1, 3}, {0, 4, 6}, {1, 1, 2}},
                          {{3, 3, 5}, {0, 12, 18}, {2, 2, 3}},
                          {{5, 7, 7}, {0, 20, 34}, {3, 4, 4}}};
    for (int f = 0; f < 4; f++)
        for (int r = 0; r < 3; r++) {
            EXPECT_EQ(playoffio::formats[f].gamesperseries[r], formats[f].gps[r]);
            EXPECT_EQ(playoffio::formats[f].firstentry[r], formats[f].first[r]);
            EXPECT_EQ(playoffio::formats[f].winsneeded[r], formats[f].wins[r]);
            // A round's entries end where the next round's begin.
            if (r < 2) {
                EXPECT_EQ(formats[f].first[r] + playoffio::formats[f].seriesperround[r] * formats[f].gps[r],
                          formats[f].first[r + 1]);
            }
        }
    EXPECT_EQ(playoffio::gamenumber(3, 0), 0);
    EXPECT_EQ(playoffio::gamenumber(3, 7), 2);
    EXPECT_EQ(playoffio::gamenumber(3, 26), 6);
    EXPECT_EQ(playoffio::gamenumber(3, 40), 6);
    EXPECT_EQ(playoffio::gamenumber(1, 8), 2);
    const int patterns[][8] = {{1, 0}, {3, 0, 1, 0}, {5, 0, 0, 1, 1, 0}, {7, 0, 0, 1, 1, 1, 0, 0}};
    for (const auto &p : patterns)
        for (int g = 0; g < p[0]; g++)
            EXPECT_EQ(playoffio::homepattern(p[0], g), p[1 + g]) << p[0] << "/" << g;
    EXPECT_EQ(playoffio::homepattern(4, 2), 0);
    EXPECT_EQ(playoffio::homepattern(7, 7), 0);
}

TEST_F(PlayoffTest, InitialisedBracketIsEmptyInFormatThree)
{
    PLAYOFF_InitBracket(bracket());
    EXPECT_EQ(PLAYOFF_Format(bracket()), 3);
    EXPECT_EQ(playoffformat.gamesperseries[2], 7);
    EXPECT_EQ(static_cast<int>(SEASON_GetBits(header(), PLAYOFF_FLAGS, 23, 4)), 4);
    for (int e = 0; e < PLAYOFF_GAMES; e++) {
        EXPECT_EQ(PLAYOFF_EntryFirst(bracket(), e), PLAYOFF_NOCLUB);
        EXPECT_FALSE(PLAYOFF_EntryPending(bracket(), e));
    }
    EXPECT_EQ(PLAYOFF_Round(bracket()), 0);
    EXPECT_EQ(PLAYOFF_AnyUserTeam(), 0);
}

TEST_F(PlayoffTest, TheWildCardNeverMeetsItsOwnDivisionWinner)
{
    // Some standings by hand, then many drawn ones.
    for (int trial = 0; trial < 40; trial++) {
        SCOPED_TRACE(trial);
        KIT_NewSeason(3);
        if (trial == 0) {
            standings();
        } else {
            for (int c = 0; c < LEAGUE_CLUBS; c++) {
                int w = static_cast<int>(getrandom() % 60) + 50;
                setrecord(c, w, 162 - w, static_cast<int>(getrandom() % 200) + 600, 700);
            }
        }
        PLAYOFF_SeedFromStandings();
        static const int bounds[7] = {0, 4, 9, 14, 19, 25, 30};
        auto division = [](int c) {
            int d = 0;
            while (c >= bounds[d + 1])
                d++;
            return d;
        };
        for (int league = 0; league < 2; league++) {
            const uint8_t *places = bracket() + PLAYOFF_CLUBIDS + 4 * league;
            int wild = places[0];
            EXPECT_NE(division(wild), division(places[1])) << "round 0 series 0";
            // The others are the three division winners, one per division.
            int seen = 0;
            for (int i = 1; i < 4; i++) {
                EXPECT_EQ(division(places[i]) / 3, league);
                seen |= 1 << division(places[i]);
            }
            EXPECT_EQ(seen, 7 << (3 * league));
            // Series 0 pairs places 0 and 1, series 1 places 2 and 3.
            EXPECT_EQ(PLAYOFF_EntryFirst(bracket(), 5 * 2 * league), places[0]);
            EXPECT_EQ(PLAYOFF_EntrySecond(bracket(), 5 * 2 * league), places[1]);
        }
    }
    // In id-ordered standings the wild card is division 0's runner-up and
    // faces the best other winner.
    KIT_NewSeason(2);
    standings();
    PLAYOFF_SeedFromStandings();
    const uint8_t *places = bracket() + PLAYOFF_CLUBIDS;
    EXPECT_EQ(places[0], 1);
    EXPECT_EQ(places[1], 4);
    EXPECT_EQ(places[2], 0);
    EXPECT_EQ(places[3], 9);
    EXPECT_EQ(PLAYOFF_Format(bracket()), 2);
}

TEST_F(PlayoffTest, EqualPercentagesGoToUserTeamsThenRunsThenStreaks)
{
    KIT_NewSeason(0);
    standings();
    // Division 0: clubs 0, 2 and 3 level at the top.
    for (int c : {0, 2, 3})
        setrecord(c, 90, 72, 700, 650);
    setrecord(1, 80, 82);
    PLAYOFF_SeedFromStandings();
    EXPECT_EQ(bracket()[PLAYOFF_CLUBIDS + 2], 0) << "equal in everything: the order stands";
    SEASON_TeamRecord(header(), 3)[7] = 4;
    PLAYOFF_SeedFromStandings();
    EXPECT_EQ(bracket()[PLAYOFF_CLUBIDS + 2], 3) << "the longer streak";
    setrecord(2, 90, 72, 701, 650);
    PLAYOFF_SeedFromStandings();
    EXPECT_EQ(bracket()[PLAYOFF_CLUBIDS + 2], 2) << "more runs scored";
    header()->bytes[SEASONHDR_USERTEAMS] = 0;
    PLAYOFF_SeedFromStandings();
    EXPECT_EQ(bracket()[PLAYOFF_CLUBIDS + 2], 0) << "a user team";
    EXPECT_EQ(SEASON_GetWord(header(), 8) & PLAYOFFGAME_CPU, 0u) << "a user game is not the computer's";
}

TEST_F(PlayoffTest, SeriesEndAtTheWinsNeededAndWinnersMoveOn)
{
    KIT_NewSeason(3);
    standings();
    PLAYOFF_SeedFromStandings();
    uint8_t *b = bracket();
    int first = PLAYOFF_EntryFirst(b, 0), second = PLAYOFF_EntrySecond(b, 0);
    for (int g = 0; g < 2; g++) {
        play(g, true);
        EXPECT_EQ(PLAYOFF_RecordGameResult(b), 0);
    }
    EXPECT_TRUE(PLAYOFF_EntryPending(b, 2));
    play(2, true);
    EXPECT_EQ(PLAYOFF_RecordGameResult(b), 0);
    // Three wins take a best-of-five: the rest are struck.
    EXPECT_FALSE(PLAYOFF_EntryPending(b, 3));
    EXPECT_FALSE(PLAYOFF_EntryPending(b, 4));
    EXPECT_EQ(PLAYOFF_EntryFirst(b, 3), PLAYOFF_NOCLUB);
    EXPECT_EQ(PLAYOFF_EntryFirst(b, 20), first) << "into round 1";
    // The bracket team records count each club's games.
    int place = 0;
    while (b[PLAYOFF_CLUBIDS + place] != first)
        place++;
    const uint8_t *r = b + PLAYOFF_TEAMRECORDS + 8 * place;
    EXPECT_EQ(r[0], 3);
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[6], 3);
    EXPECT_NE(second, first);
    int game;
    EXPECT_EQ(PLAYOFF_NextUnplayedGame(&game), 1);
    EXPECT_EQ(game, 0);
}

TEST_F(PlayoffTest, ATiedGameIsPlayedAgain)
{
    KIT_NewSeason(0);
    standings();
    PLAYOFF_SeedFromStandings();
    uint8_t *b = bracket();
    b[PLAYOFF_PLAYING] = 2;
    finish(PLAYOFF_EntryFirst(b, 2), PLAYOFF_EntrySecond(b, 2), 4, 4);
    EXPECT_EQ(PLAYOFF_RecordGameResult(b), 0);
    EXPECT_TRUE(PLAYOFF_EntryPending(b, 2));
    EXPECT_EQ(PLAYOFF_EntryFirst(b, 4), PLAYOFF_NOCLUB) << "nobody went on";
    for (int p = 0; p < PLAYOFF_CLUBS; p++)
        EXPECT_EQ(b[PLAYOFF_TEAMRECORDS + 8 * p + 6], 0);
}

TEST_F(PlayoffTest, FormatZeroPlaysSevenSingleGamesToTheChampion)
{
    uint8_t *b = formatzero();
    EXPECT_EQ(PLAYOFF_SimulateCpuGames(b), 1);
    EXPECT_EQ(PLAYOFF_Round(b), 3);
    int played = 0;
    for (int e = 0; e < PLAYOFF_GAMES; e++)
        played += (SEASON_GetWord(header(), 8 * e) & PLAYOFFGAME_PLAYED) != 0;
    EXPECT_EQ(played, 7);
    for (int e = 0; e < 7; e++)
        EXPECT_TRUE(SEASON_GetWord(header(), 8 * e) & PLAYOFFGAME_PLAYED) << e;
    int champion = PLAYOFF_GetChampion();
    EXPECT_TRUE(champion == PLAYOFF_EntryFirst(b, 6) || champion == PLAYOFF_EntrySecond(b, 6));
    EXPECT_EQ(gamesettings.gamemode, GAMEMODE_PLAYOFFS);
}

TEST_F(PlayoffTest, AUserGameStopsTheComputerRun)
{
    KIT_NewSeason(3);
    standings();
    header()->bytes[SEASONHDR_USERTEAMS] = 9; // a division winner of league 0
    PLAYOFF_SeedFromStandings();
    uint8_t *b = bracket();
    EXPECT_EQ(PLAYOFF_UserGamePending(b), -1);
    EXPECT_EQ(PLAYOFF_SimulateCpuGames(b), 0);
    // Series 1 (the user's) is untouched; series 0 was played to its end.
    EXPECT_TRUE(PLAYOFF_EntryPending(b, 5));
    EXPECT_EQ(PLAYOFF_SeriesPendingCpuFlag(1), 0);
    int a, c;
    playoffio::serieswins(b, 0, 0, &a, &c);
    EXPECT_EQ(a == 3 || c == 3, true);
}

TEST_F(PlayoffTest, TheDayCounterCountsGamesRestAndTravel)
{
    KIT_NewSeason(3);
    standings();
    PLAYOFF_SeedFromStandings();
    uint8_t *b = bracket();
    // format 3: round 0 best of five, travel after game 2.
    const int round0[][2] = {{0, 73}, {1, 74}, {2, 76}, {4, 78}, {5, 73}};
    for (const auto &c : round0) {
        b[PLAYOFF_PLAYING] = static_cast<uint8_t>(c[0]);
        PLAYOFF_AdvanceGameCounter(b);
        EXPECT_EQ(PLAYOFF_DayCounter(b), c[1]) << c[0];
    }
    // A club one win from the series sets its flag.
    play(0, true);
    PLAYOFF_RecordGameResult(b);
    play(1, true);
    PLAYOFF_RecordGameResult(b);
    b[PLAYOFF_PLAYING] = 2;
    PLAYOFF_AdvanceGameCounter(b);
    int h = PLAYOFF_HomeSideOfGame(0, 2);
    EXPECT_EQ(SEASON_GetBits(header(), PLAYOFF_FLAGS, 1, 2), h == 0 ? 1u : 2u);
    EXPECT_EQ(SEASON_GetBits(header(), PLAYOFF_FLAGS, 13, 4), 2u);
    // Round 1 (best of seven) after a best-of-five: 73 + 5 + 1 + 1.
    SEASON_SetBits(header(), PLAYOFF_FLAGS, 11, 2, 1);
    const int round1[][2] = {{20, 80}, {22, 83}, {25, 87}, {26, 88}};
    for (const auto &c : round1) {
        b[PLAYOFF_PLAYING] = static_cast<uint8_t>(c[0]);
        PLAYOFF_AdvanceGameCounter(b);
        EXPECT_EQ(PLAYOFF_DayCounter(b), c[1]) << c[0];
    }
}

TEST_F(PlayoffTest, PostseasonRecordsTallyOnceAndStopAtTheirTop)
{
    KIT_NewSeason(0);
    standings();
    PLAYOFF_SeedFromStandings();
    gamesettings.femode = GAMEMODE_EXHIBITION;
    FE_SetupGame(0, 4, -1, 0, 9, -1, -1);
    // A batter with a big day: two home runs, eight at-bats.
    GAMEBATBLOCKSTRUCT &blk = gamestate.stats.batting[0][3];
    STATS_SetBatting(&blk.periods[1], 1, 8, 0);
    STATS_SetBatting(&blk.periods[1], 5, 2, 0);
    STATS_SetBatting(&blk.periods[1], 11, 3, 0);
    uint8_t records[2][25 * PLAYOFF_RECORDBYTES] = {};
    uint8_t *r = records[0] + 3 * PLAYOFF_RECORDBYTES;
    r[2] = 250; // at-bats near the top of their byte
    SEASON_SetBits(header(), PLAYOFF_FLAGS, 0, 1, 0);
    PLAYOFF_TallyGame(records[0], records[1]);
    EXPECT_EQ(r[0] | r[1] << 8, 8 * 2 + 2 * 3);
    EXPECT_EQ(r[2], 255) << "at-bats stop at 255";
    EXPECT_EQ(r[3] >> 7 | (r[4] & 0x1F) << 1, 2) << "home runs";
    // Once per game.
    PLAYOFF_TallyGame(records[0], records[1]);
    EXPECT_EQ(r[0] | r[1] << 8, 22);
}

// A pitcher's counters land where the awards read them; the earned runs
// stop at the top of their seven bits and leave the byte's last bit and
// the bytes after them alone.
TEST_F(PlayoffTest, PostseasonPitcherCountersStopAtTheirTop)
{
    KIT_NewSeason(0);
    standings();
    PLAYOFF_SeedFromStandings();
    gamesettings.femode = GAMEMODE_EXHIBITION;
    FE_SetupGame(0, 4, -1, 0, 9, -1, -1);
    int slot = gamestate.play.b[PLAY_STARTER + 0];
    int index = gamestate.play.b[PLAY_PITCHERINDEX + slot];
    ASSERT_LT(index, STATS_SIDEPITCHERS);
    PITCHSTATSTRUCT &p = gamestate.stats.pitching[0][index].periods[1];
    STATS_SetPitching(&p, 54, 27, SPLIT_PITCHING);  // outs
    STATS_SetPitching(&p, 47, 1, SPLIT_PITCHING);   // a win
    STATS_SetPitching(&p, 55, 130, SPLIT_PITCHING); // earned runs past the top
    uint8_t records[2][25 * PLAYOFF_RECORDBYTES] = {};
    uint8_t *r = records[0] + slot * PLAYOFF_RECORDBYTES;
    r[10] = 0x80 | 5;
    r[11] = 0x5A;
    SEASON_SetBits(header(), PLAYOFF_FLAGS, 0, 1, 0);
    PLAYOFF_TallyGame(records[0], records[1]);
    EXPECT_EQ(PLAYOFF_RecordCounter(r, PLAYOFFREC_OUTS), 27);
    EXPECT_EQ(PLAYOFF_RecordCounter(r, PLAYOFFREC_WINS), 1);
    EXPECT_EQ(PLAYOFF_RecordCounter(r, PLAYOFFREC_LOSSES), 0);
    EXPECT_EQ(PLAYOFF_RecordCounter(r, PLAYOFFREC_EARNED), 127) << "earned runs stop at 127";
    EXPECT_EQ(r[10] & 0x80, 0x80);
    EXPECT_EQ(r[11], 0x5A);
}

// The final's best player is asked for each time the awards show it: the
// last game is in the post-season records once, however often he is.
TEST_F(PlayoffTest, TheFinalsBestPlayerAddsNothingWhenAskedAgain)
{
    uint8_t *b = formatzero();
    ASSERT_EQ(PLAYOFF_SimulateCpuGames(b), 1);
    ASSERT_EQ(PLAYOFF_Round(b), 3);
    std::vector<uint8_t> records(b, b + PLAYOFF_BYTES);
    int first[4] = {-1, -1, -1, -1};
    ASSERT_NE(PLAYOFF_SeriesMvp(&first[0], &first[1], &first[2], &first[3]), 0);
    EXPECT_TRUE(std::equal(records.begin(), records.end(), b)) << "the final was tallied when it was recorded";
    for (int again = 0; again < 2; again++) {
        int mvp[4] = {-1, -1, -1, -1};
        EXPECT_NE(PLAYOFF_SeriesMvp(&mvp[0], &mvp[1], &mvp[2], &mvp[3]), 0);
        EXPECT_TRUE(std::equal(records.begin(), records.end(), b)) << again;
        EXPECT_TRUE(std::equal(mvp, mvp + 4, first)) << again;
    }
}

// The phrase builders under a scripted generator: what each event says for
// given draws, as the speech stream receives it.
#include <gtest/gtest.h>

#include <deque>
#include <algorithm>
#include <functional>

#include "game/audio/pbpbuild.h"
#include "game/audio/pbpsay.h"
#include "game/audio/pbptest.h"
#include "game/records/gamestate.h"
#include "lib/cmn/random.h"

namespace {

// The draws still to be handed out, first in, first out. Assigning a new list drops whatever an
// earlier case left unused.
std::deque<uint32_t> script;

// Stands in for the generator behind pbprandom. Once the script runs out every draw is 0, so a
// case with an empty list can still reach code that draws. Unused draws are not reported, so a
// passing case does not prove that its whole list was consumed.
uint32_t scripted(void)
{
    // The emptiness test has to come before front(), which is undefined on an empty deque.
    uint32_t r = script.empty() ? 0 : script.front();
    if (!script.empty())
        script.pop_front();
    return r;
}

// Speaks one event from fresh histories and returns its phrases.
std::vector<int> spoken(std::initializer_list<uint32_t> draws, const std::function<void()> &event)
{
    // Histories outlive a single event and influence later picks, so without this a case's phrases
    // would depend on the rows before it. Groups without a history have nothing to clear.
    for (const PBPGROUPSTRUCT &g : pbpgroups)
        if (g.history != nullptr)
            PBP_ClearHistory(g.history, g.historylength);
    PBP_ClearHistory16(pbpfacthistory, 20);
    PBP_ResetSituationMemory();
    PBPTEST_Start();
    // Filled only after PBPTEST_Start, so that nothing drawn while starting can use up the numbers
    // meant for the event.
    script = draws;
    PBP_SetEventType(12);
    PBP_SetEventName("Event");
    event();
    // The event only queues its phrases; pumping is what carries them to the stream, where
    // pbptest.heard records them. Reading the record earlier would miss them.
    PBPTEST_Pump();
    std::vector<int> ids;
    // Joins the phrases of every recorded entry into one list, so an expected list shows their
    // order but not where one entry ends and the next begins.
    for (const PBPHEARDSTRUCT &h : pbptest.heard)
        ids.insert(ids.end(), h.ids.begin(), h.ids.end());
    return ids;
}

// Turns a place within a phrase group into the phrase's number. Expected lists use it so that they
// follow the group table instead of repeating its numbers.
int phrase(int group, int value)
{
    return PBP_Phrase(group, value);
}

// Guards the two globals that the builders read, gamestate and pbprandom. The sound side is
// started by spoken(), once for each case, but stopped once per test, and tests that never call
// spoken() still reach that stop, so PBPTEST_Stop has to cope with both.
class Builders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts each test from an all-zero game, so player statistics or club settings left by
        // another test cannot change what is said.
        gamestate = GAMESTATESTRUCT{};
        pbprandom = scripted;
    }
    void TearDown() override
    {
        // pbprandom is global: left pointing at scripted, it would feed zeros to whatever test
        // runs next in the same program.
        pbprandom = getrandom;
        PBPTEST_Stop();
    }
};

// One row: the draws to hand out, the event to run and the phrases expected. The numbers behind
// draws live only as long as the array of cases they are written in, so go through the rows by
// reference and do not keep a copy of a CASE beyond that array.
struct CASE {
    const char *what;
    std::initializer_list<uint32_t> draws;
    std::function<void()> event;
    std::vector<int> ids;
};

TEST_F(Builders, PlayCalls)
{
    // Name phrases lie in banks of 860, starting at 3397, 4257 and 5977 - 860 = 5117 and 5977.
    // Player 1000 has name 826, so he is 3397 + 826 = 4223 in the first bank, and 5977 + 826 in
    // the leader row. Low player numbers are their own name, as in 4257 + 12.
    const CASE cases[] = {
        {"developer remark 5", {}, [] { PBP_ByDev(5); }, {4233, 4199}},
        {"the home team's tune", {}, [] { PBP_HomeTeamWinTunes(); }, {356}},
        {"a tie, in 1 of 11", {0}, [] { PBP_RandomScoreComment(4, 4); }, {0, 3167, 0}},
        {"a tie, the other 10", {1}, [] { PBP_RandomScoreComment(4, 4); }, {}},
        {"12 to 3", {0}, [] { PBP_RandomScoreComment(12, 3); }, {0}},
        {"5 to 3", {0}, [] { PBP_RandomScoreComment(3, 5); }, {0, 3193, 0}},
        {"9 to 10, the table's last", {0}, [] { PBP_RandomScoreComment(10, 9); }, {0, 3219, 0}},
        {"three outs", {}, [] { PBP_PlayOutsAndRunners(3, 1, 0, 0); }, {1896}},
        {"bases loaded, one out", {}, [] { PBP_PlayOutsAndRunners(1, 1, 1, 1); }, {1885}},
        {"third only, the 1 in 4", {0, 1}, [] { PBP_PlayOutsAndRunners(0, 0, 0, 1); }, {1901}},
        {"first and third", {1, 1}, [] { PBP_PlayOutsAndRunners(0, 1, 0, 1); }, {1880}},
        {"405 feet, band draw taken", {0}, [] { PBP_HomeRunDerbyComment(5, 405, 1000); }, {}},
        {"615 feet, band draw taken", {0, 0}, [] { PBP_HomeRunDerbyComment(5, 615, 1000); },
         {7232, phrase(PBPG_HOMER_LONG, 0)}},
        {"catch of another kind", {}, [] { PBP_CatchPlayByPlay(1, 0, 12); }, {1303, 4257 + 12}},
        {"no home run, kind 2", {}, [] { PBP_NoHomeRun(2); }, {1292}},
        {"throw to nowhere", {}, [] { PBP_ThrowPlayByPlay(9); }, {1368}},
        {"bunt kind 2", {}, [] { PBP_AnnounceBunt(0, 2, 5); }, {1820}},
        {"double play flagged", {}, [] { PBP_PlayDoublePlay(1); }, {1907}},
        {"steal of third", {0, 1}, [] { PBP_ActiveStealComment(3); }, {7145}},
        {"runner scores", {0}, [] { PBP_RunnerScores(1); }, {phrase(PBPG_SCORES, 0)}},
        {"a steal, counted", {0}, [] { PBP_StealColor(0, 30, 7, 0, 1, 0, 1, 0); },
         {1839, 4257 + 30, phrase(PBPG_STEAL_SAFE, 0)}},
        {"the batter's stranger name", {0}, [] { PBP_AnnounceDerbyBatter(900, 0, 0); },
         {phrase(PBPG_DERBYBATTER, 0), 6940}},
        {"lead-off batter with no stats", {0, 0}, [] { PBP_AnnounceBatter(1000, 3, 0); }, {0, 205, 4223}},
        {"substitution, named", {0}, [] { PBP_Substitution(0, 1000, 3, 1); }, {2225, 4223}},
        {"substitution, the nameless half", {1, 0}, [] { PBP_Substitution(2, 900, 3, 1); }, {2224 + 2 + 13}},
        {"substitution code past the table", {}, [] { PBP_Substitution(20, 1000, 3, 1); }, {}},
        {"injury, by kind", {1}, [] { PBP_InjuryComment(3); }, {2260}},
        {"stadium fact", {}, [] { PBP_StadiumInfo(25); }, {0, 10349, 0}},
        {"leader", {0, 0}, [] { PBP_LeaderComment(1000, 2, 1, 3); },
         {phrase(PBPG_LEADER_KIND3, 0), 0, 5977 + 826, 12605, 0}},
        {"leader with a zero rank", {}, [] { PBP_LeaderComment(1000, 0, 1, 3); }, {}},
        {"champions 30", {}, [] { PBP_WorldSeriesWinners(30); }, {2365}},
        {"champions 31, no phrase", {}, [] { PBP_WorldSeriesWinners(31); }, {}},
    };
    for (const CASE &c : cases)
        EXPECT_EQ(spoken(c.draws, c.event), c.ids) << c.what;
}

TEST_F(Builders, MorePlayCalls)
{
    // Club phrases are found by the club's place in a map, not by its number, hence 3130 + 28 for
    // club 4. In the rows below, 4257 + 826 is again player 1000.
    const int d2 = 4257, p4 = 28; // bank 2; club 4's place in the first map
    // Rows marked as drawn again script a refused number first: the sacrifice fly turns down 22
    // and takes 0, giving 7900. The remarks of players 801 and 802 adjoin: draw 1 gives 801 the
    // phrase 11315 and draw 0 gives 802 the next one, 11316, so an error in either range would
    // show here.
    const CASE cases[] = {
        {"long ball", {12}, [] { PBP_Longball(0); }, {1284}},
        {"long ball of the derby leaves its 13th out", {12}, [] { PBP_Longball(1); }, {1285}},
        {"pickoff at second, twice", {1, 0}, [] { PBP_PickoffAttemptComment(2, 2); },
         {phrase(PBPG_PICKOFF_BASE22, 0)}},
        {"pickoff at no base", {0}, [] { PBP_PickoffAttemptComment(5, 1); }, {phrase(PBPG_PICKOFF_GENERAL1, 0)}},
        {"grand slam", {1}, [] { PBP_Homerun(1, 4, 0); }, {1808}},
        {"visitors' home run, the team", {1}, [] { PBP_Homerun(0, 4, 0); }, {3130 + p4}},
        {"drop of another kind", {}, [] { PBP_DropPlayByPlay(1, 12); }, {phrase(PBPG_DROP, 6)}},
        {"drop, named", {0}, [] { PBP_DropPlayByPlay(0, 12); }, {phrase(PBPG_DROP, 0), d2 + 12}},
        {"tag kind 2", {}, [] { PBP_TagPlayByPlay(2, 0, 12, 0); }, {1345}},
        {"tag kind 0, named", {0, 1}, [] { PBP_TagPlayByPlay(0, 0, 12, 0); }, {1333, d2 + 12}},
        {"foul near the line", {}, [] { PBP_FoulBall(2); }, {7257}},
        {"safe at home", {0}, [] { PBP_SafeAtBase(3); }, {phrase(PBPG_SAFE3, 0)}},
        {"triple", {0}, [] { PBP_PlayHitComment(1, 1000, 0, 4, 3, 0, 0); }, {phrase(PBPG_HIT_TRIPLE, 0), d2 + 826}},
        {"double driving runs in", {0}, [] { PBP_PlayHitComment(1, 1000, 0, 4, 2, 2, 0); }, {1807, d2 + 826}},
        {"home run called", {}, [] { PBP_PlayHitComment(1, 1000, 0, 4, 4, 1, 0); }, {1768, 3299 + p4}},
        {"grand slam, short", {1}, [] { PBP_PlayHitComment(0, 1000, 0, 4, 4, 4, 0); }, {1810}},
        {"bunt kind 1", {}, [] { PBP_PlayBuntComment(1); }, {0}},
        {"bunt of another kind", {}, [] { PBP_PlayBuntComment(5); }, {1492}},
        {"error kind 2", {1}, [] { PBP_PlayErrorComment(2, 12, 0); }, {1913}},
        {"last out, second and third", {}, [] { PBP_PlayLastOutComment(0, 1, 1, 0, 0, 0); }, {1934}},
        {"last out, first only", {}, [] { PBP_PlayLastOutComment(1, 0, 0, 0, 0, 0); }, {1924}},
        {"last out, none, batting byte", {0}, [] { PBP_PlayLastOutComment(0, 0, 0, 1, 0, 0); }, {1939}},
        {"last out, none, flag", {0}, [] { PBP_PlayLastOutComment(0, 0, 0, 0, 1, 0); }, {1930}},
        {"preamble by side", {0}, [] { PBP_SubstitutionPreamble(3, 0, 4, 1); }, {2217}},
        {"preamble in the field", {1, 1}, [] { PBP_SubstitutionPreamble(3, 0, 4, 0); }, {2221}},
        {"collision kind 2", {0, 0}, [] { PBP_PlayCollisionComment(2); }, {9590, 9601}},
        {"derby tally of 2 in 2", {1, 1, 1}, [] { PBP_DerbyStats(1000, 2, 2, 0, 0); }, {0, 1080}},
        {"derby tally of 3 in 5", {1}, [] { PBP_DerbyStats(1000, 3, 5, 0, 0); }, {0, 860}},
        {"derby tally unchanged", {}, [] { PBP_DerbyStats(1000, 3, 5, 3, 5); }, {0}},
        {"derby pop-up", {0}, [] { PBP_DerbyHitNothingSpecial(0, 1, 0, 2, 1, 1); }, {7238}},
        {"derby opening at night", {0, 0}, [] { PBP_DerbyIntroPlay(2); },
         {7151, phrase(PBPG_DERBYINTRO2, 0), 0, phrase(PBPG_DERBYINTRO_AFTER, 0), 0}},
        {"sacrifice fly, drawn again", {22, 0}, [] { PBP_PrePitchSacFly(0); }, {7900}},
        {"move the runner, first inning", {}, [] { PBP_PrePitchMoveRunner(1, 9, 0, 0); }, {}},
        {"move the runner, drawn again", {5, 0}, [] { PBP_PrePitchMoveRunner(6, 9, 0, 2); }, {7995}},
        {"sacrifice bunt result 3", {1}, [] { PBP_PostPlaySacBunt(0, 1, 3, 0, 0); }, {7796}},
        {"single, half a direction", {2, 0, 1}, [] { PBP_PlaySingleOffensive(2, 1); },
         {phrase(PBPG_SINGLE2, 0), 0}},
        {"long home run of the visitors", {0}, [] { PBP_PlayHomerComment(1, 0, 450, 1); },
         {phrase(PBPG_HOMER_LONG, 0)}},
        {"shorter home run", {0}, [] { PBP_PlayHomerComment(1, 0, 350, 1); }, {phrase(PBPG_HOMER_LONG2, 0)}},
        {"double play, the pivot", {1}, [] { PBP_DoublePlayDetail(2, 1, 0, 0, 0); }, {9127}},
        {"double play, weighted", {14}, [] { PBP_DoublePlayDetail(4, 0, 4, 0, 0); }, {9116}},
        {"ground out kind 3", {0, 0}, [] { PBP_PlayGroundOut(3); },
         {phrase(PBPG_GROUNDOUT, 0), phrase(PBPG_GROUNDOUT3, 0)}},
        {"a player's own remark", {1}, [] { PBP_SpecialPlayerComment(801); }, {11315}},
        {"the next player's", {0}, [] { PBP_SpecialPlayerComment(802); }, {11316}},
        {"no remark of his own", {}, [] { PBP_SpecialPlayerComment(900); }, {}},
        {"the crowd of club 4", {0}, [] { PBP_StadiumCrowdComment(4, 1); },
         {0, phrase(PBPG_CROWD_CLUB1, p4), phrase(PBPG_CROWD_KIND1, 0), 0}},
        {"a recorded fact", {1, 3}, [] { PBP_SayPlayerFact(13, 0, 2); }, {9710}},
        {"a general fact", {0}, [] { PBP_SayPlayerFact(14, 1, 2); }, {phrase(PBPG_FACT_GENERAL11, 0)}},
        {"a nickname", {0, 5}, [] { PBP_NicknameGame(); }, {phrase(PBPG_NICK_LEADIN, 0), 0, 11744, 0}},
        {"a steal, no base", {0}, [] { PBP_ActiveStealComment(-1); }, {phrase(PBPG_STEAL_GENERAL, 0)}},
    };
    for (const CASE &c : cases)
        EXPECT_EQ(spoken(c.draws, c.event), c.ids) << c.what;
}

TEST_F(Builders, PitchComments)
{
    // The two readings of a 3-2 count are 12 apart, 798 and 810, as many as there are counts from
    // 0-0 to 3-2. The closing 100 replaces the 0 that an exhausted script would return. Rows with
    // no pitch call list one draw fewer, having no reading to choose.
    const CASE cases[] = {
        {"nothing to call", {}, [] { PBP_NonhitPlay(5, 6, 1, 0, 0, 0, 0, 0, 0, 0); }, {}},
        {"hit batter, the common call alone", {6}, [] { PBP_NonhitPlay(5, 6, 1, 0, 0, 1, 1, 0, 0, 0); },
         {13068, 0}},
        {"hit batter with a lead-in", {0, 0}, [] { PBP_NonhitPlay(5, 6, 1, 0, 0, 1, 1, 0, 0, 0); },
         {phrase(PBPG_HBP_LEADIN, 0), 13062, 0}},
        {"the count, first reading", {20, 1, 100}, [] { PBP_NonhitPlay(5, 6, 1, 0, 3, 2, 0, 0, 0, 0); },
         {798, 0}},
        {"the count, second reading", {20, 0, 100}, [] { PBP_NonhitPlay(5, 6, 1, 0, 3, 2, 0, 0, 0, 0); },
         {810, 0}},
        {"a pitch call", {0, 1, 100}, [] { PBP_NonhitPlay(5, 6, 2, 5, 1, 0, 0, 0, 0, 0); }, {450, 0}},
        {"pitch code 12 has no call", {0, 100}, [] { PBP_NonhitPlay(5, 6, 2, 12, 1, 0, 0, 0, 0, 0); }, {0}},
        {"pitch kind 9 has no call", {0, 100}, [] { PBP_NonhitPlay(5, 6, 9, 1, 1, 0, 0, 0, 0, 0); }, {0}},
        {"out of play, zone -4", {0}, [] { PBP_HitSpecificPitch(1, -4, 0, 0); }, {7121}},
        {"out of play, zone -1", {0}, [] { PBP_HitSpecificPitch(1, -1, 0, 0); }, {7120, 7104}},
        {"zone 9 takes the ten-zone table", {3}, [] { PBP_HitSpecificPitch(0, 9, 0, 0); }, {1420}},
        {"a zone past the tables", {}, [] { PBP_HitSpecificPitch(0, 12, 0, 0); }, {}},
        {"four-zone call", {2, 0}, [] { PBP_HitSpecificPitch(2, 1, 0, 1); }, {1584 + 4 * 1 + 0}},
        {"pitch kind colour", {0}, [] { PBP_HitSpecificPitchColor(8); }, {phrase(PBPG_PITCHKIND8, 0)}},
        {"pitch kind colour, no kind", {}, [] { PBP_HitSpecificPitchColor(0); }, {}},
    };
    for (const CASE &c : cases)
        EXPECT_EQ(spoken(c.draws, c.event), c.ids) << c.what;
}

TEST_F(Builders, SetPieces)
{
    gamestate.play.b[PLAY_CLUB + 0] = 0;
    // Score phrases take eleven places per club, one for each of 0 to 10 runs, with separate
    // tables for the first and second side. Club 1 has place 7, so its 5 runs are 2734 + 11 * 7 +
    // 5 = 2816. Club 30 keeps its own number, 11 * 30 = 330, while club 31 has no score phrase and
    // is passed over.
    const CASE cases[] = {
        {"final 3 to 5", {}, [] { PBP_PostGame(0, 1, 3, 5, 0, 0, 9); }, {2370, 2371 + 3, 2734 + 11 * 7 + 5}},
        {"final 12 to 3", {}, [] { PBP_PostGame(0, 1, 12, 3, 0, 0, 9); }, {2266, 2298 + 9}},
        {"the all-star sides have no score phrase", {}, [] { PBP_PostGame(31, 30, 1, 2, 0, 0, 3); },
         {2370, 2734 + 330 + 2}},
        {"a champion's final", {}, [] { PBP_PostGame(30, 1, 4, 2, 5, 0, 3); },
         {2370, 2371 + 330 + 4, 2734 + 77 + 2, 2365}},
        {"a quick start", {0}, [] { PBP_StartGameQuick(); }, {phrase(PBPG_QUICKSTART, 0)}},
        {"a fact alone", {0, 7, 0}, [] { PBP_HistoricalFactComment(); }, {12097}},
        {"a fact with both", {1, 0, 0, 1, 0}, [] { PBP_HistoricalFactComment(); }, {7562, 12090, 7531}},
        {"the weather of a clear day", {0}, [] { PBP_WeatherComment(0, 2); },
         {0, phrase(PBPG_WEATHER_CLEAR_CALM, 0), 0}},
        {"a crowd of no kind", {}, [] { PBP_StadiumCrowdComment(3, 2); }, {0}},
    };
    for (const CASE &c : cases)
        EXPECT_EQ(spoken(c.draws, c.event), c.ids) << c.what;
    // Special teams in an exhibition get the all-star game's phrase.
    std::vector<int> start = spoken({0, 0}, [] { PBP_StartGame(0, 0, 1, 0, 0, 30, 31, 0, 0, 0); });
    // ASSERT_GE leaves the test when the list is too short, so the indexing below cannot run past
    // its end. The opening phrase, start[0], is left unchecked.
    ASSERT_GE(start.size(), 4u);
    EXPECT_EQ(start[1], 15);
    // The first and second club are named from different tables, 33 entries apart, and both
    // special clubs are added by their own number.
    EXPECT_EQ(start[2], 3233 + 30);
    EXPECT_EQ(start[3], 3266 + 31);
    // A nine-inning game tied after the home ninth opens with the extra
    // innings' phrase.
    std::vector<int> tied = spoken({0}, [] {
        // Inning 9 of 9 is complete at 3 to 3 with the extra flag set. The tie phrase is indexed
        // by the runs of either side, hence 1972 + 3.
        PBP_PlayAfterInningComment(9, 9, 1, 0, 1, 0, 0, 3, 3, 1, 0, 0, 0, 0, 2, 0, 0);
    });
    ASSERT_GE(tied.size(), 2u);
    EXPECT_EQ(tied[0], 7201);
    EXPECT_EQ(tied[1], 1972 + 3);
    // A one-run lead after a complete inning is told by the leading club.
    std::vector<int> ahead = spoken({0, 0, 1}, [] {
        // After four of nine innings club 0 leads club 1 by 3 to 2. The phrase is indexed by the
        // leader's place, which is 0 for club 0.
        PBP_PlayAfterInningComment(4, 9, 1, 0, 1, 0, 0, 3, 2, 0, 0, 0, 0, 0, 2, 0, 0);
    });
    ASSERT_GE(ahead.size(), 2u);
    EXPECT_EQ(ahead[1], 2073 + 0);
}

TEST_F(Builders, NamesAndNumbers)
{
    // Pairs of player number and expected name phrase, set at the edges of the ranges. Numbers 1
    // to 825 are their own name, and 1000 to 1034 continue from 826, so 1034 gives 1034 - 174 =
    // 860. Numbers in the gap, past the end, zero or negative give 0, meaning no name.
    const int names[][2] = {{1, 1}, {825, 825}, {826, 0}, {900, 0}, {999, 0}, {1000, 826},
                            {1034, 860}, {1035, 0}, {0, 0}, {-5, 0}};
    for (const int *n : names)
        EXPECT_EQ(PBP_PlayerNamePhrase(n[0]), n[1]) << n[0];
    for (int park : {12, 14, 25, 30, -1})
        EXPECT_EQ(PBP_StadiumInfoCount(park), 0) << park;
    // The triangular tables give every entry once.
    std::vector<int> seen(119, 0), scores(45, 0);
    // At-bats of 1 to 14 have 2 to 15 possible hit counts, 119 pairs in all. With as many pairs as
    // slots, 119 ones prove that no two pairs share an entry and none is left out.
    for (int a = 1; a <= 14; a++)
        for (int h = 0; h <= a; h++)
            seen[PBP_HitsInAtBats(0, h, a)]++;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 119);
    // More hits than at-bats, and at-bats beyond 14, must give -1 rather than a neighbouring
    // entry.
    EXPECT_EQ(PBP_HitsInAtBats(0, 3, 2), -1);
    EXPECT_EQ(PBP_HitsInAtBats(0, 0, 15), -1);
    // The pairs number 9 + 8 + ... + 1 = 45. Entries run by the low score and then the high one: 3
    // to 5 comes after 9 + 8 + 1 others, so it is entry 18, and 9 to 10 is entry 44. That matches
    // phrases 3193 and 3219 in PlayCalls, 26 apart.
    for (int low = 1; low <= 10; low++)
        for (int high = low + 1; high <= 10; high++)
            scores[PBP_ScoreEntry(low, high)]++;
    EXPECT_EQ(std::count(scores.begin(), scores.end(), 1), 45);
}

TEST_F(Builders, SituationsReadLeadsAsALeastAndAGreatest)
{
    // This test does not go through spoken(), so it has to clear the memory of recent situations
    // itself, or earlier picks could shift the numbers.
    PBP_ResetSituationMemory();
    PBPSITUATIONSTRUCT s{3, 0, 0, 0, 0, 0, 5};
    // Three runs and a lead of 4 to 12: the ninth row, numbers 10 to 12.
    for (int want : {10, 11, 12}) {
        // The draw is 0 each time, yet the result moves on from 10 to 11 to 12, because numbers
        // already given are remembered and left out of the choice. The memory must therefore not
        // be reset inside this loop.
        script = {0};
        EXPECT_EQ(PBP_PickSituationFrom(&s), want);
    }
    script = {0};
    EXPECT_EQ(PBP_PickSituationFrom(&s), -1) << "all three recent, no other row";
    // Same three runs but no lead, which matches a different row. That row's numbers are not among
    // the recent ones, so a pick succeeds although the memory still holds 10 to 12.
    PBPSITUATIONSTRUCT close{3, 0, 0, 0, 0, 0, 0};
    script = {1};
    EXPECT_EQ(PBP_PickSituationFrom(&close), 14);
    // With no runs and no lead no row applies, and -1 comes back for want of a match, not because
    // of recent picks.
    PBPSITUATIONSTRUCT quiet{0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(PBP_PickSituationFrom(&quiet), -1);
}

} // namespace

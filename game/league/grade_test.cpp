// Player grades: every sub-score's ladder at its steps, the playing-time
// corrections, the pitcher and hitter rules, which statistics a grade rests
// on by day and flow, stored grades, the draft pool and team totals.
#include <cstring>
#include <functional>
#include <string>

#include "game/league/grade.h"
#include "game/league/gradetest.h"

using Grades = SeasonLeagueTest;

namespace {

// Checks player grades from the single sub-score up to the club total, against a fixture league
// that starts in the season flow. The sub-score tests run tables of cases through expectsubscores,
// which builds throwaway records and never touches the league. The later tests store records or
// ratings in the league, then read grades back by row and slot. What a grade rests on also depends
// on shared state (the flow, the date and the stored-grade flag), so a test sets what it relies on
// before asking for a grade.
typedef std::function<int(const BATSTATSTRUCT *, const PITCHSTATSTRUCT *, int a, int last)> SUBSCORE;

// These wrappers give the sub-scores one signature, so a single table can mix batting and pitching
// cases. Each drops the arguments its sub-score does not take; only those that pass last on can
// show a playing-time correction.
const SUBSCORE homeruns = [](const BATSTATSTRUCT *b, const PITCHSTATSTRUCT *, int a, int) {
    return GRADE_ScoreHomeRuns(b, a);
};
const SUBSCORE average = [](const BATSTATSTRUCT *b, const PITCHSTATSTRUCT *, int a, int last) {
    return GRADE_ScoreAverage(b, a, last);
};
const SUBSCORE runsbattedin = [](const BATSTATSTRUCT *b, const PITCHSTATSTRUCT *, int a, int) {
    return GRADE_ScoreRunsBattedIn(b, a);
};
const SUBSCORE triplessteals = [](const BATSTATSTRUCT *b, const PITCHSTATSTRUCT *, int a, int) {
    return GRADE_ScoreTriplesSteals(b, a);
};
const SUBSCORE strikeoutratio = [](const BATSTATSTRUCT *b, const PITCHSTATSTRUCT *, int a, int) {
    return GRADE_ScoreStrikeoutRatio(b, a);
};
const SUBSCORE wins = [](const BATSTATSTRUCT *, const PITCHSTATSTRUCT *p, int a, int) { return GRADE_ScoreWins(p, a); };
const SUBSCORE saves = [](const BATSTATSTRUCT *, const PITCHSTATSTRUCT *p, int a, int) {
    return GRADE_ScoreSaves(p, a);
};
const SUBSCORE outs = [](const BATSTATSTRUCT *, const PITCHSTATSTRUCT *p, int a, int) { return GRADE_ScoreOuts(p, a); };
const SUBSCORE baserunners = [](const BATSTATSTRUCT *, const PITCHSTATSTRUCT *p, int a, int last) {
    return GRADE_ScoreBaserunners(p, a, last);
};
const SUBSCORE control = [](const BATSTATSTRUCT *, const PITCHSTATSTRUCT *p, int a, int last) {
    return GRADE_ScoreControl(p, a, last);
};
const SUBSCORE strikeouts = [](const BATSTATSTRUCT *, const PITCHSTATSTRUCT *p, int a, int last) {
    return GRADE_ScoreStrikeouts(p, a, last);
};

// The stats are pairs of a statistic code and its value, and a is the number of 30-day stretches
// that scales the thresholds. The score is held by reference, so it has to name a SUBSCORE that
// outlives the table, as the constants above do.
struct SUBCASE {
    const char *name;
    const SUBSCORE &score;
    STATLIST stats;
    int a, last, expected;
};

// Builds fresh records for each case, so nothing carries over from one to the next. A mismatch is
// reported under the case's name and the remaining cases still run.
void expectsubscores(std::initializer_list<SUBCASE> cases)
{
    for (const SUBCASE &c : cases) {
        // Both records come from the same list, because a case does not say which kind its
        // sub-score reads; the wrapper ignores the other one.
        BATSTATSTRUCT b = battingwith(c.stats);
        PITCHSTATSTRUCT p = pitchingwith(c.stats);
        EXPECT_EQ(c.score(&b, &p, c.a, c.last), c.expected) << c.name;
    }
}

// A pitcher whose six sub-scores are all 50 over two stretches (a = 2):
// 6 wins, 11 saves, 231 outs (77 innings), 20 hits, 1 hit batter and 70
// strikeouts against.
const STATLIST ACEPITCHER = {{47, 6}, {49, 11}, {54, 231}, {2, 20}, {8, 1}, {17, 70}};
// A hitter whose five sub-scores are all 50 with a = 2: 15 home runs and 55
// singles in 200 at bats, 43 runs batted in, 27 steals, 9 strikeouts.
const STATLIST ACEHITTER = {{1, 200}, {2, 55}, {5, 15}, {11, 43}, {13, 27}, {17, 9}};

} // namespace

// Many cases sit in pairs on either side of a step, so a threshold off by one, or a >= in place of
// a >, changes an expected value.
TEST_F(Grades, EveryLadderStepsByFiveUntilAThresholdIsBeaten)
{
    // No correction outside the season flow for this season's records.
    FEFLOWLIST = exhibitionflow;
    // Home runs are compared at ten times their count: with a = 6, 3 of them make 30 and miss the
    // lowest threshold, while 42 make 420 and miss the top one that 430 beats. Baserunners go the
    // other way, fewer being better: 300 outs are 100 innings, so 100 runners still score 50 and
    // 101 score 45. Two outs make no whole inning, and the expected low score there also shows
    // that nothing is divided by zero.
    expectsubscores({
        {"no home runs: all eight passed over", homeruns, {}, 6, 0, 10},
        {"3 home runs: 30 is not above 30", homeruns, {{5, 3}}, 6, 0, 10},
        {"4 home runs", homeruns, {{5, 4}}, 6, 0, 15},
        {"30 home runs over a season", homeruns, {{5, 30}}, 6, 0, 35},
        {"42 home runs", homeruns, {{5, 42}}, 6, 0, 45},
        {"43 home runs", homeruns, {{5, 43}}, 6, 0, 50},
        {"no at bats", average, {{2, 5}}, 6, 0, 5},
        {".340", average, {{1, 1000}, {2, 340}}, 6, 0, 50},
        {".339", average, {{1, 1000}, {2, 339}}, 6, 0, 45},
        {".180", average, {{1, 1000}, {2, 180}}, 6, 0, 10},
        {".179: all nine passed over", average, {{1, 1000}, {2, 179}}, 6, 0, 5},
        {"no runs batted in", runsbattedin, {}, 6, 0, 10},
        {"10 runs batted in", runsbattedin, {{11, 10}}, 6, 0, 15},
        {"126 runs batted in", runsbattedin, {{11, 126}}, 6, 0, 45},
        {"127 runs batted in", runsbattedin, {{11, 127}}, 6, 0, 50},
        {"no triples or steals", triplessteals, {}, 6, 0, 5},
        {"one triple beats only 0", triplessteals, {{4, 1}}, 6, 0, 10},
        {"78 steals", triplessteals, {{13, 78}}, 6, 0, 45},
        {"30 triples and 49 steals", triplessteals, {{4, 30}, {13, 49}}, 6, 0, 50},
        {"no strikeouts in 500 at bats", strikeoutratio, {{1, 500}}, 6, 0, 5},
        {"600 at bats, 28 strikeouts", strikeoutratio, {{1, 600}, {17, 28}}, 6, 0, 50},
        {"600 at bats, 30 strikeouts", strikeoutratio, {{1, 600}, {17, 30}}, 6, 0, 45},
        {"100 at bats scaled by 100/192", strikeoutratio, {{1, 100}, {17, 4}}, 6, 0, 35},
        {"222 at bats is still scaled", strikeoutratio, {{1, 222}, {17, 1}}, 6, 0, 50},
        {"one strikeout an at bat", strikeoutratio, {{1, 223}, {17, 223}}, 6, 0, 5},
        {"no wins", wins, {}, 2, 0, 5},
        {"one win beats 10 a", wins, {{47, 1}}, 2, 0, 15},
        {"5 wins beat 30 a", wins, {{47, 5}}, 2, 0, 40},
        {"6 wins", wins, {{47, 6}}, 2, 0, 50},
        {"no saves: all eight passed over", saves, {}, 2, 0, 10},
        {"one save", saves, {{49, 1}}, 2, 0, 20},
        {"10 saves", saves, {{49, 10}}, 2, 0, 45},
        {"11 saves", saves, {{49, 11}}, 2, 0, 50},
        {"no outs", outs, {}, 2, 0, 10},
        {"81 outs", outs, {{54, 81}}, 2, 0, 15},
        {"230 outs", outs, {{54, 230}}, 2, 0, 45},
        {"231 outs", outs, {{54, 231}}, 2, 0, 50},
        {"2 outs is no inning", baserunners, {{54, 2}, {6, 1}}, 2, 0, 5},
        {"one a inning", baserunners, {{54, 300}, {2, 50}, {6, 50}}, 2, 0, 50},
        {"101 a hundred innings", baserunners, {{54, 300}, {2, 50}, {6, 51}}, 2, 0, 45},
        {"180 a hundred innings", baserunners, {{54, 300}, {6, 180}}, 2, 0, 10},
        {"181 a hundred innings", baserunners, {{54, 300}, {6, 181}}, 2, 0, 5},
        {"nobody walked or hit", control, {{54, 2046}}, 2, 0, 5},
        {"a walk in 2 outs", control, {{54, 2}, {6, 1}}, 2, 0, 10},
        {"a hit batter in 2 outs", control, {{54, 2}, {8, 1}}, 2, 0, 10},
        {"15 walks in 100 innings", control, {{54, 300}, {6, 15}}, 2, 0, 50},
        {"16 walks in 100 innings", control, {{54, 300}, {6, 16}}, 2, 0, 45},
        {"2 outs", strikeouts, {{54, 2}, {17, 10}}, 2, 0, 5},
        {"90 in 100 innings", strikeouts, {{54, 300}, {17, 90}}, 2, 0, 50},
        {"89 in 100 innings", strikeouts, {{54, 300}, {17, 89}}, 2, 0, 45},
        {"28 in 100 innings", strikeouts, {{54, 300}, {17, 28}}, 2, 0, 5},
    });
}

// The corrected averages match the ladder score times at bats over 390, taken up to the next
// multiple of 5: 50 x 420 / 390 is 53.8 and gives 55, 50 x 449 / 390 is 57.6 and gives 60, and 40
// x 195 / 390 gives 20. At 450 at bats the ladder score stands. Pitching scores are capped at 20
// instead, up to 15 innings (45 outs), and a score already below the cap is not raised to it.
TEST_F(Grades, PlayingTimeCorrections)
{
    // Last season's record, or this season's in the season flow, in games
    // of eight innings or more.
    expectsubscores({
        {".357 in 420 at bats rises", average, {{1, 420}, {2, 150}}, 6, 1, 55},
        {".356 in 449 at bats reaches 60", average, {{1, 449}, {2, 160}}, 6, 1, 60},
        {".428 in 7 at bats", average, {{1, 7}, {2, 3}}, 6, 1, 5},
        {".300 in 390 at bats is kept", average, {{1, 390}, {2, 117}}, 6, 1, 40},
        {".302 in 195 at bats halves", average, {{1, 195}, {2, 59}}, 6, 1, 20},
        {".333 in 450 at bats is not corrected", average, {{1, 450}, {2, 150}}, 6, 1, 45},
        {"this season in the season flow", average, {{1, 420}, {2, 150}}, 6, 0, 55},
        {"15 innings cap the baserunners", baserunners, {{54, 45}, {2, 10}, {6, 5}}, 2, 1, 20},
        {"16 innings do not", baserunners, {{54, 48}, {2, 10}, {6, 6}}, 2, 1, 50},
        {"a low score stays", baserunners, {{54, 45}, {2, 30}}, 2, 1, 5},
        {"15 innings cap the control", control, {{54, 45}, {6, 1}}, 2, 1, 20},
        {"15 innings cap the strikeouts", strikeouts, {{54, 45}, {17, 20}}, 2, 1, 20},
    });
    // Only the flow changes here: the record of 150 hits in 420 at bats that scored 55 as this
    // season's falls back to the ladder's 50, while as last season's it keeps its 55.
    FEFLOWLIST = exhibitionflow;
    expectsubscores({
        {"this season outside the season flow", average, {{1, 420}, {2, 150}}, 6, 0, 50},
        {"last season in any flow", average, {{1, 420}, {2, 150}}, 6, 1, 55},
        {"no cap outside the season flow", baserunners, {{54, 45}, {2, 10}, {6, 5}}, 2, 0, 50},
    });
    // The last argument makes the games seven innings long. The flow is still the exhibition one,
    // so the cases pass last = 1, which was corrected above; the plain 50 can then only come from
    // the shorter games.
    setdate(1, 180, 162, 7);
    expectsubscores({
        {"seven-inning games", average, {{1, 420}, {2, 150}}, 6, 1, 50},
        {"seven-inning games, pitching", strikeouts, {{54, 45}, {17, 20}}, 2, 1, 50},
    });
}

TEST_F(Grades, PitcherAndHitterRules)
{
    // Day 31 is the first on which a season grade rests on this season's record, so the records
    // stored below count.
    setdate(31, 180);
    int pitcher = findslot(4, true), hitter = findslot(4, false);
    // One sub-score counts twice, which is why six are divided by 7 and the hitter's five by 6. In
    // whole numbers 45 / 7 is 6, a grade of 56, and the hitter's 45 / 6 is 7, a grade of 57. No
    // sub-score reaches 45, so neither gets the bonus.
    EXPECT_EQ(GRADE_PitcherScore(4, pitcher), (5 + 10 + 10 + 5 + 5 + 2 * 5) / 7) << "an empty season";
    EXPECT_EQ(GRADE_PlayerGrade(4, pitcher), 56);
    EXPECT_EQ(GRADE_PlayerGrade(4, hitter), 50 + (2 * 10 + 5 + 10 + 5 + 5) / 6);

    // Every sub-score 50: 350 / 7 + 5 = 55, a grade of 105; the hitter's
    // 300 / 6 + 5 as well.
    PITCHSTATSTRUCT p = pitchingwith(ACEPITCHER);
    LEAGUE_StorePitchingRecord(4, pitcher, &p);
    BATSTATSTRUCT b = battingwith(ACEHITTER);
    LEAGUE_StoreBattingRecord(4, hitter, &b);
    EXPECT_EQ(GRADE_PitcherScore(4, pitcher), 55);
    EXPECT_EQ(GRADE_PlayerGrade(4, pitcher), 105);
    EXPECT_EQ(GRADE_HitterScore(4, hitter), 55);
    EXPECT_EQ(GRADE_PlayerGrade(4, hitter), 105);

    // The bonus comes for any one sub-score of 45 or more: the saves alone
    // (50) add 5 to 85 / 7.
    PITCHSTATSTRUCT closer = pitchingwith({{49, 11}});
    // Replaces the record stored above. 85 / 7 is 12 and the bonus makes it 17. The bonus is added
    // once however many sub-scores earn it: six of 50 also gained just 5.
    LEAGUE_StorePitchingRecord(4, pitcher, &closer);
    EXPECT_EQ(GRADE_PitcherScore(4, pitcher), (5 + 50 + 10 + 5 + 5 + 2 * 5) / 7 + 5);
}

TEST_F(Grades, StatisticsByDayAndFlow)
{
    // Created players: a hitter rated 50 everywhere (400 / 16 = 25) and a
    // pitcher rated 60 with arm ratings of 70 ((8 x 60 + 140) / 20 = 31),
    // each with a season record that grades 105 over two stretches.
    makecreated(0, POS_1B);
    makecreated(1, POS_P);
    for (int field : {15, 16, 17, 19, 20, 21, 22, 23})
        PLAYERDB_SetCardField(&league->createdcards[0], field, 50);
    PLAYERDB_SetCardField(&league->createdcards[1], 19, 70);
    PLAYERDB_SetCardField(&league->createdcards[1], 20, 70);
    // These are pitcher rating codes, not statistic codes, where 54 stands for outs. The eight
    // ratings of 60 and the two of 70 sum to 620; 620 / 20 is 31, so the grade is 81.
    for (int code = 54; code <= 61; code++)
        PLAYERDB_SetPitcherField(&league->createdratings[1], code, 60);
    BATSTATSTRUCT b = battingwith(ACEHITTER);
    LEAGUE_StoreBattingRecord(ROW_CREATED, 0, &b);
    PITCHSTATSTRUCT p = pitchingwith(ACEPITCHER);
    LEAGUE_StorePitchingRecord(ROW_CREATED, 1, &p);

    // A file player on day 30 rests on last season: his season record does
    // not move his grade until day 31.
    int hitter = findslot(7, false);
    setdate(30, 180);
    // Taken before the new record is stored. Taken afterwards, it would already include any wrong
    // influence of that record, and the day 30 check below would compare the grade with itself.
    int lastseason = GRADE_PlayerGrade(7, hitter);
    BATSTATSTRUCT ace = battingwith(ACEHITTER);
    LEAGUE_StoreBattingRecord(7, hitter, &ace);

    // The second and third cases share day 31 and differ only in the flow, and the first two share
    // the flow and differ only in the day, so each condition is tested by itself.
    const struct {
        const char *name;
        const int32_t *flow;
        int day;
        int created0, created1, file;
    } cases[] = {
        {"season", seasonflow, 30, 75, 81, lastseason},
        {"season", seasonflow, 31, 105, 105, 105},
        {"exhibition", exhibitionflow, 31, 75, 81, lastseason},
        {"series", seriesflow, 59, 75, 81, lastseason},
        {"exhibition", exhibitionflow, 1, 75, 81, lastseason},
    };
    // Flow and date are both set on every pass, so no case depends on the one before it.
    for (const auto &c : cases) {
        FEFLOWLIST = c.flow;
        setdate(c.day, 180);
        std::string where = std::string(c.name) + " day " + std::to_string(c.day);
        EXPECT_EQ(GRADE_PlayerGrade(ROW_CREATED, 0), c.created0) << where;
        EXPECT_EQ(GRADE_PlayerGrade(ROW_CREATED, 1), c.created1) << where;
        EXPECT_EQ(GRADE_PlayerGrade(7, hitter), c.file) << where;
    }
}

TEST_F(Grades, StoredGradesEarlyLateAndTheMeanBetween)
{
    // Where each row keeps its grades: rows 33 to 35 follow row 29; the
    // all-star and dream-team rows keep none and read 0.
    const struct {
        // The index is row x 25 + slot, with rows 33 to 35 moved down by three: row 35, slot 24 is
        // 32 x 25 + 24 = 824. An index of -1 means the write must be ignored. Slot 25 of row 0
        // matters most, since unchecked it would land on row 1, slot 0.
        int row, slot, index;
    } places[] = {{0, 0, 0}, {1, 3, 28}, {29, 24, 749}, {33, 0, 750}, {35, 24, 824}, {30, 0, -1}, {32, 24, -1},
                  {0, 25, -1}, {36, 0, -1}, {-1, 0, -1}};
    for (const auto &p : places) {
        // Cleared for each place, so that the scan of all 825 bytes finds a stray write as well as
        // a missing one.
        memset(league->grades, 0, sizeof league->grades);
        GRADE_SetStoredGrade(p.row, p.slot, 0x1C8); // the low 8 bits: 200
        for (int i = 0; i < 825; i++)
            ASSERT_EQ(league->grades[i], i == p.index ? 200 : 0) << "row " << p.row << " slot " << p.slot;
        EXPECT_EQ(GRADE_GetStoredGrade(p.row, p.slot), p.index >= 0 ? 200 : 0);
    }

    // A created hitter graded 75 from his ratings outside the season flow.
    makecreated(0, POS_1B);
    for (int field : {15, 16, 17, 19, 20, 21, 22, 23})
        PLAYERDB_SetCardField(&league->createdcards[0], field, 50);
    FEFLOWLIST = exhibitionflow;
    // 70 differs from the computed 75, so the result tells which was used: 70 is the stored grade,
    // 75 the computed one and 72 their mean, 145 / 2 in whole numbers.
    GRADE_SetStoredGrade(ROW_CREATED, 0, 70);
    // With the flag set, the stored grade holds through day 30, the mean from day 31 to the day
    // before the last, and the stored grade again on the last day. With the flag clear the grade
    // is computed, even on the last day.
    const struct {
        int stored, day, days, grade;
    } cases[] = {
        {0, 31, 60, 75},  {1, 1, 60, 70},   {1, 30, 60, 70},  {1, 31, 60, 72},
        {1, 59, 60, 72},  {1, 60, 60, 70},  {0, 60, 60, 75},
    };
    for (const auto &c : cases) {
        gamesettings.gradeoption = static_cast<uint8_t>(c.stored);
        setdate(c.day, c.days);
        EXPECT_EQ(GRADE_PlayerGrade(ROW_CREATED, 0), c.grade) << "flag " << c.stored << " day " << c.day;
    }

    // The all-star rows keep no grades of their own: theirs are computed,
    // never another row's stored ones.
    gamesettings.gradeoption = 1;
    setdate(10, 60);
    // Fills the table with a recognisable value, on a day when the set flag makes kept rows use
    // their stored grade, so a borrowed one would show up as 7.
    memset(league->grades, 7, sizeof league->grades);
    int star = findslot(ROW_ALLSTAR1, false);
    gamesettings.gradeoption = 0;
    int computed = GRADE_PlayerGrade(ROW_ALLSTAR1, star);
    gamesettings.gradeoption = 1;
    EXPECT_EQ(GRADE_PlayerGrade(ROW_ALLSTAR1, star), computed);
    // Without this, a computed grade of 7 would let the check above pass even if the table had
    // been read.
    EXPECT_NE(computed, 7);
    // The stored byte for this slot is 7 as well, so the 0 shows that an empty slot is settled
    // before the table counts.
    EXPECT_EQ(GRADE_PlayerGrade(ROW_CREATED, 5), 0) << "an empty slot";
}

TEST_F(Grades, SnapshotStoresEveryKeptRow)
{
    setdate(10, 60);
    memset(league->grades, 0, sizeof league->grades);
    GRADE_Snapshot();
    // The skipped rows 30 to 32 have no place in the table and read 0, though their players can
    // have a computed grade.
    for (int row = 0; row < LEAGUE_ROWS; row++) {
        if (row >= LEAGUE_CLUBS && row < ROW_FREEAGENTS1)
            continue;
        for (int slot = 0; slot < LEAGUE_SLOTS; slot++)
            ASSERT_EQ(GRADE_GetStoredGrade(row, slot), GRADE_PlayerGrade(row, slot) & 0xFF)
                << "row " << row << " slot " << slot;
    }
    // The loop above would also pass if both sides were 0 throughout; this shows that real grades
    // were stored.
    EXPECT_GT(GRADE_GetStoredGrade(0, 0), 0);

    // With the flag set at the season's end a grade is the stored one, so a
    // second snapshot stores the same bytes again.
    static uint8_t before[825];
    memcpy(before, league->grades, sizeof before);
    gamesettings.gradeoption = 1;
    // On the last day the snapshot reads the very table it writes. That works because a slot's
    // grade comes from its own byte and goes back to the same place.
    setdate(60, 60);
    GRADE_Snapshot();
    EXPECT_EQ(memcmp(before, league->grades, sizeof before), 0);
}

TEST_F(Grades, DraftPoolRemovalAndTeamTotals)
{
    setdate(40, 180);
    // One of club 2's built-in players has moved to the free agents.
    int moved = PLAYERDB_DefaultRosterPlayer(2, 6);
    // Changes where two players stand but not the built-in rosters, so the pool must still list
    // the moved player under club 2, with his new row.
    LEAGUE_SwapRosterPlayers(2, 6, ROW_FREEAGENTS1, 0);

    static DRAFTPOOLSTRUCT pool;
    // Filled with junk so that the collection has to set the count and the entries itself and
    // cannot lean on a zeroed pool.
    memset(&pool, 0xAB, sizeof pool);
    GRADE_CollectPlayerGrades(&pool);
    ASSERT_EQ(pool.count, 750);
    // Entries follow the built-in order, i = 25 t + n, while their row and slot say where the
    // player stands now. Club 2's player 6 is therefore entry 56, wherever he has gone.
    for (int t = 0, i = 0; t < LEAGUE_CLUBS; t++)
        for (int n = 0; n < LEAGUE_SLOTS; n++, i++) {
            ASSERT_EQ(LEAGUE_GetRosterPlayer(pool.rows[i], pool.slots[i]), PLAYERDB_DefaultRosterPlayer(t, n))
                << "entry " << i;
            ASSERT_EQ(pool.grades[i], GRADE_PlayerGrade(pool.rows[i], pool.slots[i])) << "entry " << i;
        }
    EXPECT_EQ(pool.rows[2 * 25 + 6], ROW_FREEAGENTS1);
    EXPECT_EQ(LEAGUE_GetRosterPlayer(ROW_FREEAGENTS1, pool.slots[56]), moved);

    // Removing shifts the later entries up and clears the freed place.
    static DRAFTPOOLSTRUCT full;
    // Keeps the pool as collected, to compare with after the removal. With entry 10 gone, old
    // entry 11 stands at 10 and old entry 749 at 748.
    full = pool;
    GRADE_RemoveFromTable(&pool, pool.rows[10], pool.slots[10]);
    ASSERT_EQ(pool.count, 749);
    EXPECT_EQ(pool.rows[9], full.rows[9]);
    EXPECT_EQ(pool.slots[10], full.slots[11]);
    EXPECT_EQ(pool.grades[748], full.grades[749]);
    EXPECT_EQ(pool.rows[749], 0);
    EXPECT_EQ(pool.slots[749], 0);
    EXPECT_EQ(pool.grades[749], 0);
    static DRAFTPOOLSTRUCT removed;
    // Neither call below has an entry to find: the first names a created slot, which the pool
    // never held, the second the player already removed. The comparison covers the whole struct,
    // so the count and the cleared last place must stay as they are too.
    removed = pool;
    GRADE_RemoveFromTable(&pool, ROW_CREATED, 3);
    GRADE_RemoveFromTable(&pool, full.rows[10], full.slots[10]);
    EXPECT_EQ(memcmp(&removed, &pool, sizeof pool), 0) << "nothing to remove";
    // An empty pool must keep its count at 0 rather than fall to -1.
    DRAFTPOOLSTRUCT empty = {};
    GRADE_RemoveFromTable(&empty, 0, 0);
    EXPECT_EQ(empty.count, 0);

    // A built-in player who stands on no row any more is left out, not
    // entered at row 0, slot 0 in another's name.
    int32_t list[LEAGUE_SLOTS];
    // Puts club 9's roster back without its last player, who then stands on no row.
    for (int slot = 0; slot < LEAGUE_SLOTS; slot++)
        list[slot] = slot < 24 ? LEAGUE_GetRosterPlayer(9, slot) : -1;
    LEAGUE_SetRoster(list, 9);
    // Collecting starts over, so the entry removed earlier is back. The 749 below is 750 less the
    // player without a row, not a count left from the removal.
    GRADE_CollectPlayerGrades(&pool);
    ASSERT_EQ(pool.count, 749);
    // Entry 248 is club 9's last remaining player. The missing one leaves no gap, so entry 249
    // already belongs to club 10.
    EXPECT_EQ(pool.rows[9 * 25 + 23], 9);
    EXPECT_EQ(pool.slots[9 * 25 + 23], 23);
    EXPECT_EQ(pool.rows[9 * 25 + 24], 10) << "club 10's first player follows";
    EXPECT_EQ(pool.slots[9 * 25 + 24], 0);

    // An empty season from day 31: pitchers grade 56 and hitters 57.
    int pitchers = 0, count = LEAGUE_CountRoster(3);
    for (int slot = 0; slot < count; slot++) {
        PLAYERCARDSTRUCT card = {};
        LEAGUE_GetPlayerCard(3, slot, &card);
        pitchers += PLAYERDB_CardField(&card, CARD_POSITION) == POS_P;
    }
    ASSERT_GT(pitchers, 0);
    // 56 is 50 + 45 / 7 and 57 is 50 + 45 / 6, as for the empty season above. With 10 pitchers
    // among 25 players the total would be 560 + 855 = 1415.
    EXPECT_EQ(GRADE_TeamTotal(3), 56 * pitchers + 57 * (count - pitchers));
    EXPECT_EQ(GRADE_TeamTotal(ROW_CREATED), 0);
}

// The 34 situational splits and their complements over plate appearances of
// a game of the game-state block's layout.
#include <functional>
#include <initializer_list>
#include <string>

#include "game/league/statstest.h"

namespace {

// Packs a set of split numbers into one word, bit n for split n. The 64-bit one is needed because
// splits 32 and 33 do not fit in 32 bits.
uint64_t mask(std::initializer_list<int> splits)
{
    uint64_t m = 0;
    for (int s : splits)
        m |= 1ull << s;
    return m;
}

// Splits true in the fixture's starting state (top of the first of nine, no
// runners, 0-0, tied, grass, night, before the all-star game, the starters
// pitching) besides the three overall rows.
const uint64_t QUIET = mask({0, 14, 20, 5, 25, 8, 17, 28, 10, 30, 12, 32, 13, 19, 33, 15});
// Night and a right-handed batter. Splits 1, 3, 16 and 23 are in neither set: with no batter and
// no pitcher, both the split and its complement are false.
const uint64_t QUIETCOMPLEMENTS = mask({9, 18, 29, 21});

} // namespace

using StatsSplits = StatsGameTest;

// Each case changes the starting state and lists all splits and complements that should then hold;
// every other one must be 0. The cached flags are then checked against the same list, which also
// tests the table of shared answers in STATS_EvaluateSplits.
TEST_F(StatsSplits, EverySplitAndComplementOverPlayStates)
{
    struct CASE {
        const char *name;
        std::function<void(StatsSplits *, STATSFIXTURE *)> set;
        // Listed separately because a complement is not simply the opposite: some splits have
        // none, and some states satisfy neither side.
        uint64_t predicates, complements;
    };
    const CASE cases[] = {
        {"nobody at the plate yet", [](StatsSplits *, STATSFIXTURE *) {}, QUIET, QUIETCOMPLEMENTS},
        {"home batting in the seventh, tied, against a left-hander in his start, runner on second, "
         "one out, 2-2; turf, clear day, after the all-star game",
         [](StatsSplits *t, STATSFIXTURE *g) {
             t->atbat(0);
             // The pitcher faced is slot 1 of side 1, so his card decides split 1.
             PLAYERDB_SetCardField(&t->card(1, 1), CARD_THROWS, 1);
             g->runners[2] = t->actor(1, 7);
             g->play[PLAY_OUTS] = 1;
             g->play[PLAY_BALLS] = g->play[PLAY_STRIKES] = 2;
             // 9 * 2 / 3 = 6, so the seventh is late and no longer early.
             g->play[PLAY_INNING] = 7;
             g->runs[0] = g->runs[1] = 4;
             g->park = 2;
             gamesettings.sky = 2;
             gamesettings.allstar = 1;
             g->play[PLAY_BATTERLEFT] = 1;
             // Starter and current pitcher are compared for the fielding side, here side 1.
             g->play[PLAY_PITCHER + 1] = g->play[PLAY_STARTER + 1] = 1;
         },
         mask({0, 14, 20, 1, 2, 22, 3, 6, 26, 9, 18, 29, 11, 31, 15, 21}),
         mask({5, 25, 8, 17, 28, 12, 32, 13, 19, 33, 16, 23})},
        {"visitors batting in the ninth with the bases loaded, two out, 0-0, home up by four, a "
         "right-hander in relief; unknown park, overcast night, all-star byte 2",
         [](StatsSplits *t, STATSFIXTURE *g) {
             t->atbat(1);
             g->runners[1] = t->actor(0, 2);
             g->runners[2] = t->actor(0, 3);
             g->runners[3] = t->actor(0, 4);
             g->play[PLAY_OUTS] = 2;
             g->play[PLAY_INNING] = 9;
             // A lead of four is one too many for a close score, so split 6 fails although the
             // ninth is late.
             g->runs[0] = 5;
             g->runs[1] = 1;
             // Beyond the 36 known parks the surface is neither grass nor turf, so split 8 and its
             // complement are both false.
             g->park = 40;
             gamesettings.sky = 1;
             // Split 13 needs 0 and its complement 1; a 2 satisfies neither.
             gamesettings.allstar = 2;
             g->play[PLAY_PITCHER + 0] = 6;
             g->play[PLAY_STARTER + 0] = 1;
         },
         mask({0, 14, 20, 2, 22, 4, 24, 7, 27, 10, 30, 16, 23}),
         mask({1, 3, 5, 25, 9, 18, 29, 12, 32, 15, 21})},
        {"a one-inning game with two out is late and not in the first two thirds",
         [](StatsSplits *, STATSFIXTURE *g) {
             // 1 * 2 / 3 is 0 in integers, which would make the only inning late from the start,
             // so the outs decide instead.
             g->play[PLAY_INNINGS] = 1;
             g->play[PLAY_OUTS] = 2;
         },
         (QUIET | mask({6, 26})) & ~mask({12, 32}), QUIETCOMPLEMENTS | mask({12, 32})},
        {"a one-inning game with one out is early",
         [](StatsSplits *, STATSFIXTURE *g) {
             g->play[PLAY_INNINGS] = 1;
             g->play[PLAY_OUTS] = 1;
         },
         QUIET, QUIETCOMPLEMENTS},
        {"no batter: a right-hander on side 1 makes it a home plate appearance",
         [](StatsSplits *t, STATSFIXTURE *g) { g->pitcher = t->actor(1, 1); }, QUIET | mask({3}),
         QUIETCOMPLEMENTS | mask({1, 16, 23})},
        {"no pitcher: a batter on side 1 is on the road and the pitching side at home",
         [](StatsSplits *t, STATSFIXTURE *g) { g->batter = t->actor(1, 3); }, QUIET | mask({16, 23}),
         QUIETCOMPLEMENTS | mask({3})},
    };
    for (const CASE &c : cases) {
        // The cases also change the game settings, so each one has to start from the reset state.
        reset();
        c.set(this, game.get());
        for (int split = 0; split < STATS_SPLITS; split++) {
            EXPECT_EQ(STATS_SplitPredicate(split), static_cast<int>(c.predicates >> split & 1))
                << c.name << ": split " << split;
            EXPECT_EQ(STATS_SplitPredicate(split | STATS_COMPLEMENT), static_cast<int>(c.complements >> split & 1))
                << c.name << ": complement of split " << split;
        }
        STATS_EvaluateSplits();
        for (int split = 0; split < STATS_SPLITS; split++)
            EXPECT_EQ(statssplits.flags[split], c.predicates >> split & 1) << c.name << ": flag " << split;
        // 34 is the first number past the splits. Without its complement bit, -1 is 2147483647,
        // also out of range, so both give 0.
        EXPECT_EQ(STATS_SplitPredicate(34), 0);
        EXPECT_EQ(STATS_SplitPredicate(-1), 0);
    }
}

// The limit of 6 belongs to both sides, so the sixth inning is early and late at once. A margin of
// 3 is still close and 4 is not: 0-4 in the tenth fails split 6 although it is late.
TEST_F(StatsSplits, LateCloseAndTheFirstTwoThirdsOfNineInnings)
{
    const struct {
        int inning, home, away;
        bool late, early;
    } cases[] = {
        {5, 0, 0, false, true}, {6, 0, 3, true, true}, {7, 3, 0, true, false},
        {6, 4, 0, false, true}, {10, 0, 4, false, false}, {12, 2, 2, true, false},
    };
    for (const auto &c : cases) {
        game->play[PLAY_INNING] = static_cast<uint8_t>(c.inning);
        game->runs[0] = static_cast<uint8_t>(c.home);
        game->runs[1] = static_cast<uint8_t>(c.away);
        EXPECT_EQ(STATS_SplitPredicate(6), c.late) << c.inning << " " << c.home << "-" << c.away;
        EXPECT_EQ(STATS_SplitPredicate(12), c.early) << c.inning;
    }
}

// Split 4 needs both conditions, so each is taken away in turn: first the second out, then the
// runner on second.
TEST_F(StatsSplits, TwoOutsWithARunnerInScoringPosition)
{
    game->runners[2] = actor(0, 4);
    game->play[PLAY_OUTS] = 1;
    EXPECT_EQ(STATS_SplitPredicate(4), 0);
    game->play[PLAY_OUTS] = 2;
    EXPECT_EQ(STATS_SplitPredicate(4), 1);
    game->runners[2] = nullptr;
    game->runners[1] = actor(0, 4);
    EXPECT_EQ(STATS_SplitPredicate(4), 0) << "first base is not scoring position";
}

// Follows the flags through their life: unset, filled by the first read, unchanged while the play
// state moves on, then refreshed as a whole or for split 15 alone.
TEST_F(StatsSplits, FlagsAreEvaluatedOnFirstUseAndSplit15OnAPitchingChange)
{
    game->play[PLAY_OUTS] = 2;
    game->runners[3] = actor(0, 4);
    EXPECT_EQ(statssplits.guard, 0);
    EXPECT_EQ(STATS_SplitActive(4), 1) << "the first use evaluates";
    EXPECT_EQ(statssplits.guard, 1);
    game->runners[3] = nullptr;
    EXPECT_EQ(STATS_SplitActive(4), 1) << "the flags stand until the next evaluation";
    EXPECT_EQ(STATS_SplitActive(34), 0);

    // Side 1 bats; side 0's starter (slot 1) leaves for slot 8. Side 1's
    // starter, slot 8, is still in.
    game->play[PLAY_PITCHER + 0] = game->play[PLAY_STARTER + 0] = 1;
    // Slot 8 on both sides makes a mix-up visible: side 0's new pitcher compared with side 1's
    // starter would match wrongly.
    game->play[PLAY_PITCHER + 1] = game->play[PLAY_STARTER + 1] = 8;
    STATS_EvaluateSplits();
    EXPECT_EQ(statssplits.flags[15], 1);
    game->play[PLAY_PITCHER + 0] = 8;
    // The argument is the side at bat, so this compares side 0's pitcher 8 with its starter 1.
    STATS_RecheckSplit15(1);
    EXPECT_EQ(statssplits.flags[15], 0) << "side 0 fields while side 1 bats";
    // With side 0 taken as batting, side 1's pitcher and starter are both 8.
    STATS_RecheckSplit15(0);
    EXPECT_EQ(statssplits.flags[15], 1) << "judged for side 1 in the field";
    EXPECT_EQ(game->play[PLAY_BATTINGSIDE], 1) << "the side at bat is left as it was";
}

TEST_F(StatsSplits, UnregisteringACallbackEmptiesItsSlot)
{
    // Static, so that the lambdas can use it without a capture; one with a capture would not
    // convert to a plain function pointer.
    static int calls = 0;
    STATSCALLBACK one = [] { calls++; };
    STATSCALLBACK two = [] { calls += 2; };
    statssplits.callbacks[3] = one;
    statssplits.callbacks[9] = two;
    STATS_UnregisterCallback(two);
    EXPECT_EQ(statssplits.callbacks[3], one);
    EXPECT_EQ(statssplits.callbacks[9], nullptr);
    // A callback no longer registered is ignored, and the other slot keeps its entry.
    STATS_UnregisterCallback(two);
    EXPECT_EQ(statssplits.callbacks[3], one);
}

// Without a game the play values read as 0 and there are no runners, batter or pitcher. So the
// bases count as empty, while splits that need a man at the plate or on the mound are false, and
// so is the complement of split 3.
TEST(StatsSplitsDetached, WithoutAGameOnlyTheSettingsSpeak)
{
    STATSGAMELINKSTRUCT kept = statsgame;
    statsgame = {};
    EXPECT_EQ(STATS_SplitPredicate(0), 1);
    EXPECT_EQ(STATS_SplitPredicate(5), 1) << "nobody on base";
    EXPECT_EQ(STATS_SplitPredicate(1), 0);
    EXPECT_EQ(STATS_SplitPredicate(3 | STATS_COMPLEMENT), 0);
    statsgame = kept;
}

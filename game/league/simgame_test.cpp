// The statistical game: the rating model, the outcome classes, the books of
// a thousand seeded games, and the plate-appearance rules that a single
// seeded draw pins down.
#include <gtest/gtest.h>

#include <vector>

#include "game/fe/fe.h"
#include "game/league/seasontest.h"
#include "game/league/simgameplay.h"

namespace {

class SimGameTest : public SeasonTest {
protected:
    // An exhibition game between two clubs, nine innings, the designated
    // hitter as given (0 none, 1 always).
    static void setup(int home, int visitor, int dh)
    {
        gamesettings.femode = GAMEMODE_EXHIBITION;
        gamesettings.gamemode = GAMEMODE_EXHIBITION;
        FE_SetupGame(home, visitor, -1, dh, 9, -1, -1);
    }

    // Period 1 counts this game alone, so no before-and-after difference is needed. The stat
    // numbers are those the plate-appearance code books: 1 at-bat, 2 to 5 single to home run, 6
    // walk, 8 hit batter, 11 run batted in, 12 run, 26 putout.
    static int bat(int side, int slot, int stat) { return STATS_Get(side, slot, 1, stat, SPLIT_BATTING); }
    // The split picks the book: SPLIT_AGAINST holds what batters did against this pitcher,
    // SPLIT_PITCHING his own line, such as outs (54) and blown saves (50).
    static int pitch(int side, int slot, int stat, int split) { return STATS_Get(side, slot, 1, stat, split); }
    static int energy(int side, int index) { return PLAYERDB_PitcherField(&gamestate.ratings[side][index], PITCH_ENERGY); }

    // A plate appearance as the half inning starts one: the batter in the
    // batter-runner slot with his earned-run marker, the at-bat credited.
    static void plateappearance(ACTORSTRUCT *batter, ACTORSTRUCT *pitcher)
    {
        // The batting side comes from the batter, so a test may use either club. The inning is put
        // back to 1 of 9 on each call; a test that needs another inning has to set it afterwards.
        gamestate.play.b[PLAY_BATTINGSIDE] = static_cast<uint8_t>(simgameplay::sideof(batter));
        gamestate.play.b[PLAY_INNING] = 1;
        gamestate.play.b[PLAY_INNINGS] = 9;
        simgameplay::StartPlateAppearance(batter, pitcher);
    }

    // The first seed from `from` on whose first ball-in-play draw lands in
    // [lo, hi]; the generator is left seeded with it.
    static uint32_t seedfor(int lo, int hi, uint32_t from = 1)
    {
        // The search repeats the arithmetic of the first draw in ballinplay, so the two must
        // change together. Finding the seed uses up that draw, hence the second seeding before the
        // return. The range must be reachable within 0 to 999, or the loop does not end.
        for (uint32_t seed = from;; seed++) {
            seedrandom(seed);
            int a = static_cast<int>((getrandom() & 32767) % 1000);
            if (a >= lo && a <= hi) {
                seedrandom(seed);
                return seed;
            }
        }
    }
};

} // namespace

TEST(SimGameModel, RatingScaleStrengthsAndOutcomeClasses)
{
    // Each row is a rating, its scale value and its half-scale value. The neighbours 12/13 and
    // 49/50 lie on either side of a step, and the half scale rounds down: 49 gives 3, and half of
    // that gives 1.
    const int scale[][3] = {{0, 0, 0}, {12, 0, 0}, {13, 1, 0}, {49, 3, 1}, {50, 4, 2}, {99, 7, 3}, {127, 10, 5}};
    for (const auto &c : scale) {
        EXPECT_EQ(SIMGAME_Scale(c[0]), c[1]) << c[0];
        EXPECT_EQ(SIMGAME_HalfScale(c[0]), c[2]) << c[0];
    }
    PLAYERCARDSTRUCT card = {};
    for (int field : {15, 16, 17, 19, 20, 21, 23})
        PLAYERDB_SetCardField(&card, field, 99);
    // A rating of 99 scales to 7, so the expected strength is 28 + 14 + 14 + 7 = 63. The weights
    // stay written out so that a changed weight shows in the sum.
    EXPECT_EQ(SIMGAME_BatterStrength(&card), 4 * 7 + 2 * 7 + 2 * 7 + 7);
    uint32_t ratings[9] = {};
    EXPECT_EQ(SIMGAME_PitcherStrength(&card, ratings), 4 * 7 + 8 * 7 + 3 - 32);
    // Eight values of 99 are packed at their bit offsets in three words. Together they add 9 * 7 =
    // 63 to the pitcher's strength, from 55 with the words empty to 118.
    ratings[1] = 99u << 7 | 99u << 14 | 99u << 24;
    ratings[2] = 99u | 99u << 7 | 99u << 14 | 99u << 25;
    ratings[3] = 99u;
    EXPECT_EQ(SIMGAME_PitcherStrength(&card, ratings), 4 * 7 + 8 * 7 + 3 + 9 * 7 - 32);
    // A pitcher without ratings never goes below 0.
    PLAYERCARDSTRUCT none = {};
    const uint32_t noratings[9] = {};
    EXPECT_EQ(SIMGAME_PitcherStrength(&none, noratings), 0);

    // The rows hold the last G of one class and the first of the next, such as 175 for a strikeout
    // and 176 for a grounder. The far values -500 and 2000 show that the first and last classes
    // have no outer limit.
    const int classes[][2] = {{-500, SIMPA_STRIKEOUT}, {175, SIMPA_STRIKEOUT}, {176, SIMPA_GROUNDBALL},
                              {185, SIMPA_GROUNDBALL}, {186, SIMPA_CAUGHTBALL}, {202, SIMPA_CAUGHTBALL},
                              {203, SIMPA_WALK},       {220, SIMPA_WALK},       {221, SIMPA_HITBYPITCH},
                              {230, SIMPA_HITBYPITCH}, {231, SIMPA_CONTROL},    {350, SIMPA_CONTROL},
                              {351, SIMPA_INPLAY},     {2000, SIMPA_INPLAY}};
    for (const auto &c : classes)
        EXPECT_EQ(SIMGAME_OutcomeClass(c[0]), c[1]) << c[0];
}

TEST_F(SimGameTest, ReliefStatesNeedALeadOfOneToFive)
{
    // innings, inning, own runs, other runs -> state
    const int cases[][5] = {
        {9, 6, 0, 5, RELIEF_LONG}, {9, 7, 3, 2, RELIEF_SAVE}, {9, 8, 6, 1, RELIEF_SAVE}, {9, 8, 7, 1, RELIEF_NONE},
        {9, 9, 2, 2, RELIEF_NONE}, {9, 9, 1, 4, RELIEF_NONE}, {9, 12, 5, 4, RELIEF_SAVE}, {1, 1, 0, 0, RELIEF_NONE},
    };
    // The side asked about is 1, so its own runs go to runs[1]. A save needs a lead of one to five
    // from the 7th of nine on: 6-1 gives one, 7-1 does not. In the 6th the long state comes even
    // when five runs behind, while the first inning of a one-inning game already counts as late.
    for (const auto &c : cases) {
        gamestate.play.b[PLAY_INNINGS] = static_cast<uint8_t>(c[0]);
        gamestate.play.b[PLAY_INNING] = static_cast<uint8_t>(c[1]);
        gamestate.runs[1] = static_cast<uint8_t>(c[2]);
        gamestate.runs[0] = static_cast<uint8_t>(c[3]);
        EXPECT_EQ(SIMGAME_ReliefState(1), c[4]) << c[0] << " " << c[1] << " " << c[2] << "-" << c[3];
    }
}

// A thousand games between changing clubs, with and without the designated
// hitter: the books of every game balance.
TEST_F(SimGameTest, AThousandGamesKeepTheirBooks)
{
    struct HALF {
        int inning, side, outs, home, visitors;
    };
    // The hook below captures nothing, so it can reach this list only because the list is static.
    // For the same reason it has to be emptied before each game.
    static std::vector<HALF> halves;
    gamestate.simprogress = nullptr;
    int extrainnings = 0, walkoffs = 0, skippedbottoms = 0, winnersblown = 0;
    for (int game = 0; game < 1000; game++) {
        // The multiplier 7 changes the pairings from game to game: game 0 is club 0 against club
        // 3, game 1 club 1 against club 10 when the league is that large. A club drawn against
        // itself gets the next club instead.
        int home = game % LEAGUE_CLUBS, visitor = (game * 7 + 3) % LEAGUE_CLUBS;
        if (visitor == home)
            visitor = (visitor + 1) % LEAGUE_CLUBS;
        setup(home, visitor, game % 2);
        PITCHRATINGSTRUCT before[2][STATS_SIDEPITCHERS];
        // Taken after the set-up and before the first pitch, this copy is what the energy spent is
        // measured from.
        memcpy(before, gamestate.ratings, sizeof before);
        halves.clear();
        // Kind 1 arrives at the end of a half inning, while the outs and the batting side still
        // belong to that half. Returning the kind lets the check below see that the last call was
        // of kind 2.
        gamestate.simprogress = [](int kind) {
            if (kind == 1)
                halves.push_back({gamestate.play.b[PLAY_INNING], gamestate.play.b[PLAY_BATTINGSIDE],
                                  gamestate.play.b[PLAY_OUTS], gamestate.runs[0], gamestate.runs[1]});
            return kind;
        };
        ASSERT_EQ(SIMGAME_PlayGame(), 2) << "the hook's result at the end";
        SCOPED_TRACE(game);

        ASSERT_NE(gamestate.runs[0], gamestate.runs[1]) << "every game ends with one side ahead";
        int innings = gamestate.play.b[PLAY_INNINGS];
        int last = gamestate.play.b[PLAY_INNING];
        EXPECT_GE(last, innings);
        extrainnings += last > innings;
        for (const HALF &h : halves) {
            // Side 0 is the home club and bats second. Only its half in the last scheduled inning
            // or later may stop short of three outs, and only with the home club ahead, as at 5-4
            // in the ninth with one out.
            bool lastbottom = h.side == 0 && h.inning >= innings;
            if (lastbottom && h.home > h.visitors && h.outs < 3) {
                walkoffs++;
                continue;
            }
            EXPECT_EQ(h.outs, 3) << "inning " << h.inning << " side " << h.side;
        }
        const HALF &end = halves.back();
        // When the last half recorded is the visitors', the home half of that inning was not
        // played.
        if (end.side == 1) {
            skippedbottoms++;
            EXPECT_GT(gamestate.runs[0], gamestate.runs[1]) << "the bottom half is skipped only for a home lead";
        }

        int facedtotal[2] = {}, pitched[2] = {};
        for (int side = 0; side < 2; side++) {
            int runs = 0, hits = 0, kinds = 0, line = 0;
            for (int slot = 0; slot < gamestate.play.b[PLAY_PLAYERS + side]; slot++) {
                runs += bat(side, slot, 12);
                hits += bat(side, slot, 21);
                kinds += bat(side, slot, 2) + bat(side, slot, 3) + bat(side, slot, 4) + bat(side, slot, 5);
                // A walk or hit batter has its at-bat taken back, so at-bats, walks and hit
                // batters do not overlap and add up to the plate appearances.
                facedtotal[side] += bat(side, slot, 1) + bat(side, slot, 6) + bat(side, slot, 8);
                pitched[side] += pitch(side, slot, 1, SPLIT_AGAINST) + pitch(side, slot, 6, SPLIT_AGAINST) +
                                 pitch(side, slot, 8, SPLIT_AGAINST);
            }
            // Innings beyond the last cell are added to that cell, so the sum matches the score in
            // long games too.
            for (int i = 0; i < GAME_LINESCOREINNINGS; i++)
                line += gamestate.play.b[PLAY_LINESCORE + GAME_LINESCOREINNINGS * side + i];
            EXPECT_EQ(runs, gamestate.runs[side]) << "team runs are the players' runs";
            EXPECT_EQ(line, gamestate.runs[side]) << "and the line score's";
            EXPECT_EQ(hits, gamestate.hits[side]);
            EXPECT_EQ(kinds, hits) << "hits are the sum of the hit kinds";
            // Every out the side's pitchers recorded has a fielder's putout.
            int putouts = 0, outs = 0;
            for (int slot = 0; slot < gamestate.play.b[PLAY_PLAYERS + side]; slot++) {
                // Fielding stats are booked through the batter calls, so a putout is read from the
                // batting split even for a pitcher.
                putouts += bat(side, slot, 26);
                outs += pitch(side, slot, 54, SPLIT_PITCHING);
            }
            EXPECT_EQ(putouts, outs) << "side " << side;
        }
        // Plate appearances, as the batters count them and as the other
        // side's pitchers faced them, and as their energy paid for them.
        for (int side = 0; side < 2; side++) {
            // The two totals are indexed differently: one by the side at bat, the other by the
            // side in the field. Side 0's batters therefore match side 1's pitchers.
            EXPECT_EQ(facedtotal[side], pitched[1 - side]);
            int spent = 0;
            bool clamped = false;
            for (int i = 0; i < STATS_SIDEPITCHERS; i++) {
                int was = PLAYERDB_PitcherField(&before[1 - side][i], PITCH_ENERGY), now = energy(1 - side, i);
                EXPECT_LE(now, was) << "energy never wraps";
                spent += was - now;
                clamped = clamped || now == 0;
            }
            // A pitcher who reaches zero may have paid less than the full price for his last
            // batters: with 3 left and a price of 5 he pays only 3. The exact sum is therefore
            // checked only when nobody on the side ended at zero.
            if (!clamped) {
                EXPECT_EQ(spent, simgame.fatigue[1 - side] * facedtotal[side]);
            }
        }
        // One save at most, to the pitcher who finishes the win, and never
        // to one who blew the lead; the losing side saves nothing. A
        // reliever who lost the lead keeps his blown save when his side
        // wins again.
        int winner = gamestate.runs[0] > gamestate.runs[1] ? 0 : 1;
        // The pitcher still on the mound at the end is the only one who may hold the save.
        int finisher = gamestate.play.b[PLAY_PITCHER + winner], saves = 0;
        for (int side = 0; side < 2; side++)
            for (int slot = 0; slot < gamestate.play.b[PLAY_PLAYERS + side]; slot++) {
                int saved = pitch(side, slot, 49, SPLIT_PITCHING), blown = pitch(side, slot, 50, SPLIT_PITCHING);
                saves += saved;
                if (saved > 0) {
                    EXPECT_EQ(side, winner);
                    EXPECT_EQ(slot, finisher);
                    EXPECT_EQ(blown, 0) << "slot " << slot;
                }
                // The first blown save sets the side's relief state to RELIEF_NONE, so later runs
                // in the same appearance do not charge another.
                EXPECT_LE(blown, 1) << "side " << side << " slot " << slot;
                if (side == winner)
                    winnersblown += blown;
            }
        EXPECT_LE(saves, 1);
        EXPECT_EQ(pitch(winner, gamestate.play.b[PLAY_WINNER], 47, SPLIT_PITCHING), 1);
        EXPECT_EQ(pitch(1 - winner, gamestate.play.b[PLAY_LOSER], 48, SPLIT_PITCHING), 1);
    }
    // These totals prove that the special cases came up among the thousand games. Without them the
    // branches above could pass without being reached.
    EXPECT_GT(extrainnings, 0);
    EXPECT_GT(walkoffs, 0);
    EXPECT_GT(skippedbottoms, 0);
    EXPECT_GT(winnersblown, 0) << "a side that won after its reliever blew the lead";
}

TEST_F(SimGameTest, WalksAndHitBattersAreNoAtBatForEitherSide)
{
    for (int outcome : {SIMPA_WALK, SIMPA_HITBYPITCH}) {
        setup(2, 17, 0);
        ACTORSTRUCT *batter = simgameplay::actor(1, 4), *pitcher = simgameplay::actor(0, 1);
        int bslot = simgameplay::slotof(batter), pslot = simgameplay::slotof(pitcher);
        // The mode is changed after the set-up, so the plate appearance is booked as a season
        // game. The stored-record period has to move along with the game's own.
        gamesettings.gamemode = GAMEMODE_SEASON;
        int stat = outcome == SIMPA_WALK ? 6 : 8;
        // Period 0 starts from the stored record, period 1 from nothing.
        int before[2][4];
        // The readings come before the plate appearance starts, since starting it credits an
        // at-bat. The walk or hit batter must take that at-bat back, leaving stat 1 where it was
        // and the outcome's stat one higher.
        for (int period : {0, 1}) {
            before[period][0] = STATS_Get(1, bslot, period, 1, SPLIT_BATTING);
            before[period][1] = STATS_Get(1, bslot, period, stat, SPLIT_BATTING);
            before[period][2] = STATS_Get(0, pslot, period, 1, SPLIT_AGAINST);
            before[period][3] = STATS_Get(0, pslot, period, stat, SPLIT_AGAINST);
        }
        plateappearance(batter, pitcher);
        simgameplay::PlayOutcome(outcome, batter, pitcher);
        for (int period : {0, 1}) {
            SCOPED_TRACE(period);
            EXPECT_EQ(STATS_Get(1, bslot, period, 1, SPLIT_BATTING), before[period][0]);
            EXPECT_EQ(STATS_Get(1, bslot, period, stat, SPLIT_BATTING), before[period][1] + 1);
            EXPECT_EQ(STATS_Get(0, pslot, period, 1, SPLIT_AGAINST), before[period][2]);
            EXPECT_EQ(STATS_Get(0, pslot, period, stat, SPLIT_AGAINST), before[period][3] + 1);
        }
        EXPECT_EQ(gamestate.runners[SIMBASE_FIRST], batter);
    }
}

TEST_F(SimGameTest, ForcedRunnersMoveOnAWalk)
{
    setup(4, 9, 0);
    ACTORSTRUCT *b = simgameplay::actor(0, 0), *p = simgameplay::actor(1, 1);
    ACTORSTRUCT *r1 = simgameplay::actor(0, 2), *r2 = simgameplay::actor(0, 3), *r3 = simgameplay::actor(0, 5);
    // runners on first and third: only the runner on first moves.
    plateappearance(b, p);
    // The runners are placed after the start of the plate appearance, with second base left open.
    // The runner on third is not forced, so he stays and no run scores.
    gamestate.runners[SIMBASE_FIRST] = r1;
    gamestate.runners[SIMBASE_THIRD] = r3;
    simgameplay::PlayOutcome(SIMPA_WALK, b, p);
    EXPECT_EQ(gamestate.runners[SIMBASE_FIRST], b);
    EXPECT_EQ(gamestate.runners[SIMBASE_SECOND], r1);
    EXPECT_EQ(gamestate.runners[SIMBASE_THIRD], r3);
    EXPECT_EQ(gamestate.runs[0], 0);
    // Bases loaded: a run scores and the batter drives it in.
    plateappearance(r2, p);
    // The first walk left b on first, r1 on second and r3 on third. The man called r2 now bats;
    // his walk forces all three, and r3 scores.
    simgameplay::PlayOutcome(SIMPA_WALK, r2, p);
    EXPECT_EQ(gamestate.runs[0], 1);
    EXPECT_EQ(bat(0, simgameplay::slotof(r2), 11), 1);
    EXPECT_EQ(bat(0, simgameplay::slotof(r3), 12), 1);
    EXPECT_EQ(gamestate.play.b[PLAY_LINESCORE + 0], 1);
}

// The innings from the 25th on share the line score's last cell.
TEST_F(SimGameTest, RunsFromThe25thInningOnShareTheLineScoresLastCell)
{
    setup(4, 9, 0);
    ACTORSTRUCT *b = simgameplay::actor(0, 0), *p = simgameplay::actor(1, 1);
    // Each home run comes with the bases empty and scores one run. The inning is set after the
    // helper, which would put it back to 1. Inning 24 fills cell 23; innings 25, 26 and 40 all
    // land in cell 24, which ends at 3.
    for (int inning : {24, 25, 26, 40}) {
        plateappearance(b, p);
        gamestate.play.b[PLAY_INNING] = static_cast<uint8_t>(inning);
        SIMGAME_HomeRun(b, p);
    }
    EXPECT_EQ(gamestate.runs[0], 4);
    EXPECT_EQ(gamestate.play.b[PLAY_LINESCORE + 23], 1);
    EXPECT_EQ(gamestate.play.b[PLAY_LINESCORE + 24], 3);
}

TEST_F(SimGameTest, DoublePlaysNeedARunnerAndMakeTwoOuts)
{
    uint32_t seed = 0;
    for (int trial = 0; trial < 12; trial++) {
        // Trials 0, 3, 6 and 9 have the bases empty, the other eight a runner on first.
        bool runner = trial % 3 != 0;
        SCOPED_TRACE(trial);
        setup(6, 20, 0);
        ACTORSTRUCT *b = simgameplay::actor(0, 0), *p = simgameplay::actor(1, 1), *r1 = simgameplay::actor(0, 2);
        plateappearance(b, p);
        if (runner)
            gamestate.runners[SIMBASE_FIRST] = r1;
        gamestate.play.b[PLAY_OUTS] = 0;
        // First draws from 496 to 630 are the double-play band of ballinplay. Starting from the
        // last seed plus one gives each trial a new seed, and so a chance of both clean plays and
        // errors. Seeding comes last so that no set-up step uses up the draw.
        seed = seedfor(496, 630, seed + 1);
        simgameplay::PlayOutcome(SIMPA_INPLAY, b, p);
        bool error = gamestate.errors[1] != 0;
        int outs = gamestate.play.b[PLAY_OUTS];
        // A clean double play takes the batter at first and the lead runner;
        // a plain grounder or an error one out only.
        EXPECT_EQ(outs, runner && !error ? 2 : 1) << "error " << error;
        // The batter is retired at first and the lead runner is taken off his base, so first must
        // be empty.
        if (runner && !error) {
            EXPECT_EQ(gamestate.runners[SIMBASE_FIRST], nullptr);
        }
    }
}

TEST_F(SimGameTest, ASlowBatterTurnsTheSpeedPlayIntoASingle)
{
    // Ratings 0 and 12 both scale to 0. At a scaled speed of 0 or 1 the speed play returns right
    // after the single, whatever the later draws are.
    for (int speed : {0, 12}) {
        setup(8, 22, 0);
        ACTORSTRUCT *b = simgameplay::actor(0, 0), *p = simgameplay::actor(1, 1);
        PLAYERDB_SetCardField(&gamestate.cards[0][simgameplay::slotof(b)], 22, speed);
        plateappearance(b, p);
        // First draws from 731 to 810 lead to the speed play, the branch that could otherwise go
        // on to a steal (13) or a caught stealing (14).
        seedfor(731, 810);
        simgameplay::PlayOutcome(SIMPA_INPLAY, b, p);
        int slot = simgameplay::slotof(b);
        EXPECT_EQ(bat(0, slot, 2), 1) << "a single";
        EXPECT_EQ(bat(0, slot, 13) + bat(0, slot, 14), 0) << "no steal try";
        EXPECT_EQ(gamestate.runners[SIMBASE_FIRST], b);
    }
}

TEST_F(SimGameTest, EnergyStopsAtZero)
{
    // With only 3 energy each, pitchers run out early in the game. A subtraction that went below
    // zero in the packed field would come back as a large number, which the upper limit of 3
    // catches.
    setup(10, 25, 1);
    for (int side = 0; side < 2; side++)
        for (PITCHRATINGSTRUCT &r : gamestate.ratings[side])
            PLAYERDB_SetPitcherField(&r, PITCH_ENERGY, 3);
    SIMGAME_PlayGame();
    for (int side = 0; side < 2; side++)
        for (int i = 0; i < STATS_SIDEPITCHERS; i++)
            EXPECT_LE(energy(side, i), 3);
    // The index table is laid out side by side, STATS_SIDESLOTS apart, so side 0 needs no offset.
    // His finishing pitcher must have run all the way down to 0.
    EXPECT_EQ(energy(0, gamestate.play.b[PLAY_PITCHERINDEX + gamestate.play.b[PLAY_PITCHER]]), 0);
}

TEST_F(SimGameTest, AQuitLeavesWithoutDecisions)
{
    setup(12, 27, 0);
    // The quit is raised at the end of a half in the third inning. The hook returns 7 so that the
    // 0 expected from the game cannot be the hook's own result.
    gamestate.simprogress = [](int kind) {
        if (kind == 1 && gamestate.play.b[PLAY_INNING] == 3)
            gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_QUIT;
        return 7;
    };
    EXPECT_EQ(SIMGAME_PlayGame(), 0);
    EXPECT_EQ(gamestate.play.b[PLAY_INNING], 3);
    // Every slot of both sides is checked, because a win (47) or loss (48) could be booked to any
    // pitcher, not just the one on the mound.
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < gamestate.play.b[PLAY_PLAYERS + side]; slot++)
            for (int stat : {47, 48, 52})
                EXPECT_EQ(pitch(side, slot, stat, SPLIT_PITCHING), 0) << side << "/" << slot << " stat " << stat;
}

TEST_F(SimGameTest, TheDesignatedHitterBatsForThePitcher)
{
    setup(14, 1, 1);
    SIMGAME_PlayGame();
    for (int side = 0; side < 2; side++) {
        // The order holds field positions, not roster slots. With the designated hitter in use,
        // POS_DH must appear exactly once and POS_P not at all.
        const uint8_t *order = gamestate.battingorder[side];
        int dhplaces = 0;
        for (int i = 0; i < 9; i++) {
            EXPECT_NE(order[i], POS_P);
            dhplaces += order[i] == POS_DH;
        }
        EXPECT_EQ(dhplaces, 1);
        int dh = simgameplay::slotof(simgameplay::actor(side, POS_DH));
        EXPECT_GT(bat(side, dh, 1) + bat(side, dh, 6) + bat(side, dh, 8), 0);
        // Nobody on the field is the designated hitter, and he is the best
        // home-run hitter of last season among the rest.
        for (int place = 0; place < 9; place++)
            EXPECT_NE(simgameplay::slotof(simgameplay::actor(side, place)), dh);
        // Asking again after the game must give the same man: the choice may not depend on what
        // happened during play.
        EXPECT_EQ(SIMGAME_PickDesignatedHitter(gamestate.play.b[side], side), dh);
        // The starting pitcher never came to the plate.
        EXPECT_EQ(bat(side, gamestate.play.b[PLAY_STARTER + side], 1), 0);
    }
}

TEST_F(SimGameTest, TheSameSeedPlaysTheSameGame)
{
    uint8_t first[PLAYSTATE_BYTES];
    for (int pass = 0; pass < 2; pass++) {
        // The generator is seeded before the set-up, so any draw made there repeats as well. The
        // comparison covers the whole play-state block, not just the score.
        seedrandom(77);
        setup(3, 18, 0);
        SIMGAME_PlayGame();
        if (pass == 0)
            memcpy(first, gamestate.play.b, sizeof first);
        else
            EXPECT_EQ(memcmp(first, gamestate.play.b, sizeof first), 0);
    }
}

TEST_F(SimGameTest, LineupsComeBackFromTheKeptCopyButTheRotationGoesOn)
{
    const int home = 5, visitor = 19;
    LINEUPSTRUCT &l = league->lineups[home];
    // Doubling the second entry makes the order differ from the kept copy, so the check after the
    // game can tell a restored order from an untouched one.
    l.order[0] = l.order[1]; // a change since the kept copy
    setup(home, visitor, 0);
    // The next starter is set after the set-up, so the value 2 is what the game itself finds and
    // must leave alone.
    l.nextstarter = 2;
    int16_t rotation[4];
    memcpy(rotation, l.rotation, sizeof rotation);
    SIMGAME_PlayGame();
    // The order is compared with the kept copy, but the rotation with its state just before play:
    // the one is put back, the other must come through the game unchanged.
    EXPECT_EQ(l.order[0], league->keptlineups[home].order[0]);
    EXPECT_EQ(memcmp(l.rotation, rotation, sizeof rotation), 0);
    EXPECT_EQ(l.nextstarter, 2) << "the next starter is not taken back";
}

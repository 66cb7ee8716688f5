// The statistics of the current game: which block a read comes from,
// crediting by game mode and split, games played, and the hit chart.
#include <optional>
#include <tuple>
#include <utility>

#include "game/league/statstest.h"
#include "lib/cmn/fixed.h"

using StatsCurrentGame = StatsGameTest;

namespace {

// A ground point (x, z) at which the ball's angle from the right-field
// line is exactly `angle` (65536 per turn).
std::optional<std::pair<int32_t, int32_t>> pointat(int32_t angle)
{
    // With z fixed at 30000, one step of x turns the angle by at most about a third of a unit, so
    // the scan does not jump over an angle within its range.
    const int32_t z = 30000;
    // The scan ends at x = -60000, about 63 degrees or 11547 units. That covers the highest angle
    // asked of it, 10922, which is met near nx = 51960.
    for (int32_t nx = 0; nx <= 2 * z; nx++)
        if (atan16(nx, z) == angle)
            return std::pair{-nx, z};
    // Empty when no step gives the angle exactly; the caller has to check before using the point.
    return std::nullopt;
}

} // namespace

// Credits one batting and one pitching stat by actor, and one of each by block, then reads all
// three periods back. In mode 2, for example, extraperiod() gives 2, so periods 1 and 2 hold 1 and
// the season stays 0.
TEST_F(StatsCurrentGame, PeriodsCreditedByGameMode)
{
    // mode: this game (1) always; the season (0) in season games, the
    // post-season (2) in playoff games.
    const struct {
        int mode;
        // Expected count by period: 0 the season, 1 this game, 2 the post-season.
        int periods[3];
    } cases[] = {
        {0, {0, 1, 0}}, {1, {1, 1, 0}}, {2, {0, 1, 1}}, {3, {0, 1, 0}}, {4, {0, 1, 0}}, {5, {0, 1, 0}},
    };
    for (const auto &c : cases) {
        // Each mode starts from fresh records, otherwise the counts of the mode before would add
        // to these.
        reset();
        gamesettings.gamemode = static_cast<uint8_t>(c.mode);
        // Roster slot 1 of side 0 gets pitching block 4; the pitcher's credit and the read by slot
        // below both find the block through this index.
        pitcherindex(0, 1, 4);
        STATS_AddBatterStat(actor(1, 3), nullptr, 5);
        STATS_AddPitcherStat(actor(0, 1), nullptr, 47);
        // Without an actor the block is the one passed.
        STATS_AddBatterStat(nullptr, &game->blocks.batting[1][12], 11);
        STATS_AddPitcherStat(nullptr, &game->blocks.pitching[1][2], 49);
        for (int period = 0; period < 3; period++) {
            EXPECT_EQ(STATS_Get(1, 3, period, 5, 0), c.periods[period]) << "mode " << c.mode << " period " << period;
            // Split 14 is the overall row for pitching stats, as split 0 is for batting stats.
            EXPECT_EQ(STATS_Get(0, 1, period, 47, 14), c.periods[period]) << "mode " << c.mode << " period " << period;
            EXPECT_EQ(STATS_GetBatting(&game->blocks.batting[1][12].periods[period], 11, 0), c.periods[period]);
            EXPECT_EQ(STATS_GetPitching(&game->blocks.pitching[1][2].periods[period], 49, 14), c.periods[period]);
        }
    }
}

// Checks both halves of an add: which split rows take a credit, read back against the situation
// set up here, and how a count behaves at its two ends.
TEST_F(StatsCurrentGame, AddsGoToTheSplitsThatHoldAndNeverWrapOrGoBelowZero)
{
    // Visitors bat with two strikes against side 0's left-hander, pitcher
    // index 4, who started.
    atbat(1, 3, 1);
    pitcherindex(0, 1, 4);
    PLAYERDB_SetCardField(&card(0, 1), CARD_THROWS, 1);
    game->play[PLAY_STRIKES] = 2;
    game->play[PLAY_PITCHER] = game->play[PLAY_STARTER] = 1;
    // The play state must be complete before this call, because the flags keep their values until
    // the next evaluation.
    STATS_EvaluateSplits();
    STATS_AddBatterStat(game->batter, nullptr, 1);
    STATS_AddPitcherStat(game->pitcher, nullptr, 1);
    STATS_AddPitcherStat(game->pitcher, nullptr, 62);

    const BATSTATSTRUCT &b = game->blocks.batting[1][3].periods[1];
    for (int split = 0; split < 14; split++) {
        // Overall, left-hander, bases empty, grass, two strikes, early inning and before the
        // all-star game. Split 3 fails because the batter is on side 1, split 10 because the count
        // is not 0-0.
        bool holds = split == 0 || split == 1 || split == 5 || split == 8 || split == 11 || split == 12 || split == 13;
        EXPECT_EQ(STATS_GetBatting(&b, 1, split), holds ? 1 : 0) << "batting split " << split;
    }
    // A complement is read as the overall row less the split's row: 1 - 0 = 1.
    EXPECT_EQ(STATS_GetBatting(&b, 1, 3 | STATS_COMPLEMENT), 1) << "on the road";
    const PITCHSTATSTRUCT &p = game->blocks.pitching[0][4].periods[1];
    // Stat 62 is a pitching stat and lands in rows 14 to 19. Row 18 stays 0 because it needs sky 2
    // or 3.
    for (int split = 14; split < 20; split++)
        EXPECT_EQ(STATS_GetPitching(&p, 62, split), split == 18 ? 0 : 1) << "pitching split " << split;
    for (int split = 20; split < 34; split++) {
        // Stat 1 is a batting stat, so crediting it to the pitcher fills his batting-against rows
        // 20 to 33. Row 23 holds because his side, 0, is at home.
        bool holds = split != 21 && split != 22 && split != 24 && split != 26 && split != 27 && split != 29 &&
                     split != 30;
        EXPECT_EQ(STATS_GetPitching(&p, 1, split), holds ? 1 : 0) << "batting-against split " << split;
    }

    // The fielding block takes fielding credits whatever the splits.
    STATS_AddBatterStat(actor(0, 5), nullptr, 27);
    EXPECT_EQ(STATS_Get(0, 5, 1, 27, 0), 1);

    // A record outside the game, set at the edges: 127 + 1 stays 127, and 2 - 5 stops at 0.
    BATSTATSTRUCT r = {};
    STATS_SetBatting(&r, 5, 127, 0);
    STATS_SetBatting(&r, 26, 2, 0);
    STATS_AddBattingSplits(&r, 5, 1);
    STATS_AddBattingSplits(&r, 26, -5);
    EXPECT_EQ(STATS_GetBatting(&r, 5, 0), 127);
    EXPECT_EQ(STATS_GetBatting(&r, 26, 0), 0);
    // A pitching stat has no place in a batting record: nothing changes.
    BATSTATSTRUCT before = r;
    STATS_AddBattingSplits(&r, 47, 1);
    // Stat 26 is a fielding stat and has no place in a pitching record. Comparing whole records
    // also catches a write that lands in some other field.
    PITCHSTATSTRUCT q = {}, qbefore = {};
    STATS_AddPitchingSplits(&q, 26, 1);
    EXPECT_EQ(memcmp(&before, &r, sizeof r), 0);
    EXPECT_EQ(memcmp(&qbefore, &q, sizeof q), 0);
}

// The return value tells whether the game had already been credited: 0 on the call that adds it, 1
// on a repeat that adds nothing.
TEST_F(StatsCurrentGame, AGamePlayedIsCreditedOnce)
{
    gamesettings.gamemode = GAMEMODE_SEASON;
    EXPECT_EQ(STATS_AppearedThisGame(0, 4), 0);
    EXPECT_EQ(STATS_CreditGamePlayed(actor(0, 4)), 0);
    EXPECT_EQ(STATS_CreditGamePlayed(actor(0, 4)), 1);
    EXPECT_EQ(STATS_Get(0, 4, 1, 0, 0), 1);
    EXPECT_EQ(STATS_Get(0, 4, 0, 0, 0), 1);
    EXPECT_EQ(STATS_AppearedThisGame(0, 4), 1);
    // The mark is kept by side as well as slot, so slot 4 of the other side is untouched.
    EXPECT_EQ(STATS_AppearedThisGame(1, 4), 0);
    // Clearing the mark leaves the counts alone but lets the same game be credited again, which is
    // why the next count is 2.
    STATS_ClearAppeared(0, 4);
    EXPECT_EQ(STATS_AppearedThisGame(0, 4), 0);
    EXPECT_EQ(STATS_CreditGamePlayed(actor(0, 4)), 0);
    EXPECT_EQ(STATS_Get(0, 4, 1, 0, 0), 2);
    EXPECT_EQ(STATS_CreditGamePlayed(nullptr), 0);
}

// Gives each row its own value, so that a read from the wrong block, period or split shows up as a
// wrong number.
TEST_F(StatsCurrentGame, ReadsComeFromTheBlockTheStatAndSplitName)
{
    pitcherindex(1, 6, 4);
    BATSTATSTRUCT &b = game->blocks.batting[1][6].periods[2];
    PITCHSTATSTRUCT &p = game->blocks.pitching[1][4].periods[2];
    STATS_SetBatting(&b, 1, 11, 0);
    STATS_SetBatting(&b, 1, 5, 2);
    STATS_SetBatting(&b, 26, 33, 0);
    STATS_SetPitching(&p, 1, 22, 20);
    STATS_SetPitching(&p, 1, 8, 22);
    STATS_SetPitching(&p, 47, 7, 14);
    // Complements subtract: 11 - 5 = 6 for split 2 and 22 - 8 = 14 for split 22. Fielding stat 26
    // gives 33 under any split tried. The last two rows of the table pair a stat with a split of
    // another kind, or go out of range, and read 0, except for the valid 47 under 14.
    const struct {
        int stat, split, expected;
    } cases[] = {
        {1, 0, 11}, {1, 2, 5}, {1, static_cast<int>(2 | STATS_COMPLEMENT), 6}, {26, 0, 33}, {26, 17, 33},
        {1, 20, 22}, {1, static_cast<int>(22 | STATS_COMPLEMENT), 14}, {47, 14, 7},
        {47, 0, 0}, {1, 14, 0}, {47, 20, 0}, {1, 34, 0}, {65, 0, 0}, {-1, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(STATS_Get(1, 6, 2, c.stat, c.split), c.expected) << "stat " << c.stat << " split " << c.split;
    // The arguments here run split, period, stat, unlike STATS_Get, which takes period, stat,
    // split.
    EXPECT_EQ(STATS_GetActorStat(actor(1, 6), 20, 2, 1), 22);

    // Out-of-range places read 0; a slot without a pitcher index has no
    // pitching block.
    for (const auto &at : {std::tuple{2, 6, 2}, std::tuple{-1, 6, 2}, std::tuple{1, 25, 2}, std::tuple{1, 6, 3}})
        EXPECT_EQ(STATS_Get(std::get<0>(at), std::get<1>(at), std::get<2>(at), 1, 0), 0);
    // The blocks run from 0 to 17, so 18 names none. The batting record does not depend on the
    // index and still reads 11.
    pitcherindex(1, 6, 18);
    EXPECT_EQ(STATS_Get(1, 6, 2, 1, 20), 0);
    EXPECT_EQ(STATS_Get(1, 6, 2, 1, 0), 11);
    // The slot field is five bits wide and can hold up to 31, so an actor's word can name a slot
    // that no roster has. Reads and credits must check it before indexing.
    ACTORSTRUCT stray = {};
    stray.lineupword = 1u << LINK_SIDESHIFT | 30; // a roster slot beyond the 25
    EXPECT_EQ(STATS_GetActorStat(&stray, 0, 2, 1), 0);
    STATS_AddBatterStat(&stray, nullptr, 1);
    EXPECT_EQ(STATS_CreditGamePlayed(&stray), 0);
}

// Batting totals run over the side's player count, pitching totals over its blocks, so block 17
// counts although no slot was given it.
TEST_F(StatsCurrentGame, TeamTotalsOverTheSidesPlayersOrPitchers)
{
    game->play[PLAY_PLAYERS + 0] = 3;
    for (int slot : {0, 2, 5})
        STATS_SetBatting(&game->blocks.batting[0][slot].periods[0], 5, 10 + slot, 0);
    for (int index : {0, 17})
        STATS_SetPitching(&game->blocks.pitching[0][index].periods[0], 54, 100 + index, 14);
    EXPECT_EQ(STATS_TeamTotal(0, 0, 0, 5), 10 + 12) << "slot 5 is beyond the side's three players";
    EXPECT_EQ(STATS_TeamTotal(0, 14, 0, 54), 100 + 117);
    EXPECT_EQ(STATS_TeamTotal(0, 0, 0, 54), 0);
    EXPECT_EQ(STATS_TeamTotal(1, 0, 0, 5), 0);
    // Slot 5 now counts too, giving 37. Without the limit the sum would run past the 25 roster
    // slots.
    game->play[PLAY_PLAYERS + 0] = 200;
    EXPECT_EQ(STATS_TeamTotal(0, 0, 0, 5), 10 + 12 + 15) << "a count past 25 stops at 25";
}

// A man on the mound with no pitching block of his own (a position player
// left there) takes the first block no roster slot holds, a staff's or
// another such man's; his figures are read and credited there, and the
// staff's blocks stay theirs.
TEST_F(StatsCurrentGame, AManWithoutAPitchingBlockTakesTheFirstSpareOne)
{
    for (int slot = 10; slot < 15; slot++)
        pitcherindex(1, slot, slot - 10); // the staff holds blocks 0-4
    // Block 5 is left as the first gap, and 7 as the next one.
    pitcherindex(1, 20, 6);               // and 6
    const struct {
        int slot;
        int block;     // the block he is given
        int indexbyte; // his pitcher index byte after
    } cases[] = {
        {3, 5, STATS_SPAREINDEX + 5},
        {4, 7, STATS_SPAREINDEX + 7},
        {3, 5, STATS_SPAREINDEX + 5}, // given once
        {12, 2, 2},                   // a pitcher keeps his own
    };
    // The order matters, since blocks given in one row stay held in the next: slot 4 gets 7
    // because slot 3 has 5 and slot 20 has 6.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slot);
        GAMEPITCHBLOCKSTRUCT *block = STATS_GiveSpareBlock(1, c.slot);
        EXPECT_EQ(block, &game->blocks.pitching[1][c.block]);
        EXPECT_EQ(STATS_PitchingBlock(1, c.slot), block);
        // Side 1's index bytes follow the 25 of side 0. A spare block is stored with
        // STATS_SPAREINDEX added, which tells it from a staff pitcher's own index.
        EXPECT_EQ(game->play[int(PLAY_PITCHERINDEX) + STATS_SIDESLOTS + c.slot], c.indexbyte);
    }
    game->pitcher = actor(1, 3);
    // No block is passed, so the credit has to find block 5 through the spare index.
    STATS_AddPitcherStat(game->pitcher, nullptr, STAT_STRIKEOUT);
    EXPECT_EQ(STATS_GetPitching(&game->blocks.pitching[1][5].periods[1], STAT_STRIKEOUT, SPLIT_AGAINST), 1);
    EXPECT_EQ(STATS_Get(1, 3, 1, STAT_STRIKEOUT, SPLIT_AGAINST), 1);
    EXPECT_EQ(STATS_TeamTotal(1, SPLIT_AGAINST, 1, STAT_STRIKEOUT), 1);

    // With every block held there is none to give; the other side's are
    // its own.
    for (int slot = 21; slot < 25; slot++)
        pitcherindex(1, slot, STATS_SPAREINDEX + slot - 13); // blocks 8-11
    for (int slot = 15; slot < 20; slot++)
        pitcherindex(1, slot, slot - 3); // 12-16
    // This takes the last of the 18 blocks: 0-4, 6 and 12-17 by plain index, 5 and 7-11 as spares.
    pitcherindex(1, 0, 17);
    EXPECT_EQ(STATS_GiveSpareBlock(1, 8), nullptr);
    // A failed request leaves the slot's index byte as it was.
    EXPECT_EQ(game->play[int(PLAY_PITCHERINDEX) + STATS_SIDESLOTS + 8], 255);
    EXPECT_EQ(STATS_GiveSpareBlock(0, 8), &game->blocks.pitching[0][0]);
    EXPECT_EQ(STATS_GiveSpareBlock(0, 25), nullptr);
}

// The fair quarter turn of 16384 is cut in three at 5461 and 10922, and the stats run from 34 down
// to 32 away from the right-field line. Kinds 2, 3 and 5 use 32-34, kinds 1 and 4 use 35-37, and a
// home run uses 38-40 whatever its kind.
TEST_F(StatsCurrentGame, HitChartBySectorAndKind)
{
    atbat(1, 3, 1);
    game->ball.live = 1;
    const struct {
        int32_t angle;
        int kind, homerun, stat;
    } cases[] = {
        {0, 3, 0, 34},     {5460, 3, 0, 34}, {5461, 3, 0, 33}, {10921, 3, 0, 33}, {10922, 3, 0, 32},
        {16384, 5, 0, 32}, {5460, 2, 0, 34}, {0, 1, 0, 37},    {5461, 4, 0, 36},  {10922, 1, 0, 35},
        {5461, 1, 1, 39},  {5460, 3, 1, 40}, {10922, 4, 1, 38},
    };
    for (const auto &c : cases) {
        std::pair<int32_t, int32_t> point;
        // A quarter turn lies beyond the scan in pointat, so its point is given directly.
        if (c.angle == 16384) {
            point = {-100, 0};
        } else {
            auto found = pointat(c.angle);
            ASSERT_TRUE(found.has_value()) << c.angle;
            point = *found;
        }
        BATSTATSTRUCT &b = game->blocks.batting[1][3].periods[1];
        b = {};
        game->ball.position[0] = point.first;
        game->ball.position[2] = point.second;
        game->play[PLAY_CONTACTKIND] = static_cast<uint8_t>(c.kind);
        game->homerun = static_cast<uint8_t>(c.homerun);
        // The recorder sets this mark and does nothing while it stands, so each case has to clear
        // it.
        game->hitrecorded = 0;
        STATS_RecordHitDirection();
        // The second call must not chart the same hit again; the counts below stay at 1.
        STATS_RecordHitDirection();
        for (int stat = 32; stat <= 40; stat++)
            EXPECT_EQ(STATS_GetBatting(&b, stat, 0), stat == c.stat ? 1 : 0)
                << "angle " << c.angle << " kind " << c.kind << " home run " << c.homerun << ": stat " << stat;
        EXPECT_EQ(game->hitrecorded, 1);
    }

    // Foul territory, a dead ball, no contact: nothing charted.
    const struct {
        // Fair ground is x <= 0 with z >= 0, so the first two points lie outside one foul line
        // each.
        int32_t x, z;
        int live, kind;
    } none[] = {{100, 100, 1, 3}, {-100, -100, 1, 3}, {-100, 100, 0, 3}, {-100, 100, 1, 0}};
    for (const auto &n : none) {
        game->blocks.batting[1][3].periods[1] = {};
        game->ball.position[0] = n.x;
        game->ball.position[2] = n.z;
        game->ball.live = static_cast<uint8_t>(n.live);
        game->play[PLAY_CONTACTKIND] = static_cast<uint8_t>(n.kind);
        game->hitrecorded = 0;
        STATS_RecordHitDirection();
        for (int stat = 32; stat <= 40; stat++)
            EXPECT_EQ(STATS_Get(1, 3, 1, stat, 0), 0) << n.x << "," << n.z << " live " << n.live;
        EXPECT_EQ(game->hitrecorded, 0);
    }
}

// Runs the entry points with an empty link. The calls without a result pass by returning.
TEST(StatsDetached, NoGameAttachedMeansNothingReadOrRecorded)
{
    // The link is global, so it is kept and put back for the tests that follow. The checks are
    // EXPECTs, which do not leave the test early, so the last line is reached even when one fails.
    STATSGAMELINKSTRUCT kept = statsgame;
    statsgame = {};
    ACTORSTRUCT player = {};
    EXPECT_EQ(STATS_Get(0, 0, 1, 0, 0), 0);
    EXPECT_EQ(STATS_TeamTotal(0, 0, 1, 0), 0);
    EXPECT_EQ(STATS_CreditGamePlayed(&player), 0);
    // With a game attached a repeat gives 1; here it gives 0 again, as there is nowhere to mark
    // the player.
    EXPECT_EQ(STATS_CreditGamePlayed(&player), 0);
    EXPECT_EQ(STATS_AppearedThisGame(0, 0), 0);
    EXPECT_EQ(STATS_GiveSpareBlock(0, 0), nullptr);
    STATS_AddBatterStat(&player, nullptr, 0);
    STATS_RecordHitDirection();
    statsgame = kept;
}

#include "game/sim/actor.h"
#include "game/sim/defense.h"
#include "game/sim/managertest.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

struct Alignments : ManagerFixture {
    void SetUp() override
    {
        ManagerFixture::SetUp();
        DEFENSE_BuildOutfieldPresets();
    }
    static const int32_t *spot(int slot) { return gamestate.fieldpoints.spots[slot]; }
};

// Without walls (the kit's open park) every refit preset stands at the base
// depth plus its fraction of 2080 units.
TEST_F(Alignments, AnOpenParkPlacesTheOutfieldAtTheBaseDepthPlusTheFraction)
{
    EXPECT_EQ(DEFENSE_WallDistance(0), DEFENSE_OPENDISTANCE);
    struct CASE {
        int preset, fielder;
        int32_t depth;
    };
    // 0.8, 0.6, 0.5 and 0.0 of 2080.
    const CASE cases[] = {{9, 0, 2720 + 1664}, {1, 1, 2720 + 1248}, {12, 2, 2720 + 1040}, {16, 0, 2720}};
    for (const CASE &c : cases) {
        const int32_t *p = defense.outfield[c.preset][c.fielder];
        EXPECT_NEAR(length2d(p[0], p[1]), c.depth, 2) << c.preset;
    }
    // Preset 0 keeps its own spots; the customs start as its copies.
    EXPECT_EQ(defense.outfield[0][1][0], -3073);
    EXPECT_EQ(defense.outfield[17][2][1], 3863);
    EXPECT_EQ(defense.infield[21][0][0], -215);
}

TEST_F(Alignments, TheShadingGraphsStayPutAtTheirEdges)
{
    EXPECT_EQ(DEFENSE_OutfieldNeighbour(8, SHADE_PULLLEFT), 8);
    EXPECT_EQ(DEFENSE_OutfieldNeighbour(8, SHADE_DEEPER), 8);
    EXPECT_EQ(DEFENSE_OutfieldNeighbour(8, SHADE_PULLRIGHT), 8);
    EXPECT_EQ(DEFENSE_OutfieldNeighbour(8, SHADE_SHALLOWER), 2);
    EXPECT_EQ(DEFENSE_OutfieldNeighbour(17, SHADE_DEEPER), 17);
    EXPECT_EQ(DEFENSE_InfieldNeighbour(7, SHADE_PULLRIGHT), 8);
    EXPECT_EQ(DEFENSE_InfieldNeighbour(20, SHADE_DEEPER), 20);
}

TEST_F(Alignments, OutfieldShadingByHandAndPower)
{
    struct CASE {
        int left, power, preset;
    };
    // Power levels: rating 15 -> 38, 30 -> 77, 50 -> 128, 70 -> 180, 99 -> 255.
    const CASE cases[] = {
        {1, 15, 14}, {0, 15, 13}, {1, 30, 11}, {0, 50, 1}, {1, 50, 3}, {1, 70, 9}, {0, 99, 7}, {1, 99, 9},
    };
    for (const CASE &c : cases) {
        gamestate.play.b[PLAY_BATTERLEFT] = static_cast<uint8_t>(c.left);
        card(1, 3, 17, c.power);
        DEFENSE_ShadeOutfieldForBatter(1);
        EXPECT_EQ(gamestate.play.b[PLAY_OUTFIELDPRESET], c.preset) << c.left << " " << c.power;
        for (int m = 0; m < 3; m++) {
            EXPECT_EQ(spot(6 + m)[0], defense.outfield[c.preset][m][0]);
            EXPECT_EQ(spot(6 + m)[2], defense.outfield[c.preset][m][1]);
            // The outfielders are sent there.
            EXPECT_EQ(gamestate.fielding[6 + m].target[2], spot(6 + m)[2]);
        }
    }
}

// A preset sent with `run` starts the outfielders at a sprint; without it
// they go at their own pace.
TEST_F(Alignments, AnOutfieldPresetRunSprintsThere)
{
    for (int run : {1, 0}) {
        for (int m = 0; m < 3; m++)
            gamestate.fielding[6 + m].runspeed = 0;
        DEFENSE_SetOutfieldPreset(run ? 9 : 16, run, 1);
        for (int m = 0; m < 3; m++) {
            const ACTORSTRUCT &f = gamestate.fielding[6 + m];
            EXPECT_EQ(f.runspeed == RUNSPEED_SPRINT, run == 1) << run << " " << m;
            EXPECT_EQ(f.status & PLAYFLAG_SPRINTMASK, 0u) << "the run took the sprint code";
        }
    }
}

TEST_F(Alignments, InfieldShading)
{
    struct CASE {
        int first, outs, power, control, contact, left, field18, speed, preset;
    };
    const CASE cases[] = {
        {0, 0, 50, 50, 99, 0, 0, 50, 0},  // nothing to shade: straight up
        {1, 0, 50, 50, 99, 0, 0, 0, 5},   // double-play depth
        {1, 2, 50, 50, 99, 0, 0, 0, 0},   // two out: back to normal
        {0, 0, 99, 50, 99, 0, 0, 0, 2},   // power: deeper
        {0, 0, 0, 50, 99, 0, 0, 0, 4},    // no power: in
        {0, 0, 50, 50, 0, 1, 0, 0, 3},    // a weak left-side hitter: pulled to right
        {0, 0, 50, 50, 0, 0, 0, 0, 1},    // a weak right-side hitter: pulled to left
        {1, 0, 50, 70, 99, 0, 0, 99, 8},  // a runner to hold on first: toward right
        {1, 0, 50, 70, 40, 0, 1, 99, 5},  // ...unless a right-side slap hitter
    };
    for (const CASE &c : cases) {
        gamestate.runners[1] = c.first ? &gamestate.batting[5] : nullptr;
        card(1, 5, 22, c.speed);
        gamestate.play.b[PLAY_OUTS] = static_cast<uint8_t>(c.outs);
        gamestate.play.b[PLAY_BATTERLEFT] = static_cast<uint8_t>(c.left);
        card(1, 3, 17, c.power);
        card(1, 3, 16, c.control);
        card(1, 3, 15, c.contact);
        card(1, 3, 18, c.field18);
        DEFENSE_ShadeInfieldForBatter(1);
        EXPECT_EQ(gamestate.play.b[PLAY_INFIELDPRESET], c.preset)
            << c.first << c.outs << " " << c.power << " " << c.contact << " " << c.left;
        EXPECT_EQ(spot(4)[0], defense.infield[c.preset][2][0]);
    }
}

TEST_F(Alignments, CustomSpotsBelongToTheFieldingTeamAndSurviveReapplying)
{
    battingside(1); // team 0 in the field
    const int32_t ss[3] = {-1700, 0, 1100}, cf[3] = {-3000, 0, 3300};
    gamestate.spotedit = 1;
    DEFENSE_SetCustomSpot(4, ss);
    DEFENSE_SetCustomSpot(7, cf);
    EXPECT_EQ(gamestate.play.b[PLAY_INFIELDPRESET], DEFENSE_INFIELDCUSTOM);
    EXPECT_EQ(gamestate.play.b[PLAY_OUTFIELDPRESET], DEFENSE_OUTFIELDCUSTOM);
    EXPECT_EQ(gamestate.spotedit, 0);
    DEFENSE_SetInfieldPreset(-1);
    DEFENSE_SetOutfieldPreset(-1, 1, 0);
    EXPECT_EQ(spot(4)[0], -1700);
    EXPECT_EQ(spot(4)[2], 1100);
    EXPECT_EQ(spot(7)[2], 3300);
    // The other team's custom preset is still preset 0.
    battingside(0);
    DEFENSE_SetInfieldPreset(-1);
    EXPECT_EQ(spot(4)[0], -2016);
}

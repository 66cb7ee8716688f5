#include "game/sim/balltest.h"

#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/sim/batter.h"
#include "game/sim/pitching.h"

namespace {

const int32_t RELEASE[3] = {-620, 96, 620};
const int32_t TARGET[3] = {0, 50, 0};

class Pitch : public BallTest {
protected:
    void SetUp() override
    {
        BallTest::SetUp();
        static const int8_t zone[6] = {69, 32, -16, 16, 48, -16};
        static const int8_t box[6] = {69, 32, -16, 16, 48, -16};
        for (int i = 0; i < 6; i++) {
            gamestate.play.b[PLAY_STRIKEZONE + i] = static_cast<uint8_t>(zone[i]);
            gamestate.play.b[PLAY_CONTACTBOX + i] = static_cast<uint8_t>(box[i]);
        }
        gamestate.play.b[PLAY_PITCHKIND] = 0;
        // A 90 mph pitch by a visitor rated 50 (level 128) at every kind.
        gamestate.pitchmph = 90;
        gamestate.pitchflight = (90 - 30) * 25 / 64;
        for (const PITCHKINDFIELDSSTRUCT &f : PITCHKINDFIELDS)
            PLAYERDB_SetPitcherField(&gamestate.ratings[1][0], f.rating, 50);
    }

    // The ball, live, put so that its next step ends at (x, y, z).
    void at(int x, int y, int z)
    {
        BALLSTRUCT &b = gamestate.ball;
        b.live = 1;
        gamestate.play.b[PLAY_PITCHINFLIGHT] = 1;
        const int32_t v[3] = {3 << 16, 0, -(3 << 16)};
        const int32_t p[3] = {x, y, z};
        for (int k = 0; k < 3; k++) {
            b.velocity16[k] = v[k];
            b.position16[k] = (p[k] << 16) - v[k];
        }
        memset(b.spinAxis, 0, sizeof b.spinAxis);
        b.spin = 0;
    }

    int32_t contactoffset(void)
    {
        const uint8_t *p = gamestate.play.b + PLAY_CONTACTOFFSET;
        return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
    }
};

} // namespace

TEST_F(Pitch, LocationCodes)
{
    struct Case {
        int x, y, code; // z = x: on the plate's plane, u = 1.414 x
    };
    const Case cases[] = {
        {5, 50, 10},           // through the zone
        {-60, 50, 0 | 8},      {-30, 20, 1},           {30, 80, 3 | 0x10}, {60, 50, 4 | 8},
        {13, 50, 3 | 0x20 | 8}, // at the plate's edge
        {-13, 90, 1 | 0x20 | 0x10},
    };
    for (const Case &c : cases) {
        gamestate.play.b[PLAY_STRIKEFLAG] = 0;
        gamestate.play.b[PLAY_LOCATIONCODE] = 0xFF;
        at(c.x, c.y, c.x);
        BALL_UpdatePitch();
        EXPECT_EQ(gamestate.play.b[PLAY_LOCATIONCODE], c.code) << c.x << "," << c.y;
    }
}

TEST_F(Pitch, OnceInTheZoneTheCodeStaysTen)
{
    at(0, 50, 0);
    BALL_UpdatePitch();
    EXPECT_EQ(gamestate.play.b[PLAY_STRIKEFLAG], 1);
    at(60, 50, 60);
    BALL_UpdatePitch();
    EXPECT_EQ(gamestate.play.b[PLAY_LOCATIONCODE], 10);
    EXPECT_EQ(gamestate.play.b[PLAY_STRIKEFLAG], 1);
}

TEST_F(Pitch, ContactOffsetThroughTheBox)
{
    struct Case {
        int x, z, y;
        int32_t offset;
    };
    // w = 0.707 (z - x); the box runs from w -16 (back) to 48 (front), middle 16.
    const Case cases[] = {
        {-100, 100, 50, 4 * 65536},  // still in front of the box
        {100, -100, 50, -4 * 65536}, // past it
        {-40, 0, 50, 2 * 65536},     // at its depth but beside it
        {-11, 11, 50, 0},            // its middle
    };
    for (const Case &c : cases) {
        at(c.x, c.y, c.z);
        BALL_UpdatePitch();
        EXPECT_NEAR(contactoffset(), c.offset, 0x1000) << c.x << "," << c.z;
    }
    gamestate.ball.live = 0;
    BALL_UpdatePitch();
    EXPECT_EQ(contactoffset(), 2 * 65536);
}

TEST_F(Pitch, HitByPitchChanceFallsWithDistance)
{
    ACTORSTRUCT *batter = &gamestate.actors[13];
    gamestate.batter = batter;
    batter->position[0] = -60;
    batter->position[2] = -20; // body point (-48, -8)
    for (int d = 0; d < 30; d++) {
        at(-48 + d, 40, -8);
        gamestate.ball.position[0] = -48 + d;
        gamestate.ball.position[2] = -8;
        gamestate.play.b[PLAY_HITBYPITCH] = 0;
        uint32_t saved[6];
        memcpy(saved, gamerandom, sizeof saved);
        int expect = d < 12 ? 1 : d < 24 ? (GAME_Random() % 24 > d ? 1 : 2) : 0;
        memcpy(gamerandom, saved, sizeof saved);
        BALL_UpdatePitchAftertouch();
        EXPECT_EQ(gamestate.play.b[PLAY_HITBYPITCH], expect) << d;
    }
    // Never after a swing or once the pitch was a strike.
    for (int flag : {PLAY_SWINGSTARTED, PLAY_STRIKEFLAG}) {
        gamestate.play.b[flag] = 1;
        at(-48, 40, -8);
        gamestate.ball.position[0] = -48;
        gamestate.ball.position[2] = -8;
        BALL_UpdatePitchAftertouch();
        EXPECT_EQ(gamestate.play.b[PLAY_HITBYPITCH], 0) << flag;
        gamestate.play.b[flag] = 0;
    }
}

TEST_F(Pitch, KnuckleballsAndPitchOutsAreNeverSteered)
{
    ACTORSTRUCT *pitcher = &gamestate.actors[1];
    gamestate.pitcher = pitcher;
    CONTROL_Attach(pitcher, &gamestate.slots[0]);
    gamestate.slots[0].current = 0x4 | 0x40; // the stick held one way
    gamesettings.gameplayword = GAMEPLAY_SetField(0, GAMEPLAYFIELD_PITCHING, 1); // aftertouch on
    for (int kind : {0, 1, 4, 9}) {
        gamestate.play.b[PLAY_PITCHKIND] = static_cast<uint8_t>(kind);
        gamestate.ball.live = 0;
        BALL_UpdatePitchAftertouch(); // resets the steering
        BALL_ReleasePitch(RELEASE, TARGET);
        int32_t before[3];
        memcpy(before, gamestate.ball.velocity16, sizeof before);
        for (int i = 0; i < 3; i++)
            BALL_UpdatePitchAftertouch();
        bool steered = memcmp(before, gamestate.ball.velocity16, sizeof before) != 0;
        EXPECT_EQ(steered, kind != 4 && kind != 9) << kind;
    }
}

TEST_F(Pitch, ReleasedPitchesReachThePlate)
{
    for (int kind : {0, 2, 3, 5, 6, 7, 8}) {
        gamestate.play.b[PLAY_PITCHKIND] = static_cast<uint8_t>(kind);
        BALL_ReleasePitch(RELEASE, TARGET);
        const BALLSTRUCT &b = gamestate.ball;
        EXPECT_EQ(b.kind, BALLKIND_PITCHED);
        EXPECT_EQ(gamestate.play.b[PLAY_PITCHINFLIGHT], 1);
        EXPECT_GT(b.stepsToLanding, 10);
        int ticks = 0;
        while (b.position[2] - b.position[0] > 0 && ticks++ < 200)
            BALL_UpdatePitch();
        EXPECT_LT(ticks, 200) << kind;
        EXPECT_NEAR(b.position[0] + b.position[2], 0, 24) << kind; // over the plate
        EXPECT_NEAR(b.position[1], TARGET[1], 24) << kind;
    }
}

TEST_F(Pitch, MovementByKindAndHand)
{
    BALL_SetPitchMovement(5); // slider: axis straight down
    EXPECT_EQ(gamestate.ball.spinAxis[1], -65536);
    EXPECT_EQ(gamestate.ball.spin, 400 + (2000 - 400) * 128 / 255);
    // The break amount is the spin it leaves the hand with, kept for the
    // crowd's pitch sound while the spin itself dies away in flight.
    EXPECT_EQ(BALL_PitchBreak(), 400 + (2000 - 400) * 128 / 255);
    gamestate.ball.spin = 0;
    EXPECT_EQ(BALL_PitchBreak(), 400 + (2000 - 400) * 128 / 255);
    BALL_SetPitchMovement(2); // the change-up breaks least
    EXPECT_EQ(BALL_PitchBreak(), 600 + (200 - 600) * 128 / 255);
    PLAYERCARDSTRUCT lefty = {};
    lefty.words[0] = 0xFFFFFFFF;
    lefty.words[1] = 0xFFFFFFFF;
    ACTORSTRUCT *pitcher = &gamestate.actors[1];
    gamestate.pitcher = pitcher;
    pitcher->card = &lefty;
    if (PLAYERDB_CardField(&lefty, CARD_THROWS)) {
        BALL_SetPitchMovement(5);
        EXPECT_EQ(gamestate.ball.spinAxis[1], 65536);
    }
    BALL_SetPitchMovement(4);
    const BALLSTRUCT &b = gamestate.ball;
    EXPECT_EQ(b.spinAxis[0] | b.spinAxis[1] | b.spinAxis[2], 0);
    EXPECT_EQ(b.knuckleAmplitude, 128 * 65536 / 255);
    for (int32_t r : b.knuckleTable) {
        EXPECT_EQ(r % 2, 0);
        EXPECT_LE(r, 65534);
    }
}

TEST_F(Pitch, PlateCrossing)
{
    at(-400, 60, 400);
    int32_t out[3];
    int t = BALL_PlateCrossing(out);
    EXPECT_EQ(t, 806 / 6); // (z - x) / (vx - vz) from (-403, 403)
    EXPECT_NEAR(out[0], out[2], 4);
    BALLSTRUCT &b = gamestate.ball;
    b.velocity16[0] = b.velocity16[2] = 5 << 16;
    EXPECT_EQ(BALL_PlateCrossing(out), 0);
}

TEST_F(Pitch, TheKnuckleballTurnsEverySixToSeventeenTicks)
{
    gamestate.play.b[PLAY_PITCHKIND] = 4;
    BALL_ReleasePitch(RELEASE, TARGET);
    const BALLSTRUCT &b = gamestate.ball;
    int turns = 0, previous = b.knuckleAngle;
    for (int i = 0; i < 60; i++) {
        BALL_UpdatePitch();
        EXPECT_GE(b.knuckleCountdown, 1);
        EXPECT_LE(b.knuckleCountdown, 17);
        if (b.knuckleAngle != previous)
            turns++;
        previous = b.knuckleAngle;
    }
    EXPECT_GE(turns, 60 / 17);
    EXPECT_LE(turns, 60 / 6 + 1);
}

TEST_F(Pitch, ASwingingBatterCanBeHitOnlyBeforeHisMarkedFrame)
{
    ACTORSTRUCT *batter = &gamestate.actors[13];
    gamestate.batter = batter;
    batter->position[0] = -60;
    batter->position[2] = -20; // body point (-48, -8)
    batter->batterstatus = BATTERSTATUS_SWINGING;
    batter->swingmarks[SWINGMARK_HITLIMIT] = 4;
    for (int frame : {3, 4}) {
        batter->motion.frame = frame;
        at(-48, 40, -8);
        gamestate.ball.position[0] = -48;
        gamestate.ball.position[2] = -8;
        gamestate.play.b[PLAY_HITBYPITCH] = 0;
        BALL_UpdatePitchAftertouch();
        EXPECT_EQ(gamestate.play.b[PLAY_HITBYPITCH], frame < 4 ? 1 : 0) << frame;
    }
}

// The radar reads the pitch where it crosses the plate: 30 mph and its
// speed then, which the air has slowed by about a tenth since the release
// (most parks' drag, 0xCB a tick, over some 35 ticks). A fastball given 94
// mph (25 units a tick) shows 86, one given 102 (28 units) shows 94; at the
// release the same radar would show the given speed, less its cut to whole
// units a tick.
TEST_F(Pitch, TheRadarReadsThePitchAtThePlate)
{
    struct Case {
        int mph, release, plate;
    };
    const Case cases[] = {{94, 93, 86}, {102, 101, 94}};
    gamesettings.pitchradar = 1;
    gamestate.park = 2; // drag 0xCB by day and night
    BALL_LoadPhysicsConstants();
    for (const Case &c : cases) {
        gamestate.pitchmph = c.mph;
        gamestate.pitchflight = (c.mph - 30) * 25 / 64;
        BALL_ReleasePitch(RELEASE, TARGET);
        const BALLSTRUCT &b = gamestate.ball;
        EXPECT_EQ(FLOW_ShowPitchSpeed(), c.release) << c.mph;
        int ticks = 0;
        while (b.position[2] - b.position[0] > 0 && ticks++ < 200)
            BALL_UpdatePitch();
        EXPECT_EQ(FLOW_ShowPitchSpeed(), c.plate) << c.mph;
    }
}

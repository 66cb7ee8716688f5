// Figures and sequences: starts, the clock with its callbacks and queue,
// locks, side flags, displacement, frame events, pose evaluation, joint
// positions, body scales and the mound.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "game/league/playerdb.h"
#include "game/league/save.h"
#include "game/render/motiontest.h"
#include "game/render/park.h"
#include "game/match/gamestateimage.h"

namespace {

// The sequence numbers the tests replace in the kit's bank.
enum {
    SEQPLAIN = 20,   // 20 joints, 1 + 4 x 2 frames = 9 frames
    SEQHALF = 21,    // rate 300
    SEQLOOP = 22,
    SEQLOCK = 23,
    SEQSHORT = 24,   // 3 frames
    SEQROOT = 25,    // root motion, x = 2 per one-frame block
    SEQSTEPS = 26,   // blocks of 1, 4, 4 frames with known angles
    SEQEVENTS = 0,   // keys 1, 2, 5 and 15 carry the batter's events
    SEQMOVE = 27,    // displacement totals (400, -100)
};

// Takes the kit's whole set and overwrites the numbers named above, so sequences not replaced,
// such as 117 used further down, keep the kit's own keys.
std::vector<KITSEQUENCESTRUCT> testsequences(void)
{
    std::vector<KITSEQUENCESTRUCT> all = kitsequences();
    // The first block covers one frame and each later one 1 << shift frames, so the total is 1 +
    // (blocks - 1) * (1 << shift). Five blocks at shift 1 give 9 frames, nine blocks at shift 0
    // also 9, three at shift 0 give 3.
    auto steady = [](int joints, int flags, int rate, int blocks, int shift) {
        std::vector<std::vector<int16_t>> b = {motionblock(joints, 0, false, 0, 100, 0, 0)};
        for (int i = 1; i < blocks; i++)
            b.push_back(motionblock(joints, shift, false, 0, 0, 0, 10));
        return motionsequence(joints, rate, flags, b);
    };
    all[SEQPLAIN] = steady(20, 0, 600, 5, 1);
    all[SEQHALF] = steady(20, 0, 300, 9, 0);
    all[SEQLOOP] = steady(20, MOTIONFLAG_LOOP, 600, 5, 1);
    all[SEQLOCK] = steady(20, MOTIONFLAG_LOCK, 600, 3, 0);
    // Built with 17 joints where the others have 20, so that going between this one and SEQPLAIN
    // also changes the skeleton.
    all[SEQSHORT] = steady(17, 0, 600, 3, 0);
    // Nine one-frame blocks: the first stands still, the other eight each move x by 2 quarter
    // units, which is half a field unit per frame.
    std::vector<std::vector<int16_t>> root = {motionblock(20, 0, false, 0, 0, 0, 0)};
    for (int i = 0; i < 8; i++)
        root.push_back(motionblock(20, 0, false, 2, 0, 0, 0));
    all[SEQROOT] = motionsequence(20, 600, MOTIONFLAG_ROOTMOTION, root);
    // The angle values are differences from the key before: 100, then 100 + 40 = 140, then 140 + 8
    // = 148. Shift 2 spreads each of the later two over 4 frames, so the steps are 10 and 2.
    all[SEQSTEPS] = motionsequence(20, 600, 0,
                                   {motionblock(20, 0, false, 0, 0, 0, 100), motionblock(20, 2, false, 0, 0, 0, 40),
                                    motionblock(20, 2, false, 0, 0, 0, 8)});
    // One-frame blocks make the block number equal the frame number, so the marked blocks 1, 2, 5
    // and 15 are met at exactly those frames.
    std::vector<std::vector<int16_t>> ev;
    for (int f = 0; f <= 20; f++)
        ev.push_back(motionblock(20, 0, f == 1 || f == 2 || f == 5 || f == 15, 0, 0, 0, 1));
    all[SEQEVENTS] = motionsequence(20, 600, 0, ev);
    all[SEQMOVE] = steady(20, 0, 600, 2, 0);
    // The totals are set by hand because the blocks have no root motion of their own. In quarter
    // units, 400 is 100 field units and -100 is -25.
    all[SEQMOVE].totalx = 400;
    all[SEQMOVE].totalz = -100;
    return all;
}

// A test figure: the first extra figure (no side flags, never mirrored).
MOTIONSTATESTRUCT &extra(void) { return gamestate.extras[0].motion; }

// Shared by both callbacks below and set back in SetUp, so within one test the count runs on
// across all its cases.
int callbacks;
int callbackframe;
// Records the frame the state holds at the moment of the call, which shows whether the clock had
// already moved on when it fired.
void countcallback(MOTIONSTATESTRUCT *state)
{
    callbacks++;
    callbackframe = state->frame;
}
// Starts a sequence from inside the clock's own callback. The clock must then leave the new
// sequence alone and not finish the old one over it.
void restartcallback(MOTIONSTATESTRUCT *state)
{
    callbacks++;
    MOTION_Start(state, SEQPLAIN, MOTION_KEEPFACING, 0);
}

class MotionTest : public testing::Test {
protected:
    // The bank is rebuilt and the figures set up before each test, so flags, queues and positions
    // do not leak from one test to the next.
    void SetUp() override
    {
        motionsetup(testsequences());
        callbacks = 0;
        callbackframe = -1;
    }
    // One call of MOTION_Advance is one logic tick, clock and pose together. The position comes
    // from the record behind the state, so root motion would move the real figure.
    void tick(MOTIONSTATESTRUCT &m, int n = 1)
    {
        for (int i = 0; i < n; i++)
            MOTION_Advance(&m, MOTION_Position(&m));
    }
};

} // namespace

TEST_F(MotionTest, InitialState)
{
    for (ACTORSTRUCT &a : gamestate.actors) {
        EXPECT_EQ(a.motion.actor, &a);
        // -1 means that no sequence has been started; a real sequence number is 0 or more.
        EXPECT_EQ(a.motion.sequence, -1);
        EXPECT_EQ(a.motion.facing, 640);
        EXPECT_EQ(a.motion.queuedSequence, MOTION_NONE);
        EXPECT_EQ(a.motion.skeleton, &motionskeletons[2]);
        EXPECT_EQ(a.motion.heightScale, 65536) << "no card: 71 in and 175 lb";
    }
    for (UMPIRESTRUCT &u : gamestate.umpires) {
        EXPECT_EQ(u.motion.umpire, &u);
        // The umpires' scales are held to a band, not a value: the width within 8192 of 91750, the
        // height within 16384 of 65536.
        EXPECT_NEAR(u.motion.widthScale, 91750, 4 * 2048);
        EXPECT_NEAR(u.motion.heightScale, 65536, 8 * 2048);
    }
    EXPECT_EQ(extra().extra, &gamestate.extras[0]);
    // An extra figure has no skeleton until a start picks one from the joint count of the
    // sequence.
    EXPECT_EQ(extra().skeleton, nullptr);
}

TEST_F(MotionTest, StartKeepsWhatItIsToldToKeep)
{
    MOTIONSTATESTRUCT &m = extra();
    // The clock is 16.16 frames, so start frame 4 must appear as 4 * 65536. The sequence has 20
    // joints, which selects skeleton 1.
    MOTION_StartEx(&m, SEQPLAIN, 100, 4, 2 * 65536, 3 * 65536);
    EXPECT_EQ(m.sequence, SEQPLAIN);
    EXPECT_EQ(m.facing, 100);
    EXPECT_EQ(m.frame, 4);
    EXPECT_EQ(m.clock, 4 * 65536);
    EXPECT_EQ(m.frameTotal, 9);
    EXPECT_EQ(m.skeleton, &motionskeletons[1]);
    // Facing 1024 and frame -1 keep both (the frame clamped to the new
    // sequence); a speed or stride of 0 keeps them.
    MOTION_StartEx(&m, SEQSHORT, MOTION_KEEPFACING, -1, 0, 0);
    EXPECT_EQ(m.facing, 100);
    // Frame 4 is kept by the -1 but lies past the end of a 3-frame sequence, so it is held to the
    // last frame, 2.
    EXPECT_EQ(m.frame, 2);
    EXPECT_EQ(m.speed, 2 * 65536);
    EXPECT_EQ(m.stride, 3 * 65536);
    EXPECT_EQ(m.skeleton, &motionskeletons[2]);
    // A start frame at the frame total starts at the last frame.
    MOTION_Start(&m, SEQPLAIN, 0, 9);
    EXPECT_EQ(m.frame, 8);
    // A start clears the callback and keeps only the side bits.
    m.callback = countcallback;
    // ENDED is set by hand next to a side bit: the start must drop the first, keep the second and
    // add LOOP from the sequence record.
    m.flags |= MOTIONFLAG_MIRROR | MOTIONFLAG_ENDED;
    MOTION_Start(&m, SEQLOOP, 0, 0);
    EXPECT_EQ(m.callback, nullptr);
    EXPECT_EQ(m.flags, static_cast<uint32_t>(MOTIONFLAG_MIRROR | MOTIONFLAG_LOOP));
    // A sequence the banks lack is ignored.
    MOTION_Start(&m, 0x8000, 0, 0);
    // The refused start changes nothing, so the figure goes on with the sequence it had.
    EXPECT_EQ(m.sequence, SEQLOOP);
}

TEST_F(MotionTest, StartOnAPlayerClearsHisEventWord)
{
    ACTORSTRUCT &a = gamestate.actors[3];
    a.motionevent = 0xFFFF;
    MOTION_Start(&a, SEQPLAIN, 0, 0);
    // Only the overload taking a player can reach this word, since it lies in his record outside
    // the motion state.
    EXPECT_EQ(a.motionevent, 0);
    MOTION_StartScaled(&a.motion, SEQPLAIN, 0, 0, 32768);
    // The factor multiplies the figure's own height scale: 32768 is one half in 16.16, so the
    // stride is half of heightScale.
    EXPECT_EQ(a.motion.stride, a.motion.heightScale / 2);
    MOTION_QueueNext(&a, SEQSHORT, 512, MOTION_OWNSTRIDE);
    // MOTION_OWNSTRIDE stands for a factor of one: the queued stride is the height scale itself.
    // The queue stores the finished product, not the factor.
    EXPECT_EQ(a.motion.queuedStride, a.motion.heightScale);
    MOTION_QueueNext(&a, SEQSHORT, 512, 2 * 65536);
    EXPECT_EQ(a.motion.queuedStride, 2 * a.motion.heightScale);
}

TEST_F(MotionTest, HalfRateIsHalfAFramePerTick)
{
    MOTIONSTATESTRUCT &m = extra();
    MOTION_Start(&m, SEQHALF, 0, 0);
    tick(m);
    // Rate 300 over 600 ticks is half a frame a tick, 32768 in 16.16. The frame is the whole part,
    // so it becomes 1 on the second tick and 6 after twelve.
    EXPECT_EQ(m.clock, 32768);
    EXPECT_EQ(m.frame, 0);
    tick(m);
    EXPECT_EQ(m.frame, 1);
    tick(m, 10);
    EXPECT_EQ(m.frame, 6);
}

TEST_F(MotionTest, FrameCallbackFiresOnceWhenCrossed)
{
    MOTIONSTATESTRUCT &m = extra();
    MOTION_Start(&m, SEQPLAIN, 0, 0);
    // The callback has to be set after the start, because a start clears it.
    m.callbackFrame = 5;
    m.callback = countcallback;
    tick(m, 4);
    EXPECT_EQ(callbacks, 0);
    tick(m);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(callbackframe, 5);
    // Ten more ticks carry the clock past the last frame. A callback that has fired at its frame
    // must not fire again at the end.
    tick(m, 10);
    EXPECT_EQ(callbacks, 1);
    // At double speed the clock steps over frame 5 and it still fires.
    MOTION_StartAtSpeed(&m, SEQPLAIN, 0, 0, 2 * 65536);
    m.callbackFrame = 5;
    m.callback = countcallback;
    // Two frames a tick gives frames 2, 4 and 6. Frame 5 is crossed on the third tick, and the
    // callback sees 6, the frame the clock has reached.
    tick(m, 3);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(callbackframe, 6);
    // Starting another sequence from within it is allowed.
    MOTION_Start(&m, SEQSHORT, 0, 0);
    m.callbackFrame = 1;
    m.callback = restartcallback;
    // The first tick reaches frame 1 and the callback replaces the sequence. SEQPLAIN must still
    // be there once the tick returns.
    tick(m);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(m.sequence, SEQPLAIN);
}

TEST_F(MotionTest, EndCallbackThenQueue)
{
    MOTIONSTATESTRUCT &m = extra();
    MOTION_Start(&m, SEQSHORT, 0, 0);
    // A callback frame of 0 asks for the call at the end of the sequence rather than at a frame on
    // the way.
    m.callbackFrame = 0;
    m.callback = countcallback;
    MOTION_QueueNext(&m, SEQPLAIN, 300, MOTION_OWNSTRIDE);
    // The figure stands on frame 2, the last, after two ticks, but that frame still lasts one tick
    // more. The end comes when the clock would reach 3.
    tick(m, 2);
    EXPECT_EQ(callbacks, 0);
    tick(m);
    EXPECT_EQ(callbacks, 1);
    // Frame 2 shows that the callback ran while the old sequence was still in place, before the
    // queued one began at frame 0.
    EXPECT_EQ(callbackframe, 2);
    EXPECT_EQ(m.sequence, SEQPLAIN) << "the queue starts right after";
    EXPECT_EQ(m.facing, 300);
    EXPECT_EQ(m.frame, 0);
    EXPECT_EQ(m.queuedSequence, MOTION_NONE);
    EXPECT_FALSE(m.flags & MOTIONFLAG_ENDED);
    // A callback that starts a sequence itself keeps the queue waiting.
    MOTION_Start(&m, SEQSHORT, 0, 0);
    m.callbackFrame = 0;
    m.callback = restartcallback;
    MOTION_QueueNext(&m, SEQLOOP, 300, MOTION_OWNSTRIDE);
    tick(m, 3);
    // The callback's own start wins over the queue, and SEQLOOP stays queued for the end of the
    // sequence now playing.
    EXPECT_EQ(m.sequence, SEQPLAIN);
    EXPECT_EQ(m.queuedSequence, SEQLOOP);
    // An ended sequence holds its last frame and calls back only once.
    MOTION_Start(&m, SEQSHORT, 0, 0);
    m.callbackFrame = 0;
    m.callback = countcallback;
    // A start does not empty the queue, so SEQLOOP from the case above is still waiting. Without
    // this line it would begin at the end and the figure would not hold its last frame.
    m.queuedSequence = MOTION_NONE;
    tick(m, 10);
    // The count includes the two calls made earlier in this test, so ten ticks here added just
    // one.
    EXPECT_EQ(callbacks, 3);
    EXPECT_TRUE(m.flags & MOTIONFLAG_ENDED);
    EXPECT_EQ(m.frame, 2);
    // The clock stops one 65536th of a frame short of the total. Its whole part therefore stays 2,
    // a frame that exists, and not 3.
    EXPECT_EQ(m.clock, 3 * 65536 - 1);
}

// A frame callback the clock passes only as it jumps to the end (or whose
// frame lies past the end) fires at the end: a throw is always released.
TEST_F(MotionTest, FrameCallbackJumpedToTheEndStillFires)
{
    MOTIONSTATESTRUCT &m = extra();
    MOTION_StartAtSpeed(&m, SEQPLAIN, 0, 0, 40 * 65536);
    m.callbackFrame = 5;
    m.callback = countcallback;
    // Forty frames in one tick on a 9-frame sequence: the clock goes from 0 straight to the end
    // and passes frame 5 on the way.
    tick(m);
    EXPECT_EQ(callbacks, 1);
    MOTION_Start(&m, SEQSHORT, 0, 0);
    // Frame 30 does not exist in a 3-frame sequence, so the clock cannot cross it. The call comes
    // when the sequence ends on the third tick, and once only in the five.
    m.callbackFrame = 30;
    m.callback = countcallback;
    tick(m, 5);
    EXPECT_EQ(callbacks, 2);
    // The largest speeds and rates do not overflow the clock.
    MOTION_StartAtSpeed(&m, SEQPLAIN, 0, 0, 0x7FFFFFFF);
    // The speed is just under 32768 frames a tick in 16.16. The clock must still be held at the
    // last frame, 8, on the first tick and on the one after it.
    tick(m, 2);
    EXPECT_EQ(m.frame, 8);
    EXPECT_TRUE(m.flags & MOTIONFLAG_ENDED);
}

TEST_F(MotionTest, LoopNeverEnds)
{
    MOTIONSTATESTRUCT &m = extra();
    MOTION_Start(&m, SEQLOOP, 0, 0);
    // A queued sequence waits for an end, and a loop has none, so it must still be waiting after
    // the hundred ticks.
    MOTION_QueueNext(&m, SEQPLAIN, 0, MOTION_OWNSTRIDE);
    int wraps = 0, last = 0;
    for (int i = 0; i < 100; i++) {
        tick(m);
        wraps += m.frame < last;
        last = m.frame;
        EXPECT_FALSE(m.flags & MOTIONFLAG_ENDED);
    }
    // The sequence has 9 frames and moves one a tick, so the frame falls back to 0 at ticks 9, 18
    // and so on to 99, which is 11 times.
    EXPECT_EQ(wraps, 11);
    EXPECT_EQ(m.sequence, SEQLOOP);
    EXPECT_EQ(m.queuedSequence, SEQPLAIN);
}

TEST_F(MotionTest, LockHoldsUntilTheEnd)
{
    MOTIONSTATESTRUCT &m = extra();
    MOTION_Start(&m, SEQLOCK, 0, 0);
    // Ignored without a report: the caller can tell only by looking at the sequence afterwards.
    MOTION_Start(&m, SEQPLAIN, 0, 0);
    EXPECT_EQ(m.sequence, SEQLOCK);
    tick(m, 3);
    // Three ticks play the three frames out. Reaching the end removes the lock bit itself, so the
    // next start need not look at ENDED as well.
    EXPECT_FALSE(m.flags & MOTIONFLAG_LOCK);
    MOTION_Start(&m, SEQPLAIN, 0, 0);
    EXPECT_EQ(m.sequence, SEQPLAIN);
}

TEST_F(MotionTest, TimeLeft)
{
    MOTIONSTATESTRUCT &m = extra();
    MOTION_Start(&m, SEQHALF, 0, 0);
    // Nine frames at half a frame a tick take 18 ticks; doubling the speed halves that to 9. The
    // result is in ticks, not frames.
    EXPECT_EQ(MOTION_GetTimeLeft(&m), 18);
    MOTION_StartAtSpeed(&m, SEQHALF, 0, 0, 2 * 65536);
    EXPECT_EQ(MOTION_GetTimeLeft(&m), 9);
}

TEST_F(MotionTest, SwitchHitterBatsAwayFromThePitchersArm)
{
    PLAYERCARDSTRUCT batter{}, pitcher{};
    ACTORSTRUCT &b = gamestate.actors[12], &p = gamestate.actors[1];
    b.card = &batter;
    p.card = &pitcher;
    // LINEUP_SIDE together with batting side 1 puts this player on the side at bat; the pitcher,
    // without that bit, is in the field.
    b.lineupword = LINEUP_SIDE | LINEUP_ONFIELD;
    p.lineupword = LINEUP_ONFIELD;
    gamestate.play.b[PLAY_BATTINGSIDE] = 1;
    gamestate.pitcher = &p;
    gamestate.holder = &p;
    gamestate.catcher = &gamestate.actors[0];
    struct CASE {
        int bats, throws;
        bool mirrored;
    } cases[] = {{2, 1, false}, {2, 0, true}, {0, 1, false}, {1, 0, true}};
    // For a batter with bats 2 the pitcher decides: throws 1 leaves him unmirrored, throws 0
    // mirrors him. A batter with bats 0 or 1 has a fixed side, 1 being the mirrored one.
    for (const CASE &c : cases) {
        PLAYERDB_SetCardField(&batter, CARD_BATS, c.bats);
        PLAYERDB_SetCardField(&pitcher, CARD_THROWS, c.throws);
        MOTION_SetSide(&b.motion);
        EXPECT_EQ((b.motion.flags & MOTIONFLAG_MIRROR) != 0, c.mirrored) << c.bats << " " << c.throws;
        EXPECT_FALSE(b.motion.flags & MOTIONFLAG_FIELDING);
    }
    // The fielding side: mirrored by his throwing arm; the holder's flag.
    MOTION_SetSide(&p.motion);
    // The last case left the pitcher's throws at 0, so no mirror bit is expected, just the two for
    // fielding and holding the ball.
    EXPECT_EQ(p.motion.flags, static_cast<uint32_t>(MOTIONFLAG_FIELDING | MOTIONFLAG_HOLDER));
    EXPECT_EQ(p.appearance & 1, 1) << "his textures follow his side";
    MOTION_SetSide(&gamestate.actors[0].motion);
    // Even being the catcher adds no bit here: without a card the flags are left as they were.
    EXPECT_EQ(gamestate.actors[0].motion.flags, 0u) << "no card, no change";
}

TEST_F(MotionTest, Displacement)
{
    struct CASE {
        int facing;
        int32_t factor;
        int mirror;
        int32_t x, z;
    } cases[] = {
        {0, 65536, 0, 100, -25},
        {0, 65536, 1, -100, -25},
        {256, 65536, 0, 25, 100}, // a quarter turn
        {0, 32768, 0, 50, -12},
    };
    // The totals (400, -100) are (100, -25) in field units. Mirroring negates x before anything
    // else is seen, facing 256 of 1024 turns (x, z) into (-z, x) = (25, 100), and half the factor
    // gives 50 and -12.5, which comes out as -12.
    for (const CASE &c : cases) {
        // Filled with 9 so that a component left unwritten would show; y has to come back as 0.
        int32_t out[3] = {9, 9, 9};
        MOTION_GetDisplacementEx(SEQMOVE, c.facing, c.factor, out, c.mirror);
        EXPECT_EQ(out[0], c.x) << c.facing << " " << c.mirror;
        EXPECT_EQ(out[1], 0);
        EXPECT_EQ(out[2], c.z) << c.facing << " " << c.mirror;
    }
    int32_t x, z;
    MOTION_GetDisplacement(SEQMOVE, &x, &z);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(z, -25);
}

// ---------------------------------------------------------------------------
// Pose evaluation.

TEST_F(MotionTest, FrameZeroDecodesOnlyTheFirstBlock)
{
    MOTIONSTATESTRUCT &m = extra();
    MOTION_Start(&m, SEQSTEPS, 0, 0);
    // A start sets only the sequence and clock. The angles and the posed frame change when the
    // update evaluates the pose.
    MOTION_Update(&m, MOTION_Position(&m));
    EXPECT_EQ(m.blockIndex, 0);
    EXPECT_EQ(m.decodedFrame, 0);
    EXPECT_EQ(m.angles[7][1], 100);
    EXPECT_EQ(m.posedFrame, 0);
    EXPECT_EQ(m.jointsDirty, 1);
}

TEST_F(MotionTest, InterpolationStepsInsideABlock)
{
    MOTIONSTATESTRUCT &m = extra();
    // Block 1 spans frames 1-4 (key 140), block 2 frames 5-8 (key 148).
    MOTION_Start(&m, SEQSTEPS, 0, 5);
    MOTION_Update(&m, MOTION_Position(&m));
    EXPECT_EQ(m.blockIndex, 2);
    EXPECT_EQ(m.interpState, 2);
    // Frame 5 is the first of block 2: the key at frame 4 is 140, and one step of 2 makes 142. Two
    // ticks later, at frame 7, it is 146.
    EXPECT_EQ(m.angles[0][0], 142) << "one step of 8 / 4 from the key at frame 4";
    tick(m, 2);
    EXPECT_EQ(m.angles[0][0], 146);
    // The key at frame 8 is reached by stepping.
    tick(m);
    EXPECT_EQ(m.angles[0][0], 148);
    // Going back restarts from block 0.
    MOTION_Start(&m, SEQSTEPS, 0, 2);
    MOTION_Update(&m, MOTION_Position(&m));
    // Frame 2 lies in block 1, before the block last decoded. Steps run forward from a key, so the
    // pose is built again from 100, giving 120.
    EXPECT_EQ(m.angles[0][0], 100 + 2 * 10) << "two steps of 40 / 4 from frame 0";
}

TEST(MotionPose, AngleStepsGoTheShortWay)
{
    struct CASE {
        int16_t from, to;
        int shift;
        int16_t step;
    } cases[] = {
        {-4000, 4000, 0, -192},
        {4000, -4000, 0, 192},
        {-4000, 4000, 2, -48},
        {100, 300, 2, 50},
        {300, 100, 0, -200},
        {0, 4096, 0, 4096},     // a half turn goes the direct way
        {8000, 100, 0, 292},    // 8000 is -192
    };
    // From -4000 to 4000 the direct way is 8000 and the way round 8192 - 8000 = 192, so the step
    // is -192; shift 2 divides it by 4 to give -48. For 8000 to 100, the start wraps to -192 and
    // the distance is 292.
    for (const CASE &c : cases) {
        int16_t from[3] = {c.from, 0, 0}, to[3] = {c.to, 0, 0}, out[3];
        MOTION_AngleDelta(from, to, out, c.shift);
        EXPECT_EQ(out[0], c.step) << c.from << " -> " << c.to;
        EXPECT_EQ(out[1], 0);
    }
    // Every angle a key may hold, against the turns counted out one by
    // one: values a whole number of half turns from 0 are the edge.
    auto reference = [](int c, int a, int shift) {
        while (c < -4096)
            c += 8192;
        while (c > 4096)
            c -= 8192;
        while (a < -4096)
            a += 8192;
        while (a > 4096)
            a -= 8192;
        int d = c < a ? a - c : c - a, other = 8192 - d;
        if (c < a)
            return other < d ? -(other >> shift) : d >> shift;
        return other < d ? other >> shift : -(d >> shift);
    };
    // A fixed seed gives the same partners and shifts on each run, so a failure can be repeated.
    uint32_t r = 12345;
    for (int v = -32768; v <= 32767; v++) {
        r = r * 1103515245u + 12345u;
        // The half turn from both sides is tried against each value, since that is where the
        // choice of direction flips; the third partner is a varying one.
        int partner[3] = {4096, -4096, static_cast<int16_t>(r >> 16)};
        for (int p : partner) {
            int shift = static_cast<int>(r >> 8) % 15;
            // The three axes test three things in one call: v to p, p back to v, and v to itself,
            // which must give no step.
            int16_t f[3] = {static_cast<int16_t>(v), static_cast<int16_t>(p), static_cast<int16_t>(v)};
            int16_t t[3] = {static_cast<int16_t>(p), static_cast<int16_t>(v), static_cast<int16_t>(v)};
            int16_t o[3];
            MOTION_AngleDelta(f, t, o, shift);
            ASSERT_EQ(o[0], reference(v, p, shift)) << v << " -> " << p << " shift " << shift;
            ASSERT_EQ(o[1], reference(p, v, shift)) << p << " -> " << v << " shift " << shift;
            ASSERT_EQ(o[2], 0);
        }
    }
    int16_t from[3] = {0, 10, -10}, to[3] = {-7, 17, 10}, out[3];
    // Root samples are lengths and do not wrap. The shift rounds toward zero here too: -7 halves
    // to -3, where shifting the negative number itself would give -4.
    MOTION_RootDelta(from, to, out, 1);
    EXPECT_EQ(out[0], -3);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(out[2], 10);
}

// Steps add to exactly the joints asked for, each angle wrapping as a word,
// whatever the count of joints.
TEST(MotionPose, StepsAddToEveryJointAskedForAndNoOther)
{
    for (int joints : {1, 2, 3, 17, 20, 21}) {
        MOTIONSTATESTRUCT m{};
        int16_t angles[MOTION_MAXSEQJOINTS][3];
        m.angles = angles;
        int16_t want[MOTION_MAXSEQJOINTS][3];
        uint32_t r = 77u * static_cast<uint32_t>(joints);
        for (int j = 0; j < MOTION_MAXSEQJOINTS; j++)
            for (int a = 0; a < 3; a++) {
                r = r * 1103515245u + 12345u;
                angles[j][a] = static_cast<int16_t>(r >> 16);
                m.angleSteps[j][a] = static_cast<int16_t>(r >> 3);
                want[j][a] = angles[j][a];
                // Joints from this count on keep their starting value in `want`, so a step written
                // too far is caught although their angleSteps are not zero.
                if (j < joints)
                    want[j][a] = static_cast<int16_t>(want[j][a] + 2 * m.angleSteps[j][a]);
            }
        m.rootStep[1] = 5;
        MOTION_StepAngles(&m, 2, joints);
        for (int j = 0; j < MOTION_MAXSEQJOINTS; j++)
            for (int a = 0; a < 3; a++)
                ASSERT_EQ(angles[j][a], want[j][a]) << joints << " joints: joint " << j << " angle " << a;
        // The root moves with the angles: two steps of 5 from an offset of 0.
        EXPECT_EQ(m.rootOffset[1], 10);
        EXPECT_EQ(m.stepCount, 2);
    }
}

TEST_F(MotionTest, RootMotionCarriesHalfUnits)
{
    MOTIONSTATESTRUCT &m = extra();
    int32_t *pos = MOTION_Position(&m);
    pos[0] = 100;
    pos[2] = 50;
    MOTION_Start(&m, SEQROOT, 0, 0);
    // Each call names the frame posed before it, as the caller's state would. The first passes
    // sequence -1, meaning nothing has been posed yet, so frame 0 moves nobody.
    for (int f = 0; f <= 7; f++) {
        MOTION_PoseWithRoot(SEQROOT, f, f == 0 ? -1 : SEQROOT, f - 1, pos, m.rootOffset, m.angles, 65536, 65536, 0,
                            1, &m);
        // The position holds whole units, so half-unit steps show as 100, 101, 101, 102, 102 and
        // so on: the position runs ahead by half and waits a frame.
        EXPECT_EQ(pos[0], 100 + (f + 1) / 2) << "frame " << f;
        EXPECT_EQ(pos[2], 50);
    }
    // At frame 7 the root has gone 3.5 units but the position 4. The difference is carried as -64
    // in 128ths of a unit, so the error does not build up.
    EXPECT_EQ(m.nextRoot[0], -64) << "half a unit owed";
}

TEST_F(MotionTest, EveryPassedEventFiresOnceInOrder)
{
    ACTORSTRUCT &a = gamestate.actors[12];
    a.lineupword = LINEUP_SIDE | LINEUP_ONFIELD;
    a.motion.lookBits = 7;
    MOTION_Start(&a, SEQEVENTS, 0, 0);
    // Poses frame 0 first, so that the jump to 20 has a known frame to count passed keys from.
    MOTION_Update(&a.motion, a.position);
    EXPECT_EQ(a.motionevent, 0);
    // One evaluation passes keys 1, 2, 5 and 15: each fires.
    a.motion.frame = 20;
    MOTION_Update(&a.motion, a.position);
    EXPECT_EQ(a.motionevent, 1 | 2 | 4);
    EXPECT_EQ(a.motion.lookBits, 0);
    EXPECT_EQ(a.motion.pendingEvent, 0);
    // Keys passed before a start frame do not fire; the one started on does.
    MOTION_Start(&a, SEQEVENTS, 0, 5);
    MOTION_Update(&a.motion, a.position);
    // The start cleared the player's word, so the 2 can only come from the key at frame 5; keys 1
    // and 2 would have left bit 0 set or changed the result.
    EXPECT_EQ(a.motionevent, 2);
}

TEST_F(MotionTest, ReplayFiresNoEventAndMovesNobody)
{
    ACTORSTRUCT &a = gamestate.actors[12];
    a.lineupword = LINEUP_SIDE | LINEUP_ONFIELD;
    gamestate.play.b[PLAY_REPLAY] = 1;
    MOTION_Start(&a, SEQEVENTS, 0, 0);
    a.motion.frame = 20;
    MOTION_Update(&a.motion, a.position);
    EXPECT_EQ(a.motionevent, 0);
    EXPECT_EQ(a.motion.pendingEvent, 0);
    a.position[0] = 7;
    MOTION_Start(&a, SEQROOT, 0, 0);
    // Outside a replay these frames would carry x by eight half units, from 7 to 11. In a replay
    // the position must stay put.
    for (int f = 0; f <= 8; f++) {
        a.motion.frame = f;
        MOTION_Update(&a.motion, a.position);
    }
    EXPECT_EQ(a.position[0], 7);
    EXPECT_EQ(a.position[2], 0);
}

TEST_F(MotionTest, UpdateAllPosesOnlyActiveFigures)
{
    gamestate.actors[4].lineupword = LINEUP_ONFIELD;
    gamestate.umpires[1].active = 1;
    for (ACTORSTRUCT &a : gamestate.actors)
        MOTION_Start(&a, SEQPLAIN, 0, 0);
    for (UMPIRESTRUCT &u : gamestate.umpires)
        MOTION_Start(&u.motion, SEQSHORT, 0, 0);
    // All figures have a sequence but one player and one umpire are active. For the rest
    // posedSequence stays -1, as a start does not pose.
    MOTION_UpdateAll();
    EXPECT_EQ(gamestate.actors[4].motion.posedSequence, SEQPLAIN);
    EXPECT_EQ(gamestate.actors[5].motion.posedSequence, -1);
    EXPECT_EQ(gamestate.umpires[1].motion.posedSequence, SEQSHORT);
    EXPECT_EQ(gamestate.umpires[0].motion.posedSequence, -1);
}

// ---------------------------------------------------------------------------
// Joints.

class JointTest : public testing::Test {
protected:
    MOTIONSKELETONSTRUCT sk{};
    MOTIONSTATESTRUCT m{};
    int16_t angles[3][3] = {};
    int16_t joints[3][3] = {};
    float matrices[3][12] = {};

    void SetUp() override
    {
        memset(static_cast<void *>(&gamestate), 0, sizeof gamestate);
        // Joint 1 is listed before its parent, joint 2.
        sk.jointCount = 3;
        sk.parents[0] = -1;
        // Parents may come later in the list, so building joints in plain index order would place
        // joint 1 on a matrix not yet made.
        sk.parents[1] = 2;
        sk.parents[2] = 0;
        sk.bones[2][0] = 100;
        sk.bones[1][0] = 50;
        m.extra = &gamestate.extras[0];
        m.skeleton = &sk;
        m.angles = angles;
        m.jointPositions = joints;
        m.jointMatrices = matrices;
        m.heightScale = m.widthScale = 65536;
        // Marks the joints as out of date; the facing of -1 below is likewise one no figure has,
        // so the first call has to build.
        m.jointsDirty = 1;
        m.jointsFacing = -1;
        m.facing = 0;
        angles[0][0] = -2048; // the root's bone points up
        // In 128ths of a unit: 64 is 2 quarter units and -32 is -1. With the position at (10, 20)
        // the root's x is 40 + 2 = 42 and its z is 80 - 1 = 79.
        m.rootOffset[0] = 64;
        m.rootOffset[1] = 320;
        m.rootOffset[2] = -32;
        gamestate.extras[0].position[0] = 10;
        gamestate.extras[0].position[2] = 20;
    }
};

TEST_F(JointTest, HandComputedSkeleton)
{
    ASSERT_EQ(MOTION_JointPositions(&m, gamestate.extras[0].position, 0), 1);
    // The root's turn points joint 2's bone up, so 100 is added to y. Joint 2 has angles of 0 and
    // does not inherit that turn: its x axis points toward -x, which puts joint 1 at 42 - 50 = -8.
    const int16_t want[3][3] = {{42, 14, 79}, {-8, 114, 79}, {42, 114, 79}};
    for (int j = 0; j < 3; j++)
        for (int a = 0; a < 3; a++)
            EXPECT_EQ(joints[j][a], want[j][a]) << j << " " << a;
    EXPECT_NEAR(matrices[0][1], 1.0f, 1e-6);
    EXPECT_NEAR(matrices[0][3], 1.0f, 1e-6);
    EXPECT_NEAR(matrices[2][0], -1.0f, 1e-6);
    int32_t out[3];
    EXPECT_EQ(MOTION_GetJointPosition(&m, 1, out), out);
    // Quarter units divided by 4 and rounded down: -8 gives -2, 114 gives 28 and 79 gives 19.
    EXPECT_EQ(out[0], -2);
    EXPECT_EQ(out[1], 28);
    EXPECT_EQ(out[2], 19);
    // Mirrored, the bone of joint 1 points the other way.
    m.jointsDirty = 1;
    MOTION_JointPositions(&m, gamestate.extras[0].position, 1);
    EXPECT_EQ(joints[1][0], 92);
    // Length and girth scales stretch the bones.
    m.jointsDirty = 1;
    m.heightScale = 2 * 65536;
    m.widthScale = 3 * 65536;
    MOTION_JointPositions(&m, gamestate.extras[0].position, 0);
    // Both bones lie along their own x axis and follow the length scale: 100 becomes 200 and 50
    // becomes 100. The girth scale of 3 does not show in them.
    EXPECT_EQ(joints[2][1], 14 + 200);
    EXPECT_EQ(joints[1][0], 42 - 100);
}

TEST_F(JointTest, QuarterUnitsRoundDown)
{
    gamestate.extras[0].position[0] = 0;
    m.rootOffset[0] = -32;
    int32_t out[3];
    // Builds the joints itself when they are marked out of date; no earlier call to
    // MOTION_JointPositions is needed.
    MOTION_GetJointPosition(&m, 0, out);
    EXPECT_EQ(joints[0][0], -1);
    // -1 quarter unit is -0.25, which rounds down to -1. Rounding toward zero would give 0 and
    // shift joints on the negative side of the field.
    EXPECT_EQ(out[0], -1);
}

// The joints a figure has after it moves are the joints built for it where
// it now stands, whatever places it was built at before: the drawing builds
// them every frame and the game only when it asks for one, and the two must
// play the same game.
TEST_F(JointTest, JointsAfterAMoveAreTheJointsBuiltThere)
{
    int32_t *pos = gamestate.extras[0].position;
    angles[2][2] = 700; // bones at an angle: fractions of a quarter unit
    angles[1][0] = 300;
    const int32_t places[][3] = {{10, 0, 20}, {-3, 0, 7}, {1, 0, -1}, {-40, 5, -2}, {0, 0, 0}, {7, -1, 3}};
    for (const auto &from : places)
        for (const auto &to : places) {
            memcpy(pos, from, sizeof from);
            m.jointsDirty = 1;
            MOTION_JointPositions(&m, pos, 0);
            memcpy(pos, to, sizeof to);
            // The dirty mark is not set here: just the position differs, and the call must notice
            // that by itself.
            MOTION_JointPositions(&m, pos, 0);
            int16_t moved[3][3];
            memcpy(moved, joints, sizeof moved);
            // Forces a full build at the same place, the result the moved joints have to match to
            // the last quarter unit.
            m.jointsDirty = 1;
            MOTION_JointPositions(&m, pos, 0);
            for (int j = 0; j < 3; j++)
                for (int a = 0; a < 3; a++)
                    EXPECT_EQ(moved[j][a], joints[j][a]) << "joint " << j << " axis " << a << " from " << from[0]
                                                         << "," << from[2] << " to " << to[0] << "," << to[2];
        }
    // Nothing changed: nothing to build. A new facing builds them again.
    EXPECT_EQ(MOTION_JointPositions(&m, pos, 0), 0);
    m.facing = 256;
    EXPECT_EQ(MOTION_JointPositions(&m, pos, 0), 1);
}

TEST(MotionBody, Scales)
{
    struct CASE {
        int height, weight;
        int32_t length, girth;
    } cases[] = {
        {71, 175, 65536, 65536},
        {75, 220, 69228, 75888},
        {66, 150, 60920, 61524},
    };
    // The lengths are 65536 * height / 71 with the fraction dropped: 75 inches gives 69228 and 66
    // gives 60920. Height 71 and weight 175 are the neutral body.
    for (const CASE &c : cases) {
        int32_t length = 0, girth = 0;
        MOTION_BodyScale(&length, &girth, c.height, c.weight);
        EXPECT_EQ(length, c.length) << c.height << "/" << c.weight;
        EXPECT_EQ(girth, c.girth) << c.height << "/" << c.weight;
    }
    // Inputs the card cannot hold are held to it: no division by zero, no
    // overflow, and sane scales.
    for (auto hw : {std::pair{0, 175}, std::pair{71, 511}, std::pair{1, 511}, std::pair{127, 0}, std::pair{-5, -5}}) {
        int32_t length = 0, girth = 0;
        MOTION_BodyScale(&length, &girth, hw.first, hw.second);
        EXPECT_GT(length, 0);
        EXPECT_GT(girth, 0);
        EXPECT_LT(girth, 3 * length);
    }
}

TEST(Mound, HeightAndSlope)
{
    struct CASE {
        int32_t x, z, height;
    } cases[] = {
        {-685, 685, 17}, {-685 + 31, 685, 17}, {-685 + 100, 685, 6}, {-685, 685 - 100, 6},
        {-829, 829, 0},  {-685 + 144, 685, 0}, {0, 0, 0},            {-900, 685, 0},
    };
    // The centre is at (-685, 685). The top is level at 17 to at least 31 units out, the height is
    // 6 at 100 and 0 from 144 on. The 999 in y must not matter.
    for (const CASE &c : cases) {
        int32_t p[3] = {c.x, 999, c.z};
        EXPECT_EQ(PARK_MoundHeight(p), c.height) << c.x << "," << c.z;
    }
    int32_t normal[3] = {1, 2, 3};
    // Distances 0 and 32 are still the level top and 144 is already the ground. There the call
    // returns 0 and leaves the caller's normal untouched, so callers must test the result first.
    for (auto p : {std::array<int32_t, 3>{-685, 0, 685}, std::array<int32_t, 3>{-685 + 32, 0, 685},
                   std::array<int32_t, 3>{-685 + 144, 0, 685}, std::array<int32_t, 3>{0, 0, 0}}) {
        EXPECT_EQ(PARK_MoundNormal(p.data(), normal), 0);
        EXPECT_EQ(normal[0], 1);
    }
    // On the slope toward +x the normal leans outward, +x.
    int32_t east[3] = {-685 + 80, 0, 685};
    ASSERT_EQ(PARK_MoundNormal(east, normal), 1);
    // The normal is close to length one in 16.16 (about 65469). At 80 units from the centre along
    // one axis the other sideways part is 0.
    EXPECT_EQ(normal[0], 14596);
    EXPECT_EQ(normal[1], 63821);
    EXPECT_EQ(normal[2], 0);
    int32_t south[3] = {-685, 0, 685 - 80};
    ASSERT_EQ(PARK_MoundNormal(south, normal), 1);
    EXPECT_EQ(normal[0], 0);
    EXPECT_EQ(normal[2], -14596);
}

// ---------------------------------------------------------------------------
// The suspended image keeps what play needs and poses afresh.

TEST_F(MotionTest, ImageKeepsTheMotionAndPosesAfresh)
{
    ACTORSTRUCT &a = gamestate.actors[5];
    MOTION_Start(&a, SEQPLAIN, 300, 3);
    MOTION_QueueNext(&a, SEQSHORT, 100, 2 * 65536);
    a.motion.callbackFrame = 6;
    a.motion.pitcherBank = 1205;
    // The bits, angles and target get values unlike their defaults, so a field missing from the
    // image cannot pass by chance.
    a.motion.lookBits = 3; // the look-at off, so that the pose leaves the head as set
    a.motion.headPitch = -12;
    a.motion.headYaw = 40;
    a.motion.lookTarget[2] = -900;
    a.motion.lookKind = 12;
    a.motion.rootOffset[1] = 333;
    a.motionevent = 0x0A;
    a.appearance = 1;
    MOTION_Update(&a.motion, a.position);
    // Copied after the pose, since posing may change fields such as rootOffset; these are compared
    // with the copy and not with the numbers set above.
    MOTIONSTATESTRUCT saved = a.motion;
    std::vector<uint8_t> image(GAMESTATE_IMAGEBYTES);
    GAMESTATE_StoreImage(image.data());
    MOTION_Start(&a, SEQLOOP, 0, 0);
    // Wipes the live state so that whatever is right after the restore must have come from the
    // image.
    a.motion = MOTIONSTATESTRUCT{};
    // The angle storage belongs to the running game and is a pointer, so it is put back by hand;
    // the restore is expected to leave it alone.
    a.motion.angles = saved.angles;
    a.motionevent = 0;
    a.appearance = APPEARANCE_ARTSET | APPEARANCE_REPAINT; // as this run's art load set him up
    GAMESTATE_RestoreImage(image.data(), 1);
    const MOTIONSTATESTRUCT &r = a.motion;
    EXPECT_EQ(r.actor, &a);
    EXPECT_EQ(r.sequence, SEQPLAIN);
    EXPECT_EQ(r.facing, 300);
    EXPECT_EQ(r.frame, 3);
    EXPECT_EQ(r.clock, saved.clock);
    EXPECT_EQ(r.flags, saved.flags);
    EXPECT_EQ(r.queuedSequence, SEQSHORT);
    EXPECT_EQ(r.queuedFacing, 100);
    EXPECT_EQ(r.queuedStride, saved.queuedStride);
    EXPECT_EQ(r.callbackFrame, 6);
    EXPECT_EQ(r.speed, saved.speed);
    EXPECT_EQ(r.widthScale, saved.widthScale);
    EXPECT_EQ(r.heightScale, saved.heightScale);
    EXPECT_EQ(r.stride, saved.stride);
    EXPECT_EQ(r.pitcherBank, 1205);
    EXPECT_EQ(r.lookBits, saved.lookBits);
    EXPECT_EQ(r.headPitch, -12);
    EXPECT_EQ(r.headYaw, 40);
    EXPECT_EQ(r.lookTarget[2], -900);
    EXPECT_EQ(r.lookKind, 12);
    EXPECT_EQ(r.rootOffset[1], saved.rootOffset[1]);
    EXPECT_EQ(a.motionevent, 0x0A);
    EXPECT_EQ(a.appearance, APPEARANCE_ARTSET | APPEARANCE_REPAINT) << "this run's art set and mark to paint";
    // The restored pose counts as not made: with -1 in both fields and the joints marked, the next
    // update evaluates from the start and not from angles the image does not bring back.
    EXPECT_EQ(r.posedSequence, -1);
    EXPECT_EQ(r.posedFrame, -1);
    EXPECT_EQ(r.jointsDirty, 1);
    EXPECT_EQ(r.angles, saved.angles) << "this run's pose storage";
}

// The throw's rows act only for the player who holds the ball.
TEST_F(MotionTest, HolderRowsWaitForTheBall)
{
    ACTORSTRUCT &a = gamestate.actors[5];
    a.lineupword = LINEUP_ONFIELD;
    MOTION_Start(&a, 117, 0, 0);
    // Poses frame 0, so that the jump to 30 passes the rows at 9, 15 and 26 in a single
    // evaluation.
    MOTION_Update(&a.motion, a.position);
    a.motion.frame = 30;
    MOTION_Update(&a.motion, a.position);
    EXPECT_EQ(a.motionevent, 1) << "only the look row (117, 9)";
    gamestate.holder = &a;
    // Clears any lock or end mark left by the first run, so that the second start cannot be
    // refused.
    a.motion.flags = 0;
    MOTION_Start(&a, 117, 0, 0);
    MOTION_Update(&a.motion, a.position);
    a.motion.frame = 30;
    MOTION_Update(&a.motion, a.position);
    EXPECT_EQ(a.motionevent, 2 | 4) << "(117, 9) sets bit 0, (117, 15) clears bits 0-1 and sets bit 1, (117, 26) adds bit 2";
}

// Catching: the fielders ranked by how soon they reach the ball, the
// interception of a moving ball, the reach test of a fielder's glove, the
// chance that he catches, drops, bobbles or misses it, and what a catch or
// a miss sets going.
#include <cmath>

#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/records/gamerecords.h"
#include "game/render/motion.h"
#include "game/records/gamesetup.h"
#include "game/match/rules.h"
#include "game/match/rulesbook.h"
#include "game/match/control.h"
#include "game/sim/ball.h"
#include "game/sim/fielding.h"
#include "game/sim/managerio.h"
#include "game/sim/injury.h"
#include "game/sim/wall.h"
#include "lib/cmn/fixed.h"

using managerio::play;

namespace {

enum {
    MOTION_CATCHRUNHIGH = 147,
    MOTION_CATCHRUNMID = 113,
    MOTION_CATCHRUN = 148,
    MOTION_CATCHRUNSLOW = 159,
    MOTION_CATCHLOW = 122,
    MOTION_WAITDEEP = 118,
    MOTION_WAITSHORT = 119,
    SOUND_CATCH = 113,
};

// The reach of a glove by skill level (16.16 feet of reach per 1024).
const int32_t REACHTABLE[4] = {72090, 65536, 52429, 45875};

int32_t invlerp16(int32_t v, int32_t a, int32_t b)
{
    // An empty range would divide by zero, so it acts as a step: nothing below b, the full
    // fraction from b on.
    if (b == a)
        return v >= b ? FIXED_ONE : 0;
    int64_t t = (static_cast<int64_t>(v) - a) * 65536 / (static_cast<int64_t>(b) - a);
    return t < 0 ? 0 : t > FIXED_ONE ? FIXED_ONE : static_cast<int32_t>(t);
}

int playerid(const ACTORSTRUCT *a)
{
    return GAMESETUP_PlayerId(RULES_Side(a), static_cast<int>(a->lineupword & RUNNER_SLOTMASK));
}

// A fair batted ball a fielder has touched is fair for good.
void marktouched(void)
{
    BALLSTRUCT &b = gamestate.ball;
    if (b.position[0] <= 0 && b.position[2] >= 0)
        b.passedBase = 1;
}

// Ticks for a fielder to a point, or to meet the rolling ball near him.
int timetoball(ACTORSTRUCT *f, const int32_t p[3], int32_t meet[3])
{
    // The meeting point starts as p on the ground, so meet is filled on every return, including
    // those that fall back to the plain running time to p.
    const BALLSTRUCT &b = gamestate.ball;
    meet[0] = p[0];
    meet[1] = 0;
    meet[2] = p[2];
    // A ball in the air, or a fielder more than 1600 units from p, is timed to the fixed point.
    // The interception is worked out only for a ball on the ground with the man near.
    if (b.airborne || length2d(f->position[0] - p[0], f->position[2] - p[2]) > 1600)
        return ACTOR_TimeToPoint(f, p);
    int32_t m[2];
    int32_t t = FIELDER_InterceptTime(b.position16[0], b.velocity16[0], b.position16[2], b.velocity16[2],
                                      f->position[0] * 65536, f->position[2] * 65536, ACTOR_RunSpeed(f), m);
    // A negative time means he can never meet the ball as it rolls. The run to p then stands in
    // for it.
    if (t < 0)
        return ACTOR_TimeToPoint(f, p);
    meet[0] = m[0] >> 16;
    meet[2] = m[1] >> 16;
    // The interception time is 16.16 ticks; adding half a tick rounds it to the nearest whole one.
    return (t + 32768) >> 16;
}

// Stable ascending sort of the nine fielders by time.
void sortbytime(int order[9], int times[9])
{
    // An insertion sort. The strict comparison leaves equal times in slot order, so the lower slot
    // wins a tie. Both arrays are swapped together so that order[i] still names the man whose time
    // is times[i].
    for (int i = 1; i < 9; i++)
        for (int j = i; j > 0 && times[j] < times[j - 1]; j--) {
            std::swap(times[j], times[j - 1]);
            std::swap(order[j], order[j - 1]);
        }
}

} // namespace

ACTORSTRUCT *FIELDER_Get(int slot)
{
    // Ten slots are accepted here, 0 to 9, while the rankings below go through the first nine.
    // Another slot, or no fielding side, gives null.
    return gamestate.fielding != nullptr && slot >= 0 && slot < 10 ? &gamestate.fielding[slot] : nullptr;
}

int FIELDER_Slot(const ACTORSTRUCT *f)
{
    // A pointer into the fielding array gives its index, which is the position being played. An
    // actor from elsewhere falls back to his stored position index, and null gives -1.
    if (f != nullptr && gamestate.fielding != nullptr && f >= gamestate.fielding && f < gamestate.fielding + 10)
        return static_cast<int>(f - gamestate.fielding);
    return f != nullptr ? f->positionindex : -1;
}

// Card field 21, on a scale to 99, is stretched to 0..255: 99 gives 255 and 50 gives 128. A man
// out of position then loses a fixed amount, at most one of those below, and the result never
// falls under 0. An outfielder with a 99 playing catcher gets 255 - 153 = 102.
int FIELDER_CatchRating(const ACTORSTRUCT *f)
{
    if (f == nullptr || f->card == nullptr)
        return 0;
    int r = PLAYERDB_CardField(f->card, 21) * 255 / 99;
    int slot = FIELDER_Slot(f), pos = PLAYERDB_CardField(f->card, 9);
    // The three outfield positions count as one, as do second with shortstop and first with third,
    // so a swap within such a group costs nothing.
    bool outfield = pos >= SLOT_LEFT && pos <= SLOT_RIGHT;
    if (slot == SLOT_CATCHER && pos != SLOT_CATCHER)
        r -= 153;
    else if (slot == SLOT_PITCHER && pos != SLOT_PITCHER)
        r -= 38;
    else if ((slot == SLOT_SECOND || slot == SLOT_SHORTSTOP) && pos != SLOT_SECOND && pos != SLOT_SHORTSTOP)
        r -= 64;
    else if (slot >= SLOT_LEFT && slot <= SLOT_RIGHT && !outfield)
        r -= 38;
    else if ((slot == SLOT_FIRST || slot == SLOT_THIRD) && pos != SLOT_FIRST && pos != SLOT_THIRD)
        r -= 25;
    return r < 0 ? 0 : r;
}

int32_t FIELDER_Reach(const ACTORSTRUCT *f)
{
    int level = RULES_SkillLevel(f);
    // The mask keeps the index inside the four entries, and adding 512 before the shift rounds to
    // the nearest unit. Levels 0 to 3 give 70, 64, 51 and 45 units, so the reach shrinks as the
    // level rises.
    return (REACHTABLE[level & 3] + 512) >> 10;
}

// Finds the earliest time at which a chaser running straight at a constant speed can meet a ball
// of constant velocity, by solving |d + v*t| = s*t, where d runs from chaser to ball. Positions,
// speeds and the returned ticks are 16.16. It returns -1 when they cannot meet, and meet is then
// left unwritten; meet may be null.
int32_t FIELDER_InterceptTime(int32_t bx, int32_t bvx, int32_t bz, int32_t bvz, int32_t cx, int32_t cz,
                              int32_t speed, int32_t meet[2])
{
    double dx = (static_cast<double>(bx) - cx) / 65536.0, dz = (static_cast<double>(bz) - cz) / 65536.0;
    double vx = bvx / 65536.0, vz = bvz / 65536.0, s = speed / 65536.0;
    if (dx == 0.0 && dz == 0.0) {
        if (meet != nullptr) {
            meet[0] = bx;
            meet[1] = bz;
        }
        return 0;
    }
    double a = vx * vx + vz * vz - s * s, b = 2.0 * (dx * vx + dz * vz), c = dx * dx + dz * dz;
    double t = -1.0;
    // With equal speeds the square term vanishes and the equation is linear. There is a meeting
    // only if the ball is closing in (b < 0). A ball 100 units off coming at 5 against a runner at
    // 5 has b = -1000 and c = 10000, so t = 10.
    if (a == 0.0) {
        if (b < 0.0)
            t = -c / b;
    } else {
        double disc = b * b - 4.0 * a * c;
        if (disc < 0.0)
            return -1;
        double q = std::sqrt(disc);
        double t1 = (-b - q) / (2.0 * a), t2 = (-b + q) / (2.0 * a);
        // When the runner is the faster, a is negative and the two roots come out in reverse
        // order. The swap puts the smaller first, so that the earliest one not in the past can be
        // taken.
        if (t1 > t2)
            std::swap(t1, t2);
        t = t1 >= 0.0 ? t1 : t2;
    }
    // This also turns away the case where both roots are negative, and times too long for a signed
    // 16.16 number, from about 32768 ticks up.
    if (t < 0.0 || t * 65536.0 > 2147483647.0)
        return -1;
    // A meeting point beyond any field (a ball rolling on for ever) is no
    // interception: it would not fit the 16.16 point.
    double mx = cx / 65536.0 + dx + vx * t, mz = cz / 65536.0 + dz + vz * t;
    if (mx > 32767.0 || mx < -32767.0 || mz > 32767.0 || mz < -32767.0)
        return -1;
    if (meet != nullptr) {
        meet[0] = static_cast<int32_t>(mx * 65536.0);
        meet[1] = static_cast<int32_t>(mz * 65536.0);
    }
    return static_cast<int32_t>(t * 65536.0 + 0.5);
}

// Fills the three nearest fielders and their times afresh on each call. Unlike FIELDER_RankForBall
// it keeps no cache, picks the point to run to from the ball's own state, and drops the meeting
// points.
void FIELDER_FindNearestToBall(void)
{
    const BALLSTRUCT &b = gamestate.ball;
    if (gamestate.fielding == nullptr)
        return;
    int32_t p[3];
    if (b.airborne) {
        const int32_t *q = b.targetPoint;
        // If the wall stands between the mound and the landing point, that point is out of the
        // fielders' reach and the track point is used in its place.
        if (WALL_PathCrosses(b.targetPoint, gamestate.fieldpoints.spots[FIELDSPOT_MOUND]))
            q = b.trackPoint;
        p[0] = q[0], p[1] = q[1], p[2] = q[2];
    } else if (b.kind == BALLKIND_BATTED) {
        // A batted ball on the ground is led by 35 ticks, using the whole units of its velocity:
        // at 10 units a tick the men are timed to a spot 350 units ahead of it.
        for (int k = 0; k < 3; k++)
            p[k] = b.position[k] + 35 * (b.velocity16[k] >> 16);
    } else {
        p[0] = b.position[0], p[1] = b.position[1], p[2] = b.position[2];
    }
    int order[9], times[9];
    for (int slot = 0; slot < 9; slot++) {
        int32_t meet[3];
        order[slot] = slot;
        times[slot] = timetoball(&gamestate.fielding[slot], p, meet);
    }
    sortbytime(order, times);
    for (int i = 0; i < 3; i++) {
        gamestate.nearest[i] = &gamestate.fielding[order[i]];
        // The stored times are 16-bit unsigned, so the value is clamped; a very long run would
        // otherwise wrap round and look short.
        gamestate.nearesttimes[i] = static_cast<uint16_t>(times[i] < 0 ? 0 : times[i] > 65535 ? 65535 : times[i]);
    }
}

void FIELDER_InvalidateRanking(void) { gamestate.ranking.stale = 1; }

// Ranks all nine men for a point and keeps the result. The cache is checked against the point
// alone, so a change in the fielders' places or in the ball's speed goes unseen until
// FIELDER_InvalidateRanking marks it stale.
void FIELDER_RankForBall(const int32_t point[3])
{
    auto &rk = gamestate.ranking;
    if (gamestate.fielding == nullptr)
        return;
    if (!rk.stale && rk.point[0] == point[0] && rk.point[1] == point[1] && rk.point[2] == point[2])
        return;
    int order[9], times[9];
    int32_t meets[9][3];
    for (int slot = 0; slot < 9; slot++) {
        order[slot] = slot;
        times[slot] = timetoball(&gamestate.fielding[slot], point, meets[slot]);
    }
    sortbytime(order, times);
    for (int i = 0; i < 9; i++) {
        rk.order[i] = static_cast<int8_t>(order[i]);
        rk.times[i] = static_cast<int16_t>(times[i] > 32767 ? 32767 : times[i]);
        // meets is indexed by slot but rk.meet by rank, so each point is fetched through order to
        // stay beside its man's time.
        for (int k = 0; k < 3; k++)
            rk.meet[i][k] = meets[order[i]][k];
    }
    for (int k = 0; k < 3; k++)
        rk.point[k] = point[k];
    rk.stale = 0;
}

void FIELDER_GrabBallAll(void)
{
    // The men try in slot order, and the state is tested again before each one: after a miss the
    // next man may still try in the same pass, while a catch ends the tries.
    for (int slot = 0; slot < 9; slot++)
        if (gamestate.holder == nullptr && gamestate.ball.live)
            FIELDER_GrabBall(FIELDER_Get(slot));
}

// After a catch he comes back to his ready pose.
void FIELDER_AfterCatchCallback(MOTIONSTATESTRUCT *state)
{
    // The callback clears itself so that it runs once. Setting the status to 0 drops every status
    // flag, not just the catching one.
    state->callback = nullptr;
    if (ACTORSTRUCT *f = state->actor; f != nullptr) {
        f->fieldstatus = 0;
        MOTION_Start(f, MOTION_READY, MOTION_KEEPFACING, 0);
    }
}

namespace {

// h is the height as FIELDER_GrabBall adjusted it for a jump or a dive, not the ball's true
// height. A locked actor keeps the motion he is in.
void catchmotion(ACTORSTRUCT *f, int32_t h, bool wasrunning)
{
    if (actorlocked(f))
        return;
    const BALLSTRUCT &b = gamestate.ball;
    if (wasrunning) {
        // Held in his run (a pause) is read before the stop clears it.
        bool held = f->holdticks != 0;
        stoprun(f);
        int motion;
        if (h > 80) {
            motion = MOTION_CATCHRUNHIGH;
        } else if (h > 63) {
            motion = MOTION_CATCHRUNMID;
        } else {
            bool slow = true;
            // The ball counts as slow only if its speed along each axis is at most 153790, about
            // 2.35 units a tick. One faster axis is enough for the ordinary running catch.
            for (int k = 0; k < 3; k++)
                if (b.velocity16[k] > 153790 || b.velocity16[k] < -153790)
                    slow = false;
            motion = held && slow ? MOTION_CATCHRUNSLOW : MOTION_CATCHRUN;
        }
        MOTION_Start(f, motion, MOTION_KEEPFACING, 0);
        if (motion != MOTION_CATCHRUNMID)
            f->fieldstatus = FIELDSTATUS_CATCHING;
    } else {
        // A standing man turns toward the place the ball was launched from, while a running one
        // keeps his facing.
        int facing = FIELDER_AngleTo(f->position, b.launchPoint);
        if (h >= 80)
            MOTION_Start(f, MOTION_CATCHHIGH, facing, 0);
        else
            MOTION_Start(f, MOTION_CATCHLOW, facing, 6);
    }
    ACTOR_SetLookTarget(&f->motion, LOOK_BALL);
    ACTOR_SetCallback(f, FIELDER_AfterCatchCallback, 0);
}

// The announcer's lines for a catch of a batted ball in the air.
void catchcommentary(ACTORSTRUCT *f, int k)
{
    if (play()[PLAY_DERBY] != 0)
        return;
    int slot = FIELDER_Slot(f);
    // Routine means contact kind 1, taken by an outfielder on his feet and not running (k is 1).
    bool routine = play()[PLAY_CONTACTKIND] == 1 && k == 1 && slot >= SLOT_LEFT && slot <= SLOT_RIGHT;
    int flags = PBP_PickCatchFlags();
    PBP_SetEventType(17);
    if ((flags & 2) && (play()[PLAY_COMMENTFLAGS] & 2)) {
        PBP_SetEventName("CatchPlayByPlay");
        PBP_CatchPlayByPlay(0, k, playerid(f));
    } else if (flags & 2) {
        if (routine) {
            PBP_SetEventName("PlayOutfieldFlyRoutine");
            PBP_PlayOutfieldFlyRoutine();
        }
    } else if (!(flags & 1) && routine) {
        PBP_SetEventName("PlayOutfieldFlyRoutine");
        PBP_CatchPlayByPlay(0, k, playerid(f));
    }
}

} // namespace

// One attempt by one fielder on a ball not thrown to him. It moves a copy of the ball's place to
// suit his pose, tests it against a box round him, and lets FIELDER_ComputeCatch decide. A catch
// then settles outs, credits, commentary, the holder and the motion. If the ball is out of the
// box, he may only take up a waiting pose.
void FIELDER_GrabBall(ACTORSTRUCT *f)
{
    if (f == nullptr) {
        logmessage(&gamechannel, 0, "Bad player pointer in FIELDER_GrabBall!!!\n");
        return;
    }
    BALLSTRUCT &b = gamestate.ball;
    // While a receiver is named the ball is his, and nobody takes it through here. A man still in
    // his reaction delay cannot take it either, which stops him from regaining at once a ball he
    // has just dropped.
    if (!b.live || gamestate.holder != nullptr || gamestate.receiver != nullptr || f->reactiondelay != 0)
        return;
    if (!b.airborne && b.ruled)
        return;
    // A fielder back on his feet after a fall is no longer down: he could
    // otherwise never pick up a ball lying at his feet.
    if ((f->fieldstatus & FIELDSTATUS_KNOCKEDDOWN) && f->motion.sequence != MOTION_FALLHARD &&
        f->motion.sequence != MOTION_FALLSOFT)
        f->fieldstatus &= ~FIELDSTATUS_KNOCKEDDOWN;
    int32_t bx = b.position[0], bz = b.position[2], h = b.position[1];
    // Lowering the ball's height by 64 is the same as raising the glove: in a standing jump he
    // takes balls from 64 to 191 units up, and lower ones pass beneath him.
    if (f->motion.sequence == MOTION_STANDJUMP)
        h -= 64;
    if (f->divebits == 1) {
        // In the first eight frames of the dive he can catch nothing.
        if (f->motion.frame < 8)
            return;
        int32_t hand[3];
        // In a dive the reach is measured from the hand. The ball is shifted back along his facing
        // by the hand's distance from him, which centres the box on the hand. The height is set so
        // that balls from 128 units below the hand to just under it pass: with the hand at 30, a
        // ball at 20 tests as 118.
        MOTION_GetJointPosition(f, 8, hand);
        int32_t d = length2d(hand[0] - f->position[0], hand[2] - f->position[2]);
        fixed s, c;
        sincos10(f->motion.facing, &s, &c);
        bx += BALL_Mul(d, s);
        bz -= BALL_Mul(d, c);
        h = h - hand[1] + 128;
    }
    // Inside the leap's frame window the band moves up by 128: a ball at 200 tests as 72, and one
    // at 100 as -28, which is out of reach.
    if ((f->fieldstatus & FIELDSTATUS_LEAPING) && f->motion.frame >= f->jumpwindow[0] &&
        f->motion.frame <= f->jumpwindow[1])
        h -= 128;
    int32_t reach = FIELDER_Reach(f);
    int32_t dx = f->position[0] - bx, dz = f->position[2] - bz;
    dx = dx < 0 ? -dx : dx;
    dz = dz < 0 ? -dz : dz;
    // These are read before the catch is worked out, because a catch stops the ball's flight and
    // the steps below must judge the ball as it arrived.
    bool wasrunning = actorrunning(f), airborne = b.airborne != 0, batted = b.kind == BALLKIND_BATTED;
    if (dx < reach && dz < reach && h >= 0 && h < 128) {
        if (batted)
            STATS_RecordHitDirection();
        // The style of the catch for the commentary: 0 diving, -1 running, -2 a contact of kind 2
        // in the air, 1 anything else. Diving is tested first, so it wins over running.
        int k = f->divebits != 0 ? 0 : wasrunning ? -1 : (play()[PLAY_CONTACTKIND] == 2 && airborne) ? -2 : 1;
        if (FIELDER_ComputeCatch(f, 0)) {
            PLAY_AddToFielderChain(f, nullptr, 0);
            if (airborne && batted) {
                if (play()[PLAY_LONGBALLCALL]) {
                    PBP_SetEventType(7);
                    PBP_SetEventName("NoHomerun");
                    PBP_NoHomeRun(0);
                }
                if (wasrunning && !actorlocked(f)) {
                    ACTOR_SetLookTarget(&f->motion, LOOK_BALL);
                    MOTION_Start(f, MOTION_CATCHRUN, MOTION_KEEPFACING, 0);
                }
                ACTORSTRUCT *batter = gamestate.batter;
                if (batter != nullptr) {
                    // The out is recorded before PLAY_OUTS is read below, so that count includes
                    // the batter: one out before the catch reads as 2 and still allows the
                    // sacrifice fly, two read as 3 and do not.
                    RULES_RecordOut(batter);
                    PLAY_AddToFielderChain(f, batter, CHAIN_FORCEAHEAD);
                }
                play()[PLAY_CAUGHTINAIR] = 1;
                STATS_AddBatterStat(f, nullptr, 26);
                if (gamestate.lastthrower != nullptr)
                    STATS_AddBatterStat(gamestate.lastthrower, nullptr, 27);
                // With the batter's the second out at most, a runner who
                // tags up and scores makes it a sacrifice fly.
                if (play()[PLAY_OUTS] < 3)
                    play()[PLAY_SACFLY] |= SACFLY_CAUGHT;
                RULES_TagUpOnCatch();
                SOUND_Command(SOUND_CATCH, b.launchSpeed);
                if (batter != nullptr)
                    batter->lineupword |= 1u << 15;
                play()[PLAY_PBPGATE] = 0;
                catchcommentary(f, k);
            }
            // An infield fly's out was called while the ball was up; this
            // catch settles its one putout. A fly held as it came off the bat
            // was credited above. One another fielder knocked about first,
            // or that came off a wall, is this fielder's.
            if (ballpath.infieldFlyPutoutOwed) {
                ballpath.infieldFlyPutoutOwed = 0;
                if (!(airborne && batted))
                    STATS_AddBatterStat(f, nullptr, 26);
            }
            // The speed test multiplies instead of dividing, in 64 bits: 167563 is about 2.557
            // miles per hour for each unit a tick in 16.16. A launch speed of 20 passes and 19
            // does not.
            if (play()[PLAY_DERBY] == 0 && play()[PLAY_PBPGATE] == 0 && batted) {
                // 50 miles per hour is 19.56 units a tick.
                if (play()[PLAY_CONTACTKIND] == 3 && static_cast<int64_t>(b.launchSpeed) * 167563 >= 50LL * 65536) {
                    PBP_SetEventType(17);
                    PBP_SetEventName("PlayGroundOut");
                    PBP_PlayGroundOut(-1);
                } else if (play()[PLAY_CONTACTKIND] == 2 && gamestate.batter != nullptr &&
                           RULES_IsOut(gamestate.batter)) {
                    PBP_SetEventType(17);
                    if (k == 0) {
                        PBP_SetEventName("PlayOutfieldLineDriveDiving");
                        PBP_PlayOutfieldLineDriveDiving();
                    } else {
                        PBP_SetEventName("PlayLineDriveOut");
                        PBP_PlayLineDriveOut();
                    }
                }
            }
            play()[PLAY_CATCHABLE] = 0;
            // FIELDER_ComputeCatch names a holder only for the receiver of a throw, so any other
            // catch names him here, before the force at his base and the choice of a throw are
            // worked out.
            BALL_SetHolder(f);
            RUNNER_ForceAtHolderBase();
            FIELDER_ChooseThrowBase();
            catchmotion(f, h, wasrunning);
        } else if (airborne && batted) {
            if (gamestate.batter != nullptr)
                gamestate.droppedfly = static_cast<uint8_t>(gamestate.batter->lineupword & RUNNER_SLOTMASK);
        } else {
            if (play()[PLAY_DERBY] == 0) {
                PBP_SetEventType(17);
                PBP_SetEventName("DropPlayByPlay");
                PBP_DropPlayByPlay(0, playerid(f));
            }
            // For a ball that was not a batted fly only outcome 4 survives; the other codes
            // FIELDER_ComputeCatch may have left are cleared. A missed fly takes the branch above
            // and keeps its code.
            if (play()[PLAY_FIELDOUTCOME] != 4)
                play()[PLAY_FIELDOUTCOME] = 0;
        }
        return;
    }
    // Not yet there, but standing under the ball: he waits for it.
    if (airborne && !actorlocked(f) && !wasrunning) {
        // He must be within 15 units of the landing point on both axes, whatever the ball's
        // present distance.
        int32_t tx = f->position[0] - b.targetPoint[0], tz = f->position[2] - b.targetPoint[2];
        if (tx > 15 || tx < -15 || tz > 15 || tz < -15)
            return;
        FIELDER_StopAndFace(f);
        int t = b.stepsToLanding;
        if (t > 88)
            return;
        int kind = play()[PLAY_CONTACTKIND];
        // For a high ball, or contact kinds 1 and 4, the pose follows the steps left to landing:
        // 86 to 88 the deep wait, 16 to 18 the high catch, under 16 the short wait. From 19 to 85
        // no new motion starts. Other balls get the low catch in the last 7 steps.
        if (b.position[1] > 64 || kind == 1 || kind == 4) {
            if (t > 85)
                MOTION_Start(f, MOTION_WAITDEEP, MOTION_KEEPFACING, 0);
            else if (t < 16)
                MOTION_Start(f, MOTION_WAITSHORT, MOTION_KEEPFACING, 0);
            else if (t <= 18)
                MOTION_Start(f, MOTION_CATCHHIGH, MOTION_KEEPFACING, 0);
        } else if (t < 8) {
            MOTION_Start(f, MOTION_CATCHLOW, MOTION_KEEPFACING, 0);
        }
    }
}

// Builds two thresholds, p1 for a clean catch and p2 for a drop, scales them down for each
// difficulty, and compares one random roll with them. Fixed rules may then override the roll, in
// order, each later one winning. It returns 1 only for a catch, and it also moves the ball, sets
// delays and stores the outcome code.
int FIELDER_ComputeCatch(ACTORSTRUCT *f, int mode)
{
    if (f == nullptr) {
        logmessage(&gamechannel, 0, "Bad player pointer in FIELDER_ComputeCatch!!!\n");
        return 0;
    }
    BALLSTRUCT &b = gamestate.ball;
    bool batted = b.kind == BALLKIND_BATTED, airborne = b.airborne != 0;
    bool knocked = (f->fieldstatus & FIELDSTATUS_KNOCKEDDOWN) != 0, diving = f->divebits != 0;
    VECTOR3STRUCT v = {b.velocity16[0], b.velocity16[1], b.velocity16[2]};
    int32_t s = length3d(&v);
    const int32_t S20 = 0x140000, S50 = 0x320000;
    int32_t c = invlerp16(FIELDER_CatchRating(f), 0, 255);
    int32_t a, p1, p2;
    if (batted) {
        // a is the share of the reaction time he has had: it grows from 0 at the bat to 1 after
        // 100 steps for the lowest rating and 45 for the highest. With the top rating and 9 steps
        // gone it is 0.2, and both chances shrink to a fifth.
        int32_t easy = interp16(c, 100 * 65536, 45 * 65536);
        a = invlerp16(b.stepsSinceLaunch * 65536, 0, easy);
        p1 = BALL_Mul(interp16(c, 62914, 65142), a);
        p2 = BALL_Mul(interp16(c, 65470, 129761), a);
    } else {
        // A ball that was not batted needs no reaction time, and even the lowest rating catches it
        // about 99.9 percent of the time before the reductions below.
        a = FIXED_ONE;
        p1 = interp16(c, 65470, 65535);
        p2 = interp16(c, 65470, 129761);
    }
    if (f->card != nullptr && INJURY_CardType(f->card) >= INJURY_FIRSTINJURY) {
        p1 = BALL_Mul(p1, 62259);
        p2 = BALL_Mul(p2, 64880);
    }
    // Only one of these applies. A man on the ground has no chance of a catch and a hundredth of
    // p2; a dive keeps 85 percent of both, and a run at a ball faster than 20 units a tick keeps
    // 97.
    if (knocked) {
        p1 = 0;
        p2 = BALL_Mul(p2, 655);
    } else if (diving) {
        p1 = BALL_Mul(p1, 55705);
        p2 = BALL_Mul(p2, 55705);
    } else if (actorrunning(f) && s > S20) {
        p1 = BALL_Mul(p1, 63569);
        p2 = BALL_Mul(p2, 63569);
    }
    if ((diving || actorrunning(f)) && s > S20 && batted) {
        int dir = atan10(-(b.velocity16[0] >> 8), b.velocity16[2] >> 8) & 1023;
        // The difference of the two headings is wrapped into -512..511, with 1024 to the full
        // circle: 1000 against 20 gives -44, not 980. A ball travelling the way he faces costs
        // nothing; one coming straight at him costs the full 3 percent.
        int d = ((dir - f->motion.facing + 512) & 1023) - 512;
        d = d < 0 ? -d : d;
        int32_t factor = interp16(d * 65536 / 512, FIXED_ONE, 63569);
        p1 = BALL_Mul(p1, factor);
        p2 = BALL_Mul(p2, factor);
    }
    // Between 20 and 50 units a tick the factor falls from 0.99 to 0.5, and it is scaled by a once
    // more, so a hard ball soon off the bat is the worst case. At 35 units and a = 0.2 it is about
    // 0.15. With a nonzero mode p2 is spared and p1 loses 5 percent more.
    if ((a < FIXED_ONE || mode != 0) && s > S20) {
        int32_t g = BALL_Mul(interp16(invlerp16(s, S20, S50), 64880, 32768), a);
        p1 = BALL_Mul(p1, g);
        if (mode != 0)
            p1 = BALL_Mul(p1, 62259);
        else
            p2 = BALL_Mul(p2, g);
    }
    // This replaces all the reductions above, even the zero of a man on the ground, who is dealt
    // with again after the roll.
    if (s < S20)
        p1 = p2 = FIXED_ONE;
    // With a rating of 0, full reaction time and no other reduction, t1 is 31456 and t2 is 32734:
    // rolls up to the first are caught and up to the second dropped. A roll above t2 is still a
    // bobble if 0.8 of it is not, and a miss otherwise. p2 may exceed 1, and then no roll can
    // miss.
    int32_t t1 = BALL_Mul(p1, 32767), t2 = BALL_Mul(p2, 32767);
    int r = GAME_Random();
    enum { CATCH, DROP, BOBBLE, MISS } outcome;
    if (r <= t1)
        outcome = CATCH;
    else if (r <= t2)
        outcome = DROP;
    else if (BALL_Mul(r, 52429) <= t2)
        outcome = BOBBLE;
    else
        outcome = MISS;
    // A forced outcome serves one call, as it is cleared just below. Setting a to 0 makes a forced
    // drop of a batted ball count as one he had no time for, which opens the ball-strike roll
    // further down.
    if (gamestate.forcedoutcome == 11) {
        outcome = DROP;
        if (batted)
            a = 0;
    } else if (gamestate.forcedoutcome == 12) {
        outcome = BOBBLE;
    }
    gamestate.forcedoutcome = 0;
    play()[PLAY_FIELDOUTCOME] = 0;
    // At the two lowest levels a person's fielder always makes the catch, over a forced drop too,
    // unless he is on the ground, which the next test handles.
    if (CONTROL_ActorSideHuman(f) && RULES_SkillLevel(f) <= 1)
        outcome = CATCH;
    if (knocked)
        outcome = outcome == CATCH ? MISS : outcome;
    // Without errors (or with nobody on) every ball he reaches is caught,
    // even by a fielder on the ground.
    if (outcome != CATCH && !(gamesettings.errors && RULES_AnyRunners()))
        outcome = CATCH;

    ACTORSTRUCT *thrower = gamestate.thrower;
    bool throwncatch = !batted && gamestate.receiver == f;
    if (outcome == CATCH) {
        if (diving && airborne) {
            gamestate.spectacularcatch = 1;
            CROWDEVENT_DiveMissed();
        } else if (thrower == nullptr) {
            CROWDEVENT_CatchMissed();
        }
        BALL_StopFlight(f);
        if (throwncatch) {
            BALL_SetHolder(f);
            PLAY_AddToFielderChain(f, nullptr, 0);
            // Whoever controlled the thrower now controls the receiver. The same handover is made
            // when the throw is not held, so control follows the ball either way.
            if (thrower != nullptr && thrower->control != nullptr)
                CONTROL_Attach(f, thrower->control);
            RUNNER_ForceAtHolderBase();
        }
    } else {
        if (throwncatch && thrower != nullptr && thrower->control != nullptr)
            CONTROL_Attach(f, thrower->control);
        bool struck = false;
        // Only a batted ball that came before his full reaction time can injure him.
        // FIELDER_HitByBall then does the deflection, the fall, the delay and the outcome code
        // itself, so the ordinary handling is skipped.
        if ((outcome == DROP || outcome == BOBBLE) && batted && a < FIXED_ONE) {
            int32_t hs = length2d(b.velocity16[0] >> 8, b.velocity16[2] >> 8) << 8;
            if (INJURY_RollBallStrike(f, hs, b.position[1])) {
                FIELDER_HitByBall(f);
                struck = true;
            }
        }
        if (!struck) {
            if (outcome == DROP)
                BALL_Rebound();
            else if (outcome == BOBBLE)
                BALL_Deflect();
            if (batted)
                marktouched();
            CROWDEVENT_Catch();
            ACTOR_SetReactionDelay(f);
            int delay = f->reactiondelay;
            // The delay becomes a random value from half of it to just under the whole: 21 gives
            // 10 to 19. A delay of 1 is left alone, since its half is 0 and the remainder would
            // divide by zero.
            if (delay > 1)
                f->reactiondelay = static_cast<uint8_t>(delay / 2 + GAME_Random() % (delay / 2));
            // Code 4 stands for a miss and for a batted ball he had too little time for. With full
            // time, a fly of kind 1 or 4 gives 1, a bobbled kind 2 in the air gives 2, and any
            // other bobble gives 3; any other drop stays at 4.
            int code = 4;
            if ((outcome == DROP || outcome == BOBBLE) && batted && a == FIXED_ONE) {
                int kind = play()[PLAY_CONTACTKIND];
                if (airborne && (kind == 1 || kind == 4))
                    code = 1;
                else if (airborne && kind == 2 && outcome == BOBBLE)
                    code = 2;
                else if (outcome == BOBBLE)
                    code = 3;
            }
            play()[PLAY_FIELDOUTCOME] = static_cast<uint8_t>(code);
        }
    }
    // Cleared whatever the outcome. FIELDER_GrabBall refuses everyone while a receiver is named,
    // so a throw that got away could not be picked up if this were left set.
    gamestate.receiver = nullptr;
    gamestate.thrower = nullptr;
    play()[PLAY_CATCHSTYLE] = 0;
    return outcome == CATCH;
}

// Complete in itself: it deflects the ball, knocks him down and ends any pending throw. The delay
// of 200 keeps FIELDER_GrabBall from giving him the ball until it has run out.
void FIELDER_HitByBall(ACTORSTRUCT *f)
{
    if (f == nullptr)
        return;
    if (gamestate.ball.kind == BALLKIND_BATTED)
        marktouched();
    BALL_Deflect();
    ACTOR_FallDown(f, 4, -1);
    gamestate.receiver = nullptr;
    gamestate.thrower = nullptr;
    play()[PLAY_FIELDOUTCOME] = 2;
    f->reactiondelay = 200;
    play()[PLAY_CATCHSTYLE] = 0;
}

// What players do through their motions: callbacks hung at motion frames,
// the throw release (where the ball leaves the hand, how high it is aimed,
// the wild throw), the head's look-at, and the derby's settings of the
// pitcher and batter.
#include <cstring>

#include "game/audio/sound.h"
#include "game/league/playerdb.h"
#include "game/present/present.h"
#include "game/records/gamerecords.h"
#include "game/render/motion.h"
#include "game/render/park.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "game/match/rulesbook.h"
#include "game/sim/actor.h"
#include "game/sim/ball.h"
#include "game/sim/fielding.h"
#include "game/sim/wall.h"
#include "lib/cmn/fixed.h"

namespace {

enum {
    JOINT_TORSO = 3,   // its second angle is the upper body's twist
    JOINT_NECK = 5,    // its second angle is the head's pitch
    JOINT_HEAD = 6,    // its first angle is the head's yaw
    HEAD_STEP = 455,   // 20 degrees a frame
    HEAD_REACH = 1024, // 45 degrees either side of the upper body
    HEAD_LOWEST = 5347,
    HEAD_HIGHEST = 7054,
};

// Pitcher rating codes: the nine kinds' ratings (54 fastball, 55 curve,
// 56 change-up, 57 slider, 58 sinker, 59 splitter, 60 screwball, 61
// knuckler, 62 the moving fastball), then their least and greatest speeds
// in pairs in the same order.
enum { PITCHRATING_FIRSTKIND = 54, PITCHRATING_FIRSTSPEED = 79 };

} // namespace

// ---------------------------------------------------------------------------
// Callbacks.

void ACTOR_SetCallback(MOTIONSTATESTRUCT *state, MOTIONCALLBACK callback, int32_t frame)
{
    if (state->flags & MOTIONFLAG_ENDED) {
        callback(state);
        return;
    }
    state->callbackFrame = frame;
    state->callback = callback;
}

void ACTOR_SetCallback(ACTORSTRUCT *actor, MOTIONCALLBACK callback, int32_t frame)
{
    ACTOR_SetCallback(&actor->motion, callback, frame);
}

// He runs off to his dugout once his motion is over.
void ACTOR_ResumeRunCallback(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *actor = state->actor;
    state->callback = nullptr;
    state->flags = 0;
    if (actor == nullptr)
        return;
    int32_t dugout[3];
    copypoint(dugout, RULES_DugoutPoint(actor));
    ACTOR_StartRun(actor, actor->position, dugout, TARGET_DUGOUT);
}

void ACTOR_BaseArrivalCallback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    RULES_RunnerArrives(state->actor);
}

// ---------------------------------------------------------------------------
// The throw release.

void releasethrow(MOTIONSTATESTRUCT *)
{
    ACTORSTRUCT *thrower = gamestate.thrower;
    ACTORSTRUCT *receiver = gamestate.receiver;
    if (thrower == nullptr || receiver == nullptr)
        return;
    // The hand where the motion can place it; the thrower's own spot when
    // his motion is tied to nobody (it then leaves the point as it is).
    int32_t from[3], to[3];
    copypoint(from, thrower->position);
    MOTION_GetJointPosition(&thrower->motion, JOINT_HAND, from);
    copypoint(to, receiver->runticks != 0 ? receiver->target : receiver->position);
    int32_t height = 80;
    if (gamestate.play.b[PLAY_CATCHERTHROW] == 1 && thrower == gamestate.catcher)
        height = 16; // the catcher's throw to second comes in at the runner's feet
    if (gamestate.play.b[PLAY_THROWOUTCOME] == 1) {
        // A wild throw: 160 units off toward a random side, to nobody.
        fixed s, c;
        sincos10(GAME_Random() % 1024, &s, &c);
        to[0] += static_cast<int16_t>((160 * static_cast<int64_t>(s)) >> 16);
        to[2] += static_cast<int16_t>((160 * static_cast<int64_t>(c)) >> 16);
        gamestate.receiver = receiver = nullptr;
    }
    to[1] = static_cast<int32_t>((static_cast<int64_t>(height) * thrower->motion.heightScale + 32768) >> 16) +
            PARK_MoundHeight(to);
    if (WALL_PathCrosses(from, to)) {
        from[0] = thrower->position[0];
        from[2] = thrower->position[2];
    }
    thrower->motion.callback = nullptr;
    thrower->status &= ~PLAYFLAG_FIELDERSPRINT;
    BALL_ThrowTo(from, to, 0, gamestate.ball.throwSpeed, BALLKIND_THROWN);
    CROWDEVENT_Throw();
    if ((gamestate.play.b[PLAY_PICKOFFACTIVE] != 0 && thrower == gamestate.pitcher) ||
        gamestate.play.b[PLAY_THROWOUTCOME] == 3)
        return;
    if (receiver != gamestate.pitcher)
        CAMERA_RequestShot(0, 20);
    CAMERA_ShotForThrow(thrower, receiver);
}

// ---------------------------------------------------------------------------
// The look-at.

namespace {

// An angle of 8192 to the turn into -4095..4096. Kept here in the file so
// that the look-at, which wraps a dozen angles for every looking figure on
// every tick, does it without a call.
int32_t wrapangle(int32_t a)
{
    a &= 8191;
    return a > 4096 ? a - 8192 : a;
}

} // namespace

int32_t ACTOR_WrapAngle(int32_t a) { return wrapangle(a); }

int32_t ACTOR_AngleDelta(int32_t a, int32_t b) { return wrapangle(b - a); }

namespace {

// The player a look of kind 0..LOOK_BATTER follows, or null. (Asked for
// every looking figure twice a tick, so the role is read alone.)
ACTORSTRUCT *lookrole(int kind)
{
    switch (kind) {
    case 0: return gamestate.catcher;
    case 1: return gamestate.pitcher;
    case 2: return gamestate.firstbase;
    case 3: return gamestate.secondbase;
    case 4: return gamestate.shortstop;
    case 5: return gamestate.thirdbase;
    case 6: return gamestate.leftfield;
    case 7: return gamestate.centrefield;
    case 8: return gamestate.rightfield;
    default: return gamestate.batter;
    }
}

} // namespace

void ACTOR_SetLookTarget(MOTIONSTATESTRUCT *state, int kind)
{
    const int32_t *point = nullptr;
    if (kind >= 0 && kind <= LOOK_BATTER) {
        const ACTORSTRUCT *role = lookrole(kind);
        if (role == nullptr) {
            // Nobody in that role: the head stays where it looked.
            state->lookKind = kind;
            state->lookBits |= 4;
            return;
        }
        point = role->position;
    } else if (kind == LOOK_BALL) {
        point = gamestate.ball.position;
    } else if (kind >= LOOK_FIRSTBASE && kind <= LOOK_HOME) {
        point = gamestate.fieldpoints.bases[kind == LOOK_HOME ? 0 : kind - LOOK_FIRSTBASE + 1];
    }
    if (point == nullptr) {
        state->lookKind = LOOK_NONE;
        state->lookBits &= ~4u;
        return;
    }
    state->lookKind = kind;
    state->lookBits |= 4;
    copypoint(state->lookTarget, point);
}

namespace {

// The head angles (into lookYaw and lookPitch) of one frame's turn toward
// the point dx, dy, dz away from the head.
void aimhead(MOTIONSTATESTRUCT *state, int32_t dx, int32_t dy, int32_t dz)
{
    int32_t f = wrapangle(state->facing * 8);
    int32_t t = wrapangle(state->angles[JOINT_TORSO][1]);
    int32_t h0 = wrapangle(state->angles[JOINT_HEAD][0]);
    int32_t a = wrapangle(atan16(-dx, dz) / 8);
    int32_t d1 = wrapangle(a - wrapangle(f + t));
    int32_t d2 = wrapangle(a - wrapangle(h0 + f));
    if (d1 > 0 && d2 < 0)
        d2 += 8192;
    else if (d1 <= 0 && d2 > 0)
        d2 -= 8192;
    int32_t want = wrapangle(h0 + d2);
    bool mirror = (state->flags & MOTIONFLAG_MIRROR) != 0;
    if (mirror)
        want = wrapangle(4096 - want);
    int32_t s = wrapangle(want - state->headYaw);
    if (want > 0 && s > HEAD_STEP)
        s = HEAD_STEP;
    else if (want < 0 && s < -HEAD_STEP)
        s = -HEAD_STEP;
    int32_t yaw = wrapangle(state->headYaw + s);
    int32_t r = wrapangle(yaw - t);
    int32_t beyond = wrapangle(want - t);
    if (r >= HEAD_REACH && (!mirror || beyond >= HEAD_REACH))
        yaw = wrapangle(t + HEAD_REACH);
    else if (r <= -HEAD_REACH && (!mirror || beyond <= -HEAD_REACH))
        yaw = wrapangle(t - HEAD_REACH);
    state->lookYaw = static_cast<int16_t>(yaw);
    int32_t p = atan16(dy, length2d(dx, dz)) / 8 - 2048;
    if (p < 0)
        p += 8192;
    p = p < HEAD_LOWEST ? HEAD_LOWEST : p > HEAD_HIGHEST ? HEAD_HIGHEST : p;
    state->lookPitch = static_cast<int16_t>(p);
}

} // namespace

// One frame's turn of the head toward the point: the same way the body
// would turn, at most 20 degrees a frame, never more than 45 degrees from
// the upper body, and a pitch held to what a neck can do.
void ACTOR_AimHead(MOTIONSTATESTRUCT *state, int32_t x, int32_t y, int32_t z)
{
    if (state->angles == nullptr)
        return;
    int32_t head[3] = {0, 0, 0};
    if (state->jointPositions != nullptr)
        for (int i = 0; i < 3; i++)
            head[i] = state->jointPositions[JOINT_HEAD][i] >> 2;
    int32_t dx = x - head[0], dy = y - head[1], dz = z - head[2];
    // A figure that stands still looking at a point that stands still calls
    // this with the same body, head and aim tick after tick (twice a tick):
    // those take the head angles they took the last time.
    const int32_t given[8] = {state->facing, state->angles[JOINT_TORSO][1], state->angles[JOINT_HEAD][0], dx, dy, dz,
                              (state->flags & MOTIONFLAG_MIRROR) ? 1 : 0, state->headYaw};
    if (!state->lookMemo || memcmp(given, state->lookGiven, sizeof given) != 0) {
        memcpy(state->lookGiven, given, sizeof given);
        state->lookMemo = 1;
        aimhead(state, dx, dy, dz);
    }
    state->headYaw = state->lookYaw;
    state->headPitch = state->lookPitch;
    state->angles[JOINT_NECK][1] = state->lookPitch;
    state->angles[JOINT_HEAD][0] = state->lookYaw;
    state->jointsDirty = 1;
}

// ---------------------------------------------------------------------------
// The home run derby.

// Every pitch kind of the current pitcher rated alike, each at one fixed
// speed (mph), in the order of the rating codes.
void PITCHER_SetDerbyRatings(int value)
{
    static const int mph[9] = {95, 78, 82, 90, 85, 90, 75, 68, 92};
    ACTORSTRUCT *p = gamestate.pitcher;
    if (p == nullptr)
        return;
    int side = (p->lineupword & LINEUP_SIDE) ? 1 : 0;
    int slot = static_cast<int>(p->lineupword & RUNNER_SLOTMASK);
    uint8_t *indices = &gamestate.play.b[PLAY_PITCHERINDEX + 25 * side];
    int index = indices[slot];
    if (index >= STATS_SIDEPITCHERS) {
        // The derby's pitcher is whoever stands in his club's roster slot,
        // a pitcher or not. One who has no rating record gets a free one
        // (the first pitcher's when the staff is full), so that he throws
        // at the derby's speeds below and not at the speed of a kind with
        // no speeds listed; the derby readies him before every pitch.
        bool used[STATS_SIDEPITCHERS] = {};
        for (int n = 0; n < 25; n++)
            if (indices[n] < STATS_SIDEPITCHERS)
                used[indices[n]] = true;
        index = 0;
        while (index < STATS_SIDEPITCHERS - 1 && used[index])
            index++;
        if (used[index])
            index = 0;
        indices[slot] = static_cast<uint8_t>(index);
        if (!used[index])
            gamestate.ratings[side][index] = PITCHRATINGSTRUCT{};
    }
    PITCHRATINGSTRUCT *r = &gamestate.ratings[side][index];
    for (int kind = 0; kind < 9; kind++) {
        PLAYERDB_SetPitcherField(r, PITCHRATING_FIRSTKIND + kind, value * 256 / 659);
        PLAYERDB_SetPitcherField(r, PITCHRATING_FIRSTSPEED + 2 * kind, mph[kind]);
        PLAYERDB_SetPitcherField(r, PITCHRATING_FIRSTSPEED + 2 * kind + 1, mph[kind]);
    }
}

int BATTER_DerbyDevice(void)
{
    if (gamestate.derbymode == 0 || gamestate.batter == nullptr || gamestate.batter->control == nullptr)
        return 0;
    return static_cast<int>(gamestate.batter->control->deviceword & 15);
}

// A person plays the side while one of its controller slots has a device
// behind it (the keyboard always; a pad while it is plugged in).
int ACTOR_SideHasController(int side)
{
    for (int i = 0; i < GAME_CONTROLSLOTS; i++)
        if (CONTROL_SlotSide(i) == side && CONTROL_DevicePresent(i))
            return 1;
    return 0;
}

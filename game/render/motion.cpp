// Figures and their sequences: the motion state of every figure, starting
// and queueing sequences, the per-tick clock with its callbacks and queue,
// the per-tick pose, the side flags (whether a motion is mirrored), and the
// events a motion's frames send to the game.
#include <cstring>

#include "game/audio/sound.h"
#include "game/league/playerdb.h"
#include "game/records/gamerecords.h"
#include "game/render/motion.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "game/sim/ball.h"
#include "game/sim/sim.h"
#include "lib/cmn/fixed.h"

namespace {

// Pose storage ("AnimAngles"): angles, joint positions and joint matrices,
// one slice per figure in figure order (players, umpires, extra figures).
// Every slice has room for the most joints a sequence can carry, so a
// figure may play any sequence whatever its own skeleton.
int16_t animangles[MOTION_FIGURES][MOTION_MAXSEQJOINTS][3];
int16_t animjoints[MOTION_FIGURES][MOTION_MAXSEQJOINTS][3];
// Twelve floats per joint. Figures do not own this storage: initstate points each motion state at
// its slice, so the figure numbers must be distinct and below MOTION_FIGURES.
float animmatrices[MOTION_FIGURES][MOTION_MAXSEQJOINTS][12];

bool replaying(void) { return gamestate.play.b[PLAY_REPLAY] != 0; }

// The skeleton follows the joint count of the sequence being played, not the figure, which is why
// it is chosen again at each start and each advance.
const MOTIONSKELETONSTRUCT *skeletonfor(const MOTIONSEQUENCESTRUCT *s)
{
    return &motionskeletons[s->jointCount == MOTION_MAXJOINTS ? 1 : 2];
}

// Resets the playing state and clears the figure's pose slices. The scales, the stride, the owner
// pointers and the skeleton are not touched; MOTION_InitActors fills those in around the call.
void initstate(MOTIONSTATESTRUCT &m, int figure)
{
    m.flags = 0;
    m.sequence = -1;
    m.facing = 640;
    m.frame = 0;
    m.clock = 0;
    // With -1 neither the frame test nor the end test in MOTION_Advance can match.
    m.callbackFrame = -1;
    m.callback = nullptr;
    m.queuedSequence = MOTION_NONE;
    m.queuedFacing = 0;
    m.queuedStride = 0;
    m.speed = FIXED_ONE;
    // No real sequence or frame equals -1, so the first call of pose always builds the pose.
    m.posedSequence = -1;
    m.posedFrame = -1;
    memset(m.rootOffset, 0, sizeof m.rootOffset);
    m.jointsDirty = 1;
    m.jointsFacing = -1;
    memset(m.jointsPosition, 0, sizeof m.jointsPosition);
    m.interpState = 0;
    m.frameTotal = 0;
    m.blockIndex = -1;
    m.stepCount = 0;
    m.stepLast = 0;
    m.decodedFrame = -1;
    m.pendingEvent = 0;
    m.lookMemo = 0;
    m.angles = animangles[figure];
    m.jointPositions = animjoints[figure];
    m.jointMatrices = animmatrices[figure];
    memset(animangles[figure], 0, sizeof animangles[figure]);
    memset(animjoints[figure], 0, sizeof animjoints[figure]);
    memset(animmatrices[figure], 0, sizeof animmatrices[figure]);
    for (RENDERRECORDSTRUCT *&r : m.renderRecords)
        r = nullptr;
}

// The owning player's motion event word, or null.
uint16_t *eventword(MOTIONSTATESTRUCT *state)
{
    // Umpires and extra figures have no event word, so callers must be ready for null.
    return state->actor != nullptr ? &state->actor->motionevent : nullptr;
}

bool holds(const MOTIONSTATESTRUCT *state) { return state->actor != nullptr && gamestate.holder == state->actor; }

void pose(MOTIONSTATESTRUCT *state, int32_t position[3], const MOTIONSEQUENCESTRUCT *s);

} // namespace

void MOTION_InitActors(void)
{
    // One counter runs through all three loops. It fixes which pose slice a figure gets, so the
    // order of the loops must match the layout of the storage.
    int figure = 0;
    for (ACTORSTRUCT &a : gamestate.actors) {
        MOTIONSTATESTRUCT &m = a.motion;
        // Build used for a player without a card.
        int height = 71, weight = 175;
        if (a.card != nullptr) {
            height = PLAYERDB_CardField(a.card, CARD_HEIGHT);
            weight = PLAYERDB_CardField(a.card, CARD_WEIGHT);
        }
        MOTION_BodyScale(&m.heightScale, &m.widthScale, height, weight);
        m.stride = m.heightScale;
        initstate(m, figure++);
        m.actor = &a;
        // One owner pointer is set and the other two are null; MOTION_Position finds the figure's
        // record by this rule.
        m.umpire = nullptr;
        m.extra = nullptr;
        m.skeleton = &motionskeletons[2];
        m.pitcherBank = 0;
        m.lookBits = 0;
    }
    for (UMPIRESTRUCT &u : gamestate.umpires) {
        MOTIONSTATESTRUCT &m = u.motion;
        // Eight draws are taken for each umpire, so this loop moves the random sequence on by a
        // fixed amount.
        int r[8];
        for (int &v : r)
            v = GAME_Random() & 1023;
        // Umpires vary a little in height and are stockier than players.
        m.heightScale = m.stride = FIXED_ONE + 8 * (r[0] + r[1] - r[2] - r[3]);
        // Two draws are added and two taken away, so the spread centres on zero. It reaches 4 *
        // 2046 = 8184 either side of 91750, which is about 1.4 in 16.16.
        m.widthScale = 91750 + 4 * (r[4] + r[5] - r[6] - r[7]);
        initstate(m, figure++);
        m.actor = nullptr;
        m.umpire = &u;
        m.extra = nullptr;
        m.skeleton = &motionskeletons[2];
    }
    for (EXTRAACTORSTRUCT &e : gamestate.extras) {
        MOTIONSTATESTRUCT &m = e.motion;
        m.heightScale = m.widthScale = m.stride = FIXED_ONE;
        initstate(m, figure++);
        m.actor = nullptr;
        m.umpire = nullptr;
        m.extra = &e;
        // An extra figure has no skeleton until a sequence is started, when MOTION_StartEx picks
        // one.
        m.skeleton = nullptr;
    }
}

// The result points into the owner's record, so writing through it moves the figure. It is null
// for a state without an owner.
int32_t *MOTION_Position(MOTIONSTATESTRUCT *state)
{
    if (state->actor != nullptr)
        return state->actor->position;
    if (state->umpire != nullptr)
        return state->umpire->position;
    return state->extra != nullptr ? state->extra->position : nullptr;
}

// ---------------------------------------------------------------------------
// Starting and queueing.

void MOTION_StartEx(MOTIONSTATESTRUCT *state, int sequence, int facing, int frame, int32_t speed, int32_t stride)
{
    // A locked sequence cannot be interrupted: the request is dropped without notice until
    // MOTION_Advance reaches the end and removes the lock.
    if (state->flags & MOTIONFLAG_LOCK)
        return;
    const MOTIONSEQUENCESTRUCT *s = MOTION_GetSequence(sequence);
    if (s == nullptr)
        return; // no such sequence in the banks loaded
    // Event bits left by the old sequence would otherwise be taken for events of the new one. This
    // comes after the lookup, so a failed start changes nothing.
    if (state->actor != nullptr)
        state->actor->motionevent = 0;
    state->frameTotal = static_cast<int16_t>(MOTION_GetFrameTotal(sequence));
    state->skeleton = skeletonfor(s);
    if (facing == MOTION_KEEPFACING)
        facing = state->facing;
    // A negative frame carries on from the current one, which lets one sequence take over from
    // another in mid-motion. It is then held to the new length: frame 30 going into a sequence of
    // 20 frames becomes 19.
    if (frame < 0)
        frame = state->frame;
    if (frame >= state->frameTotal)
        frame = state->frameTotal - 1;
    // Zero or a negative value keeps the present speed, and likewise the stride below.
    if (speed <= 0)
        speed = state->speed;
    if (stride <= 0)
        stride = state->stride;
    state->sequence = sequence;
    state->facing = facing;
    // Only the side bits survive. The ended and lock bits of the old sequence go, and the new
    // sequence brings its own flags.
    state->flags = (state->flags & MOTIONFLAG_SIDEBITS) | s->flags;
    // The old callback is dropped, so a caller that wants one must set it after the start. The
    // queued sequence is left in place.
    state->callback = nullptr;
    state->frame = frame;
    state->speed = speed;
    // The clock counts frames in 16.16 and its whole part is the frame, so frame 12 starts at
    // 786432.
    state->clock = frame * FIXED_ONE;
    state->stride = stride;
}

void MOTION_Start(MOTIONSTATESTRUCT *state, int sequence, int facing, int frame)
{
    // Normal speed, with a stride equal to the height scale, so taller figures cover more ground.
    MOTION_StartEx(state, sequence, facing, frame, FIXED_ONE, state->heightScale);
}

void MOTION_StartAtSpeed(MOTIONSTATESTRUCT *state, int sequence, int facing, int frame, int32_t speed)
{
    MOTION_StartEx(state, sequence, facing, frame, speed, state->heightScale);
}

void MOTION_StartScaled(MOTIONSTATESTRUCT *state, int sequence, int facing, int frame, int32_t factor)
{
    MOTION_StartEx(state, sequence, facing, frame, FIXED_ONE, BALL_Mul(state->heightScale, factor));
}

void MOTION_QueueNext(MOTIONSTATESTRUCT *state, int sequence, int facing, int32_t factor)
{
    // Only one sequence can wait, and a second call replaces the first. The stride is worked out
    // now from the present height scale, while the sequence itself is looked up only when it
    // starts.
    state->queuedSequence = sequence;
    state->queuedFacing = facing;
    state->queuedStride = factor == MOTION_OWNSTRIDE ? state->heightScale : BALL_Mul(state->heightScale, factor);
}

void MOTION_Start(ACTORSTRUCT *actor, int sequence, int facing, int frame)
{
    MOTION_Start(&actor->motion, sequence, facing, frame);
}

void MOTION_StartEx(ACTORSTRUCT *actor, int sequence, int facing, int frame, int32_t speed, int32_t stride)
{
    MOTION_StartEx(&actor->motion, sequence, facing, frame, speed, stride);
}

void MOTION_QueueNext(ACTORSTRUCT *actor, int sequence, int facing, int32_t factor)
{
    MOTION_QueueNext(&actor->motion, sequence, facing, factor);
}

// ---------------------------------------------------------------------------
// The clock.

void MOTION_Advance(MOTIONSTATESTRUCT *state, int32_t position[3])
{
    const MOTIONSEQUENCESTRUCT *s = MOTION_GetSequence(state->sequence);
    if (s == nullptr) {
        // Without a sequence there is no clock or pose to move, but the head can still follow its
        // target.
        MOTION_UpdateLookAt(state);
        return;
    }
    int total = s->frameTotal;
    state->frameTotal = static_cast<int16_t>(total);
    state->skeleton = skeletonfor(s);
    // One tick of the logic step; the product can pass 32 bits at high
    // speeds and rates, so it is formed in 64.
    const int64_t ticks = 1;
    // A rate equal to MOTION_RATETICKS advances one frame per tick at normal speed; half that rate
    // adds 32768, so the frame changes on every second tick.
    int64_t clock = state->clock + ticks * state->speed * s->rate / MOTION_RATETICKS;
    int64_t end = static_cast<int64_t>(total) * FIXED_ONE;
    int newframe = static_cast<int>(clock >> 16);
    bool called = false;
    // Within the same frame only the clock moves. The callback and the queue wait for a change of
    // frame.
    if (newframe == state->frame) {
        state->clock = static_cast<int32_t>(clock);
    } else if (state->flags & MOTIONFLAG_LOOP) {
        // The remainder keeps the fraction past the end, so a loop does not drift: 20.25 frames of
        // 20 become 0.25. The total must be above zero. This branch fires no callback and starts
        // no queued sequence.
        clock %= end;
        state->clock = static_cast<int32_t>(clock);
        state->frame = static_cast<int32_t>(clock >> 16);
    } else if (clock < end) {
        int old = state->frame;
        state->clock = static_cast<int32_t>(clock);
        state->frame = newframe;
        // The callback frame must lie after the old frame and no later than the new one, so a jump
        // from 10 to 13 still fires a callback set for 12. One set for the frame already showing
        // does not fire.
        if (state->callback != nullptr && old < state->callbackFrame && state->callbackFrame <= newframe) {
            MOTIONCALLBACK cb = state->callback;
            // Cleared before the call, so it fires once and the callback is free to install
            // another.
            state->callback = nullptr;
            cb(state);
            called = true;
        }
    } else {
        int old = state->frame;
        // Stopping one step short of the end holds the last frame. Later ticks come back to this
        // branch, and the ended flag keeps them from firing the callbacks again.
        state->clock = static_cast<int32_t>(end - 1);
        state->frame = total - 1;
        if (!(state->flags & MOTIONFLAG_ENDED)) {
            // The lock goes before the callbacks run, as they could not start another sequence
            // while it was set.
            state->flags = (state->flags & ~static_cast<uint32_t>(MOTIONFLAG_LOCK)) | MOTIONFLAG_ENDED;
            // A frame callback whose frame the clock jumped past on its way
            // to the end (or which lies beyond the last frame) still fires:
            // it may be the release of a throw.
            if (state->callback != nullptr && state->callbackFrame > 0 && old < state->callbackFrame) {
                MOTIONCALLBACK cb = state->callback;
                state->callback = nullptr;
                cb(state);
                called = true;
            }
            // A callback frame of 0 stands for the end of the sequence. The ended flag is tested
            // again because the callback above may have started a new sequence, which clears it;
            // the end callback and the queue then belong to the past.
            if ((state->flags & MOTIONFLAG_ENDED) && state->callback != nullptr && state->callbackFrame == 0) {
                state->callback(state);
                called = true;
            }
            if ((state->flags & MOTIONFLAG_ENDED) && state->queuedSequence != MOTION_NONE) {
                int queued = state->queuedSequence;
                MOTION_StartEx(state, queued, state->queuedFacing, 0, FIXED_ONE, state->queuedStride);
                // Emptied even if the start failed, so a missing sequence is not tried again.
                state->queuedSequence = MOTION_NONE;
                called = true;
            }
        }
    }
    // A callback or the queue may have started another sequence (or loaded
    // another pitcher bank): then the sequence is looked up again.
    if (called)
        MOTION_Update(state, position);
    else
        pose(state, position, s);
}

// Ticks until the last frame is over, counted from whole frames and ignoring the fraction in the
// clock. With 20 frames left and a rate of MOTION_RATETICKS the result is 20 at normal speed and
// 10 at double speed.
int32_t MOTION_GetTimeLeft(const MOTIONSTATESTRUCT *state)
{
    int rate = MOTION_GetSequenceRate(state->sequence);
    if (rate == 0 || state->speed <= 0)
        return 0;
    int64_t ticks = static_cast<int64_t>(state->frameTotal - state->frame) * MOTION_RATETICKS / rate;
    return static_cast<int32_t>(ticks * FIXED_ONE / state->speed);
}

// ---------------------------------------------------------------------------
// The pose.

void MOTION_SetSide(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *a = state->actor;
    // Figures without a card keep the flags they have, and so does everyone during a replay.
    if (a == nullptr || replaying() || a->card == nullptr)
        return;
    uint32_t before = state->flags & MOTIONFLAG_SIDEBITS;
    int side = (a->lineupword & LINEUP_SIDE) ? 1 : 0;
    // The side at bat is compared with the player's own side, so the flags follow when the teams
    // change over.
    bool batting = side == gamestate.play.b[PLAY_BATTINGSIDE];
    bool mirror;
    if (batting) {
        int bats = PLAYERDB_CardField(a->card, CARD_BATS);
        // A value of 0 bats unmirrored and 2 depends on the pitcher; the rest are mirrored. A
        // switch hitter facing no pitcher, or one without a card, is mirrored too.
        if (bats == 0) {
            mirror = false;
        } else if (bats == 2) {
            // A switch hitter bats from the side away from the pitcher's arm.
            const ACTORSTRUCT *p = gamestate.pitcher;
            mirror = !(p != nullptr && p->card != nullptr && PLAYERDB_CardField(p->card, CARD_THROWS) == 1);
        } else {
            mirror = true;
        }
    } else {
        mirror = PLAYERDB_CardField(a->card, CARD_THROWS) == 1;
    }
    uint32_t flags = 0;
    if (mirror)
        flags |= MOTIONFLAG_MIRROR;
    if (!batting) {
        flags |= MOTIONFLAG_FIELDING;
        if (gamestate.catcher == a)
            flags |= MOTIONFLAG_CATCHER;
    }
    if (gamestate.holder == a)
        flags |= MOTIONFLAG_HOLDER;
    // The side bits are replaced as a group, while the loop, lock and ended bits stay as they are.
    state->flags = (state->flags & ~static_cast<uint32_t>(MOTIONFLAG_SIDEBITS)) | flags;
    if (flags != before)
        a->appearance |= 1; // the textures follow the side
}

void MOTION_UpdateLookAt(MOTIONSTATESTRUCT *state)
{
    if (!(state->lookBits & 4))
        return;
    // The bit is tested again after the target is refreshed, so the head is not aimed if the look
    // has ended there.
    ACTOR_SetLookTarget(state, state->lookKind);
    if (state->lookBits & 4)
        ACTOR_AimHead(state, state->lookTarget[0], state->lookTarget[1], state->lookTarget[2]);
}

// Builds the pose for the present frame without moving the clock. The sequence is looked up
// afresh, which MOTION_Advance relies on after a callback.
void MOTION_Update(MOTIONSTATESTRUCT *state, int32_t position[3])
{
    const MOTIONSEQUENCESTRUCT *s = MOTION_GetSequence(state->sequence);
    if (s == nullptr) {
        MOTION_UpdateLookAt(state);
        return;
    }
    pose(state, position, s);
}

namespace {

// The pose of a figure whose sequence is s: the sides, the key-frame pose
// when the frame moved on, and the look-at.
void pose(MOTIONSTATESTRUCT *state, int32_t position[3], const MOTIONSEQUENCESTRUCT *s)
{
    state->frameTotal = s->frameTotal;
    MOTION_SetSide(state);
    // The key-frame work is skipped while sequence and frame are unchanged, so a new facing or
    // stride shows only at the next frame.
    if (state->posedSequence != state->sequence || state->posedFrame != state->frame) {
        int mirror = state->actor != nullptr && (state->flags & MOTIONFLAG_MIRROR) ? 1 : 0;
        if (s->flags & MOTIONFLAG_ROOTMOTION) {
            // Kept because MOTION_PoseWithRoot moves the position in place, and both ends of the
            // step are needed for the wall test.
            int32_t before[3] = {position[0], position[1], position[2]};
            MOTION_PoseWithRoot(state->sequence, state->frame, state->posedSequence, state->posedFrame, position,
                                state->rootOffset, state->angles, state->stride, state->heightScale, state->facing,
                                mirror, state);
            // Root motion never carries a figure through the outfield wall,
            // and moves nobody while a replay plays.
            if (replaying() || WALL_PathCrosses(before, position)) {
                // Only the ground coordinates go back; the height keeps its new value. The frame
                // still counts as posed, so a blocked step is not tried again on the next tick.
                position[0] = before[0];
                position[2] = before[2];
            }
        } else {
            MOTION_PoseInPlace(state->sequence, state->frame, state->posedSequence, state->posedFrame,
                               state->rootOffset, state->angles, state->stride, state->heightScale, state->facing,
                               mirror, state);
        }
        state->jointsDirty = 1;
        // Recorded after the pose is built, since the pose functions take the previous pair as
        // arguments.
        state->posedSequence = state->sequence;
        state->posedFrame = state->frame;
    }
    // Runs even when the frame did not change, because the target can move between frames.
    if (state->lookBits & 4)
        MOTION_UpdateLookAt(state);
}

} // namespace

// Poses the figures that are in use without advancing their clocks; idle umpires and extras and
// players off the field are skipped.
void MOTION_UpdateAll(void)
{
    for (UMPIRESTRUCT &u : gamestate.umpires)
        if (u.active != 0)
            MOTION_Update(&u.motion, u.position);
    for (EXTRAACTORSTRUCT &e : gamestate.extras)
        if (e.active != 0)
            MOTION_Update(&e.motion, e.position);
    for (ACTORSTRUCT &a : gamestate.actors)
        if (a.lineupword & LINEUP_ONFIELD)
            MOTION_Update(&a.motion, a.position);
}

// ---------------------------------------------------------------------------
// Displacement.

void MOTION_GetDisplacementEx(int sequence, int facing, int32_t factor, int32_t out[3], int mirror)
{
    // Zeroed first, so a missing sequence reads as no movement. The height stays zero in any case.
    out[0] = out[1] = out[2] = 0;
    const MOTIONSEQUENCESTRUCT *s = MOTION_GetSequence(sequence);
    if (s == nullptr)
        return;
    int32_t dx = s->totalX, dz = s->totalZ;
    // Mirroring swaps left and right before the turn, so it acts in the figure's own frame.
    if (mirror)
        dx = -dx;
    fixed sn, cs;
    sincos10(facing, &sn, &cs);
    // Turns the total travel by the facing, divides by 4 and applies the factor. A totalZ of 400
    // gives z = 100 at facing 0 and x = -100 at facing 256, a quarter turn.
    out[0] = BALL_Mul((BALL_Mul(dx, cs) - BALL_Mul(dz, sn)) / 4, factor);
    out[2] = BALL_Mul((BALL_Mul(dx, sn) + BALL_Mul(dz, cs)) / 4, factor);
}

void MOTION_GetDisplacement(int sequence, int32_t *x, int32_t *z)
{
    int32_t out[3];
    MOTION_GetDisplacementEx(sequence, 0, FIXED_ONE, out, 0);
    *x = out[0];
    *z = out[2];
}

// ---------------------------------------------------------------------------
// Frame events.

namespace {

// The cue and call actions go to the crowd event functions; the others change the owner's look
// bits or event word. The HOLD actions count only while the player has the ball.
enum EVENTACTION {
    CUE1, CUE7, CUE28, CUE57, CUE83, CUE92, UMPIRECALL, LOOKCLEAR,
    LOOKBIT0,       // owner's look bits cleared, event bit 0
    BIT1,           // event bit 1
    BIT2,           // event bit 2
    HOLDBIT1ONLY,   // holder: bits 0 and 1 cleared, bit 1 set
    HOLDBIT1,       // holder: bit 1 set
    HOLDBIT2,
    HOLDBIT3,
    CLEARALL,       // the whole event word cleared
};

// The sequence and frame together form the key. MOTION_FrameEvent stops at the first match, so a
// second row with the same key would never act.
struct FRAMEEVENTSTRUCT {
    int16_t sequence;
    int16_t frame;
    uint8_t action;
};

// The frame events of the main bank by (sequence, key frame). The batting
// and fielding logic poll the bits of the event word.
const FRAMEEVENTSTRUCT frameevents[] = {
    {0, 1, CUE1}, {2, 1, CUE1},
    {0, 2, LOOKBIT0}, {2, 2, LOOKBIT0},
    {0, 5, BIT1}, {2, 5, BIT1},
    {0, 15, BIT2}, {2, 13, BIT2},
    {7, 20, CUE7}, {7, 36, CUE7},
    {28, 26, CUE28},
    {57, 33, CUE57}, {57, 60, CUE57}, {65, 24, CUE57}, {65, 56, CUE57},
    {83, 32, CUE83}, {83, 48, CUE83}, {86, 24, CUE83}, {86, 44, CUE83},
    {92, 19, CUE92},
    {165, 33, UMPIRECALL},
    {163, 29, LOOKCLEAR}, {167, 21, LOOKCLEAR},
    {117, 9, LOOKBIT0}, {118, 8, LOOKBIT0}, {119, 4, LOOKBIT0}, {120, 4, LOOKBIT0}, {121, 7, LOOKBIT0},
    {123, 8, LOOKBIT0}, {144, 12, LOOKBIT0}, {146, 28, LOOKBIT0}, {148, 6, LOOKBIT0},
    {117, 15, HOLDBIT1ONLY}, {118, 89, HOLDBIT1ONLY}, {119, 26, HOLDBIT1ONLY}, {121, 13, HOLDBIT1ONLY},
    {144, 20, HOLDBIT1ONLY}, {148, 11, HOLDBIT1ONLY},
    {123, 33, HOLDBIT1},
    {117, 26, HOLDBIT2}, {121, 32, HOLDBIT2}, {122, 19, HOLDBIT2}, {123, 35, HOLDBIT2}, {147, 27, HOLDBIT2},
    {148, 18, HOLDBIT2}, {159, 22, HOLDBIT2},
    {117, 34, HOLDBIT3}, {121, 43, HOLDBIT3}, {122, 27, HOLDBIT3}, {123, 78, HOLDBIT3}, {147, 41, HOLDBIT3},
    {148, 22, HOLDBIT3}, {159, 34, HOLDBIT3},
    {99, 40, CLEARALL}, {127, 15, CLEARALL}, {128, 26, CLEARALL}, {129, 32, CLEARALL}, {130, 10, CLEARALL},
    {132, 15, CLEARALL}, {133, 30, CLEARALL}, {135, 41, CLEARALL}, {137, 9, CLEARALL}, {152, 18, CLEARALL},
    {153, 15, CLEARALL}, {154, 15, CLEARALL}, {155, 18, CLEARALL},
};

} // namespace

void MOTION_FrameEvent(int32_t event, int bank, MOTIONSTATESTRUCT *state)
{
    // Cleared before the handlers run, so it cannot wipe out an event that one of them sets.
    state->pendingEvent = 0;
    if (bank) {
        // The delivery's release: the ball leaves the pitcher's hand.
        ACTORSTRUCT *pitcher = gamestate.pitcher;
        // The release counts only if the pitcher still holds the ball. Other banks have no rows in
        // the table, so the function ends here for them.
        if (pitcher != nullptr && state->actor == pitcher && gamestate.holder == pitcher)
            FLOW_SwingEventCallback(state);
        return;
    }
    // The sequence sits in bits 16 to 30 and the frame in the low 16: 0x0075000F is sequence 117,
    // frame 15, which is a HOLDBIT1ONLY row.
    int sequence = (event >> 16) & 0x7FFF, frame = event & 0xFFFF;
    uint16_t *word = eventword(state);
    for (const FRAMEEVENTSTRUCT &e : frameevents) {
        if (e.sequence != sequence || e.frame != frame)
            continue;
        switch (e.action) {
        case CUE1: CROWDEVENT_MotionCue1(event, state->actor, state); break;
        case CUE7: CROWDEVENT_MotionCue7(event, state->actor, state); break;
        case CUE28: CROWDEVENT_MotionCue28(event, state->actor, state); break;
        case CUE57: CROWDEVENT_MotionCue57(event, state->actor, state); break;
        case CUE83: CROWDEVENT_MotionCue83(event, state->actor, state); break;
        case CUE92: CROWDEVENT_MotionCue92(event, state->actor, state); break;
        case UMPIRECALL:
            CROWDEVENT_UmpireCall();
            // These three bits include the one MOTION_UpdateLookAt tests, so the head stops
            // following its target.
            state->lookBits &= ~7u;
            break;
        case LOOKCLEAR: state->lookBits &= ~7u; break;
        case LOOKBIT0:
            // The look is released only for a player, unlike LOOKCLEAR, which works on any figure.
            if (word != nullptr) {
                state->lookBits &= ~7u;
                *word |= 1;
            }
            break;
        case BIT1:
            if (word != nullptr)
                *word |= 2;
            break;
        case BIT2:
            if (word != nullptr)
                *word |= 4;
            break;
        case HOLDBIT1ONLY:
            // Bit 1 takes the place of bit 0 while the higher bits stay, so 5 becomes 6.
            if (word != nullptr && holds(state))
                *word = static_cast<uint16_t>((*word & ~3u) | 2);
            break;
        case HOLDBIT1:
            if (word != nullptr && holds(state))
                *word |= 2;
            break;
        case HOLDBIT2:
            if (word != nullptr && holds(state))
                *word |= 4;
            break;
        case HOLDBIT3:
            if (word != nullptr && holds(state))
                *word |= 8;
            break;
        case CLEARALL:
            if (word != nullptr)
                *word = 0;
            break;
        }
        return;
    }
}

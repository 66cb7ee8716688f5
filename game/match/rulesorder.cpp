// Orders to the runners: the send primitive and the orders built on it,
// steals and holds, the walk, the foul ball, the home-run trot, out runners
// leaving, and the per-frame callbacks that carry out deferred orders.
#include "game/audio/sound.h"
#include "game/render/motion.h"
#include "game/match/game.h"
#include "game/match/rulesbook.h"
#include "game/sim/ball.h"
#include "game/sim/sim.h"

namespace {

enum { TURN_UNITS = 240, CLEAROUT_TICKS = 20, FOULBACK_UNITS = 40, MOTION_SHUFFLEBACK = 100, MOTION_SHUFFLEOFF = 101 };

// The on-base stance faces the infield: first, second, third base.
const int onbasefacing[4] = {0, 512, 768, 0};

ACTORSTRUCT *orderslot(int k) { return gamestate.runners[k]; }

void setpoint(int32_t dst[3], const int32_t src[3])
{
    for (int i = 0; i < 3; i++)
        dst[i] = src[i];
}

// Where a run to a base (or to his dugout) ends.
const int32_t *basepoint(const ACTORSTRUCT *runner, int base)
{
    return base == BASE_DUGOUT ? RULES_DugoutPoint(runner) : RULES_BasePoint(base);
}

// A locked runner keeps his order as his target; his callback runs it.
void defer(ACTORSTRUCT *runner, int to, MOTIONCALLBACK callback)
{
    runner->targetbase = static_cast<uint8_t>(to);
    setpoint(runner->target, basepoint(runner, to));
    runner->motion.flags &= ~1u;
    runner->motion.callback = callback;
}

bool samespot(const int32_t a[3], const int32_t b[3]) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

void runto(ACTORSTRUCT *runner, int to)
{
    const int32_t *point = basepoint(runner, to);
    // Sent to the bag he stands on, he holds it: no run starts, and the
    // base is his target again. A runner who pulled up on his own bag still
    // aimed at the next one would otherwise never settle, and the play
    // would wait on him for good.
    const int32_t *p = runner->position;
    if (to >= BASE_FIRST && to <= BASE_THIRD && samespot(p, point) && runner->targetbase != to) {
        runner->runticks = 0;
        runner->targetbase = static_cast<uint8_t>(to);
        setpoint(runner->target, point);
        return;
    }
    // Already bound for the bag he stands on and not yet on it in the
    // books (a slide that came to rest on the bag with no arrival booked:
    // its slide bits cleared by the trot or by the order that followed
    // it): no run starts for a man who is where he is sent, so he arrives
    // now. Left to wait, the trot would send him every tick and he would
    // never come home. So does a runner sent back to retouch the bag he
    // stands on (his slide back came to rest on it while an order sent him
    // on): only his arrival there ends his going back, and the play waits
    // for him to retouch.
    bool unbooked = runner->basereached != to || (runner->lineupword & RUNNER_RETOUCH);
    if (to >= BASE_FIRST && to <= BASE_SCORED && samespot(p, point) && runner->targetbase == to && unbooked &&
        !RULES_IsRunning(runner)) {
        RULES_RunnerArrives(runner);
        return;
    }
    ACTOR_StartRun(runner, runner->position, point, to);
}

} // namespace

void RULES_SendRunner(ACTORSTRUCT *runner, int from, int to, int mode)
{
    if (runner == nullptr)
        return;
    runner->motion.lookBits &= ~7u;
    if (from < to) {
        if (mode == SEND_FORCED) {
            runner->lineupword |= RUNNER_FORCED;
            // A force pushes the whole chain ahead of him.
            ACTORSTRUCT *ahead = RULES_RunnerAtBase(to);
            if (ahead != nullptr && ahead != runner)
                RULES_SendRunner(ahead, ahead->basereached, ahead->basereached + 1, SEND_FORCED);
        }
        // Sent on, he is no longer being placed on the base he slid into:
        // when his order replaces the slide's snap to the bag, the mark
        // would stay and keep him safe from every tag on his way.
        runner->status &= ~STATUS_ARRIVING;
        bool already = (RULES_IsRunning(runner) || (runner->lineupword & RUNNER_SLIDING)) && runner->targetbase == to;
        if (!already || mode == SEND_FORCED) {
            runner->basereached = static_cast<uint8_t>(from);
            RULES_SetLeadSteps(runner, 0);
            if (mode == SEND_FORCED)
                runner->lineupword = (runner->lineupword | RUNNER_ORDERRUN) & ~RUNNER_LEAVING;
        }
        if (RULES_IsLocked(runner))
            defer(runner, to, RULES_DeferredSendCallback);
        else
            runto(runner, to);
    } else {
        RULES_SetLeadSteps(runner, 0);
        if (mode == SEND_RETURN)
            runner->lineupword = (runner->lineupword | RUNNER_ORDERRUN) & ~RUNNER_LEAVING;
        if (RULES_IsLocked(runner))
            defer(runner, to, RULES_ResumeRunCallback);
        else
            runto(runner, to);
    }
    if (to >= BASE_FIRST && to <= BASE_THIRD)
        MOTION_QueueNext(runner, MOTION_ONBASE, onbasefacing[to], MOTION_OWNSTRIDE);
}

void RULES_SendToBase(ACTORSTRUCT *runner, int base, int mode)
{
    if (runner == nullptr)
        return;
    if (!RULES_IsRunning(runner)) {
        RULES_SendRunner(runner, runner->basereached, base, mode);
        return;
    }
    // A running runner turns only for another base, and only while he is
    // far enough from his own; his callback restarts the run.
    if (base >= BASE_FIRST && base <= BASE_SCORED && base != runner->targetbase && RULES_RunnerCanTurn(runner)) {
        runner->targetbase = static_cast<uint8_t>(base);
        setpoint(runner->target, RULES_BasePoint(base));
        runner->motion.callback = RULES_ResumeRunCallback;
    }
}

// Within 240 units (15 feet) of his base a runner can no longer stop.
int RULES_RunnerCanTurn(ACTORSTRUCT *runner)
{
    if (runner == nullptr || !RULES_IsRunning(runner) || runner->targetbase > BASE_SCORED)
        return 0;
    if (RULES_GroundDistance(runner->position, RULES_BasePoint(runner->targetbase)) < TURN_UNITS)
        return 0;
    MOTION_Start(runner, MOTION_RUNNERSTOP, MOTION_KEEPFACING, 0);
    runner->runticks = 0;
    return 1;
}

void RULES_ReturnToBase(ACTORSTRUCT *runner) { RULES_SendToBase(runner, runner->basereached, SEND_ADVANCE); }

// The runner who would take the base (0 means home) and every runner ahead
// of him, up to the first empty slot, are sent.
void RULES_SendRunners(int base)
{
    if (base == 0)
        base = BASE_SCORED;
    for (int k = base - 1; k >= 1 && k < 4 && orderslot(k) != nullptr; k++)
        RULES_SetSendOrder(orderslot(k), 1);
}

void RULES_HoldRunners(int base)
{
    if (base == 0)
        base = BASE_SCORED;
    // Every runner behind him is called back too, across an empty base: a
    // runner on first must not go on stealing into a runner held at third.
    for (int k = base - 1; k >= 1 && k < 4; k--)
        if (orderslot(k) != nullptr)
            RULES_SetSendOrder(orderslot(k), 0);
}

void RULES_CancelSteals(void)
{
    for (int k = 0; k < 4; k++)
        if (orderslot(k) != nullptr && RULES_SendOrder(orderslot(k)) == 1)
            RULES_SetSendOrder(orderslot(k), 0);
}

// On a walk the runners nobody forces stay where they are.
void RULES_HoldUnforcedRunners(void)
{
    if (gamestate.play.b[PLAY_OUTS] >= 3)
        return;
    for (int k = 1; k < 4; k++) {
        ACTORSTRUCT *r = orderslot(k);
        if (r != nullptr && r->basereached == r->startbase && !(r->lineupword & RUNNER_FORCED))
            RULES_SendToBase(r, r->basereached, SEND_RETURN);
    }
}

int RULES_ReturnAfterFoul(void)
{
    if (gamestate.play.b[PLAY_OUTS] >= 3)
        return 1;
    int done = 1;
    // A batter the foul put out (a two-strike bunt) is on his way to the
    // dugout, not back to the box.
    if (ACTORSTRUCT *batter = gamestate.batter; batter != nullptr && !RULES_IsOut(batter)) {
        const int32_t *box = gamestate.fieldpoints.boxes[gamestate.play.b[PLAY_BATTERLEFT] ? 1 : 0];
        if (batter->position[0] == box[0] && batter->position[2] == box[2]) {
            BATTER_SetAction(6, 0);
        } else {
            ACTOR_StartRun(batter, batter->position, box, BASE_HOME);
            done = 0;
        }
    }
    // Every runner goes back to the base he held at the pitch: his slot. The
    // start base the base running moves along with him may already be the
    // base he stole, or home for one who crossed the plate; sent there, he
    // kept the stolen base beside the runner returning to it, or stood at
    // the plate beside the batter, a runner of no base. A runner already
    // put out whom nothing holds is on his way to the dugout, as the batter
    // is: the out runners' clearing sends him there on every tick.
    for (int k = 1; k < 4; k++) {
        ACTORSTRUCT *r = orderslot(k);
        if (r == nullptr || (RULES_IsOut(r) && !RULES_IsLocked(r)) || RUNNER_IsAtBase(r->position, k))
            continue;
        done = 0;
        if (RULES_IsRunning(r) && r->targetbase == k)
            continue;
        ACTOR_StartRun(r, r->position, RULES_BasePoint(k), k);
        MOTION_QueueNext(r, MOTION_ONBASE, onbasefacing[k], MOTION_OWNSTRIDE);
    }
    return done;
}

// Out runners leave for the dugout, a batch every 20 ticks unless forced;
// 1 while any of them is still locked or on his way.
int RULES_ClearOutRunners(int force)
{
    rulesplay.clearouttimer = static_cast<uint16_t>(rulesplay.clearouttimer + gameticks.frameticks);
    bool work = force != 0;
    if (!work && rulesplay.clearouttimer >= CLEAROUT_TICKS) {
        rulesplay.clearouttimer = static_cast<uint16_t>(rulesplay.clearouttimer - CLEAROUT_TICKS);
        work = true;
    }
    int going = 0;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = orderslot(k);
        if (r == nullptr || !RULES_IsOut(r) || (k == 0 && gamestate.play.b[PLAY_STRIKEOUT]))
            continue;
        if (work && !RULES_IsLocked(r) && r->targetbase != BASE_DUGOUT)
            ACTOR_StartRun(r, r->position, RULES_DugoutPoint(r), BASE_DUGOUT);
        if (RULES_IsLocked(r) || RULES_IsRunning(r))
            going = 1;
    }
    return going;
}

// The trot after a home run: every runner goes round to the dugout.
int RULES_HomeRunTrot(void)
{
    int all = 1;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = orderslot(k);
        if (r == nullptr)
            continue;
        if (!RULES_IsLocked(r))
            r->lineupword &= ~RUNNER_SLIDING;
        if (!RULES_IsRunning(r) && r->targetbase != BASE_DUGOUT) {
            if (r->basereached >= BASE_SCORED)
                RULES_SendRunner(r, BASE_SCORED, BASE_DUGOUT, SEND_TROT);
            else
                RULES_SendRunner(r, r->basereached, r->basereached + 1, SEND_TROT);
        }
        all = all && r->targetbase == BASE_DUGOUT;
    }
    RULES_ScoreRuns();
    return all;
}

// A runner between bases runs away from the base the ball holder stands on.
void RULES_EvadeHolder(ACTORSTRUCT *runner)
{
    if (runner == nullptr || RULES_RunnerHoldsBase(runner))
        return;
    int holder = gamestate.play.b[PLAY_HOLDERBASE], b = runner->basereached;
    if (runner->targetbase == b + 1 && holder == b + 1)
        RULES_SendToBase(runner, b, SEND_ADVANCE);
    else if (runner->targetbase == b && holder == b)
        RULES_SendToBase(runner, b + 1, SEND_ADVANCE);
}

void RULES_UnlockShufflingRunners(void)
{
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = orderslot(k);
        if (r != nullptr && RULES_IsActive(r) && r->targetbase != BASE_DUGOUT &&
            (r->motion.sequence == MOTION_SHUFFLEBACK || r->motion.sequence == MOTION_SHUFFLEOFF))
            r->motion.flags &= ~static_cast<uint32_t>(MOTIONFLAG_LOCK);
    }
}

void RULES_StopRunner(ACTORSTRUCT *runner)
{
    if (runner->basereached > BASE_SCORED)
        return;
    runner->runticks = 0;
    runner->motion.queuedSequence = MOTION_NONE;
    MOTION_Start(runner, MOTION_RUNNERSTAND, MOTION_KEEPFACING, 0);
    ACTOR_SetCallback(runner, ACTOR_ResumeRunCallback, 0);
}

// ---------------------------------------------------------------------------
// Per-frame callbacks.

void RULES_ResumeRunCallback(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *runner = state->actor;
    state->callback = nullptr;
    state->flags = 0;
    RULES_SendToBase(runner, runner->targetbase, SEND_ADVANCE);
}

void RULES_DeferredSendCallback(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *runner = state->actor;
    state->callback = nullptr;
    state->flags &= ~static_cast<uint32_t>(MOTIONFLAG_LOCK);
    runner->lineupword &= ~RUNNER_SLIDING;
    RULES_SendToBase(runner, runner->targetbase, SEND_FORCED);
}

// Once: the slide is over, he is placed on the bag facing the field.
void RULES_SnapToBaseCallback(MOTIONSTATESTRUCT *state)
{
    static const int facing[5] = {0, 256, 512, 768, 896};
    ACTORSTRUCT *runner = state->actor;
    state->callback = nullptr;
    runner->status &= ~STATUS_ARRIVING;
    int base = runner->basereached;
    if (base > BASE_SCORED)
        base = BASE_SCORED;
    setpoint(runner->position, RULES_BasePoint(base));
    state->facing = facing[base];
}

void RULES_ReleaseThrowCallback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    CROWDEVENT_Throw();
    const BALLTHROWSTRUCT &t = balldelayedthrow;
    BALL_ThrowTo(t.from, t.to, 0, t.time, BALLKIND_DEFLECTED);
}

void RULES_BatterToFirstCallback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    state->flags = 0;
    RULES_SendRunner(gamestate.batter, BASE_FIRST, BASE_FIRST, SEND_RETURN);
}

void RULES_PlaceOnMoundCallback(MOTIONSTATESTRUCT *state)
{
    if (state->actor != nullptr)
        setpoint(state->actor->position, gamestate.fieldpoints.spots[FIELDSPOT_MOUND]);
}

// One runner's moves: reaction delays at the pitch, the pickoff throw and
// contact; leading off and stepping back; shuffles and the dive back;
// slides and their arrival at the bag; run times.
#include "game/audio/sound.h"
#include "game/render/motion.h"
#include "game/match/baserun.h"
#include "game/match/control.h"
#include "game/match/game.h"
#include "game/match/rulesbook.h"
#include "game/sim/sim.h"

namespace {

// Sets one runner's reaction delay, lead step count, motion and slide bits. The delay setters, for
// a pitch, a pickoff throw and contact, leave ticks in reactiondelay. The stepping calls move the
// lead count between 0 and MAXLEADSTEPS and play the steps through RULES_LeadShuffle, which queues
// the stance again. A slide starts when the distance to the bag fits and sets a bit in lineupword;
// RULES_DetectArrivals looks for that bit and clears it once he touches the bag. Speeds, scales
// and rates are 16.16 fixed point.
enum {
    MAXLEADSTEPS = 3,
    SLIDEWINDOW_LOW = -16,    // a slide starts strictly inside (-16, 2) units of the bag
    SLIDEWINDOW_HIGH = 2,
    JOINT_UNITS = 13,
    LATESLIDE_LONGEST = 0x19999, // 1.6 slide lengths
    LATESLIDE_FULLRATE = 0xD1EB,
    LATESLIDE_SLOWEST = 0x4CCC,
    LATESLIDE_SHORTEST = 136,
};

// Feet-first and head-first: the game's root displacement of each slide.
enum { STEP_FEETFIRST = 0, STEP_HEADFIRST = 1 };

// Multiplies in 64 bits and adds a half before the shift, so the result rounds: 0x18000 (1.5)
// times 3 is 4.5 and comes back as 5.
int32_t fixmulround(int32_t a, int32_t b) { return static_cast<int32_t>((static_cast<int64_t>(a) * b + 0x8000) >> 16); }

// Guards the lead code, which indexes covers with basereached - 1 and asks for the base at
// basereached + 1.
bool leadonbase(const ACTORSTRUCT *r) { return r->basereached >= BASE_FIRST && r->basereached <= BASE_THIRD; }

int towardnext(const ACTORSTRUCT *r) { return FIELDER_AngleTo(r->position, RULES_BasePoint(r->basereached + 1)); }

void unlock(ACTORSTRUCT *r) { r->motion.flags &= ~static_cast<uint32_t>(MOTIONFLAG_LOCK); }

// Clamps before narrowing, since a bare cast would turn a delay of -1 into 255.
uint8_t delay8(int ticks) { return static_cast<uint8_t>(ticks < 0 ? 0 : ticks > 255 ? 255 : ticks); }

// The slide is longer the faster he runs: base + extra x how far his speed
// lies between the slowest and the fastest runner's.
int32_t slidescale(const ACTORSTRUCT *r, int32_t base, int32_t extra)
{
    int32_t slowest = ACTOR_SpeedFromRating(0), fastest = ACTOR_SpeedFromRating(255);
    // Linear and not clamped: rating 0 gives base, rating 255 gives base + extra.
    return base + static_cast<int32_t>(static_cast<int64_t>(extra) * (r->runspeed - slowest) / (fastest - slowest));
}

bool mayslide(const ACTORSTRUCT *r) { return !(r->lineupword & RUNNER_SLIDING) && r->targetbase <= BASE_SCORED; }

int32_t tobag(const ACTORSTRUCT *r) { return RULES_GroundDistance(r->position, RULES_BasePoint(r->targetbase)); }

// Starts the slide when the bag is one slide length away.
void slide(ACTORSTRUCT *r, int motion, int32_t scale, int32_t length, uint32_t bit)
{
    if (!mayslide(r))
        return;
    // Positive while he is still too far out. With a scale of 1.0 and a length of 100 the slide
    // starts 85 to 101 units from the bag; elsewhere the call does nothing, so it has to be
    // repeated as he runs.
    int32_t left = tobag(r) - fixmulround(scale, length);
    if (left <= SLIDEWINDOW_LOW || left >= SLIDEWINDOW_HIGH)
        return;
    r->runticks = 0;
    MOTION_StartEx(r, motion, MOTION_KEEPFACING, 0, 0x10000, scale);
    if (motion == MOTION_HEADFIRST) {
        INJURY_RollDive(r);
        CROWDEVENT_RunnerSlide();
    } else {
        INJURY_RollSlide(r);
    }
    r->lineupword |= bit;
}

} // namespace

int RULES_ReactionScale(const ACTORSTRUCT *runner)
{
    // Rescales a rating of 0 to 99 to 0 to 255, so 50 becomes 128. The delays subtract a share of
    // it, so a runner without a card reacts slowest.
    return runner->card != nullptr ? PLAYERDB_CardField(runner->card, 23) * 255 / 99 : 0;
}

int32_t RULES_RunTicks(ACTORSTRUCT *actor, int32_t distance)
{
    return RULES_TicksAtSpeed(ACTOR_RunSpeed(actor), distance);
}

int32_t RULES_TicksAtSpeed(int32_t speed, int32_t distance)
{
    // Speed is in units a tick: 90 units at 0x18000 (1.5) take 60 ticks. A speed of zero or less
    // counts as 1, which avoids dividing by zero.
    return static_cast<int32_t>(static_cast<int64_t>(distance) * 65536 / (speed > 0 ? speed : 1));
}

int32_t RULES_TicksToBase(ACTORSTRUCT *runner, int base)
{
    return RULES_RunTicks(runner, RULES_GroundDistance(runner->position, RULES_BasePoint(base)));
}

// ---------------------------------------------------------------------------
// Reaction delays.

void RULES_StartStealJumps(void)
{
    for (int k = 3; k >= 1; k--) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (r == nullptr || r->control != nullptr)
            continue;
        if (!CONTROL_ActorSideAssigned(r))
            MANAGER_DecideSteal(r);
        int order = MANAGER_RunnerGoesOnPitch(r);
        // A send order already standing overrides the manager's answer; the winner is stored back
        // below.
        if (RULES_SendOrder(r) != 0)
            order = RULES_SendOrder(r);
        if (order == 0)
            continue;
        RULES_SetSendOrder(r, order);
        int r1 = GAME_Random(), r2 = GAME_Random();
        // Two draws of 0 to 7 favour the middle values. The scale takes off up to 17 ticks: 50 to
        // 64 without a card, 33 to 47 at a scale of 255.
        r->reactiondelay = delay8((r1 & 7) + (r2 & 7) + 50 - RULES_ReactionScale(r) / 15);
    }
}

// Back to the bag on a pickoff throw: quicker where the pitcher's throwing
// arm faces the runner.
void RULES_SetPickoffReactions(void)
{
    const ACTORSTRUCT *pitcher = gamestate.pitcher;
    // Without a pitcher or his card, -1 matches neither hand test below, so the larger cut
    // applies.
    int hand = pitcher != nullptr && pitcher->card != nullptr ? PLAYERDB_CardField(pitcher->card, CARD_THROWS) : -1;
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (r == nullptr || !RULES_IsActive(r) || r->targetbase == BASE_DUGOUT)
            continue;
        int first = GAME_Random() & 0x3F, second = GAME_Random() & 3;
        // The six-bit draw counts when it is 5 or less, so 59 times in 64 it adds nothing. At a
        // scale of 255 this gives 41 to 49 ticks before the cut for his base.
        int delay = (first <= 5 ? first : 0) + second + 56 - RULES_ReactionScale(r) / 16;
        if (r->basereached == BASE_THIRD)
            delay -= hand == 1 ? 3 : 5;
        else if (r->basereached == BASE_FIRST)
            delay -= hand == 0 ? 2 : 4;
        r->reactiondelay = delay8(delay);
        r->lineupword &= ~RUNNER_COMMITTED;
        int m = r->motion.sequence;
        if (m == MOTION_LEADBACK || m == MOTION_LEADOFF || m == MOTION_LEADSTANCE)
            unlock(r);
    }
}

// Has no random part: 12 ticks without a card, 5 at a scale of 255. The lead stance keeps its lock
// here, whereas a pickoff throw releases it too.
void RULES_SetContactReactions(void)
{
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (r == nullptr || !RULES_IsActive(r) || r->targetbase == BASE_DUGOUT)
            continue;
        r->reactiondelay = delay8(12 - RULES_ReactionScale(r) / 32);
        if (r->motion.sequence == MOTION_LEADBACK || r->motion.sequence == MOTION_LEADOFF)
            unlock(r);
    }
}

// ---------------------------------------------------------------------------
// Leads.

void RULES_TakeLead(ACTORSTRUCT *runner)
{
    if (RULES_LeadSteps(runner) != 0 || RULES_IsRunning(runner) || !leadonbase(runner))
        return;
    RULES_SetLeadSteps(runner, 1);
    runner->lineupword = (runner->lineupword | RUNNER_ORDERRUN) & ~RUNNER_LEAVING;
    PITCHER_SetPitchClock(0);
    // He leads off to his base's cover point, a few feet toward the next base.
    ACTOR_StartRun(runner, runner->position, gamestate.fieldpoints.covers[runner->basereached - 1], BASE_NONE);
    // Given the stance itself, the shuffle starts no motion and queues the stance to follow the
    // run.
    RULES_LeadShuffle(runner, MOTION_LEADSTANCE, towardnext(runner));
}

void RULES_LeadStepOff(ACTORSTRUCT *runner)
{
    int steps = RULES_LeadSteps(runner);
    if (steps == 0) {
        RULES_TakeLead(runner);
        return;
    }
    // Requires the stance, so a call in mid-shuffle is ignored. The count goes up as the shuffle
    // starts, not when it ends.
    if (steps >= MAXLEADSTEPS || RULES_IsRunning(runner) || !leadonbase(runner) ||
        runner->motion.sequence != MOTION_LEADSTANCE)
        return;
    RULES_LeadShuffle(runner, MOTION_LEADOFF, towardnext(runner));
    PITCHER_SetPitchClock(0);
    RULES_SetLeadSteps(runner, steps + 1);
}

void RULES_LeadStepBack(ACTORSTRUCT *runner)
{
    int steps = RULES_LeadSteps(runner);
    // Giving up the first step takes him back to the bag, so it is a send order and not a shuffle.
    if (steps == 1) {
        RULES_SendToBase(runner, runner->basereached, SEND_RETURN);
        RULES_SetLeadSteps(runner, 0);
        return;
    }
    if (steps < 2 || RULES_IsRunning(runner) || !leadonbase(runner) || runner->motion.sequence != MOTION_LEADSTANCE)
        return;
    RULES_LeadShuffle(runner, MOTION_LEADBACK, towardnext(runner));
    PITCHER_SetPitchClock(0);
    RULES_SetLeadSteps(runner, steps - 1);
}

void RULES_LeadShuffle(ACTORSTRUCT *runner, int motion, int facing)
{
    if (runner->motion.flags & MOTIONFLAG_MIRROR) {
        // A mirrored runner needs the angle turned by half the 1024-unit circle, 100 becoming 612,
        // and the two shuffles swapped below. MOTION_KEEPFACING is a marker, not an angle, so it
        // must stay unturned.
        if (facing != MOTION_KEEPFACING)
            facing = (facing - 512) & 1023;
        if (motion == MOTION_LEADBACK || motion == MOTION_LEADOFF)
            motion = MOTION_LEADBACK + MOTION_LEADOFF - motion;
    }
    // The same shuffle still playing is left to run, so repeated calls do not restart it.
    if (motion != MOTION_LEADSTANCE && (runner->motion.sequence != motion || (runner->motion.flags & MOTIONFLAG_ENDED)))
        MOTION_Start(runner, motion, facing, 0);
    MOTION_QueueNext(runner, MOTION_LEADSTANCE, facing, MOTION_OWNSTRIDE);
}

// Plays the step without changing the lead count, unlike RULES_LeadStepOff.
void RULES_ShuffleOff(ACTORSTRUCT *runner)
{
    if (RULES_IsRunning(runner))
        RULES_RunnerCanTurn(runner);
    else if (leadonbase(runner))
        RULES_LeadShuffle(runner, MOTION_LEADOFF, towardnext(runner));
}

void RULES_ShuffleBack(ACTORSTRUCT *runner)
{
    if (RULES_IsRunning(runner))
        RULES_RunnerCanTurn(runner);
    else if (leadonbase(runner))
        RULES_LeadShuffle(runner, MOTION_LEADBACK, towardnext(runner));
}

void RULES_DiveBack(ACTORSTRUCT *runner)
{
    static const int facing[4] = {0, 512, 768, 0};
    if (!leadonbase(runner))
        return;
    int b = runner->basereached, steps = RULES_LeadSteps(runner);
    MOTION_QueueNext(runner, MOTION_ONBASE, facing[b], MOTION_OWNSTRIDE);
    runner->targetbase = static_cast<uint8_t>(b);
    runner->motion.flags = 0;
    RULES_SendRunner(runner, b, b, SEND_ADVANCE);
    ACTOR_SetCallback(runner, ACTOR_BaseArrivalCallback, steps + 5);
    // Saves the length of the lead in its own bits before the count is cleared below.
    runner->lineupword = (runner->lineupword & ~RUNNER_DIVELEADMASK) |
                         (static_cast<uint32_t>(steps) << RUNNER_DIVELEADSHIFT & RUNNER_DIVELEADMASK);
    RULES_SetLeadSteps(runner, 0);
}

// ---------------------------------------------------------------------------
// Slides.

void RULES_SlideHeadFirst(ACTORSTRUCT *runner)
{
    slide(runner, MOTION_HEADFIRST, slidescale(runner, 0xE666, 0x999A), gamestate.steplength[STEP_HEADFIRST],
          RUNNER_HEADFIRST);
}

void RULES_SlideFeetFirst(ACTORSTRUCT *runner)
{
    slide(runner, MOTION_FEETFIRST, slidescale(runner, 0x10000, 0x9999), gamestate.steplength[STEP_FEETFIRST],
          RUNNER_FEETFIRST);
}

// A runner sent back drops into a feet-first slide short of the bag,
// played slower when he is farther than a slide's length away.
void RULES_LateSlide(ACTORSTRUCT *runner)
{
    int32_t length = gamestate.steplength[STEP_FEETFIRST];
    if (!mayslide(runner) || length <= 0)
        return;
    int32_t d = tobag(runner) + 8;
    // The distance plus 8 units, in slide lengths. Used as the scale below, it fits the slide to
    // the ground left, where slide() waits for a set distance.
    int32_t t = static_cast<int32_t>(static_cast<int64_t>(d) * 65536 / length);
    if (t >= LATESLIDE_LONGEST || d <= LATESLIDE_SHORTEST)
        return;
    int32_t slower = (t - LATESLIDE_FULLRATE) / 3;
    int32_t rate = t <= LATESLIDE_FULLRATE ? 0x10000 : 0x10000 - (slower > LATESLIDE_SLOWEST ? slower : LATESLIDE_SLOWEST);
    runner->runticks = 0;
    MOTION_StartEx(runner, MOTION_FEETFIRST, MOTION_KEEPFACING, 0, rate, t);
    INJURY_RollSlide(runner);
    runner->lineupword |= RUNNER_FEETFIRST;
}

// Into the next base: a runner the defence will beat home by more than 25
// ticks pulls up for a moment instead; otherwise he slides feet first, or
// head first, when the throw comes close enough.
void RULES_PlanSlide(int k, ACTORSTRUCT *runner, int32_t m1, int32_t m2)
{
    int next = runner->basereached + 1;
    if (next > BASE_SCORED)
        return;
    const int32_t *total = baserun.totaltimes;
    if (next == BASE_SCORED && total[BASE_SCORED] - 25 < baserun.tnext[k]) {
        ACTOR_PauseRun(runner, 15);
        return;
    }
    // A larger margin makes him slide sooner: with total 100, m1 20 and tnext 81, 80 is below 81
    // and the slide is tried. If it starts, mayslide refuses the head-first try below; if he was
    // outside its window, head first still gets a chance.
    if (!(runner->lineupword & RUNNER_FEETFIRST) && total[next] - m1 < baserun.tnext[k])
        RULES_SlideFeetFirst(runner);
    if (!(runner->lineupword & RUNNER_HEADFIRST) && total[next] - m2 < baserun.tnext[k])
        RULES_SlideHeadFirst(runner);
}

void RULES_DetectArrivals(void)
{
    for (int k = 0; k < 4; k++) {
        ACTORSTRUCT *r = gamestate.runners[k];
        if (r == nullptr || !(r->lineupword & RUNNER_SLIDING) || r->targetbase > BASE_SCORED)
            continue;
        const int32_t *bag = RULES_BasePoint(r->targetbase);
        bool arrived = RUNNER_IsAtBase(r->position, r->targetbase) != 0;
        const int joints[2] = {(r->lineupword & RUNNER_FEETFIRST) ? 12 : 18, (r->lineupword & RUNNER_FEETFIRST) ? 8 : 15};
        for (int joint : joints) {
            int32_t at[3];
            MOTION_GetJointPosition(r, joint, at);
            // A square of 13 units either side of the bag in x and z, with height left out. One
            // joint inside is enough.
            arrived = arrived || (at[0] - bag[0] <= JOINT_UNITS && bag[0] - at[0] <= JOINT_UNITS &&
                                  at[2] - bag[2] <= JOINT_UNITS && bag[2] - at[2] <= JOINT_UNITS);
        }
        if (arrived) {
            // Runs while the slide bits are still set; clearing them afterwards keeps the arrival
            // from being reported again.
            RULES_RunnerArrives(r);
            r->lineupword &= ~RUNNER_SLIDING;
        }
    }
}

// Runs: every movement of a player on the field is a run of his actor from
// a point to a target. How a run starts, how fast it goes, its step each
// logic tick, pauses, arrival, and the time estimates that fielding and
// running compare.
#include "game/league/playerdb.h"
#include "game/league/settings.h"
#include "game/render/motion.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/records/gamestate.h"
#include "game/match/rules.h"
#include "game/match/rulesbook.h"
#include "game/sim/actor.h"
#include "game/sim/batter.h"
#include "game/sim/fielding.h"
#include "game/sim/wall.h"
#include "lib/cmn/fixed.h"

namespace {

// A 16.16 product, rounded by the last bit shifted out.

bool samepoint(const int32_t a[3], const int32_t b[3]) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

bool batting(const ACTORSTRUCT *a)
{
    return ((a->lineupword & LINEUP_SIDE) ? 1 : 0) == gamestate.play.b[PLAY_BATTINGSIDE];
}

bool retired(const ACTORSTRUCT *a) { return (a->status & STATUS_OUT) != 0; }

int sprintcode(const ACTORSTRUCT *a) { return static_cast<int>((a->status & PLAYFLAG_SPRINTMASK) >> PLAYFLAG_SPRINTSHIFT); }

// A rating 0..99 of the card as a level 0..255.
int cardlevel(const ACTORSTRUCT *a, int field) { return a->card != nullptr ? PLAYERDB_CardField(a->card, field) * 255 / 99 : 0; }

// Extra speed of a held runner and a held fielder by skill level.
const int32_t heldrunnerbonus[4] = {102527, 102527, 51263, 51263};
const int32_t heldfielderbonus[4] = {153791, 153791, 76895, 76895};
// Fielders' speed factors: a person's side by its skill, the computer's by
// its own.
const int32_t humanfactor[4] = {72089, 68812, 65536, 62259};
const int32_t cpufactor[4] = {55705, 55705, 58982, 65536};

enum { CARD_SPEED = 22, CARD_REACTION = 23 };

// A fielding-side actor at his target: his base, the force, then how he
// stands, unless a motion was queued to follow the run.
void arrivefielder(ACTORSTRUCT *actor, bool queued)
{
    if (actor->targetbase == TARGET_COVER) {
        int base = RUNNER_GetActorBase(actor);
        if (base != BASE_NOBASE)
            actor->targetbase = static_cast<uint8_t>(base);
    }
    actor->basereached = actor->targetbase;
    if (actor == gamestate.holder)
        RUNNER_ForceAtHolderBase();
    const int32_t *spot = gamestate.fieldpoints.spots[0];
    if (actor->targetbase == TARGET_GATHER) {
        MOTION_Start(actor, MOTION_GATHER, FIELDER_AngleTo(actor->position, gamestate.fieldpoints.flowpoint), 0);
    } else if (actor == gamestate.receiver) {
        FIELDER_StopAndFace(actor);
    } else if (actor->positionindex == 0 && actor->position[0] == spot[0] && actor->position[2] == spot[2]) {
        FIELDER_ResetAction(actor, 128);
    } else if (!queued) {
        int kind = actor->targetbase;
        const int32_t *look = gamestate.ball.position;
        if ((kind == TARGET_SPOT || kind == TARGET_COVER || kind == TARGET_HOLDBASE) && gamestate.batter != nullptr)
            look = gamestate.batter->position;
        FIELDER_ResetAction(actor, FIELDER_AngleTo(actor->position, look));
    }
}

// Runs the actor's arrival: the last step, the dugout, a queued motion,
// then the bookkeeping of his side.
void arrive(ACTORSTRUCT *a)
{
    a->runticks = 0;
    a->gait = GAIT_RUN;
    int32_t left = length2d(a->target[0] - a->position[0], a->target[2] - a->position[2]);
    if (left <= 32 && !WALL_PathCrosses(a->position, a->target)) {
        a->position[0] = a->target[0];
        a->position[2] = a->target[2];
        a->fixedposition[0] = a->position[0] * FIXED_ONE;
        a->fixedposition[2] = a->position[2] * FIXED_ONE;
    }
    if (a->targetbase == TARGET_DUGOUT) {
        a->lineupword &= ~static_cast<uint32_t>(LINEUP_ONFIELD);
        CONTROL_Detach(a);
    }
    bool queued = a->motion.queuedSequence != MOTION_NONE;
    if (queued) {
        MOTION_StartEx(a, a->motion.queuedSequence, a->motion.queuedFacing, 0, FIXED_ONE, a->motion.queuedStride);
        a->motion.queuedSequence = MOTION_NONE;
    }
    // The batter's walk to the plate (run modes 9 and 10) ends in his
    // stance; he is no runner yet.
    if (batting(a) && a == gamestate.batter && (a->targetbase == 9 || a->targetbase == 10)) {
        a->targetbase = BASE_HOME;
        BATTER_WalkToPlate(0);
        return;
    }
    if (batting(a))
        RULES_RunnerArrives(a);
    else
        arrivefielder(a, queued);
}

} // namespace

int FIELDER_AngleTo(const int32_t from[3], const int32_t to[3])
{
    return atan10(-(to[0] - from[0]), to[2] - from[2]) & 1023;
}

int32_t ACTOR_SpeedFromRating(int rating)
{
    return 333214 + static_cast<int32_t>((static_cast<int64_t>(rating) * 39548633 + 32768) >> 16);
}

// The speed of a run: a gait's own, a sprint, or the rating's speed with
// the side's bonuses and factor and the player's condition.
int32_t ACTOR_RunSpeed(ACTORSTRUCT *actor)
{
    int sprint = sprintcode(actor);
    actor->status &= ~PLAYFLAG_SPRINTMASK;
    if (actor->gait == GAIT_JOG)
        return RUNSPEED_JOG;
    if (actor->gait == GAIT_WALK)
        return RUNSPEED_WALK;
    bool bat = batting(actor);
    if ((bat && gamestate.play.b[PLAY_HOMERUN] != 0) || sprint == 3 || sprint == 4)
        return RUNSPEED_SPRINT;
    int skill = RULES_SkillLevel(actor) & 3;
    uint32_t word = gamesettings.gameplayword;
    int32_t base, factor;
    int rating;
    const ACTORSTRUCT *who = actor;
    if (bat) {
        base = RUNSPEED_RUNNERBASE;
        factor = FIXED_ONE / 2;
        // A trailing runner from the same base runs at the speed of the
        // runner ahead, so that he never passes him.
        for (int k = 3; k >= 0; k--) {
            const ACTORSTRUCT *r = gamestate.runners[k];
            if (r != nullptr && actoronfield(r) && !retired(r) && r->basereached == actor->basereached) {
                who = r;
                break;
            }
        }
        if (who->holdticks > 0)
            base += heldrunnerbonus[skill];
        else if (CONTROL_ActorSideHuman(who) && GAMEPLAY_HumanSkill(word) == 0)
            base += 51263;
        rating = cardlevel(who, CARD_SPEED);
    } else {
        base = 0;
        bool human = CONTROL_ActorSideHuman(actor) != 0;
        factor = human ? humanfactor[GAMEPLAY_HumanSkill(word)] : cpufactor[GAMEPLAY_CpuSkill(word)];
        if (actor->holdticks > 0)
            base += heldfielderbonus[skill];
        bool receiving = actor == gamestate.receiver && gamestate.play.b[PLAY_CATCHERTHROW] == 1;
        rating = actor == gamestate.pitcher || receiving ? 255 : cardlevel(actor, CARD_SPEED);
        bool outfielder = actor->positionindex >= 6 && actor->positionindex <= 8;
        if (outfielder && human)
            factor = BALL_Mul(factor, 62259);
        else if (!outfielder && gamestate.play.b[PLAY_CONTACTKIND] == 5)
            base += 43574; // infielders charge a bunt
    }
    int32_t speed = base + ACTOR_SpeedFromRating(rating);
    int condition = who->card != nullptr ? PLAYERDB_CardField(who->card, CARD_INJURYTYPE) : 0;
    if (condition >= 30)
        speed = BALL_Mul(speed, FIXED_ONE / 2);
    else if (condition >= 11)
        speed = BALL_Mul(speed, 49152);
    return BALL_Mul(speed, factor);
}

// The run motion plays at the rate that carries the figure at his run speed
// without sliding feet: the sequence's cycle (its whole root displacement,
// scaled by his stride) covered once per pass of its frames.
//
// The cycle's ground is shared out over the sequence's frame total. Divided
// by the clock's one-frame step instead, the rate would be a whole cycle's
// ground per frame played: the legs would play frame-total times too slowly
// for the ground he covers, and he would glide. Likewise a queued motion's
// start frame counts back from the last frame by the frames the run has
// still to play, taken round the cycle, so it always lies inside the
// sequence; those frames divided by the frame total instead give a negative
// frame, which the start ignores, and the cycle no longer ends on his
// arrival.
void ACTOR_StartRunMotion(ACTORSTRUCT *actor, int heading)
{
    MOTIONSTATESTRUCT &m = actor->motion;
    const MOTIONSEQUENCESTRUCT *s = MOTION_GetSequence(actor->runmotion);
    if (s == nullptr)
        return;
    int frames = s->frameTotal;
    int64_t cycle = s->totalLength;                                 // quarter units
    int64_t d = cycle * m.heightScale / 2400;                       // 16.16
    int64_t c = frames > 1 ? frames : 1;
    int64_t rate = s->rate * d / c;                                 // field units per tick at speed 1.0, 16.16
    if (rate < 1)
        rate = 1;
    int64_t speed = static_cast<int64_t>(actor->runspeed) * FIXED_ONE / rate;
    if (speed > 0x7FFFFFFF)
        speed = 0x7FFFFFFF;
    if (speed < 1)
        speed = 1;
    m.frameTotal = static_cast<int16_t>(frames);
    if (m.queuedSequence == MOTION_NONE) {
        if (m.sequence == actor->runmotion)
            m.facing = heading;
        else
            MOTION_StartEx(actor, actor->runmotion, heading, 0, static_cast<int32_t>(speed), FIXED_ONE);
        return;
    }
    // The cycle is placed so that it ends as the queued motion begins.
    int64_t left = static_cast<int64_t>(actor->runticks) * s->rate * speed / (MOTION_RATETICKS * int64_t{FIXED_ONE});
    int start = static_cast<int>(c - 1 - left % c);
    m.flags &= ~static_cast<uint32_t>(MOTIONFLAG_LOCK);
    MOTION_StartEx(actor, actor->runmotion, heading, start, static_cast<int32_t>(speed), FIXED_ONE);
}

void ACTOR_StartRun(ACTORSTRUCT *actor, const int32_t from[3], const int32_t to[3], int kind)
{
    if (actor == gamestate.holder)
        RUNNER_ForceAtHolderBase();
    bool bat = batting(actor);
    int32_t target[3], start[3];
    copypoint(target, to);
    copypoint(start, from);
    bool fresh = true;
    if (actoronfield(actor)) {
        if (samepoint(target, start)) {
            fresh = false;
            if (!bat) {
                actor->runticks = 0;
                actor->targetbase = static_cast<uint8_t>(kind);
                copypoint(actor->target, target);
                MOTION_QueueNext(actor, MOTION_NONE, MOTION_KEEPFACING, MOTION_OWNSTRIDE);
                arrive(actor);
            }
        } else if ((actor->runticks != 0 && samepoint(actor->target, target)) || actorlocked(actor)) {
            fresh = false;
        }
    }
    if (fresh) {
        if (WALL_PathCrosses(start, target))
            actor->status |= PLAYFLAG_CROSSESWALL;
        else
            actor->status &= ~PLAYFLAG_CROSSESWALL;
        actor->targetbase = static_cast<uint8_t>(kind);
        actor->lineupword |= LINEUP_ONFIELD;
        copypoint(actor->target, target);
        copypoint(actor->position, start);
        actor->status &= ~PLAYFLAG_HELDSTART;
        if (bat)
            gamestate.deadballticks = 0;
        else
            actor->basereached = TARGET_NONE;
        actor->runspeed = ACTOR_RunSpeed(actor);
        bool held = actor->holdticks > 0;
        if (!bat) {
            if (held) {
                actor->runmotion = MOTION_HELDRUN;
                actor->runstyle = RUNSTYLE_HELD;
                actor->status |= PLAYFLAG_HELDSTART;
            } else if (actor->status & PLAYFLAG_FIELDERSPRINT) {
                actor->runmotion = MOTION_FIELDERSPRINT;
                actor->runstyle = RUNSTYLE_SPRINT;
            } else if (actor->gait != GAIT_RUN) {
                actor->runmotion = MOTION_FIELDERJOG;
                actor->runstyle = RUNSTYLE_FIELDERJOG;
            } else {
                actor->runmotion = MOTION_RUN;
                actor->runstyle = RUNSTYLE_RUN;
            }
        } else if (actor->gait == GAIT_JOG) {
            actor->runmotion = MOTION_JOG;
            actor->runstyle = RUNSTYLE_JOG;
        } else if (actor->gait == GAIT_WALK) {
            actor->runmotion = MOTION_WALK;
            actor->runstyle = RUNSTYLE_WALK;
        } else if (held && gamestate.play.b[PLAY_HOMERUN] == 0) {
            actor->runmotion = MOTION_HELDRUN;
            actor->runstyle = RUNSTYLE_HELD;
            actor->status |= PLAYFLAG_HELDSTART;
        } else {
            actor->runmotion = MOTION_RUN;
            actor->runstyle = RUNSTYLE_RUN;
        }
        for (int i = 0; i < 3; i++)
            actor->fixedposition[i] = actor->position[i] * FIXED_ONE;
        actor->runticks = 1;
    }
    // The gait serves one run start. The rules' order, leaving and slide
    // bits of the lineup word are theirs and stay as they are.
    actor->gait = GAIT_RUN;
    if ((samepoint(actor->position, actor->target) && actor->motion.sequence >= 0) || actorlocked(actor))
        return;
    ACTOR_StartRunMotion(actor, FIELDER_AngleTo(actor->position, actor->target));
}

void ACTOR_RunTo(ACTORSTRUCT *actor, const int32_t from[3], const int32_t to[3], int kind)
{
    if (!actorlocked(actor))
        actor->actionstatus = 0;
    if (actor->positionindex == 0 && gamestate.play.b[PLAY_CATCHERRETURN] != 0) {
        FIELDER_ResetAction(actor, 128);
        return;
    }
    ACTOR_StartRun(actor, from, to, kind);
}

void ACTOR_PauseRun(ACTORSTRUCT *actor, int ticks)
{
    if (actor->runticks == 0 || (actor == gamestate.batter && actor->targetbase == 0))
        return;
    if (actor->holdticks > 0) {
        actor->holdticks = static_cast<int16_t>(ticks);
        return;
    }
    actor->holdticks = static_cast<int16_t>(ticks);
    actor->runticks = 0;
    int32_t to[3];
    copypoint(to, actor->target);
    ACTOR_StartRun(actor, actor->position, to, actor->targetbase);
}

// Puts him on the point; a run he is on goes on from there. The run steps
// from the fine position, so both move.
void ACTOR_HoldAt(ACTORSTRUCT *actor, const int32_t point[3])
{
    for (int i = 0; i < 3; i++) {
        actor->position[i] = point[i];
        actor->fixedposition[i] = point[i] * FIXED_ONE;
    }
}

// One tick of a run: the pause, the step toward the target (re-aimed every
// tick), the wall, and the arrival.
void ACTOR_UpdateRun(ACTORSTRUCT *actor)
{
    if (actor->reactiondelay > 0)
        actor->reactiondelay--;
    if (actor->runticks == 0)
        return;
    if (actor->holdticks > 0 && --actor->holdticks == 0) {
        actor->runticks = 0;
        int32_t to[3];
        copypoint(to, actor->target);
        ACTOR_StartRun(actor, actor->position, to, actor->targetbase);
        if (actor->runticks == 0)
            return;
    }
    int32_t *p = actor->position;
    int32_t a = atan16(-(actor->target[0] - p[0]), actor->target[2] - p[2]);
    actor->velocity[0] = -BALL_Mul(sin16(a), actor->runspeed);
    actor->velocity[1] = BALL_Mul(cos16(a), actor->runspeed);

    int heading = FIELDER_AngleTo(p, actor->target);
    if (heading != actor->motion.facing || actor->runmotion != actor->motion.sequence)
        ACTOR_StartRunMotion(actor, heading);
    int32_t old[3] = {p[0], p[1], p[2]};
    actor->fixedposition[0] += actor->velocity[0];
    actor->fixedposition[2] += actor->velocity[1];
    p[0] = actor->fixedposition[0] >> 16;
    p[2] = actor->fixedposition[2] >> 16;
    // Every step is asked, not only those of a run whose straight path
    // crosses the wall: the step is re-aimed and cut to whole units each
    // tick, so a run to a point a hair inside the wall can step out of
    // the park, and nothing brings him back in.
    if (WALL_PathCrosses(old, p)) {
        // The wall stops him where he stood.
        p[0] = old[0];
        p[2] = old[2];
        actor->fixedposition[0] = p[0] * FIXED_ONE;
        actor->fixedposition[2] = p[2] * FIXED_ONE;
        actor->target[0] = p[0];
        actor->target[2] = p[2];
        actor->runticks = 0;
        FIELDER_ResetAction(actor, MOTION_KEEPFACING);
        return;
    }
    int64_t left = length2d(actor->target[0] - p[0], actor->target[2] - p[2]);
    int64_t step = static_cast<int64_t>(length2d(actor->velocity[0] >> 6, actor->velocity[1] >> 6)) << 6;
    if (step == 0)
        step = 3276;
    int64_t ticks = left * FIXED_ONE / step;
    actor->runticks = static_cast<int16_t>(ticks > 32767 ? 32767 : ticks);
    if (actor->runticks <= 0)
        arrive(actor);
}

void ACTOR_ArriveAtTarget(ACTORSTRUCT *actor) { arrivefielder(actor, actor->motion.queuedSequence != MOTION_NONE); }

int32_t ACTOR_TimeToPoint(ACTORSTRUCT *actor, const int32_t point[3])
{
    if (actor->runticks > 1 && samepoint(point, actor->target))
        return actor->runticks;
    int32_t speed = ACTOR_RunSpeed(actor);
    int64_t ticks = speed > 0 ? static_cast<int64_t>(length2d(point[0] - actor->position[0], point[2] - actor->position[2])) *
                                    FIXED_ONE / speed
                              : 0;
    if (actorlocked(actor) && ticks > 4)
        ticks += MOTION_GetTimeLeft(&actor->motion);
    return static_cast<int32_t>(ticks);
}

void ACTOR_RunToBeforeMotion(ACTORSTRUCT *actor, const int32_t from[3], const int32_t to[3], int kind, int sequence,
                             int32_t stride)
{
    int facing = FIELDER_AngleTo(from, to);
    MOTION_QueueNext(actor, sequence, facing, stride);
    int left;
    if (actor == gamestate.batter)
        left = gamestate.play.b[PLAY_BATTERLEFT] != 0;
    else
        left = actor->card != nullptr && PLAYERDB_CardField(actor->card, CARD_BATS) == 1;
    int32_t d[3];
    MOTION_GetDisplacementEx(sequence, facing, actor->motion.queuedStride, d, left ? 0 : 1);
    int32_t start[3] = {to[0] - d[0], 0, to[2] - d[2]};
    ACTOR_StartRun(actor, from, start, kind);
}

void ACTOR_SetReactionDelay(ACTORSTRUCT *actor)
{
    int b = cardlevel(actor, CARD_REACTION) >> 5;
    int delay;
    if (batting(actor))
        delay = (actor->status & STATUS_SENDMASK) ? 0 : 14 - b;
    else
        delay = ((12 - b) * 275251 + 32768) >> 16; // (12 - b) x 4.2, rounded
    if (gamestate.play.b[PLAY_CONTACTKIND] == 5)
        delay >>= 4;
    actor->reactiondelay = static_cast<uint8_t>(delay);
}

void ACTOR_SetAllReactionDelays(void)
{
    for (ACTORSTRUCT &a : gamestate.actors)
        ACTOR_SetReactionDelay(&a);
}

void FIELDER_ResetAction(ACTORSTRUCT *actor, int facing)
{
    actor->actionstatus = 0;
    actor->runticks = 0;
    actor->targetbase = TARGET_NONE;
    actor->status &= ~PLAYFLAG_ACTIONMASK;
    if (actor->positionindex == 0 && gamestate.play.b[PLAY_CATCHERRETURN] != 0) {
        actor->motion.flags = 0;
        MOTION_Start(actor, MOTION_CATCHERRETURN, facing, 0);
        ACTOR_SetCallback(&actor->motion, FLOW_Motion95Callback, 0);
        gamestate.play.b[PLAY_CATCHERRETURN] = 0;
    } else if (actor->motion.sequence == MOTION_READY) {
        if (facing != MOTION_KEEPFACING)
            actor->motion.facing = facing;
    } else {
        MOTION_Start(actor, MOTION_READY, facing, 0);
    }
}

void FIELDER_StopAndFace(ACTORSTRUCT *actor)
{
    static const int32_t infield[3] = {-640, 0, 640};
    const int32_t *look = actor == gamestate.holder ? infield : gamestate.ball.position;
    FIELDER_ResetAction(actor, FIELDER_AngleTo(actor->position, look));
}

void ACTOR_ResetRunState(ACTORSTRUCT *actor)
{
    actor->velocity[0] = actor->velocity[1] = 0;
    actor->runticks = 0;
    actor->holdticks = 0;
    actor->basereached = 0;
    actor->targetbase = TARGET_SPOT;
    actor->gait = GAIT_RUN;
    actor->lineupword &= ~(0x7C0u | 1u << 17 | 0xFu << 22 | 3u << 30);
    actor->status &= ~(uint32_t{STATUS_OUT} | PLAYFLAG_HELDSTART | PLAYFLAG_ACTIONMASK);
    actor->motion.actor = actor;
}

void ACTOR_ResetForGame(void)
{
    for (ACTORSTRUCT &a : gamestate.actors)
        ACTOR_ResetRunState(&a);
    for (UMPIRESTRUCT &u : gamestate.umpires)
        u.active = 0;
}

// Fielders per tick: the job list (who chases the ball, who covers and
// backs up which base), the computer fielders who follow it, the fielders
// a person drives, dives, jumps and leaps at the wall, and collisions of
// two fielders converging on the ball.
#include "game/audio/sound.h"
#include "game/league/settings.h"
#include "game/present/present.h"
#include "game/records/gamerecords.h"
#include "game/render/motion.h"
#include "game/match/control.h"
#include "game/match/flow.h"
#include "game/match/rules.h"
#include "game/match/rulesbook.h"
#include "game/sim/ball.h"
#include "game/sim/fielding.h"
#include "game/sim/managerio.h"
#include "game/sim/injury.h"
#include "game/sim/wall.h"
#include "lib/cmn/fixed.h"
#include "lib/gfx/window.h"

using managerio::play;

namespace {

// Gives the nine fielders their work while a play runs and carries it out. FIELDER_JobInputs
// scores the tasks, FIELDER_ComputeJobs hands them to fielders in the sorted order, and
// FIELDER_UpdateCpuFielders turns the jobs into runs. FIELDER_UpdateHumanFielders reads the
// controls of the men a person drives. Both paths meet in the dive, jump and wall leap, where a
// nonzero divebits bars a new start until FIELDER_UpdateCpuFielders sees that the motion has
// ended. The chaser, second man, base coverers and ball ranking are shared through gamestate.
enum {
    SOUND_DIVE = 109,
    COLLIDE_CHANCE = 0x2FFF,
};

bool outfielder(int slot) { return slot >= SLOT_LEFT && slot <= SLOT_RIGHT; }
bool fieldrunnerlive(const ACTORSTRUCT *r) { return r != nullptr && RULES_IsActive(r) && !RULES_IsOut(r); }

int fieldingmode(void) { return GAMEPLAY_FieldingMode(gamesettings.gameplayword); }
bool automaticfielding(void) { return fieldingmode() == FIELDINGMODE_AUTOMATIC; }

// The side is told by where gamestate.fielding points: at actors[10] it is team 1, and anything
// else, null included, counts as team 0.
int fieldingteam(void) { return gamestate.fielding == &gamestate.actors[10] ? 1 : 0; }

// Any runner on the field, the batter-runner included, who is not out.
bool runnersonfield(void)
{
    for (int k = 0; k < 4; k++)
        if (fieldrunnerlive(gamestate.runners[k]))
            return true;
    return false;
}

// Every controller slot of the fielding side is barred from this place.
bool allslotsbarred(int place)
{
    // A side with no controller slots also gives true, since nothing is found that may drive the
    // place.
    int side = fieldingteam();
    for (int s = 0; s < GAME_CONTROLSLOTS; s++)
        if (CONTROL_SlotSide(s) == side && CONTROL_SlotMayDrive(side, s, place))
            return false;
    return true;
}

// The length of the dive's whole root displacement, 16.16 units.
int32_t divelength(void)
{
    int32_t x, z;
    MOTION_GetDisplacement(MOTION_DIVE, &x, &z);
    return length2d(x, z);
}

// A runner's natural coverers of a base, for the lesser cover tasks.
bool naturalcover(int base, int slot)
{
    // Base 0 is home. Outfielders count for the three other bases but not for home.
    // FIELDER_ComputeJobs asks this for cover tasks scored below 56.
    switch (base) {
    case 0:
        return slot == SLOT_CATCHER;
    case 1:
        return slot == SLOT_PITCHER || slot == SLOT_FIRST || outfielder(slot);
    case 2:
        return slot == SLOT_SECOND || slot == SLOT_SHORTSTOP || outfielder(slot);
    default:
        return slot == SLOT_THIRD || outfielder(slot);
    }
}

} // namespace

// Where the fielders go for the ball: its landing point (or its track
// point when the landing lies beyond the wall) while in the air, else
// where it is.
void FIELDER_BallPoint(int32_t p[3])
{
    const BALLSTRUCT &b = gamestate.ball;
    const int32_t *q = b.position;
    if (b.airborne)
        q = WALL_PathCrosses(b.targetPoint, gamestate.fieldpoints.spots[FIELDSPOT_MOUND]) ? b.trackPoint
                                                                                          : b.targetPoint;
    p[0] = q[0];
    p[1] = q[1];
    p[2] = q[2];
}

// Task 0 is the chase, 1 the second man, 2-5 the cover of home, first, second and third, and 7-9
// the backing up of first, second and third. A score of 0 takes a task out of the list. Scores and
// task numbers are sorted together, so scores[i] still belongs to order[i] afterwards.
void FIELDER_JobInputs(int32_t scores[FIELDER_TASKS], int32_t order[FIELDER_TASKS])
{
    for (int i = 0; i < FIELDER_TASKS; i++) {
        scores[i] = 0;
        order[i] = i;
    }
    if (gamestate.flowstate == FLOW_BALLHIT || gamestate.flowstate == FLOW_BALLINPLAY) {
        scores[0] = 100;
        scores[1] = 55;
    }
    if (runnersonfield() && !play()[PLAY_HOMERUN]) {
        int k = 0;
        for (int s = 0; s < 4; s++) {
            ACTORSTRUCT *r = gamestate.runners[s];
            // While no contact kind is set, runners[0] is left out, so k counts the runners away
            // from the base they last reached.
            if (!fieldrunnerlive(r) || (s == 0 && play()[PLAY_CONTACTKIND] == 0))
                continue;
            if (!RUNNER_IsAtBase(r->position, r->basereached))
                k++;
        }
        bool third = RULES_RunnerAtBase(3) != nullptr;
        scores[2] = third ? 80 : 10;
        scores[6] = third && k > 0 ? 30 : 0;
        for (int b = 1; b <= 3; b++) {
            // A runner at the base before makes this one urgent at 80. A base that is merely
            // occupied gets 56, one above the second man's 55, and an idle base gets 10. With a
            // lone runner at first who is off the bag, second scores 80 for cover and 30 for
            // backup.
            if (RULES_RunnerAtBase(b - 1) != nullptr) {
                scores[b + 2] = 80;
                scores[b + 6] = k > 0 ? 30 : 0;
            } else if (RULES_RunnerStandingOn(b) != nullptr || RULES_RunnerAtBase(b) != nullptr) {
                scores[b + 2] = 56;
                scores[b + 6] = k > 0 ? 1 : 0;
            } else {
                scores[b + 2] = 10;
                scores[b + 6] = 0;
            }
        }
    }
    sortpairs(FIELDER_TASKS, scores, order);
}

// Each slot gets at most one job, and whoever is taken by an earlier task is passed over by later
// ones. With throwcover set, just the cover tasks run, so the ranking, chaser, second man and
// catchable flag stay as they were. chase and second are written only when their task is given
// out, so callers clear them first.
void FIELDER_ComputeJobs(const int32_t scores[FIELDER_TASKS], const int32_t order[FIELDER_TASKS], int jobs[9],
                         int32_t chase[3], int32_t second[3], int throwcover)
{
    const BALLSTRUCT &b = gamestate.ball;
    for (int i = 0; i < 9; i++)
        jobs[i] = JOB_NONE;
    bool late = false;
    int T = b.stepsToLanding, A = b.stepsAtLaunch;
    for (int i = 0; i < FIELDER_TASKS; i++) {
        int task = order[i];
        if (scores[i] == 0)
            continue;
        if (task == 0 && !throwcover) {
            int32_t p[3];
            FIELDER_BallPoint(p);
            FIELDER_RankForBall(p);
            const auto &rk = gamestate.ranking;
            int pick = -1;
            bool outfieldpick = false;
            if (b.airborne) {
                for (int j = 0; j < 9 && pick < 0; j++) {
                    ACTORSTRUCT *f = FIELDER_Get(rk.order[j]);
                    // For a ball in the air, a man under a person's control has first call, if he
                    // can be there no later than 35 steps after it lands. The pitcher is left out
                    // of this pass.
                    if (jobs[rk.order[j]] == JOB_NONE && f->control != nullptr && rk.order[j] != SLOT_PITCHER &&
                        rk.times[j] <= T + 35)
                        pick = j;
                }
                // Failing that, a ball landing beyond 2160 goes to the first free outfielder in
                // the ranking who arrives by the time it lands.
                if (pick < 0 && b.landingDistance > 2160)
                    for (int j = 0; j < 9 && pick < 0; j++)
                        if (jobs[rk.order[j]] == JOB_NONE && outfielder(rk.order[j]) && rk.times[j] <= T) {
                            pick = j;
                            outfieldpick = true;
                        }
            }
            // Otherwise, and for a ball on the ground, the first man in the ranking without a job
            // takes it, however late he is.
            for (int j = 0; j < 9 && pick < 0; j++)
                if (jobs[rk.order[j]] == JOB_NONE)
                    pick = j;
            if (pick < 0)
                continue;
            int t = rk.times[pick];
            for (int k = 0; k < 3; k++)
                chase[k] = rk.meet[pick][k];
            // With 60 steps to landing, an arrival at 46 is late and one at 45 is not. A late
            // chaser brings in the second man even on a short ball.
            late = t > T - 15;
            // The chaser may be up to 10 steps behind the landing. The two step counts must also
            // add up to 81, or 61 for an outfielder chosen by the second pass: 50 and 20 make a
            // catchable ball for him but not for the others.
            play()[PLAY_CATCHABLE] = t <= T + 10 && T + A >= (outfieldpick ? 61 : 81) ? 1 : 0;
            gamestate.chaser = FIELDER_Get(rk.order[pick]);
            jobs[rk.order[pick]] = JOB_CHASE;
        } else if (task == 1 && !throwcover) {
            // Uses the ranking, chase point and late flag left by task 0, so the chase has to come
            // earlier in the order.
            if (!(b.landingDistance > 2240 || late))
                continue;
            const auto &rk = gamestate.ranking;
            for (int j = 0; j < 9; j++) {
                int slot = rk.order[j];
                if (jobs[slot] != JOB_NONE || !outfielder(slot))
                    continue;
                jobs[slot] = JOB_SECOND;
                gamestate.secondman = FIELDER_Get(slot);
                // The second man goes 480 units past the chase point on the line from home. A
                // chase point of (-1800, 2400) is 3000 out, so it is scaled by 3480/3000 to
                // (-2088, 2784). At home plate there is no line to follow and L would be a zero
                // divisor, so a fixed diagonal of about the same length is used.
                int32_t L = length2d(chase[0], chase[2]);
                if (L == 0) {
                    second[0] = chase[0] - 339, second[1] = 0, second[2] = chase[2] + 339;
                } else {
                    second[0] = static_cast<int32_t>(static_cast<int64_t>(chase[0]) * (L + 480) / L);
                    second[1] = 0;
                    second[2] = static_cast<int32_t>(static_cast<int64_t>(chase[2]) * (L + 480) / L);
                }
                break;
            }
        } else if (task >= 2 && task <= 5) {
            int base = task - 2;
            int rank[9];
            int32_t s[9];
            FIELDER_RankForBase(base, rank, s);
            for (int j = 0; j < 9; j++) {
                int slot = rank[j];
                ACTORSTRUCT *f = FIELDER_Get(slot);
                if (jobs[slot] != JOB_NONE)
                    continue;
                // The man holding the ball is passed over for a base 35 or more steps away, which
                // leaves its cover to someone else.
                if (f == gamestate.holder && ACTOR_TimeToPoint(f, baseat(base)) >= 35)
                    continue;
                // An idle base draws one of its natural coverers or nobody; at 56 and above any
                // free man will do.
                if (scores[i] < 56 && !naturalcover(base, slot))
                    continue;
                // The task number doubles as the job code, so tasks 2-5 must match the codes from
                // JOB_COVER on, and 7-9 those from JOB_BACKUP + 1.
                jobs[slot] = task;
                break;
            }
        } else if (task >= 7 && task <= 9 && !throwcover) {
            // Right field backs up first, centre second and left third. If that man already has a
            // job, no substitute is looked for.
            static const int backers[3] = {SLOT_RIGHT, SLOT_CENTRE, SLOT_LEFT};
            int slot = backers[task - 7];
            if (jobs[slot] == JOB_NONE)
                jobs[slot] = task;
        }
    }
    // A free pitcher backs up first on a ball nearer the first-base line than the third-base line,
    // if it is on the ground or lands short of 2240. A ball at (-500, 1500) qualifies on side,
    // since 500 is less than 1500. He goes only when first's designated cover needs over 60 steps
    // more than he does to reach the bag.
    if (!throwcover && jobs[SLOT_PITCHER] == JOB_NONE && -b.position[0] < b.position[2] &&
        (!b.airborne || b.landingDistance < 2240)) {
        ACTORSTRUCT *pitcher = FIELDER_Get(SLOT_PITCHER), *cover = FIELDER_DesignatedCover(1);
        if (pitcher != nullptr && cover != nullptr &&
            ACTOR_TimeToPoint(cover, baseat(1)) - ACTOR_TimeToPoint(pitcher, baseat(1)) > 60)
            jobs[SLOT_PITCHER] = JOB_BACKUP + 1;
    }
}

// Runs the same allocation in its throw-cover mode, so finding a coverer does not disturb the
// chase in progress. The chase and second points are passed just to fill the parameters.
void FIELDER_AssignThrowCover(void)
{
    int32_t scores[FIELDER_TASKS], order[FIELDER_TASKS], chase[3] = {0, 0, 0}, second[3] = {0, 0, 0};
    int jobs[9];
    FIELDER_JobInputs(scores, order);
    FIELDER_ComputeJobs(scores, order, jobs, chase, second, 1);
    for (int slot = 0; slot < 9; slot++)
        if (jobs[slot] >= JOB_COVER && jobs[slot] < JOB_BACKUP) {
            gamestate.coverers[jobs[slot] - JOB_COVER] = FIELDER_Get(slot);
            return;
        }
}

// The jobs are worked out afresh on every call, so a fielder's task can change as the ball and
// runners move. Each man then passes a series of exclusions before his job is acted on.
void FIELDER_UpdateCpuFielders(void)
{
    if (gamestate.fielding == nullptr)
        return;
    int32_t scores[FIELDER_TASKS], order[FIELDER_TASKS], chase[3] = {0, 0, 0}, second[3] = {0, 0, 0};
    int jobs[9];
    FIELDER_JobInputs(scores, order);
    FIELDER_ComputeJobs(scores, order, jobs, chase, second, 0);
    bool automatic = automaticfielding();
    bool sidehuman = ACTOR_SideHasController(fieldingteam()) != 0;
    int target = play()[PLAY_THROWTARGET];
    for (int slot = 0; slot < 9; slot++) {
        ACTORSTRUCT *f = FIELDER_Get(slot);
        // A dive, jump or leap is over once its motion is.
        if (f->divebits != 0 && f->motion.sequence != MOTION_DIVE && f->motion.sequence != MOTION_STANDJUMP &&
            f->motion.sequence != MOTION_WALLLEAP) {
            f->divebits = 0;
            f->fieldstatus &= ~(FIELDSTATUS_LEAPING | FIELDSTATUS_JUMPING);
        }
        // These men keep what they are doing: a locked actor, both ends of a throw, and anyone
        // whose reaction delay has not run out.
        if (actorlocked(f) || f == gamestate.receiver || f == gamestate.thrower || f->reactiondelay != 0)
            continue;
        // A man with a controller is left to it, except under automatic fielding with the ball in
        // play and the stick at rest; then the computer moves him.
        if (f->control != nullptr &&
            !(automatic && CONTROL_ActorDirection8(f) == CONTROL_DIRECTIONNONE && gamestate.flowstate == FLOW_BALLINPLAY))
            continue;
        int job = jobs[slot];
        if (f == gamestate.holder && target != THROW_HOLD) {
            // Once a throw target is chosen, the holder runs only if his job is to cover that same
            // base. Home is base 0 among the jobs but 4 as a throw target, hence the second test.
            bool own = job >= JOB_COVER && job < JOB_BACKUP && (job - JOB_COVER == target || (job == JOB_COVER && target == 4));
            if (!own)
                continue;
        }
        if (job == JOB_CHASE) {
            // If the fielding side has a person, the computer leaves the chase to him until the
            // ball first touches the ground. It steps in sooner under automatic fielding or when
            // none of that side's slots may drive this man.
            if (!sidehuman || gamestate.ball.groundContacts != 0 || automatic || allslotsbarred(slot)) {
                ACTOR_PauseRun(f, 10);
                FIELDER_ChaseBall(f, 0, chase);
            }
        } else if (job == JOB_SECOND) {
            ACTOR_PauseRun(f, 10);
            FIELDER_ChaseBall(f, 1, second);
        } else if (job >= JOB_COVER && job < JOB_BACKUP) {
            // The coverer is recorded as he is sent, so gamestate.coverers names men who may still
            // be on their way.
            gamestate.coverers[job - JOB_COVER] = f;
            ACTOR_RunTo(f, f->position, baseat(job - JOB_COVER), 8);
        } else if (job >= JOB_BACKUP && job <= JOB_BACKUP + 3) {
            // The overrun points are numbered by base like the backup jobs: JOB_BACKUP + 1 leads
            // to the one behind first.
            ACTOR_RunTo(f, f->position, gamestate.fieldpoints.overruns[job - JOB_BACKUP], 8);
        } else if (outfielder(slot) && (!runnersonfield() || play()[PLAY_HOMERUN])) {
            FIELDER_StopAndFace(f);
        } else {
            ACTOR_RunTo(f, f->position, gamestate.fieldpoints.spots[slot], 12);
        }
    }
}

// Returns 1 when the man is within 160 units of the point, or at any distance when a side with a
// controller fields a batted ball in manual mode. It returns 0 otherwise, and for a null fielder.
// Within 16 units he stops and faces instead of running on the spot.
int FIELDER_ChaseBall(ACTORSTRUCT *f, int second, const int32_t point[3])
{
    if (f == nullptr)
        return 0;
    const BALLSTRUCT &b = gamestate.ball;
    int32_t d = fielddistance(f->position, point);
    bool automatic = automaticfielding();
    if (d < 16) {
        FIELDER_StopAndFace(f);
    } else if (f->control == nullptr || automatic) {
        bool dived = false;
        // The computer dives just for the main chaser, with no controller on him, and when the
        // ball is 9 to 13 steps from landing.
        if (!second && f->control == nullptr && b.airborne && b.stepsToLanding >= 9 && b.stepsToLanding <= 13) {
            static int32_t length = -1;
            // The dive motion's length is measured on first use and kept for later calls; -1 marks
            // it as not yet measured.
            if (length < 0)
                length = divelength();
            int32_t d16 = d * FIXED_ONE;
            // The point must lie between 0.5 and 0.7 of the dive's length away. For a dive of 200
            // units that is more than 100 and less than about 140.
            if (d16 > BALL_Mul(length, 32768) && d16 < BALL_Mul(length, 45875)) {
                FIELDER_StartDive(f);
                dived = f->divebits != 0;
            }
        }
        if (!dived)
            ACTOR_RunTo(f, f->position, point, 11);
    }
    f->playflags |= PLAYFLAG_CHASEBALL;
    return d < 160 || (ACTOR_SideHasController(fieldingteam()) && fieldingmode() == FIELDINGMODE_MANUAL &&
                       b.kind == BALLKIND_BATTED);
}

// A wall close ahead turns the dive into a leap, which FIELDER_WallLeap sets up completely, so
// nothing more is done here in that case.
void FIELDER_StartDive(ACTORSTRUCT *f)
{
    if (f == nullptr || f->divebits != 0)
        return;
    if (FIELDER_WallLeap(f))
        return;
    int32_t s0 = ACTOR_SpeedFromRating(0), s255 = ACTOR_SpeedFromRating(255);
    // The speed is taken before stoprun ends the run it belongs to, and raised to at least that of
    // rating 0 so that the stride below does not drop under its minimum.
    int32_t s = ACTOR_RunSpeed(f);
    if (s < s0)
        s = s0;
    stoprun(f);
    f->divebits = 1;
    // The stride scale grows with speed from 0.9 at rating 0 to 1.6 at rating 255: 58982 + 45875
    // is 104857, or 1.6 in 16.16.
    int32_t stride = 58982 + static_cast<int32_t>(static_cast<int64_t>(s - s0) * 45875 / (s255 - s0));
    MOTION_StartScaled(&f->motion, MOTION_DIVE, MOTION_KEEPFACING, 0, stride);
    SOUND_Command(SOUND_DIVE, s);
    INJURY_RollSlide(f);
}

// Probes 400 units along the facing and leaps if at least 80 of them lie beyond the wall. A wall
// 300 ahead leaves 100 and he leaps; one 350 ahead leaves 50 and he does not. The return of 1
// tells FIELDER_StartDive that the man is already busy.
int FIELDER_WallLeap(ACTORSTRUCT *f)
{
    fixed s, c;
    sincos10(f->motion.facing, &s, &c);
    int32_t ahead[3] = {f->position[0] - BALL_Mul(400, s), 0, f->position[2] + BALL_Mul(400, c)};
    int32_t hit[3], normal[3];
    if (!WALL_FindHitPoint(f->position, ahead, hit, normal) || fielddistance(hit, ahead) < 80)
        return 0;
    stoprun(f);
    ACTOR_SetLookTarget(&f->motion, LOOK_BALL);
    f->jumpwindow[0] = 28;
    f->jumpwindow[1] = 36;
    // The codes are 1 for a dive, 2 for a standing jump and 3 for this leap; any nonzero value
    // blocks the next start.
    f->divebits = 3;
    f->fieldstatus = FIELDSTATUS_LEAPING;
    FIELDER_StartCollisionMotion(f, 3);
    INJURY_RollDive(f);
    return 1;
}

void FIELDER_StartJump(ACTORSTRUCT *f)
{
    if (f == nullptr || f->divebits != 0)
        return;
    stoprun(f);
    f->fieldstatus = FIELDSTATUS_JUMPING;
    f->jumpwindow[0] = 12;
    f->jumpwindow[1] = 20;
    f->divebits = 2;
    MOTION_Start(f, MOTION_STANDJUMP, MOTION_KEEPFACING, 0);
}

// The motions of a fall or leap by kind: 0 a hard fall, 1 a soft one, 2 on
// the back, 3 the leap at the wall.
void FIELDER_StartCollisionMotion(ACTORSTRUCT *f, int kind)
{
    static const int motions[4] = {MOTION_FALLHARD, MOTION_FALLSOFT, MOTION_FALLBACK, MOTION_WALLLEAP};
    if (f == nullptr || kind < 0 || kind > 3)
        return;
    f->motion.flags &= ~MOTIONFLAG_LOCK;
    MOTION_Start(f, motions[kind], MOTION_KEEPFACING, 0);
}

// More than a test: on success it also marks the fielder as chasing and sets off the rundown
// comment. It needs the runner within 320 units and refuses one who is forced, out or already
// going back.
int FIELDER_CanChaseRunner(ACTORSTRUCT *f, ACTORSTRUCT *r)
{
    if (f == nullptr || r == nullptr || fielddistance(f->position, r->position) > 320)
        return 0;
    if ((r->lineupword & RUNNER_FORCED) || RULES_IsOut(r) || RUNNER_IsReturning(r))
        return 0;
    // A runner at or bound for home is not chased, nor is the batter-runner before he has reached
    // first.
    if (r->basereached >= 4 || r->targetbase >= 4 || (r == gamestate.runners[0] && r->basereached < 1))
        return 0;
    f->status |= PLAYFLAG_CHASERUNNER;
    RULES_RundownComment(r);
    return 1;
}

// Looks at the two men in gamestate.nearest and knocks both down when they meet in open ground.
// The tests before stoprun change nothing, so a pair that fails one of them carries on
// undisturbed.
void FIELDER_CheckCollision(void)
{
    ACTORSTRUCT *a = gamestate.nearest[0], *b = gamestate.nearest[1];
    if (a == nullptr || b == nullptr || a == b || actorlocked(a) || actorlocked(b))
        return;
    if ((a->fieldstatus | b->fieldstatus) & FIELDSTATUS_KNOCKEDDOWN)
        return;
    // Two men who fell over each other get up side by side: were they to
    // collide again, each fall would start the next and the ball would
    // lie there for good. A fielder collides once a play.
    if ((a->playflags | b->playflags) & PLAYFLAG_COLLIDED)
        return;
    // Nobody collides within 128 units of a base, so a man covering it and another arriving there
    // can share the bag.
    for (int base = 0; base < 4; base++)
        if (fielddistance(a->position, baseat(base)) < 128 || fielddistance(b->position, baseat(base)) < 128)
            return;
    int32_t dx = a->position[0] - b->position[0], dz = a->position[2] - b->position[2];
    // The test is a square and not a circle: men 31 apart on both axes collide, though they are
    // about 44 units from each other.
    if (dx >= 32 || dx <= -32 || dz >= 32 || dz <= -32)
        return;
    for (ACTORSTRUCT *f : {a, b}) {
        // Tries a point 160 units over on each axis, diagonally away from home. If a wall lies
        // between it and home plate, either man is too near the fence and the collision is
        // dropped.
        int32_t beside[3] = {f->position[0] - 160, 0, f->position[2] + 160};
        if (WALL_PathCrosses(beside, baseat(0)))
            return;
    }
    stoprun(a);
    stoprun(b);
    int gaita = (a->lineupword >> 23) & 3, gaitb = (b->lineupword >> 23) & 3;
    static const int falls[3] = {MOTION_FALLBACK, MOTION_FALLSOFT, MOTION_FALLHARD};
    a->motion.flags &= ~MOTIONFLAG_LOCK;
    b->motion.flags &= ~MOTIONFLAG_LOCK;
    MOTION_Start(a, gaita != 0 ? MOTION_FALLHARD : MOTION_FALLBACK, MOTION_KEEPFACING, 0);
    // With a nonzero gait field either man takes the hard fall. At zero, a falls on his back while
    // b's fall is drawn from the three kinds.
    MOTION_Start(b, gaitb != 0 ? MOTION_FALLHARD : falls[GAME_Random() % 3], MOTION_KEEPFACING, 0);
    a->fieldstatus = b->fieldstatus = FIELDSTATUS_KNOCKEDDOWN;
    a->playflags |= PLAYFLAG_COLLIDED;
    b->playflags |= PLAYFLAG_COLLIDED;
    INJURY_RollCollision(a, 2);
    INJURY_RollCollision(b, 2);
    PBP_SetEventType(10);
    PBP_SetEventName("PlayCollisionComment");
    PBP_PlayCollisionComment(!SOUND_SpeechOn() || SOUND_StreamIdle());
    CROWDEVENT_PlayerCollide();
    ACTORSTRUCT *holder = gamestate.holder == a ? a : gamestate.holder == b ? b : nullptr;
    if (holder != nullptr && GAME_Random() < COLLIDE_CHANCE) {
        int32_t from[3] = {holder->position[0], 80, holder->position[2]};
        // Facing counts 1024 to the circle and is multiplied by 64 to give the toss an angle of
        // 65536 to the circle.
        BALL_Toss(from, holder->runspeed >> 16, holder->motion.facing * 64);
    }
}

void FIELDER_ReturnToPositions(void)
{
    for (int slot = 0; slot < 9; slot++) {
        ACTORSTRUCT *f = FIELDER_Get(slot);
        if (f == nullptr || actorlocked(f))
            continue;
        if (slot == SLOT_LEFT)
            FIELDER_StopAndFace(f);
        else
            ACTOR_RunTo(f, f->position, gamestate.fieldpoints.spots[slot], 12);
    }
}

// The fielders a person drives: dives and jumps, chasing runners and
// steering with the stick.
void FIELDER_UpdateHumanFielders(void)
{
    if (gamestate.fielding == nullptr)
        return;
    bool automatic = automaticfielding();
    int shot = CAMERA_ScriptedShot();
    if (gamestate.flowstate == FLOW_BALLINPLAY && gamestate.holder == nullptr && shot >= 0 && shot != 20)
        CAMERA_RequestShotShorten(0, 0);
    for (int slot = 0; slot < 9; slot++) {
        ACTORSTRUCT *f = FIELDER_Get(slot);
        CONTROLSLOTSTRUCT *c = f->control;
        if (c == nullptr || actorlocked(f))
            continue;
        bool tobase = CONTROL_QueryAction(c, ACTIONKIND_FIELDER, FIELDERACTION_RUNTOBASE) != 0;
        bool chase = CONTROL_QueryAction(c, ACTIONKIND_FIELDER, FIELDERACTION_CHASERUNNER) != 0;
        if (f == gamestate.holder && (tobase || chase) && shot >= 0)
            CAMERA_RequestShotShorten(0, 30);
        // The man with the ball throws with his buttons (FIELDER_Throw):
        // they do not send him diving or jumping.
        if (f != gamestate.holder && CONTROL_QueryAction(c, ACTIONKIND_FIELDER, FIELDERACTION_DIVE)) {
            // The same button dives for a man on the run and jumps for one standing still. Either
            // way the rest of his input is passed over for this call.
            if (f->runticks != 0)
                FIELDER_StartDive(f);
            else
                FIELDER_StartJump(f);
            continue;
        }
        int dir = CONTROL_ActorViewDirection(f);
        if (tobase) {
            // With no base pointed at, he drops through to the stick steering below, so holding
            // the button does not freeze him.
            int b = CONTROL_ActorBaseDirection(f);
            if (b != CONTROL_BASENONE) {
                // Home comes from the stick as 0 but is 4 to the runner code, the end of the
                // circuit.
                int base = b == 0 ? 4 : b;
                if (ACTORSTRUCT *r = RULES_RunnerBoundFor(base); r != nullptr)
                    FIELDER_CanChaseRunner(f, r);
                if (!RUNNER_IsAtBase(f->position, base))
                    ACTOR_RunTo(f, f->position, baseat(base), 8);
                continue;
            }
        } else if (chase) {
            int32_t d;
            // Chasing only marks the man here; his movement still comes from the stick.
            if (ACTORSTRUCT *r = RULES_NearestRunnerOffBase(f->position, &d); r != nullptr)
                FIELDER_CanChaseRunner(f, r);
        }
        if (dir != CONTROL_DIRECTIONNONE) {
            fixed s, co;
            sincos10(dir * 128, &s, &co);
            // The target lies sixteen times his run speed ahead and is set anew on each call while
            // the stick is held, so he runs on without reaching it.
            int32_t step = BALL_Mul(ACTOR_RunSpeed(f), 16 * FIXED_ONE) >> 16;
            int32_t to[3] = {f->position[0] - BALL_Mul(step, s), 0, f->position[2] + BALL_Mul(step, co)};
            // When the full step would cross a wall, a point 10 units ahead keeps him moving in
            // that direction without aiming beyond it.
            if (WALL_PathCrosses(f->position, to)) {
                to[0] = f->position[0] - BALL_Mul(10, s);
                to[2] = f->position[2] + BALL_Mul(10, co);
            }
            // With the computer's help, a stick pointing within three
            // sectors of the ball's point takes him onto it.
            if (fieldingmode() != FIELDINGMODE_MANUAL && gamestate.holder == nullptr && gamestate.ball.live) {
                int32_t p[3];
                FIELDER_BallPoint(p);
                // Adding 64, half a sector, rounds to the nearest of eight directions: an angle of
                // 1000 wraps to 40 and gives sector 0.
                int sector = ((FIELDER_AngleTo(f->position, p) + 64) & 1023) / 128;
                int apart = (sector - dir + 8) % 8;
                // The difference wraps round the circle, so stick 7 and sector 1 are 2 apart. The
                // one value refused is 4: pointing directly away from the ball is what lets him
                // run from it.
                if (apart <= 3 || apart >= 5)
                    for (int k = 0; k < 3; k++)
                        to[k] = p[k];
            }
            ACTOR_RunTo(f, f->position, to, 11);
        } else if (automatic && f->runticks == 0) {
            // The aid has him: a run it sent him on (his job, every sixth
            // tick) goes on; standing, he faces the ball.
            FIELDER_StopAndFace(f);
        }
    }
}

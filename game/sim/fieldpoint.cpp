// The field's fixed points, and where the fielders go as a pitch and a game
// move from phase to phase: to their spots and bases, the ready crouch and idle
// poses, taking and leaving the field, the gathering at the game's end, and
// who covers which base.
#include "game/records/gamerecords.h"
#include "game/render/motion.h"
#include "game/records/gamestate.h"
#include "game/match/control.h"
#include "game/match/rulesbook.h"
#include "game/sim/actor.h"
#include "game/sim/fielding.h"
#include "game/sim/wall.h"
#include "lib/cmn/fixed.h"

namespace {

void groundpoint(int32_t p[3], int32_t x, int32_t z)
{
    p[0] = x;
    p[1] = 0;
    p[2] = z;
}

int team(const ACTORSTRUCT *a) { return (a->lineupword & LINEUP_SIDE) ? 1 : 0; }
bool runneron(int base) { return RULES_RunnerAtBase(base) != nullptr; }

// His team's dugout, spread along the dugout by a draw.
void dugoutspread(const ACTORSTRUCT *a, int32_t out[3])
{
    const int32_t *d = gamestate.fieldpoints.dugouts[team(a)];
    int32_t r = GAME_Random() % 400;
    groundpoint(out, d[0], d[2]);
    out[team(a) == 0 ? 0 : 2] += r;
}

// The heading toward the batter, or the ball when there is none.
int facebatter(const ACTORSTRUCT *a)
{
    const int32_t *look = gamestate.batter != nullptr ? gamestate.batter->position : gamestate.ball.position;
    return FIELDER_AngleTo(a->position, look);
}

void setsprint(ACTORSTRUCT *a, int code)
{
    a->status = (a->status & ~PLAYFLAG_SPRINTMASK) | (static_cast<uint32_t>(code) << PLAYFLAG_SPRINTSHIFT);
}

} // namespace

void FIELDER_InitFieldPoints(void)
{
    FIELDPOINTSTRUCT &f = gamestate.fieldpoints;
    static const int32_t spots[10][2] = {{144, -144},   {-672, 672},   {-480, 2000}, {-1600, 1600}, {-2080, 1024},
                                         {-2000, 480},  {-4400, 1024}, {-3280, 3280}, {-1024, 4400}, {208, -240}};
    static const int32_t waiting[4][2] = {{-160, -160}, {160, 160}, {-240, -240}, {240, 240}};
    static const int32_t bases[5][2] = {{-10, 10}, {-20, 1420}, {-1440, 1440}, {-1420, 20}, {-10, 10}};
    static const int32_t overruns[5][2] = {{150, -150}, {140, 1580}, {-1600, 1600}, {-1580, -140}, {150, -150}};
    static const int32_t umpires[4][2] = {{208, -208}, {120, 1560}, {-1680, 1420}, {-1560, -120}};
    // First base 64 units into the infield, second 96 toward home, third 64
    // toward home: a step off each bag toward the next base.
    static const int32_t covers[3][2] = {{-84, 1420}, {-1440, 1344}, {-1356, 20}};
    for (int i = 0; i < 10; i++)
        groundpoint(f.spots[i], spots[i][0], spots[i][1]);
    groundpoint(f.dugouts[0], -560, -560);
    groundpoint(f.dugouts[1], 560, 560);
    for (int i = 0; i < 4; i++) {
        groundpoint(f.waiting[i], waiting[i][0], waiting[i][1]);
        groundpoint(f.umpires[i], umpires[i][0], umpires[i][1]);
    }
    groundpoint(f.boxes[0], -48, -48);
    groundpoint(f.boxes[1], 48, 48);
    for (int i = 0; i < 5; i++) {
        groundpoint(f.bases[i], bases[i][0], bases[i][1]);
        groundpoint(f.overruns[i], overruns[i][0], overruns[i][1]);
    }
    for (int i = 0; i < 3; i++)
        groundpoint(f.covers[i], covers[i][0], covers[i][1]);
    gamestate.play.b[PLAY_BATTERLEFT] = 0;
}

// The nine fielders' places for a phase: 0 the delivery, 1 before the pitch
// (basemen hold runners on), 2 the ball in play or a pickoff (basemen to
// their bases), 3 the bases where a play may come.
void FIELDER_PositionForPlay(int phase)
{
    if (gamestate.fielding == nullptr)
        return;
    if (phase > 3)
        phase = 0;
    const FIELDPOINTSTRUCT &f = gamestate.fieldpoints;
    for (int slot = 0; slot < 9; slot++) {
        ACTORSTRUCT *a = &gamestate.fielding[slot];
        if (!actoronfield(a) || a->reactiondelay > 0 || a == gamestate.receiver || actorlocked(a))
            continue;
        if (slot == 1) {
            if (a->motion.sequence == 210 ? a != gamestate.holder : (a->actionstatus & 0x10) != 0)
                continue;
        }
        const int32_t *target = f.spots[slot];
        int kind = TARGET_SPOT;
        bool stay = false;
        auto base = [&](int b, int k) {
            target = f.bases[b];
            kind = k;
        };
        switch (slot) {
        case 0:
            if ((phase == 2 || phase == 3) && runneron(BASE_THIRD))
                base(BASE_HOME, BASE_HOME);
            else if (phase == 2)
                stay = true;
            break;
        case 2:
        case 3:
        case 5: {
            int b = slot == 2 ? BASE_FIRST : slot == 3 ? BASE_SECOND : BASE_THIRD;
            bool holds = phase == 1 && runneron(b);
            bool play = phase == 2 || (phase == 3 && (slot == 2   ? runneron(BASE_FIRST)
                                                       : slot == 3 ? runneron(BASE_FIRST) || runneron(BASE_SECOND)
                                                                   : runneron(BASE_SECOND) || runneron(BASE_THIRD)));
            if (holds)
                base(b, TARGET_HOLDBASE);
            else if (play)
                base(b, b);
            break;
        }
        default:
            stay = phase == 2;
            break;
        }
        if (stay || (a->position[0] == target[0] && a->position[1] == target[1] && a->position[2] == target[2]))
            continue;
        ACTOR_RunTo(a, a->position, target, kind);
    }
}

int FIELDER_AllStopped(void)
{
    if (gamestate.fielding != nullptr)
        for (int slot = 0; slot < 9; slot++)
            if (actorrunning(&gamestate.fielding[slot]))
                return 0;
    return 1;
}

void FIELDER_TakeTheField(void)
{
    if (gamestate.fielding == nullptr)
        return;
    for (int slot = 0; slot < 9; slot++) {
        ACTORSTRUCT *a = &gamestate.fielding[slot];
        int32_t from[3];
        dugoutspread(a, from);
        setsprint(a, 4);
        a->motion.flags = 0;
        // An out he made at the plate stays there: kept, it would mark him
        // finished all the half-inning, and a controller slot would pass
        // him over, the pitcher with the ball first of all.
        a->status &= ~static_cast<uint32_t>(STATUS_FINISHED);
        ACTOR_RunTo(a, from, gamestate.fieldpoints.spots[slot], TARGET_SPOT);
        a->basereached = TARGET_DUGOUT;
    }
    for (ACTORSTRUCT *&c : gamestate.coverers)
        c = nullptr;
}

int FIELDER_RunToDugouts(int side)
{
    int done = 1;
    for (ACTORSTRUCT &a : gamestate.actors) {
        if (!actoronfield(&a) || (side != 2 && team(&a) != side))
            continue;
        bool going = a.targetbase == TARGET_DUGOUT && actorrunning(&a) && a.runspeed >= RUNSPEED_SPRINT;
        if (!going) {
            a.basereached = 7;
            setsprint(&a, 4);
            a.gait = GAIT_RUN;
            a.runticks = 0;
            int32_t to[3];
            dugoutspread(&a, to);
            // One whom the wall stands between and his dugout would be
            // stopped at his first step and sent again every tick, holding
            // the side on the field for ever: he leaves it where he is.
            if (WALL_PathCrosses(a.position, to)) {
                a.lineupword &= ~static_cast<uint32_t>(LINEUP_ONFIELD);
                CONTROL_Detach(&a);
                continue;
            }
            bool batting = team(&a) == gamestate.play.b[PLAY_BATTINGSIDE];
            if (batting)
                ACTOR_StartRun(&a, a.position, to, TARGET_DUGOUT);
            else
                ACTOR_RunTo(&a, a.position, to, TARGET_DUGOUT);
        }
        if (actorrunning(&a))
            done = 0;
    }
    return done;
}

// Every player of the side runs to a spot 64 to 111 units around the
// gathering point; one who is there already or on his way stays on it.
int FIELDER_GatherAtHomePlate(int side)
{
    int free = 1;
    const int32_t *g = gamestate.fieldpoints.flowpoint;
    for (int i = 0; i < 10; i++) {
        ACTORSTRUCT *a = &gamestate.actors[10 * (side & 1) + i];
        if (actorlocked(a))
            free = 0;
        if (a->targetbase == TARGET_GATHER && (actorrunning(a) || actoronfield(a)))
            continue;
        int32_t from[3];
        if (actoronfield(a))
            groundpoint(from, a->position[0], a->position[2]);
        else
            dugoutspread(a, from);
        int angle = GAME_Random() % 1024;
        int r = 64 + GAME_Random() % 48;
        fixed s, c;
        sincos10(angle, &s, &c);
        int32_t to[3] = {g[0] + static_cast<int32_t>((static_cast<int64_t>(r) * s) >> 16), 0,
                         g[2] + static_cast<int32_t>((static_cast<int64_t>(r) * c) >> 16)};
        a->basereached = 7;
        ACTOR_StartRun(a, from, to, TARGET_GATHER);
    }
    return free;
}

void FIELDER_Celebrate(int team)
{
    for (int i = 0; i < 10; i++) {
        ACTORSTRUCT *a = &gamestate.actors[10 * (team & 1) + i];
        if (actorrunning(a) || (a->motion.sequence == MOTION_CELEBRATE && !(a->motion.flags & MOTIONFLAG_ENDED)))
            continue;
        a->motion.queuedSequence = MOTION_NONE;
        MOTION_Start(a, MOTION_CELEBRATE, FIELDER_AngleTo(a->position, gamestate.fieldpoints.flowpoint), 0);
    }
}

void FIELDER_StartIdlePoses(void)
{
    static const int idles[2] = {MOTION_IDLE1, MOTION_IDLE2};
    if (gamestate.fielding == nullptr)
        return;
    for (int slot = 0; slot < 9; slot++) {
        ACTORSTRUCT *a = &gamestate.fielding[slot];
        if (slot == 0)
            MOTION_QueueNext(a, MOTION_CATCHERIDLE, 128, MOTION_OWNSTRIDE);
        else if (slot == 1)
            MOTION_QueueNext(a, MOTION_IDLE1, 640, MOTION_OWNSTRIDE);
        else
            MOTION_QueueNext(a, idles[(GAME_Random() & 7) >> 2], 640, MOTION_OWNSTRIDE);
    }
}

// The ready crouch at the delivery, each fielder at his own pace: 1.0 give
// or take 0.05 (in steps of 0.0001) from one draw.
void FIELDER_GetSet(void)
{
    if (gamestate.fielding == nullptr)
        return;
    for (int slot = 2; slot < 9; slot++) {
        ACTORSTRUCT *a = &gamestate.fielding[slot];
        if (actorrunning(a))
            continue;
        int32_t speed = FIXED_ONE + (GAME_Random() % 1000 - 500) * FIXED_ONE / 10000;
        a->motion.queuedSequence = MOTION_NONE;
        a->motion.flags = 0;
        MOTION_StartEx(a, MOTION_CROUCH, facebatter(a), 0, speed, a->motion.heightScale);
    }
}

void FIELDER_StandUp(void)
{
    if (gamestate.fielding == nullptr)
        return;
    for (int slot = 0; slot < 9; slot++) {
        ACTORSTRUCT *a = &gamestate.fielding[slot];
        if (actorrunning(a) || slot == 1)
            continue;
        if (slot == 0) {
            a->motion.facing = 128;
            continue;
        }
        MOTION_Start(a, MOTION_STANDUP, facebatter(a), 0);
        MOTION_QueueNext(a, MOTION_READY, MOTION_KEEPFACING, MOTION_OWNSTRIDE);
    }
}

// Before each pitch: first base is always covered, second with a runner
// on first or second, third with a runner on second or third, home with a
// runner on third.
void FIELDER_AssignBaseCoverage(void)
{
    for (ACTORSTRUCT *&c : gamestate.coverers)
        c = nullptr;
    if (gamestate.fielding == nullptr)
        return;
    // Last play's marks go: the chase of a runner (his sprint), the
    // chosen coverer and the ball's chaser.
    for (int slot = 0; slot < 9; slot++) {
        ACTORSTRUCT &f = gamestate.fielding[slot];
        f.lineupword &= ~RUNNER_COMMITTED;
        f.status &= ~(PLAYFLAG_CHASERUNNER | PLAYFLAG_COVERER);
        f.playflags &= ~PLAYFLAG_CHASEBALL;
    }
    ACTORSTRUCT *const roles[4] = {gamestate.catcher, gamestate.firstbase, gamestate.secondbase, gamestate.thirdbase};
    ACTORSTRUCT *des[4];
    for (int b = 0; b < 4; b++)
        des[b] = gamestate.designated[b] != nullptr ? gamestate.designated[b] : roles[b];
    ACTORSTRUCT **cover = gamestate.coverers;
    cover[BASE_FIRST] = des[BASE_FIRST];
    if (cover[BASE_SECOND] == nullptr && (runneron(BASE_FIRST) || runneron(BASE_SECOND)))
        cover[BASE_SECOND] = des[BASE_SECOND];
    if (runneron(BASE_SECOND) || runneron(BASE_THIRD))
        cover[BASE_THIRD] = des[BASE_THIRD];
    if (runneron(BASE_THIRD))
        cover[BASE_HOME] = des[BASE_HOME];
}

// Functions of the simulation that have not landed yet, with the least
// behaviour the game shell needs: the players stand still.
#include "game/sim/ball.h"
#include "game/sim/sim.h"

void ACTOR_UpdateRun(ACTORSTRUCT *)
{
}

void FIELDER_InvalidateRanking(void)
{
}

void FIELDER_FindNearestToBall(void)
{
}

void FIELDER_ChooseThrowBase(void)
{
}

void FIELDER_UpdateCpuFielders(void)
{
}

// The collision injury roll of the statistical game: nobody is hurt until
// the injury model exists.
#include "game/league/league.h"
#include "game/shell/gamestate.h"

void INJURY_RollCollision(ACTORSTRUCT *, int)
{
}

// ---------------------------------------------------------------------------
// What game set-up, the rules bookkeeping and the base runners call, with
// the least behaviour they need: the field's points, runs that start and
// keep their target (the run code moves them), umpires who call what they
// are told, and a defence whose times are the ball's straight flight.
#include "game/render/motion.h"
#include "game/shell/game.h"
#include "game/shell/gamesetup.h"
#include "game/shell/rulesbook.h"
#include "lib/cmn/fixed.h"

BALLTHROWSTRUCT balldelayedthrow;

namespace {

void setpoint(int32_t p[3], int32_t x, int32_t z)
{
    p[0] = x;
    p[1] = 0;
    p[2] = z;
}

bool samepoint(const int32_t a[3], const int32_t b[3]) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

} // namespace

void FIELDER_InitFieldPoints(void)
{
    FIELDPOINTSTRUCT &f = gamestate.fieldpoints;
    static const int32_t spots[10][2] = {{144, -144},   {-672, 672},   {-480, 2000}, {-1600, 1600}, {-2080, 1024},
                                         {-2000, 480},  {-4400, 1024}, {-3280, 3280}, {-1024, 4400}, {208, -240}};
    static const int32_t bases[5][2] = {{-10, 10}, {-20, 1420}, {-1440, 1440}, {-1420, 20}, {-10, 10}};
    static const int32_t overruns[5][2] = {{150, -150}, {140, 1580}, {-1600, 1600}, {-1580, -140}, {150, -150}};
    static const int32_t umpires[4][2] = {{208, -208}, {120, 1560}, {-1680, 1420}, {-1560, -120}};
    static const int32_t waiting[4][2] = {{-160, -160}, {160, 160}, {-240, -240}, {240, 240}};
    static const int32_t covers[3][2] = {{-84, 1420}, {-1440, 1344}, {-1356, 20}};
    // Ten feet off each base along the line to the next one.
    static const int32_t leads[3][2] = {{-180, 1420}, {-1440, 1280}, {-1260, 20}};
    for (int i = 0; i < 10; i++)
        setpoint(f.spots[i], spots[i][0], spots[i][1]);
    setpoint(f.dugouts[0], -560, -560);
    setpoint(f.dugouts[1], 560, 560);
    for (int i = 0; i < 4; i++) {
        setpoint(f.waiting[i], waiting[i][0], waiting[i][1]);
        setpoint(f.umpires[i], umpires[i][0], umpires[i][1]);
    }
    setpoint(f.boxes[0], -48, -48);
    setpoint(f.boxes[1], 48, 48);
    for (int i = 0; i < 5; i++) {
        setpoint(f.bases[i], bases[i][0], bases[i][1]);
        setpoint(f.overruns[i], overruns[i][0], overruns[i][1]);
    }
    for (int i = 0; i < 3; i++) {
        setpoint(f.covers[i], covers[i][0], covers[i][1]);
        setpoint(f.leads[i], leads[i][0], leads[i][1]);
    }
    gamestate.play.b[PLAY_BATTERLEFT] = 0;
}

int32_t ACTOR_SpeedFromRating(int rating)
{
    return 333214 + static_cast<int32_t>((static_cast<int64_t>(rating) * 39548633 + 32768) >> 16);
}

// His own speed rating, nothing else.
int32_t ACTOR_RunSpeed(ACTORSTRUCT *actor)
{
    int speed = actor->card != nullptr ? PLAYERDB_CardField(actor->card, 22) : 0;
    return ACTOR_SpeedFromRating(speed * 255 / 99);
}

// The run starts (or goes on toward the same target); the run code moves it.
void ACTOR_StartRun(ACTORSTRUCT *actor, const int32_t from[3], const int32_t to[3], int kind)
{
    if (actor->runticks != 0 && samepoint(actor->target, to))
        return;
    for (int i = 0; i < 3; i++) {
        actor->position[i] = from[i];
        actor->target[i] = to[i];
    }
    actor->targetbase = static_cast<uint8_t>(kind);
    actor->lineupword |= LINEUP_ONFIELD;
    actor->runspeed = ACTOR_RunSpeed(actor);
    actor->runticks = samepoint(from, to) ? 0 : 1;
}

void ACTOR_PauseRun(ACTORSTRUCT *actor, int ticks)
{
    if (actor->runticks != 0 && !(actor == gamestate.batter && actor->targetbase == 0))
        actor->holdticks = static_cast<int16_t>(ticks);
}

void ACTOR_SetCallback(ACTORSTRUCT *actor, MOTIONCALLBACK callback, int32_t argument)
{
    actor->motion.callback = callback;
    actor->motion.callbackFrame = argument;
}

void ACTOR_ResumeRunCallback(MOTIONSTATESTRUCT *state)
{
    ACTORSTRUCT *actor = state->actor;
    state->callback = nullptr;
    state->flags = 0;
    actor->runticks = 0;
    ACTOR_StartRun(actor, actor->position, actor->target, actor->targetbase);
}

void ACTOR_BaseArrivalCallback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    RULES_RunnerArrives(state->actor);
}

int FIELDER_AngleTo(const int32_t from[3], const int32_t to[3])
{
    return atan10(-(to[0] - from[0]), to[2] - from[2]) & 1023;
}

int RUNNER_IsAtBase(const int32_t point[3], int base)
{
    if (base < 0 || base > 4)
        return 0;
    const int32_t *b = gamestate.fieldpoints.bases[base];
    return point[0] - b[0] <= 40 && b[0] - point[0] <= 40 && point[2] - b[2] <= 40 && b[2] - point[2] <= 40;
}

int RUNNER_GetActorBase(const ACTORSTRUCT *actor)
{
    if (actor != nullptr)
        for (int base = 1; base <= 4; base++)
            if (RUNNER_IsAtBase(actor->position, base))
                return base;
    return 15;
}

int RUNNER_UmpireCall(ACTORSTRUCT *, int, int safe)
{
    return safe != 0;
}

void RUNNER_ShowOutCall(ACTORSTRUCT *runner)
{
    runner->status |= STATUS_OUTCALLSHOWN;
}

void RUNNER_TagAtBase(ACTORSTRUCT *, ACTORSTRUCT *)
{
}

void RUNNER_HolderTagsRunner(ACTORSTRUCT *)
{
}

int FIELDER_FindAtBase(int base)
{
    if (gamestate.fielding != nullptr)
        for (int slot = 0; slot < 10; slot++)
            if (RUNNER_IsAtBase(gamestate.fielding[slot].position, base))
                return slot;
    return 11;
}

// The ball flies straight to each base at 24 units a tick from where it is.
void FIELDER_TimesToBases(int32_t throwtimes[5], int32_t totaltimes[5])
{
    const int32_t *at = gamestate.holder != nullptr ? gamestate.holder->position : gamestate.ball.position;
    for (int base = 0; base < 5; base++) {
        const int32_t *b = gamestate.fieldpoints.bases[base];
        throwtimes[base] = totaltimes[base] = length2d(b[0] - at[0], b[2] - at[2]) / 24;
    }
}

void INJURY_RollDive(ACTORSTRUCT *)
{
}

void INJURY_RollSlide(ACTORSTRUCT *)
{
}

// Conditions by their type's band: hot streaks 1, cold streaks 2, every
// injury a minor one (3).
int INJURY_TypeGrade(int type)
{
    return type >= 11 ? 3 : type >= 6 ? 2 : type >= 1 ? 1 : 0;
}

// Nobody is running once every fielder's run has ended.
int FIELDER_AllStopped(void)
{
    if (gamestate.fielding != nullptr)
        for (int slot = 0; slot < 9; slot++)
            if (gamestate.fielding[slot].runticks != 0)
                return 0;
    return 1;
}

void INJURY_HealTeam(int)
{
}

// The day's draws are made, so that the game generator moves on as it
// will; nobody is hurt until the injury model exists.
void INJURY_RollTeamDaily(int side)
{
    for (int slot = 0; slot < gamestate.play.b[PLAY_PLAYERS + side]; slot++)
        if (GAME_Random() < 1310)
            GAME_Random();
}


// ---------------------------------------------------------------------------
// What the game flow and the controller slots call, with the least
// behaviour a headless game needs: a pitcher who never
// runs out his clock and knows no pitch, a manager who never calls for a
// pitch-out or a walk, and no fielder near anything.
#include "game/shell/control.h"

void ACTOR_ResetForGame(void)
{
}

void FIELDER_StandUp(void)
{
}

void FIELDER_BeginThrow(ACTORSTRUCT *, ACTORSTRUCT *, int, int32_t, int, int, int, int32_t)
{
}

int32_t FIELDER_ThrowSpeed(ACTORSTRUCT *, int32_t factor)
{
    return static_cast<int32_t>((static_cast<int64_t>(20) * factor));
}

ACTORSTRUCT *FIELDER_NearestTo(const int32_t *, int)
{
    return nullptr;
}

// A side is a person's while a controller slot is assigned to it.
int ACTOR_SideHasController(int side)
{
    return CONTROL_SideAssigned(side);
}

// Nobody looks anywhere: the look-at bit is cleared.
void ACTOR_SetLookTarget(MOTIONSTATESTRUCT *state, int kind)
{
    state->lookKind = kind;
    state->lookBits &= ~4u;
}

void ACTOR_AimHead(MOTIONSTATESTRUCT *, int32_t, int32_t, int32_t)
{
}

// What the defensive alignments call, with the least behaviour they need:
// a run that starts, and fielders who stay where they are until the play
// code sends them.
void ACTOR_RunTo(ACTORSTRUCT *actor, const int32_t from[3], const int32_t to[3], int kind)
{
    ACTOR_StartRun(actor, from, to, kind);
}

void FIELDER_PositionForPlay(int)
{
}

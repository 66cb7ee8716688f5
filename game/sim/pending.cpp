// Functions of the simulation that have not landed yet, with the least
// behaviour the game shell needs: the players stand still.
#include "game/sim/ball.h"
#include "game/sim/sim.h"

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
// the least behaviour they need: umpires who call what they are told, no
// force at the holder's base, and a defence whose times are the ball's
// straight flight.
#include "game/render/motion.h"
#include "game/shell/game.h"
#include "game/shell/gamesetup.h"
#include "game/shell/rulesbook.h"
#include "lib/cmn/fixed.h"

BALLTHROWSTRUCT balldelayedthrow;

// The force play at the holder's base belongs to the tags and forces: no
// force is made yet.
void RUNNER_ForceAtHolderBase(ACTORSTRUCT *)
{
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


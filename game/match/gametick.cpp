// The logic tick: the rate at which real time becomes logic ticks, the
// ticks of each frame, and the ball, actor and fielder steps of every tick.
#include "game/league/settings.h"
#include "game/render/motion.h"
#include "game/render/render.h"
#include "game/match/flow.h"
#include "game/match/game.h"
#include "game/records/gamestate.h"
#include "game/match/rules.h"
#include "game/sim/ball.h"
#include "game/sim/sim.h"
#include "lib/sys/timer.h"

GAMETICKSTRUCT gameticks;

int GAME_TickStep(int speedcode, int state)
{
    switch (speedcode) {
    case 0:
    case 1:
        // The slow speeds slow only the pitch and the play, from the
        // delivery to the end of the play.
        if (state >= FLOW_DELIVERY && state <= FLOW_PLAYON)
            return speedcode == 0 ? 53 : 57;
        return 60;
    case 3:
        return 73;
    case 4:
        return 80;
    default:
        return 60;
    }
}

void GAME_UpdateTickStep(void)
{
    gameticks.step = GAME_TickStep(GAMEPLAY_SpeedCode(gamesettings.gameplayword), gamestate.flowstate);
}

// On the library timer thread, once per timer tick. The step comes from
// the main thread, which publishes it after every tick.
void GAME_FrameTick(void)
{
    int32_t idle = 0;
    if (!gameticks.busy.compare_exchange_strong(idle, 1))
        return;
    int step = gameticks.step.load();
    int rate = timerrate.load();
    if (rate <= 0)
        rate = 100;
    gameticks.accumulator += (uint32_t)step;
    while (gameticks.accumulator > (uint32_t)rate) {
        gameticks.accumulator -= (uint32_t)rate;
        gameticks.available.fetch_add(1);
        gameticks.resync.fetch_add(1);
    }
    gameticks.busy = 0;
}

int GAME_TicksThisFrame(void)
{
    int n;
    if (gamestate.play.b[PLAY_SEASONSIM]) {
        gameticks.available.fetch_add(GAME_SIMFRAMETICKS);
        gameticks.resync.fetch_add(GAME_SIMFRAMETICKS);
        gameticks.consumed = gameticks.available.load();
        n = GAME_SIMFRAMETICKS;
    } else {
        uint32_t available = gameticks.available.load();
        int32_t ahead = (int32_t)(available - gameticks.consumed);
        gameticks.consumed = available;
        // A link exchange that started over can leave the count below the
        // mark: no ticks, never more than both machines confirmed.
        n = ahead > 0 ? ahead : 0;
        // A slow machine runs the game slower rather than skipping logic.
        if (!gamestate.linkplay && n > GAME_MAXFRAMETICKS)
            n = GAME_MAXFRAMETICKS;
    }
    if (gamestate.play.b[PLAY_REPLAY])
        gameticks.replayticks += (uint32_t)n;
    return n;
}

void GAME_BallTick(void)
{
    BALLSTRUCT &ball = gamestate.ball;
    if (gamestate.play.b[PLAY_PITCHINFLIGHT])
        BALL_UpdatePitch();
    else
        BALL_Update();
    RENDER_UpdateBallTrail();
    const ACTORSTRUCT *holder = gamestate.holder;
    if (!ball.live && holder != nullptr) {
        // At the holder's feet, three feet up, not moving across the field.
        int32_t x = holder->position[0], z = holder->position[2];
        ball.position[0] = x;
        ball.position[1] = 48;
        ball.position[2] = z;
        ball.position16[0] = (int32_t)((uint32_t)x << 16);
        ball.position16[1] = 48 << 16;
        ball.position16[2] = (int32_t)((uint32_t)z << 16);
        ball.velocity16[0] = 0;
        ball.velocity16[2] = 0;
    }
}

void GAME_ActorsTick(void)
{
    for (UMPIRESTRUCT &u : gamestate.umpires)
        if (u.active & 1)
            MOTION_Advance(&u.motion, u.position);
    for (EXTRAACTORSTRUCT &e : gamestate.extras)
        if (e.active)
            MOTION_Advance(&e.motion, e.position);
    ACTORSTRUCT *teams[2] = {gamestate.batting, gamestate.fielding};
    for (ACTORSTRUCT *team : teams) {
        if (team == nullptr)
            continue;
        for (int i = 0; i < 10; i++) {
            ACTORSTRUCT *a = &team[i];
            if (!(a->lineupword & LINEUP_ONFIELD))
                continue;
            ACTOR_UpdateRun(a);
            MOTION_Advance(&a->motion, a->position);
        }
    }
}

void GAME_FielderAiTick(void)
{
    gameticks.fieldercadence = (uint16_t)(gameticks.fieldercadence + 1);
    FIELDER_InvalidateRanking();
    if (gameticks.fieldercadence <= 6)
        return;
    gameticks.fieldercadence = (uint16_t)(gameticks.fieldercadence - 6);
    if (gamestate.flowstate == FLOW_PLAYON) {
        FIELDER_FindNearestToBall();
        FIELDER_ChooseThrowBase();
        gamestate.play.b[PLAY_HOLDERBASE] = (uint8_t)RULES_HolderBase();
        FIELDER_UpdateCpuFielders();
    } else if (gamestate.flowstate == FLOW_BALLINPLAY) {
        FIELDER_FindNearestToBall();
        FIELDER_UpdateCpuFielders();
    }
}

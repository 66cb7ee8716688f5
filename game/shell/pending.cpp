// Functions of the game-flow states and the derby that have not landed
// yet, with the least behaviour the shell's loops need.
#include <cstring>

#include "game/shell/flow.h"
#include "game/shell/gamestate.h"
#include "game/shell/rulesbook.h"

// The game flow's states: every one lets the game run for a while and then
// ends it, as a finished game would. The count starts with the state timer,
// which the game-flow reset clears.
int32_t flowplaceholderticks = 600;

static void placeholderstate(void)
{
    if (++gamestate.statetimer >= flowplaceholderticks)
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_ENDED;
}

void FLOW_State00(void) { placeholderstate(); }
void FLOW_State01(void) { placeholderstate(); }
void FLOW_State02(void) { placeholderstate(); }
void FLOW_State03(void) { placeholderstate(); }
void FLOW_State04(void) { placeholderstate(); }
void FLOW_State05(void) { placeholderstate(); }
void FLOW_State06(void) { placeholderstate(); }
void FLOW_State07(void) { placeholderstate(); }
void FLOW_State08(void) { placeholderstate(); }
void FLOW_State09(void) { placeholderstate(); }
void FLOW_State10(void) { placeholderstate(); }
void FLOW_State11(void) { placeholderstate(); }
void FLOW_State12(void) { placeholderstate(); }
void FLOW_State13(void) { placeholderstate(); }
void FLOW_State14(void) { placeholderstate(); }
void FLOW_State15(void) { placeholderstate(); }
void FLOW_State16(void) { placeholderstate(); }
void FLOW_State17(void) { placeholderstate(); }
void FLOW_State18(void) { placeholderstate(); }
void FLOW_State19(void) { placeholderstate(); }
void FLOW_State20(void) { placeholderstate(); }
void FLOW_State21(void) { placeholderstate(); }
void FLOW_State22(void) { placeholderstate(); }
void FLOW_State23(void) { placeholderstate(); }
void FLOW_State24(void) { placeholderstate(); }
void FLOW_State25(void) { placeholderstate(); }
void FLOW_State26(void) { placeholderstate(); }
void FLOW_State27(void) { placeholderstate(); }
void FLOW_State28(void) { placeholderstate(); }
void FLOW_State29(void) { placeholderstate(); }
void FLOW_State30(void) { placeholderstate(); }
void FLOW_State31(void) { placeholderstate(); }
void FLOW_State32(void) { placeholderstate(); }
void FLOW_State33(void) { placeholderstate(); }
void FLOW_State34(void) { placeholderstate(); }
void FLOW_State35(void) { placeholderstate(); }
void FLOW_State36(void) { placeholderstate(); }
void FLOW_State37(void) { placeholderstate(); }
void FLOW_State83(void) { placeholderstate(); }

// The ball zone: fair ground is zone 0, foul ground -1; the last answer is
// kept for the flag-1 question, which before any test names fair ground.
static int lastballzone = 0;

int RULES_BallZone(int x, int z, int flag)
{
    if (flag != 1)
        lastballzone = x <= 0 && z >= 0 ? 0 : -1;
    return lastballzone;
}

// The pitch release at the delivery's frame event: the ball leaves the
// pitcher's hand (joint 12) toward the middle of the strike zone moved by
// the pitch's aim offsets, thrown by the pitcher to the catcher.
#include "game/render/motion.h"
#include "game/sim/pitching.h"

void FLOW_PitchReleaseEvent(MOTIONSTATESTRUCT *state)
{
    GAMESTATESTRUCT &g = gamestate;
    ACTORSTRUCT *pitcher = state != nullptr ? state->actor : nullptr;
    if (pitcher == nullptr)
        return;
    const uint8_t *b = g.play.b;
    PITCHER_ComputeRelease();
    int32_t hand[3];
    MOTION_GetJointPosition(pitcher, 12, hand);
    int zoneu = (static_cast<int8_t>(b[PLAY_STRIKEZONE + 2]) + static_cast<int8_t>(b[PLAY_STRIKEZONE + 3])) / 2;
    int zoney = (static_cast<int8_t>(b[PLAY_STRIKEZONE]) + static_cast<int8_t>(b[PLAY_STRIKEZONE + 1])) / 2;
    int u = zoneu + g.pitchaim[0];
    // u across the plate at the plate plane: x = z = u / sqrt 2.
    int32_t across = static_cast<int32_t>((static_cast<int64_t>(u) * 0xB505) >> 16);
    const int32_t target[3] = {across, zoney + g.pitchaim[1], across};
    BALL_ReleasePitch(hand, target);
    g.play.b[220] = 0;
    g.thrower = pitcher;
    g.receiver = g.catcher;
    if (g.batter != nullptr)
        g.batter->motionevent |= 8;
}

// The batter hit by the pitch goes to first as a forced runner.
void FLOW_BatterRunCallback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    state->flags = 0;
    if (state->actor != nullptr)
        RULES_SendRunner(state->actor, BASE_HOME, BASE_FIRST, SEND_FORCED);
}

// The catcher's return of the ball, as far as the flow's states need it
// before they land: the callback clears itself and his motion flags and he
// plays motion 95 at his facing.
void FLOW_Motion95Callback(MOTIONSTATESTRUCT *state)
{
    state->callback = nullptr;
    state->flags = 0;
    MOTION_Start(state, 95, MOTION_KEEPFACING, 0);
}

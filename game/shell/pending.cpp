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

void DERBY_State38(void) { placeholderstate(); }
void DERBY_State39(void) { placeholderstate(); }
void DERBY_State40(void) { placeholderstate(); }
void DERBY_State41(void) { placeholderstate(); }
void DERBY_State42(void) { placeholderstate(); }
void DERBY_State43(void) { placeholderstate(); }
void DERBY_State44(void) { placeholderstate(); }
void DERBY_State45(void) { placeholderstate(); }
void DERBY_State46(void) { placeholderstate(); }
void DERBY_State47(void) { placeholderstate(); }
void DERBY_State48(void) { placeholderstate(); }
void DERBY_State49(void) { placeholderstate(); }
void DERBY_State50(void) { placeholderstate(); }
void DERBY_State51(void) { placeholderstate(); }
void DERBY_State52(void) { placeholderstate(); }

// The derby's first state takes the place of the game's.
void DERBY_Start(void)
{
    FLOW_Goto(FLOW_FIRSTDERBYSTATE);
}

void DERBY_End(void)
{
}

// No derby batters.
int DERBY_CurrentBatter(void)
{
    return 0;
}

int DERBY_BatterCount(void)
{
    return 0;
}

void DERBY_BatterResult(int, int32_t result[5])
{
    for (int i = 0; i < 5; i++)
        result[i] = 0;
}

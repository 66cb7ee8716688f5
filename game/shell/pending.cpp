// Functions of the game flow, controller slots, game log, game set-up and
// derby modules that have not landed yet, with the least behaviour the
// shell's loops need.
#include <cstring>

#include "game/league/save.h"
#include "game/shell/control.h"
#include "game/shell/flow.h"
#include "game/shell/gamestate.h"

// The game flow: one placeholder state that lets the game run for a while
// and then ends it, as a finished game would.
int32_t flowplaceholderticks = 600;
static int32_t flowticks;

static void placeholderstate(void)
{
    if (++flowticks >= flowplaceholderticks)
        gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_ENDED;
}

void FLOW_Init(void)
{
    flowticks = 0;
    gamestate.flowstate = 0;
    gamestate.handler = placeholderstate;
    gamestate.play.b[PLAY_RUNSTATE] = RUNSTATE_RUNNING;
}

void FLOW_Teardown(void)
{
}

void FLOW_HiddenCodeTick(void)
{
}

void GAMELOG_Write(int)
{
}

void GAMESETUP_SetupGame(int, int)
{
}

void DERBY_Start(void)
{
}

void DERBY_End(void)
{
}

int RULES_HolderBase(void)
{
    return 15; // no base
}

// Controller slots: nobody controls anything.
void CONTROL_PollAll(void)
{
}

void CONTROL_NearestFielderTick(void)
{
}

void CONTROL_IdleSlotTick(void)
{
}

void CONTROL_SetAllSlotModes(int)
{
}

void CONTROL_BindAllDevices(void)
{
}

int CONTROL_ActorSideHuman(const ACTORSTRUCT *)
{
    return 0;
}

void JOY_Enumerate(void)
{
}

uint32_t JOY_ReadController(int, int)
{
    return 0;
}

// Only the keyboard, in control mode 0.
int JOY_IsPresent(int n)
{
    return n == 0;
}

int CONTROL_SlotMode(int)
{
    return 0;
}

// The game-state block in the suspended-game image: the flow state number
// in the handler's word and the play-state bytes, until the game flow lays
// out the whole block.
enum { IMAGE_PLAYSTATEAT = 115600 };

void GAMESTATE_StoreImage(uint8_t *bytes)
{
    memset(bytes, 0, GAMESTATE_IMAGEBYTES);
    bytes[0] = gamestate.flowstate;
    memcpy(bytes + IMAGE_PLAYSTATEAT, gamestate.play.b, PLAYSTATE_BYTES);
}

int GAMESTATE_CheckImage(const uint8_t *bytes)
{
    uint32_t state = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | (uint32_t)bytes[3] << 24;
    const uint8_t *play = bytes + IMAGE_PLAYSTATEAT;
    return (state <= 52 || state == 83) && play[0] < 35 && play[1] < 35;
}

void GAMESTATE_RestoreImage(const uint8_t *bytes, int whole)
{
    const uint8_t *play = bytes + IMAGE_PLAYSTATEAT;
    if (!whole) {
        gamestate.play.b[0] = play[0];
        gamestate.play.b[1] = play[1];
        return;
    }
    gamestate.flowstate = bytes[0];
    memcpy(gamestate.play.b, play, PLAYSTATE_BYTES);
}

// No hidden code, no derby batters, nobody on the game rosters.
int FLOW_HiddenCodeUsed(void)
{
    return 0;
}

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

int GAMESETUP_PlayerId(int, int)
{
    return -1;
}

// The end-of-game summary: held for 600 ticks, or until a continue press
// once 240 ticks have passed.
#include "game/present/overlay.h"
#include "game/match/game.h"

static int32_t summarytimer;

int OVERLAY_EndSummaryStep(int phase)
{
    if (phase == 1)
        summarytimer = 0;
    if (OVERLAY_AnyButtonPressed() && summarytimer >= 240)
        return 0;
    summarytimer += gameticks.frameticks > 0 ? gameticks.frameticks : 1;
    return summarytimer >= 600 ? 0 : 2;
}

// Functions of the front-end screens that have not landed yet: each ends
// at once with its default next screen, the next one of its flow.
#include <cstdio>

#include "game/fe/fe.h"
#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"
#include "game/screens/hrdplay.h"
#include "game/screens/screens.h"
#include "game/shell/gamestate.h"

void HRD_PlayerPickScreen(int)
{
    FESCREEN_NextInFlow();
}

void HRD_ControllerScreen(int)
{
    FESCREEN_NextInFlow();
}

// The computer's derby of the controller screen: every entrant without a
// home run.
void HRD_SimulateComputerDerby(void)
{
    gamestate.derbyresults = {};
}

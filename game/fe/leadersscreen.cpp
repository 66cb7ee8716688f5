// What the two leaders screens (the league's and a club's) share: their two
// scroll bars and the way they are left.
#include "game/fe/leaders.h"

#include "game/fe/felayout.h"

void LEADERS_SetScrollBars(int rowsteps, int columnsteps, FECHANGEFUNC rows, FECHANGEFUNC columns)
{
    FESCREEN_SetScrollBar("VERTSB1", rowsteps, 0);
    FESCREEN_SetScrollBar("HORZSB1", columnsteps, 0);
    FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, "VERTSB1"), rows);
    FELAYOUT_SetChangeCallback(FELAYOUT_FindElement(felayoutroot, "HORZSB1"), columns);
}

int LEADERS_LeaveEvent(int event, int screen)
{
    if (event == FEEVENT_FORWARD) {
        FESCREEN_SetButtonStateByName("FORWARD", FEBUTTON_PRESSED);
        FESCREEN_Sound(FESOUND_CHANGE);
        FESCREEN_SetScreen(screen);
        return 1;
    }
    return event == FEEVENT_QUITMODE;
}

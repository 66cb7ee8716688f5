// The manager pages refreshed from the game: the parts that are built so
// far, the pitch chart's list and last-pitch box of the side shown.
#include "game/fe/felayout.h"
#include "game/present/emanager.h"

void EMANAGER_RefreshPage(void)
{
    if (!emanager.layoutOpen || felayoutroot == nullptr)
        return;
    if (emanager.userOnOffence) {
        EMANAGER_FillPitchList(FELAYOUT_FindElement(felayoutroot, "OFFDEFPITCHDG"));
        EMANAGER_FillLastPitch(FELAYOUT_FindElement(felayoutroot, "OFFDEFLPITCHDG"));
    } else {
        EMANAGER_FillPitchList(FELAYOUT_FindElement(felayoutroot, "DEFPITCHDG"));
    }
}

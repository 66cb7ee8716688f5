// The return point kept by the controller screen.
#include "game/screens/screenflow.h"

#include "game/fe/feflow.h"
#include "game/fe/fescreen.h"

// Holds one flow pointer and position so that a later restore can make them current again, and
// picks a title picture from that same pointer.
static const int32_t *keptflow;
static int keptposition;

void SCREENFLOW_Keep(const int32_t *flow, int position)
{
    // Only the pointer is stored, so the array must outlive the restore; a second keep replaces
    // the first.
    keptflow = flow;
    keptposition = position;
}

int SCREENFLOW_Restore(void)
{
    if (keptflow == nullptr)
        return 0;
    // The kept pair is not cleared, so a repeated restore sets the same point again.
    FESCREEN_SetFlow(keptflow, keptposition);
    return 1;
}

const int32_t *SCREENFLOW_KeptFlow(void)
{
    return keptflow;
}

void SCREENFLOW_ShowReturnTitle(const char *element)
{
    const int32_t *f = keptflow;
    int picture = -1;
    // Flows are matched by address, not contents.
    if (f == exhibitionflow || f == exhibitionafterflow)
        picture = 0;
    else if (f == allstarflow)
        picture = 1;
    else if (f == derbyflow || f == derbyparkflow)
        picture = 2;
    else if (f == playoffsflow || f == playoffsafterflow)
        picture = 6;
    else if (f == seasonflow || f == seasonafterflow)
        picture = 7;
    else if (f == seriesflow || f == seriesafterflow)
        picture = 12;
    if (picture >= 0)
        FESCREEN_SetFrameByName(element, picture);
}

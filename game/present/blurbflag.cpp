// Whether a player stat blurb is up in the info box.
#include "game/present/present.h"

static int32_t blurbshown;

void STATTEXT_MarkBlurbShown(void)
{
    blurbshown = EMANAGER_IsActive() ? 0 : 1;
}

int STATTEXT_IsBlurbShown(void)
{
    return blurbshown;
}

void STATTEXT_ClearBlurb(void)
{
    blurbshown = 0;
}

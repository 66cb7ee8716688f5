// Functions of the manager panels that have not landed yet, with the
// least behaviour the game shell needs: nothing is drawn.
#include "game/present/overlay.h"
#include "game/present/emanager.h"
#include "game/present/emanagergroups.h"
#include "game/present/present.h"
#include "game/shell/gamestate.h"

// No window of its own holds the layout yet: no picture.
const SHAPESTRUCT *EMANAGER_GetLayoutPicture(int32_t *x, int32_t *y)
{
    *x = 0;
    *y = 0;
    return nullptr;
}

// The manager pages, groups and panel steps, drawn and filled later: the
// panel cycle runs without them.
// The alignment buttons put their code in force; the pictures follow later.
void EMANAGER_InfieldApply(void)
{
    EMANAGER_ApplyAndRedraw(emanager.infieldDepth + emanager.infieldPosition);
}

void EMANAGER_OutfieldApply(void)
{
    EMANAGER_ApplyAndRedraw(emanager.outfieldDepth + emanager.outfieldPosition);
}

void EMANAGER_StealCascade(int)
{
}

void EMANAGER_FollowFieldView(void)
{
}

void EMANAGER_UpdateRunnerButtons(void)
{
}

void EMANAGER_DrawPage(void)
{
}

void EMANAGER_RebuildPitchButtons(void)
{
}

void EMANAGER_RebuildLookFor(void)
{
}


// The return point of the screens the controller screen opens (the game
// options and the ballpark): the flow and position it keeps before it
// leaves, put back when they are left forward.
#ifndef GAME_SCREENS_SCREENFLOW_H
#define GAME_SCREENS_SCREENFLOW_H

#include <cstdint>

void SCREENFLOW_Keep(const int32_t *flow, int position);
// The kept flow and position made current: 1, or 0 when none was kept.
int SCREENFLOW_Restore(void);
const int32_t *SCREENFLOW_KeptFlow(void);
// The title picture of the kept flow's mode in a "ShapeList": exhibition
// 0, all-star 1, derby 2, playoffs 6, season 7, series 12; any other flow
// leaves the picture as the layout has it.
void SCREENFLOW_ShowReturnTitle(const char *element);

#endif

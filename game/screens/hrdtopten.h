// The home run derby's top ten (FESCREEN_DERBYTOPTEN) and its file, "topten.bin".
#ifndef GAME_SCREENS_HRDTOPTEN_H
#define GAME_SCREENS_HRDTOPTEN_H

#include <cstdint>

enum { HRD_TOPTENROWS = 10, HRD_TOPTENTEXTBYTES = 40 };

// The texts of row n (0 = the best): shown is 0 for an empty entry (or one
// whose player is on no club); else the fitted name and club nickname, the
// home runs, the longest, the average (total over home runs, the total
// when there are none) and the best run.
struct HRDTOPTENROWSTRUCT {
    int32_t shown;
    char player[HRD_TOPTENTEXTBYTES], team[HRD_TOPTENTEXTBYTES];
    char homeruns[16], longest[16], average[16], run[16];
};
void HRD_TopTenRow(int n, HRDTOPTENROWSTRUCT *row);

#endif

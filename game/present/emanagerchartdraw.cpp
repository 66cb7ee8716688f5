// The pitch chart drawn: the chart picture with each pitch's number where
// it crossed the plate, the chart list and the last-pitch box.
#include <cstdio>
#include <cstring>

#include "game/fe/fedraw.h"
#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"
#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "lib/font/font.h"

void EMANAGER_DrawPlain(FELAYOUTSTRUCT *e)
{
    FEELEMENTFUNC own = e->draw;
    e->draw = nullptr;
    FEDRAW_DrawElement(e);
    e->draw = own;
}

// The picture itself, its strike-zone frame, then the numbers of the
// entries from the oldest over both. The frame has this operation too and
// is drawn only with its picture, so that it never covers a number.
void EMANAGER_DrawPitchChart(FELAYOUTSTRUCT *element)
{
    bool defence = element == emanagerelements[EMEL_DEFPITCH] || element == emanagerelements[EMEL_DEFPITCHZONE];
    FELAYOUTSTRUCT *picture = emanagerelements[defence ? EMEL_DEFPITCH : EMEL_OFFDEFPITCH];
    FELAYOUTSTRUCT *zone = emanagerelements[defence ? EMEL_DEFPITCHZONE : EMEL_OFFDEFPITCHZONE];
    if (element != picture || zone == nullptr)
        return;
    EMANAGER_DrawPlain(picture);
    if (zone->state >= 0)
        EMANAGER_DrawPlain(zone);
    const EMRECTSTRUCT box = {picture->x, picture->y, picture->width, picture->height};
    int count = emanager.chartCount < EMANAGER_CHARTENTRIES ? emanager.chartCount : EMANAGER_CHARTENTRIES;
    for (int i = 0; i < count; i++) {
        int x, y;
        int colour = EMANAGER_ChartSpot(emanager.chart[i], box, zone->width, zone->height, &x, &y);
        EMANAGER_SetTextColours(colour, colour);
        char number[8];
        snprintf(number, sizeof number, "%d", i + 1);
        fortextxy(number, x, y);
    }
    EMANAGER_SetTextColours(0, 0);
}

void EMANAGER_FillPitchList(FELAYOUTSTRUCT *grid)
{
    if (grid == nullptr || grid->grid == nullptr)
        return;
    static const char *const titles[3] = {"Pitch", "Spd", "?"};
    static const int widths[3] = {35, 25, 15};
    for (int c = 0; c < 3; c++) {
        FEGRID_SetColumnWidth(grid, c, widths[c]);
        FEGRID_SetCellText(grid, 0, c, titles[c]);
    }
    for (int i = 0; i < EMANAGER_CHARTENTRIES && i + 1 < grid->grid->nrows; i++) {
        char speed[12] = "";
        const int32_t *e = emanager.chart[i];
        bool shown = i < emanager.chartCount;
        if (shown)
            snprintf(speed, sizeof speed, "%d", e[7]);
        FEGRID_SetCellText(grid, i + 1, 0, shown ? EMANAGER_PitchWord(e[6]) : "");
        FEGRID_SetCellText(grid, i + 1, 1, speed);
        FEGRID_SetCellText(grid, i + 1, 2, shown ? EMANAGER_ResultWord(e[8]) : "");
    }
    FEGRID_LayoutColumns(grid);
    FELAYOUT_InvalidateElement(grid);
}

void EMANAGER_FillLastPitch(FELAYOUTSTRUCT *grid)
{
    if (grid == nullptr || grid->grid == nullptr)
        return;
    FEGRID_SetColumnWidth(grid, 0, 60);
    FEGRID_SetColumnWidth(grid, 1, 30);
    FEGRID_SetCellText(grid, 0, 0, "LAST PITCH");
    FEGRID_SetCellText(grid, 0, 1, "SPEED");
    char speed[12] = "-";
    if (emanager.lastPitchType != -1)
        snprintf(speed, sizeof speed, "%d", emanager.lastPitchSpeed);
    FEGRID_SetCellText(grid, 1, 0, emanager.lastPitchType == -1 ? "-" : EMANAGER_PitchWord(emanager.lastPitchType));
    FEGRID_SetCellText(grid, 1, 1, speed);
    FEGRID_LayoutColumns(grid);
    FELAYOUT_InvalidateElement(grid);
}

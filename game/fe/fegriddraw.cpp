// Drawing a data grid and finding the cell under the pointer.
#include <algorithm>

#include "game/fe/fedraw.h"
#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/sys/mouse.h"

void FEGRID_DrawCellText(FELAYOUTSTRUCT *grid, const FEGRIDCELLSTRUCT *cell, int x, int y, int width)
{
    int a = cell->alignment;
    int left = a == 1 ? x : a == 2 ? x - FEGRID_TEXTINSET : x + FEGRID_TEXTINSET;
    FEDRAW_PrintText(cell->text, left, y + 2, width, grid->grid->rowheight, a);
}

// The visible columns (or rows) in drawing order: the header ones, then the
// body ones from the first shown, as many as are visible, inside the store.
static int visibleorder(int header, int first, int visible, int total, int *out)
{
    int n = 0;
    for (int i = 0; i < header && n < visible && i < total; i++)
        out[n++] = i;
    for (int i = first; n < visible && i < total; i++)
        out[n++] = i;
    return n;
}

// Calls visit(cell, row, column, x, y, width) for every visible cell:
// columns left to right from the element's x, rows top to bottom from its y.
template <typename F> static void eachvisiblecell(FELAYOUTSTRUCT *grid, F visit)
{
    FEGRIDSTRUCT *g = grid->grid;
    int columns[FEGRID_MAXCOLUMNS], rows[FEGRID_MAXROWS];
    int nc = visibleorder(grid->headercolumns, g->firstcolumn, g->visiblecolumns, g->ncolumns, columns);
    int nr = visibleorder(grid->headerrows, g->firstrow, g->visiblerows, g->nrows, rows);
    int x = grid->x;
    for (int i = 0; i < nc; i++) {
        FEGRIDCOLUMNSTRUCT *col = g->columns[columns[i]];
        int y = grid->y;
        for (int j = 0; j < nr; j++) {
            visit(col->cells[rows[j]], rows[j], columns[i], x, y, (int)col->drawwidth);
            y += g->rowheight;
        }
        x += col->drawwidth;
    }
}

// In passes: every background, then the outlines, then the texts, so that a
// text wider than its column is printed whole over its neighbours' fills.
void FEGRID_Draw(FELAYOUTSTRUCT *grid)
{
    if (grid == nullptr || grid->grid == nullptr)
        return;
    FEGRID_LayoutColumns(grid);
    int h = grid->grid->rowheight;
    eachvisiblecell(grid, [&](const FEGRIDCELLSTRUCT *cell, int, int, int x, int y, int w) {
        if (cell->mode == FEGRID_MODESOLID)
            fillrect(x, y, w, h, rgbcolour(cell->background));
        else if (cell->mode != 0)
            blendrect(x, y, w, h, fadeargb(cell->background, std::clamp<int>(cell->mode, 0, 255)));
    });
    eachvisiblecell(grid, [&](const FEGRIDCELLSTRUCT *cell, int, int, int x, int y, int w) {
        if (cell->outline)
            FEDRAW_DrawBox(x, y, w, h, grid->colour2);
    });
    if (grid->outlineflag)
        FEDRAW_DrawBox(grid->x, grid->y, grid->width, grid->height, grid->colour2);
    int shaded = FEDRAW_FontShading(grid->headerfont);
    eachvisiblecell(grid, [&](const FEGRIDCELLSTRUCT *cell, int r, int c, int x, int y, int w) {
        int header = r < grid->headerrows || c < grid->headercolumns;
        FEDRAW_SelectFont(header ? grid->headerfont : grid->bodyfont);
        if (shaded)
            FEDRAW_SetTextShades(cell->textcolour, cell->shadowcolour);
        else
            FEDRAW_SetTextColour(cell->textcolour, cell->shadowcolour);
        FEGRID_DrawCellText(grid, cell, x, y, w);
    });
}

int FEGRID_CellAt(FELAYOUTSTRUCT *grid, int px, int py, int *row, int *column)
{
    *row = *column = -1;
    if (grid == nullptr || grid->grid == nullptr || px < grid->x || py < grid->y)
        return 0;
    FEGRIDSTRUCT *g = grid->grid;
    int edge = grid->x, c = 0;
    while (c < g->visiblecolumns && c < g->ncolumns) {
        edge += g->columns[c]->width;
        if (edge > px)
            break;
        c++;
    }
    if (c >= g->visiblecolumns || c >= g->ncolumns)
        return 0;
    int r = 0;
    edge = grid->y;
    while (r < g->visiblerows) {
        edge += g->rowheight;
        if (edge > py)
            break;
        r++;
    }
    if (r >= g->visiblerows)
        return 0;
    *row = r;
    *column = c;
    return 1;
}

int FEGRID_CellAtPointer(FELAYOUTSTRUCT *grid, int *row, int *column)
{
    return FEGRID_CellAt(grid, pointerstate.x.load(), pointerstate.y.load(), row, column);
}

int FEGRID_HeaderColumnAtPointer(FELAYOUTSTRUCT *grid, int first)
{
    int row = 0, column = 0;
    if (!FEGRID_CellAtPointer(grid, &row, &column) || row != 0 || column < first)
        return -1;
    return column - first;
}

// The data grid's cell store and the operations screens restyle it with.
//
// One block per grid: the store header, the column records, then the cells
// column by column. Header rows and columns come first in every index.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/fe/fedraw.h"
#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"
#include "lib/cmn/mem.h"
#include "lib/font/font.h"

// The store of a grid element, or null with a log line when the element is
// no grid or the index lies outside its rows (row >= 0) or columns.
static FEGRIDSTRUCT *store(const FELAYOUTSTRUCT *grid, const char *caller, int row, int column)
{
    if (grid == nullptr || grid->grid == nullptr) {
        logmessage(&fechannel, 0, "%s - NO GRID\n", caller);
        return nullptr;
    }
    FEGRIDSTRUCT *g = grid->grid;
    // An index of -1 passes as "the whole row or column", so callers that need a real cell refuse
    // it themselves. A caller asking for cell 0,0 gets null from a grid without rows or columns.
    if (row >= g->nrows || column >= g->ncolumns || row < -1 || column < -1) {
        logmessage(&fechannel, 0, "%s - CELL %d,%d OUTSIDE %s (%d ROWS, %d COLUMNS)\n", caller, row, column, grid->name,
                   g->nrows, g->ncolumns);
        return nullptr;
    }
    return g;
}

// Does no range check: row and column must already have passed store() and be 0 or more.
static FEGRIDCELLSTRUCT *cell(FEGRIDSTRUCT *g, int row, int column) { return g->columns[column]->cells[row]; }

static int clampcount(int v, int room) { return std::clamp(v, 0, room); }

void FEGRID_CreateCellStore(FELAYOUTSTRUCT *grid)
{
    // At most 100 rows and columns: the layout's counts are held to that.
    int hr = clampcount(grid->headerrows, FEGRID_MAXROWS);
    // The body gets only the room the header leaves: with 2 header rows and 120 body rows, the
    // body is held to 98. Negative counts become 0.
    int br = clampcount(grid->bodyrows, FEGRID_MAXROWS - hr);
    int hc = clampcount(grid->headercolumns, FEGRID_MAXCOLUMNS);
    int bc = clampcount(grid->bodycolumns, FEGRID_MAXCOLUMNS - hc);
    if (hr != grid->headerrows || br != grid->bodyrows || hc != grid->headercolumns || bc != grid->bodycolumns)
        logmessage(&fechannel, 0, "FEGRID_CreateCellStore - %s HELD TO %d+%d ROWS, %d+%d COLUMNS\n", grid->name, hr,
                   br, hc, bc);
    // The held counts are written back because later code tells header cells from body cells by
    // the element's counts, which must agree with the store.
    grid->headerrows = (int16_t)hr;
    grid->bodyrows = (int16_t)br;
    grid->headercolumns = (int16_t)hc;
    grid->bodycolumns = (int16_t)bc;
    int rows = hr + br, columns = hc + bc;
    size_t bytes = sizeof(FEGRIDSTRUCT) + (size_t)columns * sizeof(FEGRIDCOLUMNSTRUCT) +
                   (size_t)columns * rows * sizeof(FEGRIDCELLSTRUCT);
    uint8_t *block = (uint8_t *)reservememadr("FE DATAGRID", (int32_t)bytes, 0);
    // Set before the check, so a failed reservation leaves the element with a null grid, which
    // store() reports on later calls.
    grid->grid = (FEGRIDSTRUCT *)block;
    if (block == nullptr) {
        logmessage(&fechannel, 0, "FEGRID_CreateCellStore - NO MEMORY FOR %s\n", grid->name);
        return;
    }
    // Zeroing gives every cell an empty text and leaves every column's width 0 and not fixed.
    memset(block, 0, bytes);
    FEGRIDSTRUCT *g = grid->grid;
    // The columns and cells are carved out of the same block, so FEGRID_FreeCellStore releases
    // everything with one call. The order and sizes here must match the sum in bytes.
    FEGRIDCOLUMNSTRUCT *col = (FEGRIDCOLUMNSTRUCT *)(block + sizeof(FEGRIDSTRUCT));
    FEGRIDCELLSTRUCT *cells = (FEGRIDCELLSTRUCT *)(col + columns);
    for (int c = 0; c < columns; c++) {
        g->columns[c] = &col[c];
        // Cells lie column by column: with 10 rows, row 3 of column 2 is cell 23.
        for (int r = 0; r < rows; r++)
            col[c].cells[r] = &cells[(size_t)c * rows + r];
    }
    // The counts fit a byte because both were held to the maximum above.
    g->nrows = (uint8_t)rows;
    g->ncolumns = (uint8_t)columns;
    // Scrolling starts at the first body row and column, just past the headers.
    g->firstrow = g->currentrow = (uint8_t)hr;
    g->firstcolumn = g->currentcolumn = (uint8_t)hc;
}

void FEGRID_FreeCellStore(FELAYOUTSTRUCT *grid)
{
    if (grid->grid != nullptr)
        freememadr(grid->grid);
    // Cleared so that a second call frees nothing and later cell calls are refused by store().
    grid->grid = nullptr;
}

void FEGRID_FillRowValues(FEGRIDSTRUCT *g, int32_t value)
{
    // Fills all FEGRID_MAXROWS entries, not just the rows in use.
    if (g != nullptr)
        std::fill(g->rowvalues, g->rowvalues + FEGRID_MAXROWS, value);
}

// ---------------------------------------------------------------------------
// Texts, alignment and outlines.

void FEGRID_SetCellText(FELAYOUTSTRUCT *grid, int row, int column, const char *text)
{
    FEGRIDSTRUCT *g = store(grid, "FEGRID_SetCellText", row, column);
    if (g == nullptr || row < 0 || column < 0)
        return;
    // A longer text is cut to FEGRID_TEXTBYTES - 1 characters and still terminated. Going through
    // "%s" keeps percent signs in the text as they are.
    snprintf(cell(g, row, column)->text, FEGRID_TEXTBYTES, "%s", text != nullptr ? text : "");
}

// The result points into the cell itself, so it changes with the next text set there and ends with
// the store. A refused index gives an empty string, not null.
const char *FEGRID_GetCellText(const FELAYOUTSTRUCT *grid, int row, int column)
{
    FEGRIDSTRUCT *g = store(grid, "FEGRID_GetCellText", row, column);
    if (g == nullptr || row < 0 || column < 0)
        return "";
    return cell(g, row, column)->text;
}

// Applies f to every cell of a row (column -1), a column (row -1), one cell,
// or all of them (both -1).
template <class F> static void each(FELAYOUTSTRUCT *grid, const char *caller, int row, int column, F f)
{
    FEGRIDSTRUCT *g = store(grid, caller, row, column);
    if (g == nullptr)
        return;
    // A negative index opens the full range, any other gives a range of one: column 3 runs from 3
    // to below 4. Single-cell and single-row callers must therefore refuse negatives before they
    // come here.
    for (int c = column < 0 ? 0 : column; c < (column < 0 ? g->ncolumns : column + 1); c++)
        for (int r = row < 0 ? 0 : row; r < (row < 0 ? g->nrows : row + 1); r++)
            f(cell(g, r, c), r, c);
}

void FEGRID_ClearText(FELAYOUTSTRUCT *grid)
{
    each(grid, "FEGRID_ClearText", -1, -1, [](FEGRIDCELLSTRUCT *c, int, int) { c->text[0] = 0; });
}

void FEGRID_SetAlignment(FELAYOUTSTRUCT *grid, int a)
{
    each(grid, "FEGRID_SetAlignment", -1, -1, [a](FEGRIDCELLSTRUCT *c, int, int) { c->alignment = (uint8_t)a; });
}

void FEGRID_SetColumnAlignment(FELAYOUTSTRUCT *grid, int column, int a)
{
    // In each() a negative column would mean every column, so it is refused here. FEGRID_MAXROWS
    // is past the last row of any store, which makes store() log the call under this name and
    // return null; nothing is changed.
    if (column < 0)
        return (void)store(grid, "FEGRID_SetColumnAlignment", FEGRID_MAXROWS, column);
    each(grid, "FEGRID_SetColumnAlignment", -1, column,
         [a](FEGRIDCELLSTRUCT *c, int, int) { c->alignment = (uint8_t)a; });
}

void FEGRID_SetCellAlignment(FELAYOUTSTRUCT *grid, int row, int column, int a)
{
    // Either index being negative would widen the change to a whole row, column or grid, so both
    // are refused through the same failing store() call.
    if (row < 0 || column < 0)
        return (void)store(grid, "FEGRID_SetCellAlignment", FEGRID_MAXROWS, column);
    each(grid, "FEGRID_SetCellAlignment", row, column,
         [a](FEGRIDCELLSTRUCT *c, int, int) { c->alignment = (uint8_t)a; });
}

void FEGRID_ResetOutlines(FELAYOUTSTRUCT *grid)
{
    // The flag is read before each() has checked the grid, so null needs its own test here; each()
    // then logs it.
    uint8_t flag = grid != nullptr ? grid->outlineflag : 0;
    each(grid, "FEGRID_ResetOutlines", -1, -1, [flag](FEGRIDCELLSTRUCT *c, int, int) { c->outline = flag; });
}

void FEGRID_SetRowOutline(FELAYOUTSTRUCT *grid, int row, int flag)
{
    // A negative row would reach all rows. The failing row index alone is enough for the log line,
    // so column 0 is passed.
    if (row < 0)
        return (void)store(grid, "FEGRID_SetRowOutline", FEGRID_MAXROWS, 0);
    each(grid, "FEGRID_SetRowOutline", row, -1, [flag](FEGRIDCELLSTRUCT *c, int, int) { c->outline = (uint8_t)flag; });
}

void FEGRID_SetCellOutline(FELAYOUTSTRUCT *grid, int row, int column, int flag)
{
    if (row < 0 || column < 0)
        return (void)store(grid, "FEGRID_SetCellOutline", FEGRID_MAXROWS, column);
    each(grid, "FEGRID_SetCellOutline", row, column,
         [flag](FEGRIDCELLSTRUCT *c, int, int) { c->outline = (uint8_t)flag; });
}

// ---------------------------------------------------------------------------
// Colours.

static void setcolour(FEGRIDCELLSTRUCT *c, uint32_t colour, int mode)
{
    c->background = colour;
    c->mode = (int16_t)mode;
}

// The colour stays on the cells until another colour call or one of the colour resets, which bring
// back the layout's own background.
void FEGRID_SetRowColour(FELAYOUTSTRUCT *grid, int row, uint32_t colour, int mode)
{
    if (row < 0)
        return (void)store(grid, "FEGRID_SetRowColour", FEGRID_MAXROWS, 0);
    each(grid, "FEGRID_SetRowColour", row, -1, [=](FEGRIDCELLSTRUCT *c, int, int) { setcolour(c, colour, mode); });
}

void FEGRID_SetColumnColour(FELAYOUTSTRUCT *grid, int column, uint32_t colour, int mode)
{
    if (column < 0)
        return (void)store(grid, "FEGRID_SetColumnColour", FEGRID_MAXROWS, column);
    each(grid, "FEGRID_SetColumnColour", -1, column,
         [=](FEGRIDCELLSTRUCT *c, int, int) { setcolour(c, colour, mode); });
}

void FEGRID_SetCellColour(FELAYOUTSTRUCT *grid, int row, int column, uint32_t colour, int mode)
{
    if (row < 0 || column < 0)
        return (void)store(grid, "FEGRID_SetCellColour", FEGRID_MAXROWS, column);
    each(grid, "FEGRID_SetCellColour", row, column,
         [=](FEGRIDCELLSTRUCT *c, int, int) { setcolour(c, colour, mode); });
}

// The layout background of one cell: the header colour in a header row or
// column when the header is filled, else the even or odd row colour when
// that row kind is filled, else none; at the given mode.
static void layoutcolour(const FELAYOUTSTRUCT *grid, FEGRIDCELLSTRUCT *c, int row, int column, int mode)
{
    // Being in a header row or a header column is enough. Without a header fill such a cell falls
    // through to the row fills, and parity counts from the top of the grid: with one header row,
    // the first body row is row 1 and takes the odd colour. A cell with no fill gets mode 0,
    // whatever mode was asked for.
    int header = row < grid->headerrows || column < grid->headercolumns;
    if (header && grid->headerfill)
        setcolour(c, grid->headercolour, mode);
    else if (row % 2 == 0 && grid->evenfill)
        setcolour(c, grid->evencolour, mode);
    else if (row % 2 == 1 && grid->oddfill)
        setcolour(c, grid->oddcolour, mode);
    else
        setcolour(c, 0, 0);
}

void FEGRID_ResetCellColour(FELAYOUTSTRUCT *grid, int row, int column)
{
    if (row < 0 || column < 0)
        return (void)store(grid, "FEGRID_ResetCellColour", FEGRID_MAXROWS, column);
    // The grid is read only inside the callback, which each() runs after store() has accepted the
    // grid, so a null grid is logged and not touched. The mode is the grid's opacity here, while
    // FEGRID_InitAllGrids uses the solid mode.
    each(grid, "FEGRID_ResetCellColour", row, column,
         [grid](FEGRIDCELLSTRUCT *c, int r, int col) { layoutcolour(grid, c, r, col, grid->opacity); });
}

void FEGRID_ResetRowColour(FELAYOUTSTRUCT *grid, int row)
{
    if (row < 0)
        return (void)store(grid, "FEGRID_ResetRowColour", FEGRID_MAXROWS, 0);
    each(grid, "FEGRID_ResetRowColour", row, -1,
         [grid](FEGRIDCELLSTRUCT *c, int r, int col) { layoutcolour(grid, c, r, col, grid->opacity); });
}

void FEGRID_ResetColumnColour(FELAYOUTSTRUCT *grid, int column)
{
    if (column < 0)
        return (void)store(grid, "FEGRID_ResetColumnColour", FEGRID_MAXROWS, column);
    each(grid, "FEGRID_ResetColumnColour", -1, column,
         [grid](FEGRIDCELLSTRUCT *c, int r, int col) { layoutcolour(grid, c, r, col, grid->opacity); });
}

void FEGRID_ResetColours(FELAYOUTSTRUCT *grid)
{
    each(grid, "FEGRID_ResetColours", -1, -1,
         [grid](FEGRIDCELLSTRUCT *c, int r, int col) { layoutcolour(grid, c, r, col, grid->opacity); });
}

void FEGRID_SetRowTextColour(FELAYOUTSTRUCT *grid, int row, uint32_t colour, uint32_t shadow)
{
    if (row < 0)
        return (void)store(grid, "FEGRID_SetRowTextColour", FEGRID_MAXROWS, 0);
    // Text and shadow colour are set as a pair, so a caller that wants to change one must pass the
    // other's present value too.
    each(grid, "FEGRID_SetRowTextColour", row, -1, [=](FEGRIDCELLSTRUCT *c, int, int) {
        c->textcolour = colour;
        c->shadowcolour = shadow;
    });
}

void FEGRID_SetColumnTextColour(FELAYOUTSTRUCT *grid, int column, uint32_t colour, uint32_t shadow)
{
    if (column < 0)
        return (void)store(grid, "FEGRID_SetColumnTextColour", FEGRID_MAXROWS, column);
    each(grid, "FEGRID_SetColumnTextColour", -1, column, [=](FEGRIDCELLSTRUCT *c, int, int) {
        c->textcolour = colour;
        c->shadowcolour = shadow;
    });
}

void FEGRID_SetCellTextColour(FELAYOUTSTRUCT *grid, int row, int column, uint32_t colour, uint32_t shadow)
{
    if (row < 0 || column < 0)
        return (void)store(grid, "FEGRID_SetCellTextColour", FEGRID_MAXROWS, column);
    each(grid, "FEGRID_SetCellTextColour", row, column, [=](FEGRIDCELLSTRUCT *c, int, int) {
        c->textcolour = colour;
        c->shadowcolour = shadow;
    });
}

static void resettext(const FELAYOUTSTRUCT *grid, FEGRIDCELLSTRUCT *c, int row, int column)
{
    // The same header test as for backgrounds, but it does not depend on the header being filled.
    // The shadow is the same for header and body.
    int header = row < grid->headerrows || column < grid->headercolumns;
    c->textcolour = header ? grid->headertextcolour : grid->bodytextcolour;
    c->shadowcolour = grid->shadowcolour;
}

void FEGRID_ResetCellTextColour(FELAYOUTSTRUCT *grid, int row, int column)
{
    if (row < 0 || column < 0)
        return (void)store(grid, "FEGRID_ResetCellTextColour", FEGRID_MAXROWS, column);
    each(grid, "FEGRID_ResetCellTextColour", row, column,
         [grid](FEGRIDCELLSTRUCT *c, int r, int col) { resettext(grid, c, r, col); });
}

void FEGRID_ResetTextColours(FELAYOUTSTRUCT *grid)
{
    each(grid, "FEGRID_ResetTextColours", -1, -1,
         [grid](FEGRIDCELLSTRUCT *c, int r, int col) { resettext(grid, c, r, col); });
}

// Brings texts, backgrounds, text colours and outlines back to the layout's state. Alignments,
// column widths, row values and the scroll position are kept.
void FEGRID_ResetCells(FELAYOUTSTRUCT *grid)
{
    uint8_t flag = grid != nullptr ? grid->outlineflag : 0;
    each(grid, "FEGRID_ResetCells", -1, -1, [grid, flag](FEGRIDCELLSTRUCT *c, int r, int col) {
        c->text[0] = 0;
        layoutcolour(grid, c, r, col, grid->opacity);
        resettext(grid, c, r, col);
        c->outline = flag;
    });
}

// ---------------------------------------------------------------------------
// Set-up after a screen's layout and resources are loaded.

void FEGRID_SetRowHeights(void)
{
    for (int i = 0; i < felayoutcount; i++) {
        FELAYOUTSTRUCT *e = &felayoutpool[i];
        // The pool holds every kind of element, and a grid whose store could not be reserved is
        // passed over too.
        if (e->kind != FEKIND_DATAGRID || e->grid == nullptr)
            continue;
        FEGRIDSTRUCT *g = e->grid;
        // A row is nine tenths of the font height, rounded down: a height of 15 gives 13. The
        // clamp keeps the result within the byte it is stored in.
        int body = FEDRAW_FontHeight(e->bodyfont) * 9 / 10;
        int header = FEDRAW_FontHeight(e->headerfont) * 9 / 10;
        g->bodyrowheight = (uint8_t)std::clamp(body, 0, 255);
        g->headerrowheight = (uint8_t)std::clamp(header, 0, 255);
        // FEGRID_LayoutColumns counts rows with this one height, so the taller of the two kinds
        // decides.
        g->rowheight = std::max(g->bodyrowheight, g->headerrowheight);
    }
}

void FEGRID_InitAllGrids(void)
{
    // Must come before the columns are laid out below, since FEGRID_LayoutColumns reads rowheight
    // and shows no rows while it is 0.
    FEGRID_SetRowHeights();
    for (int i = 0; i < felayoutcount; i++) {
        FELAYOUTSTRUCT *e = &felayoutpool[i];
        if (e->kind != FEKIND_DATAGRID || e->grid == nullptr)
            continue;
        // Rows: the header fill, else the even and odd fills; the header
        // columns take the header fill too. All solid.
        each(e, "FEGRID_InitAllGrids", -1, -1,
             [e](FEGRIDCELLSTRUCT *c, int r, int col) { layoutcolour(e, c, r, col, FEGRID_MODESOLID); });
        FEGRID_ResetTextColours(e);
        FEGRID_ResetOutlines(e);
        // Works with the widths the columns have now. Neither FEGRID_SetColumnWidth nor
        // FEGRID_AutoColumnWidths lays the grid out, so a later change of width needs this call
        // again.
        FEGRID_LayoutColumns(e);
    }
}

// ---------------------------------------------------------------------------
// Column widths and layout.

void FEGRID_SetColumnWidth(FELAYOUTSTRUCT *grid, int column, int width)
{
    FEGRIDSTRUCT *g = store(grid, "FEGRID_SetColumnWidth", 0, column);
    if (g == nullptr || column < 0)
        return;
    g->columns[column]->width = (int16_t)width;
    // A fixed column is skipped by FEGRID_AutoColumnWidths and gets no share of the spare width
    // while a flexible body column is shown.
    g->columns[column]->fixed = 1;
}

void FEGRID_AutoColumnWidths(FELAYOUTSTRUCT *grid)
{
    FEGRIDSTRUCT *g = store(grid, "FEGRID_AutoColumnWidths", 0, 0);
    if (g == nullptr)
        return;
    for (int c = 0; c < g->ncolumns; c++) {
        FEGRIDCOLUMNSTRUCT *col = g->columns[c];
        if (col->fixed)
            continue;
        int widest = 0;
        for (int r = 0; r < g->nrows; r++) {
            int header = r < grid->headerrows || c < grid->headercolumns;
            // textpixels is given no font, so the cell's own font has to be selected before
            // measuring. The font of the last cell measured stays selected afterwards.
            FEDRAW_SelectFont(header ? grid->headerfont : grid->bodyfont);
            widest = std::max(widest, textpixels(col->cells[r]->text));
        }
        // The widest text gets 9 pixels of room: 40 pixels of text make a column 49 wide.
        col->width = (int16_t)(widest + 9);
    }
}

void FEGRID_LayoutColumns(FELAYOUTSTRUCT *grid)
{
    FEGRIDSTRUCT *g = store(grid, "FEGRID_LayoutColumns", 0, 0);
    if (g == nullptr)
        return;
    // Draw widths start again from the plain widths, so spare pixels handed out by an earlier
    // layout do not pile up.
    for (int c = 0; c < g->ncolumns; c++)
        g->columns[c]->drawwidth = g->columns[c]->width;
    int spare = grid->width, fitted = 0, flexible = 0, last = -1, firstbody = -1;
    auto fit = [&](int c) {
        FEGRIDCOLUMNSTRUCT *col = g->columns[c];
        // Only whole columns are taken. Both loops stop at the first refusal, so a narrower column
        // further on is not tried, and spare does not go below zero through a column taken here.
        if (spare < col->width)
            return false;
        fitted++;
        spare -= col->width;
        flexible |= !col->fixed;
        last = c;
        return true;
    };
    // Header columns are taken from column 0 whatever the scroll position; only the body columns
    // start at firstcolumn.
    int hc = std::min<int>(grid->headercolumns, g->ncolumns);
    for (int c = 0; c < hc && fit(c); c++)
        ;
    // Body columns run to the last column: counting them against the body
    // count alone would never show the last header-count columns.
    int bodyfitted = 0;
    for (int c = g->firstcolumn; c < g->ncolumns && fit(c); c++) {
        if (firstbody < 0)
            firstbody = c;
        bodyfitted++;
    }
    // No body column fits whole, so the first one to be shown is cut to what is left: in a grid
    // 100 wide with a 40 wide header column, an 80 wide column is drawn 60 wide.
    if (bodyfitted == 0) {
        if (g->firstcolumn < g->ncolumns)
            g->columns[g->firstcolumn]->drawwidth = (int16_t)spare;
    } else if (!flexible) {
        // Every fitted column is fixed, so the last one takes all the spare width and the columns
        // still fill the grid.
        g->columns[last]->drawwidth = (int16_t)(g->columns[last]->drawwidth + spare);
    } else {
        // Flexible columns are counted again from the first body column on, because flexible may
        // have been set by a header column, which gets no share.
        int k = 0;
        for (int c = firstbody; c <= last; c++)
            k += !g->columns[c]->fixed;
        if (k == 0) {
            // Only header columns are flexible: the last fitted one takes it.
            g->columns[last]->drawwidth = (int16_t)(g->columns[last]->drawwidth + spare);
        } else {
            // One pixel at a time over the flexible columns, round after round.
            int each = spare / k, rest = spare % k;
            // With 11 spare pixels and 3 flexible columns, each gets 3 and the first two one more:
            // 4, 4 and 3. Once rest reaches zero or less it adds nothing.
            for (int c = firstbody; c <= last; c++) {
                FEGRIDCOLUMNSTRUCT *col = g->columns[c];
                if (col->fixed)
                    continue;
                col->drawwidth = (int16_t)(col->drawwidth + each + (rest > 0 ? 1 : 0));
                rest--;
            }
        }
    }
    // Header and body columns are counted together.
    g->visiblecolumns = (uint8_t)fitted;
    if (g->rowheight == 0) {
        g->visiblerows = 0; // no font height: no rows to lay out
        return;
    }
    // At least one row, even in a grid lower than a row; a height of 200 with rows of 18 gives 11.
    int visible = std::max(1, grid->height / g->rowheight);
    // The header rows are among the visible rows: the body rows from the
    // first shown run to the last row.
    if (g->firstrow + visible - grid->headerrows > g->nrows)
        visible = grid->headerrows + (g->nrows - g->firstrow);
    // With 20 rows in all, 2 of them header, 11 visible and firstrow 15, the body rows would run
    // to 24, so visible drops to 2 + 5 = 7.
    g->visiblerows = (uint8_t)std::clamp(visible, 0, 255);
}

// Tells how many whole body columns would fit beside the header columns if first were the
// leftmost, without changing the grid. It measures width and not drawwidth, which may hold spare
// pixels from the last layout. Header columns wider than the grid leave no room and give 0.
int FEGRID_CountFittingColumns(FELAYOUTSTRUCT *grid, int first)
{
    FEGRIDSTRUCT *g = store(grid, "FEGRID_CountFittingColumns", 0, 0);
    if (g == nullptr)
        return 0;
    int spare = grid->width;
    for (int c = 0; c < std::min<int>(grid->headercolumns, g->ncolumns); c++)
        spare -= g->columns[c]->width;
    int n = 0;
    for (int c = std::max(first, 0); c < g->ncolumns && spare >= g->columns[c]->width; c++) {
        spare -= g->columns[c]->width;
        n++;
    }
    return n;
}

void FEGRID_ScrollTo(FELAYOUTSTRUCT *grid, int vertical, int position)
{
    FEGRIDSTRUCT *g = store(grid, "FEGRID_ScrollTo", 0, 0);
    if (g == nullptr)
        return;
    if (!vertical) {
        // The position counts from the first body column: with one header column, position 3 is
        // column 4. Positions past the end stop at the last column.
        int target = std::clamp(grid->headercolumns + position, 0, std::max(0, g->ncolumns - 1));
        if (target < g->firstcolumn) {
            g->firstcolumn = (uint8_t)target;
        } else if (target >= g->firstcolumn + g->visiblecolumns) {
            // Columns differ in width, so the first column is moved on one at a time and the fit
            // counted anew until the target is in view. The walk ends at the target itself, even
            // when that column is too wide to fit whole.
            while (g->firstcolumn < target && target >= g->firstcolumn + FEGRID_CountFittingColumns(grid, g->firstcolumn))
                g->firstcolumn++;
        }
        g->currentcolumn = (uint8_t)target;
    } else {
        int target = std::clamp(grid->headerrows + position, 0, std::max(0, g->nrows - 1));
        // Taken from the last layout, so FEGRID_LayoutColumns must have run for the count to hold.
        int body = std::max(1, g->visiblerows - grid->headerrows); // body rows in view
        // A target already in view moves nothing. One above becomes the top row, one below the
        // bottom row: target 12 with 9 body rows gives firstrow 4, showing rows 4 to 12.
        if (target < g->firstrow)
            g->firstrow = (uint8_t)target;
        else if (target >= g->firstrow + body)
            g->firstrow = (uint8_t)std::max<int>(grid->headerrows, target - body + 1);
        g->currentrow = (uint8_t)target;
    }
    // Only a redraw is asked for. Draw widths and visible counts still belong to the earlier
    // position until FEGRID_LayoutColumns runs again.
    grid->dirty = 1;
}

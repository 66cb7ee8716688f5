// Data grids: the cell store of a "DataGrid" element, its column layout,
// scrolling and drawing. Rows and columns are absolute indices, header ones
// first. Every call checks its indices against the grid's counts: an
// index outside them is logged and the call does nothing.
#ifndef GAME_FE_FEGRID_H
#define GAME_FE_FEGRID_H

#include <cstdint>

struct FELAYOUTSTRUCT;

enum {
    FEGRID_MAXROWS = 100,
    FEGRID_MAXCOLUMNS = 100,
    FEGRID_TEXTBYTES = 40, // 39 characters and the terminator
    FEGRID_MODESOLID = 256,
    FEGRID_TEXTINSET = 5, // a left-aligned text starts this far inside its cell (a right-aligned one ends so)
};

struct FEGRIDCELLSTRUCT {
    uint32_t background;  // 0xAARRGGBB
    uint32_t textcolour;
    uint32_t shadowcolour;
    int16_t mode;         // 256 solid, other non-zero a blend at that level, 0 none
    uint8_t alignment;    // 0 left, 1 centred, 2 right
    uint8_t outline;
    char text[FEGRID_TEXTBYTES];
};

struct FEGRIDCOLUMNSTRUCT {
    FEGRIDCELLSTRUCT *cells[FEGRID_MAXROWS];
    int16_t width;
    int16_t drawwidth; // after fitting
    uint8_t fixed;     // set by FEGRID_SetColumnWidth
};

struct FEGRIDSTRUCT {
    FEGRIDCOLUMNSTRUCT *columns[FEGRID_MAXCOLUMNS];
    int32_t rowvalues[FEGRID_MAXROWS]; // the screen's own use
    uint8_t bodyrowheight, headerrowheight, rowheight;
    uint8_t ncolumns, nrows;
    uint8_t firstcolumn, firstrow;     // first shown body column and row
    uint8_t currentcolumn, currentrow;
    uint8_t visiblecolumns, visiblerows; // header ones included
};

// The store, made by the layout parser and freed with the layout.
void FEGRID_CreateCellStore(FELAYOUTSTRUCT *grid);
void FEGRID_FreeCellStore(FELAYOUTSTRUCT *grid);

void FEGRID_InitAllGrids(void);
void FEGRID_SetRowHeights(void);
void FEGRID_SetCellText(FELAYOUTSTRUCT *grid, int row, int column, const char *text);
const char *FEGRID_GetCellText(const FELAYOUTSTRUCT *grid, int row, int column); // "" outside
void FEGRID_ClearText(FELAYOUTSTRUCT *grid);
void FEGRID_SetAlignment(FELAYOUTSTRUCT *grid, int alignment);
void FEGRID_SetColumnAlignment(FELAYOUTSTRUCT *grid, int column, int alignment);
void FEGRID_SetCellAlignment(FELAYOUTSTRUCT *grid, int row, int column, int alignment);
void FEGRID_SetRowColour(FELAYOUTSTRUCT *grid, int row, uint32_t colour, int mode);
void FEGRID_SetColumnColour(FELAYOUTSTRUCT *grid, int column, uint32_t colour, int mode);
void FEGRID_SetCellColour(FELAYOUTSTRUCT *grid, int row, int column, uint32_t colour, int mode);
void FEGRID_ResetColours(FELAYOUTSTRUCT *grid);
void FEGRID_ResetRowColour(FELAYOUTSTRUCT *grid, int row);
void FEGRID_ResetColumnColour(FELAYOUTSTRUCT *grid, int column);
void FEGRID_ResetCellColour(FELAYOUTSTRUCT *grid, int row, int column);
void FEGRID_SetRowTextColour(FELAYOUTSTRUCT *grid, int row, uint32_t colour, uint32_t shadow);
void FEGRID_SetColumnTextColour(FELAYOUTSTRUCT *grid, int column, uint32_t colour, uint32_t shadow);
void FEGRID_SetCellTextColour(FELAYOUTSTRUCT *grid, int row, int column, uint32_t colour, uint32_t shadow);
void FEGRID_ResetCellTextColour(FELAYOUTSTRUCT *grid, int row, int column);
void FEGRID_ResetTextColours(FELAYOUTSTRUCT *grid);
void FEGRID_ResetOutlines(FELAYOUTSTRUCT *grid);
// Every cell blank, in the layout's colours, text colours and outline:
// FEGRID_ClearText, _ResetColours, _ResetTextColours and _ResetOutlines
// in one pass.
void FEGRID_ResetCells(FELAYOUTSTRUCT *grid);
void FEGRID_SetRowOutline(FELAYOUTSTRUCT *grid, int row, int flag);
void FEGRID_SetCellOutline(FELAYOUTSTRUCT *grid, int row, int column, int flag);
void FEGRID_SetColumnWidth(FELAYOUTSTRUCT *grid, int column, int width);
void FEGRID_AutoColumnWidths(FELAYOUTSTRUCT *grid);
void FEGRID_LayoutColumns(FELAYOUTSTRUCT *grid);
int FEGRID_CountFittingColumns(FELAYOUTSTRUCT *grid, int first);
int FEGRID_CellAtPointer(FELAYOUTSTRUCT *grid, int *row, int *column);
// The header row under the pointer, from column first on: the column's
// place counted from first, else -1 (not the header, or left of first).
int FEGRID_HeaderColumnAtPointer(FELAYOUTSTRUCT *grid, int first);
// The same for a given pointer position.
int FEGRID_CellAt(FELAYOUTSTRUCT *grid, int x, int y, int *row, int *column);
// A linked scroll bar moved to position: the first shown column (vertical
// 0) or row (vertical 1) follows so that header count + position shows.
void FEGRID_ScrollTo(FELAYOUTSTRUCT *grid, int vertical, int position);
void FEGRID_Draw(FELAYOUTSTRUCT *grid);
void FEGRID_DrawCellText(FELAYOUTSTRUCT *grid, const FEGRIDCELLSTRUCT *cell, int x, int y, int width);
void FEGRID_FillRowValues(FEGRIDSTRUCT *store, int32_t value);

#endif

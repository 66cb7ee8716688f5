// The manager pages: the lists, lines and pictures of both sides' panels,
// filled from the game, and what a click on a list row, a scroll arrow, a
// marker or a runner-dependent button does.
#ifndef GAME_PRESENT_EMANAGERPAGES_H
#define GAME_PRESENT_EMANAGERPAGES_H

#include <cstdint>

struct FELAYOUTSTRUCT;

// A page grid's static part: columns {width, alignment (0 left, 1
// centred, 2 right), header-cell outline, title} and row labels {row,
// text}; with header colouring, column 0 and row 0 take the grid's label
// and header colours.
struct EMCOLUMNSTRUCT {
    int width, alignment, outline;
    const char *title;
};
struct EMLABELSTRUCT {
    int row;
    const char *text;
};
void EMANAGER_FillGrid(FELAYOUTSTRUCT *grid, const EMCOLUMNSTRUCT *columns, int ncolumns, const EMLABELSTRUCT *labels,
                       int nlabels, int headercolouring);

// The row colours the pages use (0xRRGGBB).
constexpr uint32_t EMCOLOUR_SELECTED = 0xFFFF00, EMCOLOUR_APPEARED = 0xC00000, EMCOLOUR_SHADED = 0xDCDCDC;

// The binding of the pages' operations to the open layout: list handlers,
// row heights, scroll arrows, field pictures and markers, the chart toggle.
void EMANAGER_BindPages(void);

// List clicks (the grid's activate operation) and scroll arrows.
void EMANAGER_OffencePanelHandler(FELAYOUTSTRUCT *grid);
void EMANAGER_DefencePanelHandler(FELAYOUTSTRUCT *grid);
// A click at a grid's shown row (0 the header): the same as the handler.
void EMANAGER_ClickRow(FELAYOUTSTRUCT *grid, int shownrow);
void EMANAGER_OffenceScroll(int down);
void EMANAGER_OpponentScroll(int down);
void EMANAGER_DefenceScroll(int down);
void EMANAGER_OppDefenceScroll(int down);

// The control page of offControlPage shown; the look-for pictures; the
// pitch buttons' pictures and labels; a new pitcher's buttons.
void EMANAGER_ShowControlPage(void);
void EMANAGER_LookForPictures(void);
void EMANAGER_PitchButtonPictures(void);
void EMANAGER_NewPitcherButtons(void);
void EMANAGER_ToggleHitChart(void);
// The whole-field or infield picture group shown by fieldView.
void EMANAGER_ShowFieldView(void);
void EMANAGER_ShowWholeField(void);

// A picture element shows picture n of its shape file (kept when the file
// has no such picture).
void EMANAGER_SetPicture(FELAYOUTSTRUCT *element, int n);

// The hot zones and hit chart of a side's batter into the offence (1) or
// defence (0) elements.
void EMANAGER_FillBatterCharts(int offence, int side, int slot);

// The field pictures' draw operations and the markers' drag.
void EMANAGER_DrawFieldPicture(FELAYOUTSTRUCT *picture);
void EMANAGER_DrawInfieldPicture(FELAYOUTSTRUCT *picture);
void EMANAGER_DrawMarkerWhenDragged(FELAYOUTSTRUCT *marker);
// A press on a marker: starts its drag when the custom alignment allows.
// 1 when a drag started.
int EMANAGER_StartMarkerDrag(FELAYOUTSTRUCT *marker);
// The drag's move operation (released 1 at the drop).
void EMANAGER_MarkerMoved(FELAYOUTSTRUCT *marker, int released);

#endif

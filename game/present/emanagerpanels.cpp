// The fourteen panel groups: placed for the screen's height (the bottom
// panels hang from the screen's foot), slid between their steps by their
// REST, MIN, UP and DOWN buttons. Offsets are pixels of the 640 x 480
// layout, from each panel's home (fully open) position.
#include "game/fe/fegrid.h"
#include "game/fe/felayout.h"
#include "game/fe/fescreen.h"
#include "game/fe/fedraw.h"
#include "game/present/emanager.h"
#include "game/present/emanagerlayout.h"
#include "lib/sys/display.h"

// Keeps each sliding panel at a vertical position made of its home y, the offset of its current
// step and, when anchored, the screen height beyond 480. EMANAGER_ResetLayout has to run while the
// elements stand at home, because it records homey from them; EMANAGER_PlacePanels then puts the
// panels at step 0 and later follows changes of height. A click goes through panelbutton to
// EMANAGER_PanelButton, which picks a step and hands it to EMANAGER_SlidePanel. They share the
// panels table and placedheight.
struct EMPANELSTRUCT {
    int anchored; // moves with the screen's foot
    int side;     // 1 offence, 0 defence, 2 shown by a view switch
    int element;
    // step indexes offsets and runs from 0, the most closed, to last, where the offset is 0 and
    // the panel is fully open.
    int step, last;
    int offsets[3];
    int buttons[4]; // REST, MIN, UP, DOWN (-1 none)
    int homey;
};

static EMPANELSTRUCT panels[14] = {
    {1, 1, EMEL_OFFENSE, 0, 0, {0, 0, 0}, {-1, -1, -1, -1}, 0},
    {1, 1, EMEL_OFFCONTROLGRP, 0, 2, {176, 85, 0},
     {EMEL_OFFCONTROLREST, EMEL_OFFCONTROLMIN, EMEL_OFFCONTROLUP, EMEL_OFFCONTROLDOWN}, 0},
    {1, 1, EMEL_OFFBASERUNGRP, 0, 2, {176, 85, 0},
     {EMEL_OFFBASERUNREST, EMEL_OFFBASERUNMIN, EMEL_OFFBASERUNUP, EMEL_OFFBASERUNDOWN}, 0},
    {1, 1, EMEL_OFFROSTGRP, 0, 2, {176, 85, 0}, {EMEL_OFFROSTREST, EMEL_OFFROSTMIN, EMEL_OFFROSTUP, EMEL_OFFROSTDOWN}, 0},
    {0, 1, EMEL_OFFDEFPITCHGRP, 0, 1, {-144, 0, 0}, {EMEL_OFFDEFPITCHREST, EMEL_OFFDEFPITCHMIN, -1, -1}, 0},
    {0, 1, EMEL_OFFDEFPOSGRP, 0, 1, {-144, 0, 0}, {EMEL_OFFDEFPOSREST, EMEL_OFFDEFPOSMIN, -1, -1}, 0},
    {0, 1, EMEL_OFFDEFROSTGRP, 0, 1, {-144, 0, 0}, {EMEL_OFFDEFROSTREST, EMEL_OFFDEFROSTMIN, -1, -1}, 0},
    {1, 2, EMEL_OFFROSTEXTGRP, 0, 0, {0, 0, 0}, {-1, -1, -1, -1}, 0},
    {1, 0, EMEL_DEFENSE, 0, 0, {0, 0, 0}, {-1, -1, -1, -1}, 0},
    {1, 0, EMEL_DEFCONTROLGRP, 0, 2, {166, 105, 0},
     {EMEL_DEFCONTROLREST, EMEL_DEFCONTROLMIN, EMEL_DEFCONTROLUP, EMEL_DEFCONTROLDOWN}, 0},
    {1, 0, EMEL_DEFALIGNGRP, 0, 2, {166, 105, 0}, {EMEL_DEFALIGNREST, EMEL_DEFALIGNMIN, EMEL_DEFALIGNUP, EMEL_DEFALIGNDOWN},
     0},
    {1, 0, EMEL_DEFROSTGRP, 0, 1, {166, 0, 0}, {EMEL_DEFROSTREST, EMEL_DEFROSTMIN, -1, -1}, 0},
    {0, 0, EMEL_DEFOFFROSTGRP, 0, 1, {-153, 0, 0}, {EMEL_DEFOFFROSTREST, EMEL_DEFOFFROSTMIN, -1, -1}, 0},
    {0, 2, EMEL_DEFOFFHCHARTGRP, 0, 0, {0, 0, 0}, {-1, -1, -1, -1}, 0},
};

enum { LAYOUT_HEIGHT = 480, ROSTER_SMALL = 91, ROSTER_LARGE = 169 };

// -1 means not placed yet, so the next placement starts from home. EMANAGER_SlidePanel reads it
// too, to discount the shift anchored panels already carry.
static int placedheight = -1;

static FELAYOUTSTRUCT *element(int n)
{
    return emanagerelements[n];
}

// Moves a panel (and the extended roster with the roster panel) by dy,
// invalidating where it was and where it goes.
static void movepanel(const EMPANELSTRUCT &p, int dy)
{
    FELAYOUTSTRUCT *e = element(p.element);
    if (e == nullptr || dy == 0)
        return;
    FELAYOUT_InvalidateElement(e);
    FESCREEN_MoveElement(e, 0, dy);
    FELAYOUT_InvalidateElement(e);
    // The extended roster's own row has zero offsets, so EMANAGER_PlacePanels skips it; moving it
    // here keeps it lined up with the roster panel.
    if (p.element == EMEL_OFFROSTGRP && element(EMEL_OFFROSTEXTGRP) != nullptr) {
        FELAYOUT_InvalidateElement(element(EMEL_OFFROSTEXTGRP));
        FESCREEN_MoveElement(element(EMEL_OFFROSTEXTGRP), 0, dy);
        FELAYOUT_InvalidateElement(element(EMEL_OFFROSTEXTGRP));
    }
}

void EMANAGER_ResetLayout(void)
{
    for (EMPANELSTRUCT &p : panels)
        if (element(p.element) != nullptr)
            p.homey = element(p.element)->y;
    placedheight = -1;
    EMANAGER_PlacePanels();
}

void EMANAGER_PlacePanels(void)
{
    int height = screenheight > 0 ? screenheight : LAYOUT_HEIGHT;
    if (!emanager.layoutOpen || height == placedheight)
        return;
    for (EMPANELSTRUCT &p : panels) {
        // A row whose first offset is 0 is left where it is, even when it is marked anchored.
        if (p.offsets[0] == 0 || element(p.element) == nullptr)
            continue;
        if (placedheight < 0) {
            p.step = 0;
            // At height 600 an anchored panel with first offset 176 moves down 176 + 120 = 296; an
            // unanchored one moves by its offset alone.
            movepanel(p, p.offsets[0] + (p.anchored ? height - LAYOUT_HEIGHT : 0));
        } else if (p.anchored) {
            // Only the difference in height is added, so the current step survives: from 600 to
            // 768 adds 168.
            movepanel(p, height - placedheight);
        }
    }
    placedheight = height;
    FEDRAW_MarkAllDirty();
}

int EMANAGER_PanelStep(int n)
{
    for (const EMPANELSTRUCT &p : panels)
        if (p.element == n)
            return p.step;
    return -1;
}

void EMANAGER_SlidePanel(int n, int step)
{
    for (EMPANELSTRUCT &p : panels) {
        if (p.element != n || element(n) == nullptr)
            continue;
        step = step < 0 ? 0 : step > p.last ? p.last : step;
        int extra = p.anchored && placedheight > 0 ? placedheight - LAYOUT_HEIGHT : 0;
        // Taking off home and the anchor shift leaves the slide offset in effect. At height 600, a
        // panel 296 below home has now = 176, and going to step 1 moves it 85 - 176 = -91.
        int now = element(n)->y - p.homey - extra;
        if (now == p.offsets[step])
            return;
        movepanel(p, p.offsets[step] - now);
        p.step = step;
        return;
    }
}

static void setgridheights(int height)
{
    for (FELAYOUTSTRUCT *grid : {emanagergrids[EMGRID_OFFDG], emanagergrids[EMGRID_OFFEXTDG]}) {
        if (grid == nullptr)
            continue;
        grid->height = static_cast<int16_t>(height);
        FEGRID_LayoutColumns(grid);
    }
}

void EMANAGER_PanelButton(int button)
{
    for (EMPANELSTRUCT &p : panels) {
        int which = -1;
        for (int k = 0; k < 4; k++)
            if (p.buttons[k] == button)
                which = k;
        if (which < 0)
            continue;
        static const int rest = 0, minimum = 1, up = 2;
        // REST opens the panel fully and MIN closes it. UP from the last step or DOWN from 0 gives
        // a step out of range, which EMANAGER_SlidePanel clamps, so the panel stays put.
        int step = which == rest ? p.last : which == minimum ? 0 : which == up ? p.step + 1 : p.step - 1;
        EMANAGER_SlidePanel(p.element, step);
        // p refers to the row the slide has just updated, so p.step is the new step. Step 0 leaves
        // the grid heights as they were.
        if (p.element == EMEL_OFFROSTGRP && p.step == 1) {
            EMANAGER_HideElement(EMEL_OFFSB);
            EMANAGER_ShowElement(EMEL_OFFSBSMALL);
            setgridheights(ROSTER_SMALL);
        } else if (p.element == EMEL_OFFROSTGRP && p.step == 2) {
            EMANAGER_ShowElement(EMEL_OFFSB);
            EMANAGER_HideElement(EMEL_OFFSBSMALL);
            setgridheights(ROSTER_LARGE);
        }
        EMANAGER_RefreshPage();
        return;
    }
}

// The panel buttons' activate operation.
static void panelbutton(FELAYOUTSTRUCT *e)
{
    for (int n = 0; n < EMEL_COUNT; n++)
        if (emanagerelements[n] == e) {
            EMANAGER_PanelButton(n);
            return;
        }
}

void EMANAGER_BindPanelButtons(void)
{
    // The -1 entries have to be dropped before element is called, since it indexes the array
    // unchecked.
    for (const EMPANELSTRUCT &p : panels)
        for (int b : p.buttons)
            if (b >= 0 && element(b) != nullptr)
                element(b)->activate = panelbutton;
}

// A screen's opening: the white veil lifting off the background picture,
// and elements sliding in from the screen edges.
#include <cstring>

#include "game/fe/fedraw.h"
#include "game/fe/felayout.h"
#include "game/fe/fescreen.h"
#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/gfx/move.h"
#include "lib/gfx/shape.h"
#include "lib/gfx/window.h"
#include "lib/sys/systask.h"

// Shows a screen's opening in two parts, both working on the layout under felayoutroot: a white
// veil blended over the background at falling levels, then elements travelling in from the screen
// edges. FEDRAW_StartSlides fills the slots and puts each element at its start, FEDRAW_StepSlides
// advances the active slots by one step, and FEDRAW_RunSlides repeats that with a frame after each
// step until none is active. Slot i of feslides and slidetarget[i] belong to the same slide. The
// slots point into the layout, so it must stay in place while they are active.
FESLIDESTRUCT feslides[FEDRAW_SLIDES];
// Where each slide ends: the element's own place.
static int16_t slidetarget[FEDRAW_SLIDES];

enum : uint32_t { WHITE = 0xFFFFFFFFu };

static const int veillevels[] = {255, 155, 55};

void FEDRAW_FadeInBackground(void)
{
    FELAYOUT_BuildDrawList(felayoutroot);
    backwindow();
    clearwindow(rgbcolour(WHITE));
    pageflip();
    FELAYOUTSTRUCT *bg = FELAYOUT_FindElement(felayoutroot, "BACK_GROUND");
    if (bg == nullptr)
        return;
    for (int level : veillevels) {
        backwindow();
        // The picture is drawn anew for each level, or the veils would blend over one another.
        if (bg->picture != nullptr)
            copyshape(bg->picture, bg->x + shapexpos(bg->picture), bg->y + shapeypos(bg->picture));
        blendrect(bg->x, bg->y, bg->width, bg->height, fadeargb(WHITE, level));
        pageflip();
        runsystemtasks(0);
    }
}

static int screensize(int vertical)
{
    const WINDOWSTRUCT *back = getbackwindow();
    int size = back != nullptr ? (vertical ? back->height : back->width) : 0;
    // Without a back window of positive size, 640 by 480 is assumed.
    return size > 0 ? size : (vertical ? 480 : 640);
}

// Moves an element and everything inside it.
static void moveelement(FELAYOUTSTRUCT *e, int dx, int dy)
{
    e->x = (int16_t)(e->x + dx);
    e->y = (int16_t)(e->y + dy);
    // The subtree: every element after e->child in depth-first order that
    // is still inside e. Its chain starts at the child.
    FELAYOUTSTRUCT *stack[FELAYOUT_DRAWLISTMAX + 2];
    int n = 0;
    // Starting at the child leaves e's own siblings where they are.
    if (e->child != nullptr)
        stack[n++] = e->child;
    while (n > 0) {
        FELAYOUTSTRUCT *c = stack[--n];
        c->x = (int16_t)(c->x + dx);
        c->y = (int16_t)(c->y + dy);
        if (c->next != nullptr && n < FELAYOUT_DRAWLISTMAX + 2)
            stack[n++] = c->next;
        if (c->child != nullptr && n < FELAYOUT_DRAWLISTMAX + 2)
            stack[n++] = c->child;
    }
}

void FEDRAW_ClearSlides(void)
{
    memset(feslides, 0, sizeof feslides);
}

void FEDRAW_StartSlides(void)
{
    FELAYOUT_BuildDrawList(felayoutroot);
    int started = 0;
    for (int i = 0; i < fedrawcount && started < FEDRAW_SLIDESTARTED; i++) {
        FELAYOUTSTRUCT *e = fedrawlist[i];
        if (e->slide <= 0 || e->slide > 4)
            continue;
        int vertical = e->slide >= 3;
        int target = vertical ? e->y : e->x;
        // Slides 1 to 4 start just outside the left, right, top and bottom edge.
        int start = e->slide == 1 ? -e->width : e->slide == 2 ? screensize(0) : e->slide == 3 ? -e->height
                                                                                              : screensize(1);
        FESLIDESTRUCT &s = feslides[started];
        s.active = 1;
        s.steps = FEDRAW_SLIDESTEPS;
        s.position = (fixed)((int64_t)start * 65536);
        // From 640 to a target of 100 the distance is -540, spread over the steps with 16 fraction
        // bits; 64 bits keep the product from overflowing.
        s.step = (fixed)(((int64_t)(target - start) * 65536) / FEDRAW_SLIDESTEPS);
        s.element = e;
        slidetarget[started] = (int16_t)target;
        moveelement(e, vertical ? 0 : start - e->x, vertical ? start - e->y : 0);
        started++;
    }
}

int FEDRAW_StepSlides(void)
{
    int active = 0;
    for (int i = 0; i < FEDRAW_SLIDES; i++) {
        FESLIDESTRUCT &s = feslides[i];
        if (!s.active)
            continue;
        FELAYOUTSTRUCT *e = s.element;
        int vertical = e->slide >= 3;
        // Marked while the element is still at its old place.
        e->dirty = 1;
        FELAYOUT_InvalidateElement(e);
        s.position += s.step;
        s.steps--;
        // The last step lands exactly: the fixed-point steps may fall a
        // fraction short.
        int to = s.steps > 0 ? s.position >> 16 : slidetarget[i];
        // Only the whole-pixel difference is moved, while position keeps the fraction.
        moveelement(e, vertical ? 0 : to - e->x, vertical ? to - e->y : 0);
        if (s.steps <= 0)
            s.active = 0;
        else
            active++;
    }
    return active;
}

void FEDRAW_RunSlides(void)
{
    for (;;) {
        int any = 0;
        for (const FESLIDESTRUCT &s : feslides)
            any |= s.active != 0;
        // Checked before stepping, so without slides no frame is shown, and the landing step still
        // gets one.
        if (!any)
            break;
        FEDRAW_StepSlides();
        FESCREEN_Frame();
    }
}

// The frame's input: the pointer hit-tested against the layout (focus,
// highlights, a click pressing what it hits), the keys of an edited text,
// and the frame's event dispatched to the focused element.
#include <cstring>

#include "game/fe/fedraw.h"
#include "game/fe/fescreen.h"
#include "lib/sys/key.h"

// Each frame, FESCREEN_PollInput gives a running drag the first turn, then the keys of an edited
// text, and last the pointer, and returns an event code. FESCREEN_DispatchEvent turns that code
// into a focus move or a scroll step and runs the callbacks of the focused element. The two are
// tied by globals: the hit test sets fefocused and fehitpart, and a click marks its element in
// fepressed. That mark is dropped by the next FESCREEN_PollKeys, so the dispatch has to come
// between two polls.
enum { PARTSEARCH = 100, KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13, KEY_ESCAPE = 27 };

static int isbar(const FELAYOUTSTRUCT *e)
{
    return e != nullptr && (e->kind == FEKIND_HORZSB || e->kind == FEKIND_VERTSB);
}

// The right and bottom edges lie outside: x 10 with width 5 covers 10 to 14, so elements that
// touch never both claim a point.
static int inside(const FELAYOUTSTRUCT *e, int x, int y)
{
    return x >= e->x && x < e->x + e->width && y >= e->y && y < e->y + e->height;
}

// The first shown, selectable descendant of a scroll bar under the point,
// depth first, looking at no more than PARTSEARCH elements.
static FELAYOUTSTRUCT *barpart(FELAYOUTSTRUCT *bar, int x, int y)
{
    FELAYOUTSTRUCT *stack[PARTSEARCH + 2];
    int n = 0, seen = 0;
    if (bar->child != nullptr)
        stack[n++] = bar->child;
    // The count of visited elements ends the walk even if the links form a loop. Pushes stop once
    // n reaches PARTSEARCH, which keeps them inside the array.
    while (n > 0 && seen++ < PARTSEARCH) {
        FELAYOUTSTRUCT *e = stack[--n];
        // The sibling goes on the stack before the child, so the child's subtree is popped first.
        // It is also pushed ahead of the state test: a hidden element drops its own subtree but
        // not the siblings after it.
        if (e->next != nullptr && n < PARTSEARCH)
            stack[n++] = e->next;
        if (e->state < 0)
            continue;
        if (e->selectable && inside(e, x, y))
            return e;
        if (e->child != nullptr && n < PARTSEARCH)
            stack[n++] = e->child;
    }
    return nullptr;
}

// A scroll bar under the point with focus: its part takes the hit.
static FELAYOUTSTRUCT *hitbar(FELAYOUTSTRUCT *bar, int x, int y, int *code)
{
    FELAYOUTSTRUCT *part = barpart(bar, x, y);
    if (part == nullptr)
        return nullptr;
    // While a reset is pending the part left first stays in fepreviouspart, so moving on over
    // further parts does not overwrite the one whose highlight has to go.
    if (!fehighlightreset && part != fehitpart) {
        fepreviouspart = fehitpart;
        fehighlightreset = 1;
    }
    fehitpart = part;
    if (strcmp(part->name, "SB_BAR") == 0) {
        FELAYOUTSTRUCT *slider = FELAYOUT_FindElement(bar->child, "SB_SLIDER");
        if (slider != nullptr) {
            // The track yields a direction by the side of the slider that was hit. With a slider
            // at 50 of size 20, 49 gives left or up, 70 gives right or down, and 50 to 69 leave
            // the code at 0.
            int h = bar->kind == FEKIND_HORZSB;
            int p = h ? x : y, start = h ? slider->x : slider->y, size = h ? slider->width : slider->height;
            if (p < start)
                *code = h ? FEEVENT_LEFT : FEEVENT_UP;
            else if (p >= start + size)
                *code = h ? FEEVENT_RIGHT : FEEVENT_DOWN;
        }
        return bar;
    }
    if (part->kind == FEKIND_BUTTON && part->state == FEBUTTON_DISABLED)
        return nullptr;
    *code = part->eventcode;
    return bar;
}

// Searches depth first and returns the first match in list order. A selectable element that
// contains the point wins over its children; otherwise the children are tried even when the point
// lies outside their parent. A negative state hides the whole subtree. With focus 0 this is a mere
// probe: the focus stays put and the code remains 0.
FELAYOUTSTRUCT *FESCREEN_HitTest(FELAYOUTSTRUCT *first, int x, int y, int *code, int focus)
{
    *code = 0;
    for (FELAYOUTSTRUCT *e = first; e != nullptr; e = e->next) {
        if (e->latch != 0 && e->state == 1 && !(e->latch & 2))
            continue; // a held radio button takes no hit
        if (e->state < 0)
            continue;
        if (e->selectable && inside(e, x, y)) {
            if (!focus)
                return e;
            FESCREEN_FocusElement(e);
            if (isbar(e))
                return hitbar(e, x, y, code);
            if (e->kind == FEKIND_BUTTON && e->state == FEBUTTON_DISABLED)
                return nullptr; // focused, but it takes no click
            *code = e->eventcode;
            return e;
        }
        FELAYOUTSTRUCT *hit = FESCREEN_HitTest(e->child, x, y, code, focus);
        if (hit != nullptr)
            return hit;
    }
    return nullptr;
}

int FESCREEN_GetActiveController(void)
{
    // Without an event there is no active controller, which -1 reports.
    return feinput.event != 0 ? feinput.activecontroller : -1;
}

int FESCREEN_PollKeys(FEINPUTSTRUCT *input)
{
    FEINPUT_Poll(input);
    // The press of the previous poll is released before the early returns, so it ends even when no
    // text is being edited.
    if (fepressed != nullptr) {
        fepressed->pressed = 0;
        fepressed = nullptr;
    }
    FELAYOUTSTRUCT *e = feediting;
    if (e == nullptr)
        return 0;
    int key = getkey();
    if (key == 0)
        return 0;
    int result = 0;
    if (key == KEY_BACKSPACE) {
        // The last character of the buffer is kept and the one before it removed: "AB_" becomes
        // "A_". A single character is therefore never deleted.
        size_t n = strlen(e->textbuffer);
        if (n >= 2) {
            e->textbuffer[n - 2] = e->textbuffer[n - 1];
            e->textbuffer[n - 1] = 0;
            e->dirty = 1;
        }
    } else if (key == KEY_TAB || key == KEY_ENTER) {
        FESCREEN_HideCaret(e);
        result = key == KEY_TAB ? FEEVENT_TAB : FEEVENT_ENTER;
        if (!FEDRAW_InGame())
            FESCREEN_Sound(FESOUND_CONFIRM);
    } else if (key == KEY_ESCAPE) {
        feediting = e;
        FESCREEN_EndTextEdit(1);
        result = FEEVENT_ESCAPE;
        if (!FEDRAW_InGame())
            FESCREEN_Sound(FESOUND_CANCEL);
    } else if (key >= 32 && key <= 122) {
        FESCREEN_AppendChar(e, key);
    }
    // Reached for every key taken during an edit, also the ignored ones, so that typing does not
    // act as a menu event too.
    FEINPUT_ClearEvent(input);
    // Only Tab, Enter and Escape give a result, and each ends the edit. Clearing the pressed mark
    // keeps the dispatch of that code from running the element's activate callback.
    if (result != 0) {
        if (fefocused != nullptr)
            fefocused->pressed = 0;
        feediting = nullptr;
    }
    return result;
}

int FESCREEN_PollInput(void)
{
    // A drag step takes the whole frame: neither keys nor clicks are read, and the code 0 makes
    // the dispatch move nothing by itself.
    if (FESCREEN_DragStep())
        return 0;
    FESCREEN_UpdateTimedFrames(felayoutroot);
    int edit = FESCREEN_PollKeys(&feinput);
    if (edit != 0)
        return edit;

    int x, y, code = 0;
    // A click brings its own position, which is used in place of the pointer's current one.
    int click = FEINPUT_TakeClick(&feinput, &x, &y);
    if (!click) {
        x = feinput.x;
        y = feinput.y;
    }
    // The probe leaves the focus alone. A click on the edited text is used up here, while one
    // elsewhere goes on to the hit test below and also acts on what it hits.
    if (feediting != nullptr && click) {
        // A click elsewhere ends the edit; the typed text stays.
        if (FESCREEN_HitTest(fefocusroot, x, y, &code, 0) == feediting)
            return 0;
        FESCREEN_HideCaret(feediting);
        if (fefocused != nullptr)
            fefocused->pressed = 0;
        feediting = nullptr;
    }

    FELAYOUTSTRUCT *hit = FESCREEN_HitTest(fefocusroot, x, y, &code, 1);
    if (fehighlightreset && fepreviousfocus != nullptr) {
        FESCREEN_ResetHighlights(felayoutroot);
        fehighlightreset = 0;
    }
    FELAYOUTSTRUCT *f = fefocused;
    if (click && hit != nullptr && f != nullptr) {
        if (f->kind == FEKIND_BUTTON) {
            FESCREEN_ShowFrame(f, FEBUTTON_PRESSED, FEPRESS_TICKS);
        } else if (isbar(f) && fehitpart != nullptr && strcmp(fehitpart->name, "SB_BAR") == 0 && code != 0) {
            // A click on the track moves straight to the nearest position:
            // preset one short of it, so the step of the dispatch lands on it.
            int h = f->kind == FEKIND_HORZSB;
            int start = h ? fehitpart->x : fehitpart->y, length = h ? fehitpart->width : fehitpart->height;
            int p = h ? x : y;
            // Rounds to the nearest of count positions. With count 11, a track from 100 of length
            // 200 and a click at 150, this is (10 * 2 * 50 + 200) / 400 = 3. Coming from 7 the
            // code is left or up, so state is preset to 4 and the dispatch steps down to 3; coming
            // from 1 it is preset to 2 and steps up. An empty track keeps the present position.
            int t = length > 0 ? ((f->count - 1) * 2 * (p - start) + length) / (2 * length) : f->state;
            if (t == f->state)
                code = 0;
            else
                f->state = (int16_t)(code == FEEVENT_LEFT || code == FEEVENT_UP ? t + 1 : t - 1);
        }
        // This mark is what makes FESCREEN_DispatchEvent call activate; fepressed remembers the
        // element for the release in FESCREEN_PollKeys, even if the focus has moved by then.
        f->pressed = 1;
        fepressed = f;
        if (f->kind == FEKIND_TEXT && f->editable && feediting != f) {
            FESCREEN_BeginTextEdit(f);
            FESCREEN_Sound(FESOUND_CONFIRM);
        }
    } else if (!click && code != 0) {
        // Hovering highlights and yields no event.
        if (isbar(f) && fehitpart != nullptr && fehitpart->kind == FEKIND_BUTTON)
            FESCREEN_PressScrollArrow(f, code);
        else if (f != nullptr && f->kind == FEKIND_BUTTON)
            FESCREEN_ShowFrame(f, FEBUTTON_HIGHLIGHT, 0);
        // Without this, merely resting the pointer on an arrow or the track would scroll the bar
        // at the dispatch.
        code = 0;
    } else if (code == 0) {
        FESCREEN_ResetButtonHighlights(fepreviousfocus);
        FESCREEN_ResetButtonHighlights(fepreviouspart);
        FESCREEN_ResetButtonHighlights(fefocused);
        FESCREEN_ResetButtonHighlights(fehitpart);
    }
    FESCREEN_UpdateOptionGroup(feinput.x, feinput.y);
    return code;
}

// The next selectable element after e: in its following siblings and
// their subtrees, else the first of the layout.
static FELAYOUTSTRUCT *nextselectable(FELAYOUTSTRUCT *e)
{
    for (FELAYOUTSTRUCT *s = e->next; s != nullptr; s = s->next) {
        FELAYOUTSTRUCT *stack[FELAYOUT_DRAWLISTMAX + 2];
        int n = 0;
        stack[n++] = s;
        while (n > 0) {
            FELAYOUTSTRUCT *c = stack[--n];
            // The siblings of s itself are left to the outer loop, so each subtree is searched
            // with a fresh stack.
            if (c != s && c->next != nullptr && n < FELAYOUT_DRAWLISTMAX)
                stack[n++] = c->next;
            if (c->state < 0)
                continue;
            if (c->selectable)
                return c;
            if (c->child != nullptr && n < FELAYOUT_DRAWLISTMAX)
                stack[n++] = c->child;
        }
    }
    // The search for the first element moves the focus as a side effect. Putting it back lets the
    // caller make the change through FESCREEN_FocusElement, starting from the old focus.
    FELAYOUTSTRUCT *saved = fefocused;
    FELAYOUTSTRUCT *first = FESCREEN_FocusFirstSelectable(felayoutroot);
    fefocused = saved;
    return first;
}

void FESCREEN_DispatchEvent(int code)
{
    FELAYOUTSTRUCT *f = fefocused;
    if (f == nullptr)
        return;
    // During an edit the codes move neither focus nor bars, but the callbacks below still run.
    if (feediting == nullptr) {
        if (code == FEEVENT_NEXTFOCUS) {
            FELAYOUTSTRUCT *n = nextselectable(f);
            if (n != nullptr)
                FESCREEN_FocusElement(n);
            // The callbacks below then belong to the newly focused element.
            f = fefocused;
        } else if ((code == FEEVENT_UP || code == FEEVENT_DOWN) && f->kind == FEKIND_VERTSB) {
            FESCREEN_SetScrollPos(f, f->state + (code == FEEVENT_UP ? -1 : 1), 1);
            f->changed = 1;
        } else if ((code == FEEVENT_LEFT || code == FEEVENT_RIGHT) && f->kind == FEKIND_HORZSB) {
            FESCREEN_SetScrollPos(f, f->state + (code == FEEVENT_LEFT ? -1 : 1), 1);
            f->changed = 1;
        }
    }
    if (f->pressed) {
        if (f->activate != nullptr)
            f->activate(f);
        else if (fehitpart != nullptr && fehitpart->activate != nullptr)
            fehitpart->activate(fehitpart);
    }
    // Comes after activate, so a change made by that callback on f is reported in the same call.
    // The flag is cleared first, so a change callback that sets it again is heard at the next
    // dispatch.
    if (f->changed) {
        f->changed = 0;
        if (f->change != nullptr)
            f->change(f);
        else if (fehitpart != nullptr && fehitpart->change != nullptr)
            fehitpart->change(fehitpart);
    }
}

// The widgets built from layout elements: focus, buttons and their state
// pictures, scroll bars, pictures, edited texts, option cyclers, radio
// groups, the option bar and dragging.
#include <cstring>
#include <vector>

#include "game/fe/fedraw.h"
#include "game/fe/fescreen.h"
#include "lib/font/font.h"
#include "lib/gfx/shape.h"
#include "lib/sys/key.h"
#include "lib/sys/mouse.h"
#include "lib/sys/timer.h"

// Runs the controls of the layout tree by changing an element's state, picture, place or text and,
// for what is to be drawn again, its dirty flag. A negative state means hidden; for a button the
// state is the number of the child shown, and for a scroll bar it is the position. Arrows, radio
// buttons and the option bar are worked through the same button calls. Lookups by name give null
// for a missing element, which the calls taking an element mostly ignore. One focus, one edited
// text and one drag exist at a time, each held in shared variables.
enum { KEPTBYTES = 80, CARET = '_' };

// The edited text as it was when editing began, for Escape. It holds the
// whole text an element can carry, so a long text is kept whole.
static char kepttext[FELAYOUT_TEXTBYTES];

// Null when nothing is dragged; the offsets and the callback below count only while it is set.
static FELAYOUTSTRUCT *dragged;
static int dragdx, dragdy;
static FEDRAGFUNC dragmove;

// ---------------------------------------------------------------------------
// Focus.

void FESCREEN_FocusElement(FELAYOUTSTRUCT *e)
{
    // Focusing the same element again must not pass this point: it would overwrite the previous
    // focus with the current one.
    if (e == fefocused)
        return;
    fepreviousfocus = fefocused;
    fepreviouspart = fehitpart;
    fefocused = e;
    fehitpart = e;
    fehighlightreset = 1;
    // A null element is allowed and clears the focus, so the repeat flag falls back to 0.
    feinput.clickrepeat = e != nullptr ? e->clickrepeat : 0;
}

void FESCREEN_FocusElementByName(const char *name)
{
    // An unknown name leaves the focus where it is; handing the null on would clear it.
    FELAYOUTSTRUCT *e = FELAYOUT_FindElement(felayoutroot, name);
    if (e != nullptr)
        FESCREEN_FocusElement(e);
}

void FESCREEN_SetFocusRoot(FELAYOUTSTRUCT *e)
{
    // Null is ignored, so going back to the whole layout is done with FESCREEN_ResetFocusRoot.
    // FESCREEN_UpdateOptionGroup compares this root with the layout's to tell whether an overlay
    // is up.
    if (e != nullptr)
        fefocusroot = e;
}

void FESCREEN_ResetFocusRoot(void)
{
    fefocusroot = felayoutroot;
}

// ---------------------------------------------------------------------------
// Buttons: four state children, one shown.

void FESCREEN_SetButtonState(FELAYOUTSTRUCT *b, int s)
{
    // Shows the child at place s and hides the rest, even on a latched button, which
    // FESCREEN_ShowFrame refuses to change when it is held.
    if (b == nullptr)
        return;
    int i = 0;
    for (FELAYOUTSTRUCT *c = b->child; c != nullptr; c = c->next, i++) {
        int shown = i == s ? 0 : -1;
        if (c->state != shown) {
            c->state = (int16_t)shown;
            c->dirty = 1;
        }
        // Every child's timer is stopped, or a flash still running would later make
        // FESCREEN_UpdateTimedFrames put the button back to its first picture.
        c->timerlength = 0;
    }
    b->state = (int16_t)s;
    b->timerlength = 0;
    b->dirty = 1;
}

void FESCREEN_SetButtonStateByName(const char *name, int s)
{
    FESCREEN_SetButtonState(FELAYOUT_FindElement(felayoutroot, name), s);
}

int FESCREEN_GetButtonState(const FELAYOUTSTRUCT *b)
{
    // The answer comes from the name of the visible child, not from b->state, so the order here
    // has to match the FEBUTTON_ values callers compare with. A button with no visible child of
    // these names gives -1.
    static const char *const states[4] = {"BTN_NORMAL", "BTN_PRESSED", "BTN_HIGHLIGHT", "BTN_DISABLE"};
    if (b == nullptr)
        return -1;
    for (const FELAYOUTSTRUCT *c = b->child; c != nullptr; c = c->next)
        if (c->state >= 0)
            for (int s = 0; s < 4; s++)
                if (strcmp(c->name, states[s]) == 0)
                    return s;
    return -1;
}

static int latchedheld(const FELAYOUTSTRUCT *e)
{
    // State 1 is the pressed picture. FESCREEN_InitRadioGroup sets the latch, and this test is
    // what keeps the chosen radio button pressed when highlights are reset or frames are shown.
    return e->latch != 0 && e->state == 1;
}

void FESCREEN_ShowFrame(FELAYOUTSTRUCT *e, int n, int duration)
{
    if (e == nullptr || latchedheld(e))
        return;
    if (n < 0)
        n = 0;
    FELAYOUTSTRUCT *shown = nullptr;
    int i = 0;
    for (FELAYOUTSTRUCT *c = e->child; c != nullptr; c = c->next, i++) {
        if (i == n) {
            shown = c;
        } else if (c->state >= 0) {
            // A frame that is hidden loses its timer too, so it cannot run out later and disturb
            // the frame that replaced it.
            c->state = -1;
            c->timerlength = 0;
            c->dirty = 1;
        }
    }
    if (shown == nullptr)
        return;
    // Showing the frame already shown marks nothing dirty, though a duration given below still
    // restarts its timer.
    if (shown->state < 0 || e->state != n) {
        shown->state = 0;
        shown->dirty = 1;
        e->dirty = 1;
    }
    e->state = (int16_t)n;
    // With a duration of 0 no timer is started, and one already running on this child goes on.
    if (duration > 0) {
        shown->timerstart = (int32_t)getticks();
        shown->timerlength = duration;
    }
}

void FESCREEN_UpdateTimedFrames(FELAYOUTSTRUCT *first)
{
    int32_t now = (int32_t)getticks();
    for (FELAYOUTSTRUCT *e = first; e != nullptr; e = e->next) {
        // A hidden element is passed over with all below it. Latched ones are too, so a timer
        // cannot release them.
        if (e->state < 0 || e->latch != 0)
            continue;
        if (e->kind != FEKIND_BUTTON) {
            FESCREEN_UpdateTimedFrames(e->child);
            continue;
        }
        for (FELAYOUTSTRUCT *c = e->child; c != nullptr; c = c->next) {
            // The frame lasts through its final tick: started at 1000 with length 10, it is still
            // shown at 1010 and ends at 1011.
            if (c->state < 0 || c->timerlength <= 0 || now <= c->timerstart + c->timerlength)
                continue;
            c->state = -1;
            c->timerlength = 0;
            c->dirty = 1;
            e->state = 0;
            // The first child is shown only after the expired one is hidden: when the timer was on
            // the first child itself, the other order would leave the button without a picture.
            if (e->child != nullptr) {
                e->child->state = 0;
                e->child->dirty = 1;
            }
            e->dirty = 1;
        }
    }
}

void FESCREEN_ResetButtonHighlights(FELAYOUTSTRUCT *b)
{
    // Hidden, disabled and held buttons keep their state. Any other goes back to its first frame,
    // which also cuts short a running press flash.
    if (b == nullptr || b->kind != FEKIND_BUTTON || latchedheld(b) || b->state < 0 || b->state == FEBUTTON_DISABLED)
        return;
    if (b->state != FEBUTTON_NORMAL)
        FESCREEN_ShowFrame(b, 0, 0);
}

void FESCREEN_ResetHighlights(FELAYOUTSTRUCT *first)
{
    for (FELAYOUTSTRUCT *e = first; e != nullptr; e = e->next) {
        if (e->state < 0)
            continue;
        // A button's children are its state pictures, so the walk stops there and goes down only
        // through other kinds.
        if (e->kind == FEKIND_BUTTON)
            FESCREEN_ResetButtonHighlights(e);
        else
            FESCREEN_ResetHighlights(e->child);
    }
}

int FESCREEN_IsPressed(const FELAYOUTSTRUCT *e)
{
    // This flag is separate from the state: showing the pressed picture, as an arrow's flash does,
    // does not set it.
    return e != nullptr && e->pressed;
}

int FESCREEN_IsPressedByName(FELAYOUTSTRUCT *start, const char *name)
{
    return FESCREEN_IsPressed(FELAYOUT_FindElement(start, name));
}

// ---------------------------------------------------------------------------
// Scroll bars.

static int horizontal(const FELAYOUTSTRUCT *bar)
{
    return bar->kind == FEKIND_HORZSB;
}

void FESCREEN_SetScrollArrowState(FELAYOUTSTRUCT *bar, int which, int s)
{
    if (bar == nullptr)
        return;
    // A non-zero value picks right or up here, while FESCREEN_FlashScrollArrow takes a direction
    // of 0 or more as right or down. The search starts at the bar's own children, so every bar can
    // use the same arrow names.
    const char *name = horizontal(bar) ? (which ? "SB_RIGHT" : "SB_LEFT") : (which ? "SB_UP" : "SB_DOWN");
    FESCREEN_SetButtonState(FELAYOUT_FindElement(bar->child, name), s);
}

void FESCREEN_FlashScrollArrow(FELAYOUTSTRUCT *bar, int direction)
{
    if (bar == nullptr)
        return;
    if (!FEDRAW_InGame())
        FESCREEN_Sound(FESOUND_STEP);
    const char *name = horizontal(bar) ? (direction >= 0 ? "SB_RIGHT" : "SB_LEFT")
                                       : (direction >= 0 ? "SB_DOWN" : "SB_UP");
    // The press is only a timed picture; FESCREEN_UpdateTimedFrames returns the arrow to normal
    // after FEPRESS_TICKS.
    FESCREEN_ShowFrame(FELAYOUT_FindElement(bar->child, name), FEBUTTON_PRESSED, FEPRESS_TICKS);
    bar->dirty = 1;
}

void FESCREEN_PressScrollArrow(FELAYOUTSTRUCT *, int code)
{
    // The element passed in is not used: the arrow is looked for under the focused element.
    const char *name = code == FEEVENT_UP ? "SB_UP" : code == FEEVENT_DOWN ? "SB_DOWN"
                       : code == FEEVENT_LEFT ? "SB_LEFT" : code == FEEVENT_RIGHT ? "SB_RIGHT" : nullptr;
    if (name == nullptr || fefocused == nullptr)
        return;
    FELAYOUTSTRUCT *arrow = FELAYOUT_FindElement(fefocused->child, name);
    // An arrow showing its press flash is left to finish it instead of being turned to the
    // highlight.
    if (arrow != nullptr && FESCREEN_GetButtonState(arrow) != FEBUTTON_PRESSED)
        FESCREEN_ShowFrame(arrow, FEBUTTON_HIGHLIGHT, 0);
}

void FESCREEN_SetScrollPos(FELAYOUTSTRUCT *bar, int pos, int feedback)
{
    if (bar == nullptr || (bar->kind != FEKIND_HORZSB && bar->kind != FEKIND_VERTSB))
        return;
    int count = bar->count;
    // Positions run from 0 to count - 1, and 0 is accepted even for an empty bar. Outside that, a
    // bar that does not wrap ignores the call; one that does jumps to the other end, so with count
    // 5 position 5 becomes 0 and -1 becomes 4.
    if ((pos < 0 || pos > count - 1) && pos != 0) {
        if (!bar->wrap)
            return;
        pos = pos < 0 ? count - 1 : 0;
    }
    // This has to come before the state is updated below, since the direction is the new position
    // less the old one.
    if (feedback)
        FESCREEN_FlashScrollArrow(bar, pos - bar->state);
    FELAYOUTSTRUCT *track = FELAYOUT_FindElement(bar->child, "SB_BAR");
    FELAYOUTSTRUCT *slider = FELAYOUT_FindElement(bar->child, "SB_SLIDER");
    if (track != nullptr && slider != nullptr) {
        int h = horizontal(bar);
        int start = h ? track->x : track->y, length = h ? track->width : track->height;
        int size = h ? slider->width : slider->height;
        // The ends are set exactly and the places between use whole steps, with the remainder
        // spread over them. With a range of 100 and count 8 the step is 14 and the remainder 2:
        // position 3 lies at 42 + 1 = 43, position 6 at 84 + 2 = 86, position 7 at 100. With count
        // 2, position 1 takes the end branch, so the divisor count - 2 is not 0.
        int range = length - size, place;
        if (pos <= 0)
            place = start;
        else if (pos >= count - 1)
            place = start + range;
        else if (count > 2)
            place = start + range / (count - 1) * pos + (range % (count - 1)) * pos / (count - 2);
        else
            place = start;
        int old = h ? slider->x : slider->y;
        if (place != old) {
            // Invalidated before the move, while the slider still has its old place.
            FELAYOUT_InvalidateElement(slider);
            FESCREEN_MoveElement(slider, h ? place - old : 0, h ? 0 : place - old);
        }
    }
    // The linked element follows the bar: a shape list shows the picture of that number, a data
    // grid scrolls along the bar's axis.
    FELAYOUTSTRUCT *linked = bar->linked;
    if (linked != nullptr && linked->kind == FEKIND_SHAPELIST)
        FESCREEN_SetFrame(linked, pos);
    else if (linked != nullptr && linked->kind == FEKIND_DATAGRID)
        FEGRID_ScrollTo(linked, !horizontal(bar), pos);
    bar->dirty = 1;
    bar->state = (int16_t)pos;
}

void FESCREEN_SetScrollBar(const char *name, int count, int pos)
{
    FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, name);
    if (bar == nullptr)
        return;
    // The count goes in first because the position is checked against it. A negative count keeps
    // the old one.
    if (count >= 0)
        bar->count = (int16_t)count;
    FESCREEN_SetScrollPos(bar, pos, 0);
    bar->dirty = 1;
}

void FESCREEN_SetScrollCount(const char *name, int count)
{
    FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, name);
    // Only the count changes; the slider and the position stay as they were until the next
    // FESCREEN_SetScrollPos.
    if (bar != nullptr && count > 0)
        bar->count = (int16_t)count;
}

int FESCREEN_GetScrollPos(const char *name)
{
    FELAYOUTSTRUCT *bar = FELAYOUT_FindElement(felayoutroot, name);
    return bar != nullptr ? bar->state : -1;
}

// ---------------------------------------------------------------------------
// Pictures.

void FESCREEN_SetFrame(FELAYOUTSTRUCT *e, int n)
{
    if (e == nullptr || n < 0 || n >= e->count || e->shapenumber < 0 || e->shapenumber >= FELAYOUT_SLOTS)
        return;
    const void *file = feshapeslots[e->shapenumber].file;
    e->state = (int16_t)n;
    // The element's own count may be larger than the number of shapes in the file. The state still
    // takes n then, and the picture is null.
    e->picture = file != nullptr && n < getshapecount(file) ? getshape(file, n) : nullptr;
    e->dirty = 1;
}

void FESCREEN_SetFrameByName(const char *name, int n)
{
    FESCREEN_SetFrame(FELAYOUT_FindElement(felayoutroot, name), n);
}

// ---------------------------------------------------------------------------
// Texts.

void FELAYOUT_SetText(FELAYOUTSTRUCT *e, const char *text)
{
    if (e == nullptr || text == nullptr)
        return;
    // From here the element shows its own buffer, with a longer text cut to fit. The text passed
    // in must not lie in that same buffer, as snprintf does not allow source and target to
    // overlap.
    e->text = e->textbuffer;
    snprintf(e->textbuffer, sizeof e->textbuffer, "%s", text);
    e->dirty = 1;
}

const char *FELAYOUT_GetText(const FELAYOUTSTRUCT *e)
{
    // This is the element's own storage, not a copy: later changes show through it, and during
    // editing it ends with the caret.
    return e != nullptr && e->text != nullptr ? e->text : "";
}

void FESCREEN_ShowCaret(FELAYOUTSTRUCT *e)
{
    if (e == nullptr)
        return;
    size_t n = strlen(e->textbuffer);
    // The caret is a real character at the end of the text, added only if it and the closing zero
    // both fit.
    if (n + 1 < sizeof e->textbuffer) {
        e->textbuffer[n] = CARET;
        e->textbuffer[n + 1] = 0;
    }
    e->dirty = 1;
}

void FESCREEN_HideCaret(FELAYOUTSTRUCT *e)
{
    if (e == nullptr)
        return;
    // The last character is removed without a look at what it is, so this must be paired with a
    // caret that was shown.
    size_t n = strlen(e->textbuffer);
    if (n > 0)
        e->textbuffer[n - 1] = 0;
    e->dirty = 1;
}

void FESCREEN_BeginTextEdit(FELAYOUTSTRUCT *e)
{
    if (e == nullptr || !e->editable || e == feediting)
        return;
    // An edit going on elsewhere is ended first, keeping what was typed, while feediting still
    // points at it.
    if (feediting != nullptr)
        FESCREEN_EndTextEdit(0);
    feediting = e;
    e->text = e->textbuffer;
    // Copied before the caret is added, so that restoring brings back the text without one.
    snprintf(kepttext, sizeof kepttext, "%s", e->textbuffer);
    flushkeys();
    FESCREEN_ShowCaret(e);
}

void FESCREEN_EndTextEdit(int restore)
{
    FELAYOUTSTRUCT *e = feediting;
    if (e == nullptr)
        return;
    if (restore) {
        // The kept text has no caret, so nothing needs to be taken off after it is copied back.
        snprintf(e->textbuffer, sizeof e->textbuffer, "%s", kepttext);
        e->dirty = 1;
    } else {
        FESCREEN_HideCaret(e);
    }
    feediting = nullptr;
}

void FESCREEN_AppendChar(FELAYOUTSTRUCT *e, int c)
{
    if (e == nullptr)
        return;
    size_t n = strlen(e->textbuffer); // the caret is last
    size_t typed = n > 0 ? n - 1 : 0;
    // The first limit keeps typed at 79 or less, so the closing zero below lands at index 81 at
    // most; the buffer must hold at least 82 bytes.
    if ((int)typed >= KEPTBYTES || (int)typed >= fetexteditlimit)
        return;
    char trial[sizeof e->textbuffer + 1];
    memcpy(trial, e->textbuffer, typed);
    trial[typed] = (char)c;
    trial[typed + 1] = 0;
    // The width is measured in the selected font, so the element's own must be selected first. The
    // caret is not part of the measured text.
    FEDRAW_SelectFont(e->fontnumber);
    if (textpixels(trial) >= e->width)
        return;
    // The new character takes the caret's place and the caret moves on by one: "AB_" with C
    // becomes "ABC_".
    e->textbuffer[typed] = (char)c;
    e->textbuffer[typed + 1] = CARET;
    e->textbuffer[typed + 2] = 0;
    e->dirty = 1;
}

void FESCREEN_SetTextEditLimit(int n)
{
    // Larger limits are cut to 78 characters, so 79 and 100 both give 78. A limit of 0 or less
    // refuses every character.
    fetexteditlimit = n >= 79 ? 78 : n;
}

FELAYOUTSTRUCT *FESCREEN_GetEditElement(void)
{
    return feediting;
}

// ---------------------------------------------------------------------------
// Change callbacks with the element's new value.

// One per element of the pool, grown as callbacks are set: a layout may
// hold any number of elements.
static std::vector<FECHANGEFUNC> changecallbacks;

static int poolindex(const FELAYOUTSTRUCT *e)
{
    // Elements outside the pool, null among them, have no index and so cannot have a change
    // callback.
    if (felayoutpool == nullptr || e < felayoutpool || e >= felayoutpool + felayoutcount)
        return -1;
    return (int)(e - felayoutpool);
}

static void callchange(FELAYOUTSTRUCT *e)
{
    // Stands in e->change for the real callback, which it finds by the element's place in the pool
    // and calls with the current state as the value.
    int i = poolindex(e);
    if (i >= 0 && (size_t)i < changecallbacks.size() && changecallbacks[(size_t)i] != nullptr)
        changecallbacks[(size_t)i](e, e->state);
}

void FELAYOUT_SetChangeCallback(FELAYOUTSTRUCT *e, FECHANGEFUNC callback)
{
    int i = poolindex(e);
    if (i < 0)
        return;
    // Grown to the whole pool at once; poolindex has already shown that i is below felayoutcount,
    // so the entry exists afterwards. Earlier callbacks are kept and new entries are null.
    if ((size_t)i >= changecallbacks.size())
        changecallbacks.resize((size_t)felayoutcount);
    changecallbacks[(size_t)i] = callback;
    e->change = callback != nullptr ? callchange : nullptr;
}

// ---------------------------------------------------------------------------
// Option cyclers and radio groups.

static void showchoice(FEOPTIONCYCLESTRUCT *o)
{
    // Choices are counted from the minimum: with minimum 2, value 3 shows choices[1]. A value
    // beyond the choices leaves the text unchanged.
    int i = o->value - o->minimum;
    if (o->text != nullptr && i >= 0 && i < FECYCLE_CHOICES)
        FELAYOUT_SetText(o->text, o->choices[i]);
}

void FESCREEN_InitOptionCyclers(FEOPTIONCYCLESTRUCT *table, int n)
{
    for (int i = 0; i < n; i++) {
        // The buttons keep a pointer to this entry and the entry keeps one to its text element, so
        // the table must live as long as the layout, and a newly loaded layout needs this call
        // again.
        FEOPTIONCYCLESTRUCT *o = &table[i];
        FELAYOUTSTRUCT *left = FELAYOUT_FindElement(felayoutroot, o->leftname);
        FELAYOUTSTRUCT *right = FELAYOUT_FindElement(felayoutroot, o->rightname);
        if (left != nullptr) {
            left->activate = FESCREEN_OptionPrev;
            left->userdata = o;
        }
        if (right != nullptr) {
            right->activate = FESCREEN_OptionNext;
            right->userdata = o;
        }
        o->text = FELAYOUT_FindElement(felayoutroot, o->textname);
        showchoice(o);
    }
}

static void step(FELAYOUTSTRUCT *button, int by)
{
    FEOPTIONCYCLESTRUCT *o = button != nullptr ? (FEOPTIONCYCLESTRUCT *)button->userdata : nullptr;
    if (o == nullptr)
        return;
    int v = o->value + by;
    // The value stops at either end rather than wrapping, and a refused step makes no sound.
    if (v < o->minimum || v > o->maximum)
        return;
    o->value = v;
    FESCREEN_Sound(FESOUND_CHANGE);
    showchoice(o);
}

void FESCREEN_OptionPrev(FELAYOUTSTRUCT *button)
{
    step(button, -1);
}

void FESCREEN_OptionNext(FELAYOUTSTRUCT *button)
{
    step(button, 1);
}

void FESCREEN_SetOptionCycler(FEOPTIONCYCLESTRUCT *o, int v)
{
    // Unlike a click, setting the value from code is silent; one out of range is ignored.
    if (o == nullptr || v < o->minimum || v > o->maximum)
        return;
    o->value = v;
    showchoice(o);
}

void FESCREEN_ShowRadioGroup(FERADIOGROUPSTRUCT *g)
{
    for (int i = 0; i < g->count && i < FERADIO_BUTTONS; i++) {
        FELAYOUTSTRUCT *b = g->buttons[i];
        if (b == nullptr)
            continue;
        // The state is set directly because FESCREEN_ShowFrame does not touch a latched button
        // that is pressed, and the old choice would never come out.
        FESCREEN_SetButtonState(b, g->values[i] == g->chosen ? FEBUTTON_PRESSED : FEBUTTON_NORMAL);
    }
}

void FESCREEN_InitRadioGroup(FERADIOGROUPSTRUCT *g)
{
    for (int i = 0; i < g->count && i < FERADIO_BUTTONS; i++) {
        FELAYOUTSTRUCT *b = FELAYOUT_FindElement(felayoutroot, g->names[i]);
        g->buttons[i] = b;
        if (b == nullptr)
            continue;
        // The group must outlive these buttons, which reach it through userdata. A name not found
        // leaves a null entry that the other radio calls pass over.
        b->latch = 1;
        b->activate = FESCREEN_RadioButtonHit;
        b->userdata = g;
    }
    FESCREEN_ShowRadioGroup(g);
}

void FESCREEN_RadioButtonHit(FELAYOUTSTRUCT *button)
{
    FERADIOGROUPSTRUCT *g = button != nullptr ? (FERADIOGROUPSTRUCT *)button->userdata : nullptr;
    if (g == nullptr)
        return;
    // The choice is stored before the group is shown again, since the pictures are worked out from
    // it.
    for (int i = 0; i < g->count && i < FERADIO_BUTTONS; i++)
        if (g->buttons[i] == button)
            g->chosen = g->values[i];
    FESCREEN_Sound(FESOUND_CONFIRM);
    FESCREEN_ShowRadioGroup(g);
}

// ---------------------------------------------------------------------------
// The option bar: active while the pointer is over it and no overlay holds
// the focus, else dimmed.

static void setbuttons(FELAYOUTSTRUCT *first, int s, int groups)
{
    for (FELAYOUTSTRUCT *c = first; c != nullptr; c = c->next) {
        // Hidden buttons are skipped because setting a state would also make them visible.
        if (c->state < 0)
            continue;
        if (c->kind == FEKIND_BUTTON && c->state != s)
            FESCREEN_SetButtonState(c, s);
        else if (groups && c->kind == FEKIND_GROUP)
            setbuttons(c->child, s, 0);
    }
}

void FESCREEN_SetOptionGroup(int s)
{
    FELAYOUTSTRUCT *bar = FELAYOUT_OptionBar();
    if (bar == nullptr)
        return;
    bar->state = (int16_t)s;
    // State 2 is the active bar; any other value dims its buttons. Those inside groups follow only
    // when feoptionsecondlevel is set.
    setbuttons(bar->child, s == 2 ? FEBUTTON_NORMAL : FEBUTTON_DISABLED, feoptionsecondlevel);
}

void FESCREEN_UpdateOptionGroup(int x, int y)
{
    FELAYOUTSTRUCT *bar = FELAYOUT_OptionBar();
    if (bar == nullptr || bar->state < 0)
        return;
    int inside = x >= FEOPTIONBAR_LEFT && x <= FEOPTIONBAR_RIGHT && y >= FEOPTIONBAR_TOP && y <= FEOPTIONBAR_BOTTOM;
    int wanted = inside && fefocusroot == felayoutroot ? 2 : 3;
    // Acting only on a change keeps the buttons' own highlights, which setting the group anew
    // would turn back to normal.
    if (bar->state != wanted)
        FESCREEN_SetOptionGroup(wanted);
}

// ---------------------------------------------------------------------------
// Dragging.

void FESCREEN_StartDrag(FELAYOUTSTRUCT *e, int minx, int miny, int maxx, int maxy, FEDRAGFUNC move)
{
    if (e == nullptr)
        return;
    // A minx of -1 leaves the pointer's range as it is.
    if (minx != -1)
        setmouserange(minx, miny, maxx, maxy);
    dragged = e;
    // The element keeps its distance from the pointer instead of jumping to it: at x 100 with the
    // pointer at 110 the offset is -10, so a pointer at 130 puts it at 120.
    dragdx = e->x - feinput.x;
    dragdy = e->y - feinput.y;
    dragmove = move;
}

FELAYOUTSTRUCT *FESCREEN_GetDragElement(void)
{
    return dragged;
}

void FESCREEN_CancelDrag(void)
{
    if (dragged == nullptr)
        return;
    // The element stays where it was last moved, and the callback is not told.
    dragged = nullptr;
    dragmove = nullptr;
    setmouserange(0, 0, screenwidth, screenheight);
}

// One frame of a drag; 1 while the element is still dragged.
int FESCREEN_DragStep(void)
{
    if (dragged == nullptr)
        return 0;
    int32_t buttons = pollmouse();
    int x = pointerstate.x.load(), y = pointerstate.y.load();
    feinput.x = x;
    feinput.y = y;
    // Any button held keeps the drag going. The callback gets 0 for each actual move, and 1 once
    // on release.
    if (buttons != 0) {
        int nx = x + dragdx, ny = y + dragdy;
        if (nx != dragged->x || ny != dragged->y) {
            FELAYOUT_InvalidateElement(dragged);
            FESCREEN_MoveElement(dragged, nx - dragged->x, ny - dragged->y);
            dragged->dirty = 1;
            if (dragmove != nullptr)
                dragmove(dragged, 0);
        }
        return 1;
    }
    FELAYOUTSTRUCT *e = dragged;
    // Cleared before the last callback, so FESCREEN_GetDragElement already gives null inside it.
    // The element stays at the place of the last move; the pointer's position on release is not
    // applied.
    dragged = nullptr;
    if (dragmove != nullptr)
        dragmove(e, 1);
    setmouserange(0, 0, screenwidth, screenheight);
    return 0;
}

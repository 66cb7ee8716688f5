// The front-end input record: once per frame the controller word of the
// first slot that reports a button (with hold and repeat counting), the
// pointer position and a debounced click of pointer button 1.
#include <cstring>

#include "game/fe/fe.h"
#include "game/match/control.h"
#include "lib/sys/key.h"
#include "lib/sys/mouse.h"
#include "lib/sys/timer.h"

FEINPUTSTRUCT feinput;

// The directions and the two buttons that step lists: their events come
// once per press, every other button repeats while held.
enum : uint32_t { STEPBUTTONS = 16 | 32 | 64 | 128 | 256 | 2048 };

static uint32_t lastword; // the controller word of the previous poll
static int32_t holdcount;   // ticks a button has been held, up to the hold time
static int32_t repeatcount; // ticks since the last repeated event

void FEINPUT_Init(FEINPUTSTRUCT *input)
{
    memset(input, 0, sizeof *input);
    input->pointer = initmouse();
    initkey();
    input->dropheld = 1;
    input->x = input->previousx = 160;
    input->y = input->previousy = 120;
    input->clickx = input->clicky = -1;
    input->activecontroller = -1;
    input->lasttick = (int32_t)getticks();
    lastword = 0;
    holdcount = repeatcount = 0;
}

uint32_t FEINPUT_PollController(FEINPUTSTRUCT *, int slot)
{
    return JOY_ReadController(slot, 0);
}

uint32_t FEINPUT_SingleButton(uint32_t word)
{
    return word != 0 && word < (1u << 14) && (word & (word - 1)) == 0 ? word : 0;
}

uint32_t FEINPUT_PollAll(FEINPUTSTRUCT *input)
{
    uint32_t word = 0;
    for (int slot = 0; slot < FEINPUT_SLOTS; slot++) {
        word = FEINPUT_PollController(input, slot);
        if (word != 0) {
            input->activecontroller = slot;
            break;
        }
    }
    // The library latches a press until it is read, so a click that went
    // down and up between two polls is still seen here once.
    int32_t buttons = pollmouse();
    input->previousx = input->x;
    input->previousy = input->y;
    input->x = pointerstate.x.load();
    input->y = pointerstate.y.load();

    int32_t now = (int32_t)getticks();
    int down = (buttons & POINTER_LEFT) != 0;
    if (down && !input->pressstate) {
        input->pressstate = 1;
        input->clickregistered = 0;
    } else if (input->pressstate && !input->clickregistered) {
        // The click is registered on the poll after the press, released or
        // not, and must be taken in that frame.
        input->clickregistered = 1;
        input->clickpending = 1;
        input->clickx = input->x;
        input->clicky = input->y;
        input->clickrepeatdue = now + FEINPUT_REPEATTICKS;
    } else if (buttons == 0) {
        input->pressstate = 0;
        input->clickpending = 0;
    } else if (down && now > input->clickrepeatdue && input->clickrepeat) {
        input->pressstate = 0; // a new press starts on the next poll
        input->clickpending = 0;
    } else {
        input->clickpending = 0;
    }
    return word;
}

void FEINPUT_Poll(FEINPUTSTRUCT *input)
{
    input->event = 0;
    input->activecontroller = -1;
    input->previousword = (int32_t)lastword;
    uint32_t previous = lastword;

    uint32_t word = FEINPUT_PollAll(input);
    lastword = word;
    if ((word & STEPBUTTONS) || word == 0)
        holdcount = 0;
    if (word != 0) {
        if (word & STEPBUTTONS) {
            if (!(previous & STEPBUTTONS))
                input->event = (int32_t)FEINPUT_SingleButton(word);
            repeatcount = 7;
        } else if (repeatcount > 6 || previous == 0) {
            input->event = (int32_t)FEINPUT_SingleButton(word);
            repeatcount = 0;
        } else if (holdcount <= 15) {
            holdcount += input->tickdelta;
        } else {
            repeatcount += input->tickdelta;
        }
    }
    // A held button gives its event once, when it goes down.
    if (input->dropheld && input->event != 0 && (uint32_t)input->event == previous)
        input->event = 0;

    int32_t now = (int32_t)getticks();
    input->tickdelta = now - input->lasttick;
    input->lasttick = now;
    input->tickstotal += input->tickdelta;
}

int FEINPUT_TakeClick(FEINPUTSTRUCT *input, int *x, int *y)
{
    if (!input->pointer)
        return 0;
    if (!input->clickpending) {
        *x = *y = -1;
        return 0;
    }
    *x = input->clickx;
    *y = input->clicky;
    input->clickx = input->clicky = -1;
    input->clickpending = 0;
    return 1;
}

void FEINPUT_ResetTimers(FEINPUTSTRUCT *input)
{
    input->tickdelta = 0;
    input->tickstotal = 0;
    input->event = 0;
    input->lasttick = (int32_t)getticks();
    flushkeys();
}

uint32_t FEINPUT_GetEvent(const FEINPUTSTRUCT *input)
{
    return (uint32_t)input->event;
}

void FEINPUT_SetEvent(FEINPUTSTRUCT *input, int32_t event)
{
    input->event = event;
}

void FEINPUT_ClearEvent(FEINPUTSTRUCT *input)
{
    input->event = 0;
    input->clickpending = 0;
    input->clickx = input->clicky = -1;
}

int FEINPUT_PointInRect(int px, int py, int x, int y, int w, int h)
{
    return px > x && px < x + w && py > y && py < y + h;
}

int FEINPUT_ClickInRect(const FEINPUTSTRUCT *input, int x, int y, int w, int h)
{
    return input->pressstate && FEINPUT_PointInRect(input->x, input->y, x, y, w, h);
}

int FEINPUT_PointerInRect(const FEINPUTSTRUCT *input, int x, int y, int w, int h)
{
    return input->pointer && FEINPUT_PointInRect(input->x, input->y, x, y, w, h);
}

int FEINPUT_PointerMoved(const FEINPUTSTRUCT *input)
{
    return input->x != input->previousx || input->y != input->previousy;
}

// Joysticks: the platform's devices read into optional outputs, and the
// digital state word of simple polling.
#include "lib/sys/joy.h"

#include <cstring>

#include "platform/joystick.h"

// Zero until initjoysticks runs, so until then each read is refused. It holds what the platform
// offered at that moment and does not follow later changes; an id below it may still have no
// device behind it.
int joystickcount;
int joysticksinitialised;

int initjoysticks(int ignored)
{
    (void)ignored;
    joysticksinitialised = 1;
    joystickcount = platjoycount();
    for (int id = 0; id < joystickcount; id++) {
        PLATJOYCAPSSTRUCT caps; // read, as the driver expects to be asked, and not kept
        platjoycaps(id, &caps);
    }
    return joystickcount;
}

// Turns each non-null output into a request flag, reads once, and copies out only after the read
// succeeded, so a failure leaves the caller's variables as they were.
int readjoystick(int id, uint32_t *buttons, uint32_t *x, uint32_t *y, uint32_t *z, uint32_t *r, uint32_t *u,
                 uint32_t *v, uint32_t *pov)
{
    if (id < 0 || id >= joystickcount)
        return 0;
    // These two flags go with each read. With all outputs null they are the whole request, and the
    // call only tells whether the device answers.
    uint32_t flags = JOYREAD_CENTERED | JOYREAD_DEADZONE;
    if (buttons != nullptr) flags |= JOYREAD_BUTTONS;
    if (x != nullptr) flags |= JOYREAD_X;
    if (y != nullptr) flags |= JOYREAD_Y;
    if (z != nullptr) flags |= JOYREAD_Z;
    if (r != nullptr) flags |= JOYREAD_R;
    if (u != nullptr) flags |= JOYREAD_U;
    if (v != nullptr) flags |= JOYREAD_V;
    if (pov != nullptr) flags |= JOYREAD_POV;
    PLATJOYPOSSTRUCT position{};
    if (!platjoyread(id, flags, &position))
        return 0;
    if (buttons != nullptr) *buttons = position.buttons;
    if (x != nullptr) *x = position.x;
    if (y != nullptr) *y = position.y;
    if (z != nullptr) *z = position.z;
    if (r != nullptr) *r = position.r;
    if (u != nullptr) *u = position.u;
    if (v != nullptr) *v = position.v;
    if (pov != nullptr) *pov = position.pov;
    return 1;
}

int joystickinfo(int id, char *name, int *buttons, int *caps)
{
    if (id < 0 || id >= joystickcount)
        return 0;
    PLATJOYCAPSSTRUCT c;
    // Both the capabilities and a trial read must succeed before an output is written.
    if (!platjoycaps(id, &c) ||
        !readjoystick(id, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
        return 0;
    if (name != nullptr) {
        // The user's own name for the device, else its product name.
        const char *source = c.oemname[0] != 0 ? c.oemname : c.product;
        // The search for the end stops at the size of the chosen field, so a name that fills it
        // without a terminator is not read past.
        size_t limit = c.oemname[0] != 0 ? sizeof c.oemname : sizeof c.product;
        size_t n = strnlen(source, limit);
        // Leaves the last of the caller's JOYNAME_MAX bytes for the terminator: at most 255
        // characters are copied.
        if (n > JOYNAME_MAX - 1)
            n = JOYNAME_MAX - 1;
        memcpy(name, source, n);
        name[n] = 0;
    }
    if (buttons != nullptr)
        *buttons = c.buttons;
    if (caps != nullptr) {
        int bits = 0;
        // X and Y have no capability flag here; an axis whose minimum equals its maximum cannot
        // move and is not reported.
        if (c.xmin != c.xmax) bits |= JOYINFO_X;
        if (c.ymin != c.ymax) bits |= JOYINFO_Y;
        if (c.caps & JOYCAPS_HASZ) bits |= JOYINFO_Z;
        if (c.caps & JOYCAPS_HASR) bits |= JOYINFO_R;
        if (c.caps & JOYCAPS_HASU) bits |= JOYINFO_U;
        if (c.caps & JOYCAPS_HASV) bits |= JOYINFO_V;
        if (c.caps & JOYCAPS_HASPOV) bits |= JOYINFO_POV;
        *caps = bits;
    }
    return 1;
}

// Buttons 1 to 10 in the state word; buttons 5 and 8 share a bit.
static const uint32_t joybuttonbits[10] = {0x10, 0x40, 0x20, 0x80, 0x100, 0x200, 0x400, 0x100, 0x8000, 0x10000};

// Returns 0 both for a device that cannot be read and for a centred stick with no button down;
// callers that must tell them apart use readjoystick.
uint32_t joystate(int id)
{
    uint32_t buttons, x, y;
    if (!readjoystick(id, &buttons, &x, &y, nullptr, nullptr, nullptr, nullptr, nullptr))
        return 0;
    uint32_t state = 0;
    for (int b = 0; b < 10; b++)
        if (buttons & (1u << b))
            state |= joybuttonbits[b];
    // Both comparisons are strict, so 0x6000 to 0xA000 inclusive is the neutral zone, and 0xA001
    // is the first value that counts as right.
    if (x > 0xA000)
        state |= JOYSTATE_RIGHT;
    if (x < 0x6000)
        state |= JOYSTATE_LEFT;
    if (y > 0xA000)
        state |= JOYSTATE_DOWN;
    if (y < 0x6000)
        state |= JOYSTATE_UP;
    return state;
}

uint32_t joystate0(void)
{
    return joystate(0);
}

// The first two devices in the layout of the PC game port's status byte.
uint32_t joystickports(uint32_t *x0, uint32_t *y0, uint32_t *x1, uint32_t *y1)
{
    // Device 0 gives bits 0 and 1 plus 0x300, device 1 bits 2 and 3 plus 0xC00. With buttons 3 and
    // 2 the status is 0x303 | 0xC08 = 0xF0B. The variable buttons has a value only after a
    // successful read, so it is used only inside the branches.
    uint32_t status = 0, buttons;
    if (readjoystick(0, &buttons, x0, y0, nullptr, nullptr, nullptr, nullptr, nullptr))
        status |= (buttons & 3) | 0x300;
    if (readjoystick(1, &buttons, x1, y1, nullptr, nullptr, nullptr, nullptr, nullptr))
        status |= ((buttons & 3) << 2) | 0xC00;
    return status;
}

uint32_t joystickportsnoxy(void)
{
    return joystickports(nullptr, nullptr, nullptr, nullptr);
}

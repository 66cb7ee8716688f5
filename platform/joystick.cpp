// The null backend's joysticks: a table of virtual devices.
#include "platform/joystick.h"

#include <cstring>
#include <mutex>

struct JOYDEVICESTRUCT {
    int plugged;
    PLATJOYCAPSSTRUCT caps;
    PLATJOYPOSSTRUCT position;
};

// The lock guards the fields below it, and each function takes it for its whole body. The count is
// how many ids are offered, not how many devices are plugged in.
struct JOYTABLESTRUCT {
    std::mutex lock;
    int count = 0;
    int reads = 0;
    JOYDEVICESTRUCT devices[PLATJOY_MAX];
};

// Built at first use, which the language makes safe between threads, and never deleted, so a
// thread still running at exit finds the lock and devices intact.
static JOYTABLESTRUCT &table()
{
    static JOYTABLESTRUCT *t = new JOYTABLESTRUCT{};
    return *t;
}

static const PLATJOYPOSSTRUCT centred = {32768, 32768, 32768, 32768, 32768, 32768, 0, 0xFFFF};

int platjoycount(void)
{
    JOYTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    return t.count;
}

int platjoycaps(int id, PLATJOYCAPSSTRUCT *caps)
{
    JOYTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    // A plugged device is still refused when its id is at or above the count. On refusal the
    // caller's struct stays as it was.
    if (id < 0 || id >= t.count || !t.devices[id].plugged)
        return 0;
    *caps = t.devices[id].caps;
    return 1;
}

int platjoyread(int id, uint32_t flags, PLATJOYPOSSTRUCT *position)
{
    JOYTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    // Counted before the id is checked, so a refused read counts too.
    t.reads++;
    if (id < 0 || id >= t.count || !t.devices[id].plugged)
        return 0;
    const PLATJOYPOSSTRUCT &p = t.devices[id].position;
    // Flags of 0x81 copy x and the buttons and leave the other six fields alone.
    if (flags & JOYREAD_X) position->x = p.x;
    if (flags & JOYREAD_Y) position->y = p.y;
    if (flags & JOYREAD_Z) position->z = p.z;
    if (flags & JOYREAD_R) position->r = p.r;
    if (flags & JOYREAD_U) position->u = p.u;
    if (flags & JOYREAD_V) position->v = p.v;
    if (flags & JOYREAD_BUTTONS) position->buttons = p.buttons;
    if (flags & JOYREAD_POV) position->pov = p.pov;
    return 1;
}

void platnulljoycount(int count)
{
    JOYTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    // Clamps, so -3 gives 0 and 20 gives 16. The devices are not touched: lowering the count hides
    // them, raising it shows them again.
    t.count = count < 0 ? 0 : count > PLATJOY_MAX ? PLATJOY_MAX : count;
}

void platnulljoyplug(int id, const char *product, int buttons, uint32_t caps)
{
    if (id < 0 || id >= PLATJOY_MAX)
        return;
    JOYTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    JOYDEVICESTRUCT &d = t.devices[id];
    // Wipes what the slot held, the OEM name included, so platnulljoyoemname must come after this
    // call.
    d = JOYDEVICESTRUCT{};
    d.plugged = 1;
    // Copies at most 31 bytes; the wipe above left the last one zero, which ends a longer name.
    strncpy(d.caps.product, product != nullptr ? product : "", PLATJOY_NAME - 1);
    d.caps.xmin = d.caps.ymin = 0;
    d.caps.xmax = d.caps.ymax = 65535;
    d.caps.buttons = buttons;
    d.caps.caps = caps;
    d.position = centred;
    // The count only grows here: plugging id 3 into an empty table makes it 4, with ids 0 to 2
    // offered but not plugged in.
    if (t.count <= id)
        t.count = id + 1;
}

void platnulljoyoemname(int id, const char *name)
{
    if (id < 0 || id >= PLATJOY_MAX)
        return;
    JOYTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    strncpy(t.devices[id].caps.oemname, name != nullptr ? name : "", PLATJOY_OEMNAME - 1);
}

void platnulljoyunplug(int id)
{
    if (id < 0 || id >= PLATJOY_MAX)
        return;
    JOYTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    // The count stays, so other devices keep their ids.
    t.devices[id].plugged = 0;
}

void platnulljoyset(int id, const PLATJOYPOSSTRUCT *position)
{
    if (id < 0 || id >= PLATJOY_MAX)
        return;
    JOYTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    t.devices[id].position = *position;
}

void platnulljoymove(int id, uint32_t x, uint32_t y, uint32_t buttons)
{
    if (id < 0 || id >= PLATJOY_MAX)
        return;
    JOYTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    // The other axes and the hat keep their values.
    t.devices[id].position.x = x;
    t.devices[id].position.y = y;
    t.devices[id].position.buttons = buttons;
}

int platnulljoyreads(void)
{
    JOYTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    return t.reads;
}

void platnulljoyreset(void)
{
    JOYTABLESTRUCT &t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    t.count = 0;
    t.reads = 0;
    for (auto &d : t.devices)
        d = JOYDEVICESTRUCT{};
}

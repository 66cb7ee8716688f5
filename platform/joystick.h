// Joysticks as the platform offers them: a number of device ids, and for
// each plugged-in device its capabilities and its current position. The
// null backend keeps a table of virtual devices that tests and the input
// script set; none is plugged in at load.
#ifndef PLATFORM_JOYSTICK_H
#define PLATFORM_JOYSTICK_H

#include <cstdint>

enum { PLATJOY_MAX = 16, PLATJOY_NAME = 32, PLATJOY_OEMNAME = 256 };

// Capability bits.
enum { JOYCAPS_HASZ = 0x01, JOYCAPS_HASR = 0x02, JOYCAPS_HASU = 0x04, JOYCAPS_HASV = 0x08, JOYCAPS_HASPOV = 0x10 };

struct PLATJOYCAPSSTRUCT {
    char product[PLATJOY_NAME]; // the product name
    char oemname[PLATJOY_OEMNAME]; // the name the user's configuration gives it, empty when none
    uint32_t xmin, xmax, ymin, ymax;
    int buttons;
    uint32_t caps;
};

// What a read asks for.
enum {
    JOYREAD_X = 0x01, JOYREAD_Y = 0x02, JOYREAD_Z = 0x04, JOYREAD_R = 0x08, JOYREAD_U = 0x10,
    JOYREAD_V = 0x20, JOYREAD_POV = 0x40, JOYREAD_BUTTONS = 0x80,
    JOYREAD_CENTERED = 0x400, JOYREAD_DEADZONE = 0x800,
};

struct PLATJOYPOSSTRUCT {
    uint32_t x, y, z, r, u, v; // 0..65535, centre 32768
    uint32_t buttons;          // bit n: button n + 1
    uint32_t pov;              // hundredths of a degree, 0xFFFF centred
};

int platjoycount(void);
// 1 and the capabilities, or 0 for an id out of range or a device that is
// not plugged in.
int platjoycaps(int id, PLATJOYCAPSSTRUCT *caps);
// 1 and the fields asked for (others untouched), or 0 as above.
int platjoyread(int id, uint32_t flags, PLATJOYPOSSTRUCT *position);

// The null backend's devices.
void platnulljoycount(int count);     // ids offered, 0..16
void platnulljoyplug(int id, const char *product, int buttons, uint32_t caps);
void platnulljoyoemname(int id, const char *name);
void platnulljoyunplug(int id);
void platnulljoyset(int id, const PLATJOYPOSSTRUCT *position);
void platnulljoymove(int id, uint32_t x, uint32_t y, uint32_t buttons);
int platnulljoyreads(void);           // reads asked for so far
void platnulljoyreset(void);

#endif

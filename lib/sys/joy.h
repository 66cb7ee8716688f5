// Joysticks and gamepads: the device count, one device's axes, buttons and
// hat, its display name and capabilities, and a digital state word of four
// directions and ten buttons for simple polling.
#ifndef LIB_SYS_JOY_H
#define LIB_SYS_JOY_H

#include <cstdint>

enum { JOYNAME_MAX = 256 };

// The state word.
enum {
    JOYSTATE_UP = 0x1, JOYSTATE_DOWN = 0x2, JOYSTATE_RIGHT = 0x4, JOYSTATE_LEFT = 0x8,
};
// Capability bits of joystickinfo.
enum {
    JOYINFO_X = 0x01, JOYINFO_Y = 0x02, JOYINFO_Z = 0x04, JOYINFO_R = 0x08,
    JOYINFO_U = 0x10, JOYINFO_V = 0x20, JOYINFO_POV = 0x40,
};

extern int joystickcount;       // ids run 0 .. count - 1
extern int joysticksinitialised;

int initjoysticks(int ignored);
// Every output may be null and is then not asked for. 1, or 0 for an id
// out of range or a device that cannot be read (outputs untouched).
int readjoystick(int id, uint32_t *buttons, uint32_t *x, uint32_t *y, uint32_t *z, uint32_t *r,
                 uint32_t *u, uint32_t *v, uint32_t *pov);
// name takes up to JOYNAME_MAX bytes.
int joystickinfo(int id, char *name, int *buttons, int *caps);
uint32_t joystate(int id);
uint32_t joystate0(void);
uint32_t joystickports(uint32_t *x0, uint32_t *y0, uint32_t *x1, uint32_t *y1);
uint32_t joystickportsnoxy(void);

#endif

// The game's controllers: the keyboard as controller 0 and the first three
// usable joysticks as controllers 1-3, each read into the game's 16-bit
// button word and classed into a device type by its buttons. A keyboard
// that has no slot of its own joins a joystick's word.
#include <cstring>

#include "game/present/present.h"
#include "game/match/control.h"
#include "game/records/gamestate.h"
#include "game/records/link.h"
#include "lib/cmn/mem.h"
#include "lib/sys/joy.h"
#include "lib/sys/key.h"

namespace {

// One joystick's state record.
struct JOYSTATESTRUCT {
    uint32_t flags;         // bit 0 usable; bits 2-5 the button count (at most 10)
    char name[JOYNAME_MAX];
    uint16_t raw;           // directions in bits 0-3, buttons 1-10 in bits 4-13
};
// Its calibration record.
struct JOYCALIBSTRUCT {
    uint32_t minimum[2];    // axis 1 and axis 2
    uint32_t maximum[2];
    uint32_t last[2];       // the last position read
    uint32_t centre[2];
    uint32_t deadzone[2];
    uint32_t buttonmask;    // bit j: button j + 1 exists
};

enum { JOY_USABLE = 0x1, JOY_COUNTSHIFT = 2, JOY_COUNTMASK = 0x3C };

// The "JSTICKS" block: all state records, then all calibration records.
struct JOYSTRUCT {
    JOYSTATESTRUCT *state;
    JOYCALIBSTRUCT *calib;
    int reported;           // joysticks the library reports
    int usable;             // of them usable
    int map[3];             // controller 1-3 -> joystick index, in the order found
    int enumerated;
    int textentry;
    int merge;              // the keyboard counts for a joystick-driven slot
    int keyboardoff;
    int shortmenus;
    int controllermap[8];
};
JOYSTRUCT joys = {nullptr, nullptr, 0, 0, {-1, -1, -1}, 0, 0, 1, 0, 1, {}};

// Scan codes of the keys the game reads.
enum {
    KEY_ENTER = 0x1C, KEY_ESC = 0x01, KEY_UP = 0x48, KEY_DOWN = 0x50, KEY_LEFT = 0x4B, KEY_RIGHT = 0x4D,
    KEY_DELETE = 0x53, KEY_TAB = 0x0F, KEY_LCTRL = 0x1D, KEY_1 = 0x02, KEY_2 = 0x03, KEY_3 = 0x04, KEY_4 = 0x05,
    KEY_S = 0x1F, KEY_A = 0x1E, KEY_D = 0x20, KEY_W = 0x11, KEY_RSHIFT = 0x36, KEY_LSHIFT = 0x2A, KEY_LALT = 0x38,
};

struct KEYBITSSTRUCT {
    uint8_t scan;
    uint16_t bits;
};

// In the game; while text is typed only the first nine count.
const KEYBITSSTRUCT ingamekeys[20] = {
    {KEY_ENTER, 0x10},  {KEY_ESC, 0x80},    {KEY_UP, 0x1},      {KEY_DOWN, 0x2},    {KEY_LEFT, 0x8},
    {KEY_RIGHT, 0x4},   {KEY_DELETE, 0x100}, {KEY_TAB, 0x20},   {KEY_LCTRL, 0x800}, {KEY_1, 0x200},
    {KEY_2, 0x400},     {KEY_3, 0x1000},    {KEY_4, 0x2000},    {KEY_S, 0x800},     {KEY_A, 0x10},
    {KEY_D, 0x40},      {KEY_W, 0x20},      {KEY_RSHIFT, 0x10}, {KEY_LSHIFT, 0x10}, {KEY_LALT, 0x40},
};
enum { TEXTENTRYKEYS = 9 };

// In the menus the first held key wins. The short menus read 15 entries
// (the second left Ctrl is always shadowed by the first), the full ones 20.
const KEYBITSSTRUCT menukeys[20] = {
    {KEY_ENTER, 0x80}, {KEY_ESC, 0x100},    {KEY_UP, 0x1},       {KEY_DOWN, 0x2},     {KEY_LEFT, 0x8},
    {KEY_RIGHT, 0x4},  {KEY_LCTRL, 0x800},  {KEY_1, 0x200},      {KEY_2, 0x400},      {KEY_3, 0x1000},
    {KEY_4, 0x2000},   {KEY_LSHIFT, 0x800}, {KEY_RSHIFT, 0x800}, {KEY_LALT, 0x20},    {KEY_LCTRL, 0x40},
    {KEY_TAB, 0x10},   {KEY_1, 0x200},      {KEY_2, 0x400},      {KEY_3, 0x1000},     {KEY_4, 0x2000},
};
enum { SHORTMENUKEYS = 15, FULLMENUKEYS = 20 };

bool joylinkplay(void)
{
    return gamestate.linkplay != 0;
}

int buttoncount(int index)
{
    return static_cast<int>((joys.state[index].flags & JOY_COUNTMASK) >> JOY_COUNTSHIFT);
}

// The joystick of controller n (1-3), -1 when there is none to read.
int joystickof(int n)
{
    if (n < 1 || n > 3 || n > joys.usable || joys.state == nullptr)
        return -1;
    int index = joys.map[n - 1];
    if (index < 0 || index >= joys.reported || !(joys.state[index].flags & JOY_USABLE))
        return -1;
    return index;
}

// Position into the calibration record and buttons into the raw word; a
// device that cannot be read is no longer usable.
bool readdevice(int index)
{
    JOYSTATESTRUCT &s = joys.state[index];
    JOYCALIBSTRUCT &c = joys.calib[index];
    uint32_t buttons = 0, x = 0, y = 0;
    if (!readjoystick(index, &buttons, &x, &y, nullptr, nullptr, nullptr, nullptr, nullptr)) {
        s.flags &= ~static_cast<uint32_t>(JOY_USABLE);
        s.raw = 0;
        return false;
    }
    c.last[0] = x;
    c.last[1] = y;
    uint16_t raw = static_cast<uint16_t>((buttons & c.buttonmask) << 4);
    // Each axis has a low and a high quarter; between them no direction.
    static const uint16_t lowbit[2] = {BUTTON_LEFT, BUTTON_UP}, highbit[2] = {BUTTON_RIGHT, BUTTON_DOWN};
    for (int axis = 0; axis < 2; axis++) {
        uint32_t sum = c.minimum[axis] + c.maximum[axis];
        if (2 * c.deadzone[axis] >= c.maximum[axis] - c.minimum[axis])
            continue;
        if (c.last[axis] <= sum >> 2)
            raw |= lowbit[axis];
        else if (c.last[axis] > (sum >> 2) + (sum >> 1))
            raw |= highbit[axis];
    }
    s.raw = raw;
    return true;
}

bool held(int raw, int button)
{
    return (raw >> (3 + button) & 1) != 0;
}

// The game's word of a joystick's raw word, by device type.
int mapbuttons(int raw, int type, int ingame)
{
    int word = raw & BUTTON_DIRECTIONS;
    struct MAPSTRUCT {
        int button;
        int bits;
    };
    static const MAPSTRUCT game4[] = {{1, 0x10},  {2, 0x800},  {3, 0x40},   {4, 0x20},  {5, 0x200},
                                      {6, 0x400}, {7, 0x1000}, {8, 0x2000}, {9, 0x100}, {10, 0x80}};
    static const MAPSTRUCT game1[] = {{1, 0x10},  {2, 0x40},   {3, 0x800},  {4, 0x20},
                                      {5, 0x200}, {6, 0x400},  {7, 0x1000}, {8, 0x2000}};
    static const MAPSTRUCT game2[] = {{1, 0x10}, {2, 0x20}, {3, 0x800}, {4, 0x40}};
    static const MAPSTRUCT menu4[] = {{1, 0x100}, {3, 0x80}, {2, 0x800}};
    static const MAPSTRUCT menu1[] = {{1, 0x800}, {2, 0x80}, {3, 0x40}, {4, 0x100}};
    static const MAPSTRUCT menu2[] = {{1, 0x100}, {4, 0x80}, {3, 0x800}};
    const MAPSTRUCT *map = nullptr;
    int count = 0;
    if (type == JOYDEVICE_PAD2) {
        bool both = held(raw, 1) && held(raw, 2);
        if (ingame)
            return word | (both ? 0x40 : (held(raw, 1) ? 0x10 : 0) | (held(raw, 2) ? 0x20 : 0));
        return word | (both ? 0x20 : (held(raw, 1) ? 0x10 : 0) | (held(raw, 2) ? 0x800 : 0));
    }
    // The full menus add a third button of the 4-7 button pads and a second
    // of the 10-button pads.
    int extra = joys.shortmenus ? 0 : 1;
    switch (type) {
    case JOYDEVICE_PAD10:
        map = ingame ? game4 : menu4;
        count = ingame ? 10 : 2 + extra;
        break;
    case JOYDEVICE_PAD8:
        map = ingame ? game1 : menu1;
        count = ingame ? 8 : 4;
        break;
    case JOYDEVICE_PAD4:
        map = ingame ? game2 : menu2;
        count = ingame ? 4 : 2 + extra;
        break;
    default:
        return word;
    }
    for (int i = 0; i < count; i++)
        if (held(raw, map[i].button))
            word |= map[i].bits;
    return word;
}

// The controller whose word the keyboard joins in the game, 0 when it
// joins none (then it is controller 0's alone).
int keyboardjoins(void)
{
    const uint8_t *side = gamestate.play.b + PLAY_CONTROLSIDE;
    if (joys.textentry && (joys.merge || joylinkplay())) {
        // The chat is typed into the pause menu owner's controller.
        int owner = PAUSEMENU_GetOwnerSlot();
        CONTROLSLOTSTRUCT *slot = CONTROL_Slot(owner);
        return slot != nullptr ? static_cast<int>(slot->deviceword & 0xF) : 0;
    }
    if (side[0] != CONTROLSIDE_NONE)
        return 0;
    if (!joylinkplay()) {
        if (side[1] != CONTROLSIDE_NONE)
            return 1;
        for (int n = 2; n <= 3; n++)
            if (side[n] != CONTROLSIDE_NONE)
                return n;
        return 1;
    }
    if (LINK_GetRole())
        return side[1] != CONTROLSIDE_NONE && side[1] != side[0] ? 1 : 0;
    for (int n = 2; n <= 3; n++)
        if (side[n] != CONTROLSIDE_NONE && CONTROL_DevicePresent(n))
            return n;
    return 0;
}

} // namespace

int JOY_KeyboardSlot(void)
{
    return keyboardjoins();
}

int JOY_Enumerate(void)
{
    if (joys.enumerated)
        return joys.reported;
    int n = initjoysticks(0);
    joys.enumerated = 1;
    joys.reported = 0;
    joys.usable = 0;
    JOY_ResetControllerMap();
    if (n <= 0)
        return 0;
    int32_t bytes = n * static_cast<int32_t>(sizeof(JOYSTATESTRUCT) + sizeof(JOYCALIBSTRUCT));
    uint8_t *block = static_cast<uint8_t *>(reservememadr("JSTICKS", bytes, 0));
    if (block == nullptr)
        return 0;
    memset(block, 0, bytes);
    joys.state = reinterpret_cast<JOYSTATESTRUCT *>(block);
    joys.calib = reinterpret_cast<JOYCALIBSTRUCT *>(block + n * sizeof(JOYSTATESTRUCT));
    joys.reported = n;
    for (int i = 0; i < n; i++) {
        JOYSTATESTRUCT &s = joys.state[i];
        JOYCALIBSTRUCT &c = joys.calib[i];
        int buttons = 0, caps = 0;
        char name[JOYNAME_MAX] = {};
        // Two buttons and both axes at least, and a device that reads.
        if (!joystickinfo(i, name, &buttons, &caps) || buttons < 2 ||
            (caps & (JOYINFO_X | JOYINFO_Y)) != (JOYINFO_X | JOYINFO_Y))
            continue;
        int count = buttons < JOY_MAXBUTTONS ? buttons : JOY_MAXBUTTONS;
        memcpy(s.name, name, sizeof s.name);
        s.name[JOYNAME_MAX - 1] = 0;
        for (int axis = 0; axis < 2; axis++) {
            c.minimum[axis] = 0;
            c.maximum[axis] = 0xFFFF;
            c.centre[axis] = 0x7FFF;
            c.deadzone[axis] = 0x3FFF;
        }
        c.buttonmask = (1u << count) - 1;
        s.flags = JOY_USABLE | static_cast<uint32_t>(count) << JOY_COUNTSHIFT;
        if (!readdevice(i))
            continue;
        if (joys.usable < 3)
            joys.map[joys.usable] = i;
        joys.usable++;
    }
    return n;
}

void JOY_Forget(void)
{
    if (joys.state != nullptr)
        freememadr(joys.state);
    joys = JOYSTRUCT{nullptr, nullptr, 0, 0, {-1, -1, -1}, 0, 0, 1, 0, 1, {}};
}

int JOY_DeviceType(int n)
{
    if (n == 0)
        return JOYDEVICE_KEYBOARD;
    int index = joystickof(n);
    if (index < 0)
        return JOYDEVICE_KEYBOARD;
    int count = buttoncount(index);
    return count <= 3 ? JOYDEVICE_PAD2 : count <= 7 ? JOYDEVICE_PAD4 : count <= 9 ? JOYDEVICE_PAD8 : JOYDEVICE_PAD10;
}

int JOY_DeviceCount(void)
{
    return joys.usable + 1;
}

int JOY_IsPresent(int n)
{
    if (n == 0)
        return 1;
    if (joystickof(n) < 0)
        return 0;
    return !joylinkplay() || (n <= 1 && LINK_IsLocalSlot(n));
}

int JOY_ReadKeyboard(int ingame, int buttons)
{
    if (joys.keyboardoff)
        return 0;
    int word = 0;
    if (ingame) {
        int keys = joys.textentry ? TEXTENTRYKEYS : 20;
        for (int i = 0; i < keys; i++)
            if (keystatelatched(ingamekeys[i].scan))
                word |= ingamekeys[i].bits;
        if (!joys.merge && buttons != 0)
            word &= ~BUTTON_DIRECTIONS;
        // A small pad has no third and fourth action button: the keys of
        // those press its own two.
        if (buttons >= 1 && buttons <= 3) {
            if (word & 0x40)
                word = (word & ~0x40) | 0x20;
            if (word & 0x800)
                word = (word & ~0x800) | 0x10;
        }
        return word;
    }
    int keys = joys.shortmenus ? SHORTMENUKEYS : FULLMENUKEYS;
    for (int i = 0; i < keys; i++)
        if (keystate(menukeys[i].scan))
            return menukeys[i].bits;
    return 0;
}

uint32_t JOY_ReadController(int n, int ingame)
{
    if (n < 0 || n > 3 || (joylinkplay() && n > 1))
        return 0;
    int joined = ingame ? keyboardjoins() : 0;
    if (n == 0) {
        // With the merge off (the pause menu's controllers page) the keyboard
        // also stays its own controller's, so that it moves its own icon even
        // from the middle column, where it otherwise feeds another slot.
        bool alone = gamestate.play.b[PLAY_CONTROLSIDE] != CONTROLSIDE_NONE || joined == 0 || joylinkplay() ||
                     !joys.merge;
        return alone ? static_cast<uint32_t>(JOY_ReadKeyboard(ingame, 0)) : 0;
    }
    int index = joystickof(n);
    int word = 0;
    if (index >= 0 && readdevice(index))
        word = mapbuttons(joys.state[index].raw, JOY_DeviceType(n), ingame);
    if (n == joined)
        word |= JOY_ReadKeyboard(ingame, index >= 0 ? buttoncount(index) : 0);
    return static_cast<uint32_t>(word);
}

void JOY_PollAll(void)
{
    if (!joys.enumerated)
        return;
    for (int i = 0; i < joys.reported; i++)
        if (joys.state[i].flags & JOY_USABLE)
            readdevice(i);
}

void JOY_BeginTextEntry(void)
{
    joys.textentry = 1;
}

void JOY_EndTextEntry(void)
{
    joys.textentry = 0;
}

void JOY_SetKeyboardMerge(int on)
{
    joys.merge = on;
}

void JOY_EnableKeyboard(void)
{
    joys.keyboardoff = 0;
}

void JOY_DisableKeyboard(void)
{
    joys.keyboardoff = 1;
}

void JOY_ResetControllerMap(void)
{
    for (int n = 0; n < 8; n++)
        joys.controllermap[n] = n;
}

void JOY_MapController(int n)
{
    if (n >= 0 && n < 8)
        joys.controllermap[n] = n;
}

void JOY_SetShortMenus(void)
{
    joys.shortmenus = 1;
}

void JOY_SetFullMenus(void)
{
    joys.shortmenus = 0;
}

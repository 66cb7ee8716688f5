// The platform keyboard and mouse: key and pointer events become window
// messages for the foreground window, after the keyboard hook.
#include "platform/input.h"

#include <mutex>

#include "platform/window.h"

// The keyboard's state, by virtual key; the pointer's, in the foreground
// window's coordinates.
struct INPUTSTATESTRUCT {
    // Guards every field below. It is not recursive, so nothing may call back into this file's
    // functions while holding it.
    std::mutex lock;
    // 1 while held. Shift, Control and Alt have three entries each: left, right, and the plain
    // key, which is down while either side is.
    uint8_t down[256];
    // 0 or 1, flipped only for Caps Lock, Num Lock and Scroll Lock.
    uint8_t toggled[256];
    int keyboardtype = 4;
    int keyboardsubtype = 0;
    PLATKEYHOOK hook = nullptr;
    int mousex = 0, mousey = 0, mousebuttons = 0;
};

static INPUTSTATESTRUCT &input()
{
    // Allocated once and never deleted, so a thread still making events while the program exits
    // finds a live mutex. The empty braces zero the two key arrays, which have no initialisers of
    // their own.
    static INPUTSTATESTRUCT *state = new INPUTSTATESTRUCT{};
    return *state;
}

// The virtual keys of scan codes 0..0x58 without the extended flag (the US
// layout); the keypad's digits are looked up by Num Lock apart.
static const uint8_t plainkeys[0x59] = {
    0, VKEY_ESCAPE, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 0xBD, 0xBB, VKEY_BACK, VKEY_TAB,
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 0xDB, 0xDD, VKEY_RETURN, VKEY_CONTROL, 'A', 'S',
    'D', 'F', 'G', 'H', 'J', 'K', 'L', 0xBA, 0xDE, 0xC0, VKEY_SHIFT, 0xDC, 'Z', 'X', 'C', 'V',
    'B', 'N', 'M', 0xBC, 0xBE, 0xBF, VKEY_SHIFT, VKEY_MULTIPLY, VKEY_MENU, VKEY_SPACE, VKEY_CAPITAL,
    VKEY_F1, VKEY_F1 + 1, VKEY_F1 + 2, VKEY_F1 + 3, VKEY_F1 + 4,
    VKEY_F1 + 5, VKEY_F1 + 6, VKEY_F1 + 7, VKEY_F1 + 8, VKEY_F10, VKEY_NUMLOCK, VKEY_SCROLL,
    VKEY_HOME, VKEY_UP, VKEY_PRIOR, VKEY_SUBTRACT, VKEY_LEFT, 0x0C, VKEY_RIGHT, VKEY_ADD,
    VKEY_END, VKEY_DOWN, VKEY_NEXT, VKEY_INSERT, VKEY_DELETE, 0, 0, 0, VKEY_F11, VKEY_F12,
};

// The keypad (scans 0x47..0x53) while Num Lock is on.
static const uint8_t padkeys[13] = {
    VKEY_NUMPAD0 + 7, VKEY_NUMPAD0 + 8, VKEY_NUMPAD0 + 9, VKEY_SUBTRACT,
    VKEY_NUMPAD0 + 4, VKEY_NUMPAD0 + 5, VKEY_NUMPAD0 + 6, VKEY_ADD,
    VKEY_NUMPAD0 + 1, VKEY_NUMPAD0 + 2, VKEY_NUMPAD0 + 3, VKEY_NUMPAD0, VKEY_DECIMAL,
};

static int scantovkey(int scan, int extended, int numlock)
{
    // Extended keys reuse the scan codes of plain ones, so they are settled first and never depend
    // on Num Lock: 0x48 is Up here, but the keypad's 8 below when Num Lock is on.
    if (extended) {
        switch (scan) {
        case 0x1C: return VKEY_RETURN;
        case 0x1D: return VKEY_CONTROL;
        case 0x35: return VKEY_DIVIDE;
        case 0x37: return VKEY_SNAPSHOT;
        case 0x38: return VKEY_MENU;
        case 0x45: return VKEY_NUMLOCK;
        case 0x47: return VKEY_HOME;
        case 0x48: return VKEY_UP;
        case 0x49: return VKEY_PRIOR;
        case 0x4B: return VKEY_LEFT;
        case 0x4D: return VKEY_RIGHT;
        case 0x4F: return VKEY_END;
        case 0x50: return VKEY_DOWN;
        case 0x51: return VKEY_NEXT;
        case 0x52: return VKEY_INSERT;
        case 0x53: return VKEY_DELETE;
        case 0x5B: return VKEY_LWIN;
        case 0x5C: return VKEY_RWIN;
        case 0x5D: return VKEY_APPS;
        default: return 0;
        }
    }
    if (scan < 0 || scan >= (int)sizeof plainkeys)
        return 0;
    // Scan 0x47 gives padkeys[0], the keypad's 7, with Num Lock on; with it off the same scan
    // falls through to plainkeys and gives Home.
    if (numlock && scan >= 0x47 && scan <= 0x53)
        return padkeys[scan - 0x47];
    return plainkeys[scan];
}

int platscantovkey(int scan, int extended)
{
    INPUTSTATESTRUCT &s = input();
    std::lock_guard<std::mutex> hold(s.lock);
    return scantovkey(scan, extended, s.toggled[VKEY_NUMLOCK]);
}

intptr_t keymessagelong(int repeat, int scan, int extended, int alt, int wasdown, int up)
{
    // Built unsigned so that bit 31 can be set without signed overflow. The first press of
    // extended Up (scan 0x48) gives 0x01480001, and its release 0xC1480001.
    uint32_t value = (uint32_t)(repeat & 0xFFFF) | (uint32_t)(scan & 0xFF) << 16 | (uint32_t)(extended & 1) << 24 |
                     (uint32_t)(alt & 1) << 29 | (uint32_t)(wasdown & 1) << 30 | (uint32_t)(up & 1) << 31;
    return (intptr_t)value;
}

// The left and right keys of a pair share the plain virtual key.
static void setdown(INPUTSTATESTRUCT &s, int vkey, int scan, int extended, int down)
{
    s.down[vkey] = (uint8_t)down;
    // Only the right Shift has scan 0x36, while the right Control and Alt share their left twin's
    // scan and differ by the extended flag.
    if (vkey == VKEY_SHIFT)
        s.down[scan == 0x36 ? VKEY_RSHIFT : VKEY_LSHIFT] = (uint8_t)down;
    else if (vkey == VKEY_CONTROL)
        s.down[extended ? VKEY_RCONTROL : VKEY_LCONTROL] = (uint8_t)down;
    else if (vkey == VKEY_MENU)
        s.down[extended ? VKEY_RMENU : VKEY_LMENU] = (uint8_t)down;
    // The plain entry was just set from this one event; now it is recomputed from both sides. With
    // both Shifts held, releasing the right one leaves VKEY_SHIFT down because the left entry is
    // still 1.
    if (vkey == VKEY_SHIFT)
        s.down[VKEY_SHIFT] = s.down[VKEY_LSHIFT] | s.down[VKEY_RSHIFT];
    else if (vkey == VKEY_CONTROL)
        s.down[VKEY_CONTROL] = s.down[VKEY_LCONTROL] | s.down[VKEY_RCONTROL];
    else if (vkey == VKEY_MENU)
        s.down[VKEY_MENU] = s.down[VKEY_LMENU] | s.down[VKEY_RMENU];
}

// The US layout's characters: plain and with Shift, for scans 0..0x39.
static const char plainchars[] = "\0\x1b" "1234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./\0*\0 ";
static const char shiftchars[] = "\0\x1b" "!@#$%^&*()_+\b\tQWERTYUIOP{}\r\0ASDFGHJKL:\"~\0|ZXCVBNM<>?\0*\0 ";
// 58 scans plus the literal's closing zero. A character dropped from either table would shift all
// later scans, and this stops the build.
static_assert(sizeof plainchars == 0x3A + 1 && sizeof shiftchars == 0x3A + 1, "scans 0..0x39");

// The character a key makes as the keyboard stands now (lock held).
static int keychar(INPUTSTATESTRUCT &s, int scan, int extended)
{
    if (extended)
        return scan == 0x1C ? '\r' : scan == 0x35 ? '/' : 0;
    // The keypad is handled before the Alt and Control tests, so those do not affect its
    // characters. Minus and plus come out whatever Num Lock says, digits and the point only while
    // it is on.
    if (scan >= 0x47 && scan <= 0x53) {
        static const char pad[] = "789-456+1230.";
        char c = pad[scan - 0x47];
        return (s.toggled[VKEY_NUMLOCK] || c == '-' || c == '+') ? c : 0;
    }
    if (scan <= 0 || scan > 0x39 || s.down[VKEY_MENU])
        return 0;
    int shift = s.down[VKEY_SHIFT];
    int c = (unsigned char)plainchars[scan];
    if (c >= 'a' && c <= 'z') {
        // Control with a letter makes the control characters 1 to 26, so Control+C is 3, whatever
        // Shift and Caps Lock say.
        if (s.down[VKEY_CONTROL])
            return c - 'a' + 1;
        // Shift and Caps Lock cancel each other. The exclusive or needs both values to be 0 or 1,
        // so platkeyevent must be given 1, not just any non-zero value, for a press.
        if (shift ^ s.toggled[VKEY_CAPITAL])
            c = c - 'a' + 'A';
        return c;
    }
    if (s.down[VKEY_CONTROL])
        return 0;
    return shift ? (unsigned char)shiftchars[scan] : c;
}

void platkeyevent(int scan, int extended, int down, int repeat)
{
    INPUTSTATESTRUCT &s = input();
    int vkey;
    intptr_t param;
    PLATKEYHOOK hook;
    int alt;
    uint32_t character = 0;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        vkey = scantovkey(scan, extended, s.toggled[VKEY_NUMLOCK]);
        int wasdown = vkey != 0 ? s.down[vkey] : 0;
        if (vkey != 0) {
            // Only the first press flips the toggle; auto-repeat arrives with wasdown set and must
            // not flip it again. This has to come before setdown, which overwrites the state.
            if (down && !wasdown &&
                (vkey == VKEY_CAPITAL || vkey == VKEY_NUMLOCK || vkey == VKEY_SCROLL))
                s.toggled[vkey] ^= 1;
            setdown(s, vkey, scan, extended, down);
        }
        // Read after the update, so pressing Alt itself counts as Alt held, and releasing the last
        // Alt does not.
        alt = s.down[VKEY_MENU];
        if (down)
            character = (uint32_t)keychar(s, scan, extended);
        param = keymessagelong(repeat < 1 ? 1 : repeat, scan, extended, alt, wasdown, !down);
        hook = s.hook;
    }
    // Called with the lock released, so the hook may query the keyboard without deadlocking.
    // Swallowing a key stops only its message: the state above has already changed.
    if (hook != nullptr && hook(HOOK_ACTION, (uintptr_t)vkey, param) != 0)
        return;
    PLATHWND window = platforegroundwindow();
    if (window == 0)
        return;
    uint32_t message;
    if (alt || vkey == VKEY_F10)
        message = down ? MSG_SYSKEYDOWN : MSG_SYSKEYUP;
    else
        message = down ? MSG_KEYDOWN : MSG_KEYUP;
    platpostkeymessage(window, message, (uintptr_t)vkey, param, character);
}

void platmouseevent(int x, int y, int buttons)
{
    INPUTSTATESTRUCT &s = input();
    int oldx, oldy, oldbuttons, word;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        oldx = s.mousex;
        oldy = s.mousey;
        oldbuttons = s.mousebuttons;
        // Recorded even when there is no foreground window, so a change made then is not reported
        // later.
        s.mousex = x;
        s.mousey = y;
        s.mousebuttons = buttons;
        word = ((buttons & 1) ? MK_LBUTTON : 0) | ((buttons & 2) ? MK_RBUTTON : 0) |
               ((buttons & 4) ? MK_MBUTTON : 0) | (s.down[VKEY_SHIFT] ? MK_SHIFT : 0) |
               (s.down[VKEY_CONTROL] ? MK_CONTROL : 0);
    }
    PLATHWND window = platforegroundwindow();
    if (window == 0)
        return;
    int sx = x, sy = y;
    if (platclienttoscreen(window, &sx, &sy))
        platsetcursorpos(sx, sy);
    // Each coordinate keeps its low 16 bits, y above x: (-1, 5) packs as 0x0005FFFF.
    intptr_t param = (intptr_t)(((uint32_t)y & 0xFFFF) << 16 | ((uint32_t)x & 0xFFFF));
    // The move is posted before the buttons, so a click at a new place follows the pointer there.
    if (x != oldx || y != oldy)
        platpostmessage(window, MSG_MOUSEMOVE, (uintptr_t)word, param);
    static const uint32_t downs[3] = {MSG_LBUTTONDOWN, MSG_RBUTTONDOWN, MSG_MBUTTONDOWN};
    static const uint32_t ups[3] = {MSG_LBUTTONUP, MSG_RBUTTONUP, MSG_MBUTTONUP};
    for (int b = 0; b < 3; b++) {
        int bit = 1 << b;
        // Going from buttons 1 to 2 posts left up, then right down; both carry the word for the
        // new state.
        if ((buttons & bit) != (oldbuttons & bit))
            platpostmessage(window, (buttons & bit) ? downs[b] : ups[b], (uintptr_t)word, param);
    }
}

int platgetkeystate(int vkey)
{
    INPUTSTATESTRUCT &s = input();
    std::lock_guard<std::mutex> hold(s.lock);
    // Keeps the index inside the 256-entry arrays.
    vkey &= 0xFF;
    return (s.down[vkey] ? 0x8000 : 0) | (s.toggled[vkey] ? 1 : 0);
}

int platgetasynckeystate(int vkey)
{
    INPUTSTATESTRUCT &s = input();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.down[vkey & 0xFF] ? 0x8000 : 0;
}

void platpresslockkey(int vkey)
{
    INPUTSTATESTRUCT &s = input();
    std::lock_guard<std::mutex> hold(s.lock);
    // Only the toggle changes; the key is never marked as down.
    if (vkey == VKEY_CAPITAL || vkey == VKEY_NUMLOCK || vkey == VKEY_SCROLL)
        s.toggled[vkey] ^= 1;
}

int platkeyboardtype(int which)
{
    INPUTSTATESTRUCT &s = input();
    std::lock_guard<std::mutex> hold(s.lock);
    switch (which) {
    case 0: return s.keyboardtype;
    case 1: return s.keyboardsubtype;
    case 2: return 12;
    default: return 0;
    }
}

uintptr_t platsetkeyhook(PLATKEYHOOK hook)
{
    INPUTSTATESTRUCT &s = input();
    std::lock_guard<std::mutex> hold(s.lock);
    // There is room for one hook. A second is refused and the first stays; the handle is always 1.
    if (s.hook != nullptr || hook == nullptr)
        return 0;
    s.hook = hook;
    return 1;
}

int platremovekeyhook(uintptr_t handle)
{
    INPUTSTATESTRUCT &s = input();
    std::lock_guard<std::mutex> hold(s.lock);
    if (handle != 1 || s.hook == nullptr)
        return 0;
    // Does not wait for a call in progress: platkeyevent copies the pointer under the lock and may
    // still call the hook just after this returns.
    s.hook = nullptr;
    return 1;
}

intptr_t platcallnexthook(int code, uintptr_t vkey, intptr_t param)
{
    (void)code, (void)vkey, (void)param;
    return 0; // no other hook is chained
}

void platnullkeyboardtype(int type, int subtype)
{
    INPUTSTATESTRUCT &s = input();
    std::lock_guard<std::mutex> hold(s.lock);
    s.keyboardtype = type;
    s.keyboardsubtype = subtype;
}

void platnullinputreset(void)
{
    INPUTSTATESTRUCT &s = input();
    std::lock_guard<std::mutex> hold(s.lock);
    // Fields are reset one by one because the mutex, held here, cannot be assigned. The values
    // must match the initialisers in INPUTSTATESTRUCT.
    for (int i = 0; i < 256; i++)
        s.down[i] = s.toggled[i] = 0;
    s.keyboardtype = 4;
    s.keyboardsubtype = 0;
    s.hook = nullptr;
    s.mousex = s.mousey = s.mousebuttons = 0;
}

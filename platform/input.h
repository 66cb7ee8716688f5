// Keyboard and mouse as the platform delivers them: key and pointer events
// become window messages for the foreground window (platform/window.h),
// after the keyboard hook has seen the keys. Events come from the backend,
// from tests, or from an input script (LB_INPUT) played on the platform
// clock. The keyboard's own state (keys down, the lock keys' toggles, the
// keyboard type) is kept here.
#ifndef PLATFORM_INPUT_H
#define PLATFORM_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Virtual keys: what a key means, whatever its place on the keyboard.
enum {
    VKEY_BACK = 0x08, VKEY_TAB = 0x09, VKEY_RETURN = 0x0D,
    VKEY_SHIFT = 0x10, VKEY_CONTROL = 0x11, VKEY_MENU = 0x12, VKEY_PAUSE = 0x13, VKEY_CAPITAL = 0x14,
    VKEY_ESCAPE = 0x1B, VKEY_SPACE = 0x20,
    VKEY_PRIOR = 0x21, VKEY_NEXT = 0x22, VKEY_END = 0x23, VKEY_HOME = 0x24,
    VKEY_LEFT = 0x25, VKEY_UP = 0x26, VKEY_RIGHT = 0x27, VKEY_DOWN = 0x28,
    VKEY_SNAPSHOT = 0x2C, VKEY_INSERT = 0x2D, VKEY_DELETE = 0x2E,
    VKEY_LWIN = 0x5B, VKEY_RWIN = 0x5C, VKEY_APPS = 0x5D,
    VKEY_NUMPAD0 = 0x60, // to VKEY_NUMPAD0 + 9
    VKEY_MULTIPLY = 0x6A, VKEY_ADD = 0x6B, VKEY_SUBTRACT = 0x6D, VKEY_DECIMAL = 0x6E, VKEY_DIVIDE = 0x6F,
    VKEY_F1 = 0x70, VKEY_F10 = 0x79, VKEY_F11 = 0x7A, VKEY_F12 = 0x7B,
    VKEY_NUMLOCK = 0x90, VKEY_SCROLL = 0x91,
    VKEY_LSHIFT = 0xA0, VKEY_RSHIFT = 0xA1, VKEY_LCONTROL = 0xA2, VKEY_RCONTROL = 0xA3,
    VKEY_LMENU = 0xA4, VKEY_RMENU = 0xA5,
};

// The long parameter of a key message: repeat count in bits 0-15, scan code
// in 16-23, extended key in 24, Alt held in 29, the key was down before in
// 30, the key is going up in 31.
intptr_t keymessagelong(int repeat, int scan, int extended, int alt, int wasdown, int up);

// The virtual key of a scan code on this keyboard (the US layout), 0 when
// none. The keypad's digits follow Num Lock.
int platscantovkey(int scan, int extended);

// Events. A key event updates the keyboard's state, goes through the hook,
// and becomes MSG_KEYDOWN / MSG_KEYUP (MSG_SYS... while Alt is held) for
// the foreground window; with no foreground window it goes nowhere.
void platkeyevent(int scan, int extended, int down, int repeat);
// The pointer at (x, y) in the foreground window with buttons (bit 0 left,
// bit 1 right, bit 2 middle): a move message when it moved, a down or up
// message for each button that changed.
void platmouseevent(int x, int y, int buttons);

// Queries and requests of the program.
int platgetkeystate(int vkey);      // 0x8000 while down, | 1 while toggled on
int platgetasynckeystate(int vkey); // 0x8000 while down
// A simulated press and release of a lock key: its toggle flips. The null
// keyboard sends no messages for it.
void platpresslockkey(int vkey);
// 0 the type (4 the 101/102-key keyboard), 1 the subtype, 2 the number of
// function keys.
int platkeyboardtype(int which);

// The keyboard hook: sees every key event first, on the thread that made
// it. code 0 (HOOK_ACTION) with the virtual key and the long parameter of
// its message; a non-zero result swallows the key.
enum { HOOK_ACTION = 0 };
typedef intptr_t (*PLATKEYHOOK)(int code, uintptr_t vkey, intptr_t param);
uintptr_t platsetkeyhook(PLATKEYHOOK hook); // a handle, 0 when one is set already
int platremovekeyhook(uintptr_t handle);
intptr_t platcallnexthook(int code, uintptr_t vkey, intptr_t param);

// The null keyboard's settings, for tests.
void platnullkeyboardtype(int type, int subtype);
void platnullinputreset(void);

// The input script: a plain-text list of timed events (format at the top of
// platform/inputscript.cpp).
enum {
    SCRIPT_KEYDOWN, SCRIPT_KEYUP, SCRIPT_MOVE, SCRIPT_BUTTONS, SCRIPT_JOYSTICK, SCRIPT_JOY,
};
struct INPUTEVENTSTRUCT {
    uint32_t tick; // 1/100 s after the script started
    int kind;
    int a, b, c;   // scan, extended / x, y / buttons / joystick id, ...
    uint32_t d;    // joystick buttons
    std::string name;
};
struct INPUTSCRIPTSTRUCT {
    std::vector<INPUTEVENTSTRUCT> events; // in tick order
};
enum { INPUTSCRIPT_MAXTICK = 100000000 };
// The largest script file read. The longest scripts written for the game
// are some 110 KB; 16 MiB holds a command for every tick of hours of play.
// A file larger is no script and is refused by its size, unread.
enum { INPUTSCRIPT_MAXBYTES = 16 * 1024 * 1024 };
// 1 and the events, or 0 with "line N: reason" in error.
int parseinputscript(const char *text, size_t length, INPUTSCRIPTSTRUCT *script, std::string *error);

// Reads the script file at path: a plain file (no folder, pipe or device,
// which are refused unopened or unread) of at most INPUTSCRIPT_MAXBYTES.
// 1 and the events, or 0 with what is wrong in error ("IS A PIPE, NOT A
// FILE", "CANNOT BE READ (reason)", "IS TOO LARGE (...)", "line N: reason").
// The program's LB_INPUT and every other reader of a script read through it.
int platreadinputscript(const char *path, INPUTSCRIPTSTRUCT *script, std::string *error);

// Playing: a thread that sleeps on the platform clock until each event's
// tick and then makes the event. Start replaces a script already playing:
// 1, or 0 when no thread could be started for it (nothing plays).
int platinputscriptstart(const INPUTSCRIPTSTRUCT *script);
void platinputscriptstop(void);
int platinputscriptdone(void); // 1 when every event has been made
// Once the script is over (or when none plays), the milliseconds of
// listening time since: the time held does not count. 0 while a script
// plays; the first look without a script starts the count.
uint32_t platinputquietms(void);
// Input that reached the program past the script (a test driving a screen
// itself) restarts that count at the next look.
void platinputquietrestart(void);
// While held (1) the script's time stands still: its next event waits, and
// every event still to come is later by the time held. The program holds it
// while it asks for no input (starting up, playing a game nobody controls),
// so that a script's ticks count only the time it listens. A hold taken
// before a script starts counts from the script's start.
void platinputscripthold(int held);
// The frame gate, for a clock whose time runs on while the program works
// (the real one): while on, the script's time moves only with the
// program's frames, each frame by its length at most and by no more than
// the clock's time since the frame before. So a program that stalls
// (loading a screen, or a busy machine not running it) holds the script
// meanwhile: every event comes at least as many frames, and as much of the
// clock's time, after the one before as the script gives, never two clicks
// at once or a click during a load. Off, the clock times the script again
// from where the frames left it.
void platinputscriptframes(int on);
void platinputscriptframe(uint32_t ms);
// Reads and starts the script named by LB_INPUT, once per run: 1 started,
// 0 none named (or started before), -1 unreadable, bad or unplayable
// (reported on stderr; nothing plays).
int platinputscriptfromenv(void);

#endif

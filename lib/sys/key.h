// The keyboard: key messages from the window thread become 16-bit key
// codes as a PC BIOS gives them (a character key: its character, low byte;
// any other: its scan code, high byte) through a
// 32-entry key queue, with a key-state table by scan code, the waits that
// run the system tasks, hot keys, the lock keys and the keyboard hook that
// holds back the system's task-switching keys from the game.
#ifndef LIB_SYS_KEY_H
#define LIB_SYS_KEY_H

#include <atomic>
#include <cstdint>

#include "lib/sys/display.h"
#include "platform/window.h"

struct MUTEXSTRUCT;

enum {
    KEYQUEUE_MAX = 32,
    KEYSTATE_SIZE = 128,
    KEYLAYOUT_ROWS = 5,
    KEYLAYOUT_COLUMNS = 91, // scan codes 0..90
    HOTKEY_SLOTS = 64,
    HOTKEY_SPECIALS = 0x85, // high bytes 0..0x84
};

// The rows of the layout tables, in order.
enum { KEYROW_PLAIN, KEYROW_SHIFT, KEYROW_CAPS, KEYROW_CTRL, KEYROW_ALT };

// Scan codes the module looks at.
enum {
    SCAN_ESC = 1, SCAN_TAB = 15, SCAN_CTRL = 29, SCAN_LSHIFT = 42, SCAN_RSHIFT = 54,
    SCAN_ALT = 56, SCAN_CAPSLOCK = 58, SCAN_NUMLOCK = 0x45, SCAN_SCROLLLOCK = 0x46,
};

// 1 while the key with that scan code is down. Written by the window
// thread, read anywhere.
extern std::atomic<uint8_t> keystatetable[KEYSTATE_SIZE];

// The key queue.
struct KEYENTRYSTRUCT {
    uint8_t extended;
    uint8_t scan;
    uint16_t key; // 0: translated from the scan code when read
    uint8_t modifiers; // KEYMOD_* held when the key went down
};
enum { KEYMOD_SHIFT = 1, KEYMOD_CTRL = 2, KEYMOD_ALT = 4 };
struct KEYQUEUESTRUCT {
    KEYENTRYSTRUCT entries[KEYQUEUE_MAX];
    int read;    // the oldest entry
    int write;   // where the next goes
    int count;   // entries held
    int length;  // 1..32; 32 once the main window's class is registered
    MUTEXSTRUCT *mutex;
};
extern KEYQUEUESTRUCT keyqueue;

// Scan-code mode (1, what the game uses) or character mode (0).
extern std::atomic<int> keyscanmode;
// The library's Caps Lock, toggled by the key in scan-code mode.
extern std::atomic<int> capslockstate;
// 1 at load: Ctrl+Esc ends the program. The game switches it off.
extern std::atomic<int> userbreak;
// The scan code of the last key that went down.
extern std::atomic<int> lastscancode;

// The layout tables: below 0x80 a character, 0x80 and above a special key.
struct KEYLAYOUTSTRUCT {
    uint8_t rows[KEYLAYOUT_ROWS][KEYLAYOUT_COLUMNS];
};
extern const KEYLAYOUTSTRUCT keylayout;
extern const uint8_t japanesekeys[KEYSTATE_SIZE];
// The scan-code substitution in use: null, or the Japanese table.
extern std::atomic<const uint8_t *> keysubstitution;

typedef int (*KEYSOURCEFUNC)(void);
typedef void (*HOTKEYFUNC)(int key);
// The hook's callback: (modifier scan code, key); non-zero swallows it.
typedef int (*KEYHOOKFUNC)(int modifier, int key);

void initkey(void);
void keyboardcharmode(void);
void setkeysource(KEYSOURCEFUNC source);
int getkey(void);
int defaultkeysource(void);
int32_t getkeyevent(void);
int32_t peekkeyevent(void);
int getkeycode(void);
int peekkey(void);
void flushkeys(void);
int inkey(void);
int keyticks(void);
int waitkey(int ticks);
int keystate(int scan);
// keystate, or 1 once when the key went down since the last look: a key
// pressed and let go between two of a game's polls (a quick tap while a
// frame is drawn) still counts once. For one reader of the keys only.
int keystatelatched(int scan);
int keyscancode(int key);
int scantokey(int scan, int extended);
int keytranslate(uint32_t message, int vkey);
void queuekey(int key, int scan, int extended);
void setkeyqueuelength(int n);
void sethotkey(int key, HOTKEYFUNC handler);
void clearhotkey(int key);
int hotkeydispatch(int key);
void setlockkey(int which, int on);
void numlockon(void);
void numlockoff(void);
int isjapanesekeyboard(void);
void setkeyboardhook(int altkeys, KEYHOOKFUNC callback);
void removekeyboardhook(void);

// For the window thread: the queue's set-up when the class is registered,
// the key-state table's clearing, a new window's lock keys, the hook
// following activation, and the key handlers.
void initkeyqueue(void);
void clearkeystate(void);
void keywindowcreated(void);
void keyhookactivate(int active);
int lib_keydown(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);
int lib_keyup(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);
int lib_char(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *);

#endif

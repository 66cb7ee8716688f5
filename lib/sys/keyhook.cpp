// The lock keys, the Japanese keyboard's scan codes, and the keyboard hook:
// while the game is the active program, the keys that would switch tasks
// never reach it.
#include <mutex>

#include "lib/sys/key.h"
#include "lib/sys/win.h"
#include "platform/input.h"

static std::mutex hooklock;           // installing and removing
static uintptr_t hookhandle;          // the platform's hook, 0 when none
static std::atomic<int> hookwanted{0};
static std::atomic<int> hookaltkeys{0};
static std::atomic<KEYHOOKFUNC> hookcallback{nullptr};

void setlockkey(int which, int on)
{
    static const struct {
        int vkey;
    } locks[3] = {{VKEY_CAPITAL}, {VKEY_NUMLOCK}, {VKEY_SCROLL}};
    if (which < 0 || which > 2)
        return;
    int vkey = locks[which].vkey;
    if ((platgetkeystate(vkey) & 1) != (on != 0))
        platpresslockkey(vkey);
}

void numlockon(void)
{
    setlockkey(1, 1);
}

void numlockoff(void)
{
    setlockkey(1, 0);
}

int isjapanesekeyboard(void)
{
    int subtype = platkeyboardtype(1);
    if (platkeyboardtype(0) == 7 && subtype >= 0x0D01 && subtype <= 0x0D04) {
        keysubstitution.store(japanesekeys);
        return 1;
    }
    return 0;
}

// A new main window starts with the library's Caps Lock off, and the
// keyboard's lock keys off unless a Japanese keyboard is in use.
void keywindowcreated(void)
{
    capslockstate.store(0);
    if (keysubstitution.load() == nullptr) {
        setlockkey(0, 0);
        setlockkey(1, 0);
        setlockkey(2, 0);
    }
}

// Sees every key before the window does, on whatever thread the platform
// calls it from; it only reads flags.
static intptr_t hookprocedure(int code, uintptr_t vkey, intptr_t param)
{
    if (code == HOOK_ACTION && isappactive()) {
        int modifier = -1, key = 0;
        if (hookaltkeys.load() && ((param >> 29) & 1)) {
            if (vkey == VKEY_TAB)
                modifier = 0x38, key = 0x0F;
            else if (vkey == VKEY_ESCAPE)
                modifier = 0x38, key = 0x01;
        } else if (platgetasynckeystate(VKEY_CONTROL) & 0x8000) {
            if (vkey == VKEY_ESCAPE)
                modifier = 0x1D, key = 0x01;
        } else if (vkey == VKEY_LWIN || vkey == VKEY_RWIN || vkey == VKEY_APPS || vkey == VKEY_SNAPSHOT) {
            modifier = 0, key = (int)vkey;
        }
        if (modifier >= 0) {
            KEYHOOKFUNC callback = hookcallback.load();
            if (callback == nullptr || callback(modifier, key) != 0)
                return 1;
        }
    }
    return platcallnexthook(code, vkey, param);
}

void setkeyboardhook(int altkeys, KEYHOOKFUNC callback)
{
    hookaltkeys.store(altkeys);
    hookcallback.store(callback);
    std::lock_guard<std::mutex> hold(hooklock);
    if (hookhandle == 0)
        hookhandle = platsetkeyhook(hookprocedure);
    hookwanted.store(1);
}

void removekeyboardhook(void)
{
    if (!windisplay.fullscreen.load())
        return;
    std::lock_guard<std::mutex> hold(hooklock);
    if (hookhandle != 0)
        platremovekeyhook(hookhandle);
    hookhandle = 0;
    hookwanted.store(0);
}

// The window thread follows the application's activation with the hook.
void keyhookactivate(int active)
{
    std::lock_guard<std::mutex> hold(hooklock);
    if (!hookwanted.load())
        return;
    if (active && hookhandle == 0)
        hookhandle = platsetkeyhook(hookprocedure);
    else if (!active && hookhandle != 0) {
        platremovekeyhook(hookhandle);
        hookhandle = 0;
    }
}

// The keyboard: the key queue and key-state table that the window thread
// fills, the translation of scan codes into key codes through the layout
// tables, and the reads and waits of the program.
#include <cstdlib>

#include "lib/cmn/msg.h"
#include "lib/gfx/window.h"
#include "lib/sys/key.h"
#include "lib/sys/systask.h"
#include "lib/sys/threads.h"
#include "lib/sys/timer.h"
#include "lib/sys/win.h"
#include "platform/input.h"

enum { TRACE_KEY = 5 };

std::atomic<uint8_t> keystatetable[KEYSTATE_SIZE];
// The timer tick (plus one; 0 none) of each key's last key-down, taken by
// keystatelatched. A tap counts only while it is recent: one made long
// before (in the menus, before a game) is not a press in the game.
static std::atomic<uint32_t> keywentdown[KEYSTATE_SIZE];
enum { KEYTAP_TICKS = 25 }; // timer ticks, a quarter of a second
KEYQUEUESTRUCT keyqueue = {{}, 0, 0, 0, KEYQUEUE_MAX, nullptr};
std::atomic<int> keyscanmode{0};
std::atomic<int> capslockstate{0};
std::atomic<int> userbreak{1};
std::atomic<int> lastscancode{0};
std::atomic<const uint8_t *> keysubstitution{nullptr};

static std::atomic<KEYSOURCEFUNC> keysource{nullptr};

// The US layout: scan codes 0..90 across, and five rows down (no
// modifier, Shift, Caps Lock, Ctrl, Alt). Bytes from 0x80 up are special keys: its
// key code is the byte (less 0x80 from 0x90 up) times 256.
static constexpr KEYLAYOUTSTRUCT buildlayout()
{
    KEYLAYOUTSTRUCT t{};
    auto all = [&](int scan, uint8_t value) {
        for (auto &row : t.rows)
            row[scan] = value;
    };
    auto set = [&](int scan, uint8_t plain, uint8_t shift, uint8_t caps, uint8_t ctrl, uint8_t alt) {
        t.rows[KEYROW_PLAIN][scan] = plain;
        t.rows[KEYROW_SHIFT][scan] = shift;
        t.rows[KEYROW_CAPS][scan] = caps;
        t.rows[KEYROW_CTRL][scan] = ctrl;
        t.rows[KEYROW_ALT][scan] = alt;
    };
    all(1, 0x1B);
    all(14, 0x08);
    t.rows[KEYROW_CTRL][14] = 0x7F;
    all(28, 0x0D);
    all(57, 0x20);
    t.rows[KEYROW_PLAIN][55] = 0x2A;

    const char *digits = "1234567890-=";
    const char *shifted = "!@#$%^&*()_+";
    const uint8_t digitctrl[12] = {'!', 0x00, '#', '$', '%', 0x1E, '&', '*', '(', ')', 0x1F, 0xB3};
    for (int i = 0; i < 12; i++)
        set(2 + i, (uint8_t)digits[i], (uint8_t)shifted[i], (uint8_t)digits[i], digitctrl[i], (uint8_t)shifted[i]);

    set(15, 0x09, 0x8F, 0x8F, 0x09, 0x8F);

    const struct {
        int first;
        const char *letters;
    } letterrows[3] = {{16, "qwertyuiop"}, {30, "asdfghjkl"}, {44, "zxcvbnm"}};
    for (const auto &r : letterrows)
        for (int i = 0; r.letters[i] != 0; i++) {
            int scan = r.first + i;
            uint8_t c = (uint8_t)r.letters[i];
            uint8_t ctrl = scan == 50 ? 0xB2 : (uint8_t)(c - 'a' + 1);
            set(scan, c, (uint8_t)(c - 'a' + 'A'), (uint8_t)(c - 'a' + 'A'), ctrl, (uint8_t)(0x80 + scan));
        }

    const struct {
        int scan;
        uint8_t plain, shift, ctrl;
    } punctuation[6] = {
        {26, '[', '{', 0x1B}, {27, ']', '}', 0x1D}, {39, ';', ':', ';'},
        {40, '\'', '"', ','}, {41, '`', '~', '`'}, {43, '\\', '|', 0x1C},
    };
    for (const auto &p : punctuation)
        set(p.scan, p.plain, p.shift, p.plain, p.ctrl, p.shift);
    set(51, ',', '<', ',', '<', '<');
    set(52, '.', '>', '.', '>', '>');
    set(53, '/', '?', '/', '?', '?');

    for (int i = 0; i < 10; i++) {
        int alt = i < 8 ? 0xF8 + i : 0x80 + i - 8; // Alt+F9 and Alt+F10 are 0x8000 and 0x8100
        set(59 + i, (uint8_t)(0x80 + 59 + i), (uint8_t)(0xD4 + i), (uint8_t)(0xD4 + i), (uint8_t)(0xDE + i),
            (uint8_t)alt);
    }

    const uint8_t keypad[13] = {0xC7, 0xC8, 0xC9, '-', 0xCB, 0xCC, 0xCD, '+', 0xCF, 0xD0, 0xD1, 0xD2, 0xD3};
    for (int i = 0; i < 13; i++)
        all(71 + i, keypad[i]);

    set(87, 0x87, 0x89, 0x89, 0x8B, 0x8D);
    set(88, 0x88, 0x8A, 0x8A, 0x8C, 0x8E);
    return t;
}

const KEYLAYOUTSTRUCT keylayout = buildlayout();

// A Japanese keyboard's scan codes, mapped onto the ones the layout tables
// use.
const uint8_t japanesekeys[KEYSTATE_SIZE] = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 43, 14, 15,
    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 41, 26, 28, 30, 31, 32,
    33, 34, 35, 36, 37, 38, 39, 40, 27, 44, 45, 46, 47, 48, 49, 50,
    51, 52, 53, 0, 57, 0, 81, 73, 82, 83, 72, 75, 77, 80, 71, 79,
    74, 70, 71, 72, 73, 55, 75, 76, 77, 78, 79, 80, 81, 0, 82, 0,
    83, 0, 87, 88, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 0, 0, 0, 0,
    42, 58, 0, 56, 29, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

static int modifiersnow(void)
{
    int m = 0;
    if (keystatetable[SCAN_LSHIFT].load() || keystatetable[SCAN_RSHIFT].load())
        m |= KEYMOD_SHIFT;
    if (keystatetable[SCAN_CTRL].load())
        m |= KEYMOD_CTRL;
    if (keystatetable[SCAN_ALT].load())
        m |= KEYMOD_ALT;
    return m;
}

// The key code of a scan code with the given modifiers held.
static int translate(int scan, int modifiers)
{
    if (scan == SCAN_CAPSLOCK) {
        capslockstate.fetch_xor(1);
        return 0;
    }
    // Scan codes past the tables' 91 columns (keys a PC keyboard of the
    // tables' time did not have) make no key.
    if (scan < 0 || scan >= KEYLAYOUT_COLUMNS)
        return 0;
    int row;
    if (modifiers & KEYMOD_ALT) {
        row = KEYROW_ALT;
    } else if (modifiers & KEYMOD_CTRL) {
        if (scan == SCAN_ESC && userbreak.load())
            exit(0); // the user's break: the exit functions run
        row = KEYROW_CTRL;
    } else if (modifiers & KEYMOD_SHIFT) {
        row = KEYROW_SHIFT;
    } else if (capslockstate.load()) {
        row = KEYROW_CAPS;
    } else {
        row = KEYROW_PLAIN;
    }
    int b = keylayout.rows[row][scan];
    if (b < 0x80)
        return b;
    if (b >= 0x90)
        b &= 0x7F;
    return b << 8;
}

int scantokey(int scan, int extended)
{
    (void)extended;
    return translate(scan, modifiersnow());
}

int keytranslate(uint32_t message, int vkey)
{
    if (message != MSG_KEYDOWN && message != MSG_SYSKEYDOWN)
        return 0;
    switch (vkey) {
    case VKEY_PRIOR: return 0x4900;
    case VKEY_NEXT: return 0x5100;
    case VKEY_END: return 0x4F00;
    case VKEY_HOME: return 0x4700;
    case VKEY_LEFT: return 0x4B00;
    case VKEY_UP: return 0x4800;
    case VKEY_RIGHT: return 0x4D00;
    case VKEY_DOWN: return 0x5000;
    case VKEY_INSERT: return 0x5200;
    case VKEY_DELETE: return 0x5300;
    case VKEY_F11: return 0x8700;
    case VKEY_F12: return 0x8800;
    default: break;
    }
    static const int numpad[10] = {0x5200, 0x4F00, 0x5000, 0x5100, 0x4B00, 0x4C00, 0x4D00, 0x4700, 0x4800, 0x4900};
    if (vkey >= VKEY_NUMPAD0 && vkey <= VKEY_NUMPAD0 + 9)
        return numpad[vkey - VKEY_NUMPAD0];
    if (vkey >= VKEY_F1 && vkey <= VKEY_F10)
        return 0x3B00 + ((vkey - VKEY_F1) << 8);
    return 0;
}

int keyscancode(int key)
{
    int high = (key >> 8) & 0xFF;
    int wanted = high != 0 ? (high | 0x80) : (key & 0xFF);
    for (const auto &row : keylayout.rows)
        for (int scan = 0; scan < KEYLAYOUT_COLUMNS; scan++)
            if (row[scan] == wanted)
                return scan;
    return 0;
}

// ---------------------------------------------------------------- the queue

void initkeyqueue(void)
{
    keyqueue.mutex = getmutex();
    keyqueue.read = keyqueue.write = keyqueue.count = 0;
    keyqueue.length = KEYQUEUE_MAX;
}

static void queueentry(int key, int scan, int extended, int modifiers)
{
    if (keyqueue.mutex == nullptr)
        return; // no window has been opened: no key can have come
    entermutex(keyqueue.mutex);
    if (keyqueue.count == keyqueue.length) { // full: the oldest goes
        keyqueue.read = (keyqueue.read + 1) % keyqueue.length;
        keyqueue.count--;
    }
    keyqueue.entries[keyqueue.write] =
        KEYENTRYSTRUCT{(uint8_t)extended, (uint8_t)scan, (uint16_t)key, (uint8_t)modifiers};
    keyqueue.write = (keyqueue.write + 1) % keyqueue.length;
    keyqueue.count++;
    leavemutex(keyqueue.mutex);
}

void queuekey(int key, int scan, int extended)
{
    queueentry(key, scan, extended, modifiersnow());
}

void setkeyqueuelength(int n)
{
    if (n < 1)
        n = 1;
    if (n > KEYQUEUE_MAX)
        n = KEYQUEUE_MAX;
    if (keyqueue.mutex == nullptr) {
        keyqueue.length = n;
        return;
    }
    entermutex(keyqueue.mutex);
    keyqueue.length = n;
    keyqueue.read = keyqueue.write = keyqueue.count = 0;
    leavemutex(keyqueue.mutex);
}

// Drops leading entries that make no key; the first that does is removed
// (or, peeking, left in place with its code filled in).
static int32_t nextkeyevent(int remove)
{
    if (keyqueue.mutex == nullptr)
        return 0;
    entermutex(keyqueue.mutex);
    int32_t result = 0;
    while (keyqueue.count > 0) {
        KEYENTRYSTRUCT &e = keyqueue.entries[keyqueue.read];
        int key = e.key != 0 ? e.key : translate(e.scan, e.modifiers);
        if (key != 0) {
            result = ((int32_t)e.scan << 16) + key;
            if (remove) {
                keyqueue.read = (keyqueue.read + 1) % keyqueue.length;
                keyqueue.count--;
            } else {
                e.key = (uint16_t)key;
            }
            break;
        }
        keyqueue.read = (keyqueue.read + 1) % keyqueue.length;
        keyqueue.count--;
    }
    leavemutex(keyqueue.mutex);
    return result;
}

int32_t getkeyevent(void)
{
    return nextkeyevent(1);
}

int32_t peekkeyevent(void)
{
    return nextkeyevent(0);
}

int getkeycode(void)
{
    return getkeyevent() & 0xFFFF;
}

int peekkey(void)
{
    return peekkeyevent() & 0xFFFF;
}

void flushkeys(void)
{
    while (getkeyevent() != 0) {
    }
}

void clearkeystate(void)
{
    for (auto &k : keystatetable)
        k.store(0);
    for (auto &k : keywentdown)
        k.store(0);
}

void initkey(void)
{
    makewinmessagelock();
    keyscanmode.store(1);
    clearkeystate();
}

void keyboardcharmode(void)
{
    keyscanmode.store(0);
}

void setkeysource(KEYSOURCEFUNC source)
{
    keysource.store(source);
}

int getkey(void)
{
    KEYSOURCEFUNC source = keysource.load();
    return source != nullptr ? source() : 0;
}

int defaultkeysource(void)
{
    int key = getkeycode();
    return key != 0 ? hotkeydispatch(key) : 0;
}

int keystate(int scan)
{
    return scan >= 0 && scan < KEYSTATE_SIZE ? keystatetable[scan].load() : 0;
}

int keystatelatched(int scan)
{
    if (scan < 0 || scan >= KEYSTATE_SIZE)
        return 0;
    uint32_t down = keywentdown[scan].exchange(0);
    int tapped = down != 0 && timerticks.load() + 1 - down <= KEYTAP_TICKS;
    return keystatetable[scan].load() | tapped;
}

// ---------------------------------------------------------------- waits

// Between two looks: a thread that paces the clock lets time move on (a
// key a script gives comes only then), any other thread yields.
static void keypause(void)
{
    if (timerpacing() && timerrate.load() != 0)
        waitnexttick(systemticks.load());
    else
        sleepms(0);
}

int inkey(void)
{
    if (!checksurfacelock("inkey"))
        return 0;
    for (;;) {
        runsystemtasks(0);
        int key = getkey();
        if (key != 0)
            return key;
        keypause();
    }
}

int keyticks(void)
{
    if (!checksurfacelock("keyticks"))
        return 0;
    for (;;) {
        runsystemtasks(0);
        int key = getkey();
        if (key != 0)
            return key;
        if (ticktargetreached() || timerrate.load() == 0)
            return 0;
        keypause();
    }
}

int waitkey(int ticks)
{
    uint32_t target = timerticks.load() + (uint32_t)ticks;
    for (;;) {
        runsystemtasks(0);
        int key = getkey();
        if (key != 0)
            return key;
        if ((int32_t)(timerticks.load() - target) >= 0 || timerrate.load() == 0)
            return 0;
        keypause();
    }
}

// ---------------------------------------------------------------- window thread

// A repeat count is cut at the queue's length: more would only overwrite.
static int repeatcount(intptr_t param)
{
    int repeat = (int)(param & 0xFFFF);
    if (keyqueue.mutex == nullptr)
        return repeat;
    entermutex(keyqueue.mutex);
    if (repeat > keyqueue.length)
        repeat = keyqueue.length;
    leavemutex(keyqueue.mutex);
    return repeat;
}

static int formainwindow(const WINDISPLAYSTRUCT *display, PLATHWND window)
{
    return display != nullptr && window != 0 && window == windisplay.mainwindow.load();
}

static int keyscan(intptr_t param)
{
    int scan = (int)((param >> 16) & 0x7F);
    const uint8_t *substitution = keysubstitution.load();
    return substitution != nullptr ? substitution[scan] : scan;
}

int lib_keydown(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t message, uintptr_t word, intptr_t param,
                intptr_t *)
{
    if (!formainwindow(display, window))
        return 0;
    int repeat = repeatcount(param);
    int scan = keyscan(param);
    lastscancode.store(scan);
    keystatetable[scan].store(1);
    keywentdown[scan].store(timerticks.load() + 1);
    int extended = (int)((param >> 24) & 1);
    if (keyscanmode.load()) {
        for (int i = 0; i < repeat; i++)
            queuekey(0, scan, extended);
        logmessage(&windowchannel, TRACE_KEY, "lib_keydown substitution\n");
        return 1;
    }
    int key = keytranslate(message, (int)word);
    if (key != 0) {
        for (int i = 0; i < repeat; i++)
            queuekey(key, scan, extended);
        logmessage(&windowchannel, TRACE_KEY, "lib_keydown xlate\n");
        return 1;
    }
    logmessage(&windowchannel, TRACE_KEY, "lib_keydown default\n");
    return 0;
}

int lib_keyup(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t, uintptr_t, intptr_t param, intptr_t *)
{
    if (!formainwindow(display, window))
        return 0;
    int scan = keyscan(param);
    // Either Shift coming up clears both: the two are one modifier.
    if (scan == SCAN_LSHIFT || scan == SCAN_RSHIFT) {
        keystatetable[SCAN_LSHIFT].store(0);
        keystatetable[SCAN_RSHIFT].store(0);
    } else {
        keystatetable[scan].store(0);
    }
    logmessage(&windowchannel, TRACE_KEY, "lib_keyup\n");
    return 0;
}

int lib_char(WINDISPLAYSTRUCT *display, PLATHWND window, uint32_t, uintptr_t word, intptr_t param, intptr_t *)
{
    if (!formainwindow(display, window))
        return 0;
    int repeat = repeatcount(param);
    int scan = (int)((param >> 16) & 0x7F);
    int extended = (int)((param >> 24) & 1);
    for (int i = 0; i < repeat; i++)
        queuekey((int)(word & 0xFFFF), scan, extended);
    logmessage(&windowchannel, TRACE_KEY, "lib_char\n");
    return 1;
}

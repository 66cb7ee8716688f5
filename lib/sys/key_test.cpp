#include "lib/sys/key.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/cmn/fataltest.h"
#include "lib/gfx/window.h"
#include "lib/sys/wintest.h"

namespace {

// Reads every key the queue holds.
std::vector<int> readall(void)
{
    std::vector<int> keys;
    for (int key; (key = getkeycode()) != 0;)
        keys.push_back(key);
    return keys;
}

// The keyboard as a program finds it, and as each test leaves it.
class Key : public ::testing::Test {
protected:
    void SetUp() override { resetinput(); }
    void TearDown() override { resetinput(); }
};
using KeyDeathTest = Key;

// A window in scan-code mode, as the game runs.
class KeyThreaded : public Key {
protected:
    void SetUp() override
    {
        Key::SetUp();
        initkey();
        ASSERT_GT(openandsettle(640, 480, 0), 1u);
    }
};

std::vector<int> hotcalls;
void hothandler(int key)
{
    hotcalls.push_back(key);
}

std::vector<std::pair<int, int>> hookcalls;
int swallowall(int modifier, int key)
{
    hookcalls.push_back({modifier, key});
    return 1;
}

} // namespace

TEST_F(Key, ScanCodesGiveTheirKeyCodes)
{
    struct Case {
        int shift, ctrl, alt, scan, key;
    } cases[] = {
        {1, 0, 0, 30, 0x41},   // Shift+A
        {0, 1, 0, 30, 0x01},   // Ctrl+A
        {0, 0, 1, 30, 0x1E00}, // Alt+A
        {0, 0, 0, 30, 0x61},
        {0, 0, 0, 59, 0x3B00}, // F1
        {1, 0, 0, 59, 0x5400}, // Shift+F1
        {0, 1, 0, 59, 0x5E00},
        {0, 0, 1, 59, 0x7800}, // Alt+F1
        {0, 0, 1, 68, 0x8100}, // Alt+F10
        {0, 0, 0, 87, 0x8700}, // F11
        {0, 0, 1, 88, 0x8E00},
        {0, 0, 0, 72, 0x4800}, // Up
        {1, 0, 0, 76, 0x4C00}, // keypad 5, in every row
        {0, 0, 0, 15, 0x09},   // Tab
        {1, 0, 0, 15, 0x8F00}, // Shift+Tab
        {0, 1, 0, 50, 0x3200}, // Ctrl+M
        {0, 1, 0, 3, 0x00},    // Ctrl+2 makes no key
        {0, 1, 0, 14, 0x7F},   // Ctrl+Backspace
        {1, 0, 0, 2, '!'},
        {0, 0, 0, 55, '*'},
        {1, 0, 0, 55, 0},
        {0, 0, 0, 90, 0},
        {0, 0, 0, 91, 0},      // past the tables' columns: no key
        {0, 0, 1, 127, 0},
    };
    for (const Case &c : cases) {
        keystatetable[SCAN_LSHIFT].store((uint8_t)c.shift);
        keystatetable[SCAN_CTRL].store((uint8_t)c.ctrl);
        keystatetable[SCAN_ALT].store((uint8_t)c.alt);
        EXPECT_EQ(scantokey(c.scan, 0), c.key) << "scan " << c.scan << " shift " << c.shift << " ctrl " << c.ctrl
                                               << " alt " << c.alt;
    }
}

TEST_F(Key, ReverseLookupAndTranslation)
{
    EXPECT_EQ(keyscancode(0x3B00), 59);
    EXPECT_EQ(keyscancode('A'), 30);
    EXPECT_EQ(keyscancode(0x4800), 72);
    EXPECT_EQ(keyscancode(0x8700), 87);
    EXPECT_EQ(keyscancode(0x7FFF), 66); // searched as 0x7F00, Alt+F8
    EXPECT_EQ(keyscancode(0x0600), 0);
    EXPECT_EQ(keytranslate(MSG_KEYDOWN, VKEY_UP), 0x4800);
    EXPECT_EQ(keytranslate(MSG_SYSKEYDOWN, VKEY_NUMPAD0 + 5), 0x4C00);
    EXPECT_EQ(keytranslate(MSG_KEYDOWN, VKEY_F10), 0x4400);
    EXPECT_EQ(keytranslate(MSG_KEYDOWN, VKEY_F12), 0x8800);
    EXPECT_EQ(keytranslate(MSG_KEYUP, VKEY_UP), 0);
    EXPECT_EQ(keytranslate(MSG_KEYDOWN, 'A'), 0);
}

TEST_F(Key, HotKeysTakeTheirKeys)
{
    hotcalls.clear();
    if (keyqueue.mutex == nullptr) // made with the first window
        initkeyqueue();
    setkeysource(defaultkeysource);
    sethotkey('a', hothandler);
    sethotkey(0x3B00, hothandler); // the same handler keeps its slot
    queuekey('a', 30, 0);
    queuekey(0x3B00, 59, 0);
    queuekey('b', 48, 0);
    EXPECT_EQ(getkey(), 0);
    EXPECT_EQ(getkey(), 0);
    EXPECT_EQ(getkey(), 'b');
    EXPECT_EQ(hotcalls, (std::vector<int>{'a', 0x3B00}));
    clearhotkey('a');
    queuekey('a', 30, 0);
    EXPECT_EQ(getkey(), 'a');
    EXPECT_EQ(hotcalls.size(), 2u);
    setkeysource(nullptr);
    EXPECT_EQ(getkey(), 0);
    clearhotkey(0x3B00);
}

TEST_F(Key, WaitsRefuseALockedSurface)
{
    initmainthread(0);
    windowhooks.surfacelocked = [] { return 1; };
    FatalHookScope scope;
    EXPECT_THROW(
        {
            try {
                inkey();
            } catch (const FatalError &e) {
                EXPECT_STREQ(e.what(), "inkey - DO NOT CALL WITH SURFACE LOCKED\n");
                throw;
            }
        },
        FatalError);
    EXPECT_THROW(keyticks(), FatalError);
    resetwindowhooks();
}

TEST_F(KeyThreaded, ModifiersHeldAtKeyDownChooseTheRow)
{
    platkeyevent(42, 0, 1, 1); // Shift down
    press(30);
    platkeyevent(42, 0, 0, 1); // and up again before anything is read
    platkeyevent(29, 0, 1, 1); // Ctrl
    press(30);
    platkeyevent(29, 0, 0, 1);
    platkeyevent(56, 0, 1, 1); // Alt
    press(30);
    platkeyevent(56, 0, 0, 1);
    press(0x48, 1); // Up
    press(15);
    settle();
    EXPECT_EQ(readall(), (std::vector<int>{0x41, 0x01, 0x1E00, 0x4800, 0x09}));
}

TEST_F(KeyThreaded, CapsLockChangesLettersOnly)
{
    press(SCAN_CAPSLOCK);
    press(30);
    press(2);
    press(SCAN_CAPSLOCK);
    press(30);
    settle();
    EXPECT_EQ(readall(), (std::vector<int>{'A', '1', 'a'}));
}

TEST_F(KeyThreaded, AFullQueueKeepsTheLast32)
{
    const int letters[] = {16, 17, 18, 19, 20};
    for (int i = 0; i < 40; i++)
        press(letters[i % 5]);
    settle();
    std::vector<int> keys = readall();
    ASSERT_EQ(keys.size(), 32u);
    const char *qwert = "qwert";
    for (int i = 0; i < 32; i++)
        EXPECT_EQ(keys[i], qwert[(i + 8) % 5]) << i;
    // A key held with a repeat count of 50 queues at most 32.
    platkeyevent(30, 0, 1, 50);
    settle();
    EXPECT_EQ(readall().size(), 32u);
}

TEST_F(KeyThreaded, OneShiftComingUpClearsBoth)
{
    platkeyevent(42, 0, 1, 1);
    platkeyevent(54, 0, 1, 1);
    settle();
    EXPECT_EQ(keystate(42), 1);
    EXPECT_EQ(keystate(54), 1);
    platkeyevent(54, 0, 0, 1);
    settle();
    EXPECT_EQ(keystate(42), 0);
    EXPECT_EQ(keystate(54), 0);
    EXPECT_EQ(keystate(-1), 0);
    EXPECT_EQ(keystate(128), 0);
}

TEST_F(KeyThreaded, PeekLeavesTheKeyAndFlushEmpties)
{
    press(SCAN_CAPSLOCK); // read as nothing: peek drops it
    press(30);
    press(31);
    settle();
    EXPECT_EQ(peekkey(), 'A');
    EXPECT_EQ(peekkeyevent(), (30 << 16) + 'A');
    EXPECT_EQ(getkeyevent(), (30 << 16) + 'A');
    flushkeys();
    EXPECT_EQ(getkeycode(), 0);
    setkeyqueuelength(2);
    press(16);
    press(17);
    press(18);
    settle();
    EXPECT_EQ(readall(), (std::vector<int>{'W', 'E'})); // Caps Lock is still on
}

TEST_F(KeyThreaded, CharacterModeLetsThePlatformTranslate)
{
    keyboardcharmode();
    platkeyevent(42, 0, 1, 1);
    press(30);
    platkeyevent(42, 0, 0, 1);
    press(0x48, 1); // Up: translated by the library
    press(59);      // F1
    settle();
    EXPECT_EQ(readall(), (std::vector<int>{'A', 0x4800, 0x3B00}));
}

TEST_F(KeyThreaded, TheHookSwallowsTaskSwitchingKeysWhileActive)
{
    hookcalls.clear();
    setkeyboardhook(1, swallowall);
    platkeyevent(56, 0, 1, 1);
    press(15); // Alt+Tab
    platkeyevent(56, 0, 0, 1);
    settle();
    EXPECT_EQ(hookcalls, (std::vector<std::pair<int, int>>{{0x38, 0x0F}, {0x38, 0x0F}}));
    EXPECT_EQ(keystate(15), 0); // the window never saw it
    EXPECT_EQ(readall(), std::vector<int>{});
    // Inactive, the hook is gone and keys go their usual way.
    platnullactivate(0);
    settle();
    PLATKEYHOOK other = [](int, uintptr_t, intptr_t) -> intptr_t { return 0; };
    uintptr_t handle = platsetkeyhook(other);
    EXPECT_NE(handle, 0u); // the library's hook went with the activation
    platremovekeyhook(handle);
    platnullactivate(1);
    settle();
    EXPECT_EQ(platsetkeyhook(other), 0u); // and came back with it
}

TEST_F(KeyThreaded, LockKeysGoOffWithANewWindowAndJapaneseKeysAreMapped)
{
    closemainwindow();
    platpresslockkey(VKEY_CAPITAL);
    platpresslockkey(VKEY_NUMLOCK);
    capslockstate.store(1);
    ASSERT_GT(openandsettle(640, 480, 0), 1u);
    EXPECT_EQ(platgetkeystate(VKEY_CAPITAL) & 1, 0);
    EXPECT_EQ(platgetkeystate(VKEY_NUMLOCK) & 1, 0);
    EXPECT_EQ(capslockstate.load(), 0);
    numlockon();
    EXPECT_EQ(platgetkeystate(VKEY_NUMLOCK) & 1, 1);

    EXPECT_EQ(isjapanesekeyboard(), 0);
    platnullkeyboardtype(7, 0x0D02);
    EXPECT_EQ(isjapanesekeyboard(), 1);
    press(0x28); // the Japanese layout's key there is the layout tables' 27, ']'
    settle();
    EXPECT_EQ(readall(), std::vector<int>{']'});
}

TEST_F(KeyDeathTest, CtrlEscEndsTheProgramWhileTheUserBreakIsOn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    keystatetable[SCAN_CTRL].store(1);
    EXPECT_EXIT(scantokey(SCAN_ESC, 0), ::testing::ExitedWithCode(0), "");
    userbreak.store(0);
    EXPECT_EQ(scantokey(SCAN_ESC, 0), 0x1B);
}

// A key pressed and let go between two looks of the game (a quick tap while
// a frame is drawn) is seen down once; a held key on every look; a tap made
// long before the look (in the menus, before a game) is not seen.
TEST_F(KeyThreaded, ATapBetweenTwoLooksIsSeenOnce)
{
    platkeyevent(0x50, 1, 1, 1); // Down, tapped
    platkeyevent(0x50, 1, 0, 1);
    platkeyevent(30, 0, 1, 1); // A, held
    settle();
    EXPECT_EQ(keystate(0x50), 0);
    EXPECT_EQ(keystatelatched(0x50), 1);
    EXPECT_EQ(keystatelatched(0x50), 0);
    for (int look = 0; look < 3; look++)
        EXPECT_EQ(keystatelatched(30), 1) << look;
    platkeyevent(30, 0, 0, 1);
    platkeyevent(0x50, 1, 1, 1);
    platkeyevent(0x50, 1, 0, 1);
    settle();
    EXPECT_EQ(keystatelatched(30), 0);
    timerticks.fetch_add(26);
    EXPECT_EQ(keystatelatched(0x50), 0);
    EXPECT_EQ(keystatelatched(-1), 0);
    EXPECT_EQ(keystatelatched(KEYSTATE_SIZE), 0);
}

// The SDL2 backend at the platform's level: the scan-code table, and (on a
// virtual X server of the test's own) the window's events and the game
// controllers.
#include "platform/sdl.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/joystick.h"
#include "platform/window.h"
#include "platform/xvfbtest.h"

namespace {

// Keys as their names say, through SDL's scan code, our table and the
// keyboard layer's virtual key.
TEST(SdlKeys, MapToThePcScanCodesTheKeyboardLayerExpects)
{
    const struct {
        SDL_Scancode sdl;
        int scan, extended, vkey;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01, 0, VKEY_ESCAPE},     {SDL_SCANCODE_1, 0x02, 0, '1'},
        {SDL_SCANCODE_0, 0x0B, 0, '0'},                  {SDL_SCANCODE_A, 0x1E, 0, 'A'},
        {SDL_SCANCODE_Q, 0x10, 0, 'Q'},                  {SDL_SCANCODE_M, 0x32, 0, 'M'},
        {SDL_SCANCODE_RETURN, 0x1C, 0, VKEY_RETURN},     {SDL_SCANCODE_KP_ENTER, 0x1C, 1, VKEY_RETURN},
        {SDL_SCANCODE_LCTRL, 0x1D, 0, VKEY_CONTROL},     {SDL_SCANCODE_RCTRL, 0x1D, 1, VKEY_CONTROL},
        {SDL_SCANCODE_LALT, 0x38, 0, VKEY_MENU},         {SDL_SCANCODE_RALT, 0x38, 1, VKEY_MENU},
        {SDL_SCANCODE_LSHIFT, 0x2A, 0, VKEY_SHIFT},      {SDL_SCANCODE_RSHIFT, 0x36, 0, VKEY_SHIFT},
        {SDL_SCANCODE_SPACE, 0x39, 0, VKEY_SPACE},       {SDL_SCANCODE_F1, 0x3B, 0, VKEY_F1},
        {SDL_SCANCODE_F10, 0x44, 0, VKEY_F10},           {SDL_SCANCODE_F11, 0x57, 0, VKEY_F11},
        {SDL_SCANCODE_F12, 0x58, 0, VKEY_F12},           {SDL_SCANCODE_UP, 0x48, 1, VKEY_UP},
        {SDL_SCANCODE_DOWN, 0x50, 1, VKEY_DOWN},         {SDL_SCANCODE_LEFT, 0x4B, 1, VKEY_LEFT},
        {SDL_SCANCODE_RIGHT, 0x4D, 1, VKEY_RIGHT},       {SDL_SCANCODE_HOME, 0x47, 1, VKEY_HOME},
        {SDL_SCANCODE_PAGEDOWN, 0x51, 1, VKEY_NEXT},     {SDL_SCANCODE_DELETE, 0x53, 1, VKEY_DELETE},
        {SDL_SCANCODE_INSERT, 0x52, 1, VKEY_INSERT},     {SDL_SCANCODE_KP_DIVIDE, 0x35, 1, VKEY_DIVIDE},
        {SDL_SCANCODE_KP_MULTIPLY, 0x37, 0, VKEY_MULTIPLY}, {SDL_SCANCODE_KP_MINUS, 0x4A, 0, VKEY_SUBTRACT},
        {SDL_SCANCODE_KP_PLUS, 0x4E, 0, VKEY_ADD},       {SDL_SCANCODE_KP_8, 0x48, 0, VKEY_UP}, // Num Lock off
        {SDL_SCANCODE_CAPSLOCK, 0x3A, 0, VKEY_CAPITAL},  {SDL_SCANCODE_BACKSPACE, 0x0E, 0, VKEY_BACK},
        {SDL_SCANCODE_TAB, 0x0F, 0, VKEY_TAB},           {SDL_SCANCODE_LGUI, 0x5B, 1, VKEY_LWIN},
    };
    platnullinputreset();
    for (const auto &c : cases) {
        int extended = -1;
        EXPECT_EQ(platsdltopcscan(c.sdl, &extended), c.scan) << SDL_GetScancodeName(c.sdl);
        EXPECT_EQ(extended, c.extended) << SDL_GetScancodeName(c.sdl);
        EXPECT_EQ(platscantovkey(c.scan, c.extended), c.vkey) << SDL_GetScancodeName(c.sdl);
        EXPECT_EQ(platpctosdlscan(c.scan, c.extended), (int)c.sdl) << SDL_GetScancodeName(c.sdl);
    }
    // Keys the PC keyboard does not have are dropped.
    int extended = 7;
    EXPECT_EQ(platsdltopcscan(SDL_SCANCODE_AUDIONEXT, &extended), 0);
    EXPECT_EQ(extended, 0);
    EXPECT_EQ(platpctosdlscan(0x7F, 0), 0);
}

// The table read both ways is one table: every SDL key with a PC code
// comes back from it, every PC code once, and every PC code names a key
// the keyboard layer knows.
TEST(SdlKeys, ReadBothWaysAgree)
{
    platnullinputreset();
    int mapped = 0;
    int seen[2][128] = {};
    for (int sdlscan = 0; sdlscan < SDL_NUM_SCANCODES; sdlscan++) {
        int extended = 0;
        int scan = platsdltopcscan(sdlscan, &extended);
        if (scan == 0)
            continue;
        mapped++;
        ASSERT_LT(scan, 128);
        EXPECT_EQ(seen[extended][scan]++, 0) << "PC code " << scan << " given twice";
        EXPECT_EQ(platpctosdlscan(scan, extended), sdlscan) << SDL_GetScancodeName((SDL_Scancode)sdlscan);
        EXPECT_NE(platscantovkey(scan, extended), 0) << SDL_GetScancodeName((SDL_Scancode)sdlscan);
    }
    for (int extended = 0; extended < 2; extended++)
        for (int scan = 1; scan < 128; scan++) {
            int sdlscan = platpctosdlscan(scan, extended);
            if (sdlscan == 0)
                continue;
            int back = -1;
            EXPECT_EQ(platsdltopcscan(sdlscan, &back), scan);
            EXPECT_EQ(back, extended);
        }
    // Every code of set 1 up to F12 but the two unused ones and the 102nd
    // key (this layout has none), and the 18 keys that send the extended
    // prefix.
    EXPECT_EQ(mapped, 0x58 - 3 + 18);
}

// The backend running on a virtual X server of the test's own.
struct SdlThreaded : ::testing::Test {
    XVFBSTRUCT xvfb;
    void SetUp() override
    {
        std::string why;
        if (!startxvfb(&xvfb, &why))
            GTEST_SKIP() << why;
        ASSERT_TRUE(platselect("sdl"));
        platnullinputreset();
    }
    void TearDown() override
    {
        platselect("null");
        stopxvfb(&xvfb);
    }
};

// Polls (ctest bounds the wait) until cond holds.
template <typename F> void await(F cond)
{
    while (!cond())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

intptr_t quietproc(PLATHWND, uint32_t, uintptr_t, intptr_t) { return 0; }

// Takes the calling thread's messages until one of that kind comes.
PLATMSGSTRUCT nextmessage(uint32_t kind)
{
    PLATMSGSTRUCT m{};
    while (platgetmessage(&m) && m.message != kind) {
    }
    return m;
}

TEST_F(SdlThreaded, WindowEventsBecomeTheWindowsMessages)
{
    EXPECT_STREQ(platname(), "sdl");
    ASSERT_TRUE(platregisterclass("sdltest", quietproc));
    PLATHWND window = platcreatewindow("sdltest", "sdltest", 0, WSTYLE_VISIBLE, 100, 100, 320, 240);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(platsetforegroundwindow(window));

    // A key by its SDL scan code: the platform's key message, with the PC
    // scan code and the extended flag in its long parameter.
    platsdlpushkey(SDL_SCANCODE_RIGHT, 1, 0);
    PLATMSGSTRUCT m = nextmessage(MSG_KEYDOWN);
    EXPECT_EQ(m.window, window);
    EXPECT_EQ(m.word, (uintptr_t)VKEY_RIGHT);
    EXPECT_EQ(m.param, keymessagelong(1, 0x4D, 1, 0, 0, 0));
    platsdlpushkey(SDL_SCANCODE_RIGHT, 0, 0);
    EXPECT_EQ(nextmessage(MSG_KEYUP).param, keymessagelong(1, 0x4D, 1, 0, 1, 1));
    EXPECT_EQ(platgetkeystate(VKEY_RIGHT) & 0x8000, 0);

    // The user switches away and back.
    platsdlpushfocus(1);
    platsdlpushfocus(0);
    m = nextmessage(MSG_ACTIVATE);
    EXPECT_EQ(m.word & 0xFFFF, (uintptr_t)ACT_INACTIVE);
    EXPECT_EQ(platforegroundwindow(), 0u);
    platsdlpushfocus(1);
    m = nextmessage(MSG_ACTIVATE);
    EXPECT_EQ(m.word & 0xFFFF, (uintptr_t)ACT_ACTIVE);
    EXPECT_EQ(platforegroundwindow(), window);

    // The close box: the window's close command.
    platsdlpushclose();
    m = nextmessage(MSG_SYSCOMMAND);
    EXPECT_EQ(m.window, window);
    EXPECT_EQ(m.word, (uintptr_t)SC_CLOSE);
    EXPECT_TRUE(platdestroywindow(window));
}

// The X server goes away under the window (killed, or the session ended):
// the program says so and ends at once with a failure status. Xlib's own
// end called exit() on two threads at once, whose exit functions then
// waited for each other for ever at full processor, deaf to SIGTERM. The
// child of the death test runs its own server, which it kills.
TEST_F(SdlThreaded, ADisplayThatGoesEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(60); // a hang ends the child by a signal, not by a status
            // A request written after the server has gone must reach the
            // handler, not end the program by SIGPIPE (which of the
            // backend's threads meets the closed socket first is the
            // system's choice): every program sets the signal aside at its
            // start, as this one does.
            signal(SIGPIPE, SIG_IGN);
            if (!platregisterclass("sdlgone", quietproc) ||
                platcreatewindow("sdlgone", "sdlgone", 0, WSTYLE_VISIBLE, 100, 100, 320, 240) == 0)
                _exit(2);
            kill(xvfb.pid, SIGTERM);
            for (;;)
                pause();
        },
        ::testing::ExitedWithCode(1), "the connection to the display is lost");
}

// A game controller plugged in while the backend runs: it takes the first
// free joystick id; its stick moves the device's position; unplugged, the
// id is free again.
TEST_F(SdlThreaded, ControllersComeAndGoAsJoystickDevices)
{
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    PLATJOYCAPSSTRUCT caps{};
    await([&] { return platjoycaps(0, &caps) != 0; });
    EXPECT_STREQ(caps.product, "Test Pad");
    EXPECT_EQ(caps.buttons, 11);
    EXPECT_EQ(platjoycount(), PLATJOY_MAX);
    EXPECT_EQ(platjoycaps(1, &caps), 0);

    SDL_Joystick *stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1), 0);
    PLATJOYPOSSTRUCT p{};
    await([&] {
        platjoyread(0, JOYREAD_X | JOYREAD_Y | JOYREAD_BUTTONS | JOYREAD_POV, &p);
        return p.x == 65535 && p.y == 0 && p.buttons == 2 && p.pov == 27000;
    });

    // An axis event pushed into SDL's queue reaches the device as well.
    platsdlpushcontrolleraxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    ASSERT_TRUE(platjoyread(0, JOYREAD_Z, &p));
    EXPECT_EQ(p.z, 65535u);
    platsdlpushcontrolleraxis(0, SDL_CONTROLLER_AXIS_RIGHTX, -16384);
    ASSERT_TRUE(platjoyread(0, JOYREAD_U, &p));
    EXPECT_EQ(p.u, 16384u);

    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    await([&] { return platjoycaps(0, &caps) == 0; });
}

// Where no window can be opened the program goes on headless, and says so
// whenever a window was to be had: asked for, or the default on a display
// (one no X server answers at stands in for a screen no renderer draws on).
TEST(SdlBackend, WithoutAWindowTheNullBackendStaysAndIsSaid)
{
    unsetenv("WAYLAND_DISPLAY");
    const struct {
        const char *platform, *display; // null: unset
        const char *said;               // on stderr
    } cases[] = {
        {nullptr, nullptr, ""},
        {"sdl", nullptr, "LB_PLATFORM sdl: no window can be opened; using null (headless)\n"},
        {nullptr, ":9999",
         "LB_PLATFORM sdl (the default on a display): no window can be opened; using null (headless)\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.display != nullptr ? c.display : c.platform != nullptr ? c.platform : "nothing set");
        c.platform != nullptr ? setenv("LB_PLATFORM", c.platform, 1) : unsetenv("LB_PLATFORM");
        c.display != nullptr ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
        testing::internal::CaptureStderr();
        EXPECT_STREQ(platfromenv(), "null");
        std::string said = testing::internal::GetCapturedStderr();
        if (c.said[0] == 0)
            EXPECT_EQ(said, "");
        else
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(platsdlrunning(), 0);
    }
    unsetenv("DISPLAY"); // the tests after this one see no display, as they did
}

} // namespace

// Pictures follow at most at the display's refresh: a picture shown sooner
// waits out the rest of the period (a virtual X server's driver does not
// wait for a vertical blank, and the credits ran through in a second).
TEST(SdlPace, PicturesFollowAtMostAtTheRefresh)
{
    static const struct {
        uint64_t last, now;
        int hertz;
        uint32_t wait;
    } cases[] = {
        {0, 5000, 60, 0},      // the first picture
        {5000, 5000, 60, 17},  // at once: a whole frame
        {5000, 5010, 60, 7},   // the rest of it
        {5000, 5017, 60, 0},   // a frame later
        {5000, 5100, 60, 0},   // long after
        {5000, 5004, 0, 13},   // refresh unknown: 60
        {5000, 5004, 120, 4},  // a faster display
        {5000, 4000, 60, 0},   // the clock went back
    };
    for (const auto &c : cases)
        EXPECT_EQ(platsdlpresentwait(c.last, c.now, c.hertz), c.wait) << c.last << " " << c.now << " " << c.hertz;
}

// The refresh clock that a flip waits on: a period after the last refresh
// (16,667 us at 60 a second), or at once for a caller who comes late.
TEST(SdlPace, TheRefreshComesAPeriodAfterTheLastOrAtOnceWhenLate)
{
    static const struct {
        uint64_t last, now;
        int hertz;
        uint64_t due;
    } cases[] = {
        {0, 5000000, 60, 5000000},       // the first refresh waited for
        {5000000, 5000000, 60, 5016667}, // at once: a whole period
        {5000000, 5010000, 60, 5016667}, // the rest of it
        {5000000, 5016667, 60, 5016667}, // a period later
        {5000000, 5020000, 60, 5020000}, // late: at once
        {5000000, 5004000, 0, 5016667},  // refresh unknown: 60
        {5000000, 5004000, 75, 5013333}, // another screen's rate
        {5000000, 4000000, 60, 4000000}, // the clock went back
    };
    for (const auto &c : cases)
        EXPECT_EQ(platsdlnextrefresh(c.last, c.now, c.hertz), c.due) << c.last << " " << c.now << " " << c.hertz;
}

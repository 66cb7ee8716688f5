// The library's display, keyboard and window on the SDL backend, on a
// virtual X server of the test's own: what the library draws is what the
// window shows, pixel for pixel, both as SDL reads it back and as the X
// server holds it; a key SDL reports reaches the key ring; the close box
// ends the program through its exit.
#include <gtest/gtest.h>

#include "lib/sys/displaytest.h"

#if LB_HAVE_SDL

#include <chrono>
#include <csignal>
#include <set>
#include <thread>

#include "lib/gfx/colour.h"
#include "lib/gfx/fill.h"
#include "lib/sys/key.h"
#include "lib/sys/mouse.h"
#include "lib/sys/systask.h"
#include "lib/sys/timer.h"
#include "lib/sys/win.h"
#include "lib/sys/wintest.h"
#include "platform/backend.h"
#include "platform/sdl.h"
#include "platform/xvfbtest.h"

namespace {

struct SdlWindowThreaded : DisplayFixture {
    XVFBSTRUCT xvfb;
    // The display the program had: the server points DISPLAY at itself,
    // and the tests after these are to find it as it was.
    std::string display, wayland;
    int hadx = 0, hadwayland = 0;
    void SetUp() override
    {
        const char *x = getenv("DISPLAY"), *w = getenv("WAYLAND_DISPLAY");
        hadx = x != nullptr;
        hadwayland = w != nullptr;
        display = hadx ? x : "";
        wayland = hadwayland ? w : "";
        std::string why;
        if (!startxvfb(&xvfb, &why))
            GTEST_SKIP() << why;
        DisplayFixture::SetUp();
        resetinput();
    }
    void TearDown() override
    {
        if (xvfb.pid < 0)
            return;
        DisplayFixture::TearDown();
        resetinput();
        platselect("null");
        stopxvfb(&xvfb);
        if (hadx)
            setenv("DISPLAY", display.c_str(), 1);
        else
            unsetenv("DISPLAY");
        if (hadwayland)
            setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    }
};

// A frame with something in every corner: a background, colour bands, a
// grey ramp, boxes, diagonals, and a strip of single pixels.
void drawframe(int width, int height)
{
    ASSERT_EQ(backwindow(), 1);
    clearwindow(rgbcolour(0xFF203050));
    static const uint32_t bands[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF,
                                     0xFFFFFFFF, 0xFF000000};
    int bandw = width / 8;
    for (int i = 0; i < 8; i++)
        fillrect(i * bandw, 0, bandw, height / 4, rgbcolour(bands[i]));
    for (int x = 0; x < width; x++) {
        uint32_t grey = (uint32_t)(x * 255 / (width - 1));
        fillrect(x, height / 4, 1, 24, rgbcolour(0xFF000000 | grey << 16 | grey << 8 | grey));
    }
    drawbox(16, height / 2, width / 2, height - 16, rgbcolour(0xFFFFFFFF));
    drawline(0, 0, width - 1, height - 1, rgbcolour(0xFFFF8000));
    drawline(width - 1, 0, 0, height - 1, rgbcolour(0xFF80FF00));
    for (int x = 0; x < width; x++)
        writepixel(x, height - 2, rgbcolour(0xFF000000u | (uint32_t)(x * 2654435761u >> 8)));
}

// An 8-bit display's palette, as a program sets it: a 6 x 6 x 6 colour
// cube and a grey ramp.
void setcolourcube(void)
{
    uint8_t rgb[256 * 3];
    for (int i = 0; i < 256; i++) {
        int r = i / 36 * 51, g = i / 6 % 6 * 51, b = i % 6 * 51;
        if (i >= 216)
            r = g = b = (i - 216) * 255 / 39;
        rgb[3 * i] = (uint8_t)r;
        rgb[3 * i + 1] = (uint8_t)g;
        rgb[3 * i + 2] = (uint8_t)b;
    }
    setpalettergb(0, 256, rgb);
}

// What the screen shows as colours: the part of the scan-out at (left,
// top). The frame drawn has colours enough that no blank window matches.
std::vector<uint32_t> expected(int left, int top, int width, int height)
{
    PLATDDSCANOUT screen;
    EXPECT_EQ(platddscanout(&screen), 1);
    std::vector<uint32_t> rgb((size_t)width * height);
    platddscanoutrgb(&screen, left, top, width, height, rgb.data());
    std::set<uint32_t> colours(rgb.begin(), rgb.end());
    EXPECT_GE(colours.size(), 30u);
    return rgb;
}

// Pixels that differ, with the first of them named.
int differences(const std::vector<uint32_t> &want, const std::vector<uint32_t> &got, int width, std::string *first)
{
    int n = 0;
    for (size_t i = 0; i < want.size() && i < got.size(); i++)
        if (want[i] != got[i] && n++ == 0) {
            char text[96];
            snprintf(text, sizeof text, "first at %d,%d: want %06x got %06x", (int)(i % width), (int)(i / width),
                     want[i], got[i]);
            *first = text;
        }
    return n;
}

// The window's area of the X server's screen, once the server shows want
// (or after two seconds, as it then is).
std::vector<uint32_t> serverwindow(const XVFBSTRUCT &xvfb, int x, int y, int width, int height,
                                   const std::vector<uint32_t> &want)
{
    std::vector<uint32_t> got;
    for (int tries = 0; tries < 200; tries++) {
        XSCREENSTRUCT screen;
        if (readxscreen(xvfb, &screen) && x >= 0 && y >= 0 && x + width <= screen.width &&
            y + height <= screen.height) {
            got.clear();
            for (int row = 0; row < height; row++)
                for (int col = 0; col < width; col++)
                    got.push_back(screen.at(x + col, y + row));
            if (got == want)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return got;
}

// Checks the window against the screen's (left, top, width, height).
void checkwindow(const XVFBSTRUCT &xvfb, int left, int top, int width, int height, const char *what)
{
    SCOPED_TRACE(what);
    std::vector<uint32_t> want = expected(left, top, width, height);
    // The renderer's read-back of a frame the window has just been fitted
    // to may come before the window is ready: a few frames are read.
    PLATSDLCAPTURESTRUCT shown;
    std::string first;
    int wrong = -1;
    for (int tries = 0; tries < 5 && wrong != 0; tries++) {
        ASSERT_EQ(platsdlcapture(&shown), 1);
        ASSERT_EQ(shown.width, width);
        ASSERT_EQ(shown.height, height);
        wrong = differences(want, shown.pixels, width, &first);
    }
    EXPECT_EQ(wrong, 0) << "SDL read-back " << first;
    std::vector<uint32_t> server = serverwindow(xvfb, shown.windowx, shown.windowy, width, height, want);
    ASSERT_EQ(server.size(), want.size()) << "window at " << shown.windowx << "," << shown.windowy;
    EXPECT_EQ(differences(want, server, width, &first), 0) << "X server " << first;
}

// The program's way: full screen, one system-memory primary, the back page
// shown by copying; the window shows the whole mode, palette modes
// turned into their colours.
TEST_F(SdlWindowThreaded, ShowsWhatTheLibraryDrewInEveryDepth)
{
    ASSERT_TRUE(platselect("sdl"));
    const struct {
        int width, height, depth;
    } modes[] = {{640, 480, 16}, {640, 480, 8}, {800, 600, 32}, {512, 384, 8}};
    for (const auto &m : modes) {
        std::string what = std::to_string(m.width) + "x" + std::to_string(m.height) + "x" + std::to_string(m.depth);
        setgraphicsmode(m.width, m.height, m.depth);
        ASSERT_EQ(graphicsstate, GRAPHICS_UP) << what;
        ASSERT_EQ(screenwidth, m.width) << what;
        ASSERT_EQ(screendepth, m.depth) << what;
        if (m.depth == 8)
            setcolourcube();
        drawframe(m.width, m.height);
        pageflip();
        checkwindow(xvfb, 0, 0, m.width, m.height, what.c_str());
    }
}

// A window on the desktop: the primary is the whole (virtual) desktop and
// the SDL window shows the program window's rectangle of it.
TEST_F(SdlWindowThreaded, AWindowOnTheDesktopShowsItsRectangle)
{
    ASSERT_TRUE(platselect("sdl"));
    graphicsflags = 0x14;
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    drawframe(640, 480);
    pageflip();
    int x = windisplay.clientx.load(), y = windisplay.clienty.load();
    EXPECT_EQ(x, (platnulldesktop.screenwidth - 640) / 2);
    checkwindow(xvfb, x, y, 640, 480, "desktop");
}

// The window as the X server has it: x, y, width, height.
std::vector<int> xgeometry(void)
{
    FILE *p = popen("xdotool search --name . getwindowgeometry --shell 2> /dev/null", "r");
    std::vector<int> g(4, -1);
    if (p == nullptr)
        return g;
    char line[128];
    while (fgets(line, sizeof line, p) != nullptr) {
        int v;
        if (sscanf(line, "X=%d", &v) == 1)
            g[0] = v;
        else if (sscanf(line, "Y=%d", &v) == 1)
            g[1] = v;
        else if (sscanf(line, "WIDTH=%d", &v) == 1)
            g[2] = v;
        else if (sscanf(line, "HEIGHT=%d", &v) == 1)
            g[3] = v;
    }
    pclose(p);
    return g;
}

// The program closes its window as a game starts and ends, and opens it
// again: the window stays where the player put it, at the size he gave it
// (it came back as a new window, at the middle of the screen, 640 x 480).
TEST_F(SdlWindowThreaded, TheWindowKeepsItsPlaceAndSizeWhenTheProgramOpensItAgain)
{
    if (system("command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (tools/scripts/deps.sh installs it)";
    ASSERT_TRUE(platselect("sdl"));
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    pageflip();
    PLATSDLCAPTURESTRUCT shown;
    ASSERT_EQ(platsdlcapture(&shown), 1);
    EXPECT_EQ(xgeometry(), (std::vector<int>{192, 144, 640, 480}));
    // The player moves it and makes it larger (as a window manager does).
    ASSERT_EQ(system("xdotool search --name . windowmove --sync 40 30 windowsize --sync 800 600"), 0);
    const std::vector<int> placed{40, 30, 800, 600};
    ASSERT_EQ(xgeometry(), placed);
    restoregraphics();
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    drawframe(640, 480);
    pageflip();
    ASSERT_EQ(platsdlcapture(&shown), 1);
    EXPECT_EQ(xgeometry(), placed);
    EXPECT_EQ(shown.width, 800);
    EXPECT_EQ(shown.height, 600);
}

// The player moves the window before its first picture, and again before
// the program changes its display mode to another size: the window keeps
// his place, at the picture's size. The first picture put it back in the
// middle of the screen, and so did every mode of another size. A window
// the player left where the program put it is centred again.
TEST_F(SdlWindowThreaded, TheWindowStaysWhereThePlayerMovedIt)
{
    if (system("command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (tools/scripts/deps.sh installs it)";
    const struct {
        const char *what;
        const char *move; // null: not moved
        std::vector<int> at640, at800;
    } cases[] = {
        {"moved", "xdotool search --name . windowmove --sync 40 30", {40, 30, 640, 480}, {40, 30, 800, 600}},
        {"left alone", nullptr, {192, 144, 640, 480}, {112, 84, 800, 600}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(platselect("sdl"));
        ASSERT_GT(openandsettle(640, 480, 1), 1u); // the window, with no picture yet
        if (c.move != nullptr) {
            ASSERT_EQ(system(c.move), 0);
        }
        PLATSDLCAPTURESTRUCT shown;
        for (const auto &mode : {std::vector<int>{640, 480}, std::vector<int>{800, 600}}) {
            setgraphicsmode(mode[0], mode[1], 16);
            ASSERT_EQ(graphicsstate, GRAPHICS_UP);
            pageflip();
            ASSERT_EQ(platsdlcapture(&shown), 1);
            ASSERT_EQ(platsdlcapture(&shown), 1); // the window has taken the picture's size
            EXPECT_EQ(xgeometry(), mode[0] == 640 ? c.at640 : c.at800);
        }
        restoregraphics();
        closemainwindow();
        platselect("null"); // the next case's window is a new one
    }
}

// Whether a click of the left button through the X server (xdotool, where
// the pointer stands) reaches the program: the button seen down.
int clickreaches(void)
{
    if (system("xdotool mousedown 1") != 0)
        return -1;
    int seen = 0;
    for (int tries = 0; tries < 3000 && !seen; tries++) { // at most 30 seconds, for a click that never comes
        platsdlpushfocus(1); // SDL reads the server's events on the way
        settle();
        seen = (pollmouse() & POINTER_LEFT) != 0;
        if (!seen)
            sleepms(10);
    }
    if (system("xdotool mouseup 1") != 0)
        return -1;
    for (int tries = 0; tries < 3000 && (pollmouse() & POINTER_LEFT); tries++) {
        platsdlpushfocus(1);
        settle();
        sleepms(10);
    }
    return seen;
}

// The window hidden and shown again (minimised and restored, another
// desktop and back) under a pointer that did not move: clicks reach the
// program at once. SDL took the pointer to have left with the hidden
// window and dropped every click until it left the window and came back.
TEST_F(SdlWindowThreaded, ClicksReachTheWindowShownAgainUnderAStillPointer)
{
    if (system("command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (tools/scripts/deps.sh installs it)";
    ASSERT_TRUE(platselect("sdl"));
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    pageflip();
    PLATSDLCAPTURESTRUCT shown;
    ASSERT_EQ(platsdlcapture(&shown), 1);
    initmouse();
    ASSERT_EQ(system("xdotool mousemove --sync 500 400"), 0); // inside the window at 192,144
    EXPECT_EQ(clickreaches(), 1) << "before";
    PLATHWND window = windisplay.mainwindow.load();
    const struct {
        const char *what;
        const char *hide, *show;
    } ways[] = {
        {"by the program", nullptr, nullptr},
        {"by another program", "xdotool search --name . windowunmap --sync", "xdotool search --name . windowmap --sync"},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.what);
        if (w.hide == nullptr)
            platshowwindow(window, SHOW_HIDE);
        else
            ASSERT_EQ(system(w.hide), 0);
        if (w.show == nullptr)
            platshowwindow(window, SHOW_SHOW);
        else
            ASSERT_EQ(system(w.show), 0);
        pageflip();
        ASSERT_EQ(platsdlcapture(&shown), 1);
        EXPECT_EQ(clickreaches(), 1);
    }
}

// Keys as SDL reports them (by SDL's scan code for the PC key) land in the
// key ring with their scan code and key code.
TEST_F(SdlWindowThreaded, KeysReachTheKeyRing)
{
    ASSERT_TRUE(platselect("sdl"));
    initkey();
    ASSERT_GT(openandsettle(640, 480, 0), 1u);
    const struct {
        int scan, extended;
        int32_t event; // scan code << 16 | key code
    } keys[] = {
        {30, 0, 30 << 16 | 'a'},
        {3, 0, 3 << 16 | '2'},
        {0x48, 1, 0x48 << 16 | 0x4800},
        {0x1C, 0, 0x1C << 16 | 0x0D},
        {0x39, 0, 0x39 << 16 | ' '},
    };
    for (const auto &k : keys) {
        int sdlscan = platpctosdlscan(k.scan, k.extended);
        ASSERT_NE(sdlscan, 0);
        platsdlpushkey(sdlscan, 1, 0);
        platsdlpushkey(sdlscan, 0, 0);
        settle();
        EXPECT_EQ(getkeyevent(), k.event) << "scan code " << k.scan;
    }
    EXPECT_EQ(getkeycode(), 0);
    closemainwindow();
}

// The pointer in display coordinates: the window shows the mode at its own
// size, and a pointer past its edge stays on the picture.
TEST_F(SdlWindowThreaded, ThePointerMovesInDisplayCoordinates)
{
    ASSERT_TRUE(platselect("sdl"));
    setgraphicsmode(640, 480, 16);
    ASSERT_EQ(graphicsstate, GRAPHICS_UP);
    pageflip();
    PLATSDLCAPTURESTRUCT shown;
    ASSERT_EQ(platsdlcapture(&shown), 1); // the window has its picture
    initmouse();
    const struct {
        int x, y, button, down;
        int32_t buttons;
        int wantx, wanty;
    } steps[] = {
        {100, 50, 0, 0, 0, 100, 50},
        {320, 200, 1, 1, POINTER_LEFT, 320, 200},
        {400, 300, 3, 1, POINTER_LEFT | POINTER_RIGHT, 400, 300},
        {400, 300, 1, 0, POINTER_RIGHT, 400, 300},
        {900, -20, 0, 0, POINTER_RIGHT, 639, 0},
        {10, 470, 3, 0, 0, 10, 470},
    };
    for (const auto &s : steps) {
        platsdlpushpointer(s.x, s.y, s.button, s.down);
        settle();
        EXPECT_EQ(pollmouse(), s.buttons) << s.x << "," << s.y;
        EXPECT_EQ(pointerstate.x.load(), s.wantx) << s.x << "," << s.y;
        EXPECT_EQ(pointerstate.y.load(), s.wanty) << s.x << "," << s.y;
    }
}

// The user switching away from the window and back is the application's
// active flag.
TEST_F(SdlWindowThreaded, FocusIsTheApplicationActiveFlag)
{
    ASSERT_TRUE(platselect("sdl"));
    ASSERT_GT(openandsettle(640, 480, 0), 1u);
    EXPECT_EQ(isappactive(), 1);
    platsdlpushfocus(1);
    platsdlpushfocus(0);
    settle();
    EXPECT_EQ(isappactive(), 0);
    platsdlpushfocus(1);
    settle();
    EXPECT_EQ(isappactive(), 1);
    closemainwindow();
}

// The close box ends the program through its exit functions with status 0
// (and, in the sanitiser build, with no leak reported).
TEST_F(SdlWindowThreaded, TheCloseBoxEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            // In the child: the backend's thread is its own.
            if (!platselect("sdl"))
                _exit(3);
            inittimer(100); // the system tasks run on its ticks
            setgraphicsmode(640, 480, 16);
            if (graphicsstate != GRAPHICS_UP)
                _exit(4);
            platsdlpushclose();
            for (;;) {
                runsystemtasks(0);
                sleepms(1);
            }
        },
        testing::ExitedWithCode(0), "");
}

// Another program destroys the window (xdotool windowclose): the display's
// errors about it are taken as the close box, and the program ends through
// its exit functions with status 0. Xlib's own handler called exit() on the
// backend's thread, whose exit functions then waited for that very thread for
// ever at full processor. Once the window is gone every error it brings is
// expected, whatever its request and whatever it names (SDL's questions about
// the pointer name no window, the GL extension's swap has its own codes):
// such an error, met before the errors that name the window on a loaded
// machine, ended the program with Xlib's "X Error of failed request" and
// status 1. An error while the window stands is still Xlib's to report. The
// child waits for nothing but its own steps: a hang ends it by a signal, not
// by a status.
TEST_F(SdlWindowThreaded, AWindowDestroyedByAnotherProgramEndsTheProgram)
{
    if (system("command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (tools/scripts/deps.sh installs it)";
    GTEST_FLAG_SET(death_test_style, "fast"); // the child is on the test's own server
    // X's numbers: requests GetGeometry 14, SendEvent 25, TranslateCoords
    // 40, an extension's (GLX here) 150; errors BadWindow 3, and an
    // extension's own (GLXBadDrawable here) 170.
    const struct {
        const char *what;
        int destroy, request, code, namingwindow;
        int status;
        const char *says;
    } cases[] = {
        {"no error of ours", 1, 0, 0, 0, 0, "destroyed by another program"},
        {"a question naming no window", 1, 40, 3, 0, 0, "destroyed by another program"},
        {"the extension's error naming the window", 1, 150, 170, 1, 0, "destroyed by another program"},
        {"a wake-up sent to the window", 1, 25, 3, 1, 0, "destroyed by another program"},
        {"an error while the window stands", 0, 40, 3, 0, 1, "X Error of failed request"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                alarm(60);
                if (!platselect("sdl"))
                    _exit(3);
                inittimer(100);
                setgraphicsmode(640, 480, 16);
                if (graphicsstate != GRAPHICS_UP)
                    _exit(4);
                if (c.destroy && system("xdotool search --name . windowclose > /dev/null 2>&1") != 0)
                    _exit(5);
                // The destroyer's connection has closed: the server has
                // destroyed the window before this error is handed over.
                // (Xlib's handler ends the program as it reports, and the
                // backend's thread with it: then nothing answers.)
                if (c.request != 0 && !platsdlpushxerror(c.request, c.code, c.namingwindow) && c.status == 0)
                    _exit(6);
                // Xlib's handler runs the program's exit functions on the
                // backend's thread, the program's own thread then stays
                // out of their way.
                while (c.status != 0)
                    pause();
                for (;;) { // the program goes on drawing, as its screens do
                    clearwindow(rgbcolour(0xFF203050));
                    pageflip();
                    runsystemtasks(0);
                    sleepms(1);
                }
            },
            testing::ExitedWithCode(c.status), c.says);
    }
}

// A window manager's force-close (xkill, xdotool windowkill) cuts the
// program's connection to the display, which the program cannot tell from
// the display going away: it ends as it does then, saying so, with status
// 1.
TEST_F(SdlWindowThreaded, AWindowManagersForceCloseEndsTheProgramAsTheDisplayLost)
{
    if (system("command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (tools/scripts/deps.sh installs it)";
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            alarm(60);
            signal(SIGPIPE, SIG_IGN); // as every program does at its start
            if (!platselect("sdl"))
                _exit(3);
            inittimer(100);
            setgraphicsmode(640, 480, 16);
            if (graphicsstate != GRAPHICS_UP)
                _exit(4);
            if (system("xdotool search --name . windowkill > /dev/null 2>&1") != 0)
                _exit(5);
            for (;;) {
                clearwindow(rgbcolour(0xFF203050));
                pageflip();
                runsystemtasks(0);
                sleepms(1);
            }
        },
        testing::ExitedWithCode(1), "the connection to the display is lost");
}

// The window's thread stuck in the display library (a draw into a window
// another program destroyed, which the library may keep for ever): a stop
// signal still ends the program, with its status. The program's thread,
// handing the pointer's move to the window's thread, waited for it for
// ever, deaf to SIGTERM, SIGINT and SIGHUP; so did its exit.
TEST_F(SdlWindowThreaded, AStopSignalEndsTheProgramWhileTheWindowsThreadIsStuck)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            alarm(60); // a hang ends the child by a signal, not by a status
            if (!platselect("sdl"))
                _exit(3);
            catchstopsignals();
            inittimer(100);
            setgraphicsmode(640, 480, 16);
            if (graphicsstate != GRAPHICS_UP)
                _exit(4);
            initmouse();
            platsdlstalldraws();
            raise(SIGTERM);
            setmousepos(100, 100);
            for (;;) {
                runsystemtasks(0);
                sleepms(1);
            }
        },
        testing::ExitedWithCode(143), "stuck in the display library");
}

// The same stuck thread, with the window destroyed by another program under
// it: the program's thread learns of the loss from the display itself and
// ends the program as from the close box, with status 0.
TEST_F(SdlWindowThreaded, TheWindowsLossEndsTheProgramWhileTheWindowsThreadIsStuck)
{
    if (system("command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (tools/scripts/deps.sh installs it)";
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            alarm(60);
            if (!platselect("sdl"))
                _exit(3);
            inittimer(100);
            setgraphicsmode(640, 480, 16);
            if (graphicsstate != GRAPHICS_UP)
                _exit(4);
            initmouse();
            platsdlstalldraws();
            if (system("xdotool search --name . windowclose > /dev/null 2>&1") != 0)
                _exit(5);
            setmousepos(100, 100);
            for (;;) {
                runsystemtasks(0);
                sleepms(1);
            }
        },
        testing::ExitedWithCode(0), "destroyed by another program");
}

} // namespace

#else

TEST(SdlWindow, NotBuilt)
{
    GTEST_SKIP() << "the SDL backend is not built here (no SDL2 found)";
}

#endif

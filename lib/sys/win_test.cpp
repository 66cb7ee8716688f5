#include "lib/sys/win.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "lib/cmn/fataltest.h"
#include "lib/sys/key.h"
#include "lib/sys/systask.h"
#include "lib/sys/timer.h"
#include "lib/sys/wintest.h"
#include "platform/clock.h"

namespace {

template <uint32_t N> int handlern(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *)
{
    return (int)N;
}

// A private message's handler notes the thread it ran on and its words.
std::atomic<int> privatecalls{0};
std::atomic<uintptr_t> privateword{0};
std::atomic<intptr_t> privateparam{0};
std::thread::id privatethread;
int privatehandler(WINDISPLAYSTRUCT *display, PLATHWND, uint32_t, uintptr_t word, intptr_t param, intptr_t *result)
{
    EXPECT_EQ(display, &windisplay);
    privatethread = std::this_thread::get_id();
    privateword.store(word);
    privateparam.store(param);
    privatecalls++;
    *result = 7;
    return 1;
}

std::atomic<int> activations[2];
void noteactivation(int active)
{
    activations[active != 0]++;
}

// Each test starts with no window and nothing noted, and takes its
// private handler and its activation function away again.
class WinThreaded : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetinput();
        privatecalls = 0;
        activations[0] = activations[1] = 0;
    }
    void TearDown() override
    {
        resetinput();
        setwinmessagefunc(MSG_USER + 5, nullptr);
    }
};
using WinHandlers = WinThreaded;
using WinInstance = WinThreaded;
using WinInstanceThreaded = WinThreaded;

} // namespace

TEST_F(WinHandlers, ReplaceRemoveAndTheFullTable)
{
    // The library's handlers, listed with the first window, stay listed
    // for the rest of the program: the test fills the room they leave.
    const int listed = countwinmessagefuncs();
    EXPECT_EQ(setwinmessagefunc(0x500, handlern<1>), 1);
    EXPECT_EQ(getwinmessagefunc(0x500), &handlern<1>);
    EXPECT_EQ(setwinmessagefunc(0x500, handlern<2>), 1); // replaces
    EXPECT_EQ(getwinmessagefunc(0x500), &handlern<2>);
    EXPECT_EQ(countwinmessagefuncs(), listed + 1);
    EXPECT_EQ(setwinmessagefunc(0x501, nullptr), 0); // nothing to remove
    EXPECT_EQ(setwinmessagefunc(0x500, nullptr), 1);
    EXPECT_EQ(getwinmessagefunc(0x500), nullptr);
    EXPECT_EQ(countwinmessagefuncs(), listed);

    // Added in a scrambled order, each is found by its message.
    const int room = WINMESSAGE_MAX - listed;
    ASSERT_GT(room, 5);
    auto message = [](int i) { return (uint32_t)(0x1000 + (i * 37) % WINMESSAGE_MAX); };
    for (int i = 0; i < room; i++)
        ASSERT_EQ(setwinmessagefunc(message(i), handlern<3>), 1) << i;
    EXPECT_EQ(setwinmessagefunc(0x2000, handlern<4>), 0); // one past the table
    EXPECT_EQ(getwinmessagefunc(0x2000), nullptr);
    EXPECT_EQ(setwinmessagefunc(message(5), handlern<5>), 1); // a replacement still fits
    for (int i = 0; i < room; i++)
        ASSERT_EQ(getwinmessagefunc(message(i)), i == 5 ? &handlern<5> : &handlern<3>) << i;
    for (int i = 0; i < room; i++)
        EXPECT_EQ(setwinmessagefunc(message(i), nullptr), 1) << i;
    EXPECT_EQ(countwinmessagefuncs(), listed);
}

TEST_F(WinHandlers, LibraryHandlersAnswerOnlyTheMainWindow)
{
    windisplay.mainwindow.store(0x4444);
    intptr_t result = 0;
    // A suspend request is refused.
    EXPECT_EQ(lib_power(&windisplay, 0x4444, MSG_POWERBROADCAST, PBT_QUERYSUSPEND, 0, &result), 1);
    EXPECT_EQ((uint32_t)result, BROADCAST_QUERY_DENY);
    EXPECT_EQ(lib_power(&windisplay, 0x5555, MSG_POWERBROADCAST, PBT_QUERYSUSPEND, 0, &result), 0);
    EXPECT_EQ(lib_power(nullptr, 0x4444, MSG_POWERBROADCAST, PBT_QUERYSUSPEND, 0, &result), 0);

    struct Case {
        int fullscreen;
        uintptr_t command;
        int swallowed;
    } cases[] = {
        {1, SC_KEYMENU, 1},  {1, SC_SCREENSAVE, 1}, {1, SC_MINIMIZE, 0}, {1, SC_CLOSE, 0},
        {1, SC_RESTORE, 0},  {1, SC_MAXIMIZE, 0},   {0, SC_KEYMENU, 0},  {0, SC_SCREENSAVE, 0},
        {1, SC_KEYMENU | 3, 1}, // the low bits are the platform's
    };
    for (const Case &c : cases) {
        windisplay.fullscreen.store(c.fullscreen);
        EXPECT_EQ(lib_syscommand(&windisplay, 0x4444, MSG_SYSCOMMAND, c.command, 0, &result), c.swallowed)
            << std::hex << c.command << " full screen " << c.fullscreen;
    }
    windisplay.fullscreen.store(1);
    EXPECT_EQ(lib_erasebackground(&windisplay, 0x4444, MSG_ERASEBKGND, 0, 0, &result), 1);
    EXPECT_EQ(lib_erasebackground(&windisplay, 0x5555, MSG_ERASEBKGND, 0, 0, &result), 0);
    windisplay.fullscreen.store(0);
    EXPECT_EQ(lib_erasebackground(&windisplay, 0x4444, MSG_ERASEBKGND, 0, 0, &result), 0);
    windisplay.mainwindow.store(0);
}

TEST_F(WinHandlers, QueriesOfTheDisplayRecord)
{
    EXPECT_EQ(isappactive(), 0);
    EXPECT_EQ(surfacelocked(), 0);
    int surface;
    windisplay.lockedsurface.store(&surface);
    EXPECT_EQ(surfacelocked(), 1);
    windisplay.lockedsurface.store(nullptr);
    const WINDISPLAYSTRUCT &d = windisplay;
    const uint8_t kept[4] = {d.canflip, d.placementb, d.placementd, d.flipchain};
    windisplay.canflip = 1;
    windisplay.placementb = windisplay.placementd = 0;
    EXPECT_EQ(ispageflipping(), 1);
    windisplay.placementd = 1; // a system-memory back page is not flipped
    EXPECT_EQ(ispageflipping(), 0);
    windisplay.flipchain = 2;
    EXPECT_EQ(flipchainlength(), 2);
    windisplay.canflip = kept[0];
    windisplay.placementb = kept[1];
    windisplay.placementd = kept[2];
    windisplay.flipchain = kept[3];
    int32_t size[3] = {-1, -1, -1};
    getscreensize(size);
    EXPECT_EQ(size[0], 1024);
    EXPECT_EQ(size[1], 768);
    EXPECT_EQ(size[2], 0);
    EXPECT_EQ(refreshsurfacelock(), 1); // drawing into memory: nothing to give up
    EXPECT_EQ(sendwinmessage(WINMSG_STOPTHREAD, 0, 0, 0), 0); // no window
}

TEST_F(WinThreaded, OpenPostAndClose)
{
    initmainthread(0);
    setactivatefunc(noteactivation);
    ASSERT_EQ(setwinmessagefunc(MSG_USER + 5, privatehandler), 1);
    PLATHWND window = openandsettle(640, 480, 0);
    ASSERT_GT(window, 1u);
    EXPECT_EQ(windisplay.mainwindow.load(), window);
    EXPECT_EQ(isappactive(), 1);
    EXPECT_EQ(activations[1].load(), 1);
    // Windowed: centred on the 1024 x 768 desktop.
    EXPECT_EQ(windisplay.clientx.load(), 192);
    EXPECT_EQ(windisplay.clienty.load(), 144);
    int w = 0, h = 0;
    EXPECT_TRUE(platgetclientrect(window, &w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // The library's handlers came with the first window.
    EXPECT_EQ(getwinmessagefunc(MSG_CLOSE), &lib_close);
    EXPECT_EQ(getwinmessagefunc(MSG_KEYDOWN), &lib_keydown);

    // The long parameter travels second, the word third.
    EXPECT_EQ(sendwinmessage(MSG_USER + 5, 0x1234, 0x55, 0), 1);
    settle();
    EXPECT_EQ(privatecalls.load(), 1);
    EXPECT_EQ(privateparam.load(), 0x1234);
    EXPECT_EQ(privateword.load(), 0x55u);
    EXPECT_NE(privatethread, std::this_thread::get_id());
    // Notified from another thread, it still runs on the window thread.
    std::thread([] { EXPECT_EQ(sendwinmessage(MSG_USER + 5, 9, 8, 1), 1); }).join();
    settle();
    EXPECT_EQ(privatecalls.load(), 2);
    EXPECT_EQ(privateparam.load(), 9);

    closemainwindow();
    EXPECT_EQ(windisplay.mainwindow.load(), 0u);
    EXPECT_FALSE(platiswindow(window));
    EXPECT_EQ(isappactive(), 0);
    EXPECT_EQ(sendwinmessage(MSG_USER + 5, 0, 0, 0), 0);
}

namespace {
std::atomic<int> closerreturned{0};
int closinghandler(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *)
{
    closemainwindow();
    closerreturned = 1;
    return 1;
}
int exitinghandler(WINDISPLAYSTRUCT *, PLATHWND, uint32_t, uintptr_t, intptr_t, intptr_t *)
{
    exit(0);
}
void closeatexit(void)
{
    closemainwindow();
    fprintf(stderr, "window %s\n", windisplay.mainwindow.load() == 0 ? "closed" : "open");
}
} // namespace

// Closing the window from its own thread (a handler) ends it there, without
// a stop request that would wait for that very thread; the next window
// opens as usual.
TEST_F(WinThreaded, ClosedFromItsOwnThreadTheWindowEnds)
{
    closerreturned = 0;
    ASSERT_EQ(setwinmessagefunc(MSG_USER + 5, closinghandler), 1);
    PLATHWND window = openandsettle(640, 480, 0);
    ASSERT_GT(window, 1u);
    EXPECT_EQ(sendwinmessage(MSG_USER + 5, 0, 0, 0), 1);
    awaitcondition([] { return closerreturned.load() != 0; });
    EXPECT_EQ(windisplay.mainwindow.load(), 0u);
    EXPECT_FALSE(platiswindow(window));
    PLATHWND next = openandsettle(640, 480, 0);
    EXPECT_GT(next, 1u);
    EXPECT_NE(next, window);
    closemainwindow();
    EXPECT_EQ(windisplay.mainwindow.load(), 0u);
}

// The program's exit begun on the window thread (as a display library's
// own error handler does) runs the exit functions there; the one that
// closes the window ends it and the program ends with its status.
TEST(WinDeathTest, AnExitOnTheWindowThreadEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(60); // a wait for itself ends the child by a signal, not by a status
            initmainthread(0);
            PLATHWND window = openandsettle(640, 480, 0);
            if (window <= 1)
                _exit(2);
            addexitfunc(closeatexit);
            setwinmessagefunc(MSG_USER + 5, exitinghandler);
            sendwinmessage(MSG_USER + 5, 0, 0, 0);
            for (;;)
                sleepms(10);
        },
        ::testing::ExitedWithCode(0), "window closed\n");
}

TEST_F(WinThreaded, ReopeningReplacesOrOnlyResizes)
{
    PLATHWND first = openandsettle(640, 480, 0);
    ASSERT_GT(first, 1u);
    // The same style: a new window on a new thread.
    PLATHWND second = openandsettle(800, 600, 0);
    ASSERT_GT(second, 1u);
    EXPECT_NE(second, first);
    EXPECT_FALSE(platiswindow(first));
    EXPECT_EQ(windisplay.mainwindow.load(), second);
    EXPECT_EQ(windisplay.clientx.load(), 112);
    // Another style: the window stays and is only centred at the new size.
    EXPECT_EQ(openmainwindow(320, 200, 1), 1u);
    EXPECT_EQ(windisplay.mainwindow.load(), second);
    EXPECT_EQ(windisplay.clientx.load(), 352);
    EXPECT_EQ(windisplay.clienty.load(), 284);
    closemainwindow();
    // Full screen covers the desktop.
    PLATHWND full = openandsettle(640, 480, 1);
    ASSERT_GT(full, 1u);
    int w = 0, h = 0;
    platgetclientrect(full, &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(windisplay.clientx.load(), 0);
    closemainwindow();
}

TEST_F(WinThreaded, AFailedCreationLeavesNoWindow)
{
    initmainthread(0);
    platnulldesktop.failcreatewindow = 1;
    EXPECT_EQ(openmainwindow(640, 480, 0), 0u);
    EXPECT_EQ(windisplay.mainwindow.load(), 0u);
    // The next attempt works.
    PLATHWND window = openandsettle(640, 480, 0);
    EXPECT_GT(window, 1u);
    closemainwindow();
}

// The class is registered with the program's first window: in a program of
// its own. A refused registration is fatal and leaves no window; the next
// opening registers and opens.
TEST(WinDeathTest, AFailedRegistrationLeavesNoWindow)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            initmainthread(0);
            FatalHookScope scope(recordingfatal);
            platnulldesktop.failregisterclass = 1;
            PLATHWND failed = openmainwindow(640, 480, 0);
            fprintf(stderr, "%s: %u window %u\n", fatalrecord().last.c_str(), (unsigned)failed,
                    (unsigned)windisplay.mainwindow.load());
            PLATHWND window = openandsettle(640, 480, 0);
            fprintf(stderr, "then %s\n", window > 1 ? "a window" : "none");
            _exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^initgraphics - FAILED WINDOWS CALL REGISTERCLASS \\(1410\\): 0 window 0\nthen a window\n$");
}

TEST_F(WinThreaded, DeactivationClearsTheKeyStateAndReactivationRestores)
{
    setactivatefunc(noteactivation);
    PLATHWND window = openandsettle(640, 480, 0);
    ASSERT_GT(window, 1u);
    initkey();
    platkeyevent(30, 0, 1, 1); // A held
    settle();
    EXPECT_EQ(keystate(30), 1);

    platnullactivate(0);
    settle();
    EXPECT_EQ(isappactive(), 0);
    EXPECT_EQ(keystate(30), 0);
    EXPECT_EQ(activations[0].load(), 1);
    // While away, the program cannot pull the user back.
    EXPECT_EQ(platsetforegroundwindow(window), 0);

    platnullactivate(1);
    settle();
    EXPECT_EQ(isappactive(), 1);
    EXPECT_EQ(activations[1].load(), 2);

    // Minimising also counts as inactive.
    platpostmessage(window, MSG_SYSCOMMAND, SC_MINIMIZE, 0);
    settle();
    EXPECT_TRUE(platisiconic(window));
    EXPECT_EQ(isappactive(), 0);
    closemainwindow();
}

TEST_F(WinThreaded, FullScreenSwallowsTheWindowMenu)
{
    PLATHWND window = openandsettle(640, 480, 1);
    ASSERT_GT(window, 1u);
    platpostmessage(window, MSG_SYSCOMMAND, SC_KEYMENU, 0);
    settle();
    EXPECT_FALSE(platisiconic(window));
    EXPECT_EQ(isappactive(), 1);
    platpostmessage(window, MSG_SYSCOMMAND, SC_MINIMIZE, 0);
    settle();
    EXPECT_TRUE(platisiconic(window));
    EXPECT_EQ(isappactive(), 0);
    closemainwindow();
}

namespace {
uint32_t closetick;
void exitnote(void)
{
    fprintf(stderr, "exit after %u ticks, window %s\n", timerticks.load() - closetick,
            platiswindow(windisplay.mainwindow.load()) ? "open" : "gone");
}
} // namespace

// The close box does not destroy the window: the program ends through the
// exit task ten ticks later, exit functions first, with status 0.
TEST(WinDeathTest, CloseBoxEndsTheProgramTenTicksLater)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platclock = &platclockvirtual;
            virtualclockreset(1000, 1);
            initmainthread(0);
            inittimer(100);
            PLATHWND window = openandsettle(640, 480, 0);
            addexitfunc(exitnote);
            closetick = timerticks.load();
            platnullclosebox(window);
            settle();
            if (!platiswindow(window))
                fprintf(stderr, "the window went at once\n");
            for (int i = 0; i < 100; i++) {
                virtualclockadvance(10);
                runsystemtasks(0);
            }
            fprintf(stderr, "still running\n");
            _exit(3);
        },
        ::testing::ExitedWithCode(0), "^exit after 10 ticks, window open\n$");
}

// A second copy brings the first one's window forward and ends with 0.
// The copies keep a runtime folder of their own: the window's title (the
// test program's name, once a window test has run in this process) is
// shared with every other process of this program, and the raise goes to
// the copy that meets the lock. The first copy waits for its raise only
// once the second has ended (both requests are then in its socket): a
// busy machine may take many seconds to start a sanitized copy.
TEST_F(WinInstanceThreaded, SecondInstanceRaisesTheFirstAndEnds)
{
    char name[64];
    snprintf(name, sizeof name, "LBTEST-instance-%d", (int)getpid());
    char folder[] = "/tmp/lbtest-instance-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    struct RUNTIMEFOLDER { // the folder set for the copies, the test's own again at the end
        std::string kept, lock;
        int had;
        RUNTIMEFOLDER(const char *folder, const char *name)
            : kept(getenv("XDG_RUNTIME_DIR") != nullptr ? getenv("XDG_RUNTIME_DIR") : ""),
              lock(std::string(folder) + "/lb-" + name + ".lock"), had(getenv("XDG_RUNTIME_DIR") != nullptr)
        {
            setenv("XDG_RUNTIME_DIR", folder, 1);
        }
        ~RUNTIMEFOLDER()
        {
            if (had)
                setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
            else
                unsetenv("XDG_RUNTIME_DIR");
            unlink(lock.c_str());
            rmdir(lock.substr(0, lock.rfind('/')).c_str());
        }
    } runtime(folder, name);
    int ready[2], ended[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(ended), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        close(ready[0]);
        close(ended[1]);
        if (singleinstance(name) != 1)
            _exit(10);
        PLATHWND window = openandsettle(640, 480, 0);
        platshowwindow(window, SHOW_MINIMIZE); // the user put it aside
        settle();
        if (isappactive())
            _exit(11);
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1 || read(ended[0], &byte, 1) != 1)
            _exit(12);
        // Only this process's own threads are left to act: the listener
        // and the window thread.
        for (int i = 0; i < 30000 && !(isappactive() && !platisiconic(window)); i++)
            sleepms(1);
        _exit(isappactive() && !platisiconic(window) && platnullraisecount() > 0 ? 42 : 13);
    }
    close(ready[1]);
    close(ended[0]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    pid_t second = fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
        singleinstance(name); // ends the program
        _exit(20);
    }
    int status = 0;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    byte = 1;
    EXPECT_EQ(write(ended[1], &byte, 1), 1);
    close(ended[1]);
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 42) << "the first copy's window was not brought forward";
}

TEST_F(WinInstance, FirstInstanceNamesTheWindow)
{
    // A name of its own each time: the lock stays taken for the program's
    // life, and a second taking of it would end this one.
    static int runs = 0;
    char name[64];
    snprintf(name, sizeof name, "LBTEST-first-%d-%d", (int)getpid(), runs++);
    // As the program starts, with no name yet; the name the windows of
    // this one are registered under comes back afterwards.
    std::string kept = windowname;
    windowname[0] = 0;
    EXPECT_EQ(singleinstance(name), 1);
    EXPECT_STREQ(windowname, name);
    snprintf(windowname, sizeof windowname, "%s", kept.c_str());
}

TEST_F(WinHandlers, DetectionsWarnAndSucceed)
{
    consolereset();
    EXPECT_EQ(detectdirectdraw(), 1);
    EXPECT_EQ(detectdirect3d(), 1);
    EXPECT_EQ(detectdirectsound(), 1);
    std::string screen;
    for (int i = 0; i < CONSOLE_COLS * CONSOLE_ROWS; i++)
        screen += (char)(consolecells()[i * 2] != 0 ? consolecells()[i * 2] : ' ');
    for (const char *name : {"detectdirectdraw", "detectdirect3d", "detectdirectsound"})
        EXPECT_NE(screen.find(std::string("WARNING:  ") + name + " NOT IMPLEMENTED IN LIBRARY."), std::string::npos)
            << name;
}

// A script's events on the virtual clock run free, as a headless program
// plays them: each takes effect at its own time, however long the window
// thread (no pacer) takes to handle it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/window.h"

namespace {

enum { START = 1000, QUITMESSAGE = MSG_USER + 7 };

std::mutex seenlock;
std::vector<uint32_t> seen; // the clock's time at each key and button handled

// A busy machine: the window thread is slow to get to each message.
intptr_t slowwindow(PLATHWND window, uint32_t message, uintptr_t word, intptr_t param)
{
    if (message == MSG_KEYDOWN || message == MSG_KEYUP || message == MSG_LBUTTONDOWN) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard<std::mutex> hold(seenlock);
        seen.push_back(virtualclocknow() - START);
    }
    if (message == QUITMESSAGE)
        platpostquitmessage(0);
    return platdefwindowproc(window, message, word, param);
}

TEST(InputScriptThreaded, AnEventTakesEffectAtItsTimeHoweverSlowTheWindowThread)
{
    const PLATCLOCKSTRUCT *clock = platclock;
    platclock = &platclockvirtual;
    virtualclockreset(START, 0);
    seen.clear();
    ASSERT_TRUE(platregisterclass("slowwindow", slowwindow));

    // The window thread, as the program's: it owns the window and handles
    // its messages until told to stop.
    std::mutex readylock;
    std::condition_variable ready;
    PLATHWND window = 0;
    std::thread owner([&] {
        PLATHWND w = platcreatewindow("slowwindow", "slow", 0, WSTYLE_VISIBLE, 0, 0, 640, 480);
        platsetforegroundwindow(w);
        {
            std::lock_guard<std::mutex> hold(readylock);
            window = w;
        }
        ready.notify_all();
        PLATMSGSTRUCT m;
        while (platgetmessage(&m))
            platdispatchmessage(&m);
        platdestroywindow(w);
    });
    {
        std::unique_lock<std::mutex> hold(readylock);
        ready.wait(hold, [&] { return window != 0; });
    }
    ASSERT_NE(window, 0u);

    // The game: a pacer that runs a 10 ms frame after another for half a
    // second of the clock's time, once the script has started.
    const char text[] = "tick 10\ndown 30\nwait 3\nup 30\ntick 25\nmove 5 5\nbuttons 1\n";
    INPUTSCRIPTSTRUCT script;
    std::string error;
    ASSERT_TRUE(parseinputscript(text, sizeof text - 1, &script, &error)) << error;
    std::atomic<int> pacing{0}, go{0};
    std::thread game([&] {
        platclockvirtual.pacebegin();
        pacing.store(1);
        while (!go.load())
            std::this_thread::yield();
        static const std::atomic<int> never{0};
        for (uint32_t t = START + 10; (int32_t)(t - (START + 500)) <= 0; t += 10)
            platclockvirtual.paceuntil(t, &never);
        platclockvirtual.paceend();
    });
    while (!pacing.load())
        std::this_thread::yield();
    platinputscriptstart(&script);
    go.store(1);
    game.join();
    EXPECT_EQ(platinputscriptdone(), 1);
    platinputscriptstop();
    platpostmessage(window, QUITMESSAGE, 0, 0);
    owner.join();

    std::lock_guard<std::mutex> hold(seenlock);
    EXPECT_EQ(seen, (std::vector<uint32_t>{100, 130, 250}));
    platclock = clock;
    virtualclockreset(0, 0);
}

} // namespace
